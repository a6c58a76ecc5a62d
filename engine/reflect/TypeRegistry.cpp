/*
 * Keeps one process-wide table of type descriptions, searched by registered name or by C++ type,
 * and creates objects from it. Add fills both indexes; Create goes through the name lookup, while
 * Reflected::Type and NameOf go through the type lookup. Nothing here removes an entry, so the
 * pointers and references handed out last until the tables are destroyed at exit.
 */
#include "engine/reflect/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <unordered_map>

namespace engine {
namespace {

struct Tables {
  // Owns the descriptions; byType only borrows them. The transparent std::less<> lets Find search
  // with a string_view without building a string.
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
  std::unordered_map<std::type_index, const TypeInfo*> byType;
};

Tables& GetTables() {
  // Built on the first call, so static initialisers can register types in whatever order they run.
  static Tables tables;
  return tables;
}

}  // namespace

const TypeInfo& TypeRegistry::Add(TypeInfo info) {
  Tables& t = GetTables();
  auto it = t.byName.find(info.name);
  if (it != t.byName.end()) {
    if (it->second->type != info.type) {
      // Two classes under one name is a programming error that must show at start.
      std::fprintf(stderr, "fatal: type name '%s' registered twice\n", info.name.c_str());
      std::abort();
    }
    return *it->second;
  }
  auto owned = std::make_unique<TypeInfo>(std::move(info));
  const TypeInfo* raw = owned.get();
  // emplace keeps an existing entry, so a class registered under two names is found by both names,
  // but its type lookup gives the first.
  t.byType.emplace(raw->type, raw);
  t.byName.emplace(raw->name, std::move(owned));
  return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  Tables& t = GetTables();
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  Tables& t = GetTables();
  auto it = t.byType.find(type);
  return it == t.byType.end() ? nullptr : it->second;
}

std::unique_ptr<Reflected> TypeRegistry::Create(std::string_view name) {
  const TypeInfo* info = Find(name);
  if (info == nullptr) throw TypeError("unknown type '" + std::string(name) + "'");
  if (!info->create) throw TypeError("type '" + std::string(name) + "' cannot be created (abstract)");
  return info->create();
}

std::string TypeRegistry::NameOf(const std::type_info& type) {
  if (const TypeInfo* info = Find(std::type_index(type))) return info->name;
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && demangled != nullptr ? demangled : type.name();
  std::free(demangled);
  return out;
}

const TypeInfo* Reflected::Type() const { return TypeRegistry::Find(std::type_index(typeid(*this))); }

}  // namespace engine
