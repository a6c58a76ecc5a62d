// A one-line text entry (the developer menu's number boxes). A click focuses it; while focused
// it takes typed text through InsertText (the window's text input or a test), keeping only what
// its content type allows. It shows its text in textComponent, or the placeholder when empty.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAction.h"

namespace engine {

enum class InputContentType { Standard, IntegerNumber };
inline std::span<const EnumName<InputContentType>> EnumNames(InputContentType) {
  static const EnumName<InputContentType> names[] = {{InputContentType::Standard, "Standard"},
                                                     {InputContentType::IntegerNumber, "IntegerNumber"}};
  return names;
}

class InputField : public Selectable, public IPointerClickHandler {
 public:
  InputContentType contentType = InputContentType::Standard;
  int characterLimit = 0;  // 0: none
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  // After each change of the text (typing, SetText), with the new text.
  UiAction<const std::string&> onValueChanged;
  // When editing ends (DeactivateInputField), with the final text.
  UiAction<const std::string&> onEndEdit;

  template <class F>
  static void Describe(F& f) {
    Selectable::Describe(f);
    f.Field("contentType", &InputField::contentType);
    f.Field("characterLimit", &InputField::characterLimit);
    f.Field("textComponent", &InputField::textComponent);
    f.Field("placeholder", &InputField::placeholder);
    f.Field("text", &InputField::text_);
  }

  void OnCreated() override { Show(); }
  void OnDisabled() override { focused_ = false; }

  const std::string& GetText() const { return text_; }
  // Filtered and cut like typed text; listeners hear the change.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);

  bool IsFocused() const { return focused_; }
  void Select() { focused_ = IsInteractable(); }
  void ActivateInputField() { Select(); }
  // Ends editing: onEndEdit hears the text.
  void DeactivateInputField();

  // Typed characters, appended while focused.
  void InsertText(std::string_view typed);
  // Removes the last character while focused.
  void Backspace();

  // The text as a whole number: invariant digits with an optional sign, nothing else, within
  // 32 bits; empty otherwise.
  static std::optional<int32_t> ParseInt(std::string_view text);

  void OnPointerClick(PointerEventData& data) override;

 private:
  std::string Filter(std::string_view text, size_t existing) const;
  void Show();
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
