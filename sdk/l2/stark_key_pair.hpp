#pragma once

#include "sdk/l2/stark_curve.hpp"

namespace bw::L2Tools {

// Carries the Stark curve's domain for signing. Its own keys would play no part, so it holds none.
class StarkKeyPair {
public:
    explicit StarkKeyPair(const StarkCurve& domain) : _domain(&domain) {}

    const StarkCurve& Domain() const { return *_domain; }

private:
    const StarkCurve* _domain;
};

} // namespace bw::L2Tools
