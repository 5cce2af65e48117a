// The report section "carousel": the level map's form, the card in the
// middle (the keyboard's focus), whether the theme lock shows and an
// animation runs, and each card as the player sees it: locked or open, its
// score label, its badges and its full-score star.
#pragma once

namespace engine {
class World;
}

namespace bendway::scenes {

void addCarouselReport(engine::World& world);

}  // namespace bendway::scenes
