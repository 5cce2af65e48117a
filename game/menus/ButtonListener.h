// Base of the game's own touch buttons (pause, resume, driving controls, and
// the menus' level, flag and back buttons): a plain picture whose script
// polls the touches (the mouse off the phone) against its own screen
// rectangle, keeps a small press state, gives feedback (texture swap, tint,
// springy shrink) and calls the hooks a derived button overrides.
//
// The hit rectangle is centred on the object's pivot and measured once when
// the script starts: give a button a centred pivot and lay it out before.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace bendway {

class ButtonListener : public engine::Behaviour {
  public:
    bool scaleOnHold = true;
    engine::TexturePtr heldTexture;  // shown while entered, pressed or held
    engine::Color heldColor{0, 0, 0, 0};  // tint while held; alpha 0 means none

    // Some touch or click that began on some button is still down.
    static inline int isSomeoneSelected = 0;

    void Awake() override;
    void Start() final;
    void Update() final;

    // The button would take a press now: enabled, shown, not scaled away.
    bool takesInput() const;
    bool inputEnabled() const { return isEnabled; }
    bool held() const { return isSelected == 1; }
    // Where a press counts now, in screen pixels.
    engine::Rect hitRect() const;
    // A press from the keyboard or a pad: the click a release on the button
    // would give, with its colour and texture reset.
    void click();

  protected:
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnButtonEnter() {}
    virtual void OnButtonDown() {}
    virtual void OnButtonHold() {}
    virtual void OnButtonClicked() {}
    virtual void OnButtonUp() {}
    virtual void OnButtonExit() {}

    engine::Color normalColor{1, 1, 1, 1};
    engine::Ref<engine::UiImage> imageComponent;
    bool isEnabled = true;
    engine::TexturePtr buttonEnter, buttonDown, buttonHold;
    engine::TexturePtr buttonClicked, buttonUp, buttonExit;
    engine::Ref<engine::RawImage> rawImageComponent;
    int isSelected = 0;

  private:
    bool inside(engine::Vec2 p) const;
    void handleTouches();
    void handleMouse();
    void show(const engine::TexturePtr& t);
    void tint(const engine::Color& c, bool sprite, bool raw);
    void beginHold();
    void upStep();
    void clickStep();
    void exitStep();
    void releaseShrink();

    float ActualHeight = 0, ActualWidth = 0;
    engine::Vec3 PositionBackUp{0}, ActualScale{1};
    engine::Vec2 rectMin_{0};  // this frame's hit rectangle
    int isRecting = 0;
    int wasSelected = 0;
    int mouseStatus = 0;
};

}  // namespace bendway
