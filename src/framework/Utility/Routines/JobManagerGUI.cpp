/*
 * Builds a panel of buttons and turns each press into calls on jobs. Creation lays the panel out
 * from one table and binds each button to its table index, which Act switches on. One press stores
 * an unstarted endless job in a shared field, and the start, pause, unpause and kill presses then
 * act on that field. The other two presses build jobs of their own and leave the field as it is.
 * Enabling or disabling the component only toggles the panel's canvas.
 */
#include "framework/Utility/Routines/JobManagerGUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace vantry::Commons::Utility::Routines {

ENGINE_REGISTER_COMPONENT(JobManagerGUI, "vantry.Commons.Utility.Routines.JobManagerGUI");

namespace {

constexpr const char* kWho = "[JobManagerGUI] ";
constexpr float kWidth = 200.0f, kHeight = 60.0f;
constexpr int kChildCount = 5;  // children numbered 0 to kChildCount, as the write-log job counts steps

struct ButtonLayout {
  const char* label;
  float x, y;        // from the screen's top-left corner, y down; x from the right edge when fromRight
  bool fromRight;
};
// The order must match ButtonIndex, because OnCreated hands the table index to Act: entry 3,
// "Pause", arrives there as PauseMade. Moving a row without its enum value would give a button
// another one's action.
constexpr ButtonLayout kButtons[JobManagerGUI::kButtonCount] = {
    {"Make ans Start 5 iteration job", 5, 5, false},
    {"Make Job Paused", 5, 100, false},
    {"Start Made Job", 5, 160, false},
    {"Pause", 5, 220, false},
    {"Unpause", 5, 280, false},
    {"Kill Immediately", 5, 340, false},
    {"Kill After 3s Delay", 5, 400, false},
    {"Run Job With 5 Children", 205, 5, true},
};

const char* TrueOrFalse(bool value) { return value ? "True" : "False"; }

// Logs each step from 0 to total, one a second.
JobRoutine WriteLog(int total) {
  // The bound is inclusive: a total of 5 logs six lines, 0 to 5. The wait also follows the last
  // line, so the work ends about a second after it.
  for (int i = 0; i <= total; ++i) {
    engine::Log::Info("writing log " + std::to_string(i) + " of " + std::to_string(total));
    co_yield JobRoutine::Seconds(1.0f);
  }
}

JobRoutine EndlessLog() {
  // There is no exit condition, so this work never ends by itself; the job over it has to be
  // killed.
  for (long long i = 0;; ++i) {
    engine::Log::Info("writing endless log: " + std::to_string(i));
    co_yield JobRoutine::Seconds(1.0f);
  }
}

// The text is taken by value because the coroutine starts suspended: its body first runs after the
// caller's temporary string is gone, so a reference would dangle.
JobRoutine PrintAfterDelay(std::string text, float seconds) {
  co_yield JobRoutine::Seconds(seconds);
  engine::Log::Info("print after delay: " + text);
}

engine::RectTransform* AddRect(engine::GameObject& parent, const std::string& name) {
  engine::GameObject* o = engine::GameObject::CreateChild(parent, name);
  return o->AddComponent<engine::RectTransform>();
}

}  // namespace

void JobManagerGUI::OnCreated() {
  engine::RectTransform* root = AddRect(GetGameObject(), "JobManagerGUI panel");
  // Anchors on opposite corners with no extra size stretch the panel over its parent; the labels
  // below fill their buttons the same way.
  root->anchorMin = glm::vec2(0.0f);
  root->anchorMax = glm::vec2(1.0f);
  root->sizeDelta = glm::vec2(0.0f);
  engine::Canvas* canvas = root->GetGameObject().AddComponent<engine::Canvas>();
  canvas->sortingOrder = 1000;  // a test panel sits over the game's screens
  panel = canvas;
  for (int i = 0; i < kButtonCount; ++i) {
    const ButtonLayout& layout = kButtons[i];
    engine::RectTransform* rect = AddRect(root->GetGameObject(), layout.label);
    // Anchored to a top corner with the pivot at the button's top-left, so the offsets are the
    // top-left coordinates (y down) turned into the UI's y-up ones.
    rect->anchorMin = rect->anchorMax = glm::vec2(layout.fromRight ? 1.0f : 0.0f, 1.0f);
    rect->pivot = glm::vec2(0.0f, 1.0f);
    // For the last button, 205 from the right edge becomes -205; at a width of 200 its right side
    // ends 5 units inside the screen. A y of 100 becomes -100.
    rect->anchoredPosition = glm::vec2(layout.fromRight ? -layout.x : layout.x, -layout.y);
    rect->sizeDelta = glm::vec2(kWidth, kHeight);
    rect->GetGameObject().AddComponent<engine::Image>()->color = glm::vec4(0.25f, 0.25f, 0.25f, 0.9f);
    engine::Button* button = rect->GetGameObject().AddComponent<engine::Button>();
    // The index is copied into the handler, since the loop variable is gone by the time of a
    // press.
    button->onClick.AddListener([this, i] { Act(i); });
    buttons[static_cast<size_t>(i)] = button;

    engine::RectTransform* label = AddRect(rect->GetGameObject(), "Text");
    label->anchorMin = glm::vec2(0.0f);
    label->anchorMax = glm::vec2(1.0f);
    label->sizeDelta = glm::vec2(0.0f);
    auto* text = label->GetGameObject().AddComponent<engine::Text>();
    text->fontSize = 20.0f;
    text->alignment = engine::TextAlign::Center;
    text->verticalAlignment = engine::TextVerticalAlign::Middle;
    text->wrap = true;
    text->SetText(layout.label);
  }
  // Hidden until OnEnabled shows it, so a component created disabled puts nothing on screen.
  SetPanelVisible(false);
}

void JobManagerGUI::OnEnabled() { SetPanelVisible(true); }
void JobManagerGUI::OnDisabled() { SetPanelVisible(false); }

void JobManagerGUI::OnDestroyed() {
  if (engine::Canvas* canvas = panel.Get()) engine::Destroy(&canvas->GetGameObject());
}

void JobManagerGUI::SetPanelVisible(bool visible) {
  // Switches the canvas component and not its object, so the buttons and their listeners stay in
  // place for the next enable. An empty handle is skipped.
  if (engine::Canvas* canvas = panel.Get()) canvas->SetEnabled(visible);
}

engine::Button* JobManagerGUI::PanelButton(int index) const {
  if (index < 0 || index >= kButtonCount) return nullptr;
  // Null also when the button itself has been destroyed, as the array holds handles and not
  // owners.
  return buttons[static_cast<size_t>(index)].Get();
}

bool JobManagerGUI::HaveJob(const char* action) const {
  // Tests only that a job was made, not that it is running or unfinished.
  if (job) return true;
  engine::Log::Warning(std::string(kWho) + action + ": no job made yet (press \"Make Job Paused\" first)");
  return false;
}

void JobManagerGUI::Act(int index) {
  switch (index) {
    case MakeAndStart: {
      // Held in a local, so the pause and kill buttons go on acting on whatever MakePaused stored.
      auto made = Job::Make(WriteLog(5));
      (void)made->jobComplete.Subscribe(
          [](bool killed) { engine::Log::Info(std::string("job done. was it killed? ") + TrueOrFalse(killed)); });
      break;
    }
    case MakePaused:
      // Passing false leaves the job unstarted, so the handler below is in place before any step
      // runs. Another press replaces the stored job, and the buttons then act on the new one.
      job = Job::Make(EndlessLog(), false);
      (void)job->jobComplete.Subscribe([](bool killed) {
        engine::Log::Info(std::string("endless job done. was it killed? ") + TrueOrFalse(killed));
      });
      break;
    case StartMade:
      if (!HaveJob("Start Made Job")) break;
      // A second start would run two work routines over one job and complete it twice.
      if (job->Running()) {
        engine::Log::Warning(std::string(kWho) + "Start Made Job: the job is already running");
        break;
      }
      job->Start();
      break;
    case PauseMade:
      if (HaveJob("Pause")) job->Pause();
      break;
    case UnpauseMade:
      if (HaveJob("Unpause")) job->Unpause();
      break;
    case KillMade:
      if (HaveJob("Kill Immediately")) job->Kill();
      break;
    case KillMadeAfterDelay:
      if (HaveJob("Kill After 3s Delay")) job->Kill(3.0f);
      break;
    case RunWithChildren: {
      // Made unstarted so that the children can be attached before Start.
      auto parent = Job::Make(PrintAfterDelay("in the parent job", 1.0f), false);
      (void)parent->jobComplete.Subscribe([](bool) { engine::Log::Info("parent job done"); });
      // Inclusive again, giving the children "Job number 0" to "Job number 5".
      for (int i = 0; i <= kChildCount; ++i) {
        parent->CreateAndAddChildJob(PrintAfterDelay("Job number " + std::to_string(i), 1.0f));
      }
      parent->Start();
      break;
    }
    default:
      break;
  }
}

}  // namespace vantry::Commons::Utility::Routines
