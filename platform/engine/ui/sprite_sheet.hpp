#pragma once

#include "platform/engine/ui/rich_text.hpp"
#include "platform/engine/ui/sprite.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The ordered sprites that `<sprite=N>` and `<sprite name="...">` tags of labels refer to.
class SpriteSheet {
public:
    SpriteSheet() = default;
    explicit SpriteSheet(std::vector<SpritePtr> sprites) : _sprites(std::move(sprites)) {}

    // The sheet of the game's inline icons: 0 "Zip", 1 "Gem", 2 "LimitedLife", 3 "EpicLife".
    static const SpriteSheet& InlineIcons();

    void Add(SpritePtr sprite) { _sprites.push_back(std::move(sprite)); }
    int Count() const { return static_cast<int>(_sprites.size()); }

    // None for an index outside the sheet or an unknown name (names compare exactly).
    SpritePtr At(int index) const;
    SpritePtr Find(std::string_view name) const;
    // The sprite a sprite run of a label stands for; none for a text run.
    SpritePtr Resolve(const RichTextRun& run) const;

private:
    std::vector<SpritePtr> _sprites;
};

// Scenes name an image's sprite: one of the inline icon sheet or of the sprite catalogue. Any other name
// is taken with one warning as a sprite without a size, which draws as a plain box.
bool ParseSettingName(std::string_view name, SpritePtr& sprite);
std::string_view SettingName(const SpritePtr& sprite);
std::string SettingNameChoices(const SpritePtr& sprite);

} // namespace engine
