/*
 * Carries the rider on a stack of cubes and decides when the run ends. Trigger contacts add cubes,
 * remove them, raise the rider or finish the level, while Update eases the rider, the cubes and
 * the character toward their heights. A cube's place in `_cubes` is also its target local height,
 * so removing one gives those above it a new target. To spare work, resting cubes are skipped:
 * `_movingCubes` holds those still under way, and `_restFactor` is the largest smoothing factor at
 * which the others are known to stay put.
 */
#include "game/player_stack_controller.hpp"

#include "flow/zarvo_game_manager.hpp"
#include "game/boost_cube.hpp"
#include "game/breeze_way_shared.hpp"
#include "game/platform_controller.hpp"
#include "game/score_controller.hpp"
#include "game/wall_controller.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/math/mathf.hpp"
#include "platform/engine/physics/physics_world.hpp"
#include "platform/engine/time/time.hpp"
#include "sdk/competition/zarvo_games.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

namespace bw {

namespace {
// The trigger names are hashed once, and SetTrigger then works with the numbers.
const int JumpT = engine::Animator::StringToHash("jump");
const int EndJumpT = engine::Animator::StringToHash("endJump");
const int DieT = engine::Animator::StringToHash("die");

float LerpFactor() {
    // The clamp keeps a long frame from carrying a height past its target.
    return engine::Mathf::Clamp01(engine::Time::deltaTime() * PlayerStackController::LERP_SPEED);
}

// One smoothing step of a height toward its target.
float Stepped(float height, float target, float factor) {
    return height + (target - height) * factor;
}

// Whether a step by `factor` leaves the height as it is, to the bit.
bool Rests(float height, float target, float factor) {
    // Each step is a fraction of what is left, so in the end it becomes too small to change the
    // float. Comparing bits finds exactly that point, with no tolerance to choose.
    return std::bit_cast<std::uint32_t>(Stepped(height, target, factor)) ==
           std::bit_cast<std::uint32_t>(height);
}

// Steps the local height toward `target`; whether it changed.
bool StepLocalHeight(engine::Transform& transform, float target, float factor) {
    engine::Vector3 local = transform.localPosition();
    // A resting transform is not written to at all.
    if (Rests(local.y, target, factor)) {
        return false;
    }
    local.y = Stepped(local.y, target, factor);
    transform.SetLocalPosition(local);
    return true;
}

void SetLocalHeight(engine::Transform& transform, float height) {
    engine::Vector3 local = transform.localPosition();
    local.y = height;
    transform.SetLocalPosition(local);
}
} // namespace

void PlayerStackController::Start() {
    _cubes.clear();
    Restart();
}

void PlayerStackController::OnEnable() {
    ZarvoGameManager::OnLevelStart.Add(Action::Bind<&PlayerStackController::OnStart>(this));
    ZarvoGameManager::OnReturnToHome.Add(Action::Bind<&PlayerStackController::Restart>(this));
}

void PlayerStackController::OnDisable() {
    ZarvoGameManager::OnLevelStart.Remove(Action::Bind<&PlayerStackController::OnStart>(this));
    ZarvoGameManager::OnReturnToHome.Remove(Action::Bind<&PlayerStackController::Restart>(this));
}

// Whether the run ended or was left, the rider at home is out of it until the next level starts: a rider
// still alive there would go on taking cubes.
void PlayerStackController::Restart() {
    _isAlive = false;
    _isCollidingWall = false;
    // `_movingCubes` may still point to transforms of the cubes killed below; a full pass clears
    // and rebuilds the list before it is used again.
    _stepAllCubes = true;
    for (const engine::Ref<CubeController>& cube : _cubes) {
        if (cube) {
            cube->Kill();
        }
    }
    _cubes.clear();
    if (engine::Animator* animator = playerModelController ? playerModelController->CurrentAC() : nullptr) {
        animator->Rebind();
    }
    GroundLevel = 0.0f;
    // Reset before GenerateCube, which counts the new first cube, so a fresh stack has a count of
    // 1.
    BreezeWayShared::NbCubes = 0;
    _soloHasReachedEnding = false;
    _soloPlatformMultiplier = 0;
    GenerateCube();
}

void PlayerStackController::OnStart() {
    _isAlive = true;
}

void PlayerStackController::GenerateCube() {
    if (!cubeTemplate) {
        engine::Log::Error("PlayerStackController: no cube template", this);
        return;
    }
    engine::GameObject& copy = engine::Instantiate(*cubeTemplate);
    if (CubeController* cube = copy.GetComponent<CubeController>()) {
        // Without animation there is no jump and no collected event for the starting cube.
        CollectCube(*cube, false);
    } else {
        engine::Log::Error("PlayerStackController: the cube template has no CubeController", this);
    }
}

void PlayerStackController::CollectCube(CubeController& cube, bool animate) {
    // The count before adding is the new cube's index and its height: with three cubes present, it
    // goes to local height 3 and the character to 4. It is placed there directly and needs no
    // easing.
    const int below = CubeCount();
    cube.transform().SetParent(cubesContainer.get(), true);
    cube.transform().SetLocalPosition({0.0f, static_cast<float>(below), 0.0f});
    cube.Collect(below, animate);
    cube.carrier = this;
    _cubes.emplace_back(cube);
    if (animate) {
        SetTrigger(JumpT);
    }
    SetCharacterHeight(static_cast<float>(below + 1));
    BreezeWayShared::NbCubes += 1;
    if (animate) {
        BreezeWayShared::OnPlayerCollectedCube.Raise();
    }
}

void PlayerStackController::RemoveCube(int index, bool hit) {
    if (index < 0 || index >= CubeCount()) {
        return;
    }
    CubeController* cube = _cubes[static_cast<std::size_t>(index)].get();
    if (hit) {
        // Stays in the stack until the next frame step takes it out.
        cube->HitWall();
    } else {
        cube->Kill();
        _cubes.erase(_cubes.begin() + index);
        // The cubes above now have lower indices, and the moving list may name the cube just
        // killed, so the next pass must visit the whole stack.
        _stepAllCubes = true;
        BreezeWayShared::NbCubes -= 1;
        if (_cubes.empty()) {
            Die();
        }
    }
    SetTrigger(EndJumpT);
    BreezeWayShared::OnPlayerLostCube.Raise();
}

void PlayerStackController::Update() {
    engine::Transform& rider = transform();
    const float height = rider.position().y;
    // Rising ground lifts the rider at once, so it does not sink in, while a drop is eased.
    SetRiderHeight(GroundLevel > height ? GroundLevel : height + (GroundLevel - height) * LerpFactor());
    // Runs after the height is set, so ground found now takes effect in the next frame.
    CheckGround();
    if (_isCollidingWall) {
        // A cube that has just hit a wall stays in the stack for one more frame.
        _isCollidingWall = false;
        return;
    }
    const float factor = LerpFactor();
    // Cubes outside the moving list are known to rest only up to `_restFactor`. A longer frame
    // gives a larger factor, which could move them again, so all have to be tried.
    if (_stepAllCubes || factor > _restFactor) {
        StepAllCubes(factor);
    } else {
        StepMovingCubes(factor);
    }
    if (characterContainer) {
        StepLocalHeight(*characterContainer, static_cast<float>(CubeCount()), factor);
    }
}

// Visits every cube, takes out those that hit a wall and rebuilds the list of moving cubes for
// this factor.
void PlayerStackController::StepAllCubes(float factor) {
    _stepAllCubes = false;
    _restFactor = factor;
    _movingCubes.clear();
    // Every cube from the lowest one taken out up has a new index to move to from the next frame on.
    int firstShifted = CubeCount();
    // Runs from the top down, so erasing a cube does not shift those still to be visited. The
    // moving list therefore ends up in falling index order, which the repair below relies on.
    for (int index = CubeCount() - 1; index >= 0; --index) {
        CubeController* cube = _cubes[static_cast<std::size_t>(index)].get();
        if (cube == nullptr || cube->HasHitWall()) {
            _cubes.erase(_cubes.begin() + index);
            BreezeWayShared::NbCubes -= 1;
            firstShifted = index;
            if (_cubes.empty()) {
                Die();
            }
        } else if (engine::Transform& moved = cube->transform();
                   StepLocalHeight(moved, static_cast<float>(index), factor)) {
            _movingCubes.push_back({&moved, index});
        }
    }
    // Entries above the lowest removed cube carry old indices. They form the front of the list and
    // are replaced by all cubes from that index up. If cube 2 of five is taken out, `firstShifted`
    // is 2 and four cubes remain, so entries 3 and 2 are put in front of whatever moved below.
    // With nothing removed, the list stays as it is.
    const auto below =
        std::ranges::find_if(_movingCubes, [&](const MovingCube& cube) { return cube.index < firstShifted; });
    _movingCubes.erase(_movingCubes.begin(), below);
    const int shifted = std::max(0, CubeCount() - firstShifted);
    _movingCubes.insert(_movingCubes.begin(), static_cast<std::size_t>(shifted), MovingCube{});
    for (int k = 0; k < shifted; ++k) {
        const int index = CubeCount() - 1 - k;
        _movingCubes[static_cast<std::size_t>(k)] = {&_cubes[static_cast<std::size_t>(index)]->transform(),
                                                     index};
    }
}

void PlayerStackController::StepMovingCubes(float factor) {
    bool anyMoved = false;
    std::size_t kept = 0;
    // Compacts the list in place: `kept` never passes the entry being read, so no unread entry is
    // overwritten.
    for (const MovingCube& cube : _movingCubes) {
        const auto target = static_cast<float>(cube.index);
        const bool moved = StepLocalHeight(*cube.transform, target, factor);
        anyMoved = anyMoved || moved;
        // A cube that this frame's factor leaves in place may still move by the larger factor that the
        // resting cubes are known to rest at.
        if (moved || !Rests(cube.transform->localPosition().y, target, _restFactor)) {
            _movingCubes[kept++] = cube;
        }
    }
    _movingCubes.resize(kept);
    if (!anyMoved && kept > 0) {
        // The cubes left would move only by a factor larger than this frame's: all rest at this one.
        _restFactor = factor;
        _movingCubes.clear();
    }
}

void PlayerStackController::CheckGround() {
    // The ray starts above the rider, so ground slightly higher than it can still be found.
    const engine::Vector3 origin = transform().position() + engine::Vector3::up() * GROUND_PROBE_HEIGHT;
    const auto hit =
        engine::Physics::Raycast(origin, engine::Vector3::down(), GROUND_PROBE_LENGTH, groundLayerMask);
    if (hit) {
        // Uses the height of the object that was hit, not the hit point, and never less than 0.
        // Without a hit the last ground level stays.
        GroundLevel = std::max(0.0f, hit->collider->transform().position().y);
    }
}

void PlayerStackController::Die() {
    // Several causes can empty the stack, but a run ends once.
    if (!_isAlive) {
        return;
    }
    engine::Log::Message("Die", this);
    SetTrigger(DieT);
    EndLevel();
}

void PlayerStackController::EndLevel() {
    // Cleared before the event is raised, so a Die called from a handler returns at once.
    _isAlive = false;
    BreezeWayShared::OnPlayerDied.Raise();
    if (_soloHasReachedEnding && ZarvoGames::CurrentLevelType() == LevelType::Solo) {
        // The solo templates loop for ever, so the index has no last value: it stops at the largest int.
        const int index = BreezeWayShared::CurrentLevelIndex();
        BreezeWayShared::SetCurrentLevelIndex(index < std::numeric_limits<int>::max() ? index + 1 : index);
        // Stairs count from the second one on: a multiplier of 0 or 1 leaves the score as it is,
        // and 3 triples it. The score is changed before it is handed to the game manager below.
        const int multiplier = _soloPlatformMultiplier >= 2 ? _soloPlatformMultiplier : 1;
        ScoreController::Score *= multiplier;
    }
    ZarvoGameManager::EndLevel(ScoreController::Score);
}

void PlayerStackController::OnTriggerEnter(engine::Collider& other) {
    if (!_isAlive) {
        return;
    }
    const engine::GameObject& volume = other.gameObject();
    // The tags are tried in order and only the first match is handled.
    if (volume.CompareTag(cubeTag)) {
        OnHitCube(other);
    } else if (volume.CompareTag(wallTag)) {
        OnHitWall(other);
    } else if (volume.CompareTag(lavaTag)) {
        OnHitLava(other);
    } else if (volume.CompareTag(platformTag)) {
        OnHitPlatform(other);
    } else if (volume.CompareTag(endingTag)) {
        OnHitEnding(other);
    } else if (volume.CompareTag(boostTag)) {
        OnHitBoost(other);
    }
}

void PlayerStackController::OnHitCube(engine::Collider& other) {
    CubeController* cube = other.GetComponentInParent<CubeController>();
    // A cube already in a stack is ignored, so a second contact does not add it twice.
    if (cube != nullptr && !cube->IsCollected()) {
        CollectCube(*cube, true);
    }
}

void PlayerStackController::OnHitWall(engine::Collider& other) {
    WallController* block = other.GetComponentInParent<WallController>();
    if (block == nullptr || block->IsUsed()) {
        return;
    }
    // Marked first, so another contact with the same block costs nothing more.
    block->Use();
    // The block's level is the index of the cube it strikes: level 2 takes the third cube from the
    // bottom. A stack too short to reach that level loses none.
    RemoveCube(block->Level(), true);
    _isCollidingWall = true;
}

void PlayerStackController::OnHitLava(engine::Collider& other) {
    WallController* block = other.GetComponentInParent<WallController>();
    if (block == nullptr || block->IsUsed()) {
        return;
    }
    block->Use();
    // Lava takes the bottom cube at once, and losing the last one ends the run.
    RemoveCube(0, false);
}

void PlayerStackController::OnHitPlatform(engine::Collider& other) {
    PlatformController* platform = other.GetComponentInParent<PlatformController>();
    if (platform == nullptr || platform->IsUsed()) {
        return;
    }
    platform->Use();
    // At least one cube must remain to ride on: three cubes fail at level 3, while five pass level
    // 2 with three left.
    if (platform->Level >= CubeCount()) {
        Die();
        return;
    }
    for (int step = 0; step < platform->Level; ++step) {
        KnockOffBottomCube();
    }
    SetTrigger(EndJumpT);
    BreezeWayShared::OnPlayerLostCube.Raise();

    // Behind the finish line every step stands one cube above the last, whatever its own level.
    const float height =
        static_cast<float>(_soloHasReachedEnding ? _soloPlatformMultiplier + 1 : platform->Level);
    SetRiderHeight(height);
    // Set along with the rider, or the next Update would ease it back toward the old ground.
    GroundLevel = height;
    // Heights are set without easing so that the stack seems to stay where it is. With two cubes
    // lost from height 0, the third goes from local 2 to local 0 while the rider rises by 2.
    for (int index = 0; index < CubeCount(); ++index) {
        SetLocalHeight(_cubes[static_cast<std::size_t>(index)]->transform(), static_cast<float>(index));
    }
    SetCharacterHeight(static_cast<float>(CubeCount()));
    if (_soloHasReachedEnding) {
        _soloPlatformMultiplier += 1;
    }
}

void PlayerStackController::KnockOffBottomCube() {
    _cubes.front()->HitWall();
    _cubes.erase(_cubes.begin());
    BreezeWayShared::NbCubes -= 1;
    SetTrigger(EndJumpT);
    BreezeWayShared::OnPlayerLostCube.Raise();
}

void PlayerStackController::OnHitEnding(engine::Collider& other) {
    // Each finish volume counts once.
    other.SetEnabled(false);
    // The first finish volume only sets the flag and the run goes on to the stairs; the next one
    // ends the level.
    if (_soloHasReachedEnding) {
        _soloPlatformMultiplier = 1;
        EndLevel();
    }
    _soloHasReachedEnding = true;
}

void PlayerStackController::OnHitBoost(engine::Collider& other) {
    const Boost_Cube* pad = other.GetComponent<Boost_Cube>();
    if (pad != nullptr && playerMoveController) {
        playerMoveController->BoostSpeed(static_cast<float>(pad->Speed_Amount));
    }
}

void PlayerStackController::SetTrigger(int id) const {
    // Without a model controller or an animator the trigger is dropped.
    engine::Animator* animator = playerModelController ? playerModelController->CurrentAC() : nullptr;
    // A hidden model is not asked to play.
    if (animator != nullptr && animator->gameObject().activeInHierarchy()) {
        animator->SetTrigger(id);
    }
}

void PlayerStackController::SetCharacterHeight(float height) {
    if (characterContainer) {
        SetLocalHeight(*characterContainer, height);
    }
}

void PlayerStackController::SetRiderHeight(float height) {
    engine::Transform& rider = transform();
    // Only y is replaced, so the movement along the track is kept.
    engine::Vector3 position = rider.position();
    position.y = height;
    rider.SetPosition(position);
}

} // namespace bw
