#include "core/TextLines.h"

namespace orrelis {

std::vector<TextLine> SplitLines(std::string_view bytes) {
    std::vector<TextLine> lines;
    std::size_t begin = 0;
    while (begin < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", begin);
        if (end == std::string_view::npos) {
            lines.push_back({bytes.substr(begin), {}});
            break;
        }
        const std::size_t endLength = bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1;
        lines.push_back({bytes.substr(begin, end - begin), bytes.substr(end, endLength)});
        begin = end + endLength;
    }
    return lines;
}

std::string_view FileLineEnd(std::string_view bytes) {
    const std::size_t end = bytes.find_first_of("\r\n");
    if (end == std::string_view::npos)
        return "\r\n";
    return bytes.substr(end, bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
}

} // namespace orrelis
