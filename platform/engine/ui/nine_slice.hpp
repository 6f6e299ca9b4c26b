#pragma once

#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/sprite.hpp"

#include <vector>

namespace engine {

// One part of a sliced image: where it goes in the image's rectangle and which part of the picture it
// shows, in fractions of the picture (x from the left, y from the bottom).
struct SlicePiece {
    Rect area;
    Rect uv;
};

// The parts a sliced image draws `sprite` with in `area`: the corners keep their size (border pixels over
// pixelsPerUnit), the edges stretch along and the middle both ways. A rectangle narrower or lower than
// its two borders shrinks them alike so they meet. Empty parts are left out; a sprite without a border or
// a size is one part over the whole picture. The multiplier scales pixelsPerUnit (an image's own density).
std::vector<SlicePiece> NineSlice(const Rect& area, const Sprite& sprite,
                                  float pixelsPerUnitMultiplier = 1.0f);

} // namespace engine
