// Help pop-ups: the panel that explains the police chase and smash and
// crash on their first levels, opened at the start of a chase or by the
// in-race help button, and closed by its buttons.
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/race/GamePlay.h"
#include "game/state/RaceCodes.h"

namespace bendway {

engine::RawImage* GamePlay::helpPicture() const {
    engine::Transform* picture = helpAlert ? helpAlert->transform().find(HELP_PICTURE) : nullptr;
    return picture ? picture->gameObject().getComponent<engine::RawImage>() : nullptr;
}

engine::Seq GamePlay::showHelpPopUp() {
    co_await engine::nextFrame();
    bool chase = gameType == GameType::POLICE_CHASE;
    if (!chase && gameType != GameType::SMASH_AND_CRASH) co_return;
    if (currentLevel > HELP_MAX_LEVELS || !helpAlert) co_return;

    helpAlert->setActive(true);
    if (engine::Transform* text = helpAlert->transform().find(HELP_TEXT))
        if (auto* label = text->gameObject().getComponent<engine::Text>())
            label->setText(chase ? policeChaseHelp : crashHelp);
    size_t picture = chase ? 1 : 0;
    if (engine::RawImage* image = helpPicture(); image && picture < instructions.size())
        image->setTexture(instructions[picture]);

    // The panel freezes the race while it is up, at the start as well.
    isPaused = 1;
    engine::GameObject& panel = *helpAlert;
    // Back at its place in the middle of the screen, popping up from nothing.
    if (auto* rect = panel.getComponent<engine::RectTransform>()) rect->setAnchoredPosition({0, 0});
    panel.transform().setLocalScale({0, 0, 0});
    engine::Tween::scaleTo(panel, {1, 1, 1}, {.duration = 1, .ease = engine::EaseType::OutBack});
    co_await engine::wait(1);
}

void GamePlay::Help() {
    isPaused = 1;
    startSequence(showHelpPopUp());
}

void GamePlay::Resume() {
    startSequence(DisableHelp());
}

void GamePlay::DontshowAgain() {
    if (isSmashMode(gameType)) dontShowSmashAlert = 1;
    if (gameType == GameType::POLICE_CHASE) dontShowPoliceChaseAlert = 1;
    startSequence(DisableHelp());
}

engine::Seq GamePlay::DisableHelp() {
    co_await engine::nextFrame();
    if (helpAlert)
        engine::Tween::scaleTo(*helpAlert, {0, 0, 0},
                               {.duration = 1, .ease = engine::EaseType::InBack});
    co_await engine::wait(1.2);
    if (helpAlert) helpAlert->setActive(false);
    // A race that has ended stays over.
    if (raceStatus != RaceStatus::OVER) raceStatus = RaceStatus::RACING;
    isPaused = 0;
}

}  // namespace bendway
