// The level map of a mode: which level the list shows, the hand-over after a
// won race, and the mode and stored-rank key prefix it publishes to the
// level buttons and the end-of-race screens.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {
class PrefStore;
}

namespace bendway {

class ButtonResponderLevel;

class LevelSelection : public engine::Behaviour {
  public:
    // Shared with other scenes' scripts; they live for the whole run.
    static engine::Ref<LevelSelection> agent;
    static int gameType;
    static std::string gameTypeLevelName;  // the mode's stored-rank key prefix
    static int focusedLevel;               // the highest open level of the mode
    static int isAlertInProgress;          // 1 while the slide-in alert is up
    static std::string levelName;          // the current level, for the log only

    engine::Ref<engine::Text> heading;
    engine::Ref<engine::RectTransform> scrollRect;  // the list content: child k is level k + 1
    engine::Ref<engine::GameObject> loading;
    // Per stored rank: 0 open without a podium place, then first to third.
    std::vector<engine::TexturePtr> badgeImages;
    int animationFlag = 0;  // 1 while scrolling is off; buttons are disabled then
    int MAX_LEVEL = 0;
    engine::Ref<engine::RectTransform> alert;  // its first child carries the text
    engine::Ref<engine::GameObject> alertClose;
    engine::Ref<engine::Button> backButton;
    engine::Vec3 alertActualPos{0};
    std::string smashNCrashDis_Unlocked, policeCrashDis_Unlocked;

    // The level the list opens at: the last one started in the mode, or the
    // one a won race has just opened.
    static int openingLevel(const engine::PrefStore& prefs);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void LoadFirstScene();
    void DisableHelpAlert();
    void displayLoading();
    void setScrollingEnabled(bool isEnabled);
    void scrollToNextLevel();
    void PopUpAlert(engine::RectTransform& _btn, int num);

    ButtonResponderLevel* levelButton(int level) const;
    engine::Text* alertText() const;

  private:
    void LaunchAlert(int type);
    void unlockFreshLevel();
    engine::Seq DisableAlert();
    engine::Seq DisableAlert3();
    void onRewardVideoClosed();
    engine::ScrollRect* scrollView() const;
    float screenWidth() const;

    engine::SeqHandle disableAlert3_;
};

}  // namespace bendway
