/*
 * Fills one object with the game's sound clips, each looked up by name. Effects go through clipOf,
 * while the menu and race music go through lazyClipOf. If a bank is already living, the new one is
 * left without clips.
 */
#include "game/scenes/SoundBank.h"

#include "engine/core/World.h"
#include "game/content/art/Sounds.h"
#include "game/scenes/ArtAssets.h"
#include "game/services/SoundBase.h"

namespace bendway::scenes {

void addSoundBank(engine::World& world) {
    // A bank already living keeps its clips; this copy removes itself.
    bool later = bool(SoundBase::Instance);
    // The test for a living bank has to come before this line, since afterwards Instance could be
    // the component just made.
    auto& bank = world.createObject("SoundBase").addComponent<SoundBase>();
    if (later) return;
    bank.click = clipOf("click");
    bank.countdown = clipOf("countdown");
    bank.goNow = clipOf("goNow");
    bank.playerHitsObtacles = clipOf("playerHitsObtacles");
    bank.playerHitsOpponent = clipOf("playerHitsOpponent");
    bank.horn = clipOf("horn");
    bank.tickSound = clipOf("tickSound");
    bank.whooshSound = clipOf("whooshSound");
    bank.levelComplete = clipOf("levelComplete");
    bank.animateBadge = clipOf("animateBadge");
    bank.nitroLaunch = clipOf("nitroLaunch");
    bank.fuelNitroCollected = clipOf("fuelNitroCollected");
    bank.fuelLow = clipOf("fuelLow");
    bank.coinCollected = clipOf("coinCollected");
    bank.badgeHit = clipOf("badgeHit");
    bank.bestStar = clipOf("bestStar");
    bank.unlockLevel = clipOf("unlockLevel");
    bank.checkpoint = clipOf("checkpoint");
    bank.menuMusic = lazyClipOf("menuMusic");
    // Tracks are numbered from 1, so "gameplayMusic1" lands at index 0 of the list.
    for (int i = 1; i <= art::GAMEPLAY_MUSIC_COUNT; ++i)
        bank.gameplayMusics.push_back(lazyClipOf("gameplayMusic" + std::to_string(i)));
}

}  // namespace bendway::scenes
