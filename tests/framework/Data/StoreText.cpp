/*
 * Turns a store into plain text so that tests can compare two stores as strings and read the
 * difference when they fail. StoreText walks the entries in the order the store gives them and
 * picks a branch by the type each value holds, with the small helpers printing strings, lists and
 * arrays. Version, hash size and list capacity are printed as well, so stores with equal values
 * but different internal state give different texts.
 */
#include "framework/Data/StoreText.h"

#include <cstdio>
#include <cstring>

namespace palomir::test {
namespace {

using namespace vantry::Commons::Data;

// An absent text prints as null without quotes, so it differs from the string "null". Quotes,
// backslashes and bytes outside printable ASCII become hex escapes: a line feed prints as \x0a, so
// each text stays on one line.
std::string Quote(const Text& text) {
  if (!text) return "null";
  std::string out = "\"";
  // The loop variable is unsigned so that bytes from 0x80 up stay positive. A negative value would
  // be widened by the format call and print more than two digits.
  for (unsigned char c : *text) {
    if (c == '"' || c == '\\' || c < 0x20 || c >= 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// Keeps an absent list (null) apart from an empty one (size=0).
template <class L>
std::string ListHead(const std::optional<L>& list) {
  if (!list) return "null";
  return "list size=" + std::to_string(list->Count()) + " capacity=" + std::to_string(list->Capacity()) +
         " version=" + std::to_string(list->Version());
}

// Arrays have no capacity or version of their own to compare, so the size is enough.
template <class A>
std::string ArrayHead(const std::optional<A>& array) {
  return array ? "array " + std::to_string(array->size()) : "null";
}

std::string Bool(bool value) { return value ? "true" : "false"; }

}  // namespace

std::string StoreText(const PersistenceEntries& entries) {
  std::string o = "store version=" + std::to_string(entries.Version()) + " hashSize=" + std::to_string(entries.HashSize()) + "\n";
  for (const auto& [key, value] : entries.Entries()) {
    o += "entry " + std::to_string(key) + " ";
    // An entry that holds null still gets its own line, so it differs from an id that is not in
    // the store.
    if (std::holds_alternative<std::monostate>(value)) {
      o += "null\n";
    } else if (auto* i = std::get_if<int32_t>(&value)) {
      o += "int " + std::to_string(*i) + "\n";
    } else if (auto* b = std::get_if<bool>(&value)) {
      o += "bool " + Bool(*b) + "\n";
    } else if (auto* f = std::get_if<float>(&value)) {
      uint32_t bits;
      // Prints the exact bits, not a rounded decimal: 12.5 gives 0x41480000. Floats that differ in
      // the last bit, or 0.0 and -0.0, therefore give different texts.
      std::memcpy(&bits, f, sizeof bits);
      char hex[16];
      std::snprintf(hex, sizeof hex, "0x%08x", bits);
      o += std::string("float ") + hex + "\n";
    } else if (auto* s = std::get_if<std::string>(&value)) {
      o += "string " + Quote(*s) + "\n";
    } else if (auto* p = std::get_if<std::shared_ptr<vantry::Game::Persistence::PowerUpPersistence>>(&value)) {
      o += "PowerUpPersistence\n";
      const auto& a = (*p)->powerUpPersistenceDataArray;
      o += "  powerUpPersistenceDataArray " + ArrayHead(a) + "\n";
      if (a) {
        for (const auto& e : *a) {
          // Elements are pointers and may be null, which prints as null in its place so that the
          // later elements keep their positions.
          o += "    " + (e ? "guid " + Quote(e->guid) + " level " + std::to_string(e->level) : std::string("null")) + "\n";
        }
      }
    } else if (auto* sp = std::get_if<std::shared_ptr<vantry::Commons::Store::Data::StorePersistence>>(&value)) {
      const auto& s = **sp;
      o += "StorePersistence\n";
      o += "  unlockedProducts " + ListHead(s.unlockedProducts) + "\n";
      if (s.unlockedProducts) {
        for (const auto& t : *s.unlockedProducts) o += "    " + Quote(t) + "\n";
      }
      o += "  activeProducts " + ArrayHead(s.activeProducts) + "\n";
      if (s.activeProducts) {
        for (const auto& t : *s.activeProducts) o += "    " + Quote(t) + "\n";
      }
      o += "  unclamedProducts " + ListHead(s.unclamedProducts) + "\n";
      if (s.unclamedProducts) {
        for (const auto& t : *s.unclamedProducts) o += "    " + Quote(t) + "\n";
      }
      o += "  currentPartialUnlockProduct " + Quote(s.currentPartialUnlockProduct) + "\n";
      o += "  rvStepUnlockProductLevels " + ArrayHead(s.rvStepUnlockProductLevels) + "\n";
      if (s.rvStepUnlockProductLevels) {
        // These elements are held by value, so only the id inside can be null, and Quote handles
        // that.
        for (const auto& e : *s.rvStepUnlockProductLevels) o += "    id " + Quote(e.id) + " level " + std::to_string(e.level) + "\n";
      }
    } else if (auto* c = std::get_if<std::shared_ptr<vantry::ProjectInitializer::Store::ProductClassUnlockPersistence>>(&value)) {
      o += "ProductClassUnlockPersistence\n";
      const auto& l = (*c)->productClassUnlockedProductCountList;
      o += "  productClassUnlockedProductCountList " + ListHead(l) + "\n";
      if (l) {
        for (const auto& e : *l) {
          o += "    " +
               (e ? "productClass " + std::to_string(e->productClass) + " unlockedProductCount " +
                        std::to_string(e->unlockedProductCount)
                  : std::string("null")) +
               "\n";
        }
      }
    } else if (auto* d = std::get_if<
                   std::shared_ptr<vantry::Game::Gameplay::Systems::DailyLoginReward::DailyLoginRewardPersistence>>(&value)) {
      const auto& r = **d;
      o += "DailyLoginRewardPersistence\n";
      // Ticks and kind are printed as raw numbers, so no time zone affects the text and a date
      // that changed only its kind still shows.
      o += "  lastLoginDate date ticks=" + std::to_string(r.lastLoginDate.ticks) + " kind=" +
           std::to_string(r.lastLoginDate.kind) + "\n";
      o += "  totalUniqueLoginDays " + std::to_string(r.totalUniqueLoginDays) + "\n";
      o += "  dailyRewardClaimStatesArray " + ArrayHead(r.dailyRewardClaimStatesArray) + "\n";
      if (r.dailyRewardClaimStatesArray) {
        for (const auto& e : *r.dailyRewardClaimStatesArray) {
          o += "    " +
               (e ? "free " + Bool(e->hasFreeRewardBeenClaimed) + " premium " + Bool(e->hasPremiumRewardBeenClaimed)
                  : std::string("null")) +
               "\n";
        }
      }
    }
  }
  return o;
}

}  // namespace palomir::test
