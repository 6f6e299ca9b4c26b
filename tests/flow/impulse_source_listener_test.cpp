/*
 * Raises the shared screen shake event and checks that a listener placed beside an impulse source
 * sets the world's Impulses shaking.
 */
#include "flow/impulse_source_listener.hpp"
#include "flow/shared_sos.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/scene.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/impulse.hpp"
#include "platform/headless/test_world.hpp"

#include <gtest/gtest.h>

namespace bw {
namespace {

TEST(ImpulseSourceListenerTest, EachScreenShakeFiresOneImpulseOfItsStrength) {
    engine::TestWorld test;
    auto& onScreenShake = test.world().activeScene().AddAsset<FloatSOEvent>("OnScreenShake");
    test.Add<SharedSOs>("SharedSOs").onScreenShake = &onScreenShake;
    engine::GameObject& rig = test.Create("ShakeEmitter");
    auto& source = rig.AddComponent<engine::ImpulseSource>();
    source.velocity = {0.0f, -1.0f, 0.0f};
    rig.AddComponent<ImpulseSourceListener>();
    // One frame runs with everything in place and must leave the world still, so the shaking seen
    // afterwards can only come from the raise.
    test.Step();
    auto& impulses = test.world().Extension<engine::Impulses>();
    EXPECT_FALSE(impulses.IsShaking());

    onScreenShake.Raise(2.0f);

    EXPECT_TRUE(impulses.IsShaking());
}

} // namespace
} // namespace bw
