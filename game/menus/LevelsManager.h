// The level card carousel on the scrolling content: one card per level, 600
// canvas units apart, swiped with inertia and snapped to the card nearest the
// middle, whose theme picture (with a lock while the level is locked) fills
// the screen behind. After a won race it glides on to the level just opened.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/render/Texture.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace bendway {

class ButtonResponderLevels;

class LevelsManager : public engine::Behaviour {
  public:
    static constexpr float CARD_SPACING = 600;  // canvas units between two cards

    static engine::Ref<LevelsManager> agent;

    engine::TexturePtr lockTexture;
    engine::Ref<engine::RawImage> theme;
    engine::Ref<engine::RawImage> themeLock;
    engine::Ref<engine::Text> heading;
    std::vector<engine::TexturePtr> themeTextures;  // per level
    std::vector<engine::TexturePtr> mapTextures;    // per level; as many as there are cards
    std::vector<engine::TexturePtr> badgeTextures;  // by badge slot
    engine::TexturePtr mapBgTexture;
    engine::Color mapBgColor{0.3f, 0.3f, 0.35f, 1};
    engine::Template cardTemplate;  // builds a card with its ButtonResponderLevels
    engine::Template labelTemplate;
    engine::Ref<engine::GameObject> loadingBg;
    std::vector<engine::Color> borderColors;  // per mode: the heading's and the cards' outline

    int isTouched = 0;
    int totalLevels = 0;
    int targetTheme = 0;
    int currentTheme = 0;
    int centerFlag = 0;
    float prevX = 0;
    float scrollSpeed = 0;  // canvas units per step
    int animationFlag = 0;
    engine::Ref<engine::GameObject> dummyObj;
    // The pointer has moved the row since it went down: its release over a
    // card is the end of a swipe, not a tap.
    bool dragged = false;

    // The game type the cards were made for, whether it has cards at all
    // (the four racing modes), and its stored rank of a level.
    static int mode(engine::World& world);
    static bool carouselMode(int mode) { return mode >= 1 && mode <= 4; }
    static int rankOf(engine::World& world, int level);
    // The level centred at content x: the nearest card, changing half-way.
    static int centredLevel(float x);

    ButtonResponderLevels* card(int level) const;
    float contentX() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void scrollToNextLevel();
    void popUpLabel(engine::Vec2 pos);
    void loading();
    void LoadFirstScene();

  private:
    void unlockFreshLevel();
    void readPointer();
    float pointerX() const;
    void readKeys();
    // Moves the glide target from here to centre `level`; the content follows it.
    void glideTo(int level, float seconds, engine::EaseType ease,
                 std::function<void()> onComplete = {});
    void setContentX(float x);
    void showTheme();
};

}  // namespace bendway
