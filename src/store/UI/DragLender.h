// Sits on a tab's list and shares its drags: sideways drags move the glider (between tabs),
// upright ones scroll the list. Begin and end go to both.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "store/UI/StoreTabGlider.h"

namespace vantry::Commons::Store::UI {

class DragLender : public engine::Component,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("toLendTheDrag", &DragLender::toLendTheDrag);
    f.Field("toScrollRect", &DragLender::toScrollRect);
  }

  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

  engine::Ref<StoreTabGlider> toLendTheDrag;
  engine::Ref<engine::ScrollRect> toScrollRect;
};

}  // namespace vantry::Commons::Store::UI
