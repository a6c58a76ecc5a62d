/*
 * Builds a table of byte streams that a reader has to refuse, each with a label and a fragment of
 * the message the refusal must contain. NrbfBuilder appends records in call order and checks
 * nothing, so a chain of calls is the literal layout of the file, and a declared count need not
 * match what follows it. Streams that need a loop or records pointing at each other have their own
 * helpers, and the rest are chained in place.
 */
#include "framework/Data/Nrbf/HostileFiles.h"

#include "framework/Data/NrbfBuilder.h"

namespace palomir::test {
namespace {

using B = NrbfBuilder;
using RT = B::RecordType;
using BT = B::BinaryType;
using PT = B::PrimitiveType;
using Names = B::Names;

// Copies the characters as they are, without the length prefix that the builder's String writes,
// so the result has no record structure at all.
std::vector<std::byte> Text(std::string_view text) {
  std::vector<std::byte> bytes(text.size());
  for (size_t i = 0; i < text.size(); ++i) bytes[i] = static_cast<std::byte>(text[i]);
  return bytes;
}

std::vector<std::byte> DeepNesting() {
  B b;
  b.Store(1).Pair(1);
  // Layout -100 is the pair declared by Pair(1), with the members key and value. Int32(i) fills
  // the key and the next record becomes the value, so every round opens a pair inside the one
  // before it, 1000 levels down, until the null closes the innermost. The ids run from -1000 to
  // -1999 and so never collide with -100.
  for (int i = 0; i < 1000; ++i) b.Record(RT::ClassWithId).Int32(-1000 - i).Int32(-100).Int32(i);
  b.Null();
  return b.End().Bytes();
}

// A power-up record whose array holds the record itself.
std::vector<std::byte> RecordInItsOwnArray() {
  B b;
  b.Store(1).Pair(100).Library(4, Names::kGameLibrary).Reference(5);
  b.Class(RT::ClassWithMembersAndTypes, 5, Names::kPowerUpPersistence,
          {{"powerUpPersistenceDataArray", BT::Class, PT::None, std::string(Names::kPowerUpPersistenceData) + "[]", 4}}, 4)
      .Reference(6);
  b.Record(RT::BinaryArray).Int32(6).Byte(0).Int32(1).Int32(1).Byte(static_cast<uint8_t>(BT::Class));
  // The only element points back to record 5, which is still being described. That record is a
  // power-up persistence while the array declares its data type, so the expected message is about
  // the type and not about depth.
  b.String(Names::kPowerUpPersistenceData).Int32(4).Reference(5);
  return b.End().Bytes();
}

// A store record whose list's items are the list itself.
std::vector<std::byte> ListHoldingItself() {
  B b;
  b.Store(1).Pair(200).Library(4, Names::kStoreLibrary).Reference(5);
  b.Class(RT::ClassWithMembersAndTypes, 5, Names::kStorePersistence,
          {{"unlockedProducts", BT::SystemClass, PT::None, Names::FullStringList()}}, 4)
      .Reference(7);
  // The values follow in member order: _items is reference 7, the list's own id, where a string
  // array is declared, then zero for _size and _version.
  b.Class(RT::SystemClassWithMembersAndTypes, 7, Names::FullStringList(),
          {{"_items", BT::StringArray}, {"_size", BT::Primitive, PT::Int32}, {"_version", BT::Primitive, PT::Int32}})
      .Reference(7)
      .Int32(0)
      .Int32(0);
  return b.End().Bytes();
}

}  // namespace

std::vector<HostileFile> HostileFiles() {
  std::vector<HostileFile> files;
  // Bytes() returns a reference into the builder, which in the chained calls is a temporary that
  // dies with the statement. The vector is therefore copied here, while name and error are owned
  // parameters and can be moved.
  auto add = [&files](std::string name, const std::vector<std::byte>& bytes, std::string error) {
    files.push_back({std::move(name), bytes, std::move(error)});
  };
  add("empty file", {}, "unexpected end of file");
  add("not a binary graph", Text("{\"coins\": 12}"), "no stream header");
  // Written by hand because Header() fixes the version at 1.0. The last two numbers are major and
  // minor, here 2 and 0.
  add("other format version", B().Record(RT::SerializedStreamHeader).Int32(1).Int32(-1).Int32(2).Int32(0).End().Bytes(),
      "format version 2.0");
  add("no end record", B().Store(1).Pair(1).BoxedInt(5).Bytes(), "unexpected end of file");
  add("unknown type as a value",
      B().Store(1).Pair(1).Library(4, "System, Version=4.0.0.0").Reference(5)
          .Class(RT::ClassWithMembersAndTypes, 5, "System.Diagnostics.Process", {}, 4).End().Bytes(),
      "'System.Diagnostics.Process' is not a store type");
  add("root of another dictionary type",
      B().Header().Class(RT::SystemClassWithMembersAndTypes, 1,
                         "System.Collections.Generic.Dictionary`2[[System.String, mscorlib],[System.Object, mscorlib]]", {})
          .End().Bytes(),
      "is not a store type");
  add("root of a store type but not the store",
      B().Header().Class(RT::SystemClassWithMembersAndTypes, 1, Names::FullComparer(), {}).End().Bytes(),
      "the root is not a");
  // Only the count is written, with no pairs, so a tiny file claims 2147483647 elements.
  add("huge array length", B().Store(0x7fffffff).End().Bytes(), "array length 2147483647");
  add("huge run of nulls", B().Store(3).Record(RT::ObjectNullMultiple).Int32(0x7fffffff).End().Bytes(),
      "nulls past the array's end");
  add("null store entry", B().Store(1).Null().End().Bytes(), "a store entry is not a");
  // The five bytes are a length prefix with seven bits per byte, lowest first. Four times 0xff and
  // then 0x0f set all 32 bits of the length, and no text follows.
  add("huge string", B().Store(1).Pair(10002).Record(RT::BinaryObjectString).Int32(5).Byte(0xff).Byte(0xff).Byte(0xff)
                         .Byte(0xff).Byte(0x0f).End().Bytes(),
      "past the end of the file");
  // Neither member names nor an end record follow, so the error has to come from the count itself,
  // before names are read.
  add("huge member count",
      B().Header().Record(RT::SystemClassWithMembersAndTypes).Int32(1).String(Names::FullDictionary()).Int32(0x7fffffff)
          .Bytes(),
      "member count 2147483647");
  add("deep nesting", DeepNesting(), "nested deeper than");
  add("record inside its own array", RecordInItsOwnArray(), "is not a vantry.Game.Persistence.PowerUpPersistenceData");
  add("list holding itself", ListHoldingItself(), "is not an array");
  // Id 1 is the root dictionary that Store() declares, so the entry's value is the store.
  add("store inside itself", B().Store(1).Pair(1).Reference(1).End().Bytes(), "which the store does not hold");
  add("remote call record", B().Header().Byte(21).End().Bytes(), "unexpected record type 21");
  add("class without member types",
      B().Header().Record(RT::ClassWithMembers).Int32(1).String("x").Int32(0).End().Bytes(), "unexpected record type 3");
  add("object id used twice", B().Store(2).Pair(1).Text(7, "a").Pair(2).Text(7, "b").End().Bytes(), "used twice");
  add("reference to a missing object", B().Store(1).Pair(1).Reference(99).End().Bytes(), "missing object 99");
  add("id held twice", B().Store(2).Pair(1).BoxedInt(1).Pair(1).BoxedInt(2).End().Bytes(), "holds id 1 twice");
  add("entries with a HashSize of 0", B().Store(1, 0).Pair(1).BoxedInt(1).End().Bytes(), "HashSize of 0");
  // The two Int32 zeros together are the eight bytes of one Int64, which keeps the stream well
  // formed up to the end record.
  add("64-bit integer value",
      B().Store(1).Pair(1).Record(RT::MemberPrimitiveTyped).Byte(static_cast<uint8_t>(PT::Int64)).Int32(0).Int32(0)
          .End().Bytes(),
      "primitive of type 9");
  add("array as a value",
      B().Store(1).Pair(1).Record(RT::ArraySingleString).Int32(8).Int32(0).End().Bytes(), "an array, which the store");
  add("rectangular array",
      B().Header().Record(RT::BinaryArray).Int32(1).Byte(2).Int32(2).Int32(1).Int32(1).End().Bytes(), "array kind 2");
  add("class in an undeclared library",
      B().Store(1).Pair(100).Reference(5).Class(RT::ClassWithMembersAndTypes, 5, Names::kPowerUpPersistence, {}, 42)
          .End().Bytes(),
      "undeclared library 42");
  // The only layouts declared are those of the dictionary, its comparer and the pair, with ids 1,
  // 2 and -100, so 77 names nothing.
  add("layout that was never declared",
      B().Store(1).Pair(1).Record(RT::ClassWithId).Int32(5).Int32(77).End().Bytes(), "unknown layout 77");
  return files;
}

}  // namespace palomir::test
