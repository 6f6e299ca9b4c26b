#pragma once

namespace engine {

// Reads the backend's input into Input at the start of every frame.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void PollInput() = 0;
};

class GameObject;

// Moves the physics world one fixed step, after the components' FixedUpdate, and reports contacts.
class PhysicsStepper {
public:
    virtual ~PhysicsStepper() = default;
    virtual void StepPhysics(float fixedDeltaSec) = 0;
    // The object changed parent, or gained or lost a rigid body: which body its tree's volumes belong to
    // may have changed.
    virtual void OnTreeChanged(GameObject& object) { (void)object; }
};

// Draws the frame, after LateUpdate and before the end-of-frame routines.
class RenderHook {
public:
    virtual ~RenderHook() = default;
    virtual void Render() = 0;
};

} // namespace engine
