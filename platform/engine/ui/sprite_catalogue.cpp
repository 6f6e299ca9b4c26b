/*
 * Loads the UI sprite catalogue from JSON and finds sprites by name. UseFolder reads the file and
 * hands its text to LoadText, which passes each entry through ReadEntry, so a bad entry is logged
 * and left out while the others still load. The result is held in one Catalogue shared by the
 * whole process, and each load empties it first. Sprites made here carry a name, size, border and
 * scale but no texture.
 */
#include "platform/engine/ui/sprite_catalogue.hpp"

#include "platform/engine/base/log.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <variant>

namespace engine {
namespace {

using nlohmann::json;

constexpr const char* CATALOGUE_FILE = "sprites/sprites.json";
constexpr float MAX_SIZE_PX = 8192.0f;

struct Catalogue {
    std::optional<std::filesystem::path> folder;
    // std::less<> lets Find search with a string_view without building a string.
    std::map<std::string, SpritePtr, std::less<>> sprites;
};

Catalogue& TheCatalogue() {
    static Catalogue s_catalogue;
    return s_catalogue;
}

// A number in [0, limit] at `key` of `object`, or `fallback` when the key is absent.
std::optional<float> Number(const json& object, const char* key, float limit, float fallback) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return fallback;
    }
    // An empty result means the key is there but its value is unusable; the fallback is only for a
    // missing key.
    if (!found->is_number()) {
        return std::nullopt;
    }
    const auto value = found->get<double>();
    // Compared as a double, before narrowing: 8192.0001 is refused against a limit of 8192, though
    // as a float it would round to the limit.
    if (!(value >= 0.0 && value <= limit)) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

// The border of `sprite` from its entry: pixels from each edge, the two of a side together within the size.
bool ReadBorder(const json& border, Sprite& sprite) {
    if (!border.is_object()) {
        return false;
    }
    const std::optional<float> sides[4] = {
        Number(border, "left", sprite.width, 0.0f), Number(border, "bottom", sprite.height, 0.0f),
        Number(border, "right", sprite.width, 0.0f), Number(border, "top", sprite.height, 0.0f)};
    if (!std::ranges::all_of(sides, [](const std::optional<float>& side) { return side.has_value(); })) {
        return false;
    }
    sprite.border = {sides[0].value(), sides[1].value(), sides[2].value(), sides[3].value()};
    // Each side may fit alone while the pair does not: left 60 and right 50 on a width of 100 add
    // up to 110 and are refused.
    return sprite.border.left + sprite.border.right <= sprite.width &&
           sprite.border.bottom + sprite.border.top <= sprite.height;
}

// The sprite an entry describes, or the reason it is refused.
std::variant<Sprite, std::string> ReadEntry(const json& item) {
    // The order matters: the value must be an object with the key before item["name"] may be read,
    // since that access on a const object requires the key to exist.
    if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
        item["name"].get<std::string>().empty()) {
        return std::string("an entry without a name");
    }
    Sprite sprite;
    sprite.name = item["name"].get<std::string>();
    // A missing width or height falls back to 0, which the check below refuses, so both are
    // required. A missing pixelsPerUnit simply becomes 1.
    const auto width = Number(item, "width", MAX_SIZE_PX, 0.0f);
    const auto height = Number(item, "height", MAX_SIZE_PX, 0.0f);
    const auto perUnit = Number(item, "pixelsPerUnit", MAX_SIZE_PX, 1.0f);
    if (!width || !height || *width <= 0.0f || *height <= 0.0f) {
        return sprite.name + ": no width and height in pixels";
    }
    if (!perUnit || *perUnit <= 0.0f) {
        return sprite.name + ": pixelsPerUnit is not a positive number";
    }
    // The size must be set before ReadBorder runs, which uses it as the limit for the border.
    sprite.width = *width;
    sprite.height = *height;
    sprite.pixelsPerUnit = *perUnit;
    if (const auto border = item.find("border"); border != item.end() && !ReadBorder(*border, sprite)) {
        return sprite.name + ": the border does not fit the sprite";
    }
    return sprite;
}

} // namespace

void SpriteCatalogue::UseFolder(const std::filesystem::path& assetFolder) {
    Catalogue& catalogue = TheCatalogue();
    // A folder already in use is not read again; Clear, or a direct LoadText, forgets the folder
    // and so makes the next call load.
    if (catalogue.folder == assetFolder) {
        return;
    }
    const std::filesystem::path file = assetFolder / CATALOGUE_FILE;
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        // A folder without a catalogue file leaves the catalogue empty without a warning, and is
        // still remembered below, so later calls do not try the file again.
        Clear();
    } else {
        std::ostringstream text;
        text << stream.rdbuf();
        LoadText(text.str(), file.string());
    }
    // Must come last, because both branches go through Clear, which resets the folder.
    catalogue.folder = assetFolder;
}

void SpriteCatalogue::LoadText(std::string_view text, const std::string& source) {
    Clear();
    // With exceptions turned off, malformed text gives a discarded value, tested on the next line.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("sprites") ||
        !document["sprites"].is_array()) {
        Log::Warning("Sprite catalogue " + source + ": no \"sprites\" list; no UI sprites");
        return;
    }
    auto& sprites = TheCatalogue().sprites;
    for (const json& item : document["sprites"]) {
        auto read = ReadEntry(item);
        if (auto* refused = std::get_if<std::string>(&read)) {
            Log::Warning("Sprite catalogue " + source + ": " + *refused + "; left out");
            continue;
        }
        auto sprite = std::make_shared<const Sprite>(std::get<Sprite>(std::move(read)));
        // emplace leaves an existing entry alone, so the first of two sprites with the same name
        // wins.
        if (!sprites.emplace(sprite->name, sprite).second) {
            Log::Warning("Sprite catalogue " + source + ": " + sprite->name +
                         " is listed twice; the first stays");
        }
    }
}

// Sprites already handed out stay valid, as their holders share ownership.
void SpriteCatalogue::Clear() {
    TheCatalogue().folder.reset();
    TheCatalogue().sprites.clear();
}

// Gives null for a name the catalogue lacks.
SpritePtr SpriteCatalogue::Find(std::string_view name) {
    const auto& sprites = TheCatalogue().sprites;
    const auto found = sprites.find(name);
    return found == sprites.end() ? nullptr : found->second;
}

// The names come out sorted, as the map keeps its keys in order.
std::vector<std::string> SpriteCatalogue::Names() {
    std::vector<std::string> names;
    for (const auto& [name, sprite] : TheCatalogue().sprites) {
        names.push_back(name);
    }
    return names;
}

} // namespace engine
