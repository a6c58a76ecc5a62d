/*
 * Plays coin flights from pooled icons and labels. AnimateCurrency takes items from the ready
 * queues, places them on the origin and passes them through the virtual AnimateSingleCurrency to
 * BuildSequence, which puts every move on one timeline. When that sequence completes, its items go
 * back to the ready queues and the final callback runs. An item in play is listed in _movingItems
 * or _movingTexts, and ReturnItem and ReturnText rely on those lists to accept an item just once.
 * Scene objects are held through Ref and checked before use, because they can be destroyed while a
 * flight is under way.
 */
#include "screens/Rewards/GenericRewardAnimator/OldGenericRewardAnimator.h"

#include <algorithm>

#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"

ENGINE_REGISTER_COMPONENT(vantry::Commons::Store::UI::GenericRewardAnimator::ImageAnimationItem,
                          "vantry.Commons.Store.UI.GenericRewardAnimator.ImageAnimationItem");
ENGINE_REGISTER_COMPONENT(vantry::Commons::Store::UI::GenericRewardAnimator::TextAnimatedItem,
                          "vantry.Commons.Store.UI.GenericRewardAnimator.TextAnimatedItem");
ENGINE_REGISTER_COMPONENT(vantry::Commons::Store::UI::GenericRewardAnimator::OldGenericRewardAnimator,
                          "vantry.Commons.Store.UI.GenericRewardAnimator.OldGenericRewardAnimator");

namespace vantry::Commons::Store::UI::GenericRewardAnimator {

namespace {

// Nothing reads this constant; its initializer exists for the side effect of adding ResetForTests
// to the engine reset at static initialization.
[[maybe_unused]] const bool kJoinsEngineReset = [] {
  engine::AddEngineReset(&OldGenericRewardAnimator::ResetForTests);
  return true;
}();

// Draws points from the enclosing square until one lies inside the circle, which keeps the spread
// even over the disc instead of crowding the centre. About 79% of draws pass, so sixteen misses in
// a row are very rare.
glm::vec2 InsideUnitCircle() {
  glm::vec2 p(0.0f);
  for (int i = 0; i < 16; ++i) {
    p = {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
  // The last miss is shrunk to fit: the farthest corner (1, 1) becomes (0.7071, 0.7071), whose
  // length is just under 1.
  return p * 0.7071f;
}

// Removes the first entry that points at item and keeps the order of the rest. The result tells
// the caller whether the item was in the list at all, which the Return methods use as their in-use
// test.
template <class T>
bool EraseRef(std::vector<engine::Ref<T>>& list, const T* item) {
  const auto it = std::find_if(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.Get() == item; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// Anchored-position and screen-position tweens of a rect, written only while it exists.
engine::Tween AnchoredMoveTo(engine::RectTransform& rect, glm::vec2 to, float seconds) {
  const engine::Ref<engine::RectTransform> h(&rect);
  return engine::Tweens::To<glm::vec2>([h] { return h.Get() ? h->anchoredPosition : glm::vec2(0.0f); },
                                       [h](const glm::vec2& v) {
                                         if (engine::RectTransform* r = h.Get()) r->anchoredPosition = v;
                                       },
                                       to, seconds)
      .SetLink([h] { return h.Get() != nullptr; });
}
// Works on Position rather than anchoredPosition, so the target can be taken from a rect with
// another parent or other anchors, as the counter's may be.
engine::Tween ScreenMoveTo(engine::RectTransform& rect, glm::vec3 to, float seconds) {
  const engine::Ref<engine::RectTransform> h(&rect);
  return engine::Tweens::To<glm::vec3>([h] { return h.Get() ? h->Position() : glm::vec3(0.0f); },
                                       [h](const glm::vec3& v) {
                                         if (engine::RectTransform* r = h.Get()) r->SetPosition(v);
                                       },
                                       to, seconds)
      .SetLink([h] { return h.Get() != nullptr; });
}

}  // namespace

void OldGenericRewardAnimator::ResetForTests() { _instance.Reset(); }

// A failed search leaves the reference empty, so the next call searches the scenes again.
OldGenericRewardAnimator* OldGenericRewardAnimator::Instance() {
  if (OldGenericRewardAnimator* kept = _instance.Get()) return kept;
  OldGenericRewardAnimator* found = engine::FindFirstObjectOfType<OldGenericRewardAnimator>();
  _instance.Reset(found);
  return found;
}

void OldGenericRewardAnimator::OnCreated() {
  // A duplicate leaves before it touches _instance, and its whole object goes, not just this
  // component.
  if (OldGenericRewardAnimator* kept = _instance.Get(); kept != nullptr && kept != this) {
    engine::Destroy(&GetGameObject());
    return;
  }
  _instance.Reset(this);
  // A root object is kept across scene loads; one inside the screens' persistent scene is kept already.
  if (GetGameObject().Parent() == nullptr) engine::KeepAcrossLoads(GetGameObject());
}

// Disabling finishes the running flights at once instead of dropping them, so their final
// callbacks still run.
void OldGenericRewardAnimator::OnDisabled() { Clear(); }

void OldGenericRewardAnimator::OnDestroyed() {
  // A duplicate being destroyed must not clear the reference to the animator that was kept.
  if (_instance.Get() == this) _instance.Reset();
}

// Sums the gaps between departures, which shrink by 0.005 s each: icons 0, 1, 2 and 3 leave at
// 0.1, 0.2, 0.295 and 0.385 s. The gap reaches zero at k = 20, so icon 20 and those after it leave
// together at 1.15 s.
float OldGenericRewardAnimator::LeaveTime(int i) {
  float sum = 0.0f;
  for (int k = 0; k < i; ++k) sum += std::max(0.1f - 0.005f * static_cast<float>(k), 0.0f);
  return 0.1f + sum;
}

// Later icons fly faster, down to 0.1 s from icon 30 on. Landing order therefore differs from
// leaving order in a long burst: icon 17 lands at 1.12 + 0.36 = 1.48 s, icon 24 already at 1.15 +
// 0.22 = 1.37 s.
float OldGenericRewardAnimator::FlightTime(int i) { return std::max(0.7f - 0.02f * static_cast<float>(i), 0.1f); }

engine::Transform* OldGenericRewardAnimator::FindRootCanvasTransform(engine::Transform& t) {
  const engine::Canvas* canvas = t.Owner().GetComponentInParent<engine::Canvas>();
  if (canvas == nullptr) return &t;
  const engine::Canvas* root = canvas->RootCanvas();
  return &(root != nullptr ? root : canvas)->GetTransform();
}

// Reuses the item that has waited longest and drops queue entries whose object has been destroyed.
// A new one is made only when the queue runs out, and the result is null if the template gives no
// ImageAnimationItem. The caller must add the item to _movingItems, or ReturnItem will ignore it.
ImageAnimationItem* OldGenericRewardAnimator::TakeItem() {
  while (!_readyItems.empty()) {
    ImageAnimationItem* item = _readyItems.front().Get();
    _readyItems.pop_front();
    if (item != nullptr) return item;
  }
  engine::GameObject* made = engine::InstantiateTemplate(references.BaseItem, &GetGameObject());
  ImageAnimationItem* item = made != nullptr ? made->GetComponent<ImageAnimationItem>() : nullptr;
  if (item != nullptr) item->GetTransform().SetLocalScale(glm::vec3(1.0f));
  return item;
}

TextAnimatedItem* OldGenericRewardAnimator::TakeText() {
  while (!_readyTexts.empty()) {
    TextAnimatedItem* text = _readyTexts.front().Get();
    _readyTexts.pop_front();
    if (text != nullptr) return text;
  }
  engine::GameObject* made = engine::InstantiateTemplate(references.BaseText, &GetGameObject());
  return made != nullptr ? made->GetComponent<TextAnimatedItem>() : nullptr;
}

// Moves the item off the parent it flew under, so a pooled item does not stay in that parent's
// hierarchy. Without a DefaultLayer it waits under the animator itself.
void OldGenericRewardAnimator::Park(engine::Component& item) {
  engine::GameObject& object = item.GetGameObject();
  engine::RectTransform* layer = references.DefaultLayer.Get();
  object.SetParent(layer != nullptr ? &layer->GetGameObject() : &GetGameObject(), false);
  object.SetActive(false);
}

// The erase doubles as the guard: a null item or one not in _movingItems stops here, before it can
// enter the ready queue.
void OldGenericRewardAnimator::ReturnItem(ImageAnimationItem* item) {
  if (item == nullptr || !EraseRef(_movingItems, item)) return;
  _readyItems.emplace_back(item);
  Park(*item);
}

void OldGenericRewardAnimator::ReturnText(TextAnimatedItem* text) {
  if (text == nullptr || !EraseRef(_movingTexts, text)) return;
  _readyTexts.emplace_back(text);
  Park(*text);
}

// Goes through origin first, so that scale 1 is set relative to origin before the item moves to
// its final parent. That parent decides what the icon is drawn with; by default it is the root
// canvas above origin.
void OldGenericRewardAnimator::PlaceFrom(engine::RectTransform& item, engine::RectTransform& origin, engine::Transform* parent) {
  engine::GameObject& object = item.GetGameObject();
  object.SetParent(&origin.GetGameObject(), false);
  item.GetTransform().SetLocalScale(glm::vec3(1.0f));
  engine::Transform* under = parent != nullptr ? parent : FindRootCanvasTransform(origin.GetTransform());
  object.SetParent(&under->Owner(), true);
  // UI rects sit by anchors, so the world placement is kept by putting the pivot back on origin's.
  item.SetPosition(origin.Position());
}

void OldGenericRewardAnimator::AnimateCurrency(int qty, int steps, engine::RectTransform* origin, engine::RectTransform* destination,
                                               const engine::Sprite* icon, glm::vec2 size, bool useText, bool useCurrency,
                                               Callback tickCallback, Callback finalCallback, float delay,
                                               engine::Transform* parent, float circleSize) {
  // Leaves before any item is taken or CircleSize is changed, so a refused call has no effect on
  // the animator.
  if (steps == 0 || qty == 0 || origin == nullptr || destination == nullptr) return;
  const engine::Sprite& sprite = icon != nullptr ? *icon : references.DefaultCoinIcon;
  // AnimateSingleCurrency has no radius parameter, so the value travels to BuildSequence through
  // this field. BuildSequence reads it during this same call, which lets overlapping animations
  // use different radii.
  references.CircleSize = circleSize;
  std::vector<ImageAnimationItem*> icons;
  if (useCurrency) {
    for (int i = 0; i < steps; ++i) {
      ImageAnimationItem* item = TakeItem();
      engine::RectTransform* rect = item != nullptr ? item->Tr.Get() : nullptr;
      if (rect == nullptr) continue;
      icons.push_back(item);
      _movingItems.emplace_back(item);
      rect->sizeDelta = size;
      PlaceFrom(*rect, *origin, parent);
      if (engine::Image* image = item->Img.Get()) image->sprite = sprite;
    }
  }
  TextAnimatedItem* label = nullptr;
  if (useText) {
    label = TakeText();
    engine::RectTransform* rect = label != nullptr ? label->Tr.Get() : nullptr;
    if (rect != nullptr) {
      PlaceFrom(*rect, *origin, parent);
      // The lift must follow PlaceFrom, which sets the position back to origin's.
      rect->anchoredPosition.y += 100.0f;
      if (engine::Text* text = label->Text.Get()) text->SetText("+ " + std::to_string(qty));
      // The label stays hidden until the callback in BuildSequence shows it, half a second after
      // the delay.
      label->GetGameObject().SetActive(false);
      _movingTexts.emplace_back(label);
    } else {
      label = nullptr;
    }
  }
  AnimateSingleCurrency(label, icons, destination, std::move(tickCallback), std::move(finalCallback), delay);
}

void OldGenericRewardAnimator::AnimateSingleCurrency(TextAnimatedItem* text, const std::vector<ImageAnimationItem*>& currencyIcons,
                                                     engine::RectTransform* destination, Callback displayUpdateFunction,
                                                     Callback finalCallback, float delay) {
  // The base animator has nothing to do on landing, so it passes an empty onIconArrived. A
  // subclass can override this method to supply one.
  BuildSequence(text, currencyIcons, destination, std::move(displayUpdateFunction), std::move(finalCallback), delay, {});
}

// Times are absolute positions on the sequence, all shifted by delay. Start positions and targets
// are read while building, so the items must already be placed when this is called.
void OldGenericRewardAnimator::BuildSequence(TextAnimatedItem* text, const std::vector<ImageAnimationItem*>& currencyIcons,
                                             engine::RectTransform* destination, Callback displayUpdateFunction,
                                             Callback finalCallback, float delay, Callback onIconArrived) {
  engine::Sequence sequence = engine::Tweens::NewSequence();
  const float d = delay;
  const float radius = references.CircleSize;
  if (text != nullptr) {
    if (engine::RectTransform* rect = text->Tr.Get()) {
      const engine::Ref<TextAnimatedItem> label(text);
      sequence.InsertCallback(d + 0.5f, [label] {
        if (TextAnimatedItem* item = label.Get()) {
          // A reused label comes back with alpha 0 from its last fade and would stay invisible
          // without this.
          if (engine::Text* t = item->Text.Get()) t->color.a = 1.0f;
          item->GetGameObject().SetActive(true);
        }
      });
      // The rise takes 1 s and the fade below 2 s from the same start: with no delay the label
      // appears at 0.5 s, stops at 1.5 s and is fully faded at 2.5 s.
      sequence.Insert(d + 0.5f, AnchoredMoveTo(*rect, rect->anchoredPosition + glm::vec2(0.0f, 200.0f), 1.0f));
      if (engine::Text* t = text->Text.Get()) {
        const engine::Ref<engine::Text> th(t);
        sequence.Insert(d + 0.5f, engine::Tweens::FadeTo([th] { return th.Get() ? th->color : glm::vec4(0.0f); },
                                                        [th](const glm::vec4& c) {
                                                          if (engine::Text* x = th.Get()) x->color = c;
                                                        },
                                                        0.0f, 2.0f)
                                      .SetLink([th] { return th.Get() != nullptr; }));
      }
    }
  }
  // Gives a sequence without icons some length, so that its completion does not depend on a label
  // being there.
  if (currencyIcons.empty()) sequence.AppendInterval(1.0f);
  // The landing point is read once for the whole burst; a counter that moves later is not
  // followed.
  const glm::vec3 landing = destination != nullptr ? destination->Position() : glm::vec3(0.0f);
  for (size_t n = 0; n < currencyIcons.size(); ++n) {
    const int i = static_cast<int>(n);
    ImageAnimationItem* item = currencyIcons[n];
    engine::RectTransform* rect = item->Tr.Get();
    if (rect == nullptr) continue;
    item->GetGameObject().SetActive(true);
    sequence.Insert(d, AnchoredMoveTo(*rect, rect->anchoredPosition + InsideUnitCircle() * radius, 0.3f).SetEase(engine::Ease::OutQuad));
    const float leave = d + LeaveTime(i);
    const float flight = FlightTime(i);
    const engine::Ref<ImageAnimationItem> handle(item);
    // onIconArrived runs at the moment of landing, before the icon is hidden.
    sequence.Insert(leave, ScreenMoveTo(*rect, landing, flight).SetEase(engine::Ease::OutQuad).OnComplete([handle, onIconArrived] {
      if (onIconArrived) onIconArrived();
      if (ImageAnimationItem* arrived = handle.Get()) arrived->GetGameObject().SetActive(false);
    }));
    // The counter tick comes 0.2 s after landing. With no delay, icon 0 leaves at 0.1 s, lands at
    // 0.8 s and ticks at 1.0 s.
    sequence.InsertCallback(leave + 0.2f + flight, [displayUpdateFunction] {
      if (displayUpdateFunction) displayUpdateFunction();
    });
  }
  // The raw pointers are turned into Refs because the completion runs later, when some icons may
  // be gone.
  std::vector<engine::Ref<ImageAnimationItem>> mine(currencyIcons.begin(), currencyIcons.end());
  const engine::Ref<TextAnimatedItem> label(text);
  const engine::Ref<OldGenericRewardAnimator> self(this);
  // The sequence captures its own handle to find itself in _playingSequences. Items are returned
  // before finalCallback runs, so a new animation started from that callback can reuse them. The
  // callback also runs when the animator no longer exists.
  sequence.OnComplete([self, me = sequence, mine = std::move(mine), label, finalCallback = std::move(finalCallback)]() mutable {
    if (OldGenericRewardAnimator* animator = self.Get()) {
      for (const auto& item : mine) animator->ReturnItem(item.Get());
      auto& playing = animator->_playingSequences;
      playing.erase(std::remove(playing.begin(), playing.end(), me), playing.end());
      animator->ReturnText(label.Get());
    }
    if (finalCallback) finalCallback();
  });
  _playingSequences.push_back(sequence);
}

void OldGenericRewardAnimator::Clear() {
  // Completing a sequence runs its own clean-up, which edits the list: work on a copy.
  const std::vector<engine::Sequence> playing = _playingSequences;
  for (engine::Sequence sequence : playing) {
    // Completing one sequence runs callbacks that may have ended another in the copy, hence the
    // check.
    if (sequence.IsActive()) sequence.Complete();
  }
  _playingSequences.clear();
  // Completed sequences have already returned their items, so this loop and the next collect what
  // is still listed as moving.
  for (const auto& ref : _movingItems) {
    ImageAnimationItem* item = ref.Get();
    if (item == nullptr) continue;
    item->GetTransform().SetLocalScale(glm::vec3(1.0f));
    // A pooled icon gives up its sprite here; AnimateCurrency assigns one again when it takes the
    // icon.
    if (engine::Image* image = item->Img.Get()) image->sprite = {};
    item->GetGameObject().SetActive(false);
    _readyItems.emplace_back(item);
  }
  _movingItems.clear();
  for (const auto& ref : _movingTexts) {
    TextAnimatedItem* text = ref.Get();
    if (text == nullptr) continue;
    text->GetTransform().SetLocalScale(glm::vec3(1.0f));
    text->GetGameObject().SetActive(false);
    _readyTexts.emplace_back(text);
  }
  _movingTexts.clear();
}

}  // namespace vantry::Commons::Store::UI::GenericRewardAnimator
