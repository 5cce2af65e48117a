// The advertising handler's events, kept apart so that the scripts listening
// to them need not see the advertising SDK. The handler inherits them, so
// they read as AdsHandler::OnRewardVideoClosed as well.
#pragma once

#include <atomic>

#include "game/services/MulticastEvent.h"

namespace bendway {

struct AdsHandlerEvents {
    // Raised on the frame loop once a rewarded video has closed and
    // ServiceBridge::rewardVideoStatus holds the outcome.
    static inline MulticastEvent<> OnRewardVideoClosed;
    static inline MulticastEvent<> OnInterstatialAdClosed;
    // True while a rewarded video is loaded and ready to show; the SDK's
    // load callbacks may set it from another thread.
    static inline std::atomic<bool> isRewardVideoLoaded{false};
};

}  // namespace bendway
