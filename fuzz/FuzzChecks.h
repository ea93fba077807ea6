#pragma once

// Checks that more than one fuzz target makes of what a reader reports.

#include "core/ReadDiagnostic.h"
#include "core/TextLines.h"

#include <cstdlib>
#include <string_view>

namespace orrelis {

// Every diagnostic names a line of the input as the readers count them (CR LF, LF and CR alone end a
// line), except the one MoreLines summary, which names none, and that one comes last.
inline void CheckDiagnosticLines(std::string_view bytes, const ReadDiagnostics& diagnostics) {
    const auto lineCount = static_cast<int>(SplitLines(bytes).size());
    for (std::size_t k = 0; k < diagnostics.size(); ++k) {
        const ReadDiagnostic& d = diagnostics[k];
        const bool summary = d.Finding == ReadFinding::MoreLines;
        if (summary ? (d.Line != 0 || k + 1 != diagnostics.size()) : (d.Line < 1 || d.Line > lineCount))
            std::abort();
    }
}

} // namespace orrelis
