/*
 * Connects rendering, UI, tweens and physics to the frame loop. Install sets the default font and
 * screen size first, then registers the tween hook and the overlays, and hands the back end and
 * callbacks to the scene renderer last.
 */
#include "app/Presentation.h"

#include <memory>

#include "app/AdCard.h"
#include "engine/core/Loop.h"
#include "engine/render/Font.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/render/scene/WorldText.h"
#include "engine/render/scene/SceneRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAssets.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UiRenderer.h"

namespace palomir {

void Presentation::Install(engine::RenderBackend& backend, std::function<glm::ivec2()> frameSize,
                           std::function<void()> afterRender) {
  // Loading comes first, so a font that cannot be read throws before a hook or overlay is
  // registered.
  const std::shared_ptr<const engine::Font> font = engine::UiAssets::LoadFont(engine::WorldText::kDefaultFont);
  engine::Text::SetDefaultFont(font);
  // Gives the camera and canvases a size before the first frame is drawn.
  const glm::ivec2 size = frameSize();
  engine::CameraComponent::SetScreenSize(size);
  engine::Canvas::SetScreenSize(size);

  engine::Loop::AddFrameHook([](float scaled, float unscaled) { engine::Tweens::Update(scaled, unscaled); },
                             engine::Loop::kTweensHook);
  engine::UiRenderer::AttachToLoop();
  engine::SceneRenderer::AddOverlay(
      [](engine::DrawList& list) {
        // Copies the camera's current size before drawing, so the canvases follow a resized
        // window.
        engine::Canvas::SetScreenSize(engine::CameraComponent::ScreenSize());
        engine::UiRenderer::Draw(list);
      },
      engine::SceneRenderer::kUiOverlay);
  engine::SceneRenderer::AddOverlay(
      [font](engine::DrawList& list) { AdCard::Draw(list, engine::CameraComponent::ScreenSize(), *font); },
      engine::SceneRenderer::kAdCardOverlay);
  // Dynamic bodies are drawn between their last two fixed steps.
  engine::SceneRenderer::SetPoseSource([](float fraction, std::vector<engine::SceneRenderer::Pose>& out) {
    for (engine::Rigidbody* body : engine::Physics::Bodies()) {
      // The body list can hold null entries; kinematic bodies get no interpolated pose.
      if (body == nullptr || body->IsKinematic()) continue;
      out.push_back({&body->GetGameObject(), body->InterpolatedPosition(fraction), body->InterpolatedRotation(fraction)});
    }
  });
  // frameSize is moved away here, so calls to it must come earlier.
  engine::SceneRenderer::Install(backend, std::move(frameSize), std::move(afterRender));
}

}  // namespace palomir
