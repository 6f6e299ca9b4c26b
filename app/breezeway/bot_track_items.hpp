#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/math/math.hpp"

#include <cstddef>
#include <vector>

namespace bw {

// The cubes, zips, wall blocks and lava blocks of a level's live chunks, for a bot to read each frame.
// A chunk's items are gathered once, when the bot first sees the chunk, with the place each was laid at:
// an item stays there until it goes (collected, used, switched off or destroyed), which the reader
// checks on the item itself. So a frame reads only the items near the rider, and a new chunk costs only
// its own items.
class BotTrackItems {
public:
    enum class Kind { Cube, Zip, Wall, Lava };
    struct Item {
        Kind kind;
        engine::Ref<engine::Component> source;
        engine::Vector3 laidAt; // world position when gathered
    };

    // Follows the level's live chunks (oldest first): a new chunk's items are gathered, a dropped chunk's
    // forgotten. The list is looked at again only when its newest chunk or its length changed.
    void Refresh(const std::vector<engine::Ref<engine::GameObject>>& chunks);

    // Visits the items laid within `reach` of `centre` across the ground (x and z) in the order a full
    // gathering lists them: chunk by chunk, oldest first, each chunk's active cubes, then zips, then
    // blocks, each kind depth first.
    template <class Visit>
    void ForEachNear(const engine::Vector3& centre, float reach, Visit&& visit) const {
        for (const Chunk& chunk : _chunks) {
            if (!Within(chunk.centre, centre, reach + chunk.radius)) {
                continue;
            }
            for (const Item& item : chunk.items) {
                if (Within(item.laidAt, centre, reach)) {
                    visit(item);
                }
            }
        }
    }

private:
    struct Chunk {
        engine::Ref<engine::GameObject> object;
        std::vector<Item> items;
        // A circle across the ground holding every item.
        engine::Vector3 centre;
        float radius = 0.0f;
    };

    static Chunk Gather(engine::GameObject& object);
    static bool Within(const engine::Vector3& a, const engine::Vector3& b, float reach) {
        const float dx = a.x - b.x;
        const float dz = a.z - b.z;
        return dx * dx + dz * dz <= reach * reach;
    }

    std::vector<Chunk> _chunks;
    const engine::GameObject* _newest = nullptr;
    std::size_t _chunkCount = 0;
};

} // namespace bw
