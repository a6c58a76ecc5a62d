// Names for the cases of parameterised tests, so test lists, ctest and failure lines say what a
// case is ("Pitch_2_5_at_22050_Hz") instead of "/3" or a memory dump of the parameter.
#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace fakes {

// gtest takes only letters, digits and '_' in a name: a minus before a digit becomes "minus",
// every other run of other characters one '_'. Empty text is "empty"; long text is cut.
inline std::string TestName(std::string_view text) {
  std::string name;
  for (size_t i = 0; i < text.size() && name.size() < 80; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (std::isalnum(c)) {
      name += static_cast<char>(c);
    } else if (c == '-' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
      if (!name.empty() && name.back() != '_') name += '_';
      name += "minus";
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "empty" : name;
}

// The generator for INSTANTIATE_TEST_SUITE_P that names each case by its printed form (its
// PrintTo), for cases whose values say what they test.
struct NameFromPrint {
  template <class P>
  std::string operator()(const testing::TestParamInfo<P>& info) const {
    return TestName(testing::PrintToString(info.param));
  }
};

}  // namespace fakes
