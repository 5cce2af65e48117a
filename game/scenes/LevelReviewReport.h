// The report section "levelReview": the level shown, the 16 rows of the
// field with their names and flags, the stored flag, whether the flag
// selector is open, and the screen's buttons with their state.
#pragma once

namespace engine {
class World;
}

namespace bendway::scenes {

void addLevelReviewReport(engine::World& world);

}  // namespace bendway::scenes
