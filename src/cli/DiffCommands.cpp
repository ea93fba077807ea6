// The comparison commands of orrelis-map: diff and merge, which git also runs as its diff and merge
// drivers.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "json/JsonWriter.h"
#include "cli/ReferenceOptions.h"

#include "core/Cp1251.h"
#include "core/GalaxyDiff.h"
#include "core/GalaxyMerge.h"
#include "core/RecordFields.h"

#include <algorithm>
#include <optional>
#include <ostream>

namespace orrelis {

namespace {

constexpr const char* DiffUsage = "diff A.obj B.obj [--texts-a T.txt --texts-b T.txt] [--json]";
constexpr const char* MergeUsage = "merge BASE.obj OURS.obj THEIRS.obj OUT.obj [--prefer ours|theirs] "
                                   "[--texts BASE.txt OURS.txt THEIRS.txt OUT.txt]";

// The kind of an object in one word, as the lines name it.
const char* KindWord(ObjectKind kind) {
    constexpr const char* words[] = {"sun", "planet", "asteroid", "station", "ship", "ware"};
    return words[static_cast<std::size_t>(kind)];
}

std::string CellText(std::uint8_t x, std::uint8_t y) {
    return "sector " + std::to_string(x) + "," + std::to_string(y);
}

// A cell text in quotes, with quotes and backslashes escaped so that the line stays one line.
std::string Quoted(const std::string& cp1251) {
    std::string text = "\"";
    for (const char c : Cp1251ToUtf8(cp1251)) {
        if (c == '"' || c == '\\')
            text += '\\';
        text += c;
    }
    return text + "\"";
}

// An object of a change: "station 2", with its number in B when that is another.
std::string ObjectText(const GalaxyChange& c) {
    std::string text = KindWord(c.Kind);
    if (c.What == ChangeWhat::ObjectAdded)
        return text + " " + std::to_string(c.NumberB);
    text += " " + std::to_string(c.NumberA);
    if (c.What == ChangeWhat::ObjectField && c.NumberB != c.NumberA)
        text += " (" + std::to_string(c.NumberB) + " in B)";
    return text;
}

std::string ChangeLine(const GalaxyChange& c) {
    const std::string values =
        std::string(c.Field) + " " + std::to_string(c.A) + " -> " + std::to_string(c.B);
    switch (c.What) {
    case ChangeWhat::Setting:
        return "settings: " + values;
    case ChangeWhat::SectorAdded:
        return CellText(c.X, c.Y) + " added";
    case ChangeWhat::SectorRemoved:
        return CellText(c.X, c.Y) + " removed";
    case ChangeWhat::SectorOrder:
        return "sector order changed";
    case ChangeWhat::SectorField:
        return CellText(c.X, c.Y) + ": " + values;
    case ChangeWhat::ObjectAdded:
        return CellText(c.X, c.Y) + ": " + ObjectText(c) + " added";
    case ChangeWhat::ObjectRemoved:
        return CellText(c.X, c.Y) + ": " + ObjectText(c) + " removed";
    case ChangeWhat::ObjectField:
        return CellText(c.X, c.Y) + ": " + ObjectText(c) + ": " + values;
    case ChangeWhat::Text:
        return CellText(c.X, c.Y) + ": " + std::string(c.Field) + " " + Quoted(c.TextA) + " -> " +
               Quoted(c.TextB);
    }
    return {};
}

void WriteChangeJson(JsonWriter& w, const GalaxyChange& c) {
    constexpr const char* whats[] = {"Setting",       "SectorAdded", "SectorRemoved",
                                     "SectorOrder",   "SectorField", "ObjectAdded",
                                     "ObjectRemoved", "ObjectField", "Text"};
    w.BeginObject().Member("What", whats[static_cast<std::size_t>(c.What)]);
    if (c.What != ChangeWhat::Setting && c.What != ChangeWhat::SectorOrder)
        w.Member("X", c.X).Member("Y", c.Y);
    if (c.What == ChangeWhat::ObjectAdded || c.What == ChangeWhat::ObjectRemoved ||
        c.What == ChangeWhat::ObjectField)
        w.Member("Kind", TableName(c.Kind));
    if (c.What == ChangeWhat::ObjectRemoved || c.What == ChangeWhat::ObjectField)
        w.Member("NumberA", static_cast<long long>(c.NumberA));
    if (c.What == ChangeWhat::ObjectAdded || c.What == ChangeWhat::ObjectField)
        w.Member("NumberB", static_cast<long long>(c.NumberB));
    if (c.What == ChangeWhat::Text)
        w.Member("Field", c.Field).Member("A", Cp1251ToUtf8(c.TextA)).Member("B", Cp1251ToUtf8(c.TextB));
    else if (c.What == ChangeWhat::Setting || c.What == ChangeWhat::SectorField ||
             c.What == ChangeWhat::ObjectField)
        w.Member("Field", c.Field).Member("A", c.A).Member("B", c.B);
    w.EndObject();
}

// Loads a data file for diff and merge: a file that cannot be read or whose galaxy does not load is a
// file error (exit status 2), as diff programs report trouble.
bool LoadGalaxy(const std::string& path, DataFile& file, std::ostream& err) {
    return LoadDataFile(path, file, err) == ExitOk;
}

bool LoadTexts(const std::string& path, std::optional<TextDescriptions>& texts, std::ostream& err) {
    if (path.empty())
        return true;
    texts.emplace();
    return LoadTextsOption(path, *texts, err) == ExitOk;
}

std::string ConflictPlace(const MergeConflict& c) {
    switch (c.What) {
    case ChangeWhat::Setting:
        return "settings";
    case ChangeWhat::SectorOrder:
        return "sector order";
    case ChangeWhat::ObjectField:
    case ChangeWhat::ObjectRemoved:
        return CellText(c.X, c.Y) + ": " + KindWord(c.Object) + " " + std::to_string(c.NumberBase);
    default:
        return CellText(c.X, c.Y);
    }
}

const char* SideWord(MergeSide side) {
    return side == MergeSide::Ours ? "ours" : "theirs";
}

std::string ConflictLine(const MergeConflict& c, MergeSide prefer) {
    std::string line = c.Resolved ? std::string("resolved by ") + SideWord(prefer) + ": " : "conflict: ";
    line += ConflictPlace(c);
    switch (c.Kind) {
    case ConflictKind::BothChanged:
        if (c.What == ChangeWhat::SectorOrder)
            return line + " changed on both sides";
        if (c.What == ChangeWhat::Text)
            return line + ": " + std::string(c.Field) + " changed to " + Quoted(c.OursText) +
                   " in ours and to " + Quoted(c.TheirsText) + " in theirs";
        return line + ": " + std::string(c.Field) + " changed to " + std::to_string(c.Ours) +
               " in ours and to " + std::to_string(c.Theirs) + " in theirs";
    case ConflictKind::RemovedAndChanged: {
        const MergeSide other = c.RemovedBy == MergeSide::Ours ? MergeSide::Theirs : MergeSide::Ours;
        return line + " removed in " + SideWord(c.RemovedBy) + ", changed or used by a change in " +
               SideWord(other);
    }
    case ConflictKind::TableFull:
        return line + ": the " +
               (c.What == ChangeWhat::SectorAdded ? std::string("sectors")
                                                  : std::string(TableName(c.Object))) +
               " added on both sides do not fit the table together";
    }
    return line;
}

// The four paths after --texts, taken out of the arguments before the common parsing, which knows
// options of one value only.
bool TakeTextsPaths(CommandArgs& args, std::vector<std::string>& paths, std::ostream& err) {
    for (std::size_t k = 0; k < args.size(); ++k) {
        if (args[k] != "--texts")
            continue;
        if (!paths.empty() || k + 5 > args.size()) {
            err << "orrelis-map merge: --texts needs four files (BASE OURS THEIRS OUT)\nusage: orrelis-map "
                << MergeUsage << "\n";
            return false;
        }
        paths.assign(args.begin() + static_cast<long>(k) + 1, args.begin() + static_cast<long>(k) + 5);
        args.erase(args.begin() + static_cast<long>(k), args.begin() + static_cast<long>(k) + 5);
        --k;
    }
    return true;
}

} // namespace

namespace {

// Git runs an external diff with seven arguments: the path, then the old file, its hash and mode, and
// the new file, its hash and mode; a file that is added or deleted is /dev/null on its side.
bool IsGitExternalDiff(const CommandArgs& args) {
    return args.size() == 7 && std::none_of(args.begin(), args.end(), [](const std::string& arg) {
               return arg.compare(0, 2, "--") == 0;
           });
}

bool LoadSide(const std::string& path, DataFile& file, std::ostream& err) {
    return path == "/dev/null" || LoadGalaxy(path, file, err);
}

void WriteChanges(const std::vector<GalaxyChange>& changes, bool json, std::ostream& out) {
    if (json) {
        JsonWriter w(out);
        w.Raw("{\"Changes\":[");
        const char* separator = "\n";
        for (const GalaxyChange& c : changes) {
            w.Raw(separator);
            separator = ",\n";
            WriteChangeJson(w, c);
        }
        w.Raw("\n]}\n");
    } else {
        for (const GalaxyChange& c : changes)
            out << ChangeLine(c) << "\n";
    }
}

// Git stops at an external diff that exits with anything but 0, so in its form differences exit 0.
int RunGitExternalDiff(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    DataFile oldFile, newFile;
    if (!LoadSide(args[1], oldFile, err) || !LoadSide(args[4], newFile, err))
        return ExitUsage;
    out << "orrelis-map diff " << args[0] << "\n";
    WriteChanges(CompareGalaxies(*oldFile.Galaxy, *newFile.Galaxy), false, out);
    return ExitOk;
}

} // namespace

int RunDiff(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    if (IsGitExternalDiff(args))
        return RunGitExternalDiff(args, out, err);
    Arguments a;
    if (!ParseArguments(
            args, {"diff", DiffUsage, {{"--texts-a"}, {"--texts-b"}}, {"--json"}, {{"A.obj"}, {"B.obj"}}}, a,
            err))
        return ExitUsage;
    if (a.Given("--texts-a") != a.Given("--texts-b")) {
        err << "orrelis-map diff: --texts-a and --texts-b go together\nusage: orrelis-map " << DiffUsage
            << "\n";
        return ExitUsage;
    }
    DataFile fileA, fileB;
    std::optional<TextDescriptions> textsA, textsB;
    if (!LoadGalaxy(a.Positional[0], fileA, err) || !LoadGalaxy(a.Positional[1], fileB, err) ||
        !LoadTexts(a.Option("--texts-a"), textsA, err) || !LoadTexts(a.Option("--texts-b"), textsB, err))
        return ExitUsage;
    const std::vector<GalaxyChange> changes = CompareGalaxies(
        *fileA.Galaxy, *fileB.Galaxy, textsA ? &*textsA : nullptr, textsB ? &*textsB : nullptr);
    WriteChanges(changes, a.Has("--json"), out);
    return changes.empty() ? ExitOk : ExitFindings;
}

int RunMerge(const CommandArgs& given, std::ostream& out, std::ostream& err) {
    CommandArgs args = given;
    std::vector<std::string> texts;
    if (!TakeTextsPaths(args, texts, err))
        return ExitUsage;
    Arguments a;
    if (!ParseArguments(args,
                        {"merge",
                         MergeUsage,
                         {{"--prefer"}},
                         {},
                         {{"BASE.obj"}, {"OURS.obj"}, {"THEIRS.obj"}, {"OUT.obj"}}},
                        a, err))
        return ExitUsage;
    const std::string preferText = a.Option("--prefer");
    if (!preferText.empty() && preferText != "ours" && preferText != "theirs") {
        err << "orrelis-map merge: --prefer takes ours or theirs, not " << preferText
            << "\nusage: orrelis-map " << MergeUsage << "\n";
        return ExitUsage;
    }
    const MergeSide prefer = preferText == "ours"     ? MergeSide::Ours
                             : preferText == "theirs" ? MergeSide::Theirs
                                                      : MergeSide::None;
    // Everything is read before anything is written, so OUT may be one of the inputs (git's merge driver
    // writes the result over OURS).
    DataFile base, ours, theirs;
    std::optional<TextDescriptions> baseTexts, oursTexts, theirsTexts;
    Bytes oursTextBytes;
    if (!LoadGalaxy(a.Positional[0], base, err) || !LoadGalaxy(a.Positional[1], ours, err) ||
        !LoadGalaxy(a.Positional[2], theirs, err))
        return ExitUsage;
    if (!texts.empty()) {
        std::string error;
        if (!LoadTexts(texts[0], baseTexts, err) || !LoadTexts(texts[1], oursTexts, err) ||
            !LoadTexts(texts[2], theirsTexts, err))
            return ExitUsage;
        if (!ReadWholeFile(texts[1], oursTextBytes, &error)) {
            err << "orrelis-map: " << error << "\n";
            return ExitUsage;
        }
    }
    auto result = std::make_unique<Universe>();
    TextDescriptions mergedTexts;
    std::vector<MergeConflict> conflicts;
    const bool merged = MergeGalaxies({*base.Galaxy, baseTexts ? &*baseTexts : nullptr},
                                      {*ours.Galaxy, oursTexts ? &*oursTexts : nullptr},
                                      {*theirs.Galaxy, theirsTexts ? &*theirsTexts : nullptr}, prefer,
                                      *result, texts.empty() ? nullptr : &mergedTexts, conflicts);
    for (const MergeConflict& c : conflicts)
        err << ConflictLine(c, prefer) << "\n";
    if (!merged) {
        err << "orrelis-map merge: " << conflicts.size() << " conflict(s); nothing was written\n";
        return ExitFindings;
    }
    // The merged galaxy goes into OURS's file image, as if OURS had been edited into it and saved.
    ours.Galaxy = std::move(result);
    const std::string& outPath = a.Positional[3];
    if (const int code = SaveDataFile(outPath, ours, err); code != ExitOk)
        return code;
    if (!texts.empty()) {
        const std::string rewritten = RewriteSectorTexts(
            std::string_view(reinterpret_cast<const char*>(oursTextBytes.data()), oursTextBytes.size()),
            mergedTexts);
        FileError error;
        if (!WriteFileAtomically(texts[3], rewritten, error)) {
            err << "orrelis-map: " << outPath << " was written, but the cell texts were not written to "
                << texts[3] << ": " << DescribeFileError(error) << "\n";
            return ExitTextsNotSaved;
        }
    }
    out << outPath << ": merged";
    if (!conflicts.empty())
        out << ", " << conflicts.size() << " conflict(s) resolved by " << preferText;
    out << "\n";
    return ExitOk;
}

} // namespace orrelis
