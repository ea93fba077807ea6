#include "core/Validation.h"

#include "core/Cp1251.h"
#include "core/GameDataLayout.h"
#include "core/GameDataSaver.h"
#include "core/StationCatalogue.h"
#include "core/TextDescriptions.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <optional>
#include <system_error>
#include <thread>

namespace orrelis {

namespace {

class Checker {
public:
    Checker(const Universe& universe, const StationCatalogue* catalogue, const FindingSink& report)
        : universe_(universe), catalogue_(catalogue), report_(report) {
        for (int race = 0; race < 256; ++race)
            for (std::uint8_t code : ShipTypeCodes(race))
                flown_[std::size_t(race)].set(code);
    }

    void Run() {
        // The room the galaxy takes is measured beside the checks of the sectors; its finding comes last.
        std::optional<GalaxyCodeSize> size;
        std::jthread measure;
        try {
            measure = std::jthread([this, &size] { size = MeasureGalaxyCode(universe_); });
        } catch (const std::system_error&) { // no thread to be had: measured at the end
        }
        const std::vector<SaveFinding> refusals = FindSaveRefusals(universe_);
        auto refusal = refusals.begin();
        for (const SectorRecord& s : universe_.Sectors) {
            CheckPlace(s);
            CheckGates(s);
            for (; refusal != refusals.end() && !refusal->IsSetting() && refusal->SectorNumber == s.Number;
                 ++refusal)
                AddRefusal(*refusal);
            CheckStations(s);
            CheckShips(s);
            CheckWares(s);
            CheckCoordinates(s);
        }
        CheckSettings();
        for (; refusal != refusals.end(); ++refusal)
            AddRefusal(*refusal);
        if (measure.joinable())
            measure.join();
        else
            size = MeasureGalaxyCode(universe_);
        CheckRoom(*size);
    }

private:
    static ValidationFinding At(const SectorRecord& s, FindingKind kind, std::int64_t value = 0,
                                std::int64_t other = 0) {
        ValidationFinding f;
        f.HasCell = true, f.X = s.X, f.Y = s.Y, f.Kind = kind, f.Value = value, f.Other = other;
        return f;
    }
    void Add(const SectorRecord& s, FindingKind kind, std::int64_t value = 0, std::int64_t other = 0) {
        report_(At(s, kind, value, other));
    }
    void AddGate(const SectorRecord& s, FindingKind kind, GateSide side, std::int64_t value = 0,
                 std::int64_t other = 0) {
        ValidationFinding f = At(s, kind, value, other);
        f.Gate = side;
        report_(f);
    }
    void AddObject(const SectorRecord& s, FindingKind kind, ObjectKind object, std::size_t number,
                   std::int64_t value, std::int64_t other = 0, char axis = 'X') {
        ValidationFinding f = At(s, kind, value, other);
        f.Object = object, f.ObjectNumber = number, f.Axis = axis;
        report_(f);
    }
    void AddGalaxy(FindingKind kind, std::int64_t value, std::int64_t other = 0) {
        ValidationFinding f;
        f.Kind = kind, f.Value = value, f.Other = other;
        report_(f);
    }
    void AddRefusal(const SaveFinding& r) {
        ValidationFinding f;
        f.HasCell = !r.IsSetting(), f.X = r.SectorX, f.Y = r.SectorY;
        f.Severity = FindingSeverity::Refused;
        f.Kind = FindingKind::Refusal;
        f.Object = r.Kind, f.ObjectNumber = r.ObjectNumber;
        f.Refusal = r;
        report_(f);
    }

    void CheckPlace(const SectorRecord& s) {
        if (!InsideGrid(s.X, s.Y)) {
            Add(s, FindingKind::OutsideGrid);
            return;
        }
        const std::size_t first = SectorNumberAt(universe_, s.X, s.Y);
        if (first != s.Number)
            Add(s, FindingKind::SharedCell, static_cast<std::int64_t>(first));
    }

    void CheckGates(const SectorRecord& s) {
        struct Gate {
            bool Open;
            int Dx, Dy;
            GateSide Side;
            bool SectorRecord::*Back;
        };
        const Gate gates[] = {{s.GateUp, 0, -1, GateSide::Up, &SectorRecord::GateDown},
                              {s.GateRight, 1, 0, GateSide::Right, &SectorRecord::GateLeft},
                              {s.GateDown, 0, 1, GateSide::Down, &SectorRecord::GateUp},
                              {s.GateLeft, -1, 0, GateSide::Left, &SectorRecord::GateRight}};
        for (const Gate& g : gates) {
            if (!g.Open)
                continue;
            const int x = s.X + g.Dx, y = s.Y + g.Dy;
            const std::size_t k = InsideGrid(x, y) ? SectorNumberAt(universe_, x, y) : 0;
            if (!InsideGrid(x, y))
                AddGate(s, FindingKind::GateOffGrid, g.Side);
            else if (k == 0)
                AddGate(s, FindingKind::GateToEmptyCell, g.Side, x, y);
            else if (!(universe_.Sectors.at(k).*g.Back))
                AddGate(s, FindingKind::GateOneWay, g.Side);
        }
    }

    void CheckStations(const SectorRecord& s) {
        if (!catalogue_)
            return;
        for (const StationRecord& st : s.Stations) {
            if (st.Race < 1 || st.Race > 8 || catalogue_->EntryCount(st.Race) == 0)
                AddObject(s, FindingKind::StationRaceNoSection, ObjectKind::Station, st.Number, st.Race);
            else if (!catalogue_->Find(st.Race, st.StationType))
                AddObject(s, FindingKind::StationTypeUnknown, ObjectKind::Station, st.Number, st.StationType,
                          st.Race);
        }
    }

    void CheckShips(const SectorRecord& s) {
        for (const ShipRecord& ship : s.Ships) {
            // The race-7 transport is flown on the hull of a race 1..6.
            if (ship.ShipType == ShipPirateTS) {
                if (ship.Race < 1 || ship.Race > 6)
                    AddObject(s, FindingKind::PirateTransportHull, ObjectKind::Ship, ship.Number, ship.Race);
                continue;
            }
            const std::bitset<256>& flown = flown_[ship.Race];
            if (flown.none())
                AddObject(s, FindingKind::RaceHasNoShips, ObjectKind::Ship, ship.Number, ship.Race);
            else if (!flown.test(ship.ShipType))
                AddObject(s, FindingKind::RaceShipClass, ObjectKind::Ship, ship.Number, ship.Race,
                          ship.ShipType);
        }
    }

    void CheckWares(const SectorRecord& s) {
        for (const WareRecord& w : s.Wares)
            if (w.WareClass >= 8 && w.WareClass <= 16 && WareNumberOf(w.WareClass, w.WareIndex) == 0 &&
                !(w.WareClass == 16 && w.WareIndex == 21)) // index 21 of class 16 is ware number 0
                AddObject(s, FindingKind::UnknownWare, ObjectKind::Ware, w.Number, w.WareClass, w.WareIndex);
    }

    void CheckCoordinates(const SectorRecord& s) {
        auto check = [&](ObjectKind kind, std::size_t number, std::int32_t x, std::int32_t y,
                         std::int32_t z) {
            for (auto [axis, v] : {std::pair{'X', x}, {'Y', y}, {'Z', z}})
                if (v < -CoordinateLimit || v > CoordinateLimit)
                    AddObject(s, FindingKind::CoordinateOutside, kind, number, v, 0, axis);
        };
        for (const SunRecord& r : s.Suns)
            check(ObjectKind::Sun, r.Number, r.X, r.Y, r.Z);
        for (const PlanetRecord& r : s.Planets)
            check(ObjectKind::Planet, r.Number, r.X, r.Y, r.Z);
        for (const AsteroidRecord& r : s.Asteroids)
            check(ObjectKind::Asteroid, r.Number, r.X, r.Y, r.Z);
        for (const StationRecord& r : s.Stations)
            check(ObjectKind::Station, r.Number, r.X, r.Y, r.Z);
        for (const ShipRecord& r : s.Ships)
            check(ObjectKind::Ship, r.Number, r.X, r.Y, r.Z);
    }

    // Settings that do not fit the file are refusals (FindSaveRefusals); these only mislead the game.
    void CheckSettings() {
        const GameSettings& g = universe_.Settings;
        if (g.StartSectorY != NoStartSectorRow && !SectorNumberAt(universe_, g.StartSectorX, g.StartSectorY))
            AddGalaxy(FindingKind::StartSectorMissing, g.StartSectorX, g.StartSectorY);
        if (g.GateDistance < 0 || g.GateDistance > CoordinateLimit)
            AddGalaxy(FindingKind::GateDistanceOutside, g.GateDistance);
    }

    void CheckRoom(const GalaxyCodeSize& size) {
        if (size.Overflows)
            AddGalaxy(FindingKind::GalaxyOverflows, static_cast<std::int64_t>(size.OverflowBytes));
    }

    const Universe& universe_;
    const StationCatalogue* catalogue_;
    const FindingSink& report_;
    std::array<std::bitset<256>, 256> flown_; // by race, the ship classes that ShipTypeCodes lists
};

} // namespace

void ValidateUniverse(const Universe& universe, const StationCatalogue* catalogue,
                      const FindingSink& report) {
    Checker(universe, catalogue, report).Run();
}

std::vector<ValidationFinding> ValidateUniverse(const Universe& universe, const StationCatalogue* catalogue) {
    std::vector<ValidationFinding> findings;
    ValidateUniverse(universe, catalogue, [&findings](const ValidationFinding& f) { findings.push_back(f); });
    return findings;
}

std::string FindingSectorLabel(const ValidationFinding& finding, const Universe& universe,
                               const TextDescriptions* texts) {
    if (!finding.HasCell || !texts)
        return {};
    const SectorRecord* sector = SectorAt(universe, finding.X, finding.Y);
    return sector ? Cp1251ToUtf8(SectorLabelWithCell(*texts, *sector)) : std::string();
}

FindingNames::FindingNames(const Universe& universe, const TextDescriptions* texts)
    : universe_(universe), texts_(texts) {
    if (texts)
        for (int race = 0; race < RaceSlotCount; ++race)
            races_[std::size_t(race)] = Cp1251ToUtf8(texts->RaceName(race));
}

const std::string& FindingNames::Label(const ValidationFinding& finding) {
    static const std::string none;
    if (!finding.HasCell)
        return none;
    const GridCell cell{finding.X, finding.Y};
    if (!known_ || cell != cell_) {
        label_ = FindingSectorLabel(finding, universe_, texts_);
        known_ = true, cell_ = cell;
    }
    return label_;
}

const std::string& FindingNames::Race(std::int64_t race) const {
    static const std::string none;
    return race >= 0 && race < RaceSlotCount ? races_[std::size_t(race)] : none;
}

} // namespace orrelis
