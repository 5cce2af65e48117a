/*
 * Gathers the running race's state into eight named sections of the world's report. addRaceReport
 * hands over one function per section, and each builds its Json afresh from live scripts when it
 * is called. The functions reach the race through static references such as GamePlay::agent, or by
 * scanning the current world's objects where no reference is at hand. They only read, so making a
 * report changes nothing in the race. A missing source gives an empty object, an empty list or a
 * neutral value. carReport and shownText are the helpers that keep cars and labels described alike
 * across sections.
 */
#include "game/scenes/RaceReport.h"

#include <algorithm>
#include <vector>

#include "engine/core/Report.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/ScreenReport.h"
#include "engine/ui/Text.h"
#include "game/hud/ButtonResponderPause.h"
#include "game/hud/CountDown.h"
#include "game/hud/FuelBar.h"
#include "game/hud/HealthBar.h"
#include "game/hud/QelTextUpdater.h"
#include "game/hud/RankPalletsManager.h"
#include "game/race/GamePlay.h"
#include "game/state/Monitor.h"
#include "game/vehicles/Enemy.h"
#include "game/vehicles/Opponent.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/RollOn.h"
#include "game/weapons/Projectile.h"
#include "game/weapons/WeaponManager.h"

namespace bendway::scenes {

using namespace engine;

namespace {

Json raceSection() {
    Json r = Json::object();
    GamePlay* g = GamePlay::agent.get();
    // With no race controller the section is an object without keys; past this point g can be used
    // unchecked.
    if (!g) return r;
    r["gameType"] = g->gameType;
    r["currentLevel"] = g->currentLevel;
    r["raceStatus"] = g->raceStatus;
    r["isPaused"] = g->isPaused;
    r["lapLength"] = g->lapLength;
    r["totalLaps"] = g->totalLaps;
    r["targetLap"] = g->targetLap;
    r["nextLapEnd"] = g->nextLapEnd;
    r["totalOpponents"] = g->totalOpponents;
    r["extraOpponents"] = g->extraOpponents;
    r["totalCheckpoints"] = g->totalCheckpoints;
    r["gameTime"] = g->gameTime;
    r["actualGametime"] = g->actualGametime;
    r["fuel"] = g->fuel;
    r["health"] = g->health;
    r["nitro"] = g->nitro;
    r["nitroCount"] = g->nitroCount;
    r["coinsCollected"] = g->coinsCollected;
    r["totalDestroyed"] = g->totalDestroyed;
    r["toBeDestroyed"] = g->toBeDestroyed;
    r["opponentsTakenDown"] = g->opponentsTakenDown;
    r["targetColor"] = g->targetColor;
    r["shootingScore"] = g->shootingScore;
    r["seriesDestroyedCount"] = g->seriesDestroyedCount;  // the hit streak
    r["currentPower"] = Monitor::currentPower;
    // A missing weapon manager reads as 0, just like a manager whose currentWeapon is 0.
    r["currentWeapon"] = WeaponManager::agent ? WeaponManager::agent->currentWeapon : 0;
    // Shots are counted from the scene, since nothing read here keeps a tally. activeSelf looks at
    // the projectile's own switch, and objects already marked for destruction are left out.
    int shots = 0;
    for (auto& o : World::current().objects())
        if (!o->isDestroying() && o->activeSelf() && o->getComponent<Projectile>()) ++shots;
    r["projectiles"] = shots;
    r["winFlag"] = g->winFlag;
    r["speedFlag"] = g->speedFlag;
    r["handlingMultiplier"] = g->handlingMultiplier;
    r["brakeMultiplier"] = g->brakeMultiplier;
    r["levelSpeed"] = g->levelSpeed;
    r["bendStartDistance"] = g->bendStartDistance;
    r["bendEndDistance"] = g->bendEndDistance;
    r["bendAngle"] = g->bendAngle;
    r["roadBlockNumber"] = g->roadBlockNumber;
    r["knockOutFlag"] = g->knockOutFlag;
    r["previousRank"] = g->previousRank;
    r["oppSpawnFlag"] = g->oppSpawnFlag;
    r["spawnCount"] = g->spawnCount;
    // No target gives an empty string, so the key is there whenever a controller is.
    r["targetOpponent"] = g->targetOpponent ? g->targetOpponent->name() : std::string();
    // Gates whose trigger the player has used up.
    int passed = 0, gates = 0;
    // A gate counts as passed once its BoxCollider is disabled. One without a collider still adds
    // to the gates but not to the passed ones: five tagged gates, two with a disabled box, give
    // checkpoints 5 and checkpointsPassed 2.
    for (auto& o : World::current().objects())
        if (o->compareTag("Checkpoint") && !o->isDestroying()) {
            ++gates;
            if (auto* box = o->getComponent<BoxCollider>(); box && !box->enabled()) ++passed;
        }
    // Counted in the scene, unlike totalCheckpoints above, which is the controller's own figure;
    // the two need not agree.
    r["checkpoints"] = gates;
    r["checkpointsPassed"] = passed;
    return r;
}

Json playerSection() {
    Json p = Json::object();
    Player* car = GamePlay::player.get();
    if (!car) return p;
    p["name"] = car->name;
    p["speed"] = car->speed.z;
    p["maxSpeed"] = car->maxSpeed;
    p["acceleration"] = car->acceleration;
    p["distance"] = car->distance;
    p["currDistance"] = car->currDistance;
    p["lap"] = car->lap;
    p["rank"] = car->rank;
    p["reached"] = car->reached;
    p["isKnockedOut"] = car->isKnockedOut;
    p["timeTaken"] = car->timeTaken;
    p["x"] = car->transform().position().x;
    // These two flags are static members of Player, so they belong to the class and not to this
    // car.
    p["sideHitFlag"] = Player::sideHitFlag;
    p["opponentHitFlag"] = Player::opponentHitFlag;
    return p;
}

// Describes one car for both passes of carsSection; inRace is the caller's word for which pass
// found it. The keys up to isKnockedOut are there for every vehicle. Those after it depend on what
// the car carries, so a reader of the report must expect them to be absent.
Json carReport(const Vehicle& car, bool inRace) {
    Json c = Json::object();
    c["name"] = car.name;
    c["object"] = car.gameObject().name();
    c["inRace"] = inRace;  // still a child of the grid's holder
    c["active"] = car.gameObject().activeInHierarchy();
    c["assignedIndex"] = car.assignedIndex;
    c["x"] = car.transform().position().x;
    c["z"] = car.transform().position().z;
    c["speed"] = car.speed.z;
    c["distance"] = car.distance;
    c["currDistance"] = car.currDistance;
    c["lap"] = car.lap;
    c["rank"] = car.rank;
    c["reached"] = car.reached;
    c["maxSpeed"] = car.maxSpeed;
    c["acceleration"] = car.acceleration;
    c["isKnockedOut"] = car.isKnockedOut;
    if (const RollOn* roll = car.getComponent<RollOn>()) c["rollingOver"] = roll->rollFlag;
    if (const Enemy* enemy = car.getComponent<Enemy>()) c["shotStrength"] = enemy->currStrength;
    // RollOn and Enemy are separate components looked up beside the vehicle, but Opponent is a
    // kind of Vehicle, so the car itself is cast. A vehicle of another kind gets none of these
    // keys.
    if (const Opponent* opp = dynamic_cast<const Opponent*>(&car)) {
        c["type"] = opp->type;
        c["health"] = opp->health;
        c["chaseFlag"] = opp->chaseFlag;
        c["targetX"] = opp->targetX;
        c["actualHealth"] = opp->actualHealth;
        c["shootableFlag"] = opp->shootableFlag;
    }
    return c;
}

// Every grid car: those still in the race in grid order, then those the
// knock-out took off the grid.
Json carsSection() {
    Json list = Json::array();
    GamePlay* g = GamePlay::agent.get();
    // Without the grid's holder the list stays empty, even if knocked-out cars are still in the
    // world.
    if (!g || !g->opponentsParent) return list;
    // The holder's child order is the grid order, so it must not be sorted here. Children without
    // a Vehicle are passed over.
    for (Transform* t : g->opponentsParent->transform().children())
        if (Vehicle* car = t->gameObject().getComponent<Vehicle>())
            list.push(carReport(*car, true));
    // Cars off the grid are looked for among objects with no parent. A car under the holder has
    // one, so no car is listed twice. The player's car is ruled out by pointer, as it has its own
    // section.
    for (auto& o : World::current().objects()) {
        if (o->isDestroying() || o->transform().parent()) continue;
        Vehicle* car = o->getComponent<Vehicle>();
        if (car && car != GamePlay::playerCar() && car->isKnockedOut == 1)
            list.push(carReport(*car, false));
    }
    return list;
}

// Reports both the order the board script holds and the text its labels carry, so the two can be
// compared. Label text is read even while the board is hidden; the active key tells whether it is
// switched on.
Json boardSection() {
    Json b = Json::object();
    RankPalletsManager* board = RankPalletsManager::agent.get();
    if (!board) return b;
    b["active"] = board->gameObject().activeSelf();  // the race's end hides its canvas
    Json names = Json::array();
    for (const std::string& n : board->namesAsPerPositions) names.push(n);
    b["namesAsPerPositions"] = std::move(names);
    Json rows = Json::array();
    // One index serves both label arrays, so positionLabels must be at least as long as
    // nameLabels. An unset label gives an empty string, which keeps the later rows at their own
    // index.
    for (size_t i = 0; i < board->nameLabels.size(); ++i) {
        Json row = Json::object();
        row["position"] = board->positionLabels[i] ? board->positionLabels[i]->text() : "";
        row["name"] = board->nameLabels[i] ? board->nameLabels[i]->text() : "";
        rows.push(std::move(row));
    }
    b["rows"] = std::move(rows);
    return b;
}

// What a label says to the player now: empty while it is not on screen.
std::string shownText(const Text* label) {
    // Accepts null, so callers can pass the result of a component look-up straight in.
    return label && shownOnScreen(*label) ? label->text() : std::string();
}

// The level, lap and rank pop-ups are reached through the controller's labels. The countdown and
// the knock-out messages are found by scanning the world instead.
Json popUpSection() {
    Json p = Json::object();
    GamePlay* g = GamePlay::agent.get();
    if (!g) return p;
    p["level"] = shownText(g->popUpLabel.get());
    p["lap"] = shownText(g->lapPopUpLabel.get());
    p["rank"] = shownText(g->positionPopUpLabel.get());
    std::string countdown;
    Json knockOuts = Json::array();
    for (auto& o : World::current().objects()) {
        if (o->isDestroying()) continue;
        // If several objects carry a CountDown, the last one scanned decides the text, even when
        // it is hidden and so gives an empty string.
        if (o->getComponent<CountDown>()) countdown = shownText(o->getComponent<Text>());
        // Knock-out messages are recognised by bearing their template's name, so an instance that
        // is renamed drops out of the list. Hidden or blank ones are not added.
        if (o->name() == g->koLabelTemplate.name)
            if (std::string t = shownText(o->getComponentInChildren<Text>()); !t.empty())
                knockOuts.push(t);
    }
    p["countdown"] = countdown;
    p["knockOut"] = std::move(knockOuts);
    return p;
}

Json helpSection() {
    Json h = Json::object();
    GamePlay* g = GamePlay::agent.get();
    // Both are static members, so they are reported even when there is no controller.
    h["dontShowPoliceChaseAlert"] = GamePlay::dontShowPoliceChaseAlert;
    h["dontShowSmashAlert"] = GamePlay::dontShowSmashAlert;
    bool shown = g && g->helpAlert && g->helpAlert->activeInHierarchy();
    h["shown"] = shown;
    std::string text;
    // The text is sought only under an alert that is on screen, in the child named HELP_TEXT; if
    // that child is missing the text stays empty.
    if (shown)
        if (Transform* t = g->helpAlert->transform().find(GamePlay::HELP_TEXT))
            text = shownText(t->gameObject().getComponent<Text>());
    h["text"] = text;
    return h;
}

// Every HUD display by its number, in number order, with what it shows now.
Json hudSection() {
    std::vector<const QelTextUpdater*> displays;
    Json bars = Json::object();
    for (auto& o : World::current().objects()) {
        if (o->isDestroying()) continue;
        if (auto* d = o->getComponent<QelTextUpdater>()) displays.push_back(d);
        // An empty bar reads 0, which is why a hidden one needs a value below the fill range. No
        // key at all means that no bar with an image was found.
        if (auto* fuel = o->getComponent<FuelBar>(); fuel && fuel->img)
            bars["fuel"] = shownOnScreen(*fuel->img) ? fuel->img->fillAmount() : -1.0f;
        if (auto* health = o->getComponent<HealthBar>(); health && health->img)
            bars["health"] = shownOnScreen(*health->img) ? health->img->fillAmount() : -1.0f;
    }
    // The sort is stable so that displays sharing a number stay in scan order: numbers 7, 3, 3
    // come out as 3, 3, 7 with the two 3s as they were found.
    std::stable_sort(displays.begin(), displays.end(),
                     [](auto* a, auto* b) { return a->number < b->number; });
    Json list = Json::array();
    for (const QelTextUpdater* d : displays) {
        Json e = Json::object();
        e["number"] = d->number;
        e["name"] = d->gameObject().name();
        e["text"] = shownText(d->textComponent.get());
        list.push(std::move(e));
    }
    Json h = Json::object();
    h["displays"] = std::move(list);
    h["bars"] = std::move(bars);  // fill amounts; -1 while a bar is hidden
    return h;
}

Json pauseSection() {
    Json p = Json::object();
    GamePlay* g = GamePlay::agent.get();
    // isPaused is the controller's own value, while panelShown asks whether the pause background
    // is really active; they are reported apart because either can hold without the other.
    p["isPaused"] = g ? g->isPaused : 0;
    ButtonResponderPause* pause = ButtonResponderPause::agent.get();
    p["panelShown"] = pause && pause->blackBg && pause->blackBg->activeInHierarchy();
    return p;
}

}  // namespace

// Passes the functions themselves and not their results. Each one looks up its scripts when
// called, so this may run before the race controller exists.
void addRaceReport(World& world) {
    world.report().add("race", raceSection);
    world.report().add("player", playerSection);
    world.report().add("cars", carsSection);
    world.report().add("rankBoard", boardSection);
    world.report().add("hud", hudSection);
    world.report().add("popUps", popUpSection);
    world.report().add("help", helpSection);
    world.report().add("pause", pauseSection);
}

}  // namespace bendway::scenes
