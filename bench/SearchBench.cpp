// The Find window searches again at every keystroke: one search of the maximal galaxy (200 sectors,
// every table full) with every text slot named must stay well below 10 ms.

#include "core/Cp1251.h"
#include "core/GalaxySearch.h"
#include "core/NewDataFile.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace orrelis;

namespace {

struct SearchBenchData {
    std::unique_ptr<Universe> Galaxy = std::make_unique<Universe>();
    TextDescriptions Texts;

    SearchBenchData() {
        MakeMaximalUniverse(*Galaxy);
        // Every slot holds a name of a few Russian words, so that each one is compared in full.
        std::string words;
        Utf8ToCp1251("Торговая станция Светлой пустоши ", words);
        for (int slot = 0; slot < TextSlotCount; ++slot)
            Texts.SetText(slot, words + std::to_string(slot));
    }
};

const SearchBenchData& Data() {
    static const SearchBenchData data;
    return data;
}

std::string Query(const char* utf8) {
    std::string out;
    Utf8ToCp1251(utf8, out);
    return out;
}

// The keystrokes of typing a name: each iteration is one keystroke, the next prefix of the word.
void BM_SearchWhileTyping(benchmark::State& st) {
    const SearchBenchData& d = Data();
    const std::string word = Query("светлой пустоши 7");
    std::size_t n = 0;
    for (auto _ : st) {
        n = n % word.size() + 1;
        benchmark::DoNotOptimize(SearchGalaxy(*d.Galaxy, d.Texts, std::string_view(word).substr(0, n)));
    }
}
BENCHMARK(BM_SearchWhileTyping)->Unit(benchmark::kMillisecond);

// The worst case: every object matches (an empty query), the first 1 000 are listed and the rest counted.
void BM_SearchMatchingEverything(benchmark::State& st) {
    const SearchBenchData& d = Data();
    std::size_t hits = 0;
    for (auto _ : st) {
        const SearchResult r = SearchGalaxy(*d.Galaxy, d.Texts, "");
        hits = r.Hits.size() + r.More;
    }
    st.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_SearchMatchingEverything)->Unit(benchmark::kMillisecond);

// A cell: the query matches no name.
void BM_SearchCell(benchmark::State& st) {
    const SearchBenchData& d = Data();
    for (auto _ : st)
        benchmark::DoNotOptimize(SearchGalaxy(*d.Galaxy, d.Texts, "12,7"));
}
BENCHMARK(BM_SearchCell)->Unit(benchmark::kMillisecond);

} // namespace
