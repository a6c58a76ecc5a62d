// A sprite (or a plain colour when it has none) filling its rectangle. A Filled image shows only
// fillAmount of itself, cut from one edge (progress bars, timers, the multiplier strip).
#pragma once
#include <span>

#include "engine/reflect/FieldCodecs.h"
#include "engine/render/ImageFill.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiAssets.h"

namespace engine {

enum class ImageType { Simple, Filled };
inline std::span<const EnumName<ImageType>> EnumNames(ImageType) {
  static const EnumName<ImageType> names[] = {{ImageType::Simple, "Simple"}, {ImageType::Filled, "Filled"}};
  return names;
}
inline std::span<const EnumName<FillMethod>> EnumNames(FillMethod) {
  static const EnumName<FillMethod> names[] = {{FillMethod::Horizontal, "Horizontal"},
                                               {FillMethod::Vertical, "Vertical"}};
  return names;
}
inline std::span<const EnumName<FillOrigin>> EnumNames(FillOrigin) {
  static const EnumName<FillOrigin> names[] = {{FillOrigin::Start, "Start"}, {FillOrigin::End, "End"}};
  return names;
}

class Image : public Graphic {
 public:
  Sprite sprite;  // files name it by path (see UiAssets); empty draws a solid quad
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Start;

  template <class F>
  static void Describe(F& f) {
    Graphic::Describe(f);
    f.Field("sprite", &Image::sprite);
    f.Field("type", &Image::type);
    f.Field("fillMethod", &Image::fillMethod);
    f.Field("fillOrigin", &Image::fillOrigin);
    f.Field("fillAmount", &Image::fillAmount_);
  }

  float FillAmount() const { return fillAmount_; }
  // Clamped to 0..1 (a bar fed an overshooting fraction stays full).
  void SetFillAmount(float amount);

  // The part of rect that shows: all of it for a Simple image, the filled part for a Filled one.
  ScreenRect VisibleRect(const ScreenRect& rect) const;

  void Draw(DrawList& list, const UiNode& node) const override;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
