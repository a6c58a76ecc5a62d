// check_demo_screenshot FILE.png WIDTH HEIGHT: checks a screenshot of assets/scenes/Demo.json
// against the scene itself (loaded here without a window): the size, the sky colour at the top
// from the main camera and the render settings, the title text's pixels and the bar's filled
// fraction. Prints what differs and exits 1 on any mismatch, 2 on bad arguments.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Texture.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/render/scene/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tools/render_demo/ScreenshotChecks.h"

namespace {

template <class T>
T& Required(const char* objectName) {
  engine::GameObject* object = engine::GameObject::Find(objectName);
  T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
  if (component == nullptr) throw std::runtime_error(std::string("the demo scene has no '") + objectName + "' to check");
  return *component;
}

void Check(screenshot_checks::Checker& check) {
  const engine::CameraComponent* camera = engine::CameraComponent::Main();
  const engine::RenderSettings* settings = engine::RenderSettings::Current();
  if (camera == nullptr || settings == nullptr) throw std::runtime_error("the demo scene has no main camera or render settings");
  check.Sky(camera->View(), settings->skyTopColor, settings->skyHorizonColor, settings->skyGroundColor);

  const double titleShare =
      check.TextShare("title", Required<engine::RectTransform>("Title").PixelRect(), Required<engine::Text>("Title").color);
  const auto& fill = Required<engine::Image>("Bar Fill");
  const double fraction = check.BarFill(Required<engine::RectTransform>("Bar").PixelRect(), fill.color,
                                        Required<engine::Image>("Bar").color, fill.FillAmount());
  if (check.Failures() == 0)
    std::printf("check_demo_screenshot: ok (title %.1f%%, bar %.3f)\n", titleShare * 100.0, fraction);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: check_demo_screenshot FILE.png WIDTH HEIGHT\n");
    return 2;
  }
  const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
  if (width <= 0 || height <= 0) {
    std::fprintf(stderr, "check_demo_screenshot: bad size %s x %s\n", argv[2], argv[3]);
    return 2;
  }
  screenshot_checks::Checker check("check_demo_screenshot");
  if (!check.Load(argv[1], width, height)) return 1;
  try {
    engine::CameraComponent::SetScreenSize({width, height});
    engine::Canvas::SetScreenSize({width, height});
    engine::SceneManager::LoadNow("Demo");
    Check(check);
  } catch (const std::exception& e) {
    check.Fail(e.what());
  }
  engine::SceneManager::Reset();
  return check.Failures() ? 1 : 0;
}
