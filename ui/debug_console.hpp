#pragma once

#include "platform/engine/base/log.hpp"
#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/text.hpp"

#include <string>

namespace bw {

// An on-screen log: while enabled, every log line of the application is appended in its level's colour,
// keeping the newest `maxLength` characters.
class DebugConsole : public engine::Component {
public:
    engine::Ref<engine::Text> debugText;
    int maxLength = 5000;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("debugText", &DebugConsole::debugText),
                             engine::Setting("maxLength", &DebugConsole::maxLength));

    static const char* ColorOf(engine::LogLevel level);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Append(const engine::LogEntry& entry);

    std::string _sb;
    engine::Log::SubscriptionId _subscription = 0;
};

} // namespace bw
