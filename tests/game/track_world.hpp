#pragma once

#include "game/breeze_way_shared.hpp"
#include "game/chunk_controller.hpp"
#include "game/level_controller.hpp"
#include "game/path_controller.hpp"
#include "game/register_game_types.hpp"
#include "platform/engine/path/bezier_path.hpp"
#include "platform/engine/path/bezier_path_math.hpp"
#include "platform/headless/log_capture.hpp"
#include "platform/headless/test_world.hpp"

#include <string>
#include <vector>

namespace bw::test {

// A headless world with helpers that build chunk and level templates in code.
class TrackWorld {
public:
    // Registered types carry the settings tables that make copies point into themselves.
    TrackWorld() {
        RegisterGameTypes();
        BreezeWayShared::Reset();
    }
    ~TrackWorld() { BreezeWayShared::Reset(); }

    // A straight chunk template along its forward axis, `pointCount` path points spread over `length`,
    // its end at the last point turned by `endYawDeg`.
    engine::GameObject& Chunk(const std::string& name, int pointCount = 2, float length = 30.0f,
                              float endYawDeg = 0.0f) {
        engine::GameObject& root = test.CreateTemplate(name);
        auto& path = root.AddComponent<engine::BezierPath>();
        root.AddComponent<engine::BezierPathMath>();
        root.AddComponent<PathController>();
        for (int i = 0; i < pointCount; ++i) {
            const engine::Vector3 at{0.0f, 0.0f,
                                     length * static_cast<float>(i) / static_cast<float>(pointCount - 1)};
            path.points.push_back({at, engine::BezierControlType::Absent, at, at});
        }
        engine::GameObject& end = engine::GameObject::Create("End", &root.transform());
        end.transform().SetLocalPosition({0.0f, 0.0f, length});
        end.transform().SetLocalEulerAngles({0.0f, endYawDeg, 0.0f});
        root.AddComponent<ChunkController>().end = &end.transform();
        return root;
    }

    // A live level object (not a template) whose LevelController builds on the next frame.
    LevelController& Level(engine::GameObject& first, const std::vector<engine::GameObject*>& chunks) {
        engine::GameObject& object = test.Create("Level");
        auto& curve = object.AddComponent<engine::BezierPath>();
        auto& math = object.AddComponent<engine::BezierPathMath>();
        auto& level = object.AddComponent<LevelController>();
        level.firstChunkTemplate = &first;
        for (engine::GameObject* chunk : chunks) {
            level.chunks.emplace_back(chunk);
        }
        level.curve = &curve;
        level.curveMath = &math;
        return level;
    }

    // Names of the live chunks, oldest first.
    static std::vector<std::string> ChunkNames(const LevelController& level) {
        std::vector<std::string> names;
        for (const auto& chunk : level.levelChunks()) {
            names.push_back(chunk != nullptr ? chunk->name : "<destroyed>");
        }
        return names;
    }

    engine::LogCapture logs;
    engine::TestWorld test;
};

} // namespace bw::test
