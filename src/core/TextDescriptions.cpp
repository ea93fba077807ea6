#include "core/TextDescriptions.h"

#include "core/FileIo.h"
#include "core/TextLines.h"

#include <algorithm>
#include <map>
#include <set>
#include <cerrno>
#include <charconv>
#include <sys/stat.h>

namespace orrelis {

namespace {

const std::string EmptyText;

// Ware numbers of each class 8..16, by WareIndex; -1 marks an index that no ware has.
const std::vector<int> WareClassMembers[LastWareClass - FirstWareClass + 1] = {
    {61, 62, 63, 64, 65, 66, 67, 68, 69},
    {71, 72, 73, 74},
    {81, 82, 83, 84, 85, 92, 93},
    {1},
    {},
    {14, 15, 24, 25, 34, 35, 44, 45, 54, 55, 56},
    {17, 18, 19, 27, 28, 37, 38, 47, 48, 57, 58},
    {2, 3},
    {4, 5,  6,  7,  8,  39, 188, 189, 191, 192, 193, 9,   75,  76,  77,  78, 51, 13, 46,  41,  21,
     0, 42, 31, 26, 16, 10, 20,  30,  40,  50,  179, 199, 190, 197, 198, -1, -1, -1, 194, 195, 196},
};

struct WareCatalogue {
    std::array<WarePair, WareNumberCount> ByNumber{};
    std::array<std::array<int, WareIndexCount>, LastWareClass - FirstWareClass + 1> ByPair{};

    WareCatalogue() {
        for (int c = FirstWareClass; c <= LastWareClass; ++c) {
            const auto& members = WareClassMembers[c - FirstWareClass];
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (members[i] < 0)
                    continue;
                ByNumber[members[i]] = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(i)};
                ByPair[c - FirstWareClass][i] = members[i];
            }
        }
    }
};

const WareCatalogue& Catalogue() {
    static const WareCatalogue catalogue;
    return catalogue;
}

bool InsideTable(int slot) {
    return slot >= 0 && slot < TextSlotCount;
}

// Cell of a cell id's RRCC part, or -1 when RR is not 01..10 or CC not 01..20.
int CellOfIdPart(long long part) {
    const long long row = part / 100 - 1;
    const long long column = part % 100 - 1;
    if (row < 0 || row >= GridRows || column < 0 || column >= GridColumns)
        return -1;
    return CellIndex(static_cast<int>(column), static_cast<int>(row));
}

// A decimal integer with an optional sign, as the game's tools write ids.
bool ParseDecimal(std::string_view text, long long& value) {
    if (text.empty())
        return false;
    std::size_t start = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (start == text.size())
        return false;
    for (std::size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    std::string_view digits = text.substr(start);
    long long magnitude = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (ec != std::errc() || end != digits.data() + digits.size())
        return false;
    value = text[0] == '-' ? -magnitude : magnitude;
    return true;
}

bool IsSkipped(std::string_view line) {
    if (line.empty() || line[0] == '/')
        return true;
    // A line of nothing but blanks holds no entry either.
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// The id part of an entry line, or false when it is not a decimal integer (a line without a blank too).
bool LineId(std::string_view line, long long& id) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos)
        return false;
    return ParseDecimal(line.substr(0, blank), id);
}

std::string LineText(std::string_view line) {
    const std::string_view rest = line.substr(line.find(' '));
    const std::size_t first = rest.find('"');
    if (first == std::string_view::npos)
        return std::string(rest);
    const std::size_t last = rest.rfind('"');
    if (last == first)
        return std::string(rest.substr(first + 1));
    return std::string(rest.substr(first + 1, last - first - 1));
}

bool IsCellTextId(long long id, int& cell) {
    if (id < CellGateTextIdBase || id > CellDescriptionIdBase + 9999)
        return false;
    cell = CellOfIdPart(id % 10000);
    return cell >= 0;
}

// A text as the one line it is written as: a line break would end the entry early and let the rest of
// the text read as a line of its own (even as another id), so "\r\n", "\r" and "\n" become one space;
// every other byte stays, so that a text read from the file is written back as it was.
void AppendOneLine(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
    }
}

// The lines of one kind of cell text. An empty text has no line, except where `kept` says that a later
// line of the same id stays in the file: an empty line then keeps that one from being read in its place.
void AppendCellLines(std::string& out, const TextDescriptions& texts, int idBase,
                     const std::string& (TextDescriptions::*text)(int) const, std::string_view lineEnd,
                     const std::set<long long>& kept) {
    for (int cell = 0; cell < GridCells; ++cell) {
        const std::string& value = (texts.*text)(cell);
        const int row = cell / GridColumns;
        const int column = cell % GridColumns;
        const long long id = idBase + 101 + row * 100 + column;
        if (value.empty() && !kept.count(id))
            continue;
        out += std::to_string(id);
        out += "  \"";
        AppendOneLine(out, value);
        out += '"';
        out += lineEnd;
    }
}

} // namespace

WarePair WareOfNumber(int wareNumber) {
    if (wareNumber < 0 || wareNumber >= WareNumberCount)
        return {};
    return Catalogue().ByNumber[wareNumber];
}

int WareNumberOf(int wareClass, int wareIndex) {
    if (wareClass < FirstWareClass || wareClass > LastWareClass || wareIndex < 0 ||
        wareIndex >= WareIndexCount)
        return 0;
    return Catalogue().ByPair[wareClass - FirstWareClass][wareIndex];
}

const std::vector<std::uint8_t>& ShipTypeCodes(int race) {
    static const std::vector<std::uint8_t> none;
    static const std::vector<std::uint8_t> common = {0, 1, 3, 4, 5, 6, 7};
    static const std::vector<std::uint8_t> xenon = {0, 1, 2, 3, 4, 5, 6, 7};
    static const std::vector<std::uint8_t> pirates = {5, 6, 7};
    static const std::vector<std::uint8_t> race9 = {5};
    if (race >= 1 && race <= 5)
        return common;
    switch (race) {
    case 6:
        return xenon;
    case 7:
        return pirates;
    case 9:
        return race9;
    default:
        return none;
    }
}

const std::string& TextDescriptions::Text(int slot) const {
    return InsideTable(slot) ? slots_[slot] : EmptyText;
}

void TextDescriptions::SetText(int slot, std::string text) {
    if (InsideTable(slot))
        slots_[slot] = std::move(text);
}

const std::string& TextDescriptions::RaceName(int race) const {
    return race >= 0 && race < RaceSlotCount ? Text(RaceNameSlot + race) : EmptyText;
}

std::vector<std::string> TextDescriptions::RaceList() const {
    std::vector<std::string> races;
    for (int race = 1; race <= 9; ++race)
        races.push_back(RaceName(race));
    return races;
}

const std::string& TextDescriptions::ShipTypeName(int race, int classCode) const {
    return Text(ShipTypeNameSlot + 10 * race + classCode);
}

std::vector<std::string> TextDescriptions::ShipTypeNames(int race) const {
    std::vector<std::string> names;
    for (std::uint8_t code : ShipTypeCodes(race))
        names.push_back(ShipTypeName(race, code));
    return names;
}

const std::string& TextDescriptions::StationTypeName(int stationType) const {
    return Text(StationTypeNameSlot + stationType);
}

const std::string& TextDescriptions::CellGateText(int cell) const {
    return cell >= 0 && cell < GridCells ? slots_[CellGateTextSlot + cell] : EmptyText;
}
const std::string& TextDescriptions::CellName(int cell) const {
    return cell >= 0 && cell < GridCells ? slots_[CellNameSlot + cell] : EmptyText;
}
const std::string& TextDescriptions::CellDescription(int cell) const {
    return cell >= 0 && cell < GridCells ? slots_[CellDescriptionSlot + cell] : EmptyText;
}
void TextDescriptions::SetCellGateText(int cell, std::string text) {
    if (cell >= 0 && cell < GridCells)
        slots_[CellGateTextSlot + cell] = std::move(text);
}
void TextDescriptions::SetCellName(int cell, std::string text) {
    if (cell >= 0 && cell < GridCells)
        slots_[CellNameSlot + cell] = std::move(text);
}
void TextDescriptions::SetCellDescription(int cell, std::string text) {
    if (cell >= 0 && cell < GridCells)
        slots_[CellDescriptionSlot + cell] = std::move(text);
}

namespace {

bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

} // namespace

std::string CellTextLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue; // the line feed that follows stands for both
        if (c == '\r' || c == '\n' || c == '\t')
            line += ' ';
        else if (!IsControl(c))
            line += c;
    }
    return line;
}

bool IsCellTextLine(std::string_view text) {
    return std::none_of(text.begin(), text.end(), IsControl);
}

std::vector<int> TextSlotsOfId(long long id) {
    switch (id) {
    case 715:
        return {DefaultSectorWordSlot};
    case 839:
        return {GateWordSlot};
    case 884:
        return {SectorEditorWordSlot};
    case 885:
        return {3};
    case 824:
        return {AsteroidWordSlot};
    case 809:
        return {RaceNameSlot + 9};
    case 637:
        return {ShipTypeNameSlot + 10 * 9 + 5};
    default:
        break;
    }
    if (id >= 100 && id <= 129)
        return {static_cast<int>(10 + id - 100)};
    if (id >= 701 && id <= 704)
        return {static_cast<int>(34 + id - 700)};
    if (id >= 750 && id <= 759)
        return {static_cast<int>(39 + id - 750)};
    if (id >= 770 && id <= 799)
        return {static_cast<int>(49 + id - 770)};
    if (id >= 2000 && id <= 3999) {
        const int b = static_cast<int>((id - 2000) / 10);
        switch (id % 10) {
        case 3:
            return {WareNameSlot + b};
        case 0:
            return {ShipTypeNameSlot + b};
        case 1: {
            std::vector<int> slots = {352 + b};
            // Station type names that also name ship types: b = 100 + 10 r + c gives race r the names
            // of class codes 3..7 (c = 1..5) and 0..1 (c = 6..7), and race 6 also code 2 (c = 0).
            if (b >= 111 && b <= 169) {
                const int r = (b - 100) / 10;
                const int c = (b - 100) % 10;
                if ((c >= 1 && c <= 7) || (c == 0 && r == 6))
                    slots.push_back(ShipTypeNameSlot + 10 * r + (c <= 5 ? c + 2 : c - 6));
            }
            if (b >= 181 && b <= 183)
                slots.push_back(146 + b);
            if (b == 177)
                slots.push_back(ShipTypeNameSlot + 10 * 7 + ShipPirateTS);
            return slots;
        }
        default:
            return {};
        }
    }
    const long long bases[3] = {CellGateTextIdBase, CellNameIdBase, CellDescriptionIdBase};
    const int firstSlots[3] = {CellGateTextSlot, CellNameSlot, CellDescriptionSlot};
    for (int k = 0; k < 3; ++k) {
        if (id >= bases[k] && id <= bases[k] + 9999) {
            const int cell = CellOfIdPart(id - bases[k]);
            if (cell < 0)
                return {};
            return {firstSlots[k] + cell};
        }
    }
    return {};
}

TextDescriptions ReadTextDescriptions(std::string_view bytes, const std::string& fileName,
                                      ReadDiagnostics& diagnostics) {
    TextDescriptions texts;
    DiagnosticCollector findings(diagnostics, fileName);
    std::map<long long, int> cellLines; // the line of each cell text id read
    int lineNumber = 0;
    for (const TextLine& raw : SplitLines(bytes)) {
        ++lineNumber;
        const std::string_view line = raw.Text;
        if (IsSkipped(line))
            continue;
        long long id = 0;
        if (!LineId(line, id)) {
            findings.Report(lineNumber, ReadFinding::TextIdNotANumber);
            continue;
        }
        if (id < 1)
            continue;
        const std::vector<int> slots = TextSlotsOfId(id);
        if (slots.empty())
            continue;
        // A cell text given twice: the first stands (the rewrite replaces that line), the other is the
        // user's to mend and stays in the file as it is.
        int cell = 0;
        if (IsCellTextId(id, cell)) {
            const auto [first, added] = cellLines.emplace(id, lineNumber);
            if (!added) {
                findings.Report(lineNumber, ReadFinding::DuplicateCellText,
                                {static_cast<int>(id), first->second});
                continue;
            }
        }
        const std::string text = LineText(line);
        for (int slot : slots)
            texts.SetText(slot, text);
    }
    findings.Finish();
    texts.SetText(512, texts.Text(520));
    return texts;
}

bool LoadTextDescriptions(const std::string& path, TextDescriptions& texts, ReadDiagnostics& diagnostics,
                          FileError& error) {
    Bytes bytes;
    if (!ReadWholeFile(path, bytes, error))
        return false;
    texts = ReadTextDescriptions(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                 path, diagnostics);
    return true;
}

bool LoadTextDescriptions(const std::string& path, TextDescriptions& texts, ReadDiagnostics& diagnostics,
                          std::string* error) {
    FileError detail;
    return DescribeFailure(LoadTextDescriptions(path, texts, diagnostics, detail), detail, error);
}

std::string RewriteSectorTexts(std::string_view fileBytes, const TextDescriptions& texts) {
    const std::vector<TextLine> lines = SplitLines(fileBytes);
    // The lines the rewrite replaces: the first of each cell id inside the grid, as the reader takes
    // them. A line of a cell id outside the grid, and a second line of an id, are the user's own and stay
    // where they stand.
    std::vector<bool> replaced(lines.size());
    std::set<long long> seen, kept;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        long long id = 0;
        int cell = 0;
        if (!IsSkipped(lines[k].Text) && LineId(lines[k].Text, id) && IsCellTextId(id, cell))
            (seen.insert(id).second ? replaced[k] = true : kept.insert(id).second);
    }
    const std::string_view lineEnd = FileLineEnd(fileBytes);
    std::string cellLines;
    AppendCellLines(cellLines, texts, CellGateTextIdBase, &TextDescriptions::CellGateText, lineEnd, kept);
    AppendCellLines(cellLines, texts, CellNameIdBase, &TextDescriptions::CellName, lineEnd, kept);
    AppendCellLines(cellLines, texts, CellDescriptionIdBase, &TextDescriptions::CellDescription, lineEnd, kept);

    std::string out;
    out.reserve(fileBytes.size() + cellLines.size());
    std::size_t blockAt = std::string::npos;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (replaced[k]) {
            if (blockAt == std::string::npos) {
                blockAt = out.size();
                out += cellLines;
            }
            continue;
        }
        out += lines[k].Text;
        out += lines[k].End;
    }
    if (blockAt == std::string::npos) {
        blockAt = 0;
        out.insert(0, cellLines);
    }
    // A file whose lines end with CR alone: the block's last CR and an empty line (LF alone) after it
    // would read as one CR LF, and the empty line would be lost; it keeps its own LF.
    const std::size_t after = blockAt + cellLines.size();
    if (!cellLines.empty() && cellLines.back() == '\r' && after < out.size() && out[after] == '\n')
        out.insert(after, 1, '\n');
    return out;
}

bool SaveSectorTexts(const std::string& path, const TextDescriptions& texts, FileError& error) {
    error = {};
    // Nothing to rewrite when the file is gone (or a link names none); a file that exists but cannot be
    // read is a failure.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT)
        return true;
    Bytes bytes;
    if (!ReadWholeFile(path, bytes, error))
        return false;
    const std::string rewritten = RewriteSectorTexts(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), texts);
    return WriteFileAtomically(path, rewritten, error);
}

bool SaveSectorTexts(const std::string& path, const TextDescriptions& texts, std::string* error) {
    FileError failure;
    return DescribeFailure(SaveSectorTexts(path, texts, failure), failure, error);
}

std::string TwoDigits(int n) {
    const int low = n & 0xFF;
    return (low < 10 ? "0" : "") + std::to_string(low);
}

const std::string& SectorRaceName(const TextDescriptions& texts, const SectorRecord& sector) {
    return texts.RaceName(SectorRace(sector));
}

namespace {

// " (RR-CC)": the sector's row and column.
std::string CellSuffix(const SectorRecord& sector) {
    return " (" + TwoDigits(sector.Y) + "-" + TwoDigits(sector.X) + ")";
}

const std::string& OwnName(const TextDescriptions& texts, const SectorRecord& sector) {
    return InsideGrid(sector.X, sector.Y) ? texts.CellName(CellIndex(sector.X, sector.Y)) : EmptyText;
}

} // namespace

std::string SectorLabel(const TextDescriptions& texts, const SectorRecord& sector) {
    if (sector.Number == 0)
        return {};
    const std::string& name = OwnName(texts, sector);
    return name.empty() ? texts.Text(DefaultSectorWordSlot) + CellSuffix(sector) : name;
}

std::string SectorLabelWithCell(const TextDescriptions& texts, const SectorRecord& sector) {
    if (sector.Number == 0)
        return {};
    const std::string& name = OwnName(texts, sector);
    return (name.empty() ? texts.Text(DefaultSectorWordSlot) : name) + CellSuffix(sector);
}

int WareNumberOfRecord(const WareRecord& ware) {
    const int number = WareNumberOf(ware.WareClass, ware.WareIndex);
    return WareOfNumber(number) == WarePair{ware.WareClass, ware.WareIndex} ? number : -1;
}

int WareNameSlotOf(const WareRecord& ware) {
    const int number = WareNumberOfRecord(ware);
    return number < 0 ? -1 : WareNameSlot + number;
}

} // namespace orrelis
