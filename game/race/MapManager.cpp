/*
 * Keeps the small course map in step with the race and turns its waypoints into bends for the
 * road. Awake puts the track's settings in range and publishes the map through agent; Start then
 * measures the closed course. Two scales meet here, path length on the map and distance in the
 * race, joined by totalDistance and the race's lapLength, so both must be set before positions or
 * bends are worked out. Update goes from race distance to map to place the dots and the player's
 * arrow, while loadNextBend goes the other way and hands each bend to GamePlay.
 */
#include "game/race/MapManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/UiImage.h"
#include "game/race/GamePlay.h"
#include "game/state/PrefKeys.h"
#include "game/state/RaceCodes.h"
#include "game/vehicles/Vehicle.h"

namespace bendway {

using engine::Vec2;

engine::Ref<MapManager> MapManager::agent;

namespace {

// A dot's colour doubles as its state in Update: red is the car one place ahead of the player, and
// black is left untouched.
const engine::Color RED{1, 0, 0, 1};
const engine::Color BLACK{0, 0, 0, 1};
const engine::Color GREY{0.5f, 0.5f, 0.5f, 1};

Vec2 at(const engine::RectTransform& r) {
    return r.anchoredPosition();
}

// Falls back on the saved mode when no GamePlay is present.
int currentGameType(engine::World& w) {
    if (GamePlay::agent) return GamePlay::agent->gameType;
    return keys::readInt(w.prefs(), keys::GAME_TYPE, 0);
}

// The lap share of a car as a distance along the map's course.
float mapDistance(const Vehicle& car, int lapLength, float totalDistance, float& percent) {
    // At most one lap is added or taken off, so currDistance must lie between minus one lap and
    // two laps. On a lap of 3600, 4500 gives 125, wrapped to 25, which is 200 along a course of
    // 800.
    float p = car.currDistance / float(lapLength) * 100;
    if (p > 100) p -= 100;
    if (p < 0) p += 100;
    percent = p;
    return totalDistance * p / 100;
}

}  // namespace

void MapManager::Awake() {
    agent = this;
    if (trackLength < 4000) trackLength = 4000;
    if (laps <= 0) laps = 1;
    if (smashCount <= 0) smashCount = 1;
    // Colours outside the palette's five would index past it.
    if (smashColor < 1 || smashColor > 5) smashColor = world().random().range(1, 5);
    if (policeModeTotalOpponents <= 0) policeModeTotalOpponents = 1;
    // Anything above 4 becomes 5, so 7 turns into 5, the most the target indicator can show in
    // fifths.
    if (policeModeTotalOpponents > 4) policeModeTotalOpponents = 5;
}

void MapManager::OnDestroy() {
    // A newer map may have taken over agent already, and its entry must stay.
    if (agent == this) agent = nullptr;
}

// The returned list is the cache itself, refilled in place when the parent or the world's
// structure changes, so do not keep the reference or its pointers across such a change.
const std::vector<engine::RectTransform*>& MapManager::waypoints() const {
    // Looked up again only when the hierarchy changed.
    const engine::RectTransform* parent = waypointsParent.get();
    const uint64_t version = world().structureVersion();
    if (parent == waypointsFrom_ && version == waypointsVersion_) return waypoints_;
    waypointsFrom_ = parent;
    waypointsVersion_ = version;
    waypoints_.clear();
    if (!parent) return waypoints_;
    for (engine::Transform* c : parent->transform().children())
        if (auto* r = c->gameObject().getComponent<engine::RectTransform>()) waypoints_.push_back(r);
    return waypoints_;
}

void MapManager::Start() {
    totalDistance = 0;
    dummyLap = 1;
    const auto& points = waypoints();
    size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        // The modulo joins the last waypoint back to the first: four corners 100 apart measure
        // 400. Waypoints are hidden but stay in the hierarchy, since their positions are still
        // read.
        totalDistance += glm::length(at(*points[(i + 1) % n]) - at(*points[i]));
        if (i != 0) points[i]->gameObject().setActive(false);
    }
    int type = currentGameType(world());
    if (type == GameType::POLICE_CHASE && n > 0) points[0]->gameObject().setActive(false);
    if (type == GameType::SHOOTING) gameObject().setActive(false);
}

// Compares the pivot's turn with the slope to the target. atan cannot tell a direction from its
// opposite, so two quarter turns count as right: a pivot at 30 with a slope of 10 gives 20, and
// one at 200 gives 190. If both points coincide the result is not a number, and the answer is
// false.
bool MapManager::whetherOnRight(const engine::RectTransform& pivot,
                                const engine::RectTransform& target) {
    Vec2 p = at(pivot), t = at(target);
    float a = std::atan((t.y - p.y) / (t.x - p.x));
    float angle = pivot.transform().eulerAngles().z + a * -57.29578f;
    if (angle > 360) angle -= 360;
    return (angle > 0 && angle < 90) || (angle > 180 && angle < 270);
}

void MapManager::loadNextBend() {
    GamePlay* race = GamePlay::agent.get();
    const auto& points = waypoints();
    int n = int(points.size());
    // A course needs a start and an end waypoint for a bend.
    if (!race || n < 2) return;

    if (bendStartIndex == 0) {
        bendStartIndex = 1;
    } else {
        // Each bend runs from its start to the third waypoint after it: 1 to 4, then 5 to 8. Past
        // the end it starts again at 1, one lap later.
        bendStartIndex += 4;
        if (bendStartIndex >= n) {
            bendStartIndex = 1;
            ++dummyLap;
        }
    }
    int e = (bendStartIndex + 3) % n;

    bendStartPoint = points[size_t(bendStartIndex)];
    bendEndPoint = points[size_t(e)];
    Vec2 s = at(*bendStartPoint), end = at(*bendEndPoint);

    float c = std::atan((end.y - s.y) / (end.x - s.x)) * 57.29578f;
    // Judged from the player's place and heading, which Update keeps in playerPointDummy; without
    // it the bend counts as left.
    bool right = playerPointDummy ? whetherOnRight(*playerPointDummy, *bendEndPoint) : false;
    if (right) {
        // Together the two branches give the angle its sign, positive for right and negative for
        // left: a slope of -30 on a right bend becomes 30, and 30 on a left bend becomes -30.
        if ((end.x > s.x && end.y < s.y) || (end.x < s.x && end.y > s.y)) c = -c;
    } else {
        if ((end.x > s.x && end.y > s.y) || (end.x < s.x && end.y < s.y)) c = -c;
    }
    race->bendAngle = c;

    float L = float(race->lapLength);
    float offset = float(race->lapLength * (dummyLap - 1));
    float total = totalDistance > 0 ? totalDistance : 1.0f;
    // A waypoint 200 along a course of 800 lies at 900 on a lap of 3600, and at 4500 when dummyLap
    // is 2.
    race->bendStartDistance = pathTo(bendStartIndex) / total * L + offset;
    race->bendEndDistance = pathTo(e) / total * L + offset;

    // Called last, because it gets no arguments and the bend's angle and distances must already be
    // stored.
    race->setBend();
}

float MapManager::pathTo(int index) const {
    const auto& points = waypoints();
    const size_t n = points.size();
    float sum = 0;
    for (int i = 0; i < index; ++i)
        sum += glm::length(at(*points[size_t(i + 1) % n]) - at(*points[size_t(i)]));
    return sum;
}

// Measures the course itself instead of using totalDistance, so it works before Start has run.
// Without a race or a course it returns 0.
float MapManager::longestBend() const {
    GamePlay* race = GamePlay::agent.get();
    const int n = int(waypoints().size());
    const float total = pathTo(n);  // once round
    if (!race || n < 2 || total <= 0) return 0;
    // The bends loadNextBend lays, from waypoints 1, 5, 9 and on.
    float longest = 0;
    for (int start = 1; start < n; start += 4)
        longest = std::max(longest, pathTo((start + 3) % n) - pathTo(start));
    return longest / total * float(race->lapLength);
}

void MapManager::Update() {
    GamePlay* race = GamePlay::agent.get();
    Vehicle* me = GamePlay::playerCar();
    if (!race || !me || race->lapLength <= 0) return;
    const auto& points = waypoints();
    size_t n = points.size();
    if (n == 0) return;
    const std::vector<Vehicle*>& cars = race->gridCars();
    float dt = world().time().deltaTime;
    float mapTurn = transform().eulerAngles().z;

    // Where each car is along the course, and how its dot looks, are the same
    // at every waypoint: worked out once, the waypoints only place the dots.
    carDistances_.clear();
    for (Vehicle* car : cars) {
        carDistances_.push_back(
            mapDistance(*car, race->lapLength, totalDistance, currentPathPercent));
        engine::UiImage* dot = car->rankDot.get();
        if (!dot) continue;
        bool ahead = me->rank == car->rank + 1;
        engine::Color col = dot->color();
        // Testing the old colour calls setPointer only when a car becomes the one ahead, not on
        // each frame.
        if (ahead && col != RED && col != BLACK) {
            dot->setColor(RED);
            dot->transform().setLocalScale({1.3f, 1.3f, 1.3f});
            race->setPointer(car->gameObject());
        } else if (!ahead && col != BLACK) {
            dot->setColor(GREY);
            dot->transform().setLocalScale({1, 1, 1});
        }
    }
    // Worked out after the other cars, so currentPathPercent is left holding the player's share.
    const float m = mapDistance(*me, race->lapLength, totalDistance, currentPathPercent);
    coveredDistance = m;

    float A = 0, B = 0;
    for (size_t i = 0; i < n; ++i) {
        Vec2 cur = at(*points[i]);
        Vec2 prev = at(*points[i > 0 ? i - 1 : 0]);
        Vec2 next = at(*points[(i + 1) % n]);
        A += glm::length(prev - cur);
        B += glm::length(cur - next);
        // A and B are the path lengths to this waypoint and to the next. With A at 200 and B at
        // 300, a distance of 250 lands halfway. It is called only for a distance strictly between
        // them, so the divisor is not 0.
        auto onSegment = [&](float d) { return cur + (next - cur) * ((d - A) / (B - A)); };

        for (size_t c = 0; c < cars.size(); ++c) {
            const float d = carDistances_[c];
            engine::UiImage* dot = cars[c]->rankDot.get();
            if (dot && A < d && d < B)
                if (auto* r = dot->rectTransform()) r->setAnchoredPosition(onSegment(d));
        }

        if (A < m && m < B) {
            Vec2 p = onSegment(m);
            float h = std::atan((next.y - cur.y) / (next.x - cur.x)) * 57.29578f;
            // Turns the slope into a full heading: up and to the left gives -45 and becomes 135,
            // down and to the left gives 45 and becomes 225, and straight left gives 0 and becomes
            // 180.
            if (h < 0 && next.y > cur.y) h += 180;
            if (h > 0 && next.y < cur.y) h += 180;
            if (h == 0 && next.x < cur.x) h += 180;
            if (playerPoint) {
                playerPoint->setAnchoredPosition(p);
                auto& t = playerPoint->transform();
                t.setRotation(engine::nlerp(t.rotation(), engine::eulerToQuat({0, 0, h + mapTurn}), dt * 5));
            }
            if (playerPointDummy) {
                playerPointDummy->setAnchoredPosition(p);
                // Set at once, without the arrow's smoothing or the map's own turn, because
                // whetherOnRight compares this angle with slopes between anchored positions.
                playerPointDummy->transform().setRotation(engine::eulerToQuat({0, 0, h}));
            }
        }
    }
}

}  // namespace bendway
