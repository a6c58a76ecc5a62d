// Operations on the framework's growable list (std::vector): take the front element, shuffle in
// place with the process-wide random source, and join the elements' texts.
#pragma once
#include <charconv>
#include <concepts>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/Utility/Math/MathUtility.h"

namespace vantry::Commons::Extensions {

class ListExtensions {
 public:
  // Removes and returns the element at index 0 (the front); an empty list gives T{} and stays empty.
  template <class T>
  static T Pop(std::vector<T>& list) {
    if (list.empty()) {
      return T{};
    }
    T front = std::move(list.front());
    list.erase(list.begin());
    return front;
  }

  // A uniform random permutation, swapping from the last element down; draws nothing for lists
  // of 0 or 1 elements.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    std::size_t n = list.size();
    while (n > 1) {
      const auto k = static_cast<std::size_t>(Utility::Math::MathUtility::NextRandom(static_cast<int>(n)));
      --n;
      using std::swap;
      swap(list[k], list[n]);
    }
  }

  // The text of every element in list order, joined with nothing between: a concatenation, not
  // a digest. Numbers are written locale-independently in their shortest exact form.
  template <class T>
  static std::string HashData(const std::vector<T>& list) {
    std::string joined;
    for (const T& element : list) {
      AppendText(joined, element);
    }
    return joined;
  }

 private:
  template <class T>
  static void AppendText(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      out += value ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<T>) {
      char buffer[64];
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
      out.append(buffer, result.ptr);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      out += std::string_view(value);
    } else {
      std::ostringstream stream;
      stream.imbue(std::locale::classic());
      stream << value;
      out += stream.str();
    }
  }
};

}  // namespace vantry::Commons::Extensions
