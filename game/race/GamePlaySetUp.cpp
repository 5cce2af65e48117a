// Race set-up: the mode's values, the starting road and lap length, the
// starting grid, and the pick-up sets and gates along the lap.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/seq/Scheduler.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/RawImage.h"
#include "game/hud/UIFadeOut.h"
#include "game/race/GamePlay.h"
#include "game/race/MapManager.h"
#include "game/race/ThemeHolder.h"
#include "game/state/Monitor.h"
#include "game/state/PrefKeys.h"
#include "game/state/RaceCodes.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/looks/OppTextureManager.h"
#include "game/vehicles/Opponent.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/RollOn.h"

namespace bendway {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

namespace {

const Quat NO_ROTATION{1, 0, 0, 0};

void hide(const engine::Ref<GameObject>& o) {
    if (o) o->setActive(false);
}
template <class C>
void hide(const engine::Ref<C>& c) {
    if (c) c->gameObject().setActive(false);
}

// The size is cut to a whole number: 30 becomes 22.
void shrink(engine::Text* label) {
    if (label) label->setFontSize(int(float(label->fontSize()) * 0.75f));
}

}  // namespace

// The pair holds the bounds setUpMode passes to the random draw for extraOpponents: level 12 draws
// between 3 and 5, and levels up to 2 get no traffic.
std::pair<int, int> GamePlay::policeTrafficBand(int level) {
    if (level <= 2) return {0, 0};
    if (level <= 5) return {1, 2};
    if (level <= 11) return {2, 4};
    if (level <= 19) return {3, 5};
    return {4, 6};
}

// Rounds the track to the nearest whole number of road cycles, with an exact half going down. For
// a cycle of 900, a track of 4000 leaves 400 over and gives 3600, while 4100 leaves 500 and gives
// 4500. A track of half a cycle or less gives 0, which the caller has to replace.
int GamePlay::roundedLapLength(int trackLength, int cycleLength) {
    if (cycleLength <= 0) return 0;
    int q = trackLength / cycleLength;
    if (trackLength % cycleLength > cycleLength / 2) ++q;
    return cycleLength * q;
}

// Needs a live MapManager whose Awake has already put its settings in range. It must come before
// buildGrid, which sizes the field from totalOpponents and extraOpponents. Call it once a race:
// the smash modes double handlingMultiplier in place, so a second call would double it again.
void GamePlay::setUpMode() {
    MapManager& map = *MapManager::agent;
    auto& random = world().random();
    switch (gameType) {
        case GameType::LAP_RACE:
            totalLaps = map.laps;
            if (startArch) startArch->setActive(true);
            hide(finishArch);
            hide(targetIndicator);
            hide(opponentBackPointer);
            break;
        case GameType::KNOCK_OUT:
            totalLaps = 2;
            hide(targetIndicator);
            hide(opponentBackPointer);
            break;
        case GameType::POLICE_CHASE: {
            if (engine::RawImage* picture = helpPicture(); picture && instructions.size() > 1)
                picture->setTexture(instructions[1]);
            totalLaps = 100;
            totalOpponents = map.policeModeTotalOpponents;
            auto [lo, hi] = policeTrafficBand(currentLevel);
            extraOpponents = random.range(lo, hi);
            // The time allowed grows by 80 for each target, so 3 targets give 240.
            gameTime = actualGametime = float(map.policeModeTotalOpponents * 80);
            hide(lapPopUpLabel);
            // Above the help levels, or with the alert turned off, the race runs at once;
            // otherwise it stays NOT_STARTED.
            raceStatus = (currentLevel > HELP_MAX_LEVELS || dontShowPoliceChaseAlert == 1)
                             ? RaceStatus::RACING
                             : RaceStatus::NOT_STARTED;
            animateCamera = false;
            startSequence(enableSpawningOpponents());
            hide(lapArch);
            shrink(lapPopUpLabel.get());
            if (targetIndicator) {
                // The indicator is divided into fifths because focusDamagedOpponent takes 0.2 off
                // the inner image for each car taken down. Three targets start it at 0.6, and the
                // third takedown empties it. MapManager caps the targets at 5, so the share does
                // not pass 1.
                float share = float(map.policeModeTotalOpponents) / 5.0f;
                targetIndicator->setFillAmount(share);
                auto& t = targetIndicator->transform();
                if (t.childCount() > 0)
                    if (auto* inner = t.child(0)->gameObject().getComponent<engine::UiImage>())
                        inner->setFillAmount(share);
            }
            break;
        }
        case GameType::SMASH_AND_CRASH:
            totalOpponents = 10;
            totalLaps = 100;
            totalDestroyed = 0;
            toBeDestroyed = map.smashCount;
            // The first levels get twice the time for each car: a count of 4 gives 200 at level 1
            // and 100 from level 2.
            gameTime = actualGametime = float(map.smashCount * (currentLevel < 2 ? 50 : 25));
            targetColor = map.smashColor;
            raceStatus = RaceStatus::RACING;
            animateCamera = false;
            hide(targetIndicator);
            hide(opponentBackPointer);
            hide(lapArch);
            shrink(lapPopUpLabel.get());
            if (lapPopUpLabel)
                if (auto* g = lapPopUpLabel->getComponent<engine::Gradient>()) g->setEnabled(false);
            startSequence(showSmashedPopUp());
            handlingMultiplier *= 2;
            break;
        case GameType::SHOOTING:
            // Shuffled here, ahead of buildGrid, which takes this mode's rivals from Monitor's
            // selected indexes.
            Monitor::shufflePlayerIndexes();
            shootingBestScore = keys::readInt(world().prefs(), keys::SHOOTING_BEST_SCORE, 0);
            totalOpponents = 20;
            totalLaps = 100;
            toBeDestroyed = 100000;
            totalDestroyed = 0;
            targetColor = map.smashColor;
            hide(popUpLabel);
            raceStatus = (currentLevel > HELP_MAX_LEVELS || dontShowSmashAlert == 1)
                             ? RaceStatus::RACING
                             : RaceStatus::NOT_STARTED;
            animateCamera = false;
            hide(targetIndicator);
            hide(opponentBackPointer);
            hide(lapArch);
            shrink(lapPopUpLabel.get());
            startSequence(showSmashedPopUp());
            handlingMultiplier *= 2;
            break;
        default:
            break;  // an unknown mode gets no mode values
    }
}

// Lays three segments: one starting at the lap arch, one ahead and one behind. It also fixes
// lapLength, which the pick-ups, gates and map bends are measured by, so it has to run before they
// are placed. roadBlockNumber counts the segments taken through next(), so the following one
// carries on the template cycle.
void GamePlay::layStartingRoad() {
    auto& w = world();
    const auto& templates = ThemeHolder::agent->roadTemplates;
    int count = int(templates.size());
    roadBlockNumber = 0;
    if (count == 0) {
        // Without templates the lap is the plain track length, and the three road pointers are
        // left as they were.
        w.log().line("GamePlay: the theme has no road templates");
        lapLength = MapManager::agent->trackLength;
        nextLapEnd = lapLength;
        return;
    }
    // A theme of one template reuses it where the second would go.
    auto next = [&]() -> const engine::Template& {
        const engine::Template& t = templates[size_t(roadBlockNumber % count)];
        ++roadBlockNumber;
        return t;
    };

    // Taken at the origin first, because the depth that decides its place is measured on the copy
    // itself.
    road_111 = &trackPool.take(w, next(), Vec3(0), NO_ROTATION);
    float d = segmentDepth(*road_111);
    // The first segment's depth, cut to a whole number, stands for every template: three templates
    // of depth 300.5 make a cycle of 900. A lap of whole cycles starts on the same template each
    // time round.
    int cycle = count * int(d);
    lapLength = roundedLapLength(MapManager::agent->trackLength, cycle);
    if (lapLength <= 0) {
        // Cars count laps by dividing by the lap length: never let it be 0.
        lapLength = cycle > 0 ? cycle : std::max(MapManager::agent->trackLength, 1);
        w.log().line("GamePlay: track shorter than half a road cycle; one lap is " +
                     std::to_string(lapLength));
    }
    nextLapEnd = lapLength;

    float archZ = lapArch ? lapArch->transform().position().z : 0.0f;
    // Half a depth past the arch puts the near edge on the arch when a segment's origin is at its
    // middle. With the arch at 0 and a depth of 300, this one stands at 150, the next at 449.7
    // and, if equally deep, the one behind at -149.7. The 0.3 makes neighbours overlap so no gap
    // shows at the joins.
    road_111->transform().setPosition({0, 0, archZ + d / 2});
    Vec3 p = road_111->transform().position();

    road_222 = &trackPool.take(w, next(), {p.x, p.y, p.z - 0.3f + d}, NO_ROTATION);

    // The last template comes just before the first in the cycle, so the pattern also holds
    // looking back. This take leaves roadBlockNumber alone.
    GameObject& behind = trackPool.take(w, templates.back(), Vec3(0), NO_ROTATION);
    behind.transform().setPosition({p.x, p.y, p.z + 0.3f - segmentDepth(behind)});
    road_333 = &behind;
}

// Builds the opponents first and any traffic after them, so a grid index of totalOpponents or more
// means traffic. The police chase and the smash modes set speeds from the player's, so there the
// player's car must exist with its maxSpeed already set.
void GamePlay::buildGrid() {
    auto& w = world();
    auto& random = w.random();
    Vehicle* me = playerCar();
    MapManager* map = MapManager::agent.get();
    int n = totalOpponents + extraOpponents;
    if (n <= 0 || opponentTemplates.empty()) return;

    std::vector<int> rivals;
    if (gameType == GameType::LAP_RACE || gameType == GameType::SHOOTING)
        rivals = Monitor::getSelectedPlayersIndexes();

    int templateCount = int(opponentTemplates.size());
    int l = 1;
    float m = 10;
    for (int j = 1; j <= n; ++j) {
        // Opponents come from the first eight templates and traffic from the ninth on. With fewer
        // templates the bounds shrink to the last index: with 5, opponents draw from 0 to 4 and
        // traffic gets 4.
        int t = j <= totalOpponents
                    ? random.range(0, std::min(7, templateCount - 1))
                    : random.range(std::min(8, templateCount - 1), templateCount - 1);
        // Rows of four, two cars on each side: l runs from 1 to 4 and gives x of -7, -4, 4.5 and
        // 1.5. Each car also stands 0.1 further on than the one before, so the first row starts at
        // 10 and the second at 25.4.
        float x = (j % 4 == 1 || j % 4 == 2) ? 3.0f * float(l) - 10 : 13.5f - 3.0f * float(l);
        GameObject& o = w.instantiate(opponentTemplates[size_t(t)], {x, 0, m}, NO_ROTATION,
                                      &opponentsParent->transform());
        Vehicle* car = o.getComponent<Vehicle>();

        if (car) {
            if (!rivals.empty()) {
                // Beyond the 15 rivals the list starts over.
                int k = (j - 1) % 15 + 1;
                // The list is read from its end, so it must hold at least 15 entries: car 1 takes
                // entry 14, car 15 takes entry 0 and car 16 takes entry 14 again.
                car->assignedIndex = rivals[size_t(15 - k)];
                car->name = Monitor::playerNames[size_t(car->assignedIndex)];
            }

            OppTextureManager* looks = o.getComponentInChildren<OppTextureManager>(true);
            if (looks) looks->setTexture(car->assignedIndex % 16);

            // Cars further up the grid get higher top speeds. With 15 opponents, cars 1 and 2 draw
            // from 0.55 to 0.65 of the base, 3 to 6 from 0.65 to 0.75, 7 to 11 from 0.75 to 0.85,
            // and the rest from 0.85 to 0.95.
            float b = levelSpeed / 17.5f;
            float lo = 0.85f, hi = 0.95f;
            if (j < totalOpponents / 4) {
                lo = 0.55f, hi = 0.65f;
            } else if (j < totalOpponents / 2) {
                lo = 0.65f, hi = 0.75f;
            } else if (float(j) < float(totalOpponents) * 0.75f) {
                lo = 0.75f, hi = 0.85f;
            }
            car->maxSpeed = b * random.range(lo, hi);
            if (isLapRace(gameType)) car->acceleration = car->maxSpeed * 0.003f;
            if (gameType == GameType::POLICE_CHASE) {
                // Replaces the graded speed just drawn, so it has to come after it. The player is
                // also set rolling at half its top speed; each pass writes the same value.
                car->maxSpeed = me->maxSpeed * 0.95f;
                car->acceleration = me->acceleration;
                me->speed.z = me->maxSpeed / 2;
            }

            // Type 1 marks traffic, on the looks as well as on the Opponent.
            if (j > totalOpponents) {
                if (looks) looks->type = 1;
                if (auto* rival = dynamic_cast<Opponent*>(car)) rival->type = 1;
            }

            if (rankDot && map) {
                GameObject& dot = w.instantiate(rankDot);
                dot.transform().setParent(&map->transform(), false);
                // Drawn in child order: the player's arrow stays over the dots.
                if (map->playerPoint) map->playerPoint->transform().setAsLastSibling();
                if (auto* image = dot.getComponent<engine::UiImage>()) {
                    // The dot waits at its anchor until MapManager::Update places it on the
                    // course.
                    if (auto* rect = image->rectTransform()) rect->setAnchoredPosition({0, 0});
                    car->rankDot = image;
                }
                // Its fade as the car is knocked out, made now rather than in play.
                if (gameType == GameType::KNOCK_OUT)
                    dot.addComponent<UIFadeOut>().setEnabled(false);
            }

            if (isSmashMode(gameType)) {
                int v;
                // Both modes keep the cars well below the player's top speed so that they can be
                // caught, and the acceleration is worked out afterwards from this new speed. The
                // random v spreads the cars forward beyond their rows.
                if (gameType == GameType::SMASH_AND_CRASH) {
                    car->maxSpeed = me->maxSpeed * random.range(0.5f, 0.7f);
                    v = random.range(0, 49);
                } else {
                    car->maxSpeed = me->maxSpeed * random.range(0.4f, 0.55f);
                    v = random.range(10, 49);
                }
                car->acceleration = car->maxSpeed * 0.001f;
                if (car->rankDot) car->rankDot->gameObject().setActive(false);
                Vec3 p = o.transform().position();
                o.transform().setPosition({p.x, p.y, p.z + float(v)});
                car->currDistance = float(v);
            }
        }

        if (j % 4 == 0) {
            l = 1;
            m += 15;
        } else {
            ++l;
        }
        m += 0.1f;
    }
}

// Makes copies ahead of time so that fewer have to be created during the race. It reads the built
// cars and the lap length, so it belongs after buildGrid and layStartingRoad.
void GamePlay::reserveForPlay() {
    auto& w = world();
    // What one car can have out at once: the smoke and the explosion of its
    // wreck, and the flash of a bump; the player's scrape and flash besides.
    int cars = 0;
    // The last opponent and the last RollOn found supply the effect templates for the whole grid,
    // on the footing that the cars share them.
    const Opponent* rival = nullptr;
    const RollOn* wreck = nullptr;
    // One keeping-pace timer a car, made and dropped unstarted: their frames
    // wait in the sequences' pool.
    std::vector<engine::Seq> timers;
    timers.reserve(gridCars().size());
    for (Vehicle* car : gridCars()) {
        ++cars;
        if (auto* o = dynamic_cast<Opponent*>(car)) {
            rival = o;
            // The timers are held together until the method returns. Dropped one at a time, each
            // could hand its frame to the next and leave the pool with a single one.
            timers.push_back(o->stopChasing());
        }
        if (auto* r = car->getComponent<RollOn>()) wreck = r;
    }
    int copies = 0;
    auto reserve = [&](const engine::Template& t, int count) {
        // An empty template adds nothing to copies, which later sizes the scheduler.
        if (!t) return;
        w.pool().reserve(w, t, count);
        copies += count;
    };
    const Player* me = GamePlay::player.get();
    if (rival) {
        reserve(rival->crashEffect, cars + (me && me->crashEffect ? 1 : 0));
        reserve(rival->dashEffectTemplate, cars + (me && me->dashEffectTemplate ? 1 : 0));
    }
    if (wreck) reserve(wreck->explosion, cars);
    // A set's three pick-ups can all be taken before the first sparkle ends.
    if (me)
        for (const engine::Template* t :
             {&me->coinEffectTemplate, &me->fuelEffectTemplate, &me->nitroEffectTemplate})
            reserve(*t, 3);
    // A bend's signs, and the last bend's still standing behind them.
    if (signBoardTemplate && MapManager::agent)
        trackPool.reserve(w, signBoardTemplate,
                          2 * (1 + 2 * signPairs(MapManager::agent->longestBend())));
    // One label a knock-out; a second within its 1.8 s would make another copy.
    if (gameType == GameType::KNOCK_OUT) reserve(koLabelTemplate, 1);
    // Each copy ends on a deferred call; each car runs its timer.
    w.scheduler().reserve(w.scheduler().count() + size_t(copies + cars));
}

// Needs lapLength from layStartingRoad. Dividing by one more than the count keeps both ends of the
// lap free: on a lap of 3600, five sets stand at 600, 1200 and so on to 3000, and three gates at
// 900, 1800 and 2700. Whole-number division drops any remainder.
void GamePlay::placeCoinSetsAndGates() {
    auto& w = world();
    const auto& sets = MapManager::agent->coinSets;
    int s = int(sets.size());
    for (int c = 0; c < s; ++c) {
        // An empty entry still uses up its place, so the other sets keep their spacing.
        if (!sets[size_t(c)]) continue;
        float z = float((lapLength / (s + 1)) * (c + 1));
        GameObject& set = w.instantiate(sets[size_t(c)], {0, 0, z}, NO_ROTATION);
        // Coins are laid elsewhere; only the other pick-ups stay.
        auto& t = set.transform();
        // The first child's tag decides for the whole set, and it can be read only once the set
        // has been made.
        if (t.childCount() > 0 && t.child(0)->gameObject().compareTag("Coin")) w.destroy(&set);
    }
    if (!checkpointTemplate) return;
    for (int i = 1; i <= totalCheckpoints; ++i) {
        float z = float((lapLength / (totalCheckpoints + 1)) * i);
        w.instantiate(checkpointTemplate, {0, 2.5f, z}, NO_ROTATION);
    }
}

}  // namespace bendway
