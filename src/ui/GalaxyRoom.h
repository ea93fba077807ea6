#pragma once

#include "core/GameDataSaver.h"

#include <QString>

namespace orrelis {

// What the main window's status bar says about the galaxy's room in the data file: the share of the
// galaxy region that the galaxy's code would fill if saved now, and a hint with the figures.
struct GalaxyRoomTexts {
    QString Panel; // "37 %"; over 100 % when the code does not fit the region
    QString Hint;
    bool Overflows = false;
};

GalaxyRoomTexts DescribeGalaxyRoom(const GalaxyCodeSize& size);

} // namespace orrelis
