#pragma once
// The raster canvas of the view layer; see Canvas.cpp.
