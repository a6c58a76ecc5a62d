/*
 * Paints the panel from the gate's settings and passes a rider contact on, first to the rider and
 * then to the event's listeners. The gate keeps no record of having been used; its collider is
 * switched off from outside through ToggleActiveState.
 */
#include "gameplay/Collectibles/StickLengthAdjusterGate.h"

#include <stdexcept>

#include "engine/render/ShaderProperty.h"
#include "engine/ui/Format.h"
#include "gameplay/Collectibles/RiderContact.h"
#include "gameplay/Collectibles/TrackTrace.h"

namespace vantry::Game::Gameplay {

ENGINE_REGISTER_COMPONENT(StickLengthAdjusterGate, "vantry.Game.Gameplay.StickLengthAdjusterGate");

void StickLengthAdjusterGate::Initialize() { UpdateVisuals(settings.adjusterType, settings.adjustmentValueText); }

void StickLengthAdjusterGate::UpdateVisuals(AdjusterType type, float value) {
  // The property ids are looked up on the first call and shared by all gates.
  static const int colorId = engine::ShaderProperty::Id("_Color");
  static const int emissionId = engine::ShaderProperty::Id("_EmissionColor");
  const char* prefix = nullptr;
  glm::vec4 color;
  glm::vec4 emission;
  switch (type) {
    case AdjusterType::Subtract:
      prefix = "-";
      color = settings.subtractColor;
      emission = settings.subtractEmissionColor;
      break;
    case AdjusterType::Add:
      prefix = "+";
      color = settings.addColor;
      emission = settings.addEmissionColor;
      break;
    default:
      throw std::invalid_argument("Stick length adjuster gate type undefined!");
  }
  if (engine::MeshRenderer* panel = bgMeshRenderer.Get()) {
    engine::MaterialPropertyBlock block;
    // Starts from the panel's present block, so overrides other than these two colours are kept.
    panel->GetPropertyBlock(block);
    block.SetColor(colorId, color);
    block.SetColor(emissionId, emission);
    panel->SetPropertyBlock(block);
  }
  // The sign comes from the type, so value is expected as a positive amount.
  if (engine::WorldText* label = text.Get()) label->SetText(prefix + engine::Format::Float(value));
}

void StickLengthAdjusterGate::ToggleActiveState(bool state) {
  if (engine::Collider* c = collider.Get()) c->SetEnabled(state);
}

void StickLengthAdjusterGate::OnTriggerEnter(engine::Collider& other) {
  Player::PlayerCharacter* rider = RiderOf(other);
  if (rider == nullptr) return;
  const bool add = settings.adjusterType == AdjusterType::Add;
  // Traces the world length, not the number on the panel: with the defaults 10 x 0.2 gives 2.
  TraceTrackObject("gate", add ? "add" : "subtract", *this,
                   (add ? "+" : "-") + engine::Format::Float(AdjustmentValue()));
  // The rider goes first, because a group listening to the event disables the gate colliders.
  rider->OnStickLengthAdjusterGateTriggered(this);
  OnPlayerTriggeredGate.Raise(this);
}

}  // namespace vantry::Game::Gameplay
