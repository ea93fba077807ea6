// The whole-process limit of the orrelis-map commands that read files and write one: reads each IN whole
// as the commands read a data file, then writes BYTES bytes to OUT by the one function that writes every
// file of the project (temporary file, fsync, rename, fsync of the folder). Only the reading and the
// writing that such a command cannot do without, in a process of the same kind.
// usage: orrelis-bench-floor OUT BYTES [IN...]

#include "core/FileIo.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace orrelis;

int main(int argc, char** argv) {
    char* end = nullptr;
    const unsigned long long bytes = argc >= 3 ? std::strtoull(argv[2], &end, 10) : 0;
    if (argc < 3 || !end || *end != '\0') {
        std::fprintf(stderr, "usage: orrelis-bench-floor OUT BYTES [IN...]\n");
        return 2;
    }
    std::string error;
    for (int k = 3; k < argc; ++k) {
        Bytes in;
        if (!ReadWholeFile(argv[k], in, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    Bytes out(bytes, 0);
    if (!WriteFileAtomically(argv[1], out, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 4;
    }
    return 0;
}
