/*
 * Turns the parsed object graph into store entries by walking it from the root dictionary
 * downwards. Read hands the graph to a Mapper, whose Root reads the dictionary's fields and sends
 * a pair's value through Value, which picks the C++ record by the object's type name and runs the
 * matching Fill method. The small helpers check kind and type before handing out an object or a
 * number, so the Fill methods need few checks of their own. Records are kept per graph object in
 * mapped_, so two references to one object yield one shared record.
 */
#include "framework/Data/Nrbf/StoreReader.h"

#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "framework/Data/Nrbf/NrbfError.h"
#include "framework/Data/Nrbf/NrbfReader.h"
#include "framework/Data/Nrbf/NrbfTypeNames.h"

namespace vantry::Commons::Data::Nrbf {
namespace {

using namespace vantry::Commons::Data::SaveRecords;
using T = NrbfTypeNames;

// Borrows the graph, so it must not outlive it; the records it returns own their texts and do not
// depend on it.
class Mapper {
 public:
  // One empty slot per object, sized once. Mapped keeps a reference to a slot while it fills a
  // record, so this vector must not grow during the walk.
  explicit Mapper(const NrbfGraph& graph) : graph_(graph), mapped_(graph.objects.size()) {}

  PersistenceEntries Root() {
    const NrbfObject& root = Class(graph_.rootId, T::kDictionary, "the root");
    const int32_t version = Int32(root, "Version");
    const int32_t hashSize = Int32(root, "HashSize");
    if (hashSize < 0) Fail("the store's HashSize is " + std::to_string(hashSize));
    std::vector<PersistenceEntries::Entry> entries;
    // A missing and a null KeyValuePairs both leave the entries empty, whatever HashSize says.
    if (const NrbfValue* pairs = Member(root, "KeyValuePairs"); pairs != nullptr && pairs->kind != NrbfValue::Kind::Null) {
      const NrbfObject& array = Array(*pairs, "KeyValuePairs");
      if (hashSize == 0 && !graph_.Values(array).empty()) Fail("the store has entries but a HashSize of 0");
      entries.reserve(graph_.Values(array).size());
      std::unordered_set<int32_t> keys;
      keys.reserve(graph_.Values(array).size());
      for (const NrbfValue& element : graph_.Values(array)) {
        const NrbfObject& pair = Class(element, T::kPair, "a store entry");
        const int32_t key = Int32(pair, "key");
        // insert reports false for an id already seen, so a file with two values for one id is
        // refused rather than one of them being picked silently.
        if (!keys.insert(key).second) Fail("the store holds id " + std::to_string(key) + " twice");
        const NrbfValue* value = Member(pair, "value");
        // A pair without a value member is kept with an empty value, so its id is not lost.
        entries.emplace_back(key, value == nullptr ? PersistenceValue{} : Value(*value, key));
      }
    }
    return PersistenceEntries::FromFile(version, hashSize, std::move(entries));
  }

 private:
  [[noreturn]] static void Fail(const std::string& what) { throw NrbfError("save file: " + what); }

  // Gives a reference, so callers need no null check: an id that is not in the graph throws with
  // the place that named it.
  const NrbfObject& Object(int32_t id, const char* where) const {
    const NrbfObject* object = graph_.Find(id);
    if (object == nullptr) Fail(std::string(where) + " refers to missing object " + std::to_string(id));
    return *object;
  }

  std::string_view LayoutName(const NrbfObject& object) const { return graph_.layouts[object.layout].name; }

  const NrbfObject& Class(int32_t id, std::string_view type, const char* where) const {
    const NrbfObject& object = Object(id, where);
    // The kind is tested first, so the layout is looked up here for class objects only.
    if (object.kind != NrbfObject::Kind::Class || LayoutName(object) != type) {
      Fail(std::string(where) + " is not a " + std::string(type));
    }
    return object;
  }
  const NrbfObject& Class(const NrbfValue& value, std::string_view type, const char* where) const {
    // Null is refused here just as a primitive is; callers that accept null test for it before the
    // call.
    if (value.kind != NrbfValue::Kind::Reference) Fail(std::string(where) + " is not a " + std::string(type));
    return Class(value.id, type, where);
  }

  const NrbfObject& Array(const NrbfValue& value, const char* where) const {
    if (value.kind != NrbfValue::Kind::Reference) Fail(std::string(where) + " is not an array");
    const NrbfObject& object = Object(value.id, where);
    if (object.kind != NrbfObject::Kind::Array) Fail(std::string(where) + " is not an array");
    return object;
  }

  // Null when the record has no member of that name (older or newer layouts).
  const NrbfValue* Member(const NrbfObject& object, std::string_view name) const {
    const int index = graph_.layouts[object.layout].Member(name);
    return index < 0 ? nullptr : &graph_.Values(object)[index];
  }

  static uint64_t Primitive(const NrbfValue& value, PrimitiveType type, std::string_view where) {
    // There is no conversion between primitive types: an Int64 where an Int32 is due fails even if
    // its value would fit.
    if (value.kind != NrbfValue::Kind::Primitive || value.primitive != type) {
      Fail(std::string(where) + " has the wrong type");
    }
    return value.bits;
  }

  int32_t Int32(const NrbfObject& object, std::string_view name) const {
    const NrbfValue* value = Member(object, name);
    // A missing member reads as 0, but one that is present with another type, or null, fails.
    return value == nullptr ? 0 : static_cast<int32_t>(Primitive(*value, PrimitiveType::Int32, name));
  }
  bool Bool(const NrbfObject& object, std::string_view name) const {
    const NrbfValue* value = Member(object, name);
    return value != nullptr && Primitive(*value, PrimitiveType::Boolean, name) != 0;
  }

  Text TextValue(const NrbfValue& value, std::string_view where) const {
    if (value.kind == NrbfValue::Kind::Null) return std::nullopt;
    if (value.kind == NrbfValue::Kind::Reference) {
      const NrbfObject& object = Object(value.id, "a text");
      // A reference to something other than a string drops through to the failure below. The text
      // is copied, so the result does not point into the graph.
      if (object.kind == NrbfObject::Kind::String) return std::string(object.text);
    }
    Fail(std::string(where) + " is not a text");
  }
  Text TextMember(const NrbfObject& object, std::string_view name) const {
    const NrbfValue* value = Member(object, name);
    return value == nullptr ? std::nullopt : TextValue(*value, name);
  }

  static bool IsNull(const NrbfValue* value) { return value == nullptr || value->kind == NrbfValue::Kind::Null; }

  std::optional<std::vector<Text>> TextArray(const NrbfValue* value, const char* where) const {
    if (IsNull(value)) return std::nullopt;
    std::vector<Text> texts;
    const NrbfObject& array = Array(*value, where);
    texts.reserve(graph_.Values(array).size());
    for (const NrbfValue& element : graph_.Values(array)) texts.push_back(TextValue(element, where));
    return texts;
  }

  // A list record: the stored array is the capacity, only the first _size elements count.
  template <class Element, class MapElement>
  std::optional<List<Element>> ListValue(const NrbfValue* value, std::string_view type, const char* where,
                                         MapElement mapElement) const {
    if (IsNull(value)) return std::nullopt;
    const NrbfObject& list = Class(*value, type, where);
    const NrbfValue* items = Member(list, "_items");
    // A null list is accepted above, but a list without its array is not, since its capacity comes
    // from that array.
    if (IsNull(items)) Fail(std::string(where) + " has no items");
    const NrbfObject& array = Array(*items, where);
    const int32_t size = Int32(list, "_size");
    // Checked before the reserve and the loop: a negative size would turn into a huge unsigned
    // count, and one too large would read past the array. With an array of 4, sizes 0 to 4 pass.
    if (size < 0 || size > static_cast<int32_t>(graph_.Values(array).size())) {
      Fail(std::string(where) + " has " + std::to_string(size) + " items in an array of " +
           std::to_string(graph_.Values(array).size()));
    }
    std::vector<Element> elements;
    elements.reserve(size);
    for (int32_t i = 0; i < size; ++i) elements.push_back(mapElement(graph_.Values(array)[i]));
    // The array's length becomes the capacity, so 3 items in an array of 4 give a list of 3 with
    // capacity 4, which the writer can put back the same way.
    return List<Element>(std::move(elements), static_cast<int32_t>(graph_.Values(array).size()), Int32(list, "_version"));
  }

  // Class-typed elements: null stays null, an element shared in the file stays shared.
  template <class Record, class Fill>
  std::shared_ptr<Record> Shared(const NrbfValue& value, std::string_view type, const char* where, Fill fill) {
    if (value.kind == NrbfValue::Kind::Null) return nullptr;
    const NrbfObject& object = Class(value, type, where);
    return Mapped<Record>(object, [&](Record& record) { fill(object, record); });
  }

  // The record made for this object; made on first use, so shared objects stay shared. The
  // object's type was checked, so the record behind the slot has the type asked for.
  template <class Record, class Fill>
  std::shared_ptr<Record> Mapped(const NrbfObject& object, Fill fill) {
    // The object's position in the graph's vector is its slot number; this works because object is
    // a reference into graph_.objects and not a copy.
    std::shared_ptr<void>& slot = mapped_[static_cast<size_t>(&object - graph_.objects.data())];
    if (!slot) {
      auto record = std::make_shared<Record>();
      fill(*record);
      // Stored after the fill, so a fill that throws leaves the slot empty. The record types
      // mapped here cannot contain themselves, so a fill does not come back to its own slot before
      // it is set.
      slot = record;
    }
    return std::static_pointer_cast<Record>(slot);
  }

  template <class Record, class Fill>
  std::optional<std::vector<std::shared_ptr<Record>>> SharedArray(const NrbfValue* value, std::string_view type,
                                                                  const char* where, Fill fill) {
    if (IsNull(value)) return std::nullopt;
    const NrbfObject& array = Array(*value, where);
    std::vector<std::shared_ptr<Record>> elements;
    elements.reserve(graph_.Values(array).size());
    for (const NrbfValue& element : graph_.Values(array)) elements.push_back(Shared<Record>(element, type, where, fill));
    return elements;
  }

  // A missing or null array leaves the optional empty, which is kept apart from an array of length
  // 0.
  void FillPowerUps(const NrbfObject& object, PowerUpPersistence& record) {
    record.powerUpPersistenceDataArray = SharedArray<PowerUpPersistenceData>(
        Member(object, "powerUpPersistenceDataArray"), T::kPowerUpPersistenceData, "powerUpPersistenceDataArray",
        [this](const NrbfObject& element, PowerUpPersistenceData& data) {
          data.guid = TextMember(element, "guid");
          data.level = Int32(element, "level");
        });
  }

  void FillStore(const NrbfObject& object, StorePersistence& record) {
    auto text = [this](const NrbfValue& v) { return TextValue(v, "a product name"); };
    record.unlockedProducts = ListValue<Text>(Member(object, "unlockedProducts"), T::kStringList, "unlockedProducts", text);
    record.activeProducts = TextArray(Member(object, "activeProducts"), "activeProducts");
    record.unclamedProducts = ListValue<Text>(Member(object, "unclamedProducts"), T::kStringList, "unclamedProducts", text);
    record.currentPartialUnlockProduct = TextMember(object, "currentPartialUnlockProduct");
    const NrbfValue* levels = Member(object, "rvStepUnlockProductLevels");
    // Leaves the optional empty for a missing or null array. Returning here is right only while
    // this stays the last member read.
    if (IsNull(levels)) return;
    const NrbfObject& array = Array(*levels, "rvStepUnlockProductLevels");
    auto& out = record.rvStepUnlockProductLevels.emplace();
    out.reserve(graph_.Values(array).size());
    for (const NrbfValue& element : graph_.Values(array)) {
      // Levels are values in the C++ record, so they are copied and do not go through Mapped; a
      // null element fails here.
      const NrbfObject& level = Class(element, T::kProductUnlockLevel, "rvStepUnlockProductLevels");
      out.push_back({TextMember(level, "id"), Int32(level, "level")});
    }
  }

  void FillClassUnlocks(const NrbfObject& object, ProductClassUnlockPersistence& record) {
    record.productClassUnlockedProductCountList = ListValue<std::shared_ptr<ProductClassUnlockedProductCount>>(
        Member(object, "productClassUnlockedProductCountList"), T::kClassCountList, "productClassUnlockedProductCountList",
        [this](const NrbfValue& v) {
          return Shared<ProductClassUnlockedProductCount>(
              v, T::kProductClassUnlockedProductCount, "productClassUnlockedProductCountList",
                        [this](const NrbfObject& element, ProductClassUnlockedProductCount& count) {
                          count.productClass = Int32(element, "productClass");
                          count.unlockedProductCount = Int32(element, "unlockedProductCount");
                        });
        });
  }

  void FillDailyLogin(const NrbfObject& object, DailyLoginRewardPersistence& record) {
    // Unlike the integers, a missing date is left at the record's default rather than set from 0.
    if (const NrbfValue* date = Member(object, "lastLoginDate")) {
      record.lastLoginDate = DateTime::FromBinary(Primitive(*date, PrimitiveType::DateTime, "lastLoginDate"));
    }
    record.totalUniqueLoginDays = Int32(object, "totalUniqueLoginDays");
    record.dailyRewardClaimStatesArray = SharedArray<DailyLoginRewardClaimStates>(
        Member(object, "dailyRewardClaimStatesArray"), T::kDailyLoginRewardClaimStates, "dailyRewardClaimStatesArray",
        [this](const NrbfObject& element, DailyLoginRewardClaimStates& states) {
          states.hasFreeRewardBeenClaimed = Bool(element, "hasFreeRewardBeenClaimed");
          states.hasPremiumRewardBeenClaimed = Bool(element, "hasPremiumRewardBeenClaimed");
        });
  }

  template <class Record, class Fill>
  PersistenceValue RecordValue(const NrbfObject& object, Fill fill) {
    // fill points to one of the Fill methods and is called on this Mapper. Two ids whose values
    // refer to the same object get the same record.
    return Mapped<Record>(object, [&](Record& record) { (this->*fill)(object, record); });
  }

  // Null and primitives are answered inside the switch; a reference leaves it and is resolved
  // below by the kind of object it names.
  PersistenceValue Value(const NrbfValue& value, int32_t key) {
    const auto where = [key] { return "the value of id " + std::to_string(key); };
    switch (value.kind) {
      case NrbfValue::Kind::Null:
        return {};
      case NrbfValue::Kind::Primitive:
        switch (value.primitive) {
          case PrimitiveType::Int32:
            return static_cast<int32_t>(value.bits);
          case PrimitiveType::Boolean:
            return value.bits != 0;
          case PrimitiveType::Single: {
            // The low 32 bits are the float's own bit pattern and not a number to convert:
            // 0x3F800000 becomes 1.0. memcpy moves them without breaking the aliasing rules.
            const auto bits = static_cast<uint32_t>(value.bits);
            float f;
            std::memcpy(&f, &bits, sizeof f);
            return f;
          }
          default:
            Fail(where() + " is a primitive of type " + std::to_string(static_cast<int>(value.primitive)) +
                 ", which the store does not hold");
        }
      case NrbfValue::Kind::Reference:
        break;
    }
    const NrbfObject& object = Object(value.id, "a store value");
    if (object.kind == NrbfObject::Kind::String) return std::string(object.text);
    if (object.kind == NrbfObject::Kind::Class) {
      // Just the four record types below may be a store value. Another allow-listed class, such as
      // a list or a pair, fails here although its name is known.
      const std::string_view type = LayoutName(object);
      if (type == T::kPowerUpPersistence) return RecordValue<PowerUpPersistence>(object, &Mapper::FillPowerUps);
      if (type == T::kStorePersistence) return RecordValue<StorePersistence>(object, &Mapper::FillStore);
      if (type == T::kProductClassUnlockPersistence) {
        return RecordValue<ProductClassUnlockPersistence>(object, &Mapper::FillClassUnlocks);
      }
      if (type == T::kDailyLoginRewardPersistence) {
        return RecordValue<DailyLoginRewardPersistence>(object, &Mapper::FillDailyLogin);
      }
      Fail(where() + " is a " + std::string(type) + ", which the store does not hold");
    }
    Fail(where() + " is an array, which the store does not hold");
  }

  const NrbfGraph& graph_;
  std::vector<std::shared_ptr<void>> mapped_;  // per object of the graph
};

}  // namespace

PersistenceEntries StoreReader::Read(std::span<const std::byte> bytes) {
  const NrbfGraph graph = NrbfReader::Read(bytes);
  // Tested before mapping, as Root would fail on a root id that names no object.
  if (graph.objects.empty()) return PersistenceEntries();  // no root: an empty store
  return Mapper(graph).Root();
}

}  // namespace vantry::Commons::Data::Nrbf
