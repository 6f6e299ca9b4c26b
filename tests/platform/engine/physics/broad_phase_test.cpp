#include "platform/engine/physics/collider.hpp"
#include "platform/engine/physics/physics_world.hpp"
#include "platform/engine/physics/rigid_body.hpp"
#include "platform/engine/physics/shape_queries.hpp"
#include "platform/headless/test_world.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using namespace engine;

using Pair = std::pair<const Collider*, const Collider*>;

Pair Ordered(const Collider* a, const Collider* b) {
    return a < b ? Pair{a, b} : Pair{b, a};
}

// Keeps the pairs its own collider touches, as the contact events tell them (both sides hear a start).
class PairRecorder : public Component {
public:
    std::set<Pair>* touching = nullptr;

protected:
    void OnTriggerEnter(Collider& other) override {
        touching->insert(Ordered(GetComponent<Collider>(), &other));
    }
    void OnTriggerExit(Collider& other) override {
        touching->erase(Ordered(GetComponent<Collider>(), &other));
    }
};

class BroadPhaseTest : public ::testing::Test {
protected:
    BoxCollider& Box(GameObject& object, const Vector3& size, bool trigger) {
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.isTrigger = trigger;
        object.AddComponent<PairRecorder>().touching = &touching;
        colliders.push_back(&box);
        return box;
    }

    BoxCollider& Fixed(const Vector3& position, const Vector3& size, bool trigger) {
        GameObject& object = test.Create("Fixed");
        object.transform().SetPosition(position);
        return Box(object, size, trigger);
    }

    // A body with colliders on children, all of them overlapping one another.
    GameObject& Body(const Vector3& position, int colliderCount) {
        GameObject& root = test.Create("Body");
        root.AddComponent<RigidBody>();
        root.transform().SetPosition(position);
        for (int i = 0; i < colliderCount; ++i) {
            GameObject& child = test.Create("Part", &root.transform());
            child.transform().SetLocalPosition({0.0f, 0.5f * static_cast<float>(i), 0.0f});
            Box(child, Vector3::one(), i % 2 == 0);
        }
        bodies.push_back(&root);
        return root;
    }

    // The bounds of the shape over the step, from where it was to where it is.
    static Bounds SweptBounds(const ColliderShape& shape, const Vector3& motion) {
        return {glm::min(glm::vec3(shape.boundsMin), glm::vec3(shape.boundsMin - motion)),
                glm::max(glm::vec3(shape.boundsMax), glm::vec3(shape.boundsMax - motion))};
    }

    static RigidBody* BodyOf(const Collider& collider) {
        RigidBody* body = collider.attachedRigidbody();
        return body != nullptr && body->isActiveAndEnabled() && body->detectCollisions ? body : nullptr;
    }

    // Every pair tested against every other, as the contact rules say: a body on at least one side, not the
    // same body, a trigger on at least one side, and the swept shapes meeting.
    std::set<Pair> BruteForce() {
        struct Live {
            const Collider* collider;
            RigidBody* body;
            ColliderShape shape;
            Vector3 motion;
            Bounds swept;
        };
        std::vector<Live> live;
        for (Collider* collider : colliders) {
            if (!collider->isActiveAndEnabled()) {
                continue;
            }
            Live entry{collider, BodyOf(*collider), collider->WorldShape(), {}, {}};
            const auto previous = previousCenters.find(collider);
            if (entry.body != nullptr && previous != previousCenters.end() &&
                (entry.shape.center - previous->second).magnitude() <= 60.0f) {
                entry.motion = entry.shape.center - previous->second;
            }
            entry.swept = SweptBounds(entry.shape, entry.motion);
            live.push_back(entry);
        }
        std::set<Pair> expected;
        for (std::size_t i = 0; i < live.size(); ++i) {
            for (std::size_t j = i + 1; j < live.size(); ++j) {
                const Live& a = live[i];
                const Live& b = live[j];
                if ((a.body == nullptr && b.body == nullptr) || a.body == b.body ||
                    (!a.collider->isTrigger && !b.collider->isTrigger) || !a.swept.Overlaps(b.swept)) {
                    continue;
                }
                const bool meet = a.body != nullptr
                                      ? ShapesMeetWhileMoving(a.shape, a.motion - b.motion, b.shape)
                                      : ShapesMeetWhileMoving(b.shape, b.motion - a.motion, a.shape);
                if (meet) {
                    expected.insert(Ordered(a.collider, b.collider));
                }
            }
        }
        previousCenters.clear();
        for (const Live& entry : live) {
            if (entry.body != nullptr) {
                previousCenters[entry.collider] = entry.shape.center;
            }
        }
        return expected;
    }

    void Step() { Physics::world().StepPhysics(0.02f); }

    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }

    TestWorld test;
    std::vector<Collider*> colliders;
    std::vector<GameObject*> bodies;
    std::set<Pair> touching;
    std::map<const Collider*, Vector3> previousCenters;
    std::mt19937 random; // each scene seeds it
};

class RandomScene : public BroadPhaseTest, public ::testing::WithParamInterface<unsigned> {};

// Bodies of one to thirty colliders wander (sweeping or jumping) among fixed volumes of all sizes, some of
// which switch off and on: after every step the touching pairs are those a test of every pair finds.
TEST_P(RandomScene, FindsThePairsEveryPairTestFinds) {
    random.seed(GetParam());
    auto place = [&] { return Vector3(Uniform(-20, 20), Uniform(-5, 30), Uniform(-20, 20)); };
    for (int i = 0; i < 150; ++i) {
        Fixed(place(), {Uniform(0.1f, 6), Uniform(0.1f, 6), Uniform(0.1f, 6)}, Uniform(0, 1) < 0.7f);
    }
    for (int i = 0; i < 8; ++i) {
        Body(place(), 1 + static_cast<int>(Uniform(0, 30)));
    }
    std::size_t pairsSeen = 0;
    for (int step = 0; step < 120; ++step) {
        for (GameObject* body : bodies) {
            const float jump = Uniform(0, 1);
            const Vector3 position = body->transform().position();
            body->transform().SetPosition(
                jump < 0.1f ? place() : position + Vector3(Uniform(-3, 3), Uniform(-3, 3), Uniform(-3, 3)));
        }
        if (step % 10 == 5) {
            Collider* fixed = colliders[static_cast<std::size_t>(Uniform(0, 149.99f))];
            const bool wasOn = fixed->gameObject().activeSelf();
            if (wasOn) {
                // Switching off ends its contacts silently.
                std::erase_if(touching,
                              [&](const Pair& pair) { return pair.first == fixed || pair.second == fixed; });
            }
            fixed->gameObject().SetActive(!wasOn);
        }
        const std::set<Pair> expected = BruteForce();
        Step();
        ASSERT_EQ(touching, expected) << "step " << step;
        pairsSeen += expected.size();
    }
    EXPECT_GT(pairsSeen, 100u) << "the scene hardly had contacts to compare";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomScene, ::testing::Values(1u, 2u, 3u, 4u, 5u));

// What happens to the parts of the bodies between two steps, besides the bodies moving.
enum class PartChange { Slide, Resize, ComeAndGo, Turn, GroupMoves };

struct ChangingBodiesCase {
    PartChange change;
    unsigned seed;
};

std::ostream& operator<<(std::ostream& out, const ChangingBodiesCase& c) {
    static constexpr const char* NAMES[] = {"slide", "resize", "come and go", "turn", "group moves"};
    return out << NAMES[static_cast<int>(c.change)] << ", seed " << c.seed;
}

class ChangingBodies : public BroadPhaseTest, public ::testing::WithParamInterface<ChangingBodiesCase> {};

// Bodies wander among fixed volumes (or stand still) while their parts change relative to them: some parts
// slide to another place on their body, change size, switch off and on or join the body as new children, the
// whole body turns, or the group between a body and its parts slides or turns. After every step the touching
// pairs are those a test of every pair finds.
TEST_P(ChangingBodies, FindsThePairsEveryPairTestFinds) {
    random.seed(GetParam().seed);
    auto place = [&] { return Vector3(Uniform(-15, 15), Uniform(-5, 20), Uniform(-15, 15)); };
    for (int i = 0; i < 120; ++i) {
        Fixed(place(), {Uniform(0.1f, 5), Uniform(0.1f, 5), Uniform(0.1f, 5)}, Uniform(0, 1) < 0.7f);
    }
    const std::size_t fixedCount = colliders.size();
    for (int i = 0; i < 6; ++i) {
        GameObject& body = Body(place(), 1 + static_cast<int>(Uniform(0, 25)));
        if (GetParam().change == PartChange::GroupMoves) {
            GameObject& group = test.Create("Group", &body.transform());
            while (body.transform().childCount() > 1) {
                body.transform().GetChild(0)->SetParent(&group.transform());
            }
        }
    }
    auto anyPart = [&]() -> Collider& {
        return *colliders[fixedCount + static_cast<std::size_t>(Uniform(
                                           0, static_cast<float>(colliders.size() - fixedCount) - 0.01f))];
    };
    std::size_t pairsSeen = 0;
    for (int step = 0; step < 100; ++step) {
        // Half the bodies stand still in a step, so only their parts' own changes move anything.
        for (GameObject* body : bodies) {
            if (Uniform(0, 1) < 0.5f) {
                body->transform().SetPosition(body->transform().position() +
                                              Vector3(Uniform(-2, 2), Uniform(-2, 2), Uniform(-2, 2)));
            }
        }
        for (int i = 0; i < 3; ++i) {
            Collider& part = anyPart();
            Transform& at = part.transform();
            switch (GetParam().change) {
            case PartChange::Slide:
                at.SetLocalPosition(at.localPosition() +
                                    Vector3(Uniform(-4, 4), Uniform(-4, 4), Uniform(-4, 4)));
                break;
            case PartChange::Resize:
                static_cast<BoxCollider&>(part).SetSize(
                    {Uniform(0.1f, 4), Uniform(0.1f, 4), Uniform(0.1f, 4)});
                break;
            case PartChange::ComeAndGo:
                if (part.gameObject().activeSelf()) {
                    // Switching off ends its contacts silently.
                    std::erase_if(touching, [&](const Pair& pair) {
                        return pair.first == &part || pair.second == &part;
                    });
                }
                part.gameObject().SetActive(!part.gameObject().activeSelf());
                break;
            case PartChange::Turn:
                at.parent()->SetRotation(
                    Quaternion::Euler({Uniform(0, 360), Uniform(0, 360), Uniform(0, 360)}));
                break;
            case PartChange::GroupMoves:
                if (Uniform(0, 1) < 0.5f) {
                    at.parent()->SetLocalPosition(at.parent()->localPosition() +
                                                  Vector3(Uniform(-3, 3), Uniform(-3, 3), Uniform(-3, 3)));
                } else {
                    at.parent()->SetLocalRotation(Quaternion::Euler({Uniform(0, 90), Uniform(0, 90), 0}));
                }
                break;
            }
        }
        if (GetParam().change == PartChange::ComeAndGo && step % 7 == 3) {
            GameObject& body =
                *bodies[static_cast<std::size_t>(Uniform(0, static_cast<float>(bodies.size()) - 0.01f))];
            GameObject& part = test.Create("NewPart", &body.transform());
            part.transform().SetLocalPosition({Uniform(-2, 2), Uniform(-2, 2), Uniform(-2, 2)});
            Box(part, Vector3::one(), Uniform(0, 1) < 0.5f);
        }
        const std::set<Pair> expected = BruteForce();
        Step();
        if (touching != expected) {
            for (auto& p : expected)
                if (!touching.count(p)) {
                    for (const Collider* c : {p.first, p.second}) {
                        auto sh = c->WorldShape();
                        std::printf("DBG %p body=%p trig=%d center %f %f %f half %f %f %f\n", (void*)c,
                                    (void*)BodyOf(*c), c->isTrigger, sh.center.x, sh.center.y, sh.center.z,
                                    sh.halfExtents.x, sh.halfExtents.y, sh.halfExtents.z);
                    }
                }
        }
        ASSERT_EQ(touching, expected) << "step " << step;
        pairsSeen += expected.size();
    }
    EXPECT_GT(pairsSeen, 100u) << "the scene hardly had contacts to compare";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangingBodies,
    ::testing::Values(ChangingBodiesCase{PartChange::Slide, 1u}, ChangingBodiesCase{PartChange::Slide, 2u},
                      ChangingBodiesCase{PartChange::Resize, 3u}, ChangingBodiesCase{PartChange::Resize, 4u},
                      ChangingBodiesCase{PartChange::ComeAndGo, 5u},
                      ChangingBodiesCase{PartChange::ComeAndGo, 6u}, ChangingBodiesCase{PartChange::Turn, 7u},
                      ChangingBodiesCase{PartChange::Turn, 8u},
                      ChangingBodiesCase{PartChange::GroupMoves, 9u},
                      ChangingBodiesCase{PartChange::GroupMoves, 10u}));

// Bodies rest among fixed volumes for several steps while the volumes move, switch off and on, and a batch of
// new ones is laid among them: a resting body keeps what it touches, loses what went and meets what came.
class RestingScene : public BroadPhaseTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(RestingScene, BodiesKeepMeetAndLoseContactsAsEveryPairTestFinds) {
    random.seed(GetParam());
    auto place = [&] { return Vector3(Uniform(-10, 10), Uniform(-5, 10), Uniform(-10, 10)); };
    for (int i = 0; i < 100; ++i) {
        Fixed(place(), {Uniform(0.5f, 4), Uniform(0.5f, 4), Uniform(0.5f, 4)}, Uniform(0, 1) < 0.7f);
    }
    const std::size_t fixedCount = colliders.size();
    for (int i = 0; i < 12; ++i) {
        Body(place(), i % 3 == 0 ? 12 : 1);
    }
    std::size_t pairsSeen = 0;
    for (int step = 0; step < 60; ++step) {
        // Most steps, every body rests; now and then one moves.
        if (step % 9 == 4) {
            GameObject& body = *bodies[static_cast<std::size_t>(step) % bodies.size()];
            body.transform().SetPosition(body.transform().position() + Vector3(Uniform(-2, 2), 0, 0));
        }
        Collider& fixed = *colliders[static_cast<std::size_t>(Uniform(0, fixedCount - 0.01f))];
        if (step % 3 == 0) {
            fixed.transform().SetPosition(place());
        } else if (step % 3 == 1) {
            if (fixed.gameObject().activeSelf()) {
                std::erase_if(touching, [&](const Pair& pair) {
                    return pair.first == &fixed || pair.second == &fixed;
                });
            }
            fixed.gameObject().SetActive(!fixed.gameObject().activeSelf());
        }
        if (step == 30) {
            for (int i = 0; i < 20; ++i) {
                Fixed(place(), {Uniform(0.5f, 4), Uniform(0.5f, 4), Uniform(0.5f, 4)}, true);
            }
        }
        const std::set<Pair> expected = BruteForce();
        Step();
        ASSERT_EQ(touching, expected) << "step " << step;
        pairsSeen += expected.size();
    }
    EXPECT_GT(pairsSeen, 100u) << "the scene hardly had contacts to compare";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RestingScene, ::testing::Values(11u, 12u, 13u));

// A collider handed from one body to another sweeps from where it was on the first to where it is on the
// second, as it would have moving with one body: it meets a thin volume between the two places.
TEST_F(BroadPhaseTest, AColliderHandedToAnotherBodySweepsFromWhereItWas) {
    GameObject& from = Body({0, 0, 0}, 1);
    GameObject& to = Body({0, 0, 10}, 30);
    BoxCollider& wall = Fixed({0, 0, 5}, {4, 4, 0.1f}, true);
    auto step = [&] {
        const std::set<Pair> expected = BruteForce();
        Step();
        EXPECT_EQ(touching, expected);
        return expected;
    };
    step();
    step();
    Transform& part = *from.transform().GetChild(0);
    part.SetParent(&to.transform(), false);
    EXPECT_EQ(step().count(Ordered(&wall, part.gameObject().GetComponent<Collider>())), 1u);
    EXPECT_TRUE(step().empty());
}

// Rays through fixed volumes (in batches and loose), the parts of bodies and their seams find what a test of
// every volume finds: the nearest hit, and of two as near the one that joined first.
TEST_F(BroadPhaseTest, RaysFindWhatATestOfEveryVolumeFinds) {
    random.seed(21);
    for (int i = 0; i < 60; ++i) {
        // Floors on a grid, so rays meet seams and equal distances.
        Fixed({2.0f * static_cast<float>(i % 8), 0, 2.0f * static_cast<float>(i / 8)}, {2, 1, 2}, i % 2 == 0);
    }
    GameObject& stack = Body({5, 1, 5}, 40);
    stack.transform().SetRotation(Quaternion::Euler({0, 30, 0}));
    Step();
    for (int i = 0; i < 5; ++i) {
        Fixed({Uniform(0, 14), Uniform(0, 8), Uniform(0, 14)}, {1, 1, 1}, false); // loose
    }
    for (int ray = 0; ray < 300; ++ray) {
        const Vector3 origin(Uniform(-2, 16), Uniform(-2, 30), Uniform(-2, 16));
        const Vector3 direction =
            ray % 3 == 0 ? Vector3::down() : Vector3(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
        const float length = ray % 5 == 0 ? std::numeric_limits<float>::infinity() : Uniform(1, 40);
        const bool triggers = ray % 4 != 0;
        std::optional<RaycastHit> expected;
        for (Collider* collider : colliders) {
            if (!collider->isActiveAndEnabled() || (collider->isTrigger && !triggers)) {
                continue;
            }
            const auto hit = RayEnters(collider->WorldShape(), origin, direction.normalized());
            if (hit && hit->distance <= length && (!expected || hit->distance < expected->distance)) {
                expected = RaycastHit{collider, {}, hit->normal, hit->distance};
            }
        }
        const auto found =
            Physics::world().Raycast(origin, direction, length, Physics::DEFAULT_RAYCAST_LAYERS, triggers);
        ASSERT_EQ(found.has_value(), expected.has_value()) << "ray " << ray;
        if (found) {
            EXPECT_EQ(found->collider, expected->collider) << "ray " << ray;
            EXPECT_EQ(found->distance, expected->distance) << "ray " << ray;
        }
    }
}

TEST_F(BroadPhaseTest, CollidersOfOneBodyNeverMeetEachOther) {
    // Forty overlapping triggers under one body cross a wall that the eleven lowest reach.
    GameObject& stack = Body({0, 0, -3}, 40);
    BoxCollider& wall = Fixed({0, 2.4f, 0}, {4, 4.8f, 0.2f}, true);
    std::size_t mostTouching = 0;
    for (int step = 0; step <= 6; ++step) {
        stack.transform().SetPosition({0, 0, -3.0f + static_cast<float>(step)});
        Step();
        for (const Pair& pair : touching) {
            EXPECT_TRUE(pair.first == &wall || pair.second == &wall) << "two parts of one body met";
        }
        mostTouching = std::max(mostTouching, touching.size());
    }
    EXPECT_EQ(mostTouching, 11u);
    EXPECT_TRUE(touching.empty()) << "the stack left the wall";
}

TEST_F(BroadPhaseTest, FixedVolumesJoinTheTreeInBulkAndAreMetWhereTheyAre) {
    GameObject& rider = Body({0, 0, 0}, 1);
    std::vector<BoxCollider*> track;
    for (int i = 0; i < 20; ++i) {
        track.push_back(&Fixed({0, 0.5f, 10.0f + static_cast<float>(i)}, {1, 1, 0.2f}, true));
    }
    PhysicsWorld& physics = Physics::world();
    auto standAt = [&](float z) {
        rider.transform().SetPosition({0, 0, z});
        Step();
        Step(); // standing still: only what it stands in
    };
    Step();
    const std::uint64_t builds = physics.fixedTreeBuilds();
    for (int step = 0; step < 30; ++step) {
        rider.transform().SetPosition({0, 0, static_cast<float>(step)});
        Step();
    }
    Step();
    EXPECT_EQ(physics.fixedTreeBuilds(), builds) << "a moving body alone rebuilt the fixed volumes' tree";
    EXPECT_EQ(touching,
              (std::set<Pair>{Ordered(
                  track.back(), rider.transform().GetChild(0)->gameObject().GetComponent<Collider>())}));

    // A chunk laid ahead: its volumes join in one build, and the rider meets them there.
    std::vector<BoxCollider*> chunk;
    for (int i = 0; i < 20; ++i) {
        chunk.push_back(&Fixed({0, 0.5f, 40.0f + static_cast<float>(i)}, {1, 1, 0.2f}, true));
    }
    standAt(45);
    EXPECT_EQ(physics.fixedTreeBuilds(), builds + 1);
    ASSERT_EQ(touching.size(), 1u);
    EXPECT_TRUE(touching.begin()->first == chunk[5] || touching.begin()->second == chunk[5]);

    // A fixed volume put somewhere else is met at its new place, without building the tree again.
    track.front()->transform().SetPosition({0, 0.5f, 45.3f});
    Step();
    EXPECT_EQ(physics.fixedTreeBuilds(), builds + 1) << "a moved volume rebuilt the tree";
    EXPECT_EQ(touching.size(), 2u);
    EXPECT_EQ(std::count_if(touching.begin(), touching.end(),
                            [&](const Pair& pair) {
                                return pair.first == track.front() || pair.second == track.front();
                            }),
              1);

    // The chunk dropped (its contacts end silently) and the moved one put away: nothing is met there.
    track.front()->transform().SetPosition({0, 0.5f, 80.0f});
    for (BoxCollider* volume : chunk) {
        volume->gameObject().SetActive(false);
    }
    std::erase_if(touching,
                  [&](const Pair& pair) { return pair.first == chunk[5] || pair.second == chunk[5]; });
    standAt(46);
    EXPECT_TRUE(touching.empty());

    // One of them switched on again is met at its own place.
    chunk[6]->gameObject().SetActive(true);
    Step();
    ASSERT_EQ(touching.size(), 1u);
    EXPECT_TRUE(touching.begin()->first == chunk[6] || touching.begin()->second == chunk[6]);
}

} // namespace
