// Fuzzing the reader of the text descriptions file and the rewrite of its cell texts. For any input:
// reading never fails outright, every diagnostic names a line of the input, and writing the cell texts
// back and reading the result gives the same texts again, with a second rewrite changing nothing.

#include "core/TextDescriptions.h"

#include "FuzzChecks.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace orrelis;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ReadDiagnostics diagnostics;
    const TextDescriptions texts = ReadTextDescriptions(bytes, "44001.txt", diagnostics);
    CheckDiagnosticLines(bytes, diagnostics);

    const std::string rewritten = RewriteSectorTexts(bytes, texts);
    ReadDiagnostics again;
    if (!(ReadTextDescriptions(rewritten, "44001.txt", again) == texts))
        std::abort();
    if (again.size() != diagnostics.size())
        std::abort();
    if (RewriteSectorTexts(rewritten, texts) != rewritten)
        std::abort();
    return 0;
}
