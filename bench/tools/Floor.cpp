// The whole-process limit of the orrelis-map commands that read a file and write one: reads IN whole as
// the commands read a data file (or nothing for "-"), then writes BYTES bytes to OUT by the one function
// that writes every file of the project (temporary file, fsync, rename, fsync of the folder). Only the
// reading and the writing that such a command cannot do without, in a process of the same kind.
// usage: orrelis-bench-floor IN|- OUT BYTES

#include "core/FileIo.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace orrelis;

int main(int argc, char** argv) {
    char* end = nullptr;
    const unsigned long long bytes = argc == 4 ? std::strtoull(argv[3], &end, 10) : 0;
    if (argc != 4 || !end || *end != '\0') {
        std::fprintf(stderr, "usage: orrelis-bench-floor IN|- OUT BYTES\n");
        return 2;
    }
    std::string error;
    Bytes in;
    if (std::string(argv[1]) != "-" && !ReadWholeFile(argv[1], in, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    Bytes out(bytes, 0);
    if (!WriteFileAtomically(argv[2], out, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 4;
    }
    return 0;
}
