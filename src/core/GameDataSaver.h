#pragma once

#include "core/GameDataImage.h"
#include "core/GameDataLayout.h"
#include "core/Universe.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orrelis {

// Something of the universe that the data file cannot carry as it stands, so that saving it would drop
// it, turn it into something else or write an instruction the game reads otherwise. Findings are data;
// the front ends word them.
enum class SaveProblem : std::uint8_t {
    // An object (Kind, ObjectNumber) of a sector; Value is the field named.
    Misnumbered,         // its Number field (Value) is not its place in the table
    StationCallKind,     // CallKind (Value) is not 5 or 6
    FreeShipRelation,    // a free ship whose Relation (Value) is not 9
    ShipListRelation,    // a carried or docked ship whose Relation (Value) is not 2 or 9
    OwnerShipMissing,    // the owning ship (Value) does not exist
    OwnerShipNotFree,    // the owning ship (Value) is not a free ship of the sector, written with lists
    OwnerStationMissing, // the owning station (Value) does not exist
    UnknownOwnerKind,    // OwnerKind (Value) is not 0, 1 or 2
    WareClass,           // WareClass (Value) is not 8..16
    WareListRelation,    // Relation (Value) is not 1, 7 or 8
    // A sector: another sector at its cell (Value, its number) has another music track (Other); the
    // file holds one track per cell.
    MusicTrackConflict,
    // A setting (Setting) whose Value does not fit the small constant 0..SmallConstantMax it is stored as.
    SettingOutOfRange,
};

// The settings that the file holds as small constants.
enum class SmallSetting : std::uint8_t {
    StartSectorX,
    StartSectorY,
    StartShipRace,
    StartShipType,
    ShieldType,
    ShieldCount,
    WeaponType,
};

struct SaveFinding {
    SaveProblem Problem = SaveProblem::Misnumbered;
    std::uint8_t SectorNumber = 0; // position in Universe::Sectors; 0 for a setting
    std::uint8_t SectorX = 0;      // the sector's cell
    std::uint8_t SectorY = 0;
    ObjectKind Kind = ObjectKind::Ship;
    std::size_t ObjectNumber = 0; // Number of the object in its sector's table
    SmallSetting Setting = SmallSetting::StartSectorX;
    std::int64_t Value = 0;
    std::int64_t Other = 0;
    bool IsSetting() const { return Problem == SaveProblem::SettingOutOfRange; }
    bool IsObject() const { return !IsSetting() && Problem != SaveProblem::MusicTrackConflict; }
    friend bool operator==(const SaveFinding&, const SaveFinding&) = default;
};

// Everything that makes the saver refuse the universe, the one rule that the saver and the check share:
// a free ship whose Relation is not 9; a carried or docked ship whose Relation is not a ship list code
// (2, 9), whose owner does not exist, or whose owning ship is not itself written with lists (a ship that
// is docked or carried); a ware whose owning station does not exist, whose Relation is not a ware list
// code (1, 7, 8) or whose WareClass is not 8..16; a station whose CallKind is not 5 or 6; an object whose
// Number is not its place; two sectors at one cell with different music tracks (named at the later
// one); a small-constant setting above SmallConstantMax. Empty when the universe can be saved without
// loss. In sector and table order, the settings last.
std::vector<SaveFinding> FindSaveRefusals(const Universe& universe);

// The value of a small-constant setting.
int SettingValue(const GameSettings& settings, SmallSetting setting);

// Why an image is not of the layout the saver can reproduce.
enum class LayoutProblem : std::uint8_t {
    None,
    NoHeader,    // the image is too short for the code length in its header
    TailOutside, // the tail offset (Value) lies beyond the image or before Layout::OverflowStart
    TailLength,  // the tail is Value bytes long instead of Layout::TailSize
};
struct LayoutCheck {
    LayoutProblem Problem = LayoutProblem::None;
    std::size_t Value = 0;
    bool Savable() const { return Problem == LayoutProblem::None; }
};

// Whether `image` is of the layout above (the header's tail offset at or behind Layout::OverflowStart
// and inside the image, and a tail of the shipped length).
LayoutCheck CheckSavableLayout(const Bytes& image);

struct SaveResult {
    int Status = SaveDone;             // a save status of GameDataLayout.h
    std::vector<SaveFinding> Refusals; // SaveRefusedObjects: why
    LayoutCheck Layout;                // SaveUnsupportedLayout: why
    FileError WriteError;              // SaveWriteFailed: what failed on which path
    bool Saved() const { return Status == SaveDone; }
};

// The pure encoder: the new file that saving `universe` into `image` would write. It re-encodes every
// sector into the galaxy region (continuing behind Layout::OverflowStart when the region is too small),
// writes the music table, patches the settings and moves the data tail. The caller must have checked
// the image with CheckSavableLayout and the universe with FindSaveRefusals.
Bytes BuildSavedImage(const Bytes& image, const Universe& universe);

// Figures of the galaxy code that saving now would produce.
struct GalaxyCodeSize {
    // Code of all sectors and the galaxy constructor, without the jumps that join it to the game's code.
    std::size_t CodeBytes = 0;
    std::size_t RegionBytes = Layout::GalaxyRegionSize; // room between GalaxyStart and GalaxyContinue
    bool Overflows = false;                             // the code continues behind Layout::OverflowStart
    std::size_t RegionUsed = 0; // bytes of the region taken, jumps included (all of it when it overflows)
    // What goes behind Layout::OverflowStart besides the music table: the sectors that did not fit, the
    // constructor and the jump back. The file grows by this much over a galaxy that fits.
    std::size_t OverflowBytes = 0;
    std::size_t FileSize = 0; // length of the saved file, music table included (supported layout)
};

// The same placement as BuildSavedImage, computed from the encoded lengths alone, without bytes.
GalaxyCodeSize MeasureGalaxyCode(const Universe& universe);
// The same from the code length of each sector (SectorCodeLength), in table order: a view that keeps
// the lengths measures again only the sectors that changed.
GalaxyCodeSize MeasureGalaxyCode(const Universe& universe, const std::vector<std::size_t>& lengths);
std::size_t SectorCodeLength(const SectorRecord& sector);

// The share of the galaxy region that the code fills, in whole percent, as the editor's status bar and
// orrelis-map info show it: rounded down, but above 100 whenever the code does not fit (the last
// sector also needs room for the jump behind it, so a galaxy can overflow a few bytes short of the
// region's end, and then it must not read as fitting).
std::size_t RegionPercent(const GalaxyCodeSize& size);

// Saves `universe` into the file at `path`: refuses an empty path (SaveNoFileName), what the file
// cannot carry (SaveRefusedObjects, with the findings of FindSaveRefusals) and an image of another
// layout (SaveUnsupportedLayout); otherwise writes the new file through a temporary file in the same folder
// renamed over the target. On success `image` becomes the saved file; on any failure nothing is
// written and `image` stays as it was. The universe is not changed (clearing Modified is the caller's).
SaveResult SaveGameData(const std::string& path, Bytes& image, const Universe& universe);

} // namespace orrelis
