/*
 * Turns the authored entry list into a name lookup. Cache validates the entries and records each
 * name's position, Find maps a name back through that position, and Require checks a user's names
 * up front. Until Cache succeeds the table is empty, so Find returns null.
 */
#include "framework/Audio/Library.h"

#include <stdexcept>

#include "engine/reflect/TypeRegistry.h"

namespace vantry::Commons::Audio {

void Library::Cache(const engine::AudioMixer& mixer) {
  records.clear();
  std::map<std::string, size_t, std::less<>> built;
  for (size_t i = 0; i < entries.size(); ++i) {
    Entry& entry = entries[i];
    const std::string where = "[AudioLibrary] entry " + std::to_string(i) + " (\"" + entry.name + "\")";
    if (entry.name.empty()) throw std::invalid_argument(where + " has no name");
    if (!entry.clip) throw std::invalid_argument(where + " has no clip");
    const auto group = mixer.FindGroup(entry.output);
    if (!group) throw std::invalid_argument(where + " plays on \"" + entry.output + "\", which the mixer does not have");
    entry.outputGroup = *group;
    if (!built.emplace(entry.name, i).second) throw std::invalid_argument(where + ": the name appears twice");
  }
  // Installed only after every entry has passed, so an exception above leaves the table empty
  // rather than half built.
  records = std::move(built);
}

Entry* Library::Find(std::string_view name) {
  const auto it = records.find(name);
  // Positions, not pointers, are stored, so removing or reordering entries calls for a new Cache.
  return it == records.end() ? nullptr : &entries[it->second];
}

void Library::Require(std::span<const std::string> names, std::string_view user) const {
  for (const std::string& name : names) {
    if (records.find(name) == records.end()) {
      throw std::invalid_argument("[AudioLibrary] " + std::string(user) + " plays \"" + name +
                                  "\", which is not in the Library");
    }
  }
}

ENGINE_REGISTER_TYPE(Library, "vantry.Commons.Audio.Library");

}  // namespace vantry::Commons::Audio
