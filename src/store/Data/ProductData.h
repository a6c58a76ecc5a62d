// One product of the store's catalogue: a skin of the same name, its tile picture, its class
// (0 rider, 1 stick) and subclass (0 basic, 1 legendary). Read-only once the catalogue is loaded.
#pragma once
#include <string>
#include <utility>

namespace vantry::Commons::Store::Data {

class ProductData {
 public:
  ProductData() = default;
  ProductData(std::string name, std::string icon, int productClass, int productSubclass)
      : name(std::move(name)), icon(std::move(icon)), productClass(productClass), productSubclass(productSubclass) {}

  // Equal to the skin's name; the store matches it exactly (case-sensitive).
  std::string name;
  // The sprite asset shown on the tile and in pop-ups.
  std::string icon;
  int productClass = 0;
  int productSubclass = 0;

  const std::string& Name() const { return name; }
  const std::string& Icon() const { return icon; }
  int ProductClass() const { return productClass; }
  int ProductSubclass() const { return productSubclass; }

  template <class F>
  static void Describe(F& f) {
    f.Field("name", &ProductData::name);
    f.Field("icon", &ProductData::icon);
    f.Field("productClass", &ProductData::productClass);
    f.Field("productSubclass", &ProductData::productSubclass);
  }
};

}  // namespace vantry::Commons::Store::Data
