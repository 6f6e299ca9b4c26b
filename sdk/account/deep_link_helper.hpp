#pragma once

#include "platform/engine/input/device.hpp"

#include <string>

namespace bw {

// The link that brings the login network's answer back to the game: "zarvo://" + application id + "/auth".
class DeepLinkHelper {
public:
    static const std::string& Host() { return engine::Application::identifier(); }
    static std::string GetDeepLink() { return "zarvo://" + Host() + "/auth"; }
};

} // namespace bw
