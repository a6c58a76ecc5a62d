// The skin registry (settings asset): every skin in authored order, each a skin file path, and a
// cache of the skins per class. Names compare ignoring case (ASCII, locale-independent).
#pragma once
#include <functional>
#include <stdexcept>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "store/SkinSystem/Data/SkinData.h"
#include "store/SkinSystem/Interfaces/ISkinPeristanceProvider.h"

namespace vantry::Commons::Skins::Data {

// A skin name that the registry does not hold.
class SkinNotFoundError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SkinDataHolder {
 public:
  std::vector<engine::AssetRef<SkinData>> record;

  template <class F>
  static void Describe(F& f) {
    f.Field("record", &SkinDataHolder::record);
  }

  const std::vector<engine::AssetRef<SkinData>>& Record() const { return record; }

  // Rebuilds the per-class cache from the record.
  void Initialize();

  // The first skin of that name (ignoring case) when it is a T; null when that first match is of
  // another kind. Throws SkinNotFoundError with the registry's message when no skin has the name.
  template <class T>
  T* GetSkinData(const std::string& name) const {
    SkinData* found = FindFirst(name);
    if (found == nullptr) ThrowNotFound(name, engine::TypeRegistry::DemangledName<T>());
    return dynamic_cast<T*>(found);
  }
  template <class T>
  bool SkinExist(const std::string& name) const {
    for (const auto& entry : record)
      if (entry && NamesEqual(entry->name, name) && dynamic_cast<T*>(entry.Get()) != nullptr) return true;
    return false;
  }
  template <class T>
  std::vector<T*> GetAllSkinsOfType() const {
    std::vector<T*> out;
    for (const auto& entry : record)
      if (auto* typed = dynamic_cast<T*>(entry.Get())) out.push_back(typed);
    return out;
  }
  template <class T>
  std::vector<T*> GetUnlockedSkinsOfType(ISkinPeristanceProvider& provider) const {
    std::vector<T*> out;
    for (const std::string& name : provider.UnlockedSkins())
      if (T* skin = GetSkinData<T>(name)) out.push_back(skin);
    return out;
  }
  // Throws std::out_of_range for a class with no skins.
  std::vector<std::string> GetSkinNamesOfType(int type) const;
  int GetUnlockedSkinCountOfType(int type, const std::function<bool(const std::string&)>& unlockPredicate) const;

  // ASCII case-insensitive equality: the registry's name comparison.
  static bool NamesEqual(const std::string& a, const std::string& b);

  // Content checks: every entry names a skin, and no two skins share a name (ignoring case).
  // Throws a load error naming the file and the field.
  void Check(const std::string& file) const;

 private:
  SkinData* FindFirst(const std::string& name) const;
  [[noreturn]] static void ThrowNotFound(const std::string& name, const std::string& typeName);
  std::map<int, std::vector<SkinData*>> skinCache;
};

}  // namespace vantry::Commons::Skins::Data
