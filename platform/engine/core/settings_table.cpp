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

} // namespace

void RemapSettingReferences(const SettingsTable& table, Object& copy, const ObjectRemap& remap) {
    if (void* owner = table.OwnerOf(copy)) {
        RemapRecord(table, owner, remap);
    }
}

namespace detail {

void AttachSettings(TypeInfo& info, std::shared_ptr<const SettingsTable> table) {
    info.settings = std::move(table);
}

} // namespace detail

} // namespace engine
