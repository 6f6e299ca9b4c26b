#pragma once

#include "game/wall_controller.hpp"
#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/settings_table.hpp"

#include <string>
#include <vector>

namespace bw {

// The blocks of one wall: paying for one block marks every block of the same level used, so a row
// costs one cube. `booleanTable`, `wallTemplate` and `container` only lay the wall out while authoring.
class WallsController : public engine::Component {
public:
    static constexpr int DEFAULT_COLUMNS = 5;
    static constexpr int DEFAULT_ROWS = 6;

    engine::Ref<engine::GameObject> wallTemplate;
    engine::Ref<engine::Transform> container;
    // One string per row, bottom row (level 0) first; 'X' is a block, '.' a gap; one character a lane.
    std::vector<std::string> booleanTable =
        std::vector<std::string>(DEFAULT_ROWS, std::string(DEFAULT_COLUMNS, '.'));

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("wallTemplate", &WallsController::wallTemplate),
                             engine::Setting("container", &WallsController::container),
                             engine::Setting("booleanTable", &WallsController::booleanTable));

    void OnWallUse(int level);
    // Authoring: replaces the container's children by one block per set cell, lanes centred on the
    // container and one world unit apart, level k at height k + 0.5.
    void Generate();
    static bool IsSet(const std::string& row, std::size_t column) {
        return column < row.size() && row[column] == 'X';
    }

    const std::vector<engine::Ref<WallController>>& wallControllers() const { return _wallControllers; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<WallController>> _wallControllers;
};

} // namespace bw
