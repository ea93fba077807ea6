#pragma once

#include "core/GameDataLoader.h"

namespace orrelis::reference {

// The former loader's LoadGameDataImage, with the same contract as the loader's.
int LoadGameDataImage(const Bytes& image, Universe& universe, LoadReport* report);

} // namespace orrelis::reference
