#pragma once

#include "core/SectorOperations.h"
#include "core/Universe.h"

namespace orrelis {

// "Сжать данные": zeroes the coordinates of every ship whose position does not matter because it is
// aboard something (docked at a station, in either list, or on board a ship), so that the saver writes
// each of them as a 2-byte constant. Free ships and ships in space near their owner keep theirs.
// Does nothing and returns false on an empty universe; otherwise raises Modified (even when no ship
// changed) and returns true.
bool CompactData(Universe& universe);
// The same through the writer: only the sectors that change are written (Modified is the writer's).
bool CompactData(SectorTableWriter& writer);
// How many ships the compaction would change: those aboard something whose coordinates are not all 0.
std::size_t ShipsToCompact(const Universe& universe);
// One sector's ships; true when any changed.
bool CompactSector(SectorRecord& sector);

} // namespace orrelis
