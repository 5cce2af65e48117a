// The level's data and its track map: publishes the level values, turns
// groups of four waypoints into bends along the lap, and moves the cars'
// dots and the player's arrow round the map.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"

namespace bendway {

class MapManager : public engine::Behaviour {
  public:
    // Level data (editor values per level), repaired at creation.
    int trackLength = 0;
    int levelPlayerSpeed = 0;
    int laps = 0;
    int smashCount = 0;
    int smashColor = 0;
    std::vector<engine::Template> coinSets;
    int policeModeTotalOpponents = 0;

    // Track map.
    engine::Ref<engine::RectTransform> waypointsParent;
    engine::Ref<engine::RectTransform> playerPoint;
    engine::Ref<engine::RectTransform> playerPointDummy;
    float currentPathPercent = 0;
    engine::Ref<engine::RectTransform> bendStartPoint, bendEndPoint;
    int bendStartIndex = 0;
    float coveredDistance = 0;
    float totalDistance = 0;
    int dummyLap = 1;
    static engine::Ref<MapManager> agent;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void loadNextBend();
    // The race distance the course's longest bend spans.
    float longestBend() const;
    // The side test of a bend: is the target right of the pivot's heading?
    static bool whetherOnRight(const engine::RectTransform& pivot,
                               const engine::RectTransform& target);

  private:
    // Reused from call to call.
    const std::vector<engine::RectTransform*>& waypoints() const;
    mutable std::vector<engine::RectTransform*> waypoints_;
    mutable const engine::RectTransform* waypointsFrom_ = nullptr;
    mutable uint64_t waypointsVersion_ = 0;
    // Along the waypoints from the first to `index`, in map units.
    float pathTo(int index) const;
    std::vector<float> carDistances_;  // this step's, in the grid's order
};

}  // namespace bendway
