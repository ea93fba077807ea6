#pragma once

#include "core/GameDataImage.h"
#include "core/GameDataLayout.h"
#include "core/Universe.h"

#include <string>

namespace orrelis {

// Reads the galaxy and the start settings from a data file image: reads the settings at their fixed
// offsets, walks the galaxy code from Layout::GalaxyStart, interpreting its calls into `universe`, and
// then applies the music table when the file has one. Returns a load status of GameDataLayout.h;
// success is LoadComplete only.
//
// `universe` is replaced whole (its Modified flag is cleared). On a failure it keeps the settings and
// the sectors completed before the walk stopped; the caller decides whether to keep them (the editor
// empties the galaxy). Every limit is refused with LoadBadInstruction rather than overrun: a read past
// the end of the image (settings included), more than 200 sectors, a full object table, a full or empty
// stack, a list member number of 0 or beyond its table, and a walk of more instructions than the image
// has words (an endless jump loop).
int LoadGameDataImage(const Bytes& image, Universe& universe);

// Reads the file at `path` whole and loads it as above. When the file cannot be read the result is
// LoadUnreadable, `image` and `universe` are untouched and `error` (when given) names the file;
// otherwise `image` becomes the file's bytes, whatever the load status.
int LoadGameData(const std::string& path, Bytes& image, Universe& universe, std::string* error = nullptr);

} // namespace orrelis
