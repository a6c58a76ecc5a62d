/*
 * Keeps one line of text that is edited only at its end. SetText and InsertText pass their input
 * through Filter, and Show updates the text component and placeholder before listeners are called.
 * InsertText and Backspace do nothing until Select has given focus; DeactivateInputField takes it
 * away and reports the final text.
 */
#include "engine/ui/InputField.h"

#include <limits>

#include "engine/core/GameObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(InputField, "engine.ui.InputField");

std::string InputField::Filter(std::string_view text, size_t existing) const {
  std::string out;
  for (char c : text) {
    // Counts the bytes kept so far, so dropped ones use up none of the limit: an integer field
    // with limit 3 turns "1a23" into "123".
    if (characterLimit > 0 && existing + out.size() >= static_cast<size_t>(characterLimit)) break;
    if (c == '\n' || c == '\r') continue;
    if (contentType == InputContentType::IntegerNumber) {
      // A minus passes only as the first byte of the whole text, which is why the length already
      // present is needed.
      const bool sign = c == '-' && existing + out.size() == 0;
      if (!sign && (c < '0' || c > '9')) continue;
    }
    out.push_back(c);
  }
  return out;
}

void InputField::SetTextWithoutNotify(std::string_view text) {
  text_ = Filter(text, 0);
  Show();
}

void InputField::SetText(std::string_view text) {
  // Compared after filtering, so input that filters down to the present text raises no event.
  const std::string before = text_;
  SetTextWithoutNotify(text);
  if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::InsertText(std::string_view typed) {
  if (!focused_) return;
  const std::string added = Filter(typed, text_.size());
  if (added.empty()) return;
  text_ += added;
  Show();
  onValueChanged.Invoke(text_);
}

void InputField::Backspace() {
  if (!focused_ || text_.empty()) return;
  // Drop a whole UTF-8 sequence.
  size_t cut = text_.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
  text_.erase(cut);
  Show();
  onValueChanged.Invoke(text_);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the listeners run, so one that calls this method again returns at once instead
  // of ending the edit twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { Select(); }

std::optional<int32_t> InputField::ParseInt(std::string_view text) {
  if (text.empty()) return std::nullopt;
  size_t i = 0;
  const bool negative = text[0] == '-';
  if (text[0] == '-' || text[0] == '+') i = 1;
  if (i == text.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Lets through one more than the int32 maximum, because -2147483648 has that magnitude.
    // Stopping here also keeps long input from overflowing the 64-bit value.
    if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  // With the sign applied, 2147483648 is refused while -2147483648 stays.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(value);
}

void InputField::Show() {
  if (Text* t = textComponent.Get()) t->SetText(text_);
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

}  // namespace engine
