#pragma once

#include "core/Universe.h"

namespace orrelis {

// "Сжать данные": zeroes the coordinates of every ship whose position does not matter because it is
// aboard something (docked at a station, in either list, or on board a ship), so that the saver writes
// each of them as a 2-byte constant. Free ships and ships in space near their owner keep theirs.
// Does nothing and returns false on an empty universe; otherwise raises Modified (even when no ship
// changed) and returns true.
bool CompactData(Universe& universe);

} // namespace orrelis
