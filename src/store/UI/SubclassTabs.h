// Flat tabs of the subclass store: class c, subclass s sits at offset(c) + s, offset(c) being the
// subclass counts of the classes before c added up. Negative counts count as none.
#pragma once
#include <algorithm>
#include <utility>
#include <vector>

namespace vantry::Commons::Store::UI {

struct SubclassTabs {
  static int Count(const std::vector<int>& counts, int productClass) {
    return productClass >= 0 && productClass < static_cast<int>(counts.size())
               ? std::max(counts[static_cast<size_t>(productClass)], 0)
               : 0;
  }
  static int Offset(const std::vector<int>& counts, int productClass) {
    int offset = 0;
    for (int c = 0; c < productClass && c < static_cast<int>(counts.size()); ++c) offset += Count(counts, c);
    return offset;
  }
  static int Total(const std::vector<int>& counts) { return Offset(counts, static_cast<int>(counts.size())); }
  // (class, subclass) of flat tab `tab`: the first class whose range holds it, (0, 0) when none does.
  static std::pair<int, int> Split(const std::vector<int>& counts, int tab) {
    int offset = 0;
    for (int c = 0; c < static_cast<int>(counts.size()); ++c) {
      const int n = Count(counts, c);
      if (tab >= offset && tab < offset + n) return {c, tab - offset};
      offset += n;
    }
    return {0, 0};
  }
};

}  // namespace vantry::Commons::Store::UI
