/*
 * Steps a Loader with three dots and a background in 0.01 s frames and reads its progress from the
 * dots' alpha and scale. Show starts the pulses and Hide stops them, the background following at
 * once.
 */
#include "flow/loader.hpp"
#include "platform/engine/core/transform.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/headless/test_world.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace bw {
namespace {

class LoaderTest : public ::testing::Test {
protected:
    LoaderTest() {
        test.frameDeltaSec = 0.01f;
        for (int i = 0; i < 3; ++i) {
            engine::Image& dot = test.Create("Dot", &loader.transform()).AddComponent<engine::Image>();
            // Half size marks a dot no pulse has touched, since a pulse brings the scale to 1.
            dot.transform().SetLocalScale(engine::Vector3(0.5f, 0.5f, 0.5f));
            loader.dots.emplace_back(&dot);
        }
        loader.bgImage = &test.Create("Background", &loader.transform()).AddComponent<engine::Image>();
        test.Step(); // its first frame hides it
    }

    engine::Image& Dot(int i) { return *loader.dots[static_cast<std::size_t>(i)].get(); }

    engine::TestWorld test;
    Loader& loader = test.Add<Loader>("Loader");
};

TEST_F(LoaderTest, DotsPulseOneAfterTheOtherWhileLoading) {
    EXPECT_FALSE(loader.bgImage->enabled());
    loader.Show();
    EXPECT_TRUE(loader.bgImage->enabled());

    // At 0.1 s only the first dot has begun; at 0.1 + 0.2 = 0.3 s the second has too, while the
    // third is still transparent.
    test.StepSeconds(0.1);
    EXPECT_GT(Dot(0).color.a, 0.0f);
    EXPECT_FLOAT_EQ(Dot(0).transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Dot(1).color.a, 0.0f);

    test.StepSeconds(0.2);
    EXPECT_GT(Dot(1).color.a, 0.0f);
    EXPECT_FLOAT_EQ(Dot(2).color.a, 0.0f);
}

TEST_F(LoaderTest, HideRightAfterShowLeavesEveryDotTransparentAndStartsNoPulse) {
    loader.Show();
    loader.Hide();

    // Far longer than the pulses need to begin, so one left scheduled by Show would be seen.
    test.StepSeconds(2.0);

    EXPECT_FALSE(loader.IsLoading());
    EXPECT_FALSE(loader.bgImage->enabled());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(Dot(i).color.a, 0.0f);
        EXPECT_FLOAT_EQ(Dot(i).transform().localScale().x, 0.5f); // no pulse reset it
    }
}

} // namespace
} // namespace bw
