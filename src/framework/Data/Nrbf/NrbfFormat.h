// The numbers of the MS-NRBF binary object-graph format that the save file uses: record kinds,
// member kinds and primitive kinds, plus the reader's limits on hostile input.
#pragma once
#include <cstddef>
#include <cstdint>

namespace vantry::Commons::Data::Nrbf {

enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
  None = 0,
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

enum class BinaryArrayType : uint8_t { Single = 0 };

// Limits of the reader. A save file of this game holds a few hundred objects; these are far
// above that and far below what could exhaust memory.
struct NrbfLimits {
  static constexpr size_t kMaxDepth = 32;              // nested inline records
  static constexpr int32_t kMaxMembers = 64;           // members of one class
  static constexpr int32_t kMaxArrayLength = 1 << 16;  // elements of one array
  static constexpr size_t kMaxElements = 1 << 18;      // array elements in one file
  static constexpr size_t kMaxValues = 1 << 20;        // members and elements in one file
  static constexpr size_t kMaxObjects = 1 << 18;       // objects in one file
  static constexpr size_t kMaxFileBytes = 1 << 20;     // whole save file (a full store is ~6 KB)
};

}  // namespace vantry::Commons::Data::Nrbf
