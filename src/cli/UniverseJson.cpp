#include "cli/UniverseJson.h"

#include <ostream>
#include <stdexcept>
#include <type_traits>

namespace orrelis {

namespace {

using ordered = nlohmann::ordered_json;

template <class T> long long AsInt(T value) {
    return static_cast<long long>(value);
}

ordered SunToJson(const SunRecord& r) {
    return {{"Number", r.Number},
            {"X", r.X},
            {"Y", r.Y},
            {"Z", r.Z},
            {"ColorRed", r.ColorRed},
            {"ColorGreen", r.ColorGreen},
            {"ColorBlue", r.ColorBlue}};
}
ordered PlanetToJson(const PlanetRecord& r) {
    return {{"Number", r.Number}, {"X", r.X}, {"Y", r.Y}, {"Z", r.Z}, {"View1", r.View1}, {"View2", r.View2}};
}
ordered AsteroidToJson(const AsteroidRecord& r) {
    return {{"Number", r.Number},     {"X", r.X},         {"Y", r.Y},      {"Z", r.Z},
            {"Resource", r.Resource}, {"Yield", r.Yield}, {"View", r.View}};
}
ordered StationToJson(const StationRecord& r) {
    return {{"Number", r.Number},
            {"X", r.X},
            {"Y", r.Y},
            {"Z", r.Z},
            {"StationType", r.StationType},
            {"CallKind", r.CallKind},
            {"StationClass", r.StationClass},
            {"Race", r.Race}};
}
ordered ShipToJson(const ShipRecord& r) {
    return {{"Number", r.Number},
            {"Owner", r.Owner},
            {"OwnerKind", r.OwnerKind},
            {"X", r.X},
            {"Y", r.Y},
            {"Z", r.Z},
            {"FirstTypeFlag", r.FirstTypeFlag},
            {"ShipType", r.ShipType},
            {"Relation", r.Relation},
            {"Race", r.Race},
            {"ShownRace", r.ShownRace}};
}
ordered WareToJson(const WareRecord& r) {
    return {{"Number", r.Number},
            {"Owner", r.Owner},
            {"WareClass", r.WareClass},
            {"WareIndex", r.WareIndex},
            {"Relation", r.Relation}};
}

template <class TableType, class Convert> ordered TableToJson(const TableType& table, Convert convert) {
    ordered array = ordered::array();
    for (const auto& record : table)
        array.push_back(convert(record));
    return array;
}

std::string Dump(const ordered& j) {
    return j.dump(-1, ' ', false, ordered::error_handler_t::replace);
}

// Reading: every field is looked up by name, checked against its type's range and stored.
class Reader {
public:
    explicit Reader(std::string& error) : error_(error) {}

    template <class T>
    bool Field(const nlohmann::json& object, const char* name, T& field, const std::string& at) {
        const std::string place = Place(at, name);
        const auto it = object.find(name);
        if (it == object.end())
            return Fail(place + ": missing");
        if (!it->is_number_integer())
            return Fail(place + ": not an integer");
        using Limits = std::conditional_t<std::is_same_v<T, bool>, std::uint8_t, T>;
        const long long lo = std::is_same_v<T, bool> ? 0 : AsInt(std::numeric_limits<Limits>::min());
        const long long hi = std::is_same_v<T, bool> ? 1 : AsInt(std::numeric_limits<Limits>::max());
        long long v = 0;
        if (it->is_number_unsigned()) {
            const auto u = it->get<unsigned long long>();
            if (u > static_cast<unsigned long long>(hi))
                return Fail(place + ": " + std::to_string(u) + " is outside " + Range(lo, hi));
            v = static_cast<long long>(u);
        } else {
            v = it->get<long long>();
        }
        if (v < lo || v > hi)
            return Fail(place + ": " + std::to_string(v) + " is outside " + Range(lo, hi));
        field = static_cast<T>(v);
        return true;
    }

    // Reads the array `name` of `object` into `table`, checking capacity and numbering.
    template <class TableType, class ReadRecord>
    bool Table(const nlohmann::json& object, const char* name, TableType& table, const std::string& at,
               ReadRecord readRecord) {
        const std::string place = Place(at, name);
        const auto it = object.find(name);
        if (it == object.end())
            return Fail(place + ": missing");
        if (!it->is_array())
            return Fail(place + ": not an array");
        if (it->size() > TableType::capacity)
            return Fail(place + ": " + std::to_string(it->size()) + " entries, at most " +
                        std::to_string(TableType::capacity));
        table.Clear();
        for (std::size_t k = 1; k <= it->size(); ++k) {
            const std::string entry = place + "[" + std::to_string(k) + "]";
            const nlohmann::json& item = (*it)[k - 1];
            if (!item.is_object())
                return Fail(entry + ": not an object");
            auto* record = table.Append({});
            if (!readRecord(item, *record, entry))
                return false;
            if (record->Number != k)
                return Fail(entry + ".Number: " + std::to_string(record->Number) + ", but it is entry " +
                            std::to_string(k));
        }
        return true;
    }

    bool Fail(const std::string& text) {
        error_ = text;
        return false;
    }

private:
    static std::string Place(const std::string& at, const char* name) {
        return at.empty() ? std::string(name) : at + "." + name;
    }
    static std::string Range(long long lo, long long hi) {
        return std::to_string(lo) + ".." + std::to_string(hi);
    }
    std::string& error_;
};

bool ReadSector(Reader& r, const nlohmann::json& j, SectorRecord& s, const std::string& at) {
    bool ok = r.Field(j, "Number", s.Number, at) && r.Field(j, "X", s.X, at) && r.Field(j, "Y", s.Y, at) &&
              r.Field(j, "Texture", s.Texture, at) && r.Field(j, "MusicTrack", s.MusicTrack, at) &&
              r.Field(j, "ShowOnMap", s.ShowOnMap, at) && r.Field(j, "GateUp", s.GateUp, at) &&
              r.Field(j, "GateRight", s.GateRight, at) && r.Field(j, "GateDown", s.GateDown, at) &&
              r.Field(j, "GateLeft", s.GateLeft, at);
    ok = ok &&
         r.Table(j, "Suns", s.Suns, at, [&](const nlohmann::json& o, SunRecord& x, const std::string& p) {
             return r.Field(o, "Number", x.Number, p) && r.Field(o, "X", x.X, p) && r.Field(o, "Y", x.Y, p) &&
                    r.Field(o, "Z", x.Z, p) && r.Field(o, "ColorRed", x.ColorRed, p) &&
                    r.Field(o, "ColorGreen", x.ColorGreen, p) && r.Field(o, "ColorBlue", x.ColorBlue, p);
         });
    ok = ok && r.Table(j, "Planets", s.Planets, at,
                       [&](const nlohmann::json& o, PlanetRecord& x, const std::string& p) {
                           return r.Field(o, "Number", x.Number, p) && r.Field(o, "X", x.X, p) &&
                                  r.Field(o, "Y", x.Y, p) && r.Field(o, "Z", x.Z, p) &&
                                  r.Field(o, "View1", x.View1, p) && r.Field(o, "View2", x.View2, p);
                       });
    ok = ok && r.Table(j, "Asteroids", s.Asteroids, at,
                       [&](const nlohmann::json& o, AsteroidRecord& x, const std::string& p) {
                           return r.Field(o, "Number", x.Number, p) && r.Field(o, "X", x.X, p) &&
                                  r.Field(o, "Y", x.Y, p) && r.Field(o, "Z", x.Z, p) &&
                                  r.Field(o, "Resource", x.Resource, p) && r.Field(o, "Yield", x.Yield, p) &&
                                  r.Field(o, "View", x.View, p);
                       });
    ok = ok && r.Table(j, "Stations", s.Stations, at,
                       [&](const nlohmann::json& o, StationRecord& x, const std::string& p) {
                           return r.Field(o, "Number", x.Number, p) && r.Field(o, "X", x.X, p) &&
                                  r.Field(o, "Y", x.Y, p) && r.Field(o, "Z", x.Z, p) &&
                                  r.Field(o, "StationType", x.StationType, p) &&
                                  r.Field(o, "CallKind", x.CallKind, p) &&
                                  r.Field(o, "StationClass", x.StationClass, p) &&
                                  r.Field(o, "Race", x.Race, p);
                       });
    ok = ok &&
         r.Table(j, "Ships", s.Ships, at, [&](const nlohmann::json& o, ShipRecord& x, const std::string& p) {
             return r.Field(o, "Number", x.Number, p) && r.Field(o, "Owner", x.Owner, p) &&
                    r.Field(o, "OwnerKind", x.OwnerKind, p) && r.Field(o, "X", x.X, p) &&
                    r.Field(o, "Y", x.Y, p) && r.Field(o, "Z", x.Z, p) &&
                    r.Field(o, "FirstTypeFlag", x.FirstTypeFlag, p) &&
                    r.Field(o, "ShipType", x.ShipType, p) && r.Field(o, "Relation", x.Relation, p) &&
                    r.Field(o, "Race", x.Race, p) && r.Field(o, "ShownRace", x.ShownRace, p);
         });
    ok = ok &&
         r.Table(j, "Wares", s.Wares, at, [&](const nlohmann::json& o, WareRecord& x, const std::string& p) {
             return r.Field(o, "Number", x.Number, p) && r.Field(o, "Owner", x.Owner, p) &&
                    r.Field(o, "WareClass", x.WareClass, p) && r.Field(o, "WareIndex", x.WareIndex, p) &&
                    r.Field(o, "Relation", x.Relation, p);
         });
    return ok;
}

} // namespace

ordered SettingsToJson(const GameSettings& s) {
    return {{"StartSectorX", s.StartSectorX},   {"StartSectorY", s.StartSectorY},
            {"DebugMode", s.DebugMode ? 1 : 0}, {"ParanidNamesJoined", s.ParanidNamesJoined ? 1 : 0},
            {"StartShipRace", s.StartShipRace}, {"StartShipType", s.StartShipType},
            {"ShieldType", s.ShieldType},       {"ShieldCount", s.ShieldCount},
            {"WeaponType", s.WeaponType},       {"GateDistance", s.GateDistance}};
}

ordered SectorFieldsToJson(const SectorRecord& s, const SectorJsonHook& hook) {
    ordered j = {{"Number", s.Number},
                 {"X", s.X},
                 {"Y", s.Y},
                 {"Texture", s.Texture},
                 {"MusicTrack", s.MusicTrack},
                 {"ShowOnMap", s.ShowOnMap ? 1 : 0},
                 {"GateUp", s.GateUp ? 1 : 0},
                 {"GateRight", s.GateRight ? 1 : 0},
                 {"GateDown", s.GateDown ? 1 : 0},
                 {"GateLeft", s.GateLeft ? 1 : 0}};
    if (hook)
        hook(s, j);
    return j;
}

ordered SectorToJson(const SectorRecord& s, const SectorJsonHook& hook) {
    ordered j = SectorFieldsToJson(s, hook);
    j["Suns"] = TableToJson(s.Suns, SunToJson);
    j["Planets"] = TableToJson(s.Planets, PlanetToJson);
    j["Asteroids"] = TableToJson(s.Asteroids, AsteroidToJson);
    j["Stations"] = TableToJson(s.Stations, StationToJson);
    j["Ships"] = TableToJson(s.Ships, ShipToJson);
    j["Wares"] = TableToJson(s.Wares, WareToJson);
    return j;
}

void WriteUniverseJson(std::ostream& out, const Universe& universe, int status, const SectorJsonHook& hook) {
    out << "{\"status\": " << status << ",\n\"Settings\": " << Dump(SettingsToJson(universe.Settings))
        << ",\n\"Sectors\": [";
    const char* sectorSeparator = "\n";
    for (const SectorRecord& s : universe.Sectors) {
        std::string fields = Dump(SectorFieldsToJson(s, hook));
        fields.pop_back(); // the closing brace: the tables follow
        out << sectorSeparator << fields;
        sectorSeparator = ",\n";
        auto table = [&](const char* name, const auto& records, auto convert) {
            out << ",\n \"" << name << "\": [";
            const char* separator = "\n  ";
            for (const auto& record : records) {
                out << separator << Dump(convert(record));
                separator = ",\n  ";
            }
            out << "]";
        };
        table("Suns", s.Suns, SunToJson);
        table("Planets", s.Planets, PlanetToJson);
        table("Asteroids", s.Asteroids, AsteroidToJson);
        table("Stations", s.Stations, StationToJson);
        table("Ships", s.Ships, ShipToJson);
        table("Wares", s.Wares, WareToJson);
        out << "}";
    }
    out << "\n]}\n";
}

bool UniverseFromJson(const nlohmann::json& json, Universe& universe, std::string& error) {
    Reader r(error);
    if (!json.is_object())
        return r.Fail("the universe is not a JSON object");
    const auto settings = json.find("Settings");
    if (settings == json.end() || !settings->is_object())
        return r.Fail("Settings: missing or not an object");
    GameSettings& g = universe.Settings;
    const std::string at = "Settings";
    const bool settingsOk = r.Field(*settings, "StartSectorX", g.StartSectorX, at) &&
                            r.Field(*settings, "StartSectorY", g.StartSectorY, at) &&
                            r.Field(*settings, "DebugMode", g.DebugMode, at) &&
                            r.Field(*settings, "ParanidNamesJoined", g.ParanidNamesJoined, at) &&
                            r.Field(*settings, "StartShipRace", g.StartShipRace, at) &&
                            r.Field(*settings, "StartShipType", g.StartShipType, at) &&
                            r.Field(*settings, "ShieldType", g.ShieldType, at) &&
                            r.Field(*settings, "ShieldCount", g.ShieldCount, at) &&
                            r.Field(*settings, "WeaponType", g.WeaponType, at) &&
                            r.Field(*settings, "GateDistance", g.GateDistance, at);
    if (!settingsOk)
        return false;
    return r.Table(json, "Sectors", universe.Sectors, "",
                   [&](const nlohmann::json& o, SectorRecord& s, const std::string& p) {
                       return ReadSector(r, o, s, p);
                   });
}

} // namespace orrelis
