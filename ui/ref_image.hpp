#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/sprite_sheet.hpp"

#include <vector>

namespace bw {

// A design reference laid over the screens while authoring; the running game switches it off.
class RefImage : public engine::Component {
public:
    std::vector<engine::SpritePtr> sprites;
    float alpha = 0.5f;

    static constexpr auto Settings = engine::MakeSettings(engine::Setting("sprites", &RefImage::sprites),
                                                          engine::Setting("alpha", &RefImage::alpha));

    // Authoring operations on its image.
    void SetAlpha();
    void NextSprite() { Step(1); }
    void PreviousSprite() { Step(-1); }

protected:
    void Awake() override;

private:
    // The sprite `offset` places away from the current one, wrapping; nothing when the list is empty or
    // the current sprite is not in it.
    void Step(int offset);
};

} // namespace bw
