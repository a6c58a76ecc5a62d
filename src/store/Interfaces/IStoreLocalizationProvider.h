// The store screen's texts by id; the game's adapter implements it.
#pragma once
#include <string>

namespace vantry::Commons::Store::Interfaces {

class IStoreLocalizationProvider {
 public:
  virtual ~IStoreLocalizationProvider() = default;
  virtual std::string GetTranslationText(const std::string& id) = 0;
};

}  // namespace vantry::Commons::Store::Interfaces
