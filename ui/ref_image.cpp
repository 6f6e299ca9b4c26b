/*
 * Steps an image through a list of sprites, sets its opacity on request, and deactivates its own
 * object on waking.
 */
#include "ui/ref_image.hpp"

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/ui/image.hpp"

#include <algorithm>

namespace bw {

void RefImage::Awake() {
    gameObject().SetActive(false);
}

void RefImage::SetAlpha() {
    if (auto* image = GetComponent<engine::Image>()) {
        image->color.a = alpha;
    }
}

void RefImage::Step(int offset) {
    auto* image = GetComponent<engine::Image>();
    if (image == nullptr || sprites.empty()) {
        return;
    }
    const auto found = std::find(sprites.begin(), sprites.end(), image->sprite);
    if (found == sprites.end()) {
        return;
    }
    const auto count = static_cast<int>(sprites.size());
    // Adding count keeps the sum from going negative: with 3 sprites, one step back from index 0
    // gives (0 - 1 + 3) % 3 = 2.
    const int index = (static_cast<int>(found - sprites.begin()) + offset % count + count) % count;
    image->sprite = sprites[static_cast<std::size_t>(index)];
}

} // namespace bw
