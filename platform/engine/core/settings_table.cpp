/*
 * Walks settings by their kind to repoint scene references after a copy. Attaching a table to a
 * type first works out whether any setting can hold such a reference, and copies of types without
 * one skip the walk. The walk descends through lists, maps and nested records and changes the
 * values in place.
 */
#include "platform/engine/core/settings_table.hpp"

#include "platform/engine/core/object_remap.hpp"

namespace engine {

const SettingInfo* SettingsTable::Find(std::string_view name) const {
    for (const SettingInfo& setting : settings) {
        if (setting.name == name) {
            return &setting;
        }
    }
    return nullptr;
}

namespace {

void RemapValue(const SettingType& type, void* value, const ObjectRemap& remap);

void RemapRecord(const SettingsTable& table, void* owner, const ObjectRemap& remap) {
    for (const SettingInfo& setting : table.settings) {
        RemapValue(*setting.type, setting.In(owner), remap);
    }
}

void RemapValue(const SettingType& type, void* value, const ObjectRemap& remap) {
    switch (type.kind) {
    case SettingKind::SceneReference:
        // Null references are left alone. For an object outside the copied tree the remap returns
        // the object itself, so that reference keeps its target.
        if (Object* source = type.getRef(value)) {
            type.setRef(value, remap(source));
        }
        break;
    case SettingKind::List:
        for (std::size_t i = 0; i < type.size(value); ++i) {
            RemapValue(*type.element, type.at(value, i), remap);
        }
        break;
    case SettingKind::Map:
        for (auto& entry : type.entries(value)) {
            RemapValue(*type.element, entry.second, remap);
        }
        break;
    case SettingKind::Record:
        RemapRecord(type.record(), value, remap);
        break;
    default:
        break; // values without references, and data assets, which are never part of a copied tree
    }
}

// Records nest at most this deep before a value counts as holding references (a record may contain itself).
constexpr int MAX_RECORD_DEPTH = 8;

bool MayHoldSceneReference(const SettingType& type, int depth) {
    switch (type.kind) {
    case SettingKind::SceneReference:
        return true;
    case SettingKind::List:
    case SettingKind::Map:
        return MayHoldSceneReference(*type.element, depth);
    case SettingKind::Record:
        // Stops the endless recursion of a record that contains itself, say through a list. Only
        // records raise the depth, so eight nested ones are searched and a ninth answers true: at
        // worst a needless walk, never a missed reference.
        if (depth >= MAX_RECORD_DEPTH) {
            return true;
        }
        for (const SettingInfo& setting : type.record().settings) {
            if (MayHoldSceneReference(*setting.type, depth + 1)) {
                return true;
            }
        }
        return false;
    default:
        return false;
    }
}

} // namespace

void RemapSettingReferences(const SettingsTable& table, Object& copy, const ObjectRemap& remap) {
    if (!table.holdsSceneReferences) {
        return;
    }
    // For registered types ownerOf is a dynamic_cast, so an object of another type gives null and
    // is skipped.
    if (void* owner = table.OwnerOf(copy)) {
        RemapRecord(table, owner, remap);
    }
}

namespace detail {

void AttachSettings(TypeInfo& info, std::shared_ptr<SettingsTable> table) {
    table->holdsSceneReferences = false;
    for (const SettingInfo& setting : table->settings) {
        table->holdsSceneReferences = table->holdsSceneReferences || MayHoldSceneReference(*setting.type, 0);
    }
    info.settings = std::move(table);
}

} // namespace detail

} // namespace engine
