// The sound library settings asset: the named entries the game plays, looked up by name once
// Cache has built the table (names unique).
#pragma once
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "framework/Audio/Entry.h"
#include "framework/Data/ISystemParameters.h"

namespace vantry::Commons::Audio {

class Library : public Data::ISystemParameters {
 public:
  std::vector<Entry> entries;

  template <class F>
  static void Describe(F& f) {
    f.Field("entries", &Library::entries);
  }

  // Builds the name table from entries in order and resolves each entry's mixer group. Throws
  // std::invalid_argument naming the entry for an empty or repeated name, a missing clip or a
  // group the mixer does not have; the table is then left empty.
  void Cache(const engine::AudioMixer& mixer);
  // The entry of that name, or nullptr (also before Cache).
  Entry* Find(std::string_view name);
  // Throws std::invalid_argument naming the first of `names` the library lacks and `user`.
  void Require(std::span<const std::string> names, std::string_view user) const;

 private:
  std::map<std::string, size_t, std::less<>> records;
};

}  // namespace vantry::Commons::Audio
