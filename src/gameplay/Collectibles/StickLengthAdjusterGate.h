// A gate that lengthens or shortens the rider's stick by the amount it shows. A gate shows its
// colours and number only through its group (StickLengthAdjusterGateGroup).
#pragma once
#include <span>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/WorldText.h"
#include "framework/Events/Event.h"

namespace vantry::Game::Gameplay {

class StickLengthAdjusterGate : public engine::Component {
 public:
  enum class AdjusterType : int { Add = 0, Subtract = 1 };

  struct Settings {
    AdjusterType adjusterType = AdjusterType::Add;
    float adjustmentValueText = 10.0f;           // the number shown on the gate
    float adjustmentRealValueAmplifier = 0.2f;   // world length per shown unit
    glm::vec4 addColor{0, 1, 0, 1};
    glm::vec4 addEmissionColor{0, 1, 0, 1};
    glm::vec4 subtractColor{1, 0, 0, 1};
    glm::vec4 subtractEmissionColor{1, 0, 0, 1};

    template <class F>
    static void Describe(F& f) {
      f.Field("adjusterType", &Settings::adjusterType);
      f.Field("adjustmentValueText", &Settings::adjustmentValueText);
      f.Field("adjustmentRealValueAmplifier", &Settings::adjustmentRealValueAmplifier);
      f.Field("addColor", &Settings::addColor);
      f.Field("addEmissionColor", &Settings::addEmissionColor);
      f.Field("subtractColor", &Settings::subtractColor);
      f.Field("subtractEmissionColor", &Settings::subtractEmissionColor);
    }
  };

  Settings settings;
  engine::Ref<engine::MeshRenderer> bgMeshRenderer;
  engine::Ref<engine::WorldText> text;
  engine::Ref<engine::Collider> collider;

  // Raised after the rider has taken this gate's change.
  Commons::Events::Event<StickLengthAdjusterGate*> OnPlayerTriggeredGate;

  template <class F>
  static void Describe(F& f) {
    f.Field("settings", &StickLengthAdjusterGate::settings);
    f.Field("bgMeshRenderer", &StickLengthAdjusterGate::bgMeshRenderer);
    f.Field("text", &StickLengthAdjusterGate::text);
    f.Field("collider", &StickLengthAdjusterGate::collider);
  }

  void Initialize();
  // Colours and "+value" / "-value" on the panel. Throws std::invalid_argument
  // "Stick length adjuster gate type undefined!" for a type that is neither Add nor Subtract.
  void UpdateVisuals(AdjusterType type, float value);
  void ToggleActiveState(bool state);

  AdjusterType GateAdjusterType() const { return settings.adjusterType; }
  // World length of the change: the shown number times the amplifier (2 with the defaults).
  float AdjustmentValue() const { return settings.adjustmentValueText * settings.adjustmentRealValueAmplifier; }

  // The rider's root collider: PlayerCharacter::OnStickLengthAdjusterGateTriggered(this), then
  // OnPlayerTriggeredGate(this).
  void OnTriggerEnter(engine::Collider& other) override;
};

inline std::span<const engine::EnumName<StickLengthAdjusterGate::AdjusterType>> EnumNames(
    StickLengthAdjusterGate::AdjusterType) {
  static const engine::EnumName<StickLengthAdjusterGate::AdjusterType> names[] = {
      {StickLengthAdjusterGate::AdjusterType::Add, "Add"},
      {StickLengthAdjusterGate::AdjusterType::Subtract, "Subtract"}};
  return names;
}

}  // namespace vantry::Game::Gameplay
