#pragma once

#include "json/UniverseJson.h"

#include <iosfwd>
#include <string>

namespace orrelis {

// Reads U.json at `path` into `universe` (and `texts`, when given): ExitOk, or ExitUsage with a message
// naming the file and the place. A file over MaxJsonInputBytes is refused before it is read. Sectors
// whose ShowOnMap is 0 get a warning: the data file does not keep the flag.
int ReadUniverseFile(const std::string& path, Universe& universe, JsonCellTexts* texts, std::ostream& err);

} // namespace orrelis
