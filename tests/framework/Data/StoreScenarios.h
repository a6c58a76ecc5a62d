// Stores built in C++ the way the reference program builds its scenarios of the same name, so
// that the bytes our writer gives can be compared with the reference serializer's.
#pragma once
#include <string_view>

#include "framework/Data/PersistenceEntries.h"

namespace palomir::test {

// "primitives", "manyids", "full" and "realistic" (the benchmark's store: 50 products,
// 10 power-ups, 30 login days).
vantry::Commons::Data::PersistenceEntries BuildScenario(std::string_view name);

}  // namespace palomir::test
