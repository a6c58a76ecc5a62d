// The coin icon a reward animation flies: its image and rect, on the icon template's root.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace vantry::Commons::Store::UI::GenericRewardAnimator {

class ImageAnimationItem : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("Img", &ImageAnimationItem::Img);
    f.Field("Tr", &ImageAnimationItem::Tr);
  }
  engine::Ref<engine::Image> Img;
  engine::Ref<engine::RectTransform> Tr;
};

}  // namespace vantry::Commons::Store::UI::GenericRewardAnimator
