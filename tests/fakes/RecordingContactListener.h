// A contact listener for tests: records each event as one line of text ("begin rail" /
// "enter coin"), naming colliders by the owner ids the test gave them, and can run a hook
// inside a handler.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/IContactListener.h"

namespace palomir::testing {

class RecordingContactListener : public engine::physics::IContactListener {
 public:
  using Phase = engine::physics::Phase;

  std::map<uint64_t, std::string> names;  // owner id -> name in the log
  std::vector<std::string> log;
  std::vector<engine::physics::Contact> contacts;  // every contact event, in order
  // Runs after each event is logged (for handlers that change the world).
  std::function<void(const std::string& line)> hook;

  void OnContact(Phase phase, const engine::physics::Contact& c) override {
    static const char* words[] = {"begin", "stay", "end"};
    contacts.push_back(c);
    Record(std::string(words[static_cast<int>(phase)]) + " " + Name(c.otherOwner));
  }
  void OnTrigger(Phase phase, const engine::physics::TriggerPair& t) override {
    static const char* words[] = {"enter", "stay-in", "exit"};
    Record(std::string(words[static_cast<int>(phase)]) + " " + Name(t.triggerOwner) + "/" + Name(t.otherOwner));
  }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }

 private:
  std::string Name(uint64_t owner) const {
    const auto it = names.find(owner);
    return it == names.end() ? std::to_string(owner) : it->second;
  }
  void Record(const std::string& line) {
    log.push_back(line);
    if (hook) hook(line);
  }
};

}  // namespace palomir::testing
