/*
 * Parses a save file in one forward pass into an NrbfGraph, throwing NrbfError at the first thing
 * it does not accept. Parse checks the header and loops over the top-level records; ReadObject
 * dispatches on the record type, and class members and array elements come back to it through
 * ReadValueRecord when an object is written inline. Objects, layouts and values collect in shared
 * vectors and point at one another by index, since the vectors grow during the recursion. Ids are
 * resolved only at the end, when Index builds the lookup and the root is checked.
 */
#include "framework/Data/Nrbf/NrbfReader.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/platform/MessageText.h"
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

// Good for one Parse call: the input position only moves forward and the graph is moved out at the
// end.
class Parser {
 public:
  explicit Parser(std::span<const std::byte> bytes) : in_(bytes) {
    // A store's objects take some 30 bytes each; more are added as they come.
    graph_.objects.reserve(std::min<size_t>(bytes.size() / 32, NrbfLimits::kMaxObjects));
    // The caps matter because this runs before Parse checks the size of the input.
    graph_.values.reserve(std::min<size_t>(bytes.size() / 8, NrbfLimits::kMaxElements));
  }

  NrbfGraph Parse() {
    if (in_.Remaining() > NrbfLimits::kMaxFileBytes) in_.Fail(0, "file larger than the largest store");
    if (in_.Byte() != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) in_.Fail(0, "no stream header");
    graph_.rootId = in_.Int32();
    in_.Int32();  // header id
    const int32_t major = in_.Int32();
    const int32_t minor = in_.Int32();
    // Only version 1.0 is accepted.
    if (major != 1 || minor != 0) in_.Fail(13, "format version " + std::to_string(major) + "." + std::to_string(minor));
    for (;;) {
      const size_t at = in_.Offset();
      const uint8_t type = in_.Byte();
      // The end record stops the loop; bytes behind it are not read.
      if (type == static_cast<uint8_t>(RecordType::MessageEnd)) break;
      if (type == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
        ReadLibrary();
        continue;
      }
      // A null between objects is accepted only while no object has been read; later it falls
      // through to the failure below.
      if (type == static_cast<uint8_t>(RecordType::ObjectNull) && graph_.objects.empty()) continue;  // a null root
      if (!IsObjectRecord(type)) in_.Fail(at, "unexpected " + RecordName(type) + " between objects");
      ReadObject(type, at, 0);
    }
    // Has to come before Find, which searches the tables built here.
    Index();
    // A stream without any object has no root (a graph of nothing); objects without the root are a
    // broken file.
    if (!graph_.objects.empty() && graph_.Find(graph_.rootId) == nullptr) {
      in_.Fail(0, "no root object " + std::to_string(graph_.rootId));
    }
    return std::move(graph_);
  }

 private:
  // Builds the id lookup once all objects are known, and rejects ids used twice. Ids close
  // together get a direct table: 100 objects numbered 1 to 100 span 99, below the bound of 464, so
  // the table has 100 slots. Ids 1, 2 and 1000 span 999, above the bound of 76, and go to the
  // sorted pairs instead.
  void Index() {
    auto& objects = graph_.objects;
    if (objects.empty()) return;
    // Ids may be negative, so the span of two of them can exceed an int32_t; the arithmetic is
    // done in 64 bits.
    int64_t low = objects[0].id;
    int64_t high = low;
    for (const NrbfObject& object : objects) {
      low = std::min<int64_t>(low, object.id);
      high = std::max<int64_t>(high, object.id);
    }
    const auto duplicate = [](int32_t id) { throw NrbfError("save file: object id " + std::to_string(id) + " used twice"); };
    if (high - low < static_cast<int64_t>(objects.size()) * 4 + 64) {
      graph_.denseBase = low;
      graph_.dense.assign(static_cast<size_t>(high - low + 1), -1);
      for (size_t i = 0; i < objects.size(); ++i) {
        int32_t& slot = graph_.dense[static_cast<size_t>(objects[i].id - low)];
        if (slot >= 0) duplicate(objects[i].id);
        slot = static_cast<int32_t>(i);
      }
      return;
    }
    graph_.byId.reserve(objects.size());
    for (uint32_t i = 0; i < objects.size(); ++i) graph_.byId.emplace_back(objects[i].id, i);
    std::sort(graph_.byId.begin(), graph_.byId.end());
    // After sorting, equal ids are neighbours, so comparing adjacent pairs finds them.
    for (size_t i = 1; i < graph_.byId.size(); ++i) {
      if (graph_.byId[i].first == graph_.byId[i - 1].first) duplicate(graph_.byId[i].first);
    }
  }

  // The records that create an object with an id. Both callers of ReadObject test this first, so a
  // type added here also needs a case there.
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

  // Libraries are only remembered by id; a class or member type that names one must come after its
  // declaration.
  void ReadLibrary() {
    const size_t at = in_.Offset();
    const int32_t id = in_.Int32();
    in_.String();  // any library name: types are matched by name alone
    if (!libraries_.insert(id).second) in_.Fail(at, "library id " + std::to_string(id) + " declared twice");
  }

  // ReadPrimitive relies on this list: it reads eight bytes for every type it has no case for. A
  // type of another width added here needs its own case there.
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

  // Keeps the raw bits without sign extension: an Int16 of -1 is stored as 0xFFFF, and the user of
  // the value has to narrow it to the type before reading it as a number.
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
      // Double, Int64, UInt64, TimeSpan and DateTime are left, all eight bytes wide.
      default:
        value.bits = in_.UInt64();
        break;
    }
    return value;
  }

  // Adds an object with room for its values; returns its index (the vector may grow later).
  size_t NewObject(int32_t id, size_t at, NrbfObject::Kind kind, size_t valueCount) {
    if (id == 0) in_.Fail(at, "object id 0");
    if (graph_.objects.size() >= NrbfLimits::kMaxObjects) in_.Fail(at, "more objects than a store can hold");
    if (graph_.values.size() + valueCount > NrbfLimits::kMaxValues) in_.Fail(at, "more values than a store can hold");
    NrbfObject& object = graph_.objects.emplace_back();
    object.id = id;
    object.kind = kind;
    object.first = static_cast<uint32_t>(graph_.values.size());
    object.count = static_cast<uint32_t>(valueCount);
    // Reserving the whole range now keeps an object's values contiguous even when objects are
    // nested in it. With 10 values present, a class of 3 members takes 10 to 12, and an inline
    // object of 2 members takes 13 and 14. The new slots start as nulls, which ReadElements
    // depends on.
    graph_.values.resize(graph_.values.size() + valueCount);
    return graph_.objects.size() - 1;
  }

  // Reads one object record whose type byte was just read; returns its id.
  int32_t ReadObject(uint8_t type, size_t at, size_t depth) {
    // Inline objects are read by recursion, so this also bounds the use of the stack. Top-level
    // records have depth 0.
    if (depth > NrbfLimits::kMaxDepth) in_.Fail(at, "records nested deeper than " + std::to_string(NrbfLimits::kMaxDepth));
    switch (static_cast<RecordType>(type)) {
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
        return ReadClass(type == static_cast<uint8_t>(RecordType::ClassWithMembersAndTypes), at, depth);
      case RecordType::ClassWithId: {
        const int32_t id = in_.Int32();
        const int32_t metadataId = in_.Int32();
        // The id must be that of an object whose record spelled out its members; objects that
        // merely reuse a layout are not entered in this map.
        auto layout = layoutOfObject_.find(metadataId);
        if (layout == layoutOfObject_.end()) in_.Fail(at, "class record refers to unknown layout " + std::to_string(metadataId));
        return ReadMembers(id, layout->second, at, depth);
      }
      case RecordType::BinaryObjectString: {
        const int32_t id = in_.Int32();
        const std::string_view text = in_.String();
        graph_.objects[NewObject(id, at, NrbfObject::Kind::String, 0)].text = text;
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

  // Checks the length before anything is allocated for it; `at` is the start of the array's
  // record, used for the message.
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
    // The codes run from 0 to 7 without a gap, so the upper bound is the only test needed.
    if (code > static_cast<uint8_t>(BinaryType::PrimitiveArray)) in_.Fail(at, "member type " + std::to_string(code));
    return static_cast<BinaryType>(code);
  }

  // Reads a class record that carries its own layout, stores the layout for later records and then
  // reads the members' values.
  int32_t ReadClass(bool withLibrary, size_t at, size_t depth) {
    const int32_t id = in_.Int32();
    NrbfClassLayout layout;
    const std::string_view name = in_.String();
    layout.name = NrbfTypeNames::KnownClass(name);
    if (layout.name.empty()) in_.Fail(at, "type " + engine::Quoted(name) + " is not a store type");
    const int32_t count = in_.Int32();
    // A member name takes at least one byte, so a count above the bytes left cannot be genuine;
    // the test comes before the resize.
    if (count < 0 || count > NrbfLimits::kMaxMembers || static_cast<size_t>(count) > in_.Remaining()) {
      in_.Fail(at, "member count " + std::to_string(count));
    }
    layout.members.resize(count);
    // The format stores these as three separate runs: all names, then all type codes, then the
    // extra data of the types that have some. Merging the loops would misread the stream.
    for (NrbfMember& member : layout.members) member.name = in_.String();
    for (NrbfMember& member : layout.members) member.type = ReadBinaryType();
    for (NrbfMember& member : layout.members) ReadTypeInfo(member.type, member.primitive, at);
    if (withLibrary) {
      const int32_t library = in_.Int32();
      if (!libraries_.contains(library)) in_.Fail(at, "class refers to undeclared library " + std::to_string(library));
    }
    graph_.layouts.push_back(std::move(layout));
    const auto layoutIndex = static_cast<int32_t>(graph_.layouts.size() - 1);
    // Registered before the members are read, because an inline member may be an object of the
    // same class that refers back to this layout.
    layoutOfObject_[id] = layoutIndex;
    return ReadMembers(id, layoutIndex, at, depth);
  }

  int32_t ReadMembers(int32_t id, int32_t layoutIndex, size_t at, size_t depth) {
    const size_t count = graph_.layouts[layoutIndex].members.size();
    const size_t index = NewObject(id, at, NrbfObject::Kind::Class, count);
    graph_.objects[index].layout = layoutIndex;
    // Copied out because reading a member can add objects and move the vector's storage; the index
    // into values stays valid.
    const size_t first = graph_.objects[index].first;
    for (size_t i = 0; i < count; ++i) {
      // Values and layouts may grow while a member is read; index them afresh each time.
      const NrbfMember member = graph_.layouts[layoutIndex].members[i];
      const NrbfValue value =
          member.type == BinaryType::Primitive ? ReadPrimitive(member.primitive) : ReadValueRecord(depth, false).value;
      graph_.values[first + i] = value;
    }
    return id;
  }

  struct RecordValue {
    NrbfValue value;
    // 0 means that `value` fills one slot. A single null is a run of 1.
    int32_t nulls = 0;  // a run of nulls (arrays only)
  };

  // A non-primitive member or element: a null, a reference, a boxed primitive or an inline object.
  RecordValue ReadValueRecord(size_t depth, bool inArray) {
    // Loops because library declarations may stand in front of the value; they are taken in and
    // the next record is tried.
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
          // A member has a single slot, so a run is valid only in an array; this break leaves the
          // switch and reaches the failure below it.
          if (!inArray) break;
          const int32_t count = type == static_cast<uint8_t>(RecordType::ObjectNullMultiple) ? in_.Int32() : in_.Byte();
          // ReadElements takes a count of 0 for an ordinary value, and a negative one would move
          // its position backwards, so both are refused here.
          if (count <= 0) in_.Fail(at, "run of " + std::to_string(count) + " nulls");
          return {NrbfValue{}, count};
        }
        case RecordType::MemberReference: {
          NrbfValue value;
          value.kind = NrbfValue::Kind::Reference;
          // The target may come later in the file, so the id is kept as it is. NrbfGraph::Find
          // gives null for an id that no object has.
          value.id = in_.Int32();
          return {value, 0};
        }
        case RecordType::MemberPrimitiveTyped:
          // A boxed primitive brings its own type code and has no id, so it is stored directly as
          // a value.
          return {ReadPrimitive(ReadPrimitiveType()), 0};
        default:
          if (!IsObjectRecord(type)) break;
          {
            NrbfValue value;
            value.kind = NrbfValue::Kind::Reference;
            // The inline object joins the graph like any other, and the slot holds a reference to
            // it. Users of the graph thus see no difference between inline and referenced objects.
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
    // Only one length is read next, which suits one dimension alone.
    if (rank != 1) in_.Fail(at, "array of rank " + std::to_string(rank));
    const int32_t length = ReadLength(at);
    ElementKind element;
    element.type = ReadBinaryType();
    ReadTypeInfo(element.type, element.primitive, at);
    return ReadElements(id, length, element, at, depth);
  }

  int32_t ReadElements(int32_t id, int32_t length, ElementKind element, size_t at, size_t depth) {
    // Adds up declared lengths over the whole file, before storage is made. A run of nulls takes
    // five bytes at most yet can fill 65536 slots, so the file size does not limit this. Four
    // arrays of 65536 elements reach the limit of 262144 exactly; one more element fails.
    elements_ += static_cast<size_t>(length);
    if (elements_ > NrbfLimits::kMaxElements) in_.Fail(at, "more array elements than a store can hold");
    // Only the index is kept, as the object itself may move while elements are read.
    const size_t first = graph_.objects[NewObject(id, at, NrbfObject::Kind::Array, length)].first;
    int32_t filled = 0;
    while (filled < length) {
      if (element.type == BinaryType::Primitive) {
        graph_.values[first + filled++] = ReadPrimitive(element.primitive);
        continue;
      }
      const size_t valueAt = in_.Offset();
      const RecordValue read = ReadValueRecord(depth, true);
      if (read.nulls == 0) {
        graph_.values[first + filled++] = read.value;
      } else if (read.nulls > length - filled) {
        in_.Fail(valueAt, "run of " + std::to_string(read.nulls) + " nulls past the array's end");
      } else {
        filled += read.nulls;  // the slots are null already
      }
    }
    return id;
  }

  NrbfInput in_;
  NrbfGraph graph_;
  std::unordered_set<int32_t> libraries_;
  // Object id to index into graph_.layouts, for classes read with their full layout.
  std::unordered_map<int32_t, int32_t> layoutOfObject_;
  // Array elements declared so far in the whole file, nulls included.
  size_t elements_ = 0;
};

}  // namespace

// A fresh Parser for each call, so nothing carries over from one file to the next. On failure the
// exception leaves no partial graph behind.
NrbfGraph NrbfReader::Read(std::span<const std::byte> bytes) { return Parser(bytes).Parse(); }

}  // namespace vantry::Commons::Data::Nrbf
