/*
 * Searches, groups and checks the skins in the record. Lookups by name scan the record in authored
 * order, while queries by class read skinCache, so Initialize has to run before them and again
 * after the record changes. The cache holds plain pointers to skins it does not own. Check reads
 * only the record and can run before Initialize.
 */
#include "store/SkinSystem/Data/SkinDataHolder.h"

#include <set>

namespace vantry::Commons::Skins::Data {

namespace {
// Only A to Z change, so 'Q' becomes 'q' while digits and non-ASCII bytes stay as they are.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
std::string Folded(const std::string& s) {
  std::string out(s);
  for (char& c : out) c = Lower(c);
  return out;
}
}  // namespace

bool SkinDataHolder::NamesEqual(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

void SkinDataHolder::Initialize() {
  // Clearing first lets a repeated call rebuild the lists without entering a skin twice.
  skinCache.clear();
  for (const auto& entry : record)
    if (entry) skinCache[entry->Class()].push_back(entry.Get());
}

SkinData* SkinDataHolder::FindFirst(const std::string& name) const {
  for (const auto& entry : record)
    if (entry && NamesEqual(entry->name, name)) return entry.Get();
  return nullptr;
}

void SkinDataHolder::ThrowNotFound(const std::string& name, const std::string& typeName) {
  throw SkinNotFoundError("Unable to find '" + name + "' of type " + typeName +
                          " in the Skin Registry. Are you sure you spelled that right?");
}

std::vector<std::string> SkinDataHolder::GetSkinNamesOfType(int type) const {
  auto it = skinCache.find(type);
  // Initialize creates a key only for a class that has a skin, so a class without skins throws
  // here and never yields an empty list.
  if (it == skinCache.end()) {
    throw std::out_of_range("The given key '" + std::to_string(type) + "' was not present in the dictionary.");
  }
  std::vector<std::string> names;
  for (const SkinData* skin : it->second) names.push_back(skin->name);
  return names;
}

int SkinDataHolder::GetUnlockedSkinCountOfType(int type,
                                               const std::function<bool(const std::string&)>& unlockPredicate) const {
  // This test precedes the class lookup: without a predicate even an unknown class gives 0, but
  // with one it throws.
  if (!unlockPredicate) return 0;
  int count = 0;
  for (const std::string& name : GetSkinNamesOfType(type))
    if (unlockPredicate(name)) ++count;
  return count;
}

void SkinDataHolder::Check(const std::string& file) const {
  engine::LoadContext ctx(file);
  std::set<std::string> names;
  for (size_t i = 0; i < record.size(); ++i) {
    const std::string where = "record[" + std::to_string(i) + "]";
    if (!record[i]) {
      ctx.Push(where);
      ctx.Fail("names no skin");
    }
    const std::string& name = record[i]->name;
    if (name.empty()) {
      ctx.Push(where + ".name");
      ctx.Fail("a skin needs a name (in " + record[i].path + ")");
    }
    // The set holds folded names, so "CapRed" followed by "capred" fails on the second insert.
    if (!names.insert(Folded(name)).second) {
      ctx.Push(where + ".name");
      ctx.Fail("the name \"" + name + "\" stands twice (names compare ignoring case)");
    }
    // A skin with its own path reports errors under its own file; one without a path reports them
    // under the registry's.
    record[i]->Check(record[i].path.empty() ? file : engine::Assets::DisplayName(record[i].path));
  }
}

}  // namespace vantry::Commons::Skins::Data
