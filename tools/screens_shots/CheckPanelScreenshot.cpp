// check_panel_screenshot FILE.png WIDTH HEIGHT TEMPLATE BUTTON [TEXT...]: checks a screenshot of a
// screen against its panel template, laid out here at the same size without a window: the main
// button (an object of the template) shows its tint over most of its rectangle and is at least
// 44 px on each side; each named text object shows its colour over a share of its rectangle and
// stands out from what is behind it or from its drop shadow (a contrast ratio of at least 3). Prints what differs and
// exits 1 on any mismatch, 2 on bad arguments.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tools/render_demo/ScreenshotChecks.h"

namespace {

constexpr float kMinHitPixels = 44.0f;

engine::GameObject* FindIn(engine::GameObject& object, const std::string& name) {
  if (object.Name() == name) return &object;
  for (const auto& child : object.Children()) {
    if (engine::GameObject* found = FindIn(*child, name)) return found;
  }
  return nullptr;
}

template <class T>
T& Required(engine::GameObject& root, const std::string& name) {
  engine::GameObject* object = FindIn(root, name);
  T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
  if (component == nullptr) throw std::runtime_error("the template has no '" + name + "' with the component to check");
  return *component;
}

double Luminance(glm::vec3 c) {
  const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(glm::vec3 a, glm::vec3 b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The most common colour of the rectangle's pixels that are not near `except` (quantised to 16 levels).
glm::vec3 Background(const screenshot_checks::Checker& check, const engine::ScreenRect& rect, glm::vec4 except) {
  std::map<int, int> counts;
  for (float y = rect.y + 0.5f; y < rect.y + rect.height; y += 2.0f) {
    for (float x = rect.x + 0.5f; x < rect.x + rect.width; x += 2.0f) {
      const glm::u8vec4 p = check.At(x, y);
      if (screenshot_checks::Checker::Near(p, except, 60)) continue;
      ++counts[(p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16)];
    }
  }
  if (counts.empty()) return glm::vec3(except);
  const int key = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  return glm::vec3((key >> 8 & 15) * 16 + 8, (key >> 4 & 15) * 16 + 8, (key & 15) * 16 + 8) / 255.0f;
}

void CheckButton(screenshot_checks::Checker& check, engine::GameObject& root, const std::string& name) {
  const engine::ScreenRect rect = Required<engine::RectTransform>(root, name).PixelRect();
  const glm::vec4 tint = Required<engine::Image>(root, name).color;
  if (rect.width < kMinHitPixels || rect.height < kMinHitPixels) {
    check.Fail(name + " is " + std::to_string(rect.width) + " x " + std::to_string(rect.height) + " px, under 44 px");
  }
  int hits = 0, total = 0;
  for (float y = rect.y + 0.5f; y < rect.y + rect.height; y += 1.0f) {
    for (float x = rect.x + 0.5f; x < rect.x + rect.width; x += 1.0f, ++total) {
      if (screenshot_checks::Checker::Near(check.At(x, y), tint, 40)) ++hits;
    }
  }
  const double share = total > 0 ? static_cast<double>(hits) / total : 0.0;
  if (share < 0.4) check.Fail(name + " tint covers " + std::to_string(share * 100.0) + "% of its rectangle, expected 40% or more");
}

void CheckText(screenshot_checks::Checker& check, engine::GameObject& root, const std::string& name) {
  const engine::ScreenRect rect = Required<engine::RectTransform>(root, name).PixelRect();
  const glm::vec4 color = Required<engine::Text>(root, name).color;
  check.TextShare(name.c_str(), rect, color);
  const engine::Text& text = Required<engine::Text>(root, name);
  double contrast = Contrast(glm::vec3(color), Background(check, rect, color));
  // A drop shadow outlines the glyphs, so the text reads against its shadow whatever is behind.
  if (text.shadow) contrast = std::max(contrast, Contrast(glm::vec3(color), glm::vec3(text.shadowColor)));
  if (contrast < 3.0) check.Fail(name + " contrast with its background is " + std::to_string(contrast) + ", under 3");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr, "usage: check_panel_screenshot FILE.png WIDTH HEIGHT TEMPLATE BUTTON [TEXT...]\n");
    return 2;
  }
  const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
  if (width <= 0 || height <= 0) {
    std::fprintf(stderr, "check_panel_screenshot: bad size %s x %s\n", argv[2], argv[3]);
    return 2;
  }
  screenshot_checks::Checker check("check_panel_screenshot");
  if (!check.Load(argv[1], width, height)) return 1;
  try {
    engine::CameraComponent::SetScreenSize({width, height});
    engine::Canvas::SetScreenSize({width, height});
    engine::Scene& scene = engine::SceneManager::CreateEmpty("Check");
    engine::GameObject* ui = engine::GameObject::Create("UI", &scene);
    ui->AddComponent<engine::Canvas>();
    auto* scaler = ui->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1080.0f, 1920.0f};
    scaler->matchWidthOrHeight = 0.5f;
    engine::GameObject* panel = engine::InstantiateTemplate(argv[4], ui);
    if (panel == nullptr) throw std::runtime_error(std::string("no template ") + argv[4]);
    CheckButton(check, *panel, argv[5]);
    for (int i = 6; i < argc; ++i) CheckText(check, *panel, argv[i]);
    if (check.Failures() == 0) std::printf("check_panel_screenshot: %s ok\n", argv[4]);
  } catch (const std::exception& e) {
    check.Fail(e.what());
  }
  engine::SceneManager::Reset();
  return check.Failures() ? 1 : 0;
}
