/*
 * Splits one drag gesture between a tab glider and a scroll list, skipping whichever reference is
 * unset.
 */
#include "store/UI/DragLender.h"

#include <cmath>

namespace vantry::Commons::Store::UI {

ENGINE_REGISTER_COMPONENT(DragLender, "vantry.Commons.Store.UI.DragLender");

void DragLender::OnBeginDrag(engine::PointerEventData& data) {
  if (StoreTabGlider* glider = toLendTheDrag.Get()) glider->OnBeginDrag(data);
  if (engine::ScrollRect* scroll = toScrollRect.Get()) scroll->OnBeginDrag(data);
}

void DragLender::OnDrag(engine::PointerEventData& data) {
  // The axis is chosen anew for each event, so a gesture may switch receiver midway, which is why
  // both get begin and end. A delta of (-6, 4) moves the glider; a tie such as (5, 5) scrolls.
  if (std::abs(data.delta.x) > std::abs(data.delta.y)) {
    if (StoreTabGlider* glider = toLendTheDrag.Get()) glider->OnDrag(data);
  } else if (engine::ScrollRect* scroll = toScrollRect.Get()) {
    scroll->OnDrag(data);
  }
}

void DragLender::OnEndDrag(engine::PointerEventData& data) {
  if (StoreTabGlider* glider = toLendTheDrag.Get()) glider->OnEndDrag(data);
  if (engine::ScrollRect* scroll = toScrollRect.Get()) scroll->OnEndDrag(data);
}

}  // namespace vantry::Commons::Store::UI
