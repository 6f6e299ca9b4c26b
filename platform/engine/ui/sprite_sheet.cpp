#include "platform/engine/ui/sprite_sheet.hpp"

#include <algorithm>

namespace engine {
namespace {

constexpr float ICON_SIZE_PX = 64.0f;

SpritePtr Icon(std::string name) {
    return std::make_shared<const Sprite>(Sprite{std::move(name), ICON_SIZE_PX, ICON_SIZE_PX, nullptr});
}

} // namespace

const SpriteSheet& SpriteSheet::InlineIcons() {
    static const SpriteSheet s_inlineIcons({Icon("Zip"), Icon("Gem"), Icon("LimitedLife"), Icon("EpicLife")});
    return s_inlineIcons;
}

SpritePtr SpriteSheet::At(int index) const {
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    return _sprites[static_cast<std::size_t>(index)];
}

SpritePtr SpriteSheet::Find(std::string_view name) const {
    const auto found = std::ranges::find_if(
        _sprites, [name](const SpritePtr& sprite) { return sprite && sprite->name == name; });
    return found == _sprites.end() ? nullptr : *found;
}

SpritePtr SpriteSheet::Resolve(const RichTextRun& run) const {
    if (!run.IsSprite()) {
        return nullptr;
    }
    return run.spriteName.empty() ? At(run.spriteIndex) : Find(run.spriteName);
}

bool ParseSettingName(std::string_view name, SpritePtr& sprite) {
    SpritePtr found = SpriteSheet::InlineIcons().Find(name);
    if (!found) {
        return false;
    }
    sprite = std::move(found);
    return true;
}

std::string_view SettingName(const SpritePtr& sprite) {
    return sprite ? std::string_view(sprite->name) : std::string_view();
}

std::string SettingNameChoices(const SpritePtr&) {
    const SpriteSheet& sheet = SpriteSheet::InlineIcons();
    std::string names;
    for (int i = 0; i < sheet.Count(); ++i) {
        names += (i == 0 ? "" : ", ") + sheet.At(i)->name;
    }
    return names;
}

} // namespace engine
