/*
 * A clip given a maker function runs it when length or samples are first asked for and keeps the
 * result; a default clip is empty.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Music is made when first played: the clip stands for it until then.
TEST(AudioClip, LazySamplesAreMadeOnceWhenFirstNeeded) {
    int made = 0;
    AudioClip clip("tune", [&made] {
        ++made;
        ClipData d;
        d.sampleRate = 100;
        d.samples.assign(250, 0.5f);
        return std::make_shared<const ClipData>(std::move(d));
    });
    EXPECT_TRUE(clip);
    EXPECT_EQ(clip.name(), "tune");
    EXPECT_EQ(made, 0);
    // Asking for the length is what first runs the maker: 250 samples at 100 a second last 2.5 s.
    EXPECT_FLOAT_EQ(clip.length(), 2.5f);
    EXPECT_EQ(clip.samples(), 250);
    EXPECT_EQ(clip.frequency(), 100);
    const ClipData* first = clip.data().get();
    EXPECT_EQ(clip.data().get(), first);
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(AudioClip());
    EXPECT_EQ(AudioClip().length(), 0.0f);
}

}  // namespace
