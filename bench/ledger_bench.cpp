// Cost of the store's purchase ledger with many purchases waiting: each completed purchase and
// each confirmation is one line appended to the file, so confirming all of them grows with
// their number, not with its square (as when the whole record was written at each change).
//
// BM_ConfirmEveryPending adds N purchases, then confirms them one by one; the time is the
// confirmations', reported per confirmation (seconds) with the fitted complexity.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/purchases/purchase_ledger.h"

namespace farmisle {
namespace {

namespace fs = std::filesystem;

void BM_ConfirmEveryPending(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  std::string pattern = (fs::temp_directory_path() / "farmisle-ledger-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return state.SkipWithError("cannot make a folder");
  const fs::path dir = pattern;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(dir / "store.json");
    PurchaseLedger ledger((dir / "store.json").string());
    std::vector<std::string> ids;
    ids.reserve(n);
    for (size_t i = 0; i < n; ++i) ids.push_back(ledger.add("coin_purchase_100").transactionId);
    state.ResumeTiming();
    for (const std::string& id : ids) ledger.remove(id);
    state.PauseTiming();
    if (!ledger.error().empty()) state.SkipWithError(ledger.error().c_str());
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
  state.counters["per_confirmation"] =
      benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_ConfirmEveryPending)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace farmisle

BENCHMARK_MAIN();
