// check_demo_screenshot FILE.png WIDTH HEIGHT: checks a screenshot of assets/scenes/Demo.json
// against the scene itself (loaded here without a window): the size, the sky colour at the top
// from the main camera and the render settings, the title text's pixels and the bar's filled
// fraction. Prints what differs and exits 1 on any mismatch, 2 on bad arguments.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SkyGradient.h"
#include "engine/render/Texture.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/render/scene/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

int failures = 0;

void Fail(const std::string& what) {
  std::fprintf(stderr, "check_demo_screenshot: %s\n", what.c_str());
  ++failures;
}

bool Near(glm::u8vec4 pixel, glm::vec4 expected, int tolerance) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(static_cast<int>(pixel[c]) - static_cast<int>(std::lround(expected[c] * 255.0f))) > tolerance)
      return false;
  return true;
}

std::string Describe(glm::u8vec4 p) {
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

template <class T>
T& Required(const char* objectName) {
  engine::GameObject* object = engine::GameObject::Find(objectName);
  T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
  if (component == nullptr) throw std::runtime_error(std::string("the demo scene has no '") + objectName + "' to check");
  return *component;
}

void Check(const engine::Texture& shot, int width, int height) {
  // Sky: the top-centre pixel shows the gradient along that pixel's camera ray.
  const engine::CameraComponent* camera = engine::CameraComponent::Main();
  const engine::RenderSettings* settings = engine::RenderSettings::Current();
  if (camera == nullptr || settings == nullptr) throw std::runtime_error("the demo scene has no main camera or render settings");
  const auto ray = camera->ScreenPointToRay({width * 0.5f, height - 0.5f});
  const glm::vec4 sky = engine::SkyGradient::Evaluate(settings->skyTopColor, settings->skyHorizonColor,
                                                      settings->skyGroundColor, ray.direction);
  const glm::u8vec4 top = shot.Pixel(width / 2, 0);
  if (!Near(top, sky, 6)) Fail("sky at the top is " + Describe(top) + ", expected about " + Describe(glm::u8vec4(sky * 255.0f)));

  // PNG rows run from the top, screen rectangles from the bottom.
  const auto pixelAt = [&](float x, float y) { return shot.Pixel(static_cast<int>(x), height - 1 - static_cast<int>(y)); };

  // Title: a good share of its rectangle, but far from all of it, has the text colour.
  const auto& title = Required<engine::Text>("Title");
  const engine::ScreenRect titleRect = Required<engine::RectTransform>("Title").PixelRect();
  int titlePixels = 0, total = 0;
  for (float y = titleRect.y + 0.5f; y < titleRect.y + titleRect.height; y += 1.0f)
    for (float x = titleRect.x + 0.5f; x < titleRect.x + titleRect.width; x += 1.0f, ++total)
      if (Near(pixelAt(x, y), title.color, 40)) ++titlePixels;
  const double titleShare = total ? static_cast<double>(titlePixels) / total : 0.0;
  if (titleShare < 0.04 || titleShare > 0.6)
    Fail("title colour covers " + std::to_string(titleShare * 100.0) + "% of the title rectangle, expected 4% to 60%");

  // Bar: along its middle row, the share in the fill colour is the fill amount.
  const auto& fill = Required<engine::Image>("Bar Fill");
  const auto& back = Required<engine::Image>("Bar");
  const engine::ScreenRect bar = Required<engine::RectTransform>("Bar").PixelRect();
  const float row = bar.y + bar.height * 0.5f;
  int filled = 0, empty = 0;
  for (float x = bar.x + 0.5f; x < bar.x + bar.width; x += 1.0f) {
    const glm::u8vec4 p = pixelAt(x, row);
    if (Near(p, fill.color, 12)) ++filled;
    else if (Near(p, back.color, 12)) ++empty;
  }
  const double fraction = static_cast<double>(filled) / bar.width;
  if (std::abs(fraction - fill.FillAmount()) > 0.01)
    Fail("bar filled " + std::to_string(fraction) + ", expected " + std::to_string(fill.FillAmount()));
  if (filled + empty < static_cast<int>(bar.width) - 2) Fail("bar row has pixels of neither bar colour");

  if (failures == 0)
    std::printf("check_demo_screenshot: ok (sky %s, title %.1f%%, bar %.3f)\n", Describe(top).c_str(), titleShare * 100.0,
                fraction);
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
  engine::Texture shot;
  try {
    shot = engine::Texture::LoadPng(argv[1]);
  } catch (const std::exception& e) {
    Fail(e.what());
    return 1;
  }
  if (shot.Width() != width || shot.Height() != height) {
    Fail("size " + std::to_string(shot.Width()) + "x" + std::to_string(shot.Height()) + ", expected " +
         std::to_string(width) + "x" + std::to_string(height));
    return 1;
  }
  try {
    engine::CameraComponent::SetScreenSize({width, height});
    engine::Canvas::SetScreenSize({width, height});
    engine::SceneManager::LoadNow("Demo");
    Check(shot, width, height);
  } catch (const std::exception& e) {
    Fail(e.what());
  }
  engine::SceneManager::Reset();
  return failures ? 1 : 0;
}
