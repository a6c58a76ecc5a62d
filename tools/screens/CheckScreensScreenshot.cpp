// check_screens_screenshot FILE.png WIDTH HEIGHT TEMPLATE: checks a screenshot of one screen
// against its panel template, laid out here without a window at the same size: the screen's main
// button shows its colour where the template puts it, its texts are there in their colours and
// readable against what lies behind them (contrast at least 3:1), and every button is at least
// 44 x 44 pixels. Prints what differs and exits 1 on any mismatch, 2 on bad arguments.
#include <algorithm>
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
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tools/render_demo/ScreenshotChecks.h"

namespace {

// What to look for on each screen: its texts, and its main button with a point of its face
// (fractions of its rectangle) that no label covers.
struct ScreenChecks {
  std::vector<const char*> texts;
  const char* button = nullptr;
  glm::vec2 facePoint{0.5f, 0.5f};
};

const std::map<std::string, ScreenChecks>& Screens() {
  static const std::map<std::string, ScreenChecks> screens = {
      {"StartLoadingPanel", {{"Title", "Loading"}}},
      {"HomePanel", {{"Title", "Tagline", "Play Label"}, "Play Button", {0.93f, 0.6f}}},
      {"LevelPanel", {{"Level Number", "Store Label"}, "Store Button", {0.5f, 0.88f}}},
      {"LevelSuccessPanel", {{"Title", "Subtitle", "CoinsCaption", "RvPayout"}, "RvButton", {0.93f, 0.6f}}},
      {"LevelFailurePanel", {{"Title", "Subtitle", "Hint", "RestartLabel"}, "RestartButton", {0.93f, 0.6f}}},
  };
  return screens;
}

engine::GameObject* FindIn(engine::GameObject& object, const std::string& name) {
  if (object.Name() == name) return &object;
  for (const auto& child : object.Children())
    if (engine::GameObject* found = FindIn(*child, name)) return found;
  return nullptr;
}

template <class T>
T& Required(engine::GameObject& root, const std::string& name) {
  engine::GameObject* object = FindIn(root, name);
  T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
  if (component == nullptr) throw std::runtime_error("the template has no '" + name + "' to check");
  return *component;
}

double Luminance(glm::vec3 c) {
  auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// The text's own pixels must stand out from the rest of its rectangle.
void Readable(screenshot_checks::Checker& check, const char* what, const engine::ScreenRect& rect, glm::vec4 color) {
  glm::dvec3 back(0.0);
  int n = 0;
  for (float y = rect.y + 0.5f; y < rect.y + rect.height; y += 2.0f)
    for (float x = rect.x + 0.5f; x < rect.x + rect.width; x += 2.0f) {
      const glm::u8vec4 p = check.At(x, y);
      if (screenshot_checks::Checker::Near(p, color, 60)) continue;
      back += glm::dvec3(p.r, p.g, p.b) / 255.0;
      ++n;
    }
  if (n == 0) return;
  const double a = Luminance(glm::vec3(color)), b = Luminance(glm::vec3(back / double(n)));
  const double ratio = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
  if (ratio < 3.0) check.Fail(std::string(what) + " contrast " + std::to_string(ratio) + ":1, expected at least 3:1");
}

void Check(screenshot_checks::Checker& check, engine::GameObject& panel, const ScreenChecks& screen) {
  for (const char* name : screen.texts) {
    const engine::Text& text = Required<engine::Text>(panel, name);
    const engine::ScreenRect rect = Required<engine::RectTransform>(panel, name).PixelRect();
    check.TextShare(name, rect, text.color);
    Readable(check, name, rect, text.color);
  }
  if (screen.button != nullptr) {
    const engine::ScreenRect rect = Required<engine::RectTransform>(panel, screen.button).PixelRect();
    const glm::vec4 color = Required<engine::Image>(panel, screen.button).color;
    const glm::u8vec4 p = check.At(rect.x + rect.width * screen.facePoint.x, rect.y + rect.height * screen.facePoint.y);
    if (!screenshot_checks::Checker::Near(p, color, 16))
      check.Fail(std::string(screen.button) + " shows " + screenshot_checks::Checker::Describe(p) + ", expected its colour " +
                 screenshot_checks::Checker::Describe(glm::u8vec4(glm::vec4(color) * 255.0f)));
  }
  for (engine::Button* button : panel.GetComponentsInChildren<engine::Button>(true)) {
    const auto* rect = button->GetGameObject().GetComponent<engine::RectTransform>();
    const engine::ScreenRect r = rect->PixelRect();
    if (r.width < 44.0f || r.height < 44.0f)
      check.Fail("button '" + button->GetGameObject().Name() + "' is " + std::to_string(r.width) + " x " +
                 std::to_string(r.height) + " px, under 44 x 44");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: check_screens_screenshot FILE.png WIDTH HEIGHT TEMPLATE\n");
    return 2;
  }
  const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
  const auto screen = Screens().find(argv[4]);
  if (width <= 0 || height <= 0 || screen == Screens().end()) {
    std::fprintf(stderr, "check_screens_screenshot: bad size %s x %s or unknown screen %s\n", argv[2], argv[3], argv[4]);
    return 2;
  }
  screenshot_checks::Checker check("check_screens_screenshot");
  if (!check.Load(argv[1], width, height)) return 1;
  try {
    engine::CameraComponent::SetScreenSize({width, height});
    engine::Canvas::SetScreenSize({width, height});
    // The game's canvas: the 1080 x 1920 reference scaled to the window.
    engine::GameObject* ui = engine::GameObject::Create("UI", &engine::SceneManager::CreateEmpty("Check"));
    ui->AddComponent<engine::Canvas>();
    auto* scaler = ui->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    engine::GameObject* panel = engine::InstantiateTemplate(argv[4], ui);
    if (panel == nullptr) throw std::runtime_error(std::string("no template ") + argv[4]);
    Check(check, *panel, screen->second);
    if (check.Failures() == 0) std::printf("check_screens_screenshot: %s ok\n", argv[4]);
  } catch (const std::exception& e) {
    check.Fail(e.what());
  }
  engine::SceneManager::Reset();
  return check.Failures() ? 1 : 0;
}
