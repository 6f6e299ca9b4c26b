/*
 * Keeps the items of each live chunk so that the costly component search runs once per chunk.
 * Refresh carries over the chunks it already knows and has Gather search the new ones; Gather also
 * measures the circle by which ForEachNear skips a whole chunk.
 */
#include "app/breezeway/bot_track_items.hpp"

#include "game/cube_controller.hpp"
#include "game/in_game_zip_controller.hpp"
#include "game/wall_controller.hpp"

#include <algorithm>
#include <cmath>

namespace bw {

void BotTrackItems::Refresh(const std::vector<engine::Ref<engine::GameObject>>& chunks) {
    const engine::GameObject* newest = chunks.empty() ? nullptr : chunks.back().get();
    if (newest == _newest && chunks.size() == _chunkCount) {
        return;
    }
    // This pointer is only compared, never followed, so it may outlive its chunk.
    _newest = newest;
    _chunkCount = chunks.size();
    // Chunks are laid at the end of the list and dropped from its front, so the kept ones come in order.
    std::vector<Chunk> live;
    live.reserve(chunks.size());
    auto kept = _chunks.begin();
    for (const auto& chunk : chunks) {
        engine::GameObject* object = chunk.get();
        if (object == nullptr) {
            continue;
        }
        // Both lists share one order, so the search starts after the last match: with A B C known
        // and B C D live, B and C are moved over and D is gathered.
        const auto known = std::find_if(kept, _chunks.end(),
                                        [object](const Chunk& seen) { return seen.object.get() == object; });
        if (known == _chunks.end()) {
            live.push_back(Gather(*object));
        } else {
            live.push_back(std::move(*known));
            kept = known + 1;
        }
    }
    _chunks = std::move(live);
}

BotTrackItems::Chunk BotTrackItems::Gather(engine::GameObject& object) {
    Chunk chunk;
    chunk.object = engine::Ref<engine::GameObject>(&object);
    const auto add = [&chunk](Kind kind, engine::Component& source) {
        chunk.items.push_back({kind, engine::Ref<engine::Component>(&source), source.transform().position()});
    };
    for (CubeController* cube : object.GetComponentsInChildren<CubeController>()) {
        add(Kind::Cube, *cube);
    }
    for (InGameZipController* zip : object.GetComponentsInChildren<InGameZipController>()) {
        add(Kind::Zip, *zip);
    }
    for (WallController* block : object.GetComponentsInChildren<WallController>()) {
        // Walls and lava share one controller; the tag alone tells them apart.
        add(block->gameObject().CompareTag("Lava") ? Kind::Lava : Kind::Wall, *block);
    }
    if (chunk.items.empty()) {
        return chunk;
    }
    engine::Vector3 low = chunk.items.front().laidAt;
    engine::Vector3 high = low;
    for (const Item& item : chunk.items) {
        low = glm::min(glm::vec3(low), glm::vec3(item.laidAt));
        high = glm::max(glm::vec3(high), glm::vec3(item.laidAt));
    }
    // The middle of the items' bounds, not their average: items at x -2 and 4 with equal z give
    // centre 1 and radius 3.
    chunk.centre = (low + high) * 0.5f;
    for (const Item& item : chunk.items) {
        const float dx = item.laidAt.x - chunk.centre.x;
        const float dz = item.laidAt.z - chunk.centre.z;
        chunk.radius = std::max(chunk.radius, std::sqrt(dx * dx + dz * dz));
    }
    return chunk;
}

} // namespace bw
