#include "core/Validation.h"

#include "core/Cp1251.h"
#include "core/GameDataLayout.h"
#include "core/GameDataSaver.h"
#include "core/StationCatalogue.h"
#include "core/TextDescriptions.h"

#include <algorithm>

namespace orrelis {

namespace {

std::string Cell(int x, int y) {
    return "(" + TwoDigits(y) + "-" + TwoDigits(x) + ")";
}

class Checker {
public:
    Checker(const Universe& universe, const StationCatalogue* catalogue)
        : universe_(universe), catalogue_(catalogue) {}

    std::vector<ValidationFinding> Run() {
        const auto refused = FindUnsavableObjects(universe_);
        for (const SectorRecord& s : universe_.Sectors) {
            CheckPlace(s);
            CheckGates(s);
            for (const SaveFinding& f : refused)
                if (f.SectorNumber == s.Number)
                    Add(s,
                        std::string(ObjectKindName(f.Kind)) + " " + std::to_string(f.ObjectNumber) + ": " +
                            f.Reason + " — сохранение невозможно",
                        FindingSeverity::Refused);
            CheckStations(s);
            CheckShips(s);
            CheckWares(s);
            CheckCoordinates(s);
        }
        CheckSettings();
        CheckRoom();
        return std::move(findings_);
    }

private:
    void Add(const SectorRecord& s, std::string text, FindingSeverity severity = FindingSeverity::Warning) {
        findings_.push_back({true, s.X, s.Y, std::move(text), severity});
    }
    void AddGalaxy(std::string text, FindingSeverity severity = FindingSeverity::Warning) {
        findings_.push_back({false, 0, 0, std::move(text), severity});
    }

    void CheckPlace(const SectorRecord& s) {
        if (!InsideGrid(s.X, s.Y)) {
            Add(s, "сектор стоит вне сетки карты и не виден на ней");
            return;
        }
        const std::size_t first = SectorNumberAt(universe_, s.X, s.Y);
        if (first != s.Number)
            Add(s, "в этой клетке уже есть сектор " + std::to_string(first) + ": этот не виден на карте");
    }

    void CheckGates(const SectorRecord& s) {
        struct Gate {
            bool Open;
            int Dx, Dy;
            const char* Name;
            bool SectorRecord::*Back;
        };
        const Gate gates[] = {{s.GateUp, 0, -1, "вверх", &SectorRecord::GateDown},
                              {s.GateRight, 1, 0, "вправо", &SectorRecord::GateLeft},
                              {s.GateDown, 0, 1, "вниз", &SectorRecord::GateUp},
                              {s.GateLeft, -1, 0, "влево", &SectorRecord::GateRight}};
        for (const Gate& g : gates) {
            if (!g.Open)
                continue;
            const int x = s.X + g.Dx, y = s.Y + g.Dy;
            const std::size_t k = InsideGrid(x, y) ? SectorNumberAt(universe_, x, y) : 0;
            if (!InsideGrid(x, y))
                Add(s, std::string("ворота ") + g.Name + " ведут за край карты");
            else if (k == 0)
                Add(s, std::string("ворота ") + g.Name + " ведут в пустую клетку " + Cell(x, y));
            else if (!(universe_.Sectors.at(k).*g.Back))
                Add(s, std::string("ворота ") + g.Name + " открыты только с этой стороны");
        }
    }

    void CheckStations(const SectorRecord& s) {
        if (!catalogue_)
            return;
        for (const StationRecord& st : s.Stations) {
            const std::string name = "станция " + std::to_string(st.Number);
            if (st.Race < 1 || st.Race > 8 || catalogue_->EntryCount(st.Race) == 0)
                Add(s, name + ": у расы " + std::to_string(st.Race) + " нет раздела в каталоге станций");
            else if (!catalogue_->Find(st.Race, st.StationType))
                Add(s, name + ": тип " + std::to_string(st.StationType) +
                           " не найден в каталоге станций расы " + std::to_string(st.Race));
        }
    }

    void CheckShips(const SectorRecord& s) {
        for (const ShipRecord& ship : s.Ships) {
            const std::string name = "корабль " + std::to_string(ship.Number);
            // The race-7 transport is flown on the hull of a race 1..6.
            if (ship.ShipType == ShipPirateTS) {
                if (ship.Race < 1 || ship.Race > 6)
                    Add(s, name + ": транспорт пиратов на корпусе неизвестной расы " +
                               std::to_string(ship.Race));
                continue;
            }
            const auto& codes = ShipTypeCodes(ship.Race);
            if (codes.empty())
                Add(s, name + ": у расы " + std::to_string(ship.Race) + " нет кораблей");
            else if (std::find(codes.begin(), codes.end(), ship.ShipType) == codes.end())
                Add(s, name + ": раса " + std::to_string(ship.Race) + " не летает на кораблях класса " +
                           std::to_string(ship.ShipType));
        }
    }

    void CheckWares(const SectorRecord& s) {
        for (const WareRecord& w : s.Wares)
            if (w.WareClass >= 8 && w.WareClass <= 16 && WareNumberOf(w.WareClass, w.WareIndex) == 0 &&
                !(w.WareClass == 16 && w.WareIndex == 21)) // index 21 of class 16 is ware number 0
                Add(s, "товар " + std::to_string(w.Number) + ": класс " + std::to_string(w.WareClass) +
                           " и номер " + std::to_string(w.WareIndex) + " не найдены в каталоге товаров");
    }

    void CheckCoordinates(const SectorRecord& s) {
        auto check = [&](const char* kind, std::size_t number, std::int32_t x, std::int32_t y,
                         std::int32_t z) {
            for (auto [axis, v] : {std::pair{"X", x}, {"Y", y}, {"Z", z}})
                if (v < -CoordinateLimit || v > CoordinateLimit)
                    Add(s, std::string(kind) + " " + std::to_string(number) + ": координата " + axis + " = " +
                               std::to_string(v) + " вне пределов ±" + std::to_string(CoordinateLimit));
        };
        for (const SunRecord& r : s.Suns)
            check("солнце", r.Number, r.X, r.Y, r.Z);
        for (const PlanetRecord& r : s.Planets)
            check("планета", r.Number, r.X, r.Y, r.Z);
        for (const AsteroidRecord& r : s.Asteroids)
            check("астероид", r.Number, r.X, r.Y, r.Z);
        for (const StationRecord& r : s.Stations)
            check("станция", r.Number, r.X, r.Y, r.Z);
        for (const ShipRecord& r : s.Ships)
            check("корабль", r.Number, r.X, r.Y, r.Z);
    }

    // Most settings are small-constant instructions of the game's code: 0..31 only.
    void CheckSettings() {
        const GameSettings& g = universe_.Settings;
        if (g.StartSectorY != NoStartSectorRow && !SectorNumberAt(universe_, g.StartSectorX, g.StartSectorY))
            AddGalaxy("стартовый сектор " + Cell(g.StartSectorX, g.StartSectorY) + " не существует");
        const std::pair<const char*, int> small[] = {{"столбец стартового сектора", g.StartSectorX},
                                                     {"строка стартового сектора", g.StartSectorY},
                                                     {"раса стартового корабля", g.StartShipRace},
                                                     {"тип стартового корабля", g.StartShipType},
                                                     {"тип щита", g.ShieldType},
                                                     {"число щитов", g.ShieldCount},
                                                     {"тип оружия", g.WeaponType}};
        for (auto [name, value] : small)
            if (value > 31)
                AddGalaxy(std::string("настройки: ") + name + " = " + std::to_string(value) +
                          " не помещается в файл ресурсов (допустимо 0..31)");
        if (g.GateDistance < 0 || g.GateDistance > CoordinateLimit)
            AddGalaxy("настройки: расстояние до ворот " + std::to_string(g.GateDistance) +
                      " вне пределов 0.." + std::to_string(CoordinateLimit));
    }

    void CheckRoom() {
        const GalaxyCodeSize size = MeasureGalaxyCode(universe_);
        if (size.Overflows)
            AddGalaxy("галактика не помещается в свою область файла ресурсов: " +
                      std::to_string(size.OverflowBytes) + " байт кода будут записаны за концом кода игры");
    }

    const Universe& universe_;
    const StationCatalogue* catalogue_;
    std::vector<ValidationFinding> findings_;
};

} // namespace

std::vector<ValidationFinding> ValidateUniverse(const Universe& universe, const StationCatalogue* catalogue) {
    return Checker(universe, catalogue).Run();
}

std::string FormatFinding(const ValidationFinding& finding, const Universe& universe,
                          const TextDescriptions* texts) {
    if (!finding.HasCell)
        return "Галактика: " + finding.Text;
    std::string label = "Сектор " + Cell(finding.X, finding.Y);
    if (texts) {
        SectorRecord sector;
        FindSectorAt(universe, finding.X, finding.Y, sector);
        if (sector.Number != 0)
            label = Cp1251ToUtf8(SectorLabel(*texts, sector));
    }
    return label + ": " + finding.Text;
}

} // namespace orrelis
