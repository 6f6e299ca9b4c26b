/*
 * Looks up sprites for labels and for scene settings. A label run goes through Resolve, which
 * picks by index or by name within one sheet. A setting name goes through ParseSettingName, which
 * tries the inline icons, then the catalogue, then a cached placeholder. The icon sheet and the
 * placeholder map are function statics, created on first use and kept from then on.
 */
#include "platform/engine/ui/sprite_sheet.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/ui/sprite_catalogue.hpp"

#include <algorithm>
#include <map>

namespace engine {
namespace {

constexpr float ICON_SIZE_PX = 64.0f;

SpritePtr Icon(std::string name) {
    Sprite icon;
    icon.name = std::move(name);
    icon.width = ICON_SIZE_PX;
    icon.height = ICON_SIZE_PX;
    return std::make_shared<const Sprite>(std::move(icon));
}

// A name neither the sheet nor the catalogue knows: a sprite without a size (a plain box), the same one
// for every use of the name, so the log says it once.
SpritePtr Placeholder(std::string_view name) {
    static std::map<std::string, SpritePtr, std::less<>> s_placeholders;
    auto found = s_placeholders.find(name);
    if (found == s_placeholders.end()) {
        Log::Warning("Sprite " + std::string(name) +
                     " is not in the sprite catalogue; it draws as a plain box");
        // Made non-const so the name can be set; the map then holds it as a SpritePtr.
        auto placeholder = std::make_shared<Sprite>();
        placeholder->name = name;
        found = s_placeholders.emplace(std::string(name), std::move(placeholder)).first;
    }
    return found->second;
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
    // An empty name means the tag gave an index, so the name takes precedence when both are set.
    return run.spriteName.empty() ? At(run.spriteIndex) : Find(run.spriteName);
}

bool ParseSettingName(std::string_view name, SpritePtr& sprite) {
    // Rejected before any lookup, leaving `sprite` as it was.
    if (name.empty()) {
        return false;
    }
    // An inline icon hides a catalogue sprite of the same name.
    SpritePtr found = SpriteSheet::InlineIcons().Find(name);
    if (!found) {
        found = SpriteCatalogue::Find(name);
    }
    sprite = found ? std::move(found) : Placeholder(name);
    return true;
}

// The view points into the sprite's own name, so it must not outlive the sprite.
std::string_view SettingName(const SpritePtr& sprite) {
    return sprite ? std::string_view(sprite->name) : std::string_view();
}

// The argument's value is not read; its type selects the overload.
std::string SettingNameChoices(const SpritePtr&) {
    const SpriteSheet& sheet = SpriteSheet::InlineIcons();
    std::string names;
    for (int i = 0; i < sheet.Count(); ++i) {
        names += (i == 0 ? "" : ", ") + sheet.At(i)->name;
    }
    for (const std::string& name : SpriteCatalogue::Names()) {
        names += ", " + name;
    }
    return names;
}

} // namespace engine
