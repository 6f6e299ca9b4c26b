#pragma once

#include "sdk/api/web_request.hpp"

namespace bw {

class APIInternet {
public:
    // Asks the probe address of the settings (`internetProbeUrl`) for a JSON boolean, without the token;
    // false whenever the request fails or the answer is no JSON boolean.
    static engine::Routine HasInternet(WebRequest::Callback<bool> callback);
};

} // namespace bw
