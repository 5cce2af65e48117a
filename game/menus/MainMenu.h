// The main menu's controller: prepares the stored progress on the first run,
// applies the developer switches, slides the title in and shows the best
// shooting score.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace bendway {

class MainMenu : public engine::Behaviour {
  public:
    static constexpr int VEHICLE_COUNT = 8;
    static constexpr float TITLE_SLIDE_SECONDS = 3.5f;

    engine::Ref<engine::UiImage> title;
    engine::Ref<engine::Text> shootingBest;
    // Developer switches, from the command line.
    bool deletePrefs = false;
    bool unlockAllCars = false;
    bool unlockAllLevels = false;

    void Awake() override;
    void Start() override;
};

}  // namespace bendway
