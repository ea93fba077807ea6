// orrelis-map: the command-line tool for scripting and diffing galaxies of Orrelis data files.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "json/UniverseJson.h"
#include "core/GameDataLayout.h"
#include "orrelis/Version.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace orrelis;

struct Command {
    const char* Name;
    const char* Usage;
    const char* Summary;
    int (*Run)(const CommandArgs&, std::ostream&, std::ostream&);
};

// One line per command.
const Command Commands[] = {
    {"new", "new OUT.obj [--demo]", "write a new data file (empty, or with the demo galaxy)", RunNew},
    {"dump", "dump FILE.obj [--texts 44001.txt]",
     "print the galaxy and the settings as JSON (with the cell texts of 44001.txt when given)", RunDump},
    {"save", "save IN.obj OUT.obj [--universe U.json] [--texts 44001.txt]",
     "save IN as OUT with the editor's saver, with the galaxy of U.json (a dump) when given; with --texts "
     "the cell texts of that file are rewritten (taking the dump's Name, GateText, Description)",
     RunSave},
    {"compact", "compact IN.obj OUT.obj", "zero the coordinates of ships aboard, then save", RunCompact},
    {"info", "info FILE.obj", "counts, and how much of the galaxy region the galaxy fills", RunInfo},
    {"check", "check FILE.obj [--texts 44001.txt] [--stations Stations.dat] [--analysis]",
     "list what is wrong with the galaxy, one finding a line (exit 1 when there is any); with --analysis "
     "also the notes on routes and wares (sectors the start sector does not reach, wares consumed but "
     "produced nowhere or nowhere with a route to the consumer), which never count for the exit status",
     RunCheck},
    {"route", "route FILE.obj X1,Y1 X2,Y2",
     "print the cells of one shortest gate route, X,Y one a line from the first to the last (exit 1 when "
     "there is none, 2 when a cell holds no sector)",
     RunRoute},
    {"graph", "graph FILE.obj [--from X,Y]",
     "print as JSON the gate passes from the start sector (or X,Y) to every sector, the sectors without a "
     "route and the gate pairs whose closing cuts sectors off (each named from its left or upper sector, "
     "Side Right or Down, with the number it cuts off)",
     RunGraph},
    {"economy", "economy FILE.obj [--texts 44001.txt]",
     "print as JSON the producers (list 7) and consumers (lists 8 and 1) of every ware, the asteroid "
     "deposits of each sector and the findings NotProduced and NoRouteFromProducer",
     RunEconomy},
    {"diff", "diff A.obj B.obj [--texts-a T.txt --texts-b T.txt] [--json]",
     "list the changes from galaxy A to galaxy B, one a line or as JSON with --json (exit 0 when they are "
     "the same, 1 when they differ); with both text files, the cell texts too",
     RunDiff},
    {"merge",
     "merge BASE.obj OURS.obj THEIRS.obj OUT.obj [--prefer ours|theirs] [--texts BASE.txt OURS.txt THEIRS.txt "
     "OUT.txt]",
     "merge the changes of OURS and THEIRS to their common BASE into OUT (which may be OURS), with the cell "
     "texts when --texts is given; conflicts are listed on standard error and nothing is written (exit 1), "
     "unless --prefer settles each one by that side",
     RunMerge},
    {"find", "find FILE.obj QUERY [--kind sector|station|ship|planet|sun|asteroid|ware] [--texts 44001.txt] [--json]",
     "list what QUERY names, one hit a line, in the galaxy's order, then kind and number: part of a name in any "
     "case (a sector's, or its cell X,Y; a station's type, race or listed ware; a ship's type, class or race; "
     "a planet's, sun's or asteroid's kind, an asteroid's resource; a ware's); the first 1000, the count of the "
     "rest on stderr; --json: {\"Hits\":[{\"Kind\":..,\"X\":..,\"Y\":..,\"Number\":N[,\"Station\":N,"
     "\"Relation\":7|8|1]}],\"More\":N}, Number in the galaxy's or the object's table (exit 1 when none)",
     RunFind},
    {"render-map", "render-map FILE.obj OUT.png [--select X,Y]", "draw the galaxy map", RunRenderMap},
    {"render-sector",
     "render-sector FILE.obj X Y OUT.png [--plane xy|xz] [--scale 1..15] [--select KIND:NUMBER]",
     "draw a sector as the sector editor shows it", RunRenderSector},
    {"texts", "texts 44001.txt",
     "print the races, ship types, wares and station types of a text file as JSON", RunTexts},
    {"catalogue", "catalogue Stations.dat [--texts 44001.txt]", "print the station catalogue as JSON",
     RunCatalogue},
    {"export-bod", "export-bod FILE.obj OUT.bod [--time \"dd-mm-yyyy hh:nn:ss\"]",
     "write the galaxy scene file of the galaxy", RunExportBod},
};

// The whole help text; the manual page is made from it at build time, so it says everything the page
// says of the commands, the options and the exit status.
void PrintHelp(std::ostream& out) {
    out << "Usage: orrelis-map COMMAND ARGUMENTS...\n"
           "  or:  orrelis-map COMMAND --help\n"
           "  or:  orrelis-map --help | --version\n"
           "Read, write, check and draw the galaxy of an Orrelis data file (*.obj) from the command line,\n"
           "for scripts and for diffing galaxies.\n"
           "\nCommands:\n";
    for (const Command& c : Commands)
        out << "  " << c.Usage << "\n" << std::string(20, ' ') << c.Summary << "\n";
    out << "\nNumbers are whole decimal numbers and a cell is X,Y with X 0..19 and Y 0..9; a value outside\n"
           "its range is refused (exit status 2).\n";
    out << "\nTexts are Windows-1251 in the files and UTF-8 in JSON; the byte 0x98, which Windows-1251 does not\n"
           "define, is shown by dump --texts as U+0098 and written back as 0x98 by save --texts.\n";
    out << "\nA data file larger than " << Layout::MaxFileSize
        << " bytes (the most its 32-bit code length can describe) is refused unread.\n";
    out << "\nA JSON input (save --universe) larger than " << MaxJsonInputText << " is refused unread.\n";
    out << "\nDiff and merge match sectors by their cell and objects by their place in the table, so that\n"
           "an object removed or inserted is one change; an object's Number is never a change. With git,\n"
           "in .gitattributes \"*.obj diff=orrelis merge=orrelis\" and in the configuration\n"
           "  diff.orrelis.textconv = orrelis-map dump\n"
           "  merge.orrelis.driver = orrelis-map merge %O %A %B %A\n"
           "or, for git diff --ext-diff, diff.orrelis.command = orrelis-map diff (git's seven arguments;\n"
           "differences then exit 0, as git needs). A merge with conflicts exits 1 and leaves OURS as it was.\n";
    out << "\nOptions:\n"
           "  -h, --help     print this help and exit; after a command, print that command's usage\n"
           "  --version      print the version and exit\n"
           "\nExit status:\n"
           "  0  success\n"
           "  1  a check found problems; route found no route; find found nothing; diff found\n"
           "     differences; merge found conflicts it did not settle (nothing was written)\n"
           "  2  usage error or a missing, unreadable or malformed file (for diff and merge also a data\n"
           "     file whose galaxy does not load)\n"
           "  3  a data file whose galaxy does not load\n"
           "  4  a save refused or not written (nothing was written), or the standard output could not\n"
           "     be written\n"
           "  5  save --texts: the data file was written, but the texts file could not be rewritten\n"
           "     (it is left as it was)\n";
}

// Standard output is what most commands are run for: a write that failed there (a full disk, /dev/full)
// must not end in success. Flushes and closes it, and on a failure says so and gives ExitNotSaved in
// place of a success or a check's findings.
int FinishOutput(int code) {
    std::cout.flush();
    const bool streamFailed = !std::cout;
    errno = 0;
    const bool flushFailed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
    const int flushErrno = errno;
    const bool closeFailed = std::fclose(stdout) != 0;
    if (!streamFailed && !flushFailed && !closeFailed)
        return code;
    const int number = flushFailed ? flushErrno : errno;
    std::cerr << "orrelis-map: the standard output could not be written"
              << (number != 0 ? std::string(": ") + std::strerror(number) : std::string()) << "\n";
    return code <= ExitFindings ? ExitNotSaved : code;
}

int Run(int argc, char** argv) {
    if (argc < 2) {
        PrintHelp(std::cerr);
        return ExitUsage;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintHelp(std::cout);
        return ExitOk;
    }
    if (name == "--version") {
        std::cout << "orrelis-map " << ProjectVersion << "\n" << CopyrightNotice << "\n" << LicenceNotice << "\n";
        return ExitOk;
    }
    for (const Command& c : Commands) {
        if (name == c.Name) {
            const CommandArgs args(argv + 2, argv + argc);
            for (const std::string& a : args)
                if (a == "--help") {
                    std::cout << "usage: orrelis-map " << c.Usage << "\n    " << c.Summary << "\n";
                    return ExitOk;
                }
            return c.Run(args, std::cout, std::cerr);
        }
    }
    std::cerr << "orrelis-map: unknown command " << name << "\n";
    PrintHelp(std::cerr);
    return ExitUsage;
}

} // namespace

int main(int argc, char** argv) {
    return FinishOutput(Run(argc, argv));
}
