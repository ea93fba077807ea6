#pragma once

#include "core/FileIo.h"
#include "core/ReadDiagnostic.h"
#include "core/Universe.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orrelis {

// The station types per race of "Stations.dat": what a new station takes from its type and which ships
// and wares a station of the type gets by default. Races 1..8 are the sections [argon] .. [goner]; race 0
// holds entries before the first section or under an unknown one, which no dialog offers.
constexpr int CatalogueRaceCount = 9; // 0..8
constexpr std::size_t MaxCatalogueEntries = 200;
constexpr std::size_t MaxDefaultWares = 100;
// Values of the ware fields are ware numbers plus this; smaller values add nothing.
constexpr int CatalogueWareOffset = 200;

struct StationCatalogueEntry {
    std::uint16_t StationType = 0;
    std::uint8_t StationClass = 0;
    std::uint8_t CallKind = 0;
    // Default ships docked at a new station, by class code 1 (TS), 5 (M3), 6 (M4), 7 (M5).
    std::uint8_t ShipsTS = 0;
    std::uint8_t ShipsM3 = 0;
    std::uint8_t ShipsM4 = 0;
    std::uint8_t ShipsM5 = 0;
    // Default wares as ware numbers, at most MaxDefaultWares each, in file order. A number that the ware
    // catalogue gives no class stays here as read (it was reported when the file was read).
    std::vector<int> Products;   // "Продукция"
    std::vector<int> Resources1; // "Ресурсы 1"
    std::vector<int> Resources2; // "Ресурсы 2"
    friend bool operator==(const StationCatalogueEntry&, const StationCatalogueEntry&) = default;
};

struct StationCatalogue {
    std::array<std::vector<StationCatalogueEntry>, CatalogueRaceCount> Races{};

    // Entries of a race; 0 for a race outside 0..8.
    std::size_t EntryCount(int race) const;
    // Entry k (1..EntryCount) of a race.
    const StationCatalogueEntry& Entry(int race, std::size_t k) const;
    // The first entry of the race with this station type, or nullptr.
    const StationCatalogueEntry* Find(int race, std::uint16_t stationType) const;
    // The first entry of any race 1..8 (then 0) with this station type, or nullptr.
    const StationCatalogueEntry* FindAnyRace(std::uint16_t stationType) const;

    friend bool operator==(const StationCatalogue&, const StationCatalogue&) = default;
};

// Race of a section header line (blanks removed), compared in lower case: "[argon]" 1 .. "[goner]" 8,
// any other 0.
int CatalogueSectionRace(std::string_view header);

// Reads the bytes of a catalogue file. Lines that hold a value that is not a decimal integer are skipped,
// entries whose CallKind is not 5 or 6 are skipped (a station built from one could not be saved), more
// than 200 entries of a race or 100 wares of a list are cut off, and ware numbers that are no ware are
// kept; each is reported in `diagnostics` with `fileName` and the line (see DiagnosticCollector). CR LF,
// LF and CR alone end a line.
StationCatalogue ReadStationCatalogue(std::string_view bytes, const std::string& fileName,
                                      ReadDiagnostics& diagnostics);

// Reads "Stations.dat". False when it cannot be read (the catalogue is then empty, `error` names the
// file); the window shows "Не найден файл данных станций: " with the path.
bool LoadStationCatalogue(const std::string& path, StationCatalogue& catalogue, ReadDiagnostics& diagnostics,
                          FileError& error);
bool LoadStationCatalogue(const std::string& path, StationCatalogue& catalogue, ReadDiagnostics& diagnostics,
                          std::string* error = nullptr);

// What a station takes from its type: StationType, StationClass and CallKind.
void ApplyCatalogueEntry(StationRecord& station, const StationCatalogueEntry& entry);

} // namespace orrelis
