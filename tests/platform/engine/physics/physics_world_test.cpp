/*
 * Tests trigger contacts and raycasts by building small scenes in a headless world and comparing
 * what physics reports with worked-out results. PhysicsTest owns the world and the Box and Rider
 * builders that the other fixtures inherit. The contact tests move or toggle objects, step the
 * world, and then read the callbacks that ContactRecorder components have collected. The ray tests
 * query the scene straight after building it, with no step in between.
 */
#include "platform/engine/physics/collider.hpp"
#include "platform/engine/physics/physics_world.hpp"
#include "platform/engine/physics/rigid_body.hpp"
#include "platform/engine/time/time.hpp"
#include "platform/headless/test_world.hpp"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Enters are kept in arrival order, repeats included, so one equality check proves which colliders
// were met and how often. On a body's root it hears the contacts of the child colliders; on a cube
// it hears just that cube's.
class ContactRecorder : public Component {
public:
    std::vector<Collider*> entered;
    int exits = 0;

protected:
    void OnTriggerEnter(Collider& other) override { entered.push_back(&other); }
    void OnTriggerExit(Collider&) override { ++exits; }
};

class Mover : public Component {
public:
    Vector3 velocity;

protected:
    // The transform jumps once per frame with nothing in between: at 150 units per second and 1/60
    // s that is 2.5 units.
    void Update() override { transform().SetPosition(transform().position() + velocity * Time::deltaTime()); }
};

class PhysicsTest : public ::testing::Test {
protected:
    // The position is local to the parent, or a world position without one. The size goes to the
    // collider, not to the transform's scale.
    BoxCollider& Box(const std::string& name, const Vector3& position, const Vector3& size, bool trigger,
                     Transform* parent = nullptr) {
        GameObject& object = test.Create(name, parent);
        object.transform().SetLocalPosition(position);
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.isTrigger = trigger;
        return box;
    }

    // A rider: a body with a recorder on its root and a stack of unit cubes, one per level, as children.
    GameObject& Rider(int cubes, const Vector3& velocity) {
        GameObject& rider = test.Create("Rider");
        rider.AddComponent<RigidBody>();
        rider.AddComponent<Mover>().velocity = velocity;
        GameObject& stack = test.Create("Stack", &rider.transform());
        // Cube centres sit half a unit above their level, so level 0 fills heights 0 to 1 and
        // level 1 fills 1 to 2.
        for (int level = 0; level < cubes; ++level) {
            Box("Cube" + std::to_string(level), {0, static_cast<float>(level) + 0.5f, 0}, Vector3::one(),
                true, &stack.transform())
                .gameObject()
                .AddComponent<ContactRecorder>();
        }
        rider.AddComponent<ContactRecorder>();
        return rider;
    }

    // GoogleTest builds a new fixture for each test, so no objects or contacts carry over from one
    // test to the next.
    TestWorld test;
};

// Each case moves the rider further per frame than 1.2 units, the depth of a cube plus that of the
// wall, so the overlap can fall between two frames. At 300 units per second and 1/60 s the jump is
// 5 units; at 150 and 0.1 s it is 15.
struct PassCase {
    float speed;    // units per second
    float frameSec; // real time per frame; the physics step stays 0.02 s
    int wallLevel;  // the level of the stack the thin wall block stands at
};

class ThinVolumePass : public PhysicsTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(ThinVolumePass, StackMeetsThinBlockExactlyOnce) {
    const PassCase pass = GetParam();
    test.frameDeltaSec = pass.frameSec;
    GameObject& rider = Rider(3, {0, 0, pass.speed});
    // One unit high and centred on a level, the wall lines up with a single cube. For level 1 it
    // fills heights 1 to 2 and shares just a face with the cubes above and below, which the checks
    // do not count as contact.
    BoxCollider& wall = Box("Wall", {0, static_cast<float>(pass.wallLevel) + 0.5f, 40}, {2, 1, 0.2f}, true);
    auto& wallRecorder = wall.gameObject().AddComponent<ContactRecorder>();

    test.StepSeconds(1.0);
    ASSERT_GT(rider.transform().position().z, 41.0f) << "the rider went past the wall";

    // The child index equals the level because Rider creates the cubes from the bottom up.
    Collider* touchedCube =
        rider.transform().Find("Stack")->GetChild(pass.wallLevel)->gameObject().GetComponent<Collider>();
    EXPECT_EQ(rider.GetComponent<ContactRecorder>()->entered, std::vector<Collider*>{&wall});
    EXPECT_EQ(touchedCube->GetComponent<ContactRecorder>()->entered, std::vector<Collider*>{&wall});
    // The wall is told of the cube's collider, while the rider's root and the cube are both told
    // of the wall.
    EXPECT_EQ(wallRecorder.entered, std::vector<Collider*>{touchedCube});
    EXPECT_EQ(wallRecorder.exits, 1);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ThinVolumePass,
                         ::testing::Values(PassCase{150, 1.0f / 60, 1}, PassCase{150, 1.0f / 60, 0},
                                           PassCase{300, 1.0f / 60, 2}, PassCase{150, 0.1f, 1},
                                           PassCase{160, 1.0f / 30, 0}));

TEST_F(PhysicsTest, FullHeightVolumeMeetsEveryColliderOfTheStack) {
    GameObject& rider = Rider(3, {0, 0, 150});
    // Three units high around 1.5, this wall fills heights 0 to 3 and so crosses all three cubes.
    BoxCollider& wall = Box("Lava", {0, 1.5f, 20}, {2, 3, 0.2f}, true);
    test.StepSeconds(0.5);
    // One contact per collider pair: the body hears each of its cubes' contacts.
    EXPECT_EQ(rider.GetComponent<ContactRecorder>()->entered, (std::vector<Collider*>{&wall, &wall, &wall}));
}

TEST_F(PhysicsTest, ContactStartsOnceAndAgainAfterLeaving) {
    GameObject& rider = Rider(1, {});
    BoxCollider& zone = Box("Zone", {0, 0.5f, 0}, {4, 4, 4}, true);
    auto& recorder = *rider.GetComponent<ContactRecorder>();

    // The rider stays inside the zone for all ten steps, yet a lasting overlap counts as one
    // entry.
    test.Step(10);
    EXPECT_EQ(recorder.entered.size(), 1u);

    // The zone ends at z = 2 and the moved cube begins at 9.5, so the two are clearly apart.
    rider.transform().SetPosition({0, 0, 10});
    test.Step(3);
    EXPECT_EQ(recorder.exits, 1);

    rider.transform().SetPosition({0, 0, 0});
    test.Step(3);
    EXPECT_EQ(recorder.entered, (std::vector<Collider*>{&zone, &zone}));
}

TEST_F(PhysicsTest, DisabledColliderMeetsNothingAndStartsAfreshWhenEnabled) {
    GameObject& rider = Rider(1, {});
    BoxCollider& zone = Box("Zone", {0, 0.5f, 0}, {4, 4, 4}, true);
    zone.SetEnabled(false);
    test.Step(5);
    auto& recorder = *rider.GetComponent<ContactRecorder>();
    EXPECT_TRUE(recorder.entered.empty());

    zone.SetEnabled(true);
    test.Step(5);
    EXPECT_EQ(recorder.entered.size(), 1u);

    // Deactivating the whole object has to act like disabling the collider: no exit, and a new
    // entry once it is back.
    zone.gameObject().SetActive(false);
    test.Step(2);
    zone.gameObject().SetActive(true);
    test.Step(2);
    EXPECT_EQ(recorder.entered.size(), 2u);
    EXPECT_EQ(recorder.exits, 0) << "disabling ends a contact silently";

    // Switched off and on between two steps: the old contact ends silently and a new one starts.
    zone.SetEnabled(false);
    // No step runs while the zone is off, so comparing overlaps from step to step would show no
    // change. The toggle itself has to restart the contact.
    zone.SetEnabled(true);
    test.Step(2);
    EXPECT_EQ(recorder.entered.size(), 3u);
    EXPECT_EQ(recorder.exits, 0) << "the old contact ended with an exit after the new one started";
}

// Both pairs overlap, but each lacks one condition: the fixed boxes are triggers without a body,
// and the solid rider has a body but meets a wall with no trigger on either side.
TEST_F(PhysicsTest, OnlyPairsWithATriggerAndABodyMeet) {
    auto& fixedA = Box("FixedA", {}, Vector3::one(), true).gameObject().AddComponent<ContactRecorder>();
    Box("FixedB", {0.2f, 0, 0}, Vector3::one(), true);
    GameObject& solidRider = test.Create("SolidRider");
    solidRider.AddComponent<RigidBody>();
    Box("Body", {}, Vector3::one(), false, &solidRider.transform());
    solidRider.transform().SetPosition({5, 0, 0});
    auto& solidWall =
        Box("SolidWall", {5, 0, 0}, Vector3::one(), false).gameObject().AddComponent<ContactRecorder>();

    test.Step(5);
    EXPECT_TRUE(fixedA.entered.empty());
    EXPECT_TRUE(solidWall.entered.empty());
}

TEST_F(PhysicsTest, ChildWithItsOwnBodyIsASeparateBody) {
    // Colliders of one body never meet each other; a child carrying its own body is another body.
    GameObject& rider = Rider(1, {});
    GameObject& loose = test.Create("Loose", &rider.transform());
    loose.AddComponent<RigidBody>();
    // The loose box fills heights -0.5 to 0.5 and the rider's cube 0 to 1, so they overlap by half
    // a unit and would meet unless they counted as one body.
    BoxCollider& looseBox = Box("LooseBox", {}, Vector3::one(), true, &loose.transform());
    test.Step(3);
    EXPECT_EQ(rider.GetComponent<ContactRecorder>()->entered, std::vector<Collider*>{&looseBox});
}

struct RayCase {
    const char* name;
    Vector3 origin;
    int layerMask;
    // This is the object's centre, not the hit point: the ground is expected at -0.5 although its
    // top face lies at 0.
    float expectedHeight; // world height of the hit collider's object, NAN for a miss
};

class DownwardRay : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {
protected:
    void SetUp() override {
        Box("Ground", {0, -0.5f, 0}, {100, 1, 100}, false);
        Box("Platform", {0, 2, 0}, {4, 1, 4}, false);
        BoxCollider& cube = Box("CollectedCube", {0, 6, 0}, {1, 1, 1}, true);
        // The cube hangs between roof and platform, right in the path of the ray that is expected
        // to reach the platform.
        cube.gameObject().layer = Layers::IGNORE_RAYCAST;
        BoxCollider& roof = Box("Roof", {0, 8, 0}, {4, 0.2f, 4}, false);
        roof.gameObject().layer = 8;
    }
};

TEST_P(DownwardRay, FindsTheHighestFloorUnderThePoint) {
    const RayCase ray = GetParam();
    const auto hit = Physics::Raycast(ray.origin, Vector3::down(), 50.0f, ray.layerMask);
    // NAN compares unequal even to itself, so a miss has to be recognised with isnan.
    if (std::isnan(ray.expectedHeight)) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_FLOAT_EQ(hit->collider->transform().position().y, ray.expectedHeight);
    // The ray points straight down, so its length equals the drop in height.
    EXPECT_NEAR(hit->distance, ray.origin.y - hit->point.y, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f);
}

// The mask ~(1 << 8) leaves out the roof's layer. From height 60 the ground's top is 60 units
// away, beyond the 50-unit ray, and x = 80 lies outside the ground, which ends at 50.
INSTANTIATE_TEST_SUITE_P(Floors, DownwardRay,
                         ::testing::Values(RayCase{"OverPlatform", {0, 30, 0}, ~(1 << 8), 2.0f},
                                           RayCase{"RoofInMask", {0, 30, 0}, Physics::ALL_LAYERS, 8.0f},
                                           RayCase{"BesidePlatform", {10, 30, 10}, ~(1 << 8), -0.5f},
                                           RayCase{"TooFarAbove", {10, 60, 10}, ~(1 << 8), NAN},
                                           RayCase{
                                               "OutsideEverything", {80, 30, 0}, Physics::ALL_LAYERS, NAN}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RayHitsRotatedBoxesAndSpheresWhereTheyAre) {
    GameObject& tilted = Box("Tilted", {0, 0, 10}, {2, 2, 2}, false).gameObject();
    tilted.transform().SetEulerAngles({0, 45, 0});
    const auto boxHit = Physics::Raycast({0, 0, 0}, Vector3::forward(), 100.0f);
    ASSERT_TRUE(boxHit.has_value());
    // Turned by 45 degrees, the box points a vertical edge at the ray. Half its diagonal is the
    // square root of 2, so the hit comes at about 8.586 instead of the 9 of an unturned box.
    EXPECT_NEAR(boxHit->distance, 10.0f - std::sqrt(2.0f), 1e-4f);

    GameObject& ball = test.Create("Ball");
    ball.transform().SetPosition({5, 0, 0});
    ball.AddComponent<SphereCollider>().SetRadius(1.0f);
    const auto sphereHit = Physics::Raycast({0, 0, 0}, Vector3::right(), 100.0f);
    ASSERT_TRUE(sphereHit.has_value());
    EXPECT_EQ(sphereHit->collider, ball.GetComponent<SphereCollider>());
    // The centre is 5 units away and the radius is 1, so the near surface is at 4.
    EXPECT_NEAR(sphereHit->distance, 4.0f, 1e-4f);
}

} // namespace
