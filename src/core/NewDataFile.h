#pragma once

#include "core/GameDataImage.h"
#include "core/Universe.h"

namespace orrelis {

// The image of a new data file of the supported layout, made by the editor itself: Layout::BaseSize
// bytes, the shipped code length in the header, valid small-constant instructions at every settings
// offset (no start sector, the other settings 0, Paranid names apart, debug off), no music table, a data tail
// of recognisable filler from Layout::OverflowStart on, and an empty galaxy followed by a jump to
// Layout::GalaxyContinue. It loads as an empty universe.
Bytes NewDataFileImage();

// The demo galaxy: about 30 sectors near the middle of the grid that use every thing the file carries
// (gates, textures, suns, planets, asteroids, stations of both call kinds with all three ware lists,
// free, docked and carried ships in both lists, small and large, negative and positive coordinates,
// a start sector and non-zero settings), with station types and wares of the project's catalogue.
// `universe` is replaced whole.
void MakeDemoUniverse(Universe& universe);

// The largest galaxy the tables allow, for benchmarks and tests: a sector at every cell, every table
// full, coordinates that need 32-bit operands. Each sector has 500 ships (300 free, every tenth
// carrying four ships, two in each list, and 80 docked at stations in both lists), 50 stations sharing
// 250 wares in all three lists, 200 asteroids, 20 planets and 20 suns. `universe` is replaced whole.
void MakeMaximalUniverse(Universe& universe);

// NewDataFileImage with the demo galaxy saved into it.
Bytes NewDemoDataFileImage();

} // namespace orrelis
