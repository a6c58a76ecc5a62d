// Two spinning blades with a gap between them: a stick longer than the gap is cut to it, or in
// fever mode the slicer breaks apart and disappears 3 s later. Hidden unless "slicersEnabled".
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/Utility/ObjectRotator.h"

namespace vantry::Game::Gameplay {

class Slicer : public engine::Component {
 public:
  engine::Ref<engine::GameObject> leftPiece;
  engine::Ref<engine::GameObject> rightPiece;
  engine::Ref<engine::BoxCollider> boxCollider;
  float gapDistance = 0.0f;
  engine::Ref<engine::Rigidbody> leftPieceRb;
  engine::Ref<engine::Rigidbody> rightPieceRb;
  engine::Ref<Utility::ObjectRotator> objectRotator;
  float breakForce = 2000.0f;
  float forceAmplifierEffector = 0.02f;
  float minBreakForceAmplifier = 0.5f;
  float maxBreakForceAmplifier = 1.3f;
  glm::vec3 leftPieceBreakDirection{-0.2f, 0.2f, 1.0f};
  glm::vec3 rightPieceBreakDirection{0.2f, 0.2f, 1.0f};
  float breakAngularVelocity = 200.0f;

  static constexpr float kDisappearanceDelay = 3.0f;

  template <class F>
  static void Describe(F& f) {
    f.Field("leftPiece", &Slicer::leftPiece);
    f.Field("rightPiece", &Slicer::rightPiece);
    f.Field("boxCollider", &Slicer::boxCollider);
    f.Field("gapDistance", &Slicer::gapDistance);
    f.Field("leftPieceRb", &Slicer::leftPieceRb);
    f.Field("rightPieceRb", &Slicer::rightPieceRb);
    f.Field("objectRotator", &Slicer::objectRotator);
    f.Field("breakForce", &Slicer::breakForce);
    f.Field("forceAmplifierEffector", &Slicer::forceAmplifierEffector);
    f.Field("minBreakForceAmplifier", &Slicer::minBreakForceAmplifier);
    f.Field("maxBreakForceAmplifier", &Slicer::maxBreakForceAmplifier);
    f.Field("leftPieceBreakDirection", &Slicer::leftPieceBreakDirection);
    f.Field("rightPieceBreakDirection", &Slicer::rightPieceBreakDirection);
    f.Field("breakAngularVelocity", &Slicer::breakAngularVelocity);
  }

  float GapDistance() const { return gapDistance; }
  bool IsBroken() const { return broken; }
  const std::string& DisappearanceTimerId() const { return slicerBreakDisappearanceTimer; }

  void OnStart() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  // The rider's root collider: PlayerCharacter::OnContactedSlicer(this).
  void OnTriggerEnter(engine::Collider& other) override;

  // Fever mode: the blades fly apart with a force from the rider's speed; the slicer is hidden
  // kDisappearanceDelay seconds later.
  void BreakSlicer(const glm::vec3& playerVelocity);
  // The break force factor for a rider speed: |v| x forceAmplifierEffector, clamped.
  float BreakForceAmplifier(const glm::vec3& playerVelocity) const;

 private:
  void Initialize();
  void OnABTestConfigInitialized();
  void BreakPiece(engine::Rigidbody* body, const glm::vec3& direction, float amplifier);
  void OnDisappearanceTimerCompleted(const std::string& id);
  void CancelDisappearanceTimer();
  void StopRotator();

  std::string slicerBreakDisappearanceTimer;
  bool waitingForConfig = false;
  bool broken = false;
};

}  // namespace vantry::Game::Gameplay
