#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "ui/version_data.hpp"

namespace bw {

// Writes "v" + the application's version + " - " + the build version into the label on its object.
class AppVersionTextSetter : public engine::Component {
public:
    engine::Ref<VersionData> versionData;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("versionData", &AppVersionTextSetter::versionData));

protected:
    void Start() override;
};

} // namespace bw
