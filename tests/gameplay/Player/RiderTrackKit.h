// Small tracks and a rider built in code, for the rider's tests (and any suite that needs the
// rider on rails): rails as closed slabs along a side profile (z forward, y up) on layer "Rail"
// with a Rail component, and the rider as the template has it (body and trigger on the root, the
// stick capsule along x on the pitch axis, the pitch node with its forward axis up), driven
// through the engine loop with scripted taps and releases.
#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriangleMesh.h"
#include "engine/render/MeshData.h"
#include "engine/render/scene/AnimatorComponent.h"
#include "framework/ABTest/ABTestConfig.h"
#include "framework/ABTest/ABTestSystem.h"
#include "framework/ABTest/PalomirTestParameters.h"
#include "framework/Init/GameSystems.h"
#include "gameplay/Player/PlayerCharacter.h"
#include "gameplay/Rails/Rail.h"
#include "gameplay/Utility/LayerMaskUtility.h"

namespace rider_kit {

constexpr int kDefault = 0, kRail = 8, kPlayer = 9, kInactiveRail = 10, kLevelEndMultiplier = 11, kTrampoline = 12,
              kMagnetisable = 13, kLevelEndWall = 14;

// The game's layer table and matrix (Player ignores InactiveRail), and the layer registry.
inline void InstallLayers() {
  engine::Layers::SetName(kRail, "Rail");
  engine::Layers::SetName(kPlayer, "Player");
  engine::Layers::SetName(kInactiveRail, "InactiveRail");
  engine::Layers::SetName(kLevelEndMultiplier, "LevelEndMultiplier");
  engine::Layers::SetName(kTrampoline, "Trampoline");
  engine::Layers::SetName(kMagnetisable, "MagnetisableCollectible");
  engine::Layers::SetName(kLevelEndWall, "LevelEndWall");
  engine::Physics::Install();
  engine::Physics::IgnoreLayerCollision(kPlayer, kInactiveRail);
  vantry::Game::Utility::LayerMaskUtility::InitializeLayerMasks();
}

// The session's A/B configuration: the default parameter set, with changes applied first.
struct AbSession {
  std::shared_ptr<vantry::Game::ABTest::PalomirTestParameters> parameters =
      std::make_shared<vantry::Game::ABTest::PalomirTestParameters>();
  vantry::Game::ABTest::ABTestConfig config;

  void Install() {
    using vantry::ProjectInitializer::Init::GameSystems;
    config.defaultParameters.asset = parameters;
    config.Initialize(nullptr);
    auto system = std::make_unique<vantry::Game::ABTest::ABTestSystem>();
    system->abTestConfig = &config;
    GameSystems::ABTestSystem = std::move(system);
  }
};

// A side profile: points (z, y) of the rail's top line, in order along the track.
using Profile = std::vector<glm::vec2>;

// A straight piece from (z0, y0) running `length` at `degrees` (positive: downward), as points
// every `step` units; appended to p (the first point is skipped when p already ends there).
inline void AddStraight(Profile& p, float degrees, float length, float step = 0.3f) {
  const glm::vec2 start = p.empty() ? glm::vec2(0.0f) : p.back();
  const float a = glm::radians(degrees);
  const int n = std::max(1, static_cast<int>(std::ceil(length / step)));
  for (int i = 1; i <= n; ++i) {
    const float s = length * static_cast<float>(i) / static_cast<float>(n);
    p.push_back(start + s * glm::vec2(std::cos(a), -std::sin(a)));
  }
}

// An arc turning the direction from `fromDegrees` to `toDegrees` over `length` (sampled every step).
inline void AddBend(Profile& p, float fromDegrees, float toDegrees, float length, float step = 0.3f) {
  const int n = std::max(1, static_cast<int>(std::ceil(length / step)));
  const float ds = length / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    const float a = glm::radians(fromDegrees + (toDegrees - fromDegrees) * (static_cast<float>(i) + 0.5f) / static_cast<float>(n));
    p.push_back(p.back() + ds * glm::vec2(std::cos(a), -std::sin(a)));
  }
}

inline Profile StartAt(float z, float y) { return Profile{{z, y}}; }

// A closed slab under the profile: top faces follow it, `thickness` deep, across x in +-halfWidth.
inline engine::MeshData SlabMesh(const Profile& profile, float halfWidth, float thickness) {
  engine::MeshData mesh;
  const auto add = [&](glm::vec3 v) {
    mesh.positions.push_back(v);
    return static_cast<uint32_t>(mesh.positions.size() - 1);
  };
  const auto quad = [&](uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
  };
  std::vector<uint32_t> tl, tr, bl, br;
  for (const glm::vec2& q : profile) {
    tl.push_back(add({-halfWidth, q.y, q.x}));
    tr.push_back(add({halfWidth, q.y, q.x}));
    bl.push_back(add({-halfWidth, q.y - thickness, q.x}));
    br.push_back(add({halfWidth, q.y - thickness, q.x}));
  }
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    quad(tl[i], tl[i + 1], tr[i + 1], tr[i]);  // top, facing up
    quad(bl[i], br[i], br[i + 1], bl[i + 1]);  // bottom
    quad(tl[i], bl[i], bl[i + 1], tl[i + 1]);  // left side
    quad(tr[i], tr[i + 1], br[i + 1], br[i]);  // right side
  }
  const size_t e = profile.size() - 1;
  quad(tl[0], tr[0], br[0], bl[0]);  // back cap
  quad(tl[e], bl[e], br[e], tr[e]);  // front cap
  return mesh;
}

// A rail of the given gap along the profile, in the active scene. The slab is wider than the
// stick: capsule ends that hang over a strip's sides catch on its side edges at a convex bend.
inline vantry::Game::Gameplay::Rail* MakeRail(const std::string& name, const Profile& profile, float gapLength = 3.0f,
                                              float halfWidth = 2.7f, float thickness = 1.0f) {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->SetLayer(kRail);
  auto* collider = object->AddComponent<engine::MeshCollider>();
  collider->SetMesh(std::make_shared<const engine::physics::TriangleMesh>(SlabMesh(profile, halfWidth, thickness)));
  auto* rail = object->AddComponent<vantry::Game::Gameplay::Rail>();
  rail->gapLength = gapLength;
  rail->hitCollider.Reset(collider);
  return rail;
}

// The rider as the template builds it, initialised (not yet prepared for a level).
struct Rider {
  engine::GameObject* root = nullptr;
  engine::GameObject* pitch = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::CapsuleCollider* stick = nullptr;
  vantry::Game::Gameplay::Player::PlayerCharacter* character = nullptr;

  static Rider Make(const vantry::Game::Gameplay::Player::PlayerCharacter::Settings& settings = {}, float stickLength = 5.0f) {
    Rider r;
    r.root = engine::GameObject::Create("Player");
    r.root->SetTag("Player");
    r.root->SetLayer(kPlayer);
    r.body = r.root->AddComponent<engine::Rigidbody>();
    auto* trigger = r.root->AddComponent<engine::SphereCollider>();
    trigger->SetTrigger(true);
    trigger->SetRadius(1.0f);
    engine::GameObject* stickObject = engine::GameObject::CreateChild(*r.root, "Stick");
    stickObject->SetLayer(kPlayer);
    r.stick = stickObject->AddComponent<engine::CapsuleCollider>();
    r.stick->SetDirection(0);
    r.stick->SetRadius(0.12f);
    r.stick->SetHeight(stickLength);
    r.pitch = engine::GameObject::CreateChild(*r.root, "PitchRoot");
    r.pitch->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
    auto* animator = r.pitch->AddComponent<engine::AnimatorComponent>();
    r.character = r.root->AddComponent<vantry::Game::Gameplay::Player::PlayerCharacter>();
    r.character->playerSettings = settings;
    r.character->pitchRotationRoot.Reset(r.pitch);
    r.character->playerAnimator.Reset(animator);
    r.character->Initialize();
    return r;
  }

  // A level in the active scene: prepared at spawn, started.
  void StartLevel() {
    const std::string scene = root->GetScene() != nullptr ? root->GetScene()->Name() : std::string();
    character->PrepareForLevel(glm::vec3(0.0f), glm::quat(1, 0, 0, 0), scene);
    character->StartLevel();
  }
  void Tap() { character->HandleTap({540, 960}); }
  void Release() { character->HandleRelease({540, 960}); }
};

}  // namespace rider_kit
