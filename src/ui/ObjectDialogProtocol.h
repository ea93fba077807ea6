#pragma once

#include "core/Universe.h"

#include <cstdint>

namespace orrelis {

// The exchange between the sector editor and an object property dialog (sun, planet, asteroid, station,
// ship).
//
// In: DialogSector is the editor's copy of the sector; DialogObjectNumber is the Number of the object to
// edit in the table of the dialog's kind, or 0 for the last entry of that table (the object the editor
// has just appended; for a station this also says that the station is new).
//
// Out: DialogObjectNumber 0 means the user cancelled and DialogSector is as it was given; the editor then
// drops an object it appended. Otherwise DialogSector holds the whole edited sector (with the ships and
// wares that the dialog added or removed) and DialogObjectNumber the object's Number, which for a ship
// may be smaller than at opening (carried ships before it may have been removed).
struct ObjectDialogProtocol {
    SectorRecord DialogSector;
    std::uint16_t DialogObjectNumber = 0;
};

// What the sector editor needs of every object dialog; tests of the editor may put a fake in its place.
class ObjectDialog {
public:
    virtual ~ObjectDialog() = default;
    // Shows the dialog modally on the exchange and returns when it has closed, with the exchange filled
    // as above.
    virtual void Open(ObjectDialogProtocol& exchange) = 0;
};

} // namespace orrelis
