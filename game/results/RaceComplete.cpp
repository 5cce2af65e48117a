/*
 * Fills the end-of-race panel in Start and then pulses the player's strip from Update. Start lays
 * the panel out for the game type, takes place and end code from the player's car, and goes to the
 * won side for places 1 to 3 or the lost side otherwise. playerRank carries that place to the
 * labels, strip and badge, so it must be set before the methods that read it. A rewarded video
 * comes back through OnRewarded, which replays the won side as third place and opens the level
 * map. Records are kept in the preferences under keys numbered by level.
 */
#include "game/results/RaceComplete.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/RectTransform.h"
#include "game/content/art/ArtKit.h"
#include "game/hud/RaceActions.h"
#include "game/hud/RankPalletsManager.h"
#include "game/menus/LevelSelection.h"
#include "game/race/GamePlay.h"
#include "game/results/RaceResultBoards.h"
#include "game/scenes/RankRowFlag.h"
#include "game/services/AdsHandlerEvents.h"
#include "game/services/ServiceBridge.h"
#include "game/services/SoundBase.h"
#include "game/state/PrefKeys.h"
#include "game/state/RaceCodes.h"
#include "game/vehicles/Vehicle.h"

namespace bendway {

engine::Ref<RaceComplete> RaceComplete::agent;

namespace {

constexpr int SUCCESS_PULSE = 4;  // the race controller's success haptic
// The last place that counts as won, and the place a rewarded video grants.
constexpr int PODIUM = 3;
constexpr int SHOOTING_SCORE_FOR_SMASH = 20;

void setShown(engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

void setText(engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->setText(s);
}

// Switches off the label's parent, so whatever else sits under that parent disappears with it.
void hideParent(engine::Ref<engine::Text>& t) {
    if (t && t->transform().parent()) t->transform().parent()->gameObject().setActive(false);
}

// To the middle of the canvas, whatever its anchors were.
void centre(engine::GameObject& o) {
    if (auto* r = o.getComponent<engine::RectTransform>()) {
        r->setAnchorMin({0.5f, 0.5f});
        r->setAnchorMax({0.5f, 0.5f});
        r->setPivot({0.5f, 0.5f});
        // The offset is measured from the anchors to the pivot, so zero means the middle once all
        // three are at one half.
        r->setAnchoredPosition({0, 0});
    }
}

// Rank records live only in the modes with a level list of their own ranks.
bool keepsRankRecords(int gameType) {
    return gameType == GameType::LAP_RACE || gameType == GameType::POLICE_CHASE ||
           gameType == GameType::SMASH_AND_CRASH;
}

}  // namespace

void RaceComplete::Awake() {
    agent = this;
    auto& prefs = world().prefs();
    // Once this flag is 1, layOut neither unlocks the mode again nor shows congratsAlert.
    if (keys::readInt(prefs, keys::PLAY_SMASH_AND_CRASH, 0) == 1)
        prefs.setInt(keys::SMASH_AND_CRASH_UNLOCK_FLAG, 1);
}

// Start and OnDestroy both take the delegate from here, so the one removed names the same object
// and method as the one added.
Delegate<> RaceComplete::rewardHandler() {
    return Delegate<>::of<&RaceComplete::OnRewarded>(*this);
}

// A missing or smaller stored level counts as 1, so the record keys built from it start at level
// 1.
int RaceComplete::level() const {
    return std::max(1, keys::readInt(world().prefs(), keys::SELECTED_LEVEL, 1));
}

void RaceComplete::Start() {
    auto& log = world().log();
    log.line("Register");
    AdsHandlerEvents::OnRewardVideoClosed.subscribe(rewardHandler());
    GamePlay* race = GamePlay::agent.get();
    if (race) race->HapticFeedBack(SUCCESS_PULSE);
    log.line("******Lvl Completed " + LevelSelection::levelName);

    setShown(loading, false);
    setText(levelLabel, "Level " + std::to_string(level()));
    int gameType = keys::readInt(world().prefs(), keys::GAME_TYPE, 0);
    layOut(gameType);

    // With no player car the place becomes 16 and the code RACING, which leads to the lost side.
    Vehicle* me = GamePlay::playerCar();
    int reached = me ? me->reached : Reached::RACING;
    playerRank = me ? me->rank : POSITIONS;
    // An empty tank puts the player in place 16 whatever the car's rank says. playerRank has to
    // change before setTimeLabel runs, because that method writes FUEL_LOW only where its rank
    // equals playerRank; otherwise the row would show a time of 0.
    if (reached == Reached::OUT_OF_FUEL) {
        playerRank = POSITIONS;
        setTimeLabel(POSITIONS, 0);
    }
    if (playerRank >= 1 && playerRank <= PODIUM) {
        showWon();
        if (keepsRankRecords(gameType)) rankRecords(playerRank);
    } else {
        showLost(gameType, reached);
    }

    // totalOpponents leaves the player out, hence the added 1: third against 7 opponents reads
    // 3/8.
    int field = race ? race->totalOpponents + 1 : POSITIONS;
    setText(positionLabel, std::to_string(playerRank) + "/" + std::to_string(field));
    setText(timeLabel, "Time- " + GamePlay::getTimeString(me ? me->timeTaken : 0));
    // Read after rankRecords, so a best time set in this race is the one shown.
    float best = keys::readFloat(world().prefs(), keys::numbered(keys::BEST_TIME, level()), 0);
    setText(bestTimeLabel, "Best Time- " + GamePlay::getTimeString(best));
    if (playerRank >= 1 && playerRank <= POSITIONS && imgStrips[size_t(playerRank - 1)])
        imgStrips[size_t(playerRank - 1)]->setColor(PLAYER_STRIP);
    submitRaceResult(gameType, level());
    // The panel shows no score: the one the results screen would count goes on the board.
    submitFinalScore(gameType, scoreCard(raceTally(gameType, playerRank)).finalScore());

    ServiceBridge::LaunchAdInterstitial();
    if (SoundBase* bank = SoundBase::Instance.get())
        if (bank->audioSource && bank->audioSource->isPlaying()) {
            bank->audioSource->mute = false;
            bank->audioSource->stop();
        }
    SoundBase::play(&SoundBase::levelComplete);
}

// A lap race keeps the rows, place and time. The other modes hide them through their parents, then
// centre the badge and enlarge it by half to fill the space.
void RaceComplete::layOut(int gameType) {
    engine::Transform* strips = imgStrips[0] ? imgStrips[0]->transform().parent() : nullptr;
    if (gameType == GameType::LAP_RACE) {
        setShown(shootingContent, false);
        showStandings();
    } else {
        if (strips) strips->gameObject().setActive(false);
        hideParent(positionLabel);
        hideParent(timeLabel);
        if (gameType == GameType::SHOOTING) {
            setShown(rightContent, false);
            setShown(shootingContent, true);
            GamePlay* race = GamePlay::agent.get();
            auto& prefs = world().prefs();
            // A score of 20 unlocks the mode and 19 does not. Storing the flag makes this test
            // fail from then on, so the alert is not repeated after later races.
            if (race && keys::readInt(prefs, keys::SMASH_AND_CRASH_UNLOCK_FLAG, 0) == 0 &&
                race->shootingScore >= SHOOTING_SCORE_FOR_SMASH) {
                prefs.setInt(keys::SMASH_AND_CRASH_UNLOCK_FLAG, 1);
                setShown(congratsAlert, true);
            }
        } else {
            if (rightContent) centre(*rightContent);
            setShown(shootingContent, false);
        }
        if (rwBadge) {
            centre(rwBadge->gameObject());
            rwBadge->transform().setLocalScale({1.5f, 1.5f, 1.5f});
        }
    }
}

void RaceComplete::showStandings() {
    RankPalletsManager* board = RankPalletsManager::agent.get();
    Vehicle* me = GamePlay::playerCar();
    int playerFlag = keys::readInt(world().prefs(), keys::SELECTED_FLAG, 0);
    for (int p = 0; p < POSITIONS; ++p) {
        const std::string name =
            board ? board->namesAsPerPositions[size_t(p)] : RankPalletsManager::EMPTY_NAME;
        setText(playerNameLabels[size_t(p)], name);
        engine::RawImage* flag = rwFlags[size_t(p)].get();
        if (!flag) continue;
        // A place nobody holds shows no flag.
        int f = scenes::RankRowFlag::flagOf(name, me ? me->name : std::string(), playerFlag);
        flag->setEnabled(f >= 0);
        // The index wraps at the 16 images: a flag number of 18 would pick image 2.
        if (f >= 0) flag->setTexture(flagImages[size_t(f % POSITIONS)]);
    }
}

// Picks the badge by playerRank, so callers set that first: place 1 takes image 0, and a place
// without an image leaves the badge as it was.
void RaceComplete::showWon() {
    setShown(watchVideoButton, false);
    setShown(tapToContinue, false);
    setShown(nextLevel, true);
    if (rwBadge && playerRank >= 1 && size_t(playerRank) <= badgeImages.size())
        rwBadge->setTexture(badgeImages[size_t(playerRank - 1)]);
    setText(headerLabel, WON);
}

void RaceComplete::showLost(int gameType, int reached) {
    setShown(tapToContinue, true);
    setShown(nextLevel, false);
    if (rwBadge && !rwBadge->transform().children().empty())
        rwBadge->transform().children().front()->gameObject().setActive(false);
    // A reward opens level L + 1, so the offer depends on that level's record: after a lost race
    // on level 4, level 5 must still be locked. Whether a video is loaded is read once, as the
    // panel is filled.
    int L = level();
    std::string key = keys::numbered(keys::levelRankPrefix(gameType), L + 1);
    int next = keys::readInt(world().prefs(), key, 0);
    world().log().line("Next " + std::to_string(L) + " " + key + " " + std::to_string(next));
    // Only a mode whose records the reward writes can open a level with it.
    setShown(watchVideoButton, keepsRankRecords(gameType) && next == keys::RANK_LOCKED &&
                                   AdsHandlerEvents::isRewardVideoLoaded.load());
    setText(headerLabel, lostHeader(gameType, reached));
}

// KNOCKED_OUT covers two endings, told apart by the game type. A code without a case of its own,
// such as RACING, gets the LOST header.
const char* RaceComplete::lostHeader(int gameType, int reached) {
    switch (reached) {
        case Reached::OUT_OF_FUEL:
            return "Out of Fuel!";
        case Reached::KNOCKED_OUT:
            return gameType == GameType::KNOCK_OUT ? "Knocked Out!" : "Crashed Out!";
        case Reached::TIME_UP:
            return "Time Up!";
        case Reached::WRECKED:
            return "Wrecked!";
        default:
            return LOST;
    }
}

// Takes a podium place, either earned or granted by the video. It needs a mode accepted by
// keepsRankRecords, since the key prefix is chosen by game type.
void RaceComplete::rankRecords(int rank) {
    auto& prefs = world().prefs();
    auto& log = world().log();
    int gameType = keys::readInt(prefs, keys::GAME_TYPE, 0);
    int L = level();
    const char* prefix = keys::levelRankPrefix(gameType);
    std::string here = keys::numbered(prefix, L), next = keys::numbered(prefix, L + 1);
    int hereValue = keys::readInt(prefs, here, 0), nextValue = keys::readInt(prefs, next, 0);
    if (gameType == GameType::POLICE_CHASE) log.line("HPLevelRank " + std::to_string(nextValue));
    if (gameType == GameType::SMASH_AND_CRASH)
        log.line("Smahsssss " + std::to_string(nextValue));
    // A locked level (-1) was never raced, so any place betters it.
    if (hereValue <= keys::RANK_OPEN || hereValue > rank) prefs.setInt(here, rank);
    // A next level that is already open or raced keeps its record. With level 5 still locked, a
    // podium on level 4 stores the open value for 5 and marks 5 as freshly unlocked.
    if (nextValue == keys::RANK_LOCKED) {
        prefs.setInt(next, keys::RANK_OPEN);
        prefs.setInt(keys::FRESH_LEVEL_UNLOCKED, L + 1);
        if (gameType != GameType::LAP_RACE) log.line("Smahsssss");
    }
    if (gameType != GameType::LAP_RACE) return;
    Vehicle* me = GamePlay::playerCar();
    std::string bestKey = keys::numbered(keys::BEST_TIME, L);
    float best = keys::readFloat(prefs, bestKey, 0);
    // A stored 0 means no best time yet, so the first positive time is kept. Later a 61.5 replaces
    // a 62 but not a 61.
    if (me && me->timeTaken > 0 && (best == 0 || me->timeTaken < best)) {
        prefs.setFloat(bestKey, me->timeTaken);
        if (bestTimeLabel) bestTimeLabel->setColor(NEW_BEST);
    }
}

// Row indexes start at 0, so place 1 writes label 0; places outside 1 to 16 are ignored.
void RaceComplete::setTimeLabel(int rank, float time) {
    if (rank < 1 || rank > POSITIONS || !timeLabels[size_t(rank - 1)]) return;
    Vehicle* me = GamePlay::playerCar();
    bool dry = me && me->reached == Reached::OUT_OF_FUEL && rank == playerRank;
    timeLabels[size_t(rank - 1)]->setText(dry ? std::string(FUEL_LOW)
                                              : GamePlay::getTimeString(time));
}

void RaceComplete::Update() {
    pulseStrip();
}

void RaceComplete::pulseStrip() {
    if (playerRank < 1 || playerRank > POSITIONS || !imgStrips[size_t(playerRank - 1)]) return;
    engine::UiImage& strip = *imgStrips[size_t(playerRank - 1)];
    static constexpr engine::Color BRIGHT{50 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1};
    static constexpr engine::Color DARK{25 / 255.0f, 25 / 255.0f, 25 / 255.0f, 1};
    // The share of the remaining distance to cover this frame. A long frame of 0.3 seconds gives
    // 1.5, which is cut to 1 so the colour lands on its target instead of passing it.
    float c = std::clamp(world().time().deltaTime * 5, 0.0f, 1.0f);
    const engine::Color& to = fadeFlag == 0 ? BRIGHT : DARK;
    engine::Color now = art::mixColor(strip.color(), to, c);
    strip.setColor(now);
    // Each step covers a share of what remains, so the colour closes in on its target without
    // quite reaching it; the turning points therefore lie 1/255 short. From PLAYER_STRIP, with red
    // at 70/255, the first step is still above 49/255, so the pulse turns towards DARK at once.
    if (fadeFlag == 0 && now.r >= 49 / 255.0f) fadeFlag = 1;
    if (fadeFlag == 1 && now.r <= 26 / 255.0f) fadeFlag = 0;
}

void RaceComplete::GoToLevels() {
    world().log().line("GoToLevels");
    displayLoading();
    SoundBase* bank = SoundBase::Instance.get();
    // Taken before the scene change, so the state at the moment of leaving decides whether
    // menuMusic starts. It is true only with a bank and a source, which is why neither is tested
    // again below.
    bool music = bank && bank->audioSource && bank->audioSource->isPlaying();
    int gameType = keys::readInt(world().prefs(), keys::GAME_TYPE, 0);
    if (gameType == GameType::SHOOTING)
        openLevelMap(world(), MAIN_MENU_SCENE);
    else
        openLevelMap(world());
    if (music) {
        bank->audioSource->clip = bank->menuMusic;
        bank->audioSource->loop = true;
        bank->audioSource->play();
    }
}

void RaceComplete::displayLoading() {
    setShown(loading, true);
}

void RaceComplete::Restart() {
    displayLoading();
    restartRace(world());
}

// Fills in the request before launching the video. The result comes back through
// OnRewardVideoClosed to OnRewarded, which works out the level again from the preferences instead
// of reading requestNumber.
void RaceComplete::WatchVideoAd() {
    int L = level();
    world().log().line("WV_UN_" + std::to_string(L));
    ServiceBridge::requestType = 1;
    ServiceBridge::requestNumber = L + 1;
    ServiceBridge::requestedObjRef = &gameObject();
    ServiceBridge::LaunchRewardVideoAd();
}

void RaceComplete::OnRewarded() {
    auto& log = world().log();
    log.line(".....OnRewarded OnRewarded lvl");
    // The event reports that the video closed, not that it was earned, so any other status leaves
    // the lost panel standing.
    if (ServiceBridge::rewardVideoStatus != RewardVideoStatus::giveReward) return;
    log.line(".....Unlock Next lvl");
    // Has to precede showWon, which picks the badge from it: place 3 takes image 2.
    playerRank = PODIUM;
    showWon();
    log.line(".....GameType");
    int gameType = keys::readInt(world().prefs(), keys::GAME_TYPE, 0);
    if (keepsRankRecords(gameType)) {
        rankRecords(PODIUM);
        log.line(gameType == GameType::LAP_RACE       ? ".....GameType1"
                 : gameType == GameType::POLICE_CHASE ? ".....GameType2"
                                                      : ".....GameType3");
    }
    GoToLevels();
}

void RaceComplete::OnDestroy() {
    world().log().line("Unregister");
    // The delegate is bound to this object, so leaving it subscribed would let a later video call
    // into a destroyed panel.
    AdsHandlerEvents::OnRewardVideoClosed.unsubscribe(rewardHandler());
    // Another panel may already have taken over agent in its Awake; its reference must survive.
    if (agent == this) agent = nullptr;
}

}  // namespace bendway
