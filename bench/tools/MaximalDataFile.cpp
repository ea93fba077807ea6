// Writes the largest galaxy the model holds (200 sectors, every table full) as a data file, for the
// whole-process measurements of bench/whole_process.sh.

#include "core/FileIo.h"
#include "core/GameDataSaver.h"
#include "core/NewDataFile.h"

#include <cstdio>
#include <memory>
#include <string>

using namespace orrelis;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orrelis-maximal-data-file OUT.obj\n");
        return 2;
    }
    auto universe = std::make_unique<Universe>();
    MakeMaximalUniverse(*universe);
    std::string error;
    if (!WriteFileAtomically(argv[1], BuildSavedImage(NewDataFileImage(), *universe), &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 4;
    }
    return 0;
}
