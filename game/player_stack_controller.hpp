#pragma once

#include "game/cube_controller.hpp"
#include "game/player_model_controller.hpp"
#include "game/player_move_controller.hpp"
#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/core/transform.hpp"
#include "platform/engine/physics/collider.hpp"
#include "platform/engine/render/animator.hpp"

#include <string>
#include <vector>

namespace bw {

// The stack of cubes the rider stands on, and the end of the run. Cubes join on contact, walls and lava
// take them away, the stairs behind the finish line cost one cube per step and multiply the score.
// Cube k rests at local height k under `cubesContainer`; the figure stands on top of the stack.
class PlayerStackController : public engine::Component {
public:
    static constexpr float LERP_SPEED = 7.0f;
    static constexpr float GROUND_PROBE_HEIGHT = 30.0f;
    static constexpr float GROUND_PROBE_LENGTH = 50.0f;

    engine::Ref<engine::GameObject> cubeTemplate;
    engine::Ref<engine::Transform> characterContainer;
    engine::Ref<engine::Transform> cubesContainer;
    engine::Ref<PlayerMoveController> playerMoveController;
    // Gives the animation controller of the rider model shown now.
    engine::Ref<PlayerModelController> playerModelController;
    std::string cubeTag;
    std::string wallTag;
    std::string lavaTag;
    std::string platformTag;
    std::string endingTag;
    std::string boostTag;
    int groundLayerMask = 0;

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("cubeTemplate", &PlayerStackController::cubeTemplate),
        engine::Setting("characterContainer", &PlayerStackController::characterContainer),
        engine::Setting("cubesContainer", &PlayerStackController::cubesContainer),
        engine::Setting("playerMoveController", &PlayerStackController::playerMoveController),
        engine::Setting("playerModelController", &PlayerStackController::playerModelController),
        engine::Setting("cubeTag", &PlayerStackController::cubeTag),
        engine::Setting("wallTag", &PlayerStackController::wallTag),
        engine::Setting("lavaTag", &PlayerStackController::lavaTag),
        engine::Setting("platformTag", &PlayerStackController::platformTag),
        engine::Setting("endingTag", &PlayerStackController::endingTag),
        engine::Setting("boostTag", &PlayerStackController::boostTag),
        engine::Setting("groundLayerMask", &PlayerStackController::groundLayerMask));

    // World height of the ground under the rider.
    float GroundLevel = 0.0f;

    void Restart();
    void OnStart();
    void CollectCube(CubeController& cube, bool animate);
    void RemoveCube(int index, bool hit);
    void GenerateCube();
    void CheckGround();
    void Die();
    void EndLevel();

    void OnHitCube(engine::Collider& other);
    void OnHitWall(engine::Collider& other);
    void OnHitLava(engine::Collider& other);
    void OnHitPlatform(engine::Collider& other);
    void OnHitEnding(engine::Collider& other);
    void OnHitBoost(engine::Collider& other);

    bool IsAlive() const { return _isAlive; }
    bool HasReachedEnding() const { return _soloHasReachedEnding; }
    int SoloPlatformMultiplier() const { return _soloPlatformMultiplier; }
    int CubeCount() const { return static_cast<int>(_cubes.size()); }
    // Told by a carried cube that it was knocked off, killed or destroyed: the next frame step looks
    // through every cube and takes out the ones that are gone.
    void CubeLeft() { _stepAllCubes = true; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void SetTrigger(int id) const;
    void KnockOffBottomCube();
    void SetCharacterHeight(float height);
    void SetRiderHeight(float height);
    void StepAllCubes(float factor);
    void StepMovingCubes(float factor);

    std::vector<engine::Ref<CubeController>> _cubes;
    // Each frame every cube's height moves toward its index, but rounding stops it a little short, at a
    // height that a step by that factor or any smaller one leaves unchanged. So only the cubes listed here
    // (top first) are stepped; every other cube rests where a step by `_restFactor` leaves it, until a
    // cube leaves the stack and the indices above it change.
    struct MovingCube {
        engine::Transform* transform;
        int index;
    };
    std::vector<MovingCube> _movingCubes;
    float _restFactor = 0.0f;
    bool _stepAllCubes = true;
    bool _isAlive = false;
    bool _isCollidingWall = false;
    bool _soloHasReachedEnding = false;
    int _soloPlatformMultiplier = 0;
};

} // namespace bw
