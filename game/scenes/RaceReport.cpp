#include "game/scenes/RaceReport.h"

#include "engine/core/World.h"
#include "game/race/GamePlay.h"
#include "game/vehicles/Player.h"

namespace bendway::scenes {

using namespace engine;

namespace {

Json raceSection() {
    Json r = Json::object();
    GamePlay* g = GamePlay::agent.get();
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
    r["winFlag"] = g->winFlag;
    r["speedFlag"] = g->speedFlag;
    r["handlingMultiplier"] = g->handlingMultiplier;
    r["brakeMultiplier"] = g->brakeMultiplier;
    r["levelSpeed"] = g->levelSpeed;
    r["bendStartDistance"] = g->bendStartDistance;
    r["bendEndDistance"] = g->bendEndDistance;
    r["bendAngle"] = g->bendAngle;
    r["roadBlockNumber"] = g->roadBlockNumber;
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
    return p;
}

Json carsSection() {
    Json list = Json::array();
    GamePlay* g = GamePlay::agent.get();
    if (!g || !g->opponentsParent) return list;
    for (Transform* t : g->opponentsParent->transform().children()) {
        Vehicle* car = t->gameObject().getComponent<Vehicle>();
        if (!car) continue;
        Json c = Json::object();
        c["name"] = car->name;
        c["assignedIndex"] = car->assignedIndex;
        // Rival and traffic kinds and car health come with the rivals' own script.
        c["type"] = 0;
        c["x"] = t->position().x;
        c["z"] = t->position().z;
        c["distance"] = car->distance;
        c["currDistance"] = car->currDistance;
        c["lap"] = car->lap;
        c["rank"] = car->rank;
        c["maxSpeed"] = car->maxSpeed;
        c["acceleration"] = car->acceleration;
        c["isKnockedOut"] = car->isKnockedOut;
        c["health"] = 0;
        list.push(std::move(c));
    }
    return list;
}

}  // namespace

void addRaceReport(World& world) {
    world.report().add("race", raceSection);
    world.report().add("player", playerSection);
    world.report().add("cars", carsSection);
}

}  // namespace bendway::scenes
