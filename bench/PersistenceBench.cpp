// Save and load of a realistic store (every record type; 50 products, 10 power-ups, 30 login
// days) in memory, the figures bench/persistence_vs_reference.sh sets beside the reference
// serializer's for the same graph. Goal: at least 20 times faster than the reference.
#include <benchmark/benchmark.h>

#include "framework/Data/Nrbf/StoreReader.h"
#include "framework/Data/Nrbf/StoreWriter.h"
#include "framework/Data/StoreScenarios.h"

namespace {

using vantry::Commons::Data::Nrbf::StoreReader;
using vantry::Commons::Data::Nrbf::StoreWriter;

void BM_PersistenceSave(benchmark::State& state) {
  const auto store = palomir::test::BuildScenario("realistic");
  std::vector<std::byte> bytes;
  for (auto _ : state) {
    StoreWriter::Write(store, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PersistenceSave);

void BM_PersistenceLoad(benchmark::State& state) {
  const std::vector<std::byte> bytes = StoreWriter::Write(palomir::test::BuildScenario("realistic"));
  for (auto _ : state) {
    auto entries = StoreReader::Read(bytes);
    benchmark::DoNotOptimize(entries);
  }
}
BENCHMARK(BM_PersistenceLoad);

}  // namespace

// Load of a store with many ids (nulls, so that 65,536 of them fit within the file cap): the
// duplicate-id check must stay linear, as the 1,024 and 65,536 figures side by side show.
void BM_PersistenceLoadManyIds(benchmark::State& state) {
  vantry::Commons::Data::PersistenceEntries store;
  for (int32_t id = 0; id < state.range(0); ++id) store.Set(id, vantry::Commons::Data::PersistenceValue{});
  const std::vector<std::byte> bytes = StoreWriter::Write(store);
  for (auto _ : state) {
    auto entries = StoreReader::Read(bytes);
    benchmark::DoNotOptimize(entries);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PersistenceLoadManyIds)->Arg(1024)->Arg(65536)->Unit(benchmark::kMillisecond);
