#pragma once

// The reference files as options of other orrelis-map commands (`--texts 44001.txt`).

#include "json/UniverseJson.h"

#include "core/TextDescriptions.h"

#include <iosfwd>
#include <string>

namespace orrelis {

// Reads a text descriptions file; ExitOk, or ExitUsage with a message when it cannot be read. Lines the
// reader skipped are listed on `err` as warnings.
int LoadTextsOption(const std::string& path, TextDescriptions& texts, std::ostream& err);

// Adds "Name", "GateText", "Description", "Label" and "RaceName" (UTF-8) to each sector of a dump.
SectorJsonHook CellTextsHook(const TextDescriptions& texts);

// Takes "Name", "GateText" and "Description" of the sectors of the dump at `jsonPath` (when they are
// given), as ReadUniverseFile collected them with `universe`, into the texts of their cells; ExitOk, or
// ExitUsage with a message naming the sector.
int ApplyJsonCellTexts(const std::string& jsonPath, const JsonCellTexts& cellTexts, const Universe& universe,
                       TextDescriptions& texts, std::ostream& err);

// Rewrites the cell texts of the file as the editor does after the data file `dataFile` was saved;
// ExitOk, or ExitTextsNotSaved with a message that says the one file was written and the other not.
int SaveTextsOption(const std::string& path, const TextDescriptions& texts, const std::string& dataFile,
                    std::ostream& err);

} // namespace orrelis
