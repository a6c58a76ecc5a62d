// Builds MS-NRBF byte fixtures record by record, for reader tests and hostile files: a root
// store dictionary around hand-written pairs, class records with their member types, and the
// plain fields of the format.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Data/Nrbf/NrbfFormat.h"
#include "framework/Data/Nrbf/NrbfOutput.h"
#include "framework/Data/Nrbf/NrbfTypeNames.h"

namespace palomir::test {

class NrbfBuilder {
 public:
  using RecordType = vantry::Commons::Data::Nrbf::RecordType;
  using BinaryType = vantry::Commons::Data::Nrbf::BinaryType;
  using PrimitiveType = vantry::Commons::Data::Nrbf::PrimitiveType;
  using Names = vantry::Commons::Data::Nrbf::NrbfTypeNames;

  struct Member {
    std::string name;
    BinaryType type;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive members
    std::string typeName = {};                      // SystemClass and Class members
    int32_t library = 0;                            // Class members
  };

  NrbfBuilder& Byte(uint8_t value) { return out_.Byte(value), *this; }
  NrbfBuilder& Record(RecordType type) { return out_.Record(type), *this; }
  NrbfBuilder& Int32(int32_t value) { return out_.Int32(value), *this; }
  NrbfBuilder& String(std::string_view text) { return out_.String(text), *this; }

  NrbfBuilder& Header(int32_t root = 1) {
    return Record(RecordType::SerializedStreamHeader).Int32(root).Int32(-1).Int32(1).Int32(0);
  }
  NrbfBuilder& End() { return Record(RecordType::MessageEnd); }
  NrbfBuilder& Library(int32_t id, std::string_view name) { return Record(RecordType::BinaryLibrary).Int32(id).String(name); }

  // A class record's head: id, name, members and their types (and the library for record 5).
  NrbfBuilder& Class(RecordType type, int32_t id, std::string_view name, const std::vector<Member>& members,
                     int32_t library = 0) {
    Record(type).Int32(id).String(name).Int32(static_cast<int32_t>(members.size()));
    for (const Member& m : members) String(m.name);
    for (const Member& m : members) Byte(static_cast<uint8_t>(m.type));
    for (const Member& m : members) {
      if (m.type == BinaryType::Primitive || m.type == BinaryType::PrimitiveArray) Byte(static_cast<uint8_t>(m.primitive));
      if (m.type == BinaryType::SystemClass) String(m.typeName);
      if (m.type == BinaryType::Class) String(m.typeName).Int32(m.library);
    }
    if (type == RecordType::ClassWithMembersAndTypes) Int32(library);
    return *this;
  }

  // Header, root dictionary (id 1) with its comparer (id 2) and the head of its pair array
  // (id 3) of count pairs; the pairs follow with Pair().
  NrbfBuilder& Store(int32_t count, int32_t hashSize = 3, int32_t version = 1) {
    Header();
    Class(RecordType::SystemClassWithMembersAndTypes, 1, Names::FullDictionary(),
          {{"Version", BinaryType::Primitive, PrimitiveType::Int32},
           {"Comparer", BinaryType::SystemClass, PrimitiveType::None, Names::FullComparer()},
           {"HashSize", BinaryType::Primitive, PrimitiveType::Int32},
           {"KeyValuePairs", BinaryType::SystemClass, PrimitiveType::None, Names::FullPairArray()}});
    Int32(version).Reference(2).Int32(hashSize).Reference(3);
    Class(RecordType::SystemClassWithMembersAndTypes, 2, Names::FullComparer(), {});
    Record(RecordType::BinaryArray).Int32(3).Byte(0).Int32(1).Int32(count);
    return Byte(static_cast<uint8_t>(BinaryType::SystemClass)).String(Names::FullPair());
  }
  // One pair's head (inline, negative id); its value record follows.
  NrbfBuilder& Pair(int32_t key) {
    const int32_t id = nextPairId_--;
    if (firstPair_ == 0) {
      firstPair_ = id;
      Class(RecordType::SystemClassWithMembersAndTypes, id, Names::FullPair(),
            {{"key", BinaryType::Primitive, PrimitiveType::Int32}, {"value", BinaryType::Object}});
    } else {
      Record(RecordType::ClassWithId).Int32(id).Int32(firstPair_);
    }
    return Int32(key);
  }

  NrbfBuilder& Reference(int32_t id) { return Record(RecordType::MemberReference).Int32(id); }
  NrbfBuilder& Null() { return Record(RecordType::ObjectNull); }
  NrbfBuilder& Text(int32_t id, std::string_view text) { return Record(RecordType::BinaryObjectString).Int32(id).String(text); }
  NrbfBuilder& BoxedInt(int32_t value) {
    return Record(RecordType::MemberPrimitiveTyped).Byte(static_cast<uint8_t>(PrimitiveType::Int32)).Int32(value);
  }

  const std::vector<std::byte>& Bytes() const { return bytes_; }

 private:
  std::vector<std::byte> bytes_;
  vantry::Commons::Data::Nrbf::NrbfOutput out_{bytes_};
  int32_t firstPair_ = 0;
  int32_t nextPairId_ = -100;
};

}  // namespace palomir::test
