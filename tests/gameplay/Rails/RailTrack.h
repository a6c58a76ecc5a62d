// Small rail tracks built in code for the rail and stick suites: the game's layer table, a running
// timer utility, and rails made as a level file would make them (spline, mesh filter, renderer,
// mesh collider, rail generator, Rail on one object), plus the A/B switches a test turns on.
#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/scene/MeshFilter.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "fakes/EngineFixture.h"
#include "framework/ABTest/ABTestConfig.h"
#include "framework/ABTest/ABTestSystem.h"
#include "framework/ABTest/PalomirTestParameters.h"
#include "framework/Init/GameSystems.h"
#include "framework/Utility/Timer/TimerUtility.h"
#include "gameplay/Rails/Rail.h"
#include "gameplay/Spline/BezierSpline.h"
#include "gameplay/Spline/SplineRailMeshGenerator.h"
#include "gameplay/Utility/LayerMaskUtility.h"

namespace testing_support {

// Prepares a small game world for rail tests: layers, physics, tweens and a timer in a lasting
// scene, and an active level scene that holds the rails. SetUp must run in its written order,
// because the layer table has to be loaded before masks and layer indices are looked up. MakeRail
// then wires a complete rail object, and SetSwitches, when a test needs it, installs an A/B system
// that reads from a config owned by the fixture. TearDown clears the global state these steps
// leave behind.
class RailTrackFixture : public EngineFixture {
 protected:
  using Rail = vantry::Game::Gameplay::Rail;
  using Generator = vantry::Utility::SplineTubeMeshGenerator::SplineRailMeshGenerator;
  using BezierSpline = vantry::Commons::Extras::Spline::BezierSpline;
  using GameSystems = vantry::ProjectInitializer::Init::GameSystems;

  // The ignored pair is what makes the layer toggle matter: a rail on "InactiveRail" no longer
  // collides with the player.
  static constexpr const char* kLayers = R"({"layers": [
      {"index": 8, "name": "Rail"}, {"index": 9, "name": "Player"}, {"index": 10, "name": "InactiveRail"},
      {"index": 11, "name": "LevelEndMultiplier"}, {"index": 12, "name": "Trampoline"},
      {"index": 13, "name": "MagnetisableCollectible"}, {"index": 14, "name": "LevelEndWall"}],
      "ignoredCollisions": [{"a": "Player", "b": "InactiveRail"}]})";

  void SetUp() override {
    EngineFixture::SetUp();
    GameSystems::ResetForTests();
    // The table must be on disk before LoadLayerSettings reads it.
    WriteAsset("settings/PhysicsLayers.json", kLayers);
    engine::Physics::Install();
    // Tweens advance as part of the frame loop, so Frames moves them along with everything else
    // and receives both the scaled and the unscaled time.
    engine::Loop::AddFrameHook([](float scaled, float unscaled) { engine::Tweens::Update(scaled, unscaled); },
                               engine::Loop::kTweensHook);
    engine::Physics::LoadLayerSettings();
    vantry::Game::Utility::LayerMaskUtility::InitializeLayerMasks();
    main = &engine::SceneManager::CreateEmpty("Main");
    // Kept out of the level scene, so that timers go on running after a test unloads "Level_1".
    engine::GameObject::Create("Timers", main)->AddComponent<vantry::Commons::Utility::Timer::TimerUtility>();
    scene = &engine::SceneManager::CreateEmpty("Level_1");
    engine::SceneManager::SetActive(*scene);
    // With the table above these become 8 and 10. Tests compare against the fields, not the
    // numbers.
    railLayer = engine::Layers::NameToLayer("Rail");
    inactiveLayer = engine::Layers::NameToLayer("InactiveRail");
  }
  void TearDown() override {
    // Drops the A/B system while the config it points to is still alive, as the fixture's own
    // members are destroyed later.
    GameSystems::ResetForTests();
    vantry::Game::ABTest::ABTestConfig::ResetStaticsForTests();
    // A test may have left a function here that reads one of its locals.
    Rail::currentStickLength = nullptr;
    EngineFixture::TearDown();
  }

  // A straight rail from (0, y0, z0) to (0, y1, z1) with this gap; its mesh is built on creation.
  Rail* MakeRail(const std::string& name, float z0, float z1, float y0, float y1, float gap,
                 bool levelEnd = false) {
    engine::GameObject* object = engine::GameObject::Create(name, scene);
    // Inactive while components are added and their references filled in. Activating it at the end
    // lets them start with everything wired, where an earlier start would find null fields.
    object->SetActive(false);
    object->SetLayer(railLayer);
    auto* spline = object->AddComponent<BezierSpline>();
    const engine::Vector3 a(0, y0, z0), b(0, y1, z1);
    // Handles at thirds give a straight line with even speed: for z from 0 to 10 the points lie at
    // 0, 3.33, 6.67 and 10. One curve has two anchors, hence two modes.
    spline->SetControlPoints({a, a + (b - a) / 3.0f, a + (b - a) * (2.0f / 3), b},
                             {vantry::Commons::Extras::Spline::BezierControlPointMode::Free,
                              vantry::Commons::Extras::Spline::BezierControlPointMode::Free});
    auto* filter = object->AddComponent<engine::MeshFilter>();
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    auto* collider = object->AddComponent<engine::MeshCollider>();
    auto* generator = object->AddComponent<Generator>();
    generator->spline = spline;
    generator->meshFilter = filter;
    generator->meshRenderer = renderer;
    generator->meshCollider = collider;
    auto* rail = object->AddComponent<Rail>();
    // The same collider the generator fills, so a ray that hits the mesh reports this rail's
    // hitCollider.
    rail->hitCollider = collider;
    rail->meshRenderer = renderer;
    // The gap is a plain value on the rail and does not move the spline, so a test can choose any
    // gap for any length of track.
    rail->gapLength = gap;
    rail->isLevelEndRail = levelEnd;
    object->SetActive(true);
    return rail;
  }

  // Turns A/B switches on or off for the session (the game's defaults for the others).
  void SetSwitches(bool railHeightBasedShader, bool slicers = true, bool perfectJumpTrail = true, bool grayRails = false) {
    // The set is handed to the config directly as its default parameters, so no settings file is
    // needed.
    auto set = std::make_shared<vantry::Game::ABTest::PalomirTestParameters>();
    set->grayRailsEnabled = grayRails;
    set->railHeightBasedShaderEnabled = railHeightBasedShader;
    set->slicersEnabled = slicers;
    set->perfectJumpTrailFxEnabled = perfectJumpTrail;
    config = std::make_unique<vantry::Game::ABTest::ABTestConfig>();
    config->defaultParameters.asset = set;
    auto system = std::make_unique<vantry::Game::ABTest::ABTestSystem>();
    // A raw pointer: the fixture keeps the config, and the system must not outlive it.
    system->abTestConfig = config.get();
    GameSystems::ABTestSystem = std::move(system);
    config->Initialize(nullptr);
  }

  // Borrowed from the scene manager, which creates both scenes. A test that unloads "Level_1" must
  // not make further rails through this pointer.
  engine::Scene* main = nullptr;
  engine::Scene* scene = nullptr;
  // -1 until SetUp has loaded the layer table.
  int railLayer = -1, inactiveLayer = -1;
  std::unique_ptr<vantry::Game::ABTest::ABTestConfig> config;
};

}  // namespace testing_support
