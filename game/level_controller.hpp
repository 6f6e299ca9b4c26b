#pragma once

#include "game/chunk_controller.hpp"
#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/path/bezier_path.hpp"
#include "platform/engine/path/bezier_path_math.hpp"

#include <vector>

namespace bw {

// Builds a level's track: the first chunk and every chunk of `chunks` laid end to end along one curve,
// then one more chunk from the list (replayed cyclically) each time the rider passes another
// GENERATION_DISTANCE, with the oldest chunk destroyed once four or more are live. Chunks of endless
// levels measure GENERATION_DISTANCE, so that window of live chunks moves with the rider. Laying down
// the chunk named ENDING_CHUNK_NAME ends generation for good.
class LevelController : public engine::Component {
public:
    static constexpr float GENERATION_DISTANCE = 60.0f;
    static constexpr std::size_t MAX_LIVE_CHUNKS_BEFORE_DESTROY = 4;
    static constexpr const char* ENDING_CHUNK_NAME = "C - Ending";

    engine::Ref<engine::GameObject> firstChunkTemplate;
    std::vector<engine::Ref<engine::GameObject>> chunks;
    engine::Ref<engine::BezierPath> curve;
    engine::Ref<engine::BezierPathMath> curveMath;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("firstChunkTemplate", &LevelController::firstChunkTemplate),
                             engine::Setting("chunks", &LevelController::chunks),
                             engine::Setting("curve", &LevelController::curve),
                             engine::Setting("curveMath", &LevelController::curveMath));

    void Generate();
    void GenerateChunks();
    void GenerateChunk(const engine::GameObject& chunkTemplate);

    // Live chunk objects, oldest first.
    const std::vector<engine::Ref<engine::GameObject>>& levelChunks() const { return _levelChunks; }
    int nbNewChunks() const { return _nbNewChunks; }
    bool soloStopGenerate() const { return _soloStopGenerate; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<ChunkController> _lastChunkController;
    float _lastDistanceDone = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> _levelChunks;
    int _nbChunks = 0;
    int _nbNewChunks = 0;
    bool _soloStopGenerate = false;
};

} // namespace bw
