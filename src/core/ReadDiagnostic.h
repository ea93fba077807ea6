#pragma once

#include <string>
#include <vector>

namespace orrelis {

// A line of a reference file that the reader skipped or cut short, so that the user can mend it.
struct ReadDiagnostic {
    std::string File;  // the path as the reader was given it
    int Line = 0;      // 1-based line number in the file; 0 in the line that counts the lines not listed
    std::string Text;  // what is wrong, UTF-8 Russian in the words of the editor
    int MoreLines = 0; // lines with findings beyond the ones listed (Line and Text are then empty)
    friend bool operator==(const ReadDiagnostic&, const ReadDiagnostic&) = default;
};

using ReadDiagnostics = std::vector<ReadDiagnostic>;

// How many lines of one file are listed with their findings; the lines beyond are only counted.
constexpr int MaxListedLines = 20;

// Takes the findings of the reader of one file into `diagnostics`: every finding of its first
// MaxListedLines lines with findings, then one ReadDiagnostic that counts the other lines, so that a
// file of a million bad lines gives a page, not a million warnings.
class DiagnosticCollector {
public:
    DiagnosticCollector(ReadDiagnostics& diagnostics, std::string file)
        : diagnostics_(diagnostics), file_(std::move(file)) {}

    // A finding of line `line`; the lines come in file order.
    void Report(int line, std::string text);
    // Adds the count of the lines not listed, when there are any. Called once, after the last line.
    void Finish();

private:
    ReadDiagnostics& diagnostics_;
    std::string file_;
    int lastLine_ = 0;
    int lines_ = 0; // lines with findings so far
};

// "<file>, строка <line>: <text>", or "<file>: ещё строк с замечаниями: <n>" for the count.
std::string DescribeDiagnostic(const ReadDiagnostic& diagnostic);

} // namespace orrelis
