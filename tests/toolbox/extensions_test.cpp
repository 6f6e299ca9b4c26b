/*
 * Checks the toolbox helpers for wrapping indices, formatting currency and time, sizing UI
 * rectangles, subtracting lists and basic vector maths. Most tests are plain calls with worked
 * values; the rectangle test builds a small parent and child hierarchy because its result depends
 * on the parent's size.
 */
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "tests/toolbox/log_capture.hpp"
#include "toolbox/extensions.hpp"
#include "toolbox/transform_extensions.hpp"

#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace {

using bw::Extensions;

TEST(ExtensionsTest, ModIndexWrapsNegativesToTheLastIndex) {
    const std::vector<std::tuple<int, int, int>> cases = {
        {-1, 5, 4}, {-2, 5, 4}, {7, 5, 2}, {5, 5, 0}, {3, 5, 3},
    };
    for (const auto& [index, maxIndex, expected] : cases) {
        int value = index;
        // Changes its argument in place. The C++ remainder of -1 by 5 is -1, so negatives need a
        // further step: -1 + 5 = 4.
        Extensions::ModIndex(value, maxIndex);
        EXPECT_EQ(value, expected) << index << " mod " << maxIndex;
    }
}

TEST(ExtensionsTest, MoveIndexStepsAndWraps) {
    int index = 0;
    // The flag true steps backwards, from 0 to -1 and round to 2; false steps forwards, from 2 to
    // 3 and round to 0.
    Extensions::MoveIndex(index, true, 3);
    EXPECT_EQ(index, 2);
    index = 2;
    Extensions::MoveIndex(index, false, 3);
    EXPECT_EQ(index, 0);
}

TEST(ExtensionsTest, NonPositiveMaxIndexWarnsAndKeepsTheIndex) {
    LogCapture log;
    int index = 4;
    Extensions::ModIndex(index, 0);
    Extensions::MoveIndex(index, true, -1);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"ModIndex: invalid maxIndex < 1 (0)",
                                                     "MoveIndex: invalid maxIndex < 1 (-1)"}));
    // An empty list has no element to wrap to, so the result is a default-constructed int. This
    // runs after the log comparison, so anything it logs is not checked.
    EXPECT_EQ(Extensions::AtModIndex(std::vector<int>{}, 3), 0);
}

TEST(ExtensionsTest, TextFormats) {
    EXPECT_EQ(Extensions::ToCurrencyString(1234.5, false), "1,234.5<sprite index=1>");
    EXPECT_EQ(Extensions::ToCurrencyString(3.0f, true), "3<sprite index=0>");
    // The nearest float to this literal is 1234567.875, because floats of this size are 0.125
    // apart; two decimals then give .88 and not .89.
    EXPECT_EQ(Extensions::ToCurrencyString(1234567.891f, true), "1,234,567.88<sprite index=0>");
    // 125.7 seconds is 2 minutes and 5.7 seconds, and the fraction is dropped, not rounded up to
    // 6.
    EXPECT_EQ(Extensions::ToTimeString(125.7f), "2:05");
    using namespace std::chrono;
    // 26 hours become one day and 2 hours. The flag matters below a full day: false leaves the day
    // part out, true prints 0D.
    EXPECT_EQ(Extensions::ToTimeString(hours(26) + minutes(3) + seconds(4), false), "1D 02:03:04");
    EXPECT_EQ(Extensions::ToTimeString(hours(5) + minutes(6) + seconds(7), false), "05:06:07");
    EXPECT_EQ(Extensions::ToTimeString(hours(5) + minutes(6) + seconds(7), true), "0D 05:06:07");
}

TEST(ExtensionsTest, SetSizeWithCurrentAnchorsTakesTheOtherSizeAndPlaceButKeepsTheAnchors) {
    engine::World world;
    engine::GameObject& panel = engine::GameObject::Create("Panel");
    engine::RectTransform& parent = panel.AddComponent<engine::RectTransform>();
    parent.SetSizeDelta({400.0f, 300.0f});
    const auto child = [&](const char* name) -> engine::RectTransform& {
        return engine::GameObject::Create(name, &panel.transform()).AddComponent<engine::RectTransform>();
    };
    engine::RectTransform& rect = child("Stretched"); // follows the parent's full width, lower half
    // The anchors span the parent's 400 width and half of its 300 height, so the rectangle's size
    // is that span plus its size delta. Reaching 120 by 80 with the anchors kept takes deltas of
    // -280 and -70.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.5f});
    rect.SetPivot({0.0f, 1.0f});
    engine::RectTransform& other = child("Other");
    other.SetSizeDelta({120.0f, 80.0f});
    other.SetAnchoredPosition({30.0f, -20.0f});

    Extensions::SetSizeWithCurrentAnchors(rect, other);

    EXPECT_FLOAT_EQ(rect.rect().width, 120.0f);
    EXPECT_FLOAT_EQ(rect.rect().height, 80.0f);
    EXPECT_EQ(rect.anchorMin(), engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(rect.anchorMax(), engine::Vector2(1.0f, 0.5f));
    EXPECT_NEAR(rect.anchoredPosition().x, 30.0f, 1e-4f);
    EXPECT_NEAR(rect.anchoredPosition().y, -20.0f, 1e-4f);
    parent.SetSizeDelta({500.0f, 300.0f}); // the kept anchors still stretch it with its parent
    // The width delta is still 120 - 400 = -280, so a 500 wide parent gives 500 - 280 = 220.
    EXPECT_FLOAT_EQ(rect.rect().width, 220.0f);
}

TEST(ExtensionsTest, ExceptRemovesOneMatchPerElement) {
    // The one "a" in the second list cancels one of the two in the first, and "c" matches nothing
    // and is ignored.
    EXPECT_EQ(Extensions::Except<std::string>({"a", "a", "b"}, {"a", "c"}),
              (std::vector<std::string>{"a", "b"}));
}

TEST(ExtensionsTest, VectorHelpers) {
    // This is the cross product of up and forward in that order; swapping them would give -1 for
    // x.
    const engine::Vector3 right = bw::Vector3Utils::Right({0, 0, 1}, {0, 1, 0});
    EXPECT_FLOAT_EQ(right.x, 1.0f);
    EXPECT_FLOAT_EQ(right.y, 0.0f);
    EXPECT_FLOAT_EQ(right.z, 0.0f);
    // A zero vector has no direction to look in, so the result is the identity rotation, whose w
    // is 1.
    const engine::Quaternion none = bw::QuaternionExtensions::LookRotation({0, 0, 0});
    EXPECT_FLOAT_EQ(none.w, 1.0f);
}

} // namespace
