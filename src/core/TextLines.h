#pragma once

#include <string_view>
#include <vector>

namespace orrelis {

// A line of a reference text file as it stands in the file: its bytes without the line end, and the
// line end itself (CR LF, LF, CR alone, or nothing for a last line without one). Both view the bytes.
struct TextLine {
    std::string_view Text;
    std::string_view End;
};

// The lines of a text file; CR LF, LF and CR alone each end a line.
std::vector<TextLine> SplitLines(std::string_view bytes);

// The line end the file uses: that of its first line, or CR LF for a file that has none yet.
std::string_view FileLineEnd(std::string_view bytes);

} // namespace orrelis
