#pragma once

#include <string>
#include <vector>

namespace orrelis {

// A line of a reference file that the reader skipped or cut short, so that the user can mend it.
struct ReadDiagnostic {
    std::string File; // the path as the reader was given it
    int Line = 0;     // 1-based line number in the file
    std::string Text; // what is wrong, UTF-8 Russian in the words of the editor
    friend bool operator==(const ReadDiagnostic&, const ReadDiagnostic&) = default;
};

using ReadDiagnostics = std::vector<ReadDiagnostic>;

// "<file>, строка <line>: <text>"
std::string DescribeDiagnostic(const ReadDiagnostic& diagnostic);

} // namespace orrelis
