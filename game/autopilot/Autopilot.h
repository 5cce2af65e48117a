// Drives the player's car for unattended runs (--autopilot): holds the
// throttle, picks a lane clear of the cars ahead (towards fuel and nitro
// when the tank runs low, into the side of a police or smash target, gun
// firing at cars ahead in the shooting race) and steers to it with the keys,
// leaning against the drift of a bend; after a crash it presses the panel's Resume button, and it
// closes the help panel once it has opened. It only plays keys and clicks on the scripted input
// backend, pressing whichever keys the player has bound to the actions; it never writes race
// state.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Key.h"

namespace engine {
class ScriptedInput;
}

namespace bendway {

class GamePlay;

class Autopilot : public engine::Behaviour {
  public:
    static constexpr int EXECUTION_ORDER = -200;  // before the race reads the input
    int executionOrder() const override { return EXECUTION_ORDER; }

    // Lane centres it chooses between, inside the drivable |x| <= 9.
    static constexpr std::array<float, 7> LANES = {-7, -4.7f, -2.35f, 0, 2.35f, 4.7f, 7};
    static constexpr float LOOK_AHEAD = 70;      // cars nearer than this ahead count
    static constexpr float PICK_UP_AHEAD = 160;  // pick-ups nearer than this ahead count
    static constexpr float LOW_FUEL = 70;        // below this the tank wants filling

    float centre = 0;         // the x it keeps to: the chosen lane
    float gain = 0.35f;       // wanted steering per unit off the centre
    float bendLean = 0.75f;   // steering that cancels a bend's drift
    float tolerance = 0.08f;  // how far the keyboard ramp may be off before a key changes
    float margin = 0.7f;      // side clearance kept from other cars

    void Awake() override;
    void Update() override;

    // Steering the car wants this step: -1 full left .. 1 full right.
    float wantedSteering() const;
    // The lane the car should make for now, from the cars and pick-ups ahead.
    float chooseLane() const;
    // What a lane costs: cars in it or in the way to it, far from the
    // car's x, away from the centre; pick-ups it wants make it cheaper.
    float laneCost(float lane) const;

  private:
    void hold(engine::ScriptedInput& in, int direction);
    // The key bound to the action now.
    engine::Key keyOf(const char* action) const;
    engine::ScriptedInput* input();
    void collectPickUps();
    // The grid cars near enough to matter, read once a step.
    void readTraffic();
    // True while a click goes on or a panel wants one: the crash panel's
    // Resume, the help panel's close button once the panel is fully open.
    bool closePanels(engine::ScriptedInput& in);
    void click(engine::ScriptedInput& in, engine::GameObject& button);

    int held_ = 0;  // -1 left, 0 none, 1 right
    bool throttle_ = false;
    bool pickUpsFound_ = false;
    std::vector<engine::Ref<engine::GameObject>> fuel_, nitro_;
    struct Car {
        float x, dz, halfWidth;
        bool chased;  // a mode's target: run into it, not round it
    };
    // What each mode asks of the driver.
    // True for a car the mode wants hit: a live police target, a car of the
    // smash colour still whole.
    static bool isTarget(const GamePlay& race, const engine::GameObject& car);
    // The lane that rams a target from the side: beside it while it is
    // ahead, into it once alongside.
    float rammingLane(const Car& target) const;
    // Shooting: fire held while a car is ahead within the look-ahead.
    void holdFire(engine::ScriptedInput& in, const GamePlay& race);
    bool firing_ = false;
    // A target behind the car: brake until it is alongside; in the shooting
    // race, brake for a car close ahead in the way.
    void paceTarget(engine::ScriptedInput& in, const GamePlay& race);
    static constexpr float SHOOTING_GAP = 25;
    static constexpr float TARGET_BEHIND = 30;  // targets this far behind are waited for
    int pedal_ = 0;  // 1 throttle, 0 coasting, -1 braking
    // On a phone the throttle is a finger held on its button.
    static constexpr int64_t THROTTLE_FINGER = 77;
    engine::Ref<engine::GameObject> throttleButton_;
    engine::Vec2 throttleAt_{0, 0};
    void setPedal(engine::ScriptedInput& in, int want);
    std::vector<Car> cars_;  // this step's cars ahead or alongside
    float myX_ = 0, myZ_ = 0, myHalfWidth_ = 0.7f;
    bool panelLooked_ = false;
    engine::Ref<engine::GameObject> crashPanel_, resumeButton_, helpCloseButton_;
    bool helpClosed_ = false;  // clicked this opening of the help panel
    int clickFrame_ = -1;  // frames since the press, -1 when the button is up
};

}  // namespace bendway
