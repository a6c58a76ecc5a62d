/*
 * Serializes the store's entries into an MS-NRBF stream, numbering objects the way the platform's
 * serializer does. An Emitter writes the header, then works through a queue: writing one object
 * sends out references to the objects it holds and puts those objects at the end of the queue.
 * Texts, inline values and library records are written where they are met. Ids, class layouts and
 * libraries are remembered for the whole write, so the order of calls decides the bytes, and
 * moving a lookup changes later ids. An Emitter therefore serves for one Run.
 */
#include "framework/Data/Nrbf/StoreWriter.h"

#include <string_view>

#include "framework/Data/Nrbf/NrbfOutput.h"
#include "framework/Data/Nrbf/NrbfTypeNames.h"

namespace vantry::Commons::Data::Nrbf {
namespace {

using namespace vantry::Commons::Data::SaveRecords;
using T = NrbfTypeNames;
using StringList = List<Text>;
using ClassCountList = List<std::shared_ptr<ProductClassUnlockedProductCount>>;
using TextArray = std::vector<Text>;
using PowerUpArray = std::vector<std::shared_ptr<PowerUpPersistenceData>>;
using ClaimArray = std::vector<std::shared_ptr<DailyLoginRewardClaimStates>>;
using LevelArray = std::vector<StorePersistence::ProductUnlockLevel>;

// What an object is; with its address it is the object's identity. Lists of capacity 0 share
// one empty array per element type, as the platform's lists do (address null).
enum class Kind : uint8_t {
  // The entries object supplies the address for this kind and for PairArray, and a list does so
  // for itself and its items; the kind keeps such pairs apart.
  Root,
  Comparer,
  PairArray,
  PowerUps,
  Store,
  ClassUnlocks,
  DailyLogin,
  PowerUpArray,
  PowerUpData,
  StringList,
  StringItems,
  TextArray,
  LevelArray,
  ClassCountList,
  ClassCountItems,
  ClassCount,
  ClaimArray,
  ClaimStates,
  Unshared,  // not an object the file shares: texts, inline values, libraries
};

// The class layouts that later objects of the same type refer to by the first one's id.
enum class Layout : uint8_t {
  // Pair and ProductUnlockLevel are written inline, so the first id kept for them is a negative
  // one.
  Pair,
  PowerUps,
  PowerUpData,
  Store,
  ProductUnlockLevel,
  ClassUnlocks,
  ClassCount,
  DailyLogin,
  ClaimStates,
  StringList,
  ClassCountList,
  // Not a layout but their number; it sizes layouts_, so it must stay last.
  Count
};

struct Identity {
  const void* address = nullptr;
  Kind kind = Kind::Unshared;
  bool operator==(const Identity&) const = default;
};

struct IdentityHash {
  size_t operator()(const Identity& id) const {
    // Mixes the kind in so that equal addresses, null among them, spread over different slots. The
    // table uses the low bits of the hash, hence the shift that brings the upper half of the
    // product down to them.
    const uint64_t bits = reinterpret_cast<uintptr_t>(id.address) ^ (static_cast<uint64_t>(id.kind) << 1);
    return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32);
  }
};

// Ids by identity or by text: open addressing, since a save looks up every object it meets and
// a node per entry would cost more than the rest of the write.
template <class Key, class Hash>
class IdTable {
 public:
  // The size must stay a power of two, because TryAdd turns a hash into a slot with size - 1 as a
  // mask; Grow doubles it.
  IdTable() : slots_(256) {}
  // The id already kept for the key, or the given one, now kept; and whether it was added.
  std::pair<int32_t, bool> TryAdd(const Key& key, int32_t id) {
    // Keeps at least half of the slots free, so the search below meets a free one and ends. With
    // 256 slots, 128 keys fit, and the next call, with used_ at 128, grows the table first.
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    const size_t mask = slots_.size() - 1;
    // Linear probing that wraps round at the end. Nothing is removed from the table, so the first
    // free slot proves that the key is absent.
    for (size_t i = Hash()(key) & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.id == 0) {
        slot = {key, id};
        ++used_;
        return {id, true};
      }
      if (slot.key == key) return {slot.id, false};
    }
  }

 private:
  struct Slot {
    Key key{};
    int32_t id = 0;  // ids start at 1: 0 marks a free slot
  };
  void Grow() {
    // The swap leaves the doubled, empty table in slots_ and the filled one in old. used_ starts
    // again at 0 because TryAdd counts the keys as they go back in; they fill about a quarter of
    // the new table, so they cannot set off another Grow.
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    used_ = 0;
    for (const Slot& slot : old) {
      if (slot.id != 0) TryAdd(slot.key, slot.id);
    }
  }
  std::vector<Slot> slots_;
  size_t used_ = 0;
};

struct Pending {
  Identity identity;
  int32_t id;
};

class Emitter {
 public:
  Emitter(const PersistenceEntries& entries, std::vector<std::byte>& bytes) : entries_(entries), out_(bytes) {
    queue_.reserve(256);
  }

  void Run() {
    bool isNew = false;
    const int32_t rootId = Id({&entries_, Kind::Root}, isNew);
    out_.Record(RecordType::SerializedStreamHeader);
    out_.Int32(rootId);
    out_.Int32(-1);
    out_.Int32(1);
    out_.Int32(0);
    queue_.push_back({{&entries_, Kind::Root}, rootId});
    // Uses an index and a copy of the entry because WriteObject adds to queue_, which may move its
    // storage. The loop ends once nothing new is added, and it does end, since Queue adds an
    // object just when its id is new.
    for (size_t next = 0; next < queue_.size(); ++next) {
      const Pending pending = queue_[next];
      WriteObject(pending.identity, pending.id);
    }
    out_.Record(RecordType::MessageEnd);
  }

 private:
  // The serializer's id source: every lookup takes the next number, even for an object already
  // seen (which keeps its first id), unless it asks for the very object it asked for last.
  int32_t Id(Identity identity, bool& isNew) {
    // Asking twice in a row takes no number, but with another lookup in between it does. From a
    // fresh start, looking up A, B, A, C gives 1, 2, 1 and 4, as the second A uses up 3.
    if (hasPrevious_ && identity == previous_) {
      isNew = false;
      return previousId_;
    }
    ++counter_;
    const auto [id, added] = ids_.TryAdd(identity, counter_);
    isNew = added;
    previous_ = identity;
    previousIsText_ = false;
    previousId_ = id;
    hasPrevious_ = true;
    return id;
  }
  // Follows the same rule as Id but is keyed by content: two texts with equal bytes get one id
  // even when they are separate strings. The counter and the last id are shared with Id.
  int32_t TextId(std::string_view text, bool& isNew) {
    if (hasPrevious_ && previousIsText_ && previousText_ == text) {
      isNew = false;
      return previousId_;
    }
    ++counter_;
    const auto [id, added] = texts_.TryAdd(text, counter_);
    isNew = added;
    // An identity that no lookup uses, so the next Id call cannot mistake this text for a repeated
    // object.
    previous_ = {nullptr, Kind::Unshared};
    previousText_ = text;
    previousIsText_ = true;
    previousId_ = id;
    hasPrevious_ = true;
    return id;
  }
  // Value-type elements written inline take the next number, negated.
  int32_t InlineId() {
    // The number is used up without an entry in ids_, since inline elements are not looked up
    // again. With the counter at 3, the element gets -4.
    ++counter_;
    Forget();
    return -counter_;
  }
  // Called after a number goes to something that is not a lookup: the same object asked for next
  // then counts as a new lookup and takes a number. hasPrevious_ may stay set, as the emptied
  // identity matches none that is asked for.
  void Forget() {
    previous_ = {nullptr, Kind::Unshared};
    previousIsText_ = false;
  }

  // A library's id; the first use writes its record, before the record that needs it.
  int32_t Library(std::string_view name, int32_t& slot) {
    if (slot != 0) return slot;
    slot = ++counter_;
    Forget();
    out_.Record(RecordType::BinaryLibrary);
    out_.Int32(slot);
    out_.String(name);
    return slot;
  }
  int32_t GameLibrary() { return Library(T::kGameLibrary, gameLibrary_); }
  int32_t StoreLibrary() { return Library(T::kStoreLibrary, storeLibrary_); }

  // Starts a class record: the full layout the first time, a reference to it after.
  template <class WriteLayout>
  void ClassHeader(Layout layout, int32_t id, WriteLayout writeLayout) {
    // The id of the first object written with this layout, or 0. In both cases the caller writes
    // the member values after this call, in the order the first layout declared.
    int32_t& first = layouts_[static_cast<size_t>(layout)];
    if (first != 0) {
      out_.Record(RecordType::ClassWithId);
      out_.Int32(id);
      out_.Int32(first);
      return;
    }
    first = id;
    writeLayout();
  }
  // The common start of the class records. The type codes, their extra details and, for classes
  // outside the core library, the library id must follow in that order, as far as the class has
  // them.
  void ClassInfo(RecordType record, int32_t id, std::string_view name, std::initializer_list<std::string_view> members) {
    out_.Record(record);
    out_.Int32(id);
    out_.String(name);
    out_.Int32(static_cast<int32_t>(members.size()));
    for (std::string_view member : members) out_.String(member);
  }
  void Types(std::initializer_list<BinaryType> types) {
    for (BinaryType type : types) out_.Byte(static_cast<uint8_t>(type));
  }
  void Primitive(PrimitiveType type) { out_.Byte(static_cast<uint8_t>(type)); }

  void Null() { out_.Record(RecordType::ObjectNull); }
  void Reference(int32_t id) {
    out_.Record(RecordType::MemberReference);
    out_.Int32(id);
  }
  // A member or element holding an object that is written later, on its own.
  void ObjectMember(const void* address, Kind kind) {
    if (address == nullptr) return Null();
    Reference(Queue({address, kind}));
  }
  int32_t Queue(Identity identity) {
    // The id is needed now for the reference, while the record follows when the queue reaches it.
    // An object already known adds nothing to the queue.
    bool isNew = false;
    const int32_t id = Id(identity, isNew);
    if (isNew) queue_.push_back({identity, id});
    return id;
  }
  // A text is written where it is first met and referred to after.
  // The text must outlive the write: ids are kept by its bytes.
  void TextMember(const Text& text) {
    if (!text) return Null();
    TextMember(std::string_view(*text));
  }
  void TextMember(std::string_view text) {
    bool isNew = false;
    // The first use writes id and characters in place, later ones a reference. Two entries that
    // both hold "gold" yield one string record.
    const int32_t id = TextId(text, isNew);
    if (!isNew) return Reference(id);
    out_.Record(RecordType::BinaryObjectString);
    out_.Int32(id);
    out_.String(text);
  }

  // Elements of an array: runs of nulls are one record.
  void FlushNulls() {
    // Picks the record by the length of the run: 1 null is a plain ObjectNull, 2 to 255 fit a
    // one-byte count, and 256 or more take a four-byte one. A run of 0 writes nothing, so calling
    // this with no nulls waiting does no harm.
    if (nulls_ == 1) {
      Null();
    } else if (nulls_ > 1 && nulls_ < 256) {
      out_.Record(RecordType::ObjectNullMultiple256);
      out_.Byte(static_cast<uint8_t>(nulls_));
    } else if (nulls_ >= 256) {
      out_.Record(RecordType::ObjectNullMultiple);
      out_.Int32(nulls_);
    }
    nulls_ = 0;
  }
  void TextElement(const Text& text) {
    if (!text) {
      ++nulls_;
      return;
    }
    // The nulls before this element must go out first, or they would land behind it.
    FlushNulls();
    TextMember(text);
  }
  void ObjectElement(const void* address, Kind kind) {
    if (address == nullptr) {
      ++nulls_;
      return;
    }
    FlushNulls();
    ObjectMember(address, kind);
  }

  void ArrayHeader(int32_t id, int32_t length, BinaryType elementType, std::string_view elementName, int32_t library) {
    out_.Record(RecordType::BinaryArray);
    out_.Int32(id);
    out_.Byte(static_cast<uint8_t>(BinaryArrayType::Single));
    out_.Int32(1);
    out_.Int32(length);
    out_.Byte(static_cast<uint8_t>(elementType));
    out_.String(elementName);
    // A SystemClass element type has no library field, so the library passed in is ignored for it;
    // WritePairs passes 0.
    if (elementType == BinaryType::Class) out_.Int32(library);
  }
  void StringArrayHeader(int32_t id, int32_t length) {
    out_.Record(RecordType::ArraySingleString);
    out_.Int32(id);
    out_.Int32(length);
  }

  // Casts the address back to the type its kind stands for. The kind is all that tells the type
  // here, so an object must be queued with the kind whose case casts to its type.
  void WriteObject(Identity identity, int32_t id) {
    const void* a = identity.address;
    switch (identity.kind) {
      case Kind::Root:
        return WriteRoot(id);
      case Kind::Comparer:
        ClassInfo(RecordType::SystemClassWithMembersAndTypes, id, T::FullComparer(), {});
        return;
      case Kind::PairArray:
        return WritePairs(id);
      case Kind::PowerUps:
        return WritePowerUps(id, *static_cast<const PowerUpPersistence*>(a));
      case Kind::Store:
        return WriteStore(id, *static_cast<const StorePersistence*>(a));
      case Kind::ClassUnlocks:
        return WriteClassUnlocks(id, *static_cast<const ProductClassUnlockPersistence*>(a));
      case Kind::DailyLogin:
        return WriteDailyLogin(id, *static_cast<const DailyLoginRewardPersistence*>(a));
      case Kind::PowerUpArray: {
        const auto& array = *static_cast<const PowerUpArray*>(a);
        ArrayHeader(id, static_cast<int32_t>(array.size()), BinaryType::Class, T::kPowerUpPersistenceData,
                    GameLibrary());
        for (const auto& element : array) ObjectElement(element.get(), Kind::PowerUpData);
        return FlushNulls();
      }
      case Kind::PowerUpData:
        return WritePowerUpData(id, *static_cast<const PowerUpPersistenceData*>(a));
      case Kind::StringList:
        return WriteStringList(id, *static_cast<const StringList*>(a));
      case Kind::StringItems: {
        // Only lists with a capacity have their own array; the shared empty one has no address.
        if (a == nullptr) return StringArrayHeader(id, 0);
        const auto& list = *static_cast<const StringList*>(a);
        StringArrayHeader(id, list.Capacity());
        for (const Text& text : list) TextElement(text);
        // Unused capacity is stored as nulls, which join the nulls at the end of the list. With 2
        // texts, the last one null, and a capacity of 4, one record covers 1 + 2 = 3 nulls.
        nulls_ += list.Capacity() - list.Count();
        return FlushNulls();
      }
      case Kind::TextArray: {
        const auto& array = *static_cast<const TextArray*>(a);
        StringArrayHeader(id, static_cast<int32_t>(array.size()));
        for (const Text& text : array) TextElement(text);
        return FlushNulls();
      }
      case Kind::LevelArray:
        return WriteLevels(id, *static_cast<const LevelArray*>(a));
      case Kind::ClassCountList:
        return WriteClassCountList(id, *static_cast<const ClassCountList*>(a));
      case Kind::ClassCountItems: {
        constexpr std::string_view name = T::kProductClassUnlockedProductCount;
        if (a == nullptr) return ArrayHeader(id, 0, BinaryType::Class, name, GameLibrary());
        const auto& list = *static_cast<const ClassCountList*>(a);
        ArrayHeader(id, list.Capacity(), BinaryType::Class, name, GameLibrary());
        for (const auto& element : list) ObjectElement(element.get(), Kind::ClassCount);
        nulls_ += list.Capacity() - list.Count();
        return FlushNulls();
      }
      case Kind::ClassCount:
        return WriteClassCount(id, *static_cast<const ProductClassUnlockedProductCount*>(a));
      case Kind::ClaimArray: {
        const auto& array = *static_cast<const ClaimArray*>(a);
        ArrayHeader(id, static_cast<int32_t>(array.size()), BinaryType::Class, T::kDailyLoginRewardClaimStates,
                    GameLibrary());
        for (const auto& element : array) ObjectElement(element.get(), Kind::ClaimStates);
        return FlushNulls();
      }
      case Kind::ClaimStates:
        return WriteClaimStates(id, *static_cast<const DailyLoginRewardClaimStates*>(a));
      case Kind::Unshared:
        return;
    }
  }

  void WriteRoot(int32_t id) {
    // With a hash size of 0 the dictionary has no KeyValuePairs member at all, so neither its
    // declaration nor its value may be written; the three tests of withPairs must agree.
    const bool withPairs = entries_.HashSize() != 0;
    if (withPairs) {
      ClassInfo(RecordType::SystemClassWithMembersAndTypes, id, T::FullDictionary(),
                {"Version", "Comparer", "HashSize", "KeyValuePairs"});
      Types({BinaryType::Primitive, BinaryType::SystemClass, BinaryType::Primitive, BinaryType::SystemClass});
    } else {
      ClassInfo(RecordType::SystemClassWithMembersAndTypes, id, T::FullDictionary(), {"Version", "Comparer", "HashSize"});
      Types({BinaryType::Primitive, BinaryType::SystemClass, BinaryType::Primitive});
    }
    // Details for the type codes above, in the same order: a primitive code for Version, a class
    // name for Comparer, and so on.
    Primitive(PrimitiveType::Int32);
    out_.String(T::FullComparer());
    Primitive(PrimitiveType::Int32);
    if (withPairs) out_.String(T::FullPairArray());
    out_.Int32(entries_.Version());
    // Queued directly, since ObjectMember would write a null for the null address. The comparer
    // gets id 2 and the pair array, if there is one, id 3.
    Reference(Queue({nullptr, Kind::Comparer}));
    out_.Int32(entries_.HashSize());
    if (withPairs) Reference(Queue({&entries_, Kind::PairArray}));
  }

  static Identity RecordIdentity(const PersistenceValue& value) {
    // The numbers are positions in the PersistenceValue variant and must follow its order, here
    // and in WritePairs. A value that is not a record gives a null address.
    switch (value.index()) {
      case 5:
        return {std::get<5>(value).get(), Kind::PowerUps};
      case 6:
        return {std::get<6>(value).get(), Kind::Store};
      case 7:
        return {std::get<7>(value).get(), Kind::ClassUnlocks};
      case 8:
        return {std::get<8>(value).get(), Kind::DailyLogin};
      default:
        return {};
    }
  }

  void WritePairs(int32_t id) {
    ArrayHeader(id, entries_.Count(), BinaryType::SystemClass, T::FullPair(), 0);
    for (const auto& [key, value] : entries_.Entries()) {
      // The element's number is taken before the library's. If the first entry holds a power-up
      // record, the element gets -4, the library 5 and the record 6.
      const int32_t elementId = InlineId();
      const Identity record = RecordIdentity(value);
      // The library record cannot stand inside the pair, so it is written ahead of it, although
      // the store record itself is queued for later. An empty record pointer needs no library.
      if (record.address != nullptr) {
        if (record.kind == Kind::Store) {
          StoreLibrary();
        } else {
          GameLibrary();
        }
      }
      ClassHeader(Layout::Pair, elementId, [&] {
        ClassInfo(RecordType::SystemClassWithMembersAndTypes, elementId, T::FullPair(), {"key", "value"});
        // value is declared as Object, so what follows the key has to tell its own type, hence
        // MemberPrimitiveTyped and a type code ahead of a primitive.
        Types({BinaryType::Primitive, BinaryType::Object});
        Primitive(PrimitiveType::Int32);
      });
      out_.Int32(key);
      switch (value.index()) {
        case 0:
          Null();
          break;
        case 1:
          out_.Record(RecordType::MemberPrimitiveTyped);
          Primitive(PrimitiveType::Boolean);
          out_.Byte(std::get<bool>(value) ? 1 : 0);
          break;
        case 2:
          out_.Record(RecordType::MemberPrimitiveTyped);
          Primitive(PrimitiveType::Int32);
          out_.Int32(std::get<int32_t>(value));
          break;
        case 3:
          out_.Record(RecordType::MemberPrimitiveTyped);
          Primitive(PrimitiveType::Single);
          out_.Single(std::get<float>(value));
          break;
        case 4:
          TextMember(std::string_view(std::get<std::string>(value)));
          break;
        default:
          ObjectMember(record.address, record.kind);
          break;
      }
    }
  }

  template <class Optional>
  static const void* AddressOf(const Optional& optional) {
    // Points at the value inside the optional, not at the optional. The entries must stay
    // unchanged during the write, so that the address still holds when the queue gets to it.
    return optional ? static_cast<const void*>(&*optional) : nullptr;
  }

  void WritePowerUps(int32_t id, const PowerUpPersistence& record) {
    // Fetched outside the lambda: a first use writes a library record, which must not land in the
    // middle of the class record. The other methods that need a library keep to this order.
    const int32_t library = GameLibrary();
    ClassHeader(Layout::PowerUps, id, [&] {
      ClassInfo(RecordType::ClassWithMembersAndTypes, id, T::kPowerUpPersistence, {"powerUpPersistenceDataArray"});
      Types({BinaryType::Class});
      out_.String(std::string(T::kPowerUpPersistenceData) + "[]");
      // The first id completes the member's type, the second is the library of the class itself.
      out_.Int32(library);
      out_.Int32(library);
    });
    ObjectMember(AddressOf(record.powerUpPersistenceDataArray), Kind::PowerUpArray);
  }

  void WritePowerUpData(int32_t id, const PowerUpPersistenceData& data) {
    const int32_t library = GameLibrary();
    ClassHeader(Layout::PowerUpData, id, [&] {
      ClassInfo(RecordType::ClassWithMembersAndTypes, id, T::kPowerUpPersistenceData, {"guid", "level"});
      Types({BinaryType::String, BinaryType::Primitive});
      Primitive(PrimitiveType::Int32);
      out_.Int32(library);
    });
    TextMember(data.guid);
    out_.Int32(data.level);
  }

  void WriteStore(int32_t id, const StorePersistence& record) {
    const int32_t library = StoreLibrary();
    ClassHeader(Layout::Store, id, [&] {
      ClassInfo(RecordType::ClassWithMembersAndTypes, id, T::kStorePersistence,
                {"unlockedProducts", "activeProducts", "unclamedProducts", "currentPartialUnlockProduct",
                 "rvStepUnlockProductLevels"});
      // The five codes need three names: StringArray and String have no details, and the Class
      // entry adds a library id to its name. The last library id belongs to the record itself.
      Types({BinaryType::SystemClass, BinaryType::StringArray, BinaryType::SystemClass, BinaryType::String,
             BinaryType::Class});
      out_.String(T::FullStringList());
      out_.String(T::FullStringList());
      out_.String(std::string(T::kProductUnlockLevel) + "[]");
      out_.Int32(library);
      out_.Int32(library);
    });
    // Member values must keep the order of the names declared above; the calls also take their ids
    // in that order.
    ObjectMember(AddressOf(record.unlockedProducts), Kind::StringList);
    ObjectMember(AddressOf(record.activeProducts), Kind::TextArray);
    ObjectMember(AddressOf(record.unclamedProducts), Kind::StringList);
    TextMember(record.currentPartialUnlockProduct);
    ObjectMember(AddressOf(record.rvStepUnlockProductLevels), Kind::LevelArray);
  }

  void WriteLevels(int32_t id, const LevelArray& levels) {
    const int32_t library = StoreLibrary();
    ArrayHeader(id, static_cast<int32_t>(levels.size()), BinaryType::Class, T::kProductUnlockLevel, library);
    for (const auto& level : levels) {
      const int32_t elementId = InlineId();
      ClassHeader(Layout::ProductUnlockLevel, elementId, [&] {
        ClassInfo(RecordType::ClassWithMembersAndTypes, elementId, T::kProductUnlockLevel, {"id", "level"});
        Types({BinaryType::String, BinaryType::Primitive});
        Primitive(PrimitiveType::Int32);
        out_.Int32(library);
      });
      TextMember(level.id);
      out_.Int32(level.level);
    }
  }

  template <class ListType>
  void ListTail(const ListType& list, Kind items) {
    // A list of capacity 0 drops its address, so two such lists with the same items kind refer to
    // one empty array, written once. Null must not go through ObjectMember here, which would write
    // no array.
    Reference(Queue({list.Capacity() == 0 ? nullptr : &list, items}));
    out_.Int32(list.Count());
    out_.Int32(list.Version());
  }

  void WriteStringList(int32_t id, const StringList& list) {
    ClassHeader(Layout::StringList, id, [&] {
      ClassInfo(RecordType::SystemClassWithMembersAndTypes, id, T::FullStringList(), {"_items", "_size", "_version"});
      Types({BinaryType::StringArray, BinaryType::Primitive, BinaryType::Primitive});
      Primitive(PrimitiveType::Int32);
      Primitive(PrimitiveType::Int32);
    });
    ListTail(list, Kind::StringItems);
  }

  void WriteClassUnlocks(int32_t id, const ProductClassUnlockPersistence& record) {
    const int32_t library = GameLibrary();
    ClassHeader(Layout::ClassUnlocks, id, [&] {
      ClassInfo(RecordType::ClassWithMembersAndTypes, id, T::kProductClassUnlockPersistence,
                {"productClassUnlockedProductCountList"});
      Types({BinaryType::SystemClass});
      out_.String(T::FullClassCountList());
      out_.Int32(library);
    });
    ObjectMember(AddressOf(record.productClassUnlockedProductCountList), Kind::ClassCountList);
  }

  void WriteClassCountList(int32_t id, const ClassCountList& list) {
    // The list type is a core one, yet its element type needs the game's library.
    const int32_t library = GameLibrary();
    ClassHeader(Layout::ClassCountList, id, [&] {
      ClassInfo(RecordType::SystemClassWithMembersAndTypes, id, T::FullClassCountList(), {"_items", "_size", "_version"});
      Types({BinaryType::Class, BinaryType::Primitive, BinaryType::Primitive});
      out_.String(std::string(T::kProductClassUnlockedProductCount) + "[]");
      out_.Int32(library);
      Primitive(PrimitiveType::Int32);
      Primitive(PrimitiveType::Int32);
    });
    ListTail(list, Kind::ClassCountItems);
  }

  void WriteClassCount(int32_t id, const ProductClassUnlockedProductCount& count) {
    const int32_t library = GameLibrary();
    ClassHeader(Layout::ClassCount, id, [&] {
      ClassInfo(RecordType::ClassWithMembersAndTypes, id, T::kProductClassUnlockedProductCount,
                {"productClass", "unlockedProductCount"});
      Types({BinaryType::Primitive, BinaryType::Primitive});
      Primitive(PrimitiveType::Int32);
      Primitive(PrimitiveType::Int32);
      out_.Int32(library);
    });
    out_.Int32(count.productClass);
    out_.Int32(count.unlockedProductCount);
  }

  void WriteDailyLogin(int32_t id, const DailyLoginRewardPersistence& record) {
    const int32_t library = GameLibrary();
    ClassHeader(Layout::DailyLogin, id, [&] {
      ClassInfo(RecordType::ClassWithMembersAndTypes, id, T::kDailyLoginRewardPersistence,
                {"lastLoginDate", "totalUniqueLoginDays", "dailyRewardClaimStatesArray"});
      Types({BinaryType::Primitive, BinaryType::Primitive, BinaryType::Class});
      Primitive(PrimitiveType::DateTime);
      Primitive(PrimitiveType::Int32);
      out_.String(std::string(T::kDailyLoginRewardClaimStates) + "[]");
      out_.Int32(library);
      out_.Int32(library);
    });
    // Written as eight bytes, in the form that the reader passes to FromBinary.
    out_.UInt64(record.lastLoginDate.ToBinary());
    out_.Int32(record.totalUniqueLoginDays);
    ObjectMember(AddressOf(record.dailyRewardClaimStatesArray), Kind::ClaimArray);
  }

  void WriteClaimStates(int32_t id, const DailyLoginRewardClaimStates& states) {
    const int32_t library = GameLibrary();
    ClassHeader(Layout::ClaimStates, id, [&] {
      ClassInfo(RecordType::ClassWithMembersAndTypes, id, T::kDailyLoginRewardClaimStates,
                {"hasFreeRewardBeenClaimed", "hasPremiumRewardBeenClaimed"});
      Types({BinaryType::Primitive, BinaryType::Primitive});
      Primitive(PrimitiveType::Boolean);
      Primitive(PrimitiveType::Boolean);
      out_.Int32(library);
    });
    out_.Byte(states.hasFreeRewardBeenClaimed ? 1 : 0);
    out_.Byte(states.hasPremiumRewardBeenClaimed ? 1 : 0);
  }

  const PersistenceEntries& entries_;
  NrbfOutput out_;
  // The last number handed out; objects, texts, inline elements and libraries share it.
  int32_t counter_ = 0;
  Identity previous_;
  // A view, like the keys of texts_, so it relies on the entries staying alive and unchanged.
  std::string_view previousText_;
  bool previousIsText_ = false;
  bool hasPrevious_ = false;
  int32_t previousId_ = 0;
  int32_t gameLibrary_ = 0;
  int32_t storeLibrary_ = 0;
  // Nulls counted but not written yet, back at 0 when an array ends. One counter is enough because
  // arrays do not nest: elements that are objects are queued and written later.
  int32_t nulls_ = 0;
  int32_t layouts_[static_cast<size_t>(Layout::Count)] = {};
  IdTable<Identity, IdentityHash> ids_;
  IdTable<std::string_view, std::hash<std::string_view>> texts_;
  std::vector<Pending> queue_;
};

}  // namespace

std::vector<std::byte> StoreWriter::Write(const PersistenceEntries& entries) {
  std::vector<std::byte> bytes;
  Write(entries, bytes);
  return bytes;
}

void StoreWriter::Write(const PersistenceEntries& entries, std::vector<std::byte>& out) {
  // Earlier contents are dropped but the capacity is kept, so passing the same buffer again can
  // save the allocation.
  out.clear();
  out.reserve(8192);
  Emitter(entries, out).Run();
}

}  // namespace vantry::Commons::Data::Nrbf
