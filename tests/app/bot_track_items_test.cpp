/*
 * Checks the kept item list of BotTrackItems against a plain search made afresh through the live
 * chunks. ChunkWithItems builds the templates, FullGathering does the plain search, and Near
 * collects what ForEachNear visits, so both sides are lists of kind and component pointer. One
 * test compares them frame by frame while the track moves on, the other compares distance
 * filtering around several centres. Refresh has to run after each change of chunks and before
 * Near.
 */
#include "app/breezeway/bot_track_items.hpp"
#include "game/cube_controller.hpp"
#include "game/in_game_zip_controller.hpp"
#include "game/wall_controller.hpp"
#include "tests/game/track_world.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <utility>

namespace {

using bw::BotTrackItems;
using bw::BreezeWayShared;
using Kind = BotTrackItems::Kind;
using Listed = std::vector<std::pair<Kind, const engine::Component*>>;

class BotTrackItemsTest : public testing::Test {
protected:
    static constexpr float LENGTH = bw::LevelController::GENERATION_DISTANCE;

    // A chunk template holding items of every kind, a cube and a block nested one level down, and an
    // item switched off; `lane` sets them apart across the chunks.
    engine::GameObject& ChunkWithItems(const std::string& name, float lane) {
        engine::GameObject& chunk = track.Chunk(name, 2, LENGTH);
        const auto item = [](engine::Transform* parent, float z, float x) -> engine::GameObject& {
            engine::GameObject& object = engine::GameObject::Create("Item", parent);
            object.transform().SetLocalPosition({x, 0.5f, z});
            return object;
        };
        engine::GameObject& row = item(&chunk.transform(), 20.0f, 0.0f);
        item(&row.transform(), 0.0f, lane).AddComponent<bw::WallController>();
        item(&row.transform(), 0.0f, lane + 1.0f).AddComponent<bw::CubeController>();
        item(&chunk.transform(), 10.0f, lane).AddComponent<bw::CubeController>();
        item(&chunk.transform(), 30.0f, lane).AddComponent<bw::InGameZipController>();
        engine::GameObject& lava = item(&chunk.transform(), 45.0f, lane);
        // Lava is a WallController like any wall; the tag alone tells the two apart.
        lava.tag = "Lava";
        lava.AddComponent<bw::WallController>();
        engine::GameObject& off = item(&chunk.transform(), 50.0f, lane);
        off.AddComponent<bw::CubeController>();
        off.SetActive(false);
        return chunk;
    }

    // What gathering every live chunk afresh lists, as the bot did before it kept chunks' items.
    Listed FullGathering() const {
        Listed listed;
        for (const auto& chunk : level->levelChunks()) {
            if (chunk == nullptr) {
                continue;
            }
            // The order counts, as the lists are compared element by element: chunk by chunk,
            // first cubes, then zips, then walls and lava together.
            for (auto* cube : chunk->GetComponentsInChildren<bw::CubeController>()) {
                listed.emplace_back(Kind::Cube, cube);
            }
            for (auto* zip : chunk->GetComponentsInChildren<bw::InGameZipController>()) {
                listed.emplace_back(Kind::Zip, zip);
            }
            for (auto* block : chunk->GetComponentsInChildren<bw::WallController>()) {
                listed.emplace_back(block->gameObject().CompareTag("Lava") ? Kind::Lava : Kind::Wall, block);
            }
        }
        return listed;
    }

    Listed Near(const engine::Vector3& centre, float reach) const {
        Listed listed;
        items.ForEachNear(centre, reach, [&listed](const BotTrackItems::Item& item) {
            listed.emplace_back(item.kind, item.source.get());
        });
        return listed;
    }

    bw::test::TrackWorld track;
    bw::LevelController* level = nullptr;
    // Declared after track and so destroyed before the world whose components it refers to.
    BotTrackItems items;
};

TEST_F(BotTrackItemsTest, ListsWhatAFullGatheringListsAsChunksAreLaidAndDropped) {
    level =
        &track.Level(ChunkWithItems("First", 0.0f),
                     {&ChunkWithItems("A", 1.0f), &ChunkWithItems("B", -1.0f), &ChunkWithItems("C", 2.0f)});
    track.test.Step();
    // A quarter of the largest float covers every position and still leaves room to add to it or
    // double it without overflow.
    constexpr float EVERYWHERE = std::numeric_limits<float>::max() / 4.0f;
    float distance = 0.0f;
    for (int frame = 0; frame < 400; ++frame) {
        items.Refresh(level->levelChunks());
        ASSERT_EQ(Near({}, EVERYWHERE), FullGathering()) << "frame " << frame;
        // 400 frames of 1.7 cover 680 units, and DistanceDone is set before Step so that the step
        // lays and drops chunks for the new distance.
        distance += 1.7f;
        BreezeWayShared::DistanceDone = distance;
        track.test.Step();
    }
    EXPECT_GT(level->nbNewChunks(), 8) << "chunks were laid and dropped on the way";
}

TEST_F(BotTrackItemsTest, VisitsOnlyTheItemsWithinReachAcrossTheGround) {
    level = &track.Level(ChunkWithItems("First", 0.0f), {&ChunkWithItems("A", 1.0f)});
    track.test.Step();
    items.Refresh(level->levelChunks());
    const Listed all = FullGathering();
    // Two chunks with five live items each: two cubes, a zip, a wall and a lava block. The
    // switched-off cube is not counted.
    ASSERT_EQ(all.size(), 10u);
    for (const auto& [centre, reach] : {std::pair{engine::Vector3{0.0f, 0.0f, 0.0f}, 25.0f},
                                        {engine::Vector3{1.0f, 0.0f, 70.0f}, 12.0f},
                                        {engine::Vector3{0.0f, 80.0f, 45.0f}, 0.5f},
                                        {engine::Vector3{40.0f, 0.0f, 40.0f}, 20.0f}}) {
        Listed within;
        for (const auto& listed : all) {
            const engine::Vector3 at = listed.second->transform().position();
            const float dx = at.x - centre.x;
            const float dz = at.z - centre.z;
            // Height is left out, so the third centre, 80 up, finds the same items as one on the
            // ground. The limit is inclusive: offsets 3 and 4 give 25 <= 25 for a reach of 5.
            if (dx * dx + dz * dz <= reach * reach) {
                within.push_back(listed);
            }
        }
        EXPECT_EQ(Near(centre, reach), within) << "around z " << centre.z << " within " << reach;
    }
}

} // namespace
