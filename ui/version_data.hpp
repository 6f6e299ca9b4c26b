#pragma once

#include "platform/engine/core/data_asset.hpp"
#include "platform/engine/core/settings_table.hpp"

#include <string>

namespace bw {

// The build's own version text, shown next to the application's version.
class VersionData : public engine::DataAsset {
public:
    std::string buildVersion;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("buildVersion", &VersionData::buildVersion));
};

} // namespace bw
