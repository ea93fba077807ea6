#pragma once

#include "core/GameDataImage.h"
#include "core/GameDataLayout.h"
#include "core/Universe.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orrelis {

// An object that the data file cannot carry as it stands, so that saving it would drop it or turn it
// into something else. Messages are UTF-8 Russian, in the words of the editor.
enum class ObjectKind : std::uint8_t { Sun, Planet, Asteroid, Station, Ship, Ware };

struct SaveFinding {
    std::uint8_t SectorNumber = 0; // position in Universe::Sectors
    std::uint8_t SectorX = 0;      // the sector's cell
    std::uint8_t SectorY = 0;
    ObjectKind Kind = ObjectKind::Ship;
    std::size_t ObjectNumber = 0; // Number of the object in its sector's table
    std::string Reason; // why it cannot be written, e.g. "владелец не существует"
};

// Every object of the universe that the saver would write nowhere or write wrongly: a free ship whose
// Relation is not 9; a carried or docked ship whose Relation is not a ship list code (2, 9), whose owner
// does not exist, or whose owning ship is not itself written with lists (a ship that is docked or
// carried); a ware whose owning station does not exist, whose Relation is not a ware list code (1, 7, 8)
// or whose WareClass is not 8..16; a station whose CallKind is not 5 or 6. Empty when the universe can
// be saved without loss. In sector and table order.
std::vector<SaveFinding> FindUnsavableObjects(const Universe& universe);

// One finding as a line: "Сектор (row-column), корабль 12: <reason>".
std::string DescribeFinding(const SaveFinding& finding);
// The word for an object kind, as a finding names it: "солнце", "планета", ..., "товар".
const char* ObjectKindName(ObjectKind kind);

struct SaveResult {
    int Status = SaveDone; // a save status of GameDataLayout.h
    std::string Message;   // empty on success; otherwise says what was refused or failed (UTF-8)
    bool Saved() const { return Status == SaveDone; }
};

// Why `image` is not of the layout the saver can reproduce (the header's tail offset below
// Layout::OverflowStart or beyond the image, or a tail of another length than the shipped one); empty
// when it is.
std::string CheckSavableLayout(const Bytes& image);

// The pure encoder: the new file that saving `universe` into `image` would write. It re-encodes every
// sector into the galaxy region (continuing behind Layout::OverflowStart when the region is too small),
// writes the music table, patches the settings and moves the data tail. The caller must have checked
// the image with CheckSavableLayout and the universe with FindUnsavableObjects.
Bytes BuildSavedImage(const Bytes& image, const Universe& universe);

// Figures of the galaxy code that saving now would produce.
struct GalaxyCodeSize {
    // Code of all sectors and the galaxy constructor, without the jumps that join it to the game's code.
    std::size_t CodeBytes = 0;
    std::size_t RegionBytes = Layout::GalaxyRegionSize; // room between GalaxyStart and GalaxyContinue
    bool Overflows = false;     // the code continues behind Layout::OverflowStart
    std::size_t RegionUsed = 0; // bytes of the region taken, jumps included (all of it when it overflows)
    // What goes behind Layout::OverflowStart besides the music table: the sectors that did not fit, the
    // constructor and the jump back. The file grows by this much over a galaxy that fits.
    std::size_t OverflowBytes = 0;
    std::size_t FileSize = 0; // length of the saved file, music table included (supported layout)
};

// The same placement as BuildSavedImage, computed from the encoded lengths alone, without bytes.
GalaxyCodeSize MeasureGalaxyCode(const Universe& universe);

// Saves `universe` into the file at `path`: refuses an empty path (SaveNoFileName), objects the file
// cannot carry (SaveRefusedObjects, the message names sector and object) and an image of another layout
// (SaveUnsupportedLayout); otherwise writes the new file through a temporary file in the same folder
// renamed over the target. On success `image` becomes the saved file; on any failure nothing is
// written and `image` stays as it was. The universe is not changed (clearing Modified is the caller's).
SaveResult SaveGameData(const std::string& path, Bytes& image, const Universe& universe);

} // namespace orrelis
