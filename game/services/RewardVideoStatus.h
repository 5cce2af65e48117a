// Outcome of the rewarded video being shown, as the scene's listeners read it.
#pragma once

namespace bendway {

enum class RewardVideoStatus {
    none = 0,
    completeWatched = 1,  // the user earned the reward; the video is still open
    inCompleteWatched = 2,
    giveReward = 3,      // closed after the reward was earned
    dontGiveReward = 4,  // closed before it was
};

}  // namespace bendway
