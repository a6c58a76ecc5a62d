// The "+ N" label a reward animation floats up: its text and rect, on the label template's root.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace vantry::Commons::Store::UI::GenericRewardAnimator {

class TextAnimatedItem : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("Text", &TextAnimatedItem::Text);
    f.Field("Tr", &TextAnimatedItem::Tr);
  }
  engine::Ref<engine::Text> Text;
  engine::Ref<engine::RectTransform> Tr;
};

}  // namespace vantry::Commons::Store::UI::GenericRewardAnimator
