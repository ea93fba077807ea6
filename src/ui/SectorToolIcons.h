#pragma once

#include <QIcon>

#include <cstdint>

namespace orrelis {

// Pictures of the sector editor's commands, drawn by the editor itself so that they look the same on
// every desktop.

// The icon that the sector picture shows for an object kind, on the picture's background.
QIcon SectorObjectIcon(std::uint16_t kind);
// The plane shown: "XY" or "XZ".
QIcon SectorPlaneIcon(bool showXY);
QIcon SectorScaleIcon(bool closer);
QIcon SectorCentreIcon();
QIcon SectorDeleteIcon();

} // namespace orrelis
