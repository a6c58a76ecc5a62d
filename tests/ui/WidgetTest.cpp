// Widgets and drawing: toggles, hidden canvases, image fills, text runs and links, input fields.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Routine.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRenderer.h"
#include "ui/UiFixture.h"

namespace {

// Tests share one pattern: build a small tree with the inherited helpers (ImageRect, Rect), drive
// it with Tap, Frames or direct calls, then compare component state or the items Draw returns. The
// parsing tests need no tree and call static functions alone. Expected positions are plain pixel
// sums, so a changed rectangle or font size means new numbers further down the same test.
class WidgetTest : public testing_support::UiFixture {
 protected:
  // Clears first, so each call holds just the current picture and item counts don't add up over
  // calls. The reference points at the one list_ member: items taken from an earlier call change
  // with the next one.
  const engine::DrawList& Draw() {
    list_.Clear();
    engine::UiRenderer::Draw(list_);
    return list_;
  }
  engine::DrawList list_;
};

TEST_F(WidgetTest, ToggleSetWithoutNotifyChangesTheValueSilently) {
  engine::Image* box = ImageRect(nullptr, "Toggle", 0, 0, 100, 100);
  engine::Image* check = ImageRect(&box->GetGameObject(), "Check", 0, 0, 100, 100);
  auto* toggle = box->GetGameObject().AddComponent<engine::Toggle>();
  toggle->graphic.Reset(check);
  std::vector<bool> heard;
  // Each notification appends, so the vector proves how many were sent, in which order and with
  // which value.
  toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });

  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_FALSE(check->Enabled()) << "the check mark follows the value";
  EXPECT_TRUE(heard.empty());

  toggle->SetIsOn(false);  // no change: nothing to hear
  // Turning on appends true, and the tap at the centre of the box flips the value back and appends
  // false. The repeated false above adds nothing, hence exactly two entries.
  toggle->SetIsOn(true);
  Tap({50, 50});
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  // The same tap flipped the value a moment ago. It stands at false now, so a tap that still got
  // through would show as true.
  toggle->interactable = false;
  Tap({50, 50});
  EXPECT_FALSE(toggle->IsOn());
}

// Counts its frames and the steps of a routine, to show its object keeps running.
class Ticker : public engine::Component {
 public:
  void OnStart() override { StartRoutine(Count()); }
  void OnFrame() override { ++frames; }
  // Waits before it counts, so a step is added only when a later frame resumes the routine. The
  // loop never ends by itself.
  engine::Routine Count() {
    for (;;) {
      co_await engine::NextFrame{};
      ++routineSteps;
    }
  }
  int frames = 0;
  int routineSteps = 0;
};

TEST_F(WidgetTest, ASwitchedOffCanvasHidesItsTreeButKeepsItsObjectsActiveAndRunning) {
  engine::Image* image = ImageRect(nullptr, "Image", 0, 0, 100, 100);
  auto* ticker = image->GetGameObject().AddComponent<Ticker>();
  // Gives the ticker time to start and its routine time to reach the wait, before differences per
  // frame are measured.
  Frames(2);
  EXPECT_EQ(Draw().Ui().size(), 1u);

  canvas_->SetEnabled(false);
  // Taken after the canvas is off, so the differences cover hidden frames only and don't depend on
  // how many start-up frames were counted.
  const int framesBefore = ticker->frames, stepsBefore = ticker->routineSteps;
  Frames(3);
  EXPECT_TRUE(image->GetGameObject().ActiveInHierarchy());
  EXPECT_TRUE(image->IsActiveAndEnabled());
  EXPECT_EQ(ticker->frames, framesBefore + 3);
  EXPECT_EQ(ticker->routineSteps, stepsBefore + 3);
  EXPECT_TRUE(Draw().Ui().empty());
  // The point is the centre of the image. A hidden canvas must not take pointer hits either, and
  // the same point hits again once the canvas is back on.
  EXPECT_EQ(events_->RaycastUi({50, 50}), nullptr);

  canvas_->SetEnabled(true);
  EXPECT_EQ(Draw().Ui().size(), 1u);
  EXPECT_EQ(events_->RaycastUi({50, 50}), &image->GetGameObject());
}

TEST_F(WidgetTest, ANestedCanvasSwitchedOffHidesOnlyItsOwnPart) {
  ImageRect(nullptr, "Background", 0, 0, 100, 100);
  engine::RectTransform* popup = Rect(nullptr, "Popup", 0, 0, 100, 100);
  // Splits the tree in two: Dialog belongs to this canvas, Background to the outer one. Popup has
  // a rectangle but no image, so the full picture is two items and one remains when this canvas is
  // off.
  auto* nested = popup->GetGameObject().AddComponent<engine::Canvas>();
  ImageRect(&popup->GetGameObject(), "Dialog", 0, 0, 50, 50);
  EXPECT_EQ(Draw().Ui().size(), 2u);
  nested->SetEnabled(false);
  EXPECT_EQ(Draw().Ui().size(), 1u);

  // One that sorts on its own still hides with the canvas it sits in.
  nested->SetEnabled(true);
  nested->overrideSorting = true;
  nested->sortingOrder = 3;
  EXPECT_EQ(Draw().Ui().size(), 2u);
  canvas_->SetEnabled(false);
  EXPECT_TRUE(Draw().Ui().empty());
}

TEST_F(WidgetTest, FillAmountIsClampedAndTheDrawnBarShowsThatFraction) {
  // NaN compares false with both limits, so an ordinary clamp would hand it through; the table
  // demands 0 for it.
  const struct {
    float set, expected;
  } cases[] = {{0.25f, 0.25f}, {-0.5f, 0.0f}, {1.5f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  engine::Image* bar = ImageRect(nullptr, "Bar", 100, 100, 400, 40);
  bar->type = engine::ImageType::Filled;
  for (const auto& c : cases) {
    bar->SetFillAmount(c.set);
    EXPECT_EQ(bar->FillAmount(), c.expected) << c.set;
  }
  // The last case left the bar at 0, so a visible fraction is set again before drawing.
  bar->SetFillAmount(0.25f);
  const auto& items = Draw().Ui();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_TRUE(items[0].filled);
  EXPECT_FLOAT_EQ(items[0].fillAmount, 0.25f);
  // The drawn item carries the rectangle and the fraction separately, and VisibleRect combines
  // them: 400 wide * 0.25 = 100.
  const engine::ScreenRect visible = bar->VisibleRect(items[0].rect);
  EXPECT_FLOAT_EQ(visible.width, 100.0f);

  // A quarter of the height of 40 is 10. Filling from the end keeps the part with the highest y,
  // so it starts at 100 + 40 - 10 = 130.
  bar->fillOrigin = engine::FillOrigin::End;
  bar->fillMethod = engine::FillMethod::Vertical;
  const engine::ScreenRect fromTop = bar->VisibleRect(bar->GetGameObject().GetComponent<engine::RectTransform>()->PixelRect());
  EXPECT_FLOAT_EQ(fromTop.height, 10.0f);
  EXPECT_FLOAT_EQ(fromTop.y, 130.0f);
}

TEST_F(WidgetTest, AMaskCutsImagesAndTheirTextureRegionToItsRectangle) {
  engine::Image* view = ImageRect(nullptr, "View", 0, 0, 200, 200);
  view->GetGameObject().AddComponent<engine::Mask>()->showMaskGraphic = false;
  // The view spans y 0 to 200 and the row y 100 to 300, so 100 of the row's 200 pixels remain.
  // That is its lower half, which also halves the texture region: 100 / 200 = 0.5.
  engine::Image* row = ImageRect(&view->GetGameObject(), "Row", 0, 100, 200, 200);
  row->sprite.texture = std::make_shared<engine::Texture>(engine::Texture::Solid(4, 4, glm::vec4(1)));
  ImageRect(&view->GetGameObject(), "Outside", 0, 300, 200, 50);
  const auto& items = Draw().Ui();
  ASSERT_EQ(items.size(), 1u) << "the hidden mask graphic and the row outside are not drawn";
  EXPECT_FLOAT_EQ(items[0].rect.height, 100.0f);
  EXPECT_FLOAT_EQ(items[0].uvMax.y, 0.5f) << "the lower half of the texture shows";
}

TEST_F(WidgetTest, GroupAlphaMultipliesDownTheTree) {
  engine::RectTransform* panel = Rect(nullptr, "Panel", 0, 0, 100, 100);
  // The alpha sits on a parent without an image, so it can reach the picture only through the
  // child: 0.5 * 0.5 = 0.25.
  panel->GetGameObject().AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
  engine::Image* image = ImageRect(&panel->GetGameObject(), "Image", 0, 0, 10, 10);
  image->color.a = 0.5f;
  const auto& items = Draw().Ui();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_FLOAT_EQ(items[0].color.a, 0.25f);
}

// Expected outcome of one parse: the text without its tags, and how many colour and link spans
// were recorded.
struct RichCase {
  const char* source;
  const char* plain;
  size_t colors;
  size_t links;
};

TEST_F(WidgetTest, RichTextTagsAreStrippedAndRecorded) {
  // Only understood tags vanish. Bold and italic go without a record in these two lists, an
  // unknown tag or a bad colour stays as literal text together with its closing tag, and a colour
  // left open still counts.
  const RichCase cases[] = {
      {"plain", "plain", 0, 0},
      {"a <color=#ff0000>red</color> b", "a red b", 1, 0},
      {"<color=red>x<color=#00f>y</color>z</color>", "xyz", 2, 0},
      {"read the <link=\"privacy\">policy</link>.", "read the policy.", 0, 1},
      {"<b>bold</b> and <i>it</i>", "bold and it", 0, 0},
      {"1 < 2 and <unknown> stays", "1 < 2 and <unknown> stays", 0, 0},
      {"<color=#zzzzzz>bad colour</color>", "<color=#zzzzzz>bad colour</color>", 0, 0},
      {"<color=#00ff00>open to the end", "open to the end", 1, 0},
  };
  for (const auto& c : cases) {
    engine::RichText::Parsed parsed;
    engine::RichText::Parse(c.source, parsed);
    EXPECT_EQ(parsed.plain, c.plain) << c.source;
    EXPECT_EQ(parsed.colors.size(), c.colors) << c.source;
    EXPECT_EQ(parsed.links.size(), c.links) << c.source;
  }
  engine::RichText::Parsed nested;
  // Spans are listed in the order they open, not close: the outer red is 0 and the inner blue is
  // 1. Positions count in the stripped text "xyz" and the end is exclusive, so y alone is 1 to 2.
  engine::RichText::Parse("<color=red>x<color=#00f>y</color>z</color>", nested);
  EXPECT_EQ(nested.colors[1].begin, 1u);
  EXPECT_EQ(nested.colors[1].end, 2u);
  EXPECT_EQ(nested.colors[0].end, 3u);
}

TEST_F(WidgetTest, ColourTagsDrawAsRunsInTheirColours) {
  engine::RectTransform* r = Rect(nullptr, "Label", 0, 0, 600, 100);
  auto* text = r->GetGameObject().AddComponent<engine::Text>();
  text->fontSize = 20;
  text->SetText("ab<color=#ff0000>cd</color>ef");
  // Keeps the whole list, not just its items, because an item's text has to be looked up through
  // the list.
  const auto& list = Draw();
  ASSERT_EQ(list.Ui().size(), 3u);
  EXPECT_EQ(list.Text(list.Ui()[1].text), "cd");
  // Green tells the two colours apart: it is 0 in the red run and 1 in the label's own colour
  // after the closing tag.
  EXPECT_FLOAT_EQ(list.Ui()[1].style.color.g, 0.0f);
  EXPECT_FLOAT_EQ(list.Ui()[2].style.color.g, 1.0f);
  // The measuring estimate without a font: 10 px per character at size 20.
  EXPECT_FLOAT_EQ(list.Ui()[1].rect.x, 20.0f);
  // Four characters precede this run and two precede the one before it: 4 * 10 = 40 and 2 * 10 =
  // 20. Tags take up no width.
  EXPECT_FLOAT_EQ(list.Ui()[2].rect.x, 40.0f);
}

TEST_F(WidgetTest, GradientAndShadowReachTheDrawnStyle) {
  engine::RectTransform* r = Rect(nullptr, "Label", 0, 0, 600, 100);
  auto* text = r->GetGameObject().AddComponent<engine::Text>();
  text->SetText("x3");
  // Four different corner colours make a mix-up visible; the second argument has to come back as
  // topRight.
  text->SetColorGradient({1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1});
  text->shadow = true;
  const auto& items = Draw().Ui();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_TRUE(items[0].style.useGradient);
  EXPECT_EQ(items[0].style.topRight, glm::vec4(0, 1, 0, 1));
  EXPECT_TRUE(items[0].style.shadow);
}

TEST_F(WidgetTest, LinkHitTestFindsTheLinkUnderThePointer) {
  engine::RectTransform* r = Rect(nullptr, "Terms", 0, 0, 1000, 100);
  auto* text = r->GetGameObject().AddComponent<engine::Text>();
  text->fontSize = 20;  // 10 px per character, first line from y 100 down to 76
  text->alignment = engine::TextAlign::Center;
  text->SetText("see <link=\"tos\">terms</link> or <link=privacy>privacy</link>\nsecond line");
  // "see terms or privacy" is 20 characters = 200 px, centred: starts at x 400.
  const struct {
    glm::vec2 at;
    const char* link;
  } cases[] = {
      {{445, 90}, "tos"}, {{485, 90}, "tos"}, {{495, 90}, ""}, {{535, 90}, "privacy"}, {{445, 50}, ""}, {{100, 90}, ""},
  };
  for (const auto& c : cases) {
    const int index = text->FindLinkAt(c.at);
    // A negative index means no link, and LinkId is asked only for a real one. Misses become an
    // empty id so they fit the same table.
    const std::string id = index >= 0 ? text->LinkId(index) : "";
    EXPECT_EQ(id, c.link) << c.at.x << "," << c.at.y;
  }
}

TEST_F(WidgetTest, IntegerInputFieldKeepsOnlyASignAndDigits) {
  engine::Image* box = ImageRect(nullptr, "Field", 0, 0, 300, 80);
  auto* field = box->GetGameObject().AddComponent<engine::InputField>();
  field->contentType = engine::InputContentType::IntegerNumber;
  field->InsertText("12");
  EXPECT_EQ(field->GetText(), "") << "typing reaches only a focused field";
  Tap({10, 10});
  ASSERT_TRUE(field->IsFocused());
  // The leading minus and the digits stay; the letter, the point and the minus at the end are
  // dropped, which leaves -125.
  field->InsertText("-1a2.5-");
  EXPECT_EQ(field->GetText(), "-125");
  field->Backspace();
  EXPECT_EQ(field->GetText(), "-12");
  std::string ended;
  // Must be added before the field is deactivated, since that call is what ends the edit and
  // passes on the final text.
  field->onEndEdit.AddListener([&](const std::string& t) { ended = t; });
  field->DeactivateInputField();
  EXPECT_EQ(ended, "-12");
}

TEST_F(WidgetTest, ParseIntAcceptsOnlyWholeNumbersThatFit) {
  // Both ends of the 32-bit range are accepted and one above it is not. The twenty-digit number
  // would not fit 64 bits either. A bare sign, a fraction, a leading space and digits outside
  // ASCII yield no value rather than a partial one.
  const struct {
    const char* text;
    std::optional<int32_t> value;
  } cases[] = {
      {"0", 0},          {"42", 42},           {"-7", -7},          {"+8", 8},
      {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<int32_t>::min()},
      {"2147483648", std::nullopt}, {"99999999999999999999", std::nullopt},
      {"", std::nullopt}, {"-", std::nullopt}, {"1.5", std::nullopt}, {" 1", std::nullopt}, {"١٢", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::InputField::ParseInt(c.text), c.value) << c.text;
}

}  // namespace
