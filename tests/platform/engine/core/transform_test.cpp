/*
 * Builds small parent and child hierarchies in a headless test world and checks the world values,
 * change stamps and sibling order that result, then the layer name table. Expected positions are
 * worked out by hand from a left-handed frame in which a yaw of 90 degrees turns forward into
 * right. Several tests read a world value, change something higher in the chain and read again, so
 * that a value kept from the first read would show up as a failure. Within a test the steps build
 * on each other, so moving or removing one changes the numbers expected after it.
 */
#include "platform/engine/core/layers.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/headless/log_capture.hpp"
#include "platform/headless/test_world.hpp"
#include "tests/common/expect_near.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <string>

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

using bwtest::ExpectNear;

// Starts each test with one root and one child below it. The world is declared first because the
// two references are initialised from it, and members are built in the order of their declaration;
// the child likewise needs the parent to exist already.
class TransformTest : public testing::Test {
protected:
    engine::TestWorld world;
    GameObject& parent = world.Create("parent");
    GameObject& child = world.Create("child", &parent.transform());
};

TEST_F(TransformTest, WorldValuesFollowParentsAndStayCachedCorrectlyAfterChanges) {
    Transform& p = parent.transform();
    Transform& c = child.transform();
    p.SetPosition({10, 0, 0});
    p.SetRotation(Quaternion::Euler(0, 90, 0));
    p.SetLocalScale({2, 2, 2});
    c.SetLocalPosition({0, 0, 1});
    // The local offset is scaled, then turned, then moved: (0,0,1) becomes (0,0,2), the yaw turns
    // that into (2,0,0), and the parent's position makes it (12,0,0).
    ExpectNear(c.position(), {12, 0, 0});
    ExpectNear(c.forward(), Vector3::right());
    ExpectNear(c.lossyScale(), {2, 2, 2});
    // A change of the parent after the child's world values were read must show through.
    p.SetPosition({0, 5, 0});
    ExpectNear(c.position(), {2, 5, 0});
    ExpectNear(p.TransformPoint({0, 0, 1}), {2, 5, 0});
    ExpectNear(p.InverseTransformPoint({2, 5, 0}), {0, 0, 1});
    // A direction is only turned, so its length stays 1 under the scale of 2. TransformVector
    // below also scales and gives (2,0,0), and neither adds the parent's position.
    ExpectNear(p.TransformDirection(Vector3::forward()), Vector3::right());
    ExpectNear(p.InverseTransformDirection(Vector3::right()), Vector3::forward());
    ExpectNear(p.TransformVector({0, 0, 1}), {2, 0, 0});

    c.SetPosition({0, 0, 0});
    // Setting a world position solves for the local one: the offset from the parent is (0,-5,0),
    // the yaw leaves it alone, and dividing by the scale of 2 gives -2.5.
    ExpectNear(c.localPosition(), {0, -2.5f, 0});
    c.SetRotation(Quaternion::identity());
    // To face along the world axes the child must undo its parent's yaw of 90, which is -90 and
    // reads back as 270.
    ExpectNear(c.localEulerAngles(), {0, 270, 0}, 1e-2f);
}

// What a change stamps: the changed transform's world and turn stamps, those of what lies below it, and the
// descendant stamp of what lies above it. A setter given the very same value stamps nothing. World values
// read below a change are those of the new chain.
TEST_F(TransformTest, ChangesStampWhatTheyMoveAndTheSameValuesStampNothing) {
    GameObject& grandchild = world.Create("grandchild", &child.transform());
    Transform& p = parent.transform();
    Transform& c = child.transform();
    Transform& g = grandchild.transform();
    c.SetLocalPosition({0, 1, 0});
    g.SetLocalPosition({0, 0, 2});
    struct Case {
        const char* name;
        std::function<void()> change;
        bool childWorld;
        bool childTurn;
        bool parentBelow;
        bool grandchildWorld;
    };
    // The rows run in order on the same three objects and nothing is restored between them, so
    // each change starts from the state left by the rows above. The rows with unchanged values
    // pass back what was just read, and a row added in the middle must still be a real change at
    // that point.
    const Case cases[] = {
        {"the same position", [&] { c.SetLocalPosition(c.localPosition()); }, false, false, false, false},
        {"the same rotation", [&] { c.SetLocalRotation(c.localRotation()); }, false, false, false, false},
        {"the same scale", [&] { c.SetLocalScale(c.localScale()); }, false, false, false, false},
        {"a new position",
         [&] {
             c.SetLocalPosition({1, 2, 3});
         },
         true, false, true, true},
        {"a new rotation", [&] { c.SetLocalRotation(Quaternion::Euler(0, 90, 0)); }, true, true, true, true},
        {"a new scale",
         [&] {
             c.SetLocalScale({2, 1, 1});
         },
         true, true, true, true},
        {"the parent moved",
         [&] {
             p.SetLocalPosition({4, 0, 0});
         },
         true, false, false, true},
        {"the parent turned", [&] { p.SetLocalRotation(Quaternion::Euler(0, 0, 90)); }, true, false, false,
         true},
        {"the grandchild moved",
         [&] {
             g.SetLocalPosition({0, 3, 2});
         },
         false, false, true, true},
    };
    for (const Case& change : cases) {
        SCOPED_TRACE(change.name);
        (void)g.position();
        // This local hides the fixture's world for the rest of the loop body.
        const std::uint64_t world = c.worldStamp();
        const std::uint64_t turn = c.turnStamp();
        const std::uint64_t below = p.descendantStamp();
        const std::uint64_t grandchildWorld = g.worldStamp();
        change.change();
        EXPECT_EQ(c.worldStamp() != world, change.childWorld);
        EXPECT_EQ(c.turnStamp() != turn, change.childTurn);
        // The parent's descendant stamp reacts to the child and the grandchild but not to the
        // parent's own changes, as the rows for the moved and the turned parent expect.
        EXPECT_EQ(p.descendantStamp() != below, change.parentBelow);
        EXPECT_EQ(g.worldStamp() != grandchildWorld, change.grandchildWorld);
        // Rebuilds the grandchild's position link by link; w is 1 so that the child's translation
        // counts. In the last row (0,3,2) is turned to (2,3,0) and moved to (3,5,3) by the child,
        // then the parent's roll gives (-5,3,3) and its position (-1,3,3).
        ExpectNear(g.position(),
                   p.TransformPoint(Vector3(c.localMatrix() * glm::vec4(g.localPosition(), 1.0f))));
    }
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalValuesOnRequest) {
    parent.transform().SetPosition({5, 0, 0});
    parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject& loose = world.Create("loose");
    loose.transform().SetPosition({1, 1, 1});

    // Without a second argument the world pose is kept, so the local values are what must change:
    // the object still faces world forward although its new parent is turned by 90 degrees.
    loose.transform().SetParent(&parent.transform());
    ExpectNear(loose.transform().position(), {1, 1, 1});
    ExpectNear(loose.transform().rotation() * Vector3::forward(), Vector3::forward());

    GameObject& other = world.Create("other");
    other.transform().SetLocalPosition({1, 0, 0});
    other.transform().SetParent(&parent.transform(), false);
    ExpectNear(other.transform().localPosition(), {1, 0, 0});
    // With false the local position stays (1,0,0) and the world one follows: the parent's yaw
    // turns right into back, (0,0,-1), and adding (5,0,0) gives (5,0,-1).
    ExpectNear(other.transform().position(), {5, 0, -1});

    loose.transform().SetParent(nullptr);
    ExpectNear(loose.transform().position(), {1, 1, 1});
    EXPECT_EQ(loose.transform().parent(), nullptr);
}

TEST_F(TransformTest, CyclesAreRefused) {
    engine::LogCapture log;
    // The child already hangs below the parent, so this link would close a loop. The call must
    // leave both existing links as they were and log one error, which the capture catches because
    // it was created beforehand.
    parent.transform().SetParent(&child.transform());
    EXPECT_EQ(parent.transform().parent(), nullptr);
    EXPECT_EQ(child.transform().parent(), &parent.transform());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "child of itself"), 1);
}

TEST_F(TransformTest, SiblingOrderOfChildrenAndRoots) {
    GameObject& second = world.Create("second", &parent.transform());
    GameObject& third = world.Create("third", &parent.transform());
    Transform& p = parent.transform();
    // The fixture's child holds index 0, so the two new ones get 1 and 2. The order then runs
    // third, child, second; third, second, child; and, once 99 is cut down to the last place,
    // third, child, second.
    EXPECT_EQ(third.transform().GetSiblingIndex(), 2);
    third.transform().SetAsFirstSibling();
    EXPECT_EQ(p.GetChild(0), &third.transform());
    EXPECT_EQ(child.transform().GetSiblingIndex(), 1);
    child.transform().SetAsLastSibling();
    EXPECT_EQ(p.GetChild(2), &child.transform());
    second.transform().SetSiblingIndex(99);
    EXPECT_EQ(p.GetChild(2), &second.transform());
    EXPECT_EQ(p.GetChild(3), nullptr);
    EXPECT_EQ(p.childCount(), 3);

    GameObject& root2 = world.Create("root2");
    // Roots are ordered among themselves: the fixture's parent is root 0 and its children do not
    // count, so the new root gets 1.
    EXPECT_EQ(root2.transform().GetSiblingIndex(), 1);
    root2.transform().SetAsFirstSibling();
    EXPECT_EQ(world.world().activeScene().GetRootGameObjects().front(), &root2);
}

TEST_F(TransformTest, ASiblingMovedUpOrDownKeepsTheOrderOfTheOthers) {
    struct Move {
        int from;
        int to;
        std::string order;
    };
    // The target index is the place in the finished order, with the moved item already taken out.
    // Moving b from 1 to 4 leaves acdef and puts b at index 4, giving acdebf. A negative target
    // such as -7 ends up at the front.
    for (const Move& move : {Move{4, 1, "aebcdf"}, Move{1, 4, "acdebf"}, Move{0, 5, "bcdefa"},
                             Move{5, 0, "fabcde"}, Move{2, 2, "abcdef"}, Move{3, -7, "dabcef"}}) {
        // A fresh list per move keeps the earlier reorderings out of the next row.
        GameObject& list = world.Create("list");
        for (const char name : std::string("abcdef")) {
            world.Create(std::string(1, name), &list.transform());
        }
        list.transform().GetChild(move.from)->SetSiblingIndex(move.to);
        std::string order;
        for (const Transform* at : list.transform().children()) {
            order += at->gameObject().name;
        }
        EXPECT_EQ(order, move.order) << move.from << " to " << move.to;
    }
}

TEST_F(TransformTest, TranslateRotateAndLookAt) {
    Transform& t = child.transform();
    t.SetRotation(Quaternion::Euler(0, 90, 0));
    // By default the step is along the transform's own axes, so one unit forward after a yaw of 90
    // goes to (1,0,0). The call with true steps along the world's z axis instead, giving (1,0,1).
    t.Translate({0, 0, 1});
    ExpectNear(t.position(), {1, 0, 0});
    t.Translate({0, 0, 1}, true);
    ExpectNear(t.position(), {1, 0, 1});
    t.Rotate({0, 90, 0});
    ExpectNear(t.forward(), Vector3::back());
    // The target differs from the current position (1,0,1) only by +4 in z, so looking at it must
    // end in world forward.
    t.LookAt({1, 0, 5});
    ExpectNear(t.forward(), Vector3::forward());
}

TEST(LayersTest, NamedLayersAndMasks) {
    EXPECT_EQ(engine::Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(engine::Layers::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(engine::Layers::NameToLayer("Nope"), -1);
    EXPECT_TRUE(engine::Layers::SetLayerName(8, "Ground"));
    // Layer numbers are bit positions in the mask, so 32 has no bit in a 32-bit mask and is
    // refused. Layers 0 and 8 together give 1 + 256 = 257.
    EXPECT_FALSE(engine::Layers::SetLayerName(32, "Out"));
    EXPECT_EQ(engine::Layers::GetMask({"Default", "Ground"}), 1 | (1 << 8));
    EXPECT_EQ(engine::Layers::LayerToName(8), "Ground");
}

} // namespace
