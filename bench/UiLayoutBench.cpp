// UI layout and drawing of 200 elements (a scrolling list of rows with an image and a label,
// the size of the store's tile grid). Goal: layout of the 200 under 0.2 ms, layout plus draw
// list under 0.4 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

constexpr int kElements = 200;

// 100 rows, each with an image and a text child, in a vertical group under a mask.
void BuildList() {
  engine::ResetEngineForTests();
  engine::Canvas::SetScreenSize({540, 960});
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>();
  engine::GameObject* view = engine::GameObject::CreateChild(*canvas, "View");
  auto* viewRect = view->AddComponent<engine::RectTransform>();
  viewRect->anchorMin = {0, 0};
  viewRect->anchorMax = {1, 1};
  viewRect->sizeDelta = {0, 0};
  view->AddComponent<engine::Image>();
  view->AddComponent<engine::Mask>();
  engine::GameObject* content = engine::GameObject::CreateChild(*view, "Content");
  auto* contentRect = content->AddComponent<engine::RectTransform>();
  contentRect->sizeDelta = {1000, 16000};
  auto* group = content->AddComponent<engine::VerticalLayoutGroup>();
  group->spacing = 10;
  group->childControlWidth = group->childForceExpandWidth = true;
  for (int i = 0; i < kElements / 2; ++i) {
    engine::GameObject* row = engine::GameObject::CreateChild(*content, "Row");
    row->AddComponent<engine::RectTransform>()->sizeDelta = {900, 150};
    row->AddComponent<engine::Image>();
    engine::GameObject* label = engine::GameObject::CreateChild(*row, "Label");
    auto* labelRect = label->AddComponent<engine::RectTransform>();
    labelRect->anchorMin = {0, 0};
    labelRect->anchorMax = {1, 1};
    labelRect->sizeDelta = {-20, -20};
    label->AddComponent<engine::Text>()->SetText("Product " + std::to_string(i));
  }
}

void BM_UiLayout200(benchmark::State& state) {
  BuildList();
  for (auto _ : state) engine::Canvas::ForceUpdateCanvases();
  engine::ResetEngineForTests();
}
BENCHMARK(BM_UiLayout200)->Unit(benchmark::kMicrosecond);

void BM_UiLayoutAndDraw200(benchmark::State& state) {
  BuildList();
  engine::DrawList list;
  for (auto _ : state) {
    list.Clear();
    engine::UiRenderer::Draw(list);
    benchmark::DoNotOptimize(list.Ui().data());
  }
  engine::ResetEngineForTests();
}
BENCHMARK(BM_UiLayoutAndDraw200)->Unit(benchmark::kMicrosecond);

}  // namespace
