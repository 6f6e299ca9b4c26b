#include "game/breeze_way_shared.hpp"
#include "game/level_controller.hpp"
#include "tests/game/track_world.hpp"

#include <algorithm>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using bw::BreezeWayShared;
using bw::LevelController;
using bw::test::TrackWorld;
using Names = std::vector<std::string>;

class LevelControllerTest : public testing::Test {
protected:
    TrackWorld track;

    // Moves the rider to `distance` and runs one frame.
    void RideTo(float distance) {
        BreezeWayShared::DistanceDone = distance;
        track.test.Step();
    }
    std::size_t LiveChunkObjects() const {
        std::size_t live = 0;
        for (const auto& chunk : level->levelChunks()) {
            live += chunk != nullptr ? 1 : 0;
        }
        return live;
    }

    LevelController* level = nullptr;
};

TEST_F(LevelControllerTest, GeneratesOnlyAfterMoreThanSixtyUnits) {
    auto& first = track.Chunk("First");
    level = &track.Level(first, {&track.Chunk("A"), &track.Chunk("B")});
    track.test.Step();
    ASSERT_EQ(level->levelChunks().size(), 3u);

    RideTo(60.0f);
    EXPECT_EQ(level->nbNewChunks(), 0);
    RideTo(60.001f);
    EXPECT_EQ(level->nbNewChunks(), 1);
    // The next threshold counts from the last one, not from where the rider was when the chunk was laid.
    RideTo(120.0f);
    EXPECT_EQ(level->nbNewChunks(), 1);
    RideTo(120.001f);
    EXPECT_EQ(level->nbNewChunks(), 2);
}

TEST_F(LevelControllerTest, LiveChunksMoveWithTheRiderWhateverEachFrameOvershoots) {
    const float length = LevelController::GENERATION_DISTANCE;
    level = &track.Level(track.Chunk("First", 2, length),
                         {&track.Chunk("A", 2, length), &track.Chunk("B", 2, length)});
    track.test.Step();
    const double startAhead = level->curveMath->length();
    // A frame at top speed that never lands on a threshold.
    constexpr float FRAME_TRAVEL = 2.35f;
    double leastAhead = startAhead;
    double mostAhead = 0.0;
    float distance = 0.0f;
    for (int frame = 0; frame < 2000; ++frame) {
        distance += FRAME_TRAVEL;
        RideTo(distance);
        const double ahead = level->curveMath->length() - static_cast<double>(distance);
        leastAhead = std::min(leastAhead, ahead);
        mostAhead = std::max(mostAhead, ahead);
        // The chunks run along +z from the origin: the rider is never behind the oldest live one.
        ASSERT_LE(level->levelChunks().front()->transform().position().z, distance) << "frame " << frame;
    }
    EXPECT_GT(level->nbNewChunks(), 70);
    EXPECT_GT(leastAhead, startAhead - length - 1e-2) << "only the stretch of the chunk the rider is on";
    EXPECT_LT(mostAhead, startAhead);
}

TEST_F(LevelControllerTest, FiveChunkListStaysAtSixLiveChunksReplayingTheListInOrder) {
    std::vector<engine::GameObject*> list;
    for (const char* name : {"C0", "C1", "C2", "C3", "C4"}) {
        list.push_back(&track.Chunk(name));
    }
    level = &track.Level(track.Chunk("First"), list);
    track.test.Step();
    EXPECT_EQ(TrackWorld::ChunkNames(*level), (Names{"First", "C0", "C1", "C2", "C3", "C4"}));

    Names generated;
    for (int i = 1; i <= 7; ++i) {
        RideTo(61.0f * static_cast<float>(i));
        generated.push_back(level->levelChunks().back()->name);
        EXPECT_EQ(level->levelChunks().size(), 6u);
        EXPECT_EQ(LiveChunkObjects(), 6u) << "the oldest chunk object is destroyed, not only forgotten";
    }
    EXPECT_EQ(generated, (Names{"C0", "C1", "C2", "C3", "C4", "C0", "C1"}));
}

TEST_F(LevelControllerTest, TwoChunkListGoesToFourAndDropsTheOldestAtOnce) {
    level = &track.Level(track.Chunk("First"), {&track.Chunk("A"), &track.Chunk("B")});
    track.test.Step();
    EXPECT_EQ(level->levelChunks().size(), 3u);
    RideTo(61.0f);
    EXPECT_EQ(TrackWorld::ChunkNames(*level), (Names{"A", "B", "A"}));
    EXPECT_EQ(LiveChunkObjects(), 3u);
    // Points of destroyed chunks stay in the level curve: the rider behind them still has its path.
    EXPECT_EQ(level->curve->pointCount(), 4u);
}

TEST_F(LevelControllerTest, EndingChunkStopsGenerationEvenWhenNotLast) {
    level = &track.Level(
        track.Chunk("First"),
        {&track.Chunk("A"), &track.Chunk(LevelController::ENDING_CHUNK_NAME), &track.Chunk("B")});
    track.test.Step();
    EXPECT_TRUE(level->soloStopGenerate());
    EXPECT_EQ(level->levelChunks().size(), 4u);
    for (float d = 100.0f; d < 1000.0f; d += 100.0f) {
        RideTo(d);
    }
    EXPECT_EQ(level->nbNewChunks(), 0);
    EXPECT_EQ(level->levelChunks().size(), 4u);
}

TEST_F(LevelControllerTest, LevelCurveJoinsChunkPathsWithoutDuplicatingTheirJoints) {
    level = &track.Level(track.Chunk("First", 3), {&track.Chunk("Four", 4), &track.Chunk("Two", 2)});
    track.test.Step();
    EXPECT_EQ(level->curve->pointCount(), 6u); // 2 + 3 + 1
    EXPECT_EQ(BreezeWayShared::levelCurveMath, level->curveMath);
    // Three 30-unit chunks; the last one's end point waits for a chunk that would follow it.
    EXPECT_NEAR(BreezeWayShared::levelCurveMath->length(), 60.0, 1e-3);
}

TEST_F(LevelControllerTest, EachChunkStartsAtThePreviousEndFacingItsDirection) {
    auto& turn = track.Chunk("TurnRight", 2, 30.0f, 90.0f);
    level = &track.Level(turn, {&track.Chunk("A", 2, 20.0f)});
    level->transform().SetPosition({5.0f, 0.0f, 0.0f});
    track.test.Step();
    const engine::Transform& second = level->levelChunks()[1]->transform();

    EXPECT_NEAR(glm::distance(glm::vec3(second.position()), glm::vec3(5.0f, 0.0f, 30.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(glm::vec3(second.forward()), glm::vec3(1.0f, 0.0f, 0.0f)), 1.0f, 1e-5f);
    // The level curve runs through the second chunk's start: 30 units along, then turning to +x.
    const engine::Vector3 p = level->curveMath->PositionAtDistance(30.0);
    EXPECT_NEAR(glm::distance(glm::vec3(p), glm::vec3(5.0f, 0.0f, 30.0f)), 0.0f, 1e-3f);
}

} // namespace
