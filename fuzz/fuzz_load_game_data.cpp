// Fuzzing the data file loader. The first byte of an input picks how the rest is used:
//   0: as galaxy code at the start of the galaxy region of a new, empty data file;
//   1: as galaxy code in the demo file, whose music table the loader then reads;
//   2: as a whole data file image (short ones fail at the settings reads);
// and whenever a galaxy loads and the saver can write it, saving it and loading the result must give
// a galaxy that saves and loads back unchanged.

#include "core/GameDataLoader.h"
#include "core/GameDataSaver.h"
#include "core/NewDataFile.h"

#include <cstdint>
#include <cstring>
#include <memory>

using namespace orrelis;

namespace {

// Fixed images whose galaxy region an input overwrites and which are restored afterwards, so that an
// execution does not copy megabytes.
struct Images {
    Bytes Empty = NewDataFileImage();
    Bytes Demo = NewDemoDataFileImage();
    Bytes EmptyRegion = Bytes(Empty.begin() + Layout::GalaxyStart, Empty.begin() + Layout::GalaxyContinue);
    Bytes DemoRegion = Bytes(Demo.begin() + Layout::GalaxyStart, Demo.begin() + Layout::GalaxyContinue);
};

Images& Fixed() {
    static Images images;
    return images;
}

void CheckResave(const Universe& loaded) {
    if (!FindSaveRefusals(loaded).empty())
        return;
    static auto second = std::make_unique<Universe>();
    static auto third = std::make_unique<Universe>();
    const Bytes saved = BuildSavedImage(Fixed().Empty, loaded);
    if (LoadGameDataImage(saved, *second) != LoadComplete)
        __builtin_trap();
    // What the saver wrote is in the loader's own order, so from here on nothing may change.
    if (!FindSaveRefusals(*second).empty())
        __builtin_trap();
    const Bytes again = BuildSavedImage(saved, *second);
    if (LoadGameDataImage(again, *third) != LoadComplete || !(*third == *second))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    static auto universe = std::make_unique<Universe>();
    const std::uint8_t mode = data[0] % 3;
    ++data, --size;
    int status = 0;
    if (mode == 2) {
        const Bytes image(data, data + size);
        status = LoadGameDataImage(image, *universe);
    } else {
        Images& fixed = Fixed();
        Bytes& image = mode == 0 ? fixed.Empty : fixed.Demo;
        const Bytes& region = mode == 0 ? fixed.EmptyRegion : fixed.DemoRegion;
        const std::size_t n = std::min(size, Layout::GalaxyRegionSize);
        std::memcpy(image.data() + Layout::GalaxyStart, data, n);
        status = LoadGameDataImage(image, *universe);
        std::memcpy(image.data() + Layout::GalaxyStart, region.data(), n);
    }
    if (status < LoadStoppedAtCall || status > LoadComplete)
        __builtin_trap();
    if (status == LoadComplete && universe->Sectors.Count > 0)
        CheckResave(*universe);
    return 0;
}
