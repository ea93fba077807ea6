// orrelis-map check: the validation report of a data file's galaxy.

#include "cli/CliMessages.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/ReferenceOptions.h"

#include "core/Cp1251.h"
#include "core/StationCatalogue.h"
#include "core/Validation.h"

#include <ostream>

namespace orrelis {

int RunCheck(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    Arguments a;
    if (!ParseArguments(args,
                        {"check", "check FILE.obj [--texts 44001.txt] [--stations Stations.dat] [--analysis]",
                         {{"--texts"}, {"--stations"}}, {"--analysis"}, {{"FILE.obj"}}},
                        a, err))
        return ExitUsage;
    TextDescriptions texts;
    const std::string textsPath = a.Option("--texts");
    if (!textsPath.empty())
        if (const int code = LoadTextsOption(textsPath, texts, err); code != ExitOk)
            return code;
    StationCatalogue catalogue;
    const std::string stationsPath = a.Option("--stations");
    if (!stationsPath.empty()) {
        ReadDiagnostics diagnostics;
        std::string error;
        if (!LoadStationCatalogue(stationsPath, catalogue, diagnostics, &error)) {
            err << "orrelis-map: " << error << "\n";
            return ExitUsage;
        }
        for (const ReadDiagnostic& d : diagnostics)
            err << "orrelis-map: warning: " << DescribeDiagnostic(d) << "\n";
    }
    // Bytes that the code page leaves undefined survive a dump and a save, but the game shows nothing
    // sensible for them.
    if (!textsPath.empty())
        for (int cell = 0; cell < GridCells; ++cell)
            for (const std::string* text : {&texts.CellName(cell), &texts.CellGateText(cell), &texts.CellDescription(cell)})
                if (text->find(UndefinedCp1251Byte) != std::string::npos)
                    err << "orrelis-map: warning: " << textsPath << ": a text of cell " << cell % GridColumns << ","
                        << cell / GridColumns
                        << " holds the byte 0x98, which Windows-1251 does not define (dump --texts shows it as "
                           "U+0098)\n";
    DataFile file;
    if (const int code = LoadDataFile(a.Positional[0], file, err); code != ExitOk)
        return code;
    // Tens of thousands of lines go out in blocks as they are found, not one write each.
    FindingNames names(*file.Galaxy, textsPath.empty() ? nullptr : &texts);
    std::string block;
    bool found = false;
    ValidateUniverse(*file.Galaxy, stationsPath.empty() ? nullptr : &catalogue,
                     [&](const ValidationFinding& f) {
                         found = true;
                         AppendValidationFinding(block, f, names);
                         block.push_back('\n');
                         if (block.size() >= (std::size_t{64} << 10))
                             out.write(block.data(), std::streamsize(block.size())), block.clear();
                     });
    // The analysis adds notes, which never count as findings for the exit status.
    if (a.Has("--analysis"))
        for (const AnalysisNote& note : AnalyseGalaxy(*file.Galaxy)) {
            ValidationFinding where;
            where.HasCell = true, where.X = note.Cell.X, where.Y = note.Cell.Y;
            AppendAnalysisNote(block, note, names.Label(where));
            block.push_back('\n');
        }
    out.write(block.data(), std::streamsize(block.size()));
    return found ? ExitFindings : ExitOk;
}

} // namespace orrelis
