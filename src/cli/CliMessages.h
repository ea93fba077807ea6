#pragma once

// Every message of orrelis-map that words a finding, a refusal or a failed load of core, in English: the
// one table of the command-line tool's texts about the galaxy and its file.

#include "core/Economy.h"
#include "core/GameDataLoader.h"
#include "core/GameDataSaver.h"
#include "core/ReadDiagnostic.h"
#include "core/Validation.h"

#include <string>

namespace orrelis {

class TextDescriptions;

// A number with its thousands grouped by spaces, as the messages give offsets: "1 742 180".
std::string GroupedNumber(std::int64_t value);

// Why a data file's galaxy does not load, e.g. "the file ends inside the galaxy code at byte 1 742 180
// (an instruction begins at byte 1 742 178)".
std::string DescribeLoadReport(const LoadReport& report);

// One refusal of the saver, e.g. "sector (07-03), ship 12: the owning ship 9 does not exist" or
// "setting ShieldCount = 40 does not fit the data file (0..31)".
std::string DescribeSaveFinding(const SaveFinding& finding);

// What a save that did not succeed says, naming `path`; several lines for several refusals.
std::string DescribeSaveFailure(const SaveResult& result, const std::string& path);

// Appends one finding of the check as a line (without its end): the sector's label with its cell
// (FindingNames::Label; when it is empty, "sector (RR-CC)") or "galaxy", then what is wrong, races by
// name and number where `names` has their names and ship classes by their codes' names, e.g.
// `Vega Harbour (02-07): ship 12: race "Split" (3) does not fly ships of class M0`.
void AppendValidationFinding(std::string& out, const ValidationFinding& finding, FindingNames& names);

// Appends one note of the check's analysis as a line (without its end), labelled as a finding is
// (`sectorLabel` from FindingNames::Label), e.g.
// "sector (03-05): note: station 2 consumes ware 61 (8.0), which no station of the galaxy produces".
void AppendAnalysisNote(std::string& out, const AnalysisNote& note, const std::string& sectorLabel);

// A line of a reference file that the reader skipped or cut short: "<file>, line <n>: <what>", or
// "<file>: <n> more lines with findings (the first 20 are listed)".
std::string DescribeDiagnostic(const ReadDiagnostic& diagnostic);

} // namespace orrelis
