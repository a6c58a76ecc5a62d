#include "framework/Data/Nrbf/NrbfReader.h"

#include <string>
#include <unordered_set>

#include "framework/Data/Nrbf/NrbfInput.h"
#include "framework/Data/Nrbf/NrbfTypeNames.h"

namespace vantry::Commons::Data::Nrbf {
namespace {

std::string RecordName(uint8_t type) { return "record type " + std::to_string(type); }

// How the elements of one array are written.
struct ElementKind {
  BinaryType type = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None;
};

class Parser {
 public:
  explicit Parser(std::span<const std::byte> bytes) : in_(bytes) {}

  NrbfGraph Parse() {
    if (in_.Remaining() > NrbfLimits::kMaxFileBytes) in_.Fail(0, "file larger than the largest store");
    if (in_.Byte() != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) in_.Fail(0, "no stream header");
    graph_.rootId = in_.Int32();
    in_.Int32();  // header id
    const int32_t major = in_.Int32();
    const int32_t minor = in_.Int32();
    if (major != 1 || minor != 0) in_.Fail(13, "format version " + std::to_string(major) + "." + std::to_string(minor));
    for (;;) {
      const size_t at = in_.Offset();
      const uint8_t type = in_.Byte();
      if (type == static_cast<uint8_t>(RecordType::MessageEnd)) break;
      if (type == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
        ReadLibrary();
        continue;
      }
      if (!IsObjectRecord(type)) in_.Fail(at, "unexpected " + RecordName(type) + " between objects");
      ReadObject(type, at, 0);
    }
    if (graph_.Find(graph_.rootId) == nullptr) in_.Fail(0, "no root object " + std::to_string(graph_.rootId));
    return std::move(graph_);
  }

 private:
  static bool IsObjectRecord(uint8_t type) {
    switch (static_cast<RecordType>(type)) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::BinaryObjectString:
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        return true;
      default:
        return false;
    }
  }

  void ReadLibrary() {
    const size_t at = in_.Offset();
    const int32_t id = in_.Int32();
    in_.String();  // any library name: types are matched by name alone
    if (!libraries_.insert(id).second) in_.Fail(at, "library id " + std::to_string(id) + " declared twice");
  }

  static bool KnownPrimitive(uint8_t code) {
    switch (static_cast<PrimitiveType>(code)) {
      case PrimitiveType::Boolean:
      case PrimitiveType::Byte:
      case PrimitiveType::Double:
      case PrimitiveType::Int16:
      case PrimitiveType::Int32:
      case PrimitiveType::Int64:
      case PrimitiveType::SByte:
      case PrimitiveType::Single:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime:
      case PrimitiveType::UInt16:
      case PrimitiveType::UInt32:
      case PrimitiveType::UInt64:
        return true;
      default:
        return false;
    }
  }

  PrimitiveType ReadPrimitiveType() {
    const size_t at = in_.Offset();
    const uint8_t code = in_.Byte();
    if (!KnownPrimitive(code)) in_.Fail(at, "unsupported primitive type " + std::to_string(code));
    return static_cast<PrimitiveType>(code);
  }

  NrbfValue ReadPrimitive(PrimitiveType type) {
    NrbfValue value;
    value.kind = NrbfValue::Kind::Primitive;
    value.primitive = type;
    switch (type) {
      case PrimitiveType::Boolean:
      case PrimitiveType::Byte:
      case PrimitiveType::SByte:
        value.bits = in_.Byte();
        break;
      case PrimitiveType::Int16:
      case PrimitiveType::UInt16:
        value.bits = in_.Fixed<uint16_t>("a 16-bit value");
        break;
      case PrimitiveType::Int32:
      case PrimitiveType::UInt32:
      case PrimitiveType::Single:
        value.bits = in_.Fixed<uint32_t>("a 32-bit value");
        break;
      default:
        value.bits = in_.UInt64();
        break;
    }
    return value;
  }

  NrbfObject& NewObject(int32_t id, size_t at, NrbfObject::Kind kind) {
    if (id == 0) in_.Fail(at, "object id 0");
    if (graph_.objects.size() >= NrbfLimits::kMaxObjects) in_.Fail(at, "more objects than a store can hold");
    auto [it, added] = graph_.objects.try_emplace(id);
    if (!added) in_.Fail(at, "object id " + std::to_string(id) + " used twice");
    it->second.kind = kind;
    return it->second;
  }

  // Reads one object record whose type byte was just read; returns its id.
  int32_t ReadObject(uint8_t type, size_t at, size_t depth) {
    if (depth > NrbfLimits::kMaxDepth) in_.Fail(at, "records nested deeper than " + std::to_string(NrbfLimits::kMaxDepth));
    switch (static_cast<RecordType>(type)) {
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
        return ReadClass(type == static_cast<uint8_t>(RecordType::ClassWithMembersAndTypes), at, depth);
      case RecordType::ClassWithId: {
        const int32_t id = in_.Int32();
        const int32_t metadataId = in_.Int32();
        auto layout = layoutOfObject_.find(metadataId);
        if (layout == layoutOfObject_.end()) in_.Fail(at, "class record refers to unknown layout " + std::to_string(metadataId));
        return ReadMembers(id, layout->second, at, depth);
      }
      case RecordType::BinaryObjectString: {
        const int32_t id = in_.Int32();
        std::string text = in_.String();
        NewObject(id, at, NrbfObject::Kind::String).text = std::move(text);
        return id;
      }
      case RecordType::BinaryArray:
        return ReadBinaryArray(at, depth);
      case RecordType::ArraySinglePrimitive: {
        const int32_t id = in_.Int32();
        const int32_t length = ReadLength(at);
        const PrimitiveType primitive = ReadPrimitiveType();
        return ReadElements(id, length, {BinaryType::Primitive, primitive}, at, depth);
      }
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: {
        const int32_t id = in_.Int32();
        const int32_t length = ReadLength(at);
        const BinaryType element =
            type == static_cast<uint8_t>(RecordType::ArraySingleString) ? BinaryType::String : BinaryType::Object;
        return ReadElements(id, length, {element, PrimitiveType::None}, at, depth);
      }
      default:
        in_.Fail(at, "unexpected " + RecordName(type));
    }
  }

  int32_t ReadLength(size_t at) {
    const int32_t length = in_.Int32();
    if (length < 0 || length > NrbfLimits::kMaxArrayLength) in_.Fail(at, "array length " + std::to_string(length));
    return length;
  }

  // The type of a member or array element: its BinaryType byte and the extra information.
  void ReadTypeInfo(BinaryType type, PrimitiveType& primitive, size_t at) {
    switch (type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        primitive = ReadPrimitiveType();
        break;
      case BinaryType::SystemClass:
        in_.String();
        break;
      case BinaryType::Class: {
        in_.String();
        const int32_t library = in_.Int32();
        if (!libraries_.contains(library)) in_.Fail(at, "type refers to undeclared library " + std::to_string(library));
        break;
      }
      default:
        break;
    }
  }

  BinaryType ReadBinaryType() {
    const size_t at = in_.Offset();
    const uint8_t code = in_.Byte();
    if (code > static_cast<uint8_t>(BinaryType::PrimitiveArray)) in_.Fail(at, "member type " + std::to_string(code));
    return static_cast<BinaryType>(code);
  }

  int32_t ReadClass(bool withLibrary, size_t at, size_t depth) {
    const int32_t id = in_.Int32();
    NrbfClassLayout layout;
    std::string name = in_.String();
    layout.name = NrbfTypeNames::Normalize(name);
    if (!NrbfTypeNames::IsKnownClass(layout.name)) in_.Fail(at, "type '" + name + "' is not a store type");
    const int32_t count = in_.Int32();
    if (count < 0 || count > NrbfLimits::kMaxMembers || static_cast<size_t>(count) > in_.Remaining()) {
      in_.Fail(at, "member count " + std::to_string(count));
    }
    layout.memberNames.reserve(count);
    for (int32_t i = 0; i < count; ++i) layout.memberNames.push_back(in_.String());
    layout.memberTypes.reserve(count);
    for (int32_t i = 0; i < count; ++i) layout.memberTypes.push_back(ReadBinaryType());
    layout.memberPrimitives.assign(count, PrimitiveType::None);
    for (int32_t i = 0; i < count; ++i) ReadTypeInfo(layout.memberTypes[i], layout.memberPrimitives[i], at);
    if (withLibrary) {
      const int32_t library = in_.Int32();
      if (!libraries_.contains(library)) in_.Fail(at, "class refers to undeclared library " + std::to_string(library));
    }
    graph_.layouts.push_back(std::move(layout));
    return ReadMembers(id, static_cast<int32_t>(graph_.layouts.size() - 1), at, depth);
  }

  int32_t ReadMembers(int32_t id, int32_t layoutIndex, size_t at, size_t depth) {
    NewObject(id, at, NrbfObject::Kind::Class).layout = layoutIndex;
    layoutOfObject_[id] = layoutIndex;
    const size_t count = graph_.layouts[layoutIndex].memberTypes.size();
    std::vector<NrbfValue> values;
    values.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      // The layout vector may grow while members are read; index it afresh each time.
      const NrbfClassLayout& layout = graph_.layouts[layoutIndex];
      const BinaryType type = layout.memberTypes[i];
      if (type == BinaryType::Primitive) {
        values.push_back(ReadPrimitive(layout.memberPrimitives[i]));
      } else {
        values.push_back(ReadValueRecord(depth, false).value);
      }
    }
    graph_.objects.at(id).values = std::move(values);
    return id;
  }

  struct RecordValue {
    NrbfValue value;
    int32_t nulls = 0;  // a run of nulls (arrays only)
  };

  // A non-primitive member or element: a null, a reference, a boxed primitive or an inline object.
  RecordValue ReadValueRecord(size_t depth, bool inArray) {
    for (;;) {
      const size_t at = in_.Offset();
      const uint8_t type = in_.Byte();
      switch (static_cast<RecordType>(type)) {
        case RecordType::BinaryLibrary:
          ReadLibrary();
          continue;
        case RecordType::ObjectNull:
          return {NrbfValue{}, 1};
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          if (!inArray) break;
          const int32_t count = type == static_cast<uint8_t>(RecordType::ObjectNullMultiple) ? in_.Int32() : in_.Byte();
          if (count <= 0) in_.Fail(at, "run of " + std::to_string(count) + " nulls");
          return {NrbfValue{}, count};
        }
        case RecordType::MemberReference: {
          NrbfValue value;
          value.kind = NrbfValue::Kind::Reference;
          value.id = in_.Int32();
          return {value, 0};
        }
        case RecordType::MemberPrimitiveTyped:
          return {ReadPrimitive(ReadPrimitiveType()), 0};
        default:
          if (!IsObjectRecord(type)) break;
          {
            NrbfValue value;
            value.kind = NrbfValue::Kind::Reference;
            value.id = ReadObject(type, at, depth + 1);
            return {value, 0};
          }
      }
      in_.Fail(at, "unexpected " + RecordName(type) + " as a value");
    }
  }

  int32_t ReadBinaryArray(size_t at, size_t depth) {
    const int32_t id = in_.Int32();
    const uint8_t arrayType = in_.Byte();
    if (arrayType != static_cast<uint8_t>(BinaryArrayType::Single)) in_.Fail(at, "array kind " + std::to_string(arrayType));
    const int32_t rank = in_.Int32();
    if (rank != 1) in_.Fail(at, "array of rank " + std::to_string(rank));
    const int32_t length = ReadLength(at);
    ElementKind element;
    element.type = ReadBinaryType();
    ReadTypeInfo(element.type, element.primitive, at);
    return ReadElements(id, length, element, at, depth);
  }

  int32_t ReadElements(int32_t id, int32_t length, ElementKind element, size_t at, size_t depth) {
    elements_ += static_cast<size_t>(length);
    if (elements_ > NrbfLimits::kMaxElements) in_.Fail(at, "more array elements than a store can hold");
    NewObject(id, at, NrbfObject::Kind::Array);
    std::vector<NrbfValue> values;
    values.reserve(length);
    while (static_cast<int32_t>(values.size()) < length) {
      if (element.type == BinaryType::Primitive) {
        values.push_back(ReadPrimitive(element.primitive));
        continue;
      }
      const size_t valueAt = in_.Offset();
      RecordValue read = ReadValueRecord(depth, true);
      if (read.nulls == 0) {
        values.push_back(read.value);
      } else if (read.nulls > length - static_cast<int32_t>(values.size())) {
        in_.Fail(valueAt, "run of " + std::to_string(read.nulls) + " nulls past the array's end");
      } else {
        values.resize(values.size() + read.nulls);
      }
    }
    graph_.objects.at(id).values = std::move(values);
    return id;
  }

  NrbfInput in_;
  NrbfGraph graph_;
  std::unordered_set<int32_t> libraries_;
  std::unordered_map<int32_t, int32_t> layoutOfObject_;
  size_t elements_ = 0;
};

}  // namespace

NrbfGraph NrbfReader::Read(std::span<const std::byte> bytes) { return Parser(bytes).Parse(); }

}  // namespace vantry::Commons::Data::Nrbf
