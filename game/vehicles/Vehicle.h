// Base of everything that travels along the track (the player's car, rival
// and traffic cars, checkpoint gates, pick-up sets): the record the race
// ranks and shows, advanced once a step.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"
#include "game/state/RaceCodes.h"

namespace bendway {

class Vehicle : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> wheelsParent;
    int assignedIndex = 0;
    std::string name;
    engine::Vec3 speed{0, 0, 0};  // z forward, x sideways shove; units per step
    float maxSpeed = 0;
    float acceleration = 0;
    float distance = 0;
    int lap = 1;
    int rank = 0;
    int reached = Reached::RACING;
    int isKnockedOut = 0;
    engine::Ref<engine::UiImage> rankLine;
    engine::Ref<engine::UiImage> rankDot;
    float timeTaken = 0;
    float currDistance = 0;
    float speedBackUp = 0;

    void Awake() final;
    void Start() final;
    void Update() final;

    // Road placement of a vehicle other than the player: z from its lap
    // distance, held relative to the lap arch near the lap line.
    void placeOnRoad();
    // Within 300 units after the start or before the end of a lap.
    bool whetherOnBorder() const;

  protected:
    virtual void OnUpdate() {}
    virtual void OnStart() {}
    virtual void OnAwake() {}
};

}  // namespace bendway
