#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orrelis {

// What a reference file reader found wrong with a line. The front ends word it in their own language.
enum class ReadFinding : std::uint8_t {
    TextIdNotANumber,    // "44001.txt": the text number is not an integer; the line is skipped
    CatalogueNotANumber, // "Stations.dat": a value is not a decimal integer; the line is skipped
    TooManyStations,     // more than Values[0] stations of one race; the rest are skipped
    TooManyWares,        // more than Values[0] wares in one list; the rest are skipped
    WaresWithoutClass,   // the ware numbers in Values have no class in the ware catalogue
    StationCallKind,     // station type Values[0] has call kind Values[1] (5 or 6 needed); skipped
    DuplicateCellText,   // "44001.txt": cell text id Values[0] stands already on line Values[1]; skipped
    MoreLines,           // Values[0] more lines with findings beyond the first MaxListedLines
};

// A line of a reference file that the reader skipped or cut short, so that the user can mend it.
struct ReadDiagnostic {
    std::string File; // the path as the reader was given it
    int Line = 0;     // 1-based line number in the file; 0 for MoreLines
    ReadFinding Finding = ReadFinding::TextIdNotANumber;
    std::vector<int> Values; // the numbers the finding names
    friend bool operator==(const ReadDiagnostic&, const ReadDiagnostic&) = default;
};

using ReadDiagnostics = std::vector<ReadDiagnostic>;

// How many lines of one file are listed with their findings; the lines beyond are only counted.
constexpr int MaxListedLines = 20;

// Takes the findings of the reader of one file into `diagnostics`: every finding of its first
// MaxListedLines lines with findings, then one MoreLines finding that counts the other lines, so that a
// file of a million bad lines gives a page, not a million warnings.
class DiagnosticCollector {
public:
    DiagnosticCollector(ReadDiagnostics& diagnostics, std::string file)
        : diagnostics_(diagnostics), file_(std::move(file)) {}

    // A finding of line `line`; the lines come in file order.
    void Report(int line, ReadFinding finding, std::vector<int> values = {});
    // Adds the count of the lines not listed, when there are any. Called once, after the last line.
    void Finish();

private:
    ReadDiagnostics& diagnostics_;
    std::string file_;
    int lastLine_ = 0;
    int lines_ = 0; // lines with findings so far
};

} // namespace orrelis
