/*
 * Keeps a map of strings as a single JSON object in a file, which Save writes whole and Load reads
 * back. A file that is absent or does not decode gives an empty map, so callers fall back to their
 * defaults.
 */
#include "platform/sdk/remote_config_cache.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/storage/owner_only_file.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace platform_sdk {

std::map<std::string, std::string> RemoteConfigCache::Load() const {
    std::ifstream in(_file, std::ios::binary);
    if (!in) {
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions off, bad text yields a discarded value, which is not an object: an empty or
    // cut-off file counts as damaged.
    const nlohmann::json stored = nlohmann::json::parse(text.str(), nullptr, false);
    std::map<std::string, std::string> values;
    bool damaged = !stored.is_object();
    if (!damaged) {
        for (const auto& [key, value] : stored.items()) {
            // One wrong entry rejects the whole file: {"a":"1","b":2} gives no values, not just
            // "a".
            if (!value.is_string()) {
                damaged = true;
                break;
            }
            values[key] = value.get<std::string>();
        }
    }
    if (damaged) {
        engine::Log::Warning("Analytics: the stored remote values in " + _file.string() +
                             " are damaged; they are ignored until the backend sends new ones");
        return {};
    }
    return values;
}

void RemoteConfigCache::Save(const std::map<std::string, std::string>& values) const {
    std::string reason;
    if (!engine::WriteOwnerOnlyFile(_file, nlohmann::json(values).dump(), reason)) {
        engine::Log::Warning("Analytics: the remote values cannot be stored in " + _file.string() + " (" +
                             reason + "); a start without the backend will not have them");
    }
}

} // namespace platform_sdk
