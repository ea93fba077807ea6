#include "core/ReadDiagnostic.h"

namespace orrelis {

std::string DescribeDiagnostic(const ReadDiagnostic& diagnostic) {
    return diagnostic.File + ", строка " + std::to_string(diagnostic.Line) + ": " + diagnostic.Text;
}

} // namespace orrelis
