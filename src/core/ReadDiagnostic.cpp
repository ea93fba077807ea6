#include "core/ReadDiagnostic.h"

namespace orrelis {

void DiagnosticCollector::Report(int line, std::string text) {
    if (line != lastLine_) {
        lastLine_ = line;
        ++lines_;
    }
    if (lines_ <= MaxListedLines)
        diagnostics_.push_back({file_, line, std::move(text)});
}

void DiagnosticCollector::Finish() {
    if (lines_ > MaxListedLines)
        diagnostics_.push_back({file_, 0, {}, lines_ - MaxListedLines});
}

std::string DescribeDiagnostic(const ReadDiagnostic& diagnostic) {
    if (diagnostic.MoreLines > 0)
        return diagnostic.File + ": ещё строк с замечаниями: " + std::to_string(diagnostic.MoreLines) +
               " (показаны первые " + std::to_string(MaxListedLines) + ")";
    return diagnostic.File + ", строка " + std::to_string(diagnostic.Line) + ": " + diagnostic.Text;
}

} // namespace orrelis
