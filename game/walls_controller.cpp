/*
 * Keeps the blocks of a wall in step by listening to each one's use event, and can rebuild the
 * wall from a text table.
 */
#include "game/walls_controller.hpp"

#include "platform/engine/core/world.hpp"
#include "toolbox/transform_extensions.hpp"

namespace bw {

namespace {
// Adding and removing both build their target here, so that RemoveListener gets the same binding
// AddListener got.
SceneEvent<int>::Target UseHandler(WallsController* walls) {
    return SceneEvent<int>::Target::Bind<&WallsController::OnWallUse>(walls);
}
} // namespace

void WallsController::Awake() {
    _wallControllers.clear(); // a copy starts with its original's list
    for (WallController* block : gameObject().GetComponentsInChildren<WallController>(true)) {
        _wallControllers.emplace_back(block);
        block->onUse.AddListener(UseHandler(this));
    }
}

void WallsController::OnDestroy() {
    for (const auto& block : _wallControllers) {
        // A block may be destroyed before the wall is.
        if (block != nullptr) {
            block->onUse.RemoveListener(UseHandler(this));
        }
    }
}

void WallsController::OnWallUse(int level) {
    for (const auto& block : _wallControllers) {
        if (block != nullptr && block->Level() == level) {
            // Calling Use here would raise onUse again and recurse without end.
            block->UseWithoutEvent();
        }
    }
}

void WallsController::Generate() {
    if (container == nullptr || wallTemplate == nullptr) {
        return;
    }
    TransformExtensions::DestroyAllChildren(*container);
    for (std::size_t row = 0; row < booleanTable.size(); ++row) {
        const std::string& cells = booleanTable[row];
        // Five cells give a middle of 2 and x from -2 to 2; four give 1.5 and x from -1.5 to 1.5.
        // For an empty row the subtraction wraps, but no column uses the result.
        const float middle = static_cast<float>(cells.size() - 1) / 2.0f;
        for (std::size_t column = 0; column < cells.size(); ++column) {
            if (IsSet(cells, column)) {
                engine::GameObject& block = engine::Instantiate(*wallTemplate, container.get());
                block.transform().SetLocalPosition(
                    {static_cast<float>(column) - middle, static_cast<float>(row) + 0.5f, 0.0f});
            }
        }
    }
}

} // namespace bw
