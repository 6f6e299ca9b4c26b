/*
 * Start resets the counters and lays the opening track; Update then adds chunks as the shared
 * distance grows. Both go through GenerateChunk, which places a copy at the end of the last chunk
 * and appends its path points to the common curve. GenerateChunks has to forget the last chunk and
 * clear the curve first, or the new track would continue the old one.
 */
#include "game/level_controller.hpp"

#include "game/breeze_way_shared.hpp"
#include "game/path_controller.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/core/world.hpp"
#include "toolbox/transform_extensions.hpp"

namespace bw {

void LevelController::Start() {
    _nbNewChunks = 0;
    _lastDistanceDone = 0.0f;
    _levelChunks.clear();
    _soloStopGenerate = false;
    Generate();
}

void LevelController::Generate() {
    // One more for the first chunk: 5 listed chunks give 6, so the loop in GenerateChunks runs k
    // from 0 to 4.
    _nbChunks = static_cast<int>(chunks.size()) + 1;
    GenerateChunks();
}

void LevelController::GenerateChunks() {
    _lastChunkController = nullptr;
    if (curve == nullptr) {
        engine::Log::Error("LevelController has no curve", this);
        return;
    }
    curve->Clear();
    if (firstChunkTemplate != nullptr) {
        GenerateChunk(*firstChunkTemplate);
    }
    for (int k = 0; k <= _nbChunks - 2; ++k) {
        if (chunks[static_cast<std::size_t>(k)] != nullptr) {
            GenerateChunk(*chunks[static_cast<std::size_t>(k)]);
        }
    }
    BreezeWayShared::levelCurveMath = curveMath;
}

void LevelController::GenerateChunk(const engine::GameObject& chunkTemplate) {
    // Used for the first chunk, and after a chunk that has no controller or no end.
    engine::Vector3 position = transform().position();
    engine::Vector3 direction = engine::Vector3::forward();
    if (_lastChunkController != nullptr && _lastChunkController->end != nullptr) {
        position = _lastChunkController->end->position();
        direction = _lastChunkController->end->forward();
    }
    engine::GameObject& chunk = engine::Instantiate(chunkTemplate, &transform());
    // Must come before the path is read, since its world points depend on where the chunk stands.
    chunk.transform().SetPositionAndRotation(position, QuaternionExtensions::LookRotation(direction));
    _lastChunkController = chunk.GetComponent<ChunkController>();
    _levelChunks.emplace_back(&chunk);

    const PathController* path = chunk.GetComponent<PathController>();
    if (path == nullptr || path->Curve() == nullptr) {
        engine::Log::Error("Chunk " + chunkTemplate.name + " has no path", this);
    } else if (curve != nullptr) {
        // A piece with 4 points adds indices 0 to 2. Comparing i + 1 also holds for an empty
        // piece, where pointCount() - 1 could wrap around.
        const engine::BezierPath& piece = *path->Curve();
        // The last point lies on the chunk's end and comes again as the next chunk's first point.
        for (std::size_t i = 0; i + 1 < piece.pointCount(); ++i) {
            const engine::BezierPoint point = piece.WorldPoint(i);
            curve->AddPoint(point.position, point.controlType, point.handle1, point.handle2);
        }
    }
    if (chunkTemplate.name == ENDING_CHUNK_NAME) {
        _soloStopGenerate = true;
    }
}

void LevelController::Update() {
    if (_soloStopGenerate || chunks.empty()) {
        return;
    }
    const float distance = BreezeWayShared::DistanceDone;
    // One chunk at most is added per frame: a jump from 0 to 130 adds one now and one in the next
    // frame, then waits until 180 is passed.
    if (!(distance - _lastDistanceDone > GENERATION_DISTANCE)) {
        return;
    }
    // Counted on from the threshold, not from the rider: dropping each frame's overshoot would let the
    // rider gain on an endless track's end until it ran out (and longer chunks would leave it behind the
    // live ones instead).
    _lastDistanceDone += GENERATION_DISTANCE;
    // With 5 chunks, a count of 7 picks index 2.
    const auto& next = chunks[static_cast<std::size_t>(_nbNewChunks) % chunks.size()];
    if (next != nullptr) {
        GenerateChunk(*next);
    }
    // An empty slot counts too, so the cycle moves past it.
    ++_nbNewChunks;
    // Checked after the addition: 3 live chunks become 4 and drop back to 3. A longer opening
    // track is not cut down to that size, as a step removes one chunk at most.
    if (_levelChunks.size() >= MAX_LIVE_CHUNKS_BEFORE_DESTROY) {
        if (engine::GameObject* oldest = _levelChunks.front().get()) {
            engine::Destroy(*oldest);
        }
        _levelChunks.erase(_levelChunks.begin());
    }
}

} // namespace bw
