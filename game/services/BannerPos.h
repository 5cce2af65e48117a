// Where the advertising handler puts the banner; none makes no banner.
#pragma once

namespace bendway {

enum class BannerPos {
    LowerCenter,
    LowerLeft,
    LowerRight,
    UpperCenter,
    UpperLeft,
    UpperRight,
    none,
};

}  // namespace bendway
