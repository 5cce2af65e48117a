#include "game/vehicles/Vehicle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/RankPalletsManager.h"
#include "game/race/GamePlay.h"
#include "game/results/RaceComplete.h"
#include "game/state/RaceCodes.h"
#include "game/vehicles/Player.h"

namespace bendway {

namespace {

// Progress line colour per lap; from lap 6 on it keeps the last one.
bool lapColor(int lap, engine::Color& out) {
    switch (lap) {
        case 1:
            out = {1, 1, 1, 1};
            return true;
        case 2:
            out = {0, 1, 0, 1};
            return true;
        case 3:
            out = {1, 0, 0, 1};
            return true;
        case 4:
            out = {0, 0, 1, 1};
            return true;
        case 5:
            out = {1, 0, 1, 1};
            return true;
        default:
            return false;
    }
}

float archZ(const GamePlay& race) {
    return race.lapArch ? race.lapArch->transform().position().z : 0.0f;
}

}  // namespace

void Vehicle::Awake() {
    OnAwake();
}

void Vehicle::Start() {
    reached = Reached::RACING;
    lap = 1;
    float arch = GamePlay::agent ? archZ(*GamePlay::agent) : 0.0f;
    distance = transform().position().z - arch;
    OnStart();
}

void Vehicle::Update() {
    OnUpdate();
    GamePlay* race = GamePlay::agent.get();
    if (!race || race->isPaused == 1) return;

    distance += speed.z;
    currDistance = distance - float(race->lapLength) * float(lap - 1);

    if (rank >= 1 && rank <= RankPalletsManager::POSITIONS && reached == Reached::RACING)
        if (RankPalletsManager* board = RankPalletsManager::agent.get())
            board->namesAsPerPositions[size_t(rank - 1)] = name;

    if (wheelsParent) {
        float spin = speed.z * 30.0f * (world().time().deltaTime * 60.0f);
        for (engine::Transform* wheel : wheelsParent->transform().children())
            wheel->rotate(engine::Vec3(1, 0, 0), spin, engine::Space::Self);
    }

    // Without a lap length there is no lap to count; set-up provides one
    // before anything moves.
    if (race->lapLength <= 0) return;
    int lapBefore = lap;
    lap = int(distance / float(race->lapLength)) + 1;

    engine::RectTransform* line = rankLine ? rankLine->rectTransform() : nullptr;
    if (line)
        line->setAnchoredPosition({5.0f, currDistance / float(race->lapLength) * 600.0f - 300.0f});

    // A finish is the step the car crosses the line past its last lap; a car
    // standing on the grid never finishes, whatever the lap count asks.
    bool crossed = lap > lapBefore;
    if (crossed && race->totalLaps < lap && reached == Reached::RACING && isKnockedOut == 0) {
        reached = Reached::FINISHED;
        if (race->gameType == GameType::KNOCK_OUT) race->knockOutLastOne();
        timeTaken = race->gameTime;
        if (RaceComplete* panel = RaceComplete::agent.get()) panel->setTimeLabel(rank, timeTaken);
    }

    engine::Color c;
    if (rankLine && lapColor(lap, c)) rankLine->setColor(c);
}

bool Vehicle::whetherOnBorder() const {
    GamePlay* race = GamePlay::agent.get();
    if (!race) return false;
    float left = float(race->lapLength) - currDistance;
    return left > float(race->lapLength) - 300.0f || left < 300.0f;
}

void Vehicle::placeOnRoad() {
    GamePlay* race = GamePlay::agent.get();
    if (!race) return;
    float length = float(race->lapLength);
    float arch = archZ(*race);
    Vehicle* player = GamePlay::playerCar();
    float playerDistance = player ? player->currDistance : 0.0f;

    engine::Vec3 p = transform().position();
    if (arch > 0 && arch < 300 && whetherOnBorder()) {
        // Near the lap line keep to the arch, so a car whose lap distance
        // wraps does not jump by a lap.
        if (length - currDistance < 300) p.z = arch - (length - currDistance);
        if (length - currDistance > length - 300) p.z = arch + currDistance;
    } else {
        p.z = currDistance - playerDistance;
    }
    transform().setPosition(p);
}

}  // namespace bendway
