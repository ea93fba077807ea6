#include "core/StationCatalogue.h"

#include "core/FileIo.h"
#include "core/TextDescriptions.h"
#include "core/TextLines.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>

namespace orrelis {

namespace {

constexpr int FieldCount = 10;

struct FieldValue {
    int Field = 0;
    std::int64_t Value = 0;
};

// The values of an entry line in the order they are stored, or nothing when a value is not a decimal
// integer. Characters after field 9 are not looked at.
std::optional<std::vector<FieldValue>> ParseEntryLine(std::string_view line) {
    std::vector<FieldValue> values;
    int field = 0;
    std::int64_t value = 0;
    bool pending = false; // a value has begun since the last separator
    for (char ch : line) {
        if (ch >= '0' && ch <= '9') {
            value = value * 10 + (ch - '0');
            if (value > std::numeric_limits<std::int32_t>::max())
                return std::nullopt;
            pending = true;
        } else if (ch == ',' || ch == '|') {
            values.push_back({field, value});
            value = 0;
            pending = false;
            if (ch == '|' && ++field >= FieldCount)
                return values;
        } else {
            return std::nullopt;
        }
    }
    if (pending)
        values.push_back({field, value});
    return values;
}

std::string WithoutBlanks(std::string_view line) {
    std::string out;
    for (char ch : line)
        if (ch != ' ' && ch != '\t')
            out += ch;
    return out;
}

struct Reader {
    DiagnosticCollector findings;
    StationCatalogue catalogue;
    int race = 0;
    std::array<bool, CatalogueRaceCount> entriesCutReported{};
    bool unknownWareReported = false;

    void Report(int line, ReadFinding finding, std::vector<int> values = {}) {
        findings.Report(line, finding, std::move(values));
    }

    void ReadEntryLine(int lineNumber, const std::vector<FieldValue>& values) {
        auto& entries = catalogue.Races[race];
        const std::size_t firstNew = entries.size();
        bool listsCut = false;
        bool entriesCut = false;
        std::vector<int> unknownWares;
        // While the race is full, values of the entry that did not fit go nowhere.
        bool discarding = false;
        for (const FieldValue& v : values) {
            if (v.Field == 0) {
                if (entries.size() >= MaxCatalogueEntries) {
                    entriesCut = true;
                    discarding = true;
                    continue;
                }
                discarding = false;
                StationCatalogueEntry entry;
                entry.StationType = static_cast<std::uint16_t>(v.Value);
                entries.push_back(entry);
                continue;
            }
            if (discarding || entries.empty())
                continue;
            StationCatalogueEntry& entry = entries.back();
            const auto byte = static_cast<std::uint8_t>(v.Value);
            switch (v.Field) {
            case 1:
                entry.StationClass = byte;
                break;
            case 2:
                entry.CallKind = byte;
                break;
            case 3:
                entry.ShipsTS = byte;
                break;
            case 4:
                entry.ShipsM3 = byte;
                break;
            case 5:
                entry.ShipsM4 = byte;
                break;
            case 6:
                entry.ShipsM5 = byte;
                break;
            default: {
                if (v.Value < CatalogueWareOffset)
                    break;
                std::vector<int>& list = v.Field == 7   ? entry.Products
                                         : v.Field == 8 ? entry.Resources1
                                                        : entry.Resources2;
                if (list.size() >= MaxDefaultWares) {
                    listsCut = true;
                    break;
                }
                const int ware = static_cast<int>(v.Value - CatalogueWareOffset);
                list.push_back(ware);
                if (!IsWare(ware))
                    unknownWares.push_back(ware);
            }
            }
        }
        if (entriesCut && !entriesCutReported[race]) {
            entriesCutReported[race] = true;
            Report(lineNumber, ReadFinding::TooManyStations, {static_cast<int>(MaxCatalogueEntries)});
        }
        if (listsCut)
            Report(lineNumber, ReadFinding::TooManyWares, {static_cast<int>(MaxDefaultWares)});
        if (!unknownWares.empty() && !unknownWareReported) {
            unknownWareReported = true;
            Report(lineNumber, ReadFinding::WaresWithoutClass, unknownWares);
        }
        // A station of another CallKind could not be saved: no station is built from such an entry.
        for (std::size_t k = entries.size(); k > firstNew; --k) {
            if (entries[k - 1].CallKind == 5 || entries[k - 1].CallKind == 6)
                continue;
            Report(lineNumber, ReadFinding::StationCallKind,
                   {static_cast<int>(entries[k - 1].StationType), static_cast<int>(entries[k - 1].CallKind)});
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(k - 1));
        }
    }
};

} // namespace

std::size_t StationCatalogue::EntryCount(int race) const {
    return race >= 0 && race < CatalogueRaceCount ? Races[race].size() : 0;
}

const StationCatalogueEntry& StationCatalogue::Entry(int race, std::size_t k) const {
    return Races[race][k - 1];
}

const StationCatalogueEntry* StationCatalogue::Find(int race, std::uint16_t stationType) const {
    if (race < 0 || race >= CatalogueRaceCount)
        return nullptr;
    for (const StationCatalogueEntry& entry : Races[race])
        if (entry.StationType == stationType)
            return &entry;
    return nullptr;
}

const StationCatalogueEntry* StationCatalogue::FindAnyRace(std::uint16_t stationType) const {
    for (int race = 1; race < CatalogueRaceCount; ++race)
        if (const StationCatalogueEntry* entry = Find(race, stationType))
            return entry;
    return Find(0, stationType);
}

int CatalogueSectionRace(std::string_view header) {
    static constexpr std::string_view names[] = {"[argon]",  "[boron]", "[split]",   "[paranid]",
                                                 "[teladi]", "[xenon]", "[pirates]", "[goner]"};
    std::string lower(header);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    for (int k = 0; k < 8; ++k)
        if (lower == names[k])
            return k + 1;
    return 0;
}

StationCatalogue ReadStationCatalogue(std::string_view bytes, const std::string& fileName,
                                      ReadDiagnostics& diagnostics) {
    Reader reader{{diagnostics, fileName}, {}};
    int lineNumber = 0;
    for (const TextLine& raw : SplitLines(bytes)) {
        const std::string line = WithoutBlanks(raw.Text);
        ++lineNumber;
        if (line.empty() || line[0] == '/')
            continue;
        if (line[0] == '[') {
            reader.race = CatalogueSectionRace(line);
            continue;
        }
        const auto values = ParseEntryLine(line);
        if (!values) {
            reader.Report(lineNumber, ReadFinding::CatalogueNotANumber);
            continue;
        }
        reader.ReadEntryLine(lineNumber, *values);
    }
    reader.findings.Finish();
    return std::move(reader.catalogue);
}

bool LoadStationCatalogue(const std::string& path, StationCatalogue& catalogue, ReadDiagnostics& diagnostics,
                          FileError& error) {
    Bytes bytes;
    if (!ReadWholeFile(path, bytes, error)) {
        catalogue = StationCatalogue{};
        return false;
    }
    catalogue = ReadStationCatalogue(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path, diagnostics);
    return true;
}

bool LoadStationCatalogue(const std::string& path, StationCatalogue& catalogue, ReadDiagnostics& diagnostics,
                          std::string* error) {
    FileError detail;
    return DescribeFailure(LoadStationCatalogue(path, catalogue, diagnostics, detail), detail, error);
}

void ApplyCatalogueEntry(StationRecord& station, const StationCatalogueEntry& entry) {
    station.StationType = entry.StationType;
    station.StationClass = entry.StationClass;
    station.CallKind = entry.CallKind;
}

} // namespace orrelis
