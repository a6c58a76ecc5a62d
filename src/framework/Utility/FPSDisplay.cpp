#include "framework/Utility/FPSDisplay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace vantry::Commons::Utility {
namespace {

char* AppendText(char* out, char* end, std::string_view text) {
  const std::size_t room = static_cast<std::size_t>(end - out);
  return std::copy_n(text.begin(), std::min(room, text.size()), out);
}

// Appends a fixed-point number (locale-independent); infinity as the "∞" sign.
char* AppendFixed(char* out, char* end, double value, int decimals) {
  if (std::isinf(value)) {
    return AppendText(out, end, "\xE2\x88\x9E");
  }
  return std::to_chars(out, end, value, std::chars_format::fixed, decimals).ptr;
}

}  // namespace

void FPSDisplay::Update(float unscaledDeltaTime) { deltaTime += (unscaledDeltaTime - deltaTime) * 0.1f; }

FPSDisplay::Label FPSDisplay::BuildLabel(ScreenSize screen) const {
  Label label;
  label.fontSize = screen.height * 2 / 100;
  label.x = 0;
  label.y = 100;
  label.width = static_cast<float>(screen.width);
  label.height = static_cast<float>(label.fontSize);
  label.color = {0.0f, 0.0f, 0.5f, 1.0f};
  char* out = label.buffer.data();
  char* end = out + label.buffer.size();
  out = AppendFixed(out, end, static_cast<double>(deltaTime) * 1000.0, 1);
  out = AppendText(out, end, " ms (");
  out = AppendFixed(out, end, 1.0 / static_cast<double>(deltaTime), 0);
  out = AppendText(out, end, " fps)");
  label.length = static_cast<std::size_t>(out - label.buffer.data());
  return label;
}

}  // namespace vantry::Commons::Utility
