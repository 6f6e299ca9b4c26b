/*
 * Holds the switches and ranges of a random placement and publishes them by name in a settings
 * table. Start makes the draws through Apply, which is public and can also be called directly.
 */
#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"

namespace bw {

// Decoration: jitters an object's position, replaces its rotation and redraws its scale on its first
// frame, so copies of one template do not look alike.
class RandomTransform : public engine::Component {
public:
    bool randomPosition = true;
    bool randomRotation = true;
    bool randomScale = true;
    // Largest shift per axis, either way: 0.5 on x moves the object at most 0.5 along its local
    // position's x.
    engine::Vector3 positionOffsets;
    engine::Vector3 rotationOffsets; // degrees
    // Picks the limits that are read: minScale and maxScale when true, minScaleVec and maxScaleVec
    // when false.
    bool uniformScale = true;
    // With randomScale on and both limits left at 1, the object's own scale is replaced by 1.
    float minScale = 1.0f;
    float maxScale = 1.0f;
    engine::Vector3 minScaleVec = engine::Vector3::one();
    engine::Vector3 maxScaleVec = engine::Vector3::one();

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("randomPosition", &RandomTransform::randomPosition),
                             engine::Setting("randomRotation", &RandomTransform::randomRotation),
                             engine::Setting("randomScale", &RandomTransform::randomScale),
                             engine::Setting("positionOffsets", &RandomTransform::positionOffsets),
                             engine::Setting("rotationOffsets", &RandomTransform::rotationOffsets),
                             engine::Setting("uniformScale", &RandomTransform::uniformScale),
                             engine::Setting("minScale", &RandomTransform::minScale),
                             engine::Setting("maxScale", &RandomTransform::maxScale),
                             engine::Setting("minScaleVec", &RandomTransform::minScaleVec),
                             engine::Setting("maxScaleVec", &RandomTransform::maxScaleVec));

    void Apply();

protected:
    void Start() override { Apply(); }
};

} // namespace bw
