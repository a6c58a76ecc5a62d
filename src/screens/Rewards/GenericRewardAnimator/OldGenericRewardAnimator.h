// The coin-fly reward animation: a burst of coin icons around a point that fly one after another
// to the coin counter, optionally with a "+ N" label floating up. One animator serves the run
// (reached through Instance); its icons and labels come from pools and are reused for ever, and
// several animations may run at once, each on its own sequence.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "screens/Rewards/GenericRewardAnimator/ImageAnimationItem.h"
#include "screens/Rewards/GenericRewardAnimator/TextAnimatedItem.h"

namespace engine {
class Transform;
}

namespace vantry::Commons::Store::UI::GenericRewardAnimator {

class OldGenericRewardAnimator : public engine::Component {
 public:
  using Callback = std::function<void()>;

  struct EditorReferences {
    std::string BaseItem = "RewardCoinIcon";  // icon template
    float CircleSize = 100.0f;                // burst radius; every call sets it
    std::string BaseText = "RewardCoinLabel";  // label template
    engine::Ref<engine::RectTransform> DefaultLayer;
    engine::Sprite DefaultCoinIcon;

    template <class F>
    static void Describe(F& f) {
      f.Field("BaseItem", &EditorReferences::BaseItem);
      f.Field("CircleSize", &EditorReferences::CircleSize);
      f.Field("BaseText", &EditorReferences::BaseText);
      f.Field("DefaultLayer", &EditorReferences::DefaultLayer);
      f.Field("DefaultCoinIcon", &EditorReferences::DefaultCoinIcon);
    }
  };

  template <class F>
  static void Describe(F& f) {
    f.Field("references", &OldGenericRewardAnimator::references);
  }

  // The animator of the run: the remembered one while it exists, else the first in the loaded
  // scenes (remembered from then on); nullptr when there is none.
  static OldGenericRewardAnimator* Instance();

  // The first animator becomes the instance; a later one destroys its own object.
  void OnCreated() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  // qty is the label's amount and steps the number of icons; with either 0 nothing happens and
  // no callback runs. icon null: the default coin. parent null: the root canvas of origin.
  void AnimateCurrency(int qty, int steps, engine::RectTransform* origin, engine::RectTransform* destination,
                       const engine::Sprite* icon, glm::vec2 size, bool useText, bool useCurrency, Callback tickCallback,
                       Callback finalCallback, float delay, engine::Transform* parent, float circleSize);
  // Builds and plays one animation's sequence.
  virtual void AnimateSingleCurrency(TextAnimatedItem* text, const std::vector<ImageAnimationItem*>& currencyIcons,
                                     engine::RectTransform* destination, Callback displayUpdateFunction, Callback finalCallback,
                                     float delay);
  // Completes every running animation and returns every item to its pool.
  void Clear();
  // The root canvas of the nearest canvas above t, or t itself when there is none.
  static engine::Transform* FindRootCanvasTransform(engine::Transform& t);

  // When icon i (0-based) leaves for the counter and how long it flies, from the burst's start.
  static float LeaveTime(int i);
  static float FlightTime(int i);

  int ReadyItemCount() const { return static_cast<int>(_readyItems.size()); }
  int MovingItemCount() const { return static_cast<int>(_movingItems.size()); }
  int ReadyTextCount() const { return static_cast<int>(_readyTexts.size()); }
  int PlayingSequenceCount() const { return static_cast<int>(_playingSequences.size()); }
  const std::vector<engine::Ref<ImageAnimationItem>>& MovingItems() const { return _movingItems; }

  EditorReferences references;

  static void ResetForTests();

 protected:
  // The sequence, with onIconArrived run as each icon reaches the counter.
  void BuildSequence(TextAnimatedItem* text, const std::vector<ImageAnimationItem*>& currencyIcons,
                     engine::RectTransform* destination, Callback displayUpdateFunction, Callback finalCallback, float delay,
                     Callback onIconArrived);

 private:
  ImageAnimationItem* TakeItem();
  TextAnimatedItem* TakeText();
  // Idempotent: an item that is not in use is left alone, so no item is queued twice.
  void ReturnItem(ImageAnimationItem* item);
  void ReturnText(TextAnimatedItem* text);
  void Park(engine::Component& item);
  void PlaceFrom(engine::RectTransform& item, engine::RectTransform& origin, engine::Transform* parent);

  std::deque<engine::Ref<ImageAnimationItem>> _readyItems;
  std::vector<engine::Ref<ImageAnimationItem>> _movingItems;
  std::deque<engine::Ref<TextAnimatedItem>> _readyTexts;
  std::vector<engine::Ref<TextAnimatedItem>> _movingTexts;
  std::vector<engine::Sequence> _playingSequences;
  static inline engine::Ref<OldGenericRewardAnimator> _instance;
};

}  // namespace vantry::Commons::Store::UI::GenericRewardAnimator
