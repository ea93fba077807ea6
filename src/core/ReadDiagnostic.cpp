#include "core/ReadDiagnostic.h"

namespace orrelis {

void DiagnosticCollector::Report(int line, ReadFinding finding, std::vector<int> values) {
    if (line != lastLine_) {
        lastLine_ = line;
        ++lines_;
    }
    if (lines_ <= MaxListedLines)
        diagnostics_.push_back({file_, line, finding, std::move(values)});
}

void DiagnosticCollector::Finish() {
    if (lines_ > MaxListedLines)
        diagnostics_.push_back({file_, 0, ReadFinding::MoreLines, {lines_ - MaxListedLines}});
}

} // namespace orrelis
