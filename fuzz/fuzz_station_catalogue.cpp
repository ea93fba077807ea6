// Fuzzing the reader of the station catalogue. For any input the catalogue keeps its capacities, holds
// only entries that a saver can write (CallKind 5 or 6), names real lines in its diagnostics, and every
// entry's default wares and ships can be given to a station without breaking the sector's tables.

#include "core/ShipAndWareLists.h"
#include "core/StationCatalogue.h"

#include "FuzzChecks.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace orrelis;

namespace {

void CheckSector(const SectorRecord& sector) {
    for (std::size_t k = 1; k <= sector.Ships.Count; ++k)
        if (sector.Ships.at(k).Number != k)
            std::abort();
    for (std::size_t k = 1; k <= sector.Wares.Count; ++k)
        if (sector.Wares.at(k).Number != k || sector.Wares.at(k).WareClass < FirstWareClass ||
            sector.Wares.at(k).WareClass > LastWareClass)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ReadDiagnostics diagnostics;
    const StationCatalogue catalogue = ReadStationCatalogue(bytes, "Stations.dat", diagnostics);
    CheckDiagnosticLines(bytes, diagnostics);

    static SectorRecord sector;
    sector = SectorRecord{};
    sector.Number = 1;
    StationRecord station;
    station.Race = 7;
    sector.Stations.Append(station);
    const RandomSource random = [](int lo, int) { return lo; };
    for (int race = 0; race < CatalogueRaceCount; ++race) {
        if (catalogue.EntryCount(race) > MaxCatalogueEntries)
            std::abort();
        for (std::size_t k = 1; k <= catalogue.EntryCount(race); ++k) {
            const StationCatalogueEntry& entry = catalogue.Entry(race, k);
            if ((entry.CallKind != 5 && entry.CallKind != 6) || entry.Products.size() > MaxDefaultWares ||
                entry.Resources1.size() > MaxDefaultWares || entry.Resources2.size() > MaxDefaultWares)
                std::abort();
            ApplyCatalogueEntry(sector.Stations.at(1), entry);
            ApplyDefaultWares(sector, sector.Stations.at(1), entry);
            ApplyDefaultShips(sector, sector.Stations.at(1), entry, random);
            CheckSector(sector);
        }
    }
    return 0;
}
