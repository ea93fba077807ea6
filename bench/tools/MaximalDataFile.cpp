// Writes the largest galaxy the model holds (200 sectors, every table full) as a data file, for the
// whole-process measurements of bench/whole_process.sh. With --sector-in-view X,Y the sector at that cell
// is the benchmarks' full sector whose objects are spread over the picture (BenchSectors.h), so that a
// render of it draws every object.

#include "core/FileIo.h"
#include "core/GameDataSaver.h"
#include "core/NewDataFile.h"

#include "../BenchSectors.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

using namespace orrelis;

int main(int argc, char** argv) {
    int x = -1, y = -1;
    if (!(argc == 2 || (argc == 4 && std::strcmp(argv[2], "--sector-in-view") == 0 &&
                        std::sscanf(argv[3], "%d,%d", &x, &y) == 2 && InsideGrid(x, y)))) {
        std::fprintf(stderr, "usage: orrelis-maximal-data-file OUT.obj [--sector-in-view X,Y]\n");
        return 2;
    }
    auto universe = std::make_unique<Universe>();
    MakeMaximalUniverse(*universe);
    if (x >= 0)
        PlaceSectorInView(*universe, x, y);
    std::string error;
    if (!WriteFileAtomically(argv[1], BuildSavedImage(NewDataFileImage(), *universe), &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 4;
    }
    return 0;
}
