// Puts the scene into the renderer each frame: as the loop's render hook it fills one draw list
// from the live scene components (main camera, light, render settings, mesh renderers, particle
// systems, world texts), then the screen-space overlays (the UI, the ad card), renders it through
// the back end and tells each mesh renderer whether the camera could see it.
//
// Poses between fixed steps: objects moved by physics bodies move only in fixed steps. The
// physics bridge installs a pose source that gives, for each such object, its world pose
// interpolated by the loop's fraction; everything drawn at or below that object is drawn moved
// with it. Without a pose source objects are drawn where their transforms are.
#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class DrawList;
class GameObject;
class MeshRenderer;
class RenderBackend;

class SceneRenderer {
 public:
  // The world pose an object is drawn at this frame.
  struct Pose {
    const GameObject* object;
    glm::vec3 position;
    glm::quat rotation;
  };
  // Fills out (cleared by the caller) with the interpolated poses for the fraction between the
  // last two fixed steps (0 = the previous step, 1 = the latest). Called once per frame from the
  // render hook; must not change the scene.
  using PoseSource = std::function<void(float interpolation, std::vector<Pose>& out)>;
  static void SetPoseSource(PoseSource source);

  // Screen-space drawing after the 3D scene, by order (lower first, so later on top). An overlay
  // adds UI items to the list; it must not change the scene. Returns a token for RemoveOverlay.
  enum OverlayOrder { kUiOverlay = 0, kAdCardOverlay = 100 };
  using Overlay = std::function<void(DrawList& list)>;
  static int AddOverlay(Overlay overlay, int order);
  static void RemoveOverlay(int token);

  // Clears list and fills it for the current frame (screen size from CameraComponent).
  static void Fill(DrawList& list, float interpolation);
  // After the back end rendered the list that Fill made: each drawn renderer learns whether the
  // camera could see it; renderers not drawn are not visible.
  static void UpdateVisibility(const RenderBackend& backend);

  // Makes the loop's render hook fill and render each frame into a frame of frameSize() pixels,
  // then call afterRender (reading pixels back, swapping the window). The back end must outlive
  // the hook (Loop::SetRenderHook({}) or an engine reset removes it).
  static void Install(RenderBackend& backend, std::function<glm::ivec2()> frameSize,
                      std::function<void()> afterRender = {});

  // The list of the last frame (for tests and screenshots' checks).
  static const DrawList& LastList();

  // Tests (also part of the engine reset): no pose source, no overlays, an empty list.
  static void Reset();
};

}  // namespace engine
