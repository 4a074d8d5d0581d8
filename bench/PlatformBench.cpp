// Cost of one preference write and one read on the SQLite store, in a temporary folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "platform/SqlitePrefStore.h"

namespace {

// A temporary folder for one benchmark. Declare it before the store that uses it: locals are
// destroyed in reverse order, so the store goes before its folder is removed.
class BenchDir {
  public:
    BenchDir() {
        std::string pattern = "/tmp/wordlamp-bench-XXXXXX";
        // mkdtemp replaces the X characters inside the string's own buffer, so the pattern holds
        // the real path only after the call.
        path_ = ::mkdtemp(pattern.data()) ? pattern : "/tmp";
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

void BM_PrefWriteInt(benchmark::State& state) {
    BenchDir dir;
    wl::SqlitePrefStore prefs(dir.Path());
    int i = 0;
    // The counter gives each write a value different from the one before.
    for (auto _ : state) prefs.SetInt("Coin", i++);
    if (!prefs.Healthy()) state.SkipWithError("store is not healthy");
}
BENCHMARK(BM_PrefWriteInt);

void BM_PrefWriteString(benchmark::State& state) {
    BenchDir dir;
    wl::SqlitePrefStore prefs(dir.Path());
    std::string value = "3,7,12,19;0;1;5;E";
    int i = 0;
    for (auto _ : state) {
        // Only the last character changes, A to Z and round again, so successive values differ
        // while the length stays the same.
        value.back() = static_cast<char>('A' + (i++ % 26));
        prefs.SetString("en_matched_level_word", value);
    }
    if (!prefs.Healthy()) state.SkipWithError("store is not healthy");
}
BENCHMARK(BM_PrefWriteString);

// The same loop as BM_PrefWriteInt with full durability: the difference between the two is what
// that setting costs a write.
void BM_PrefWriteIntFullSync(benchmark::State& state) {
    BenchDir dir;
    wl::SqlitePrefStore prefs(dir.Path(), wl::SqlitePrefStore::Durability::Full);
    int i = 0;
    for (auto _ : state) prefs.SetInt("Coin", i++);
    if (!prefs.Healthy()) state.SkipWithError("store is not healthy");
}
BENCHMARK(BM_PrefWriteIntFullSync);

void BM_PrefRead(benchmark::State& state) {
    BenchDir dir;
    wl::SqlitePrefStore prefs(dir.Path());
    for (int k = 0; k < 200; ++k) prefs.SetInt("key" + std::to_string(k), k);
    prefs.SetString("en_matched_level_word", "LIGHT,WATERS,HEAVEN");
    for (auto _ : state) {
        benchmark::DoNotOptimize(prefs.GetInt("key150"));
        benchmark::DoNotOptimize(prefs.GetString("en_matched_level_word"));
    }
    // An iteration makes two reads, one integer and one string, so the item rate counts single
    // reads while the reported time covers the pair.
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_PrefRead);

}  // namespace
