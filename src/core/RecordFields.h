#pragma once

// The fields of each record of the model by name, in the model's order: the names under which the
// command-line dump writes them and the comparison reports them, and the members they stand for.

#include "core/Universe.h"

#include <array>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace orrelis {

template <class Record, class T> struct Field {
    std::string_view Name;
    T Record::*Member;
};
template <class Record, class T> constexpr Field<Record, T> F(std::string_view name, T Record::*member) {
    return {name, member};
}

constexpr auto SettingsFields = std::tuple{F("StartSectorX", &GameSettings::StartSectorX),
                                           F("StartSectorY", &GameSettings::StartSectorY),
                                           F("DebugMode", &GameSettings::DebugMode),
                                           F("ParanidNamesJoined", &GameSettings::ParanidNamesJoined),
                                           F("StartShipRace", &GameSettings::StartShipRace),
                                           F("StartShipType", &GameSettings::StartShipType),
                                           F("ShieldType", &GameSettings::ShieldType),
                                           F("ShieldCount", &GameSettings::ShieldCount),
                                           F("WeaponType", &GameSettings::WeaponType),
                                           F("GateDistance", &GameSettings::GateDistance)};
constexpr auto SectorFields = std::tuple{F("Number", &SectorRecord::Number),
                                         F("X", &SectorRecord::X),
                                         F("Y", &SectorRecord::Y),
                                         F("Texture", &SectorRecord::Texture),
                                         F("MusicTrack", &SectorRecord::MusicTrack),
                                         F("ShowOnMap", &SectorRecord::ShowOnMap),
                                         F("GateUp", &SectorRecord::GateUp),
                                         F("GateRight", &SectorRecord::GateRight),
                                         F("GateDown", &SectorRecord::GateDown),
                                         F("GateLeft", &SectorRecord::GateLeft)};
constexpr auto SunFields = std::tuple{F("Number", &SunRecord::Number),
                                      F("X", &SunRecord::X),
                                      F("Y", &SunRecord::Y),
                                      F("Z", &SunRecord::Z),
                                      F("ColorRed", &SunRecord::ColorRed),
                                      F("ColorGreen", &SunRecord::ColorGreen),
                                      F("ColorBlue", &SunRecord::ColorBlue)};
constexpr auto PlanetFields = std::tuple{
    F("Number", &PlanetRecord::Number), F("X", &PlanetRecord::X),         F("Y", &PlanetRecord::Y),
    F("Z", &PlanetRecord::Z),           F("View1", &PlanetRecord::View1), F("View2", &PlanetRecord::View2)};
constexpr auto AsteroidFields = std::tuple{F("Number", &AsteroidRecord::Number),
                                           F("X", &AsteroidRecord::X),
                                           F("Y", &AsteroidRecord::Y),
                                           F("Z", &AsteroidRecord::Z),
                                           F("Resource", &AsteroidRecord::Resource),
                                           F("Yield", &AsteroidRecord::Yield),
                                           F("View", &AsteroidRecord::View)};
constexpr auto StationFields = std::tuple{F("Number", &StationRecord::Number),
                                          F("X", &StationRecord::X),
                                          F("Y", &StationRecord::Y),
                                          F("Z", &StationRecord::Z),
                                          F("StationType", &StationRecord::StationType),
                                          F("CallKind", &StationRecord::CallKind),
                                          F("StationClass", &StationRecord::StationClass),
                                          F("Race", &StationRecord::Race)};
constexpr auto ShipFields = std::tuple{F("Number", &ShipRecord::Number),
                                       F("Owner", &ShipRecord::Owner),
                                       F("OwnerKind", &ShipRecord::OwnerKind),
                                       F("X", &ShipRecord::X),
                                       F("Y", &ShipRecord::Y),
                                       F("Z", &ShipRecord::Z),
                                       F("FirstTypeFlag", &ShipRecord::FirstTypeFlag),
                                       F("ShipType", &ShipRecord::ShipType),
                                       F("Relation", &ShipRecord::Relation),
                                       F("Race", &ShipRecord::Race),
                                       F("ShownRace", &ShipRecord::ShownRace)};
constexpr auto WareFields = std::tuple{
    F("Number", &WareRecord::Number), F("Owner", &WareRecord::Owner), F("WareClass", &WareRecord::WareClass),
    F("WareIndex", &WareRecord::WareIndex), F("Relation", &WareRecord::Relation)};

// The object tables of a sector by name, in the model's order (the order of ObjectKind).
constexpr std::array<std::string_view, 6> TableNames = {"Suns",     "Planets", "Asteroids",
                                                        "Stations", "Ships",   "Wares"};
constexpr std::string_view TableName(ObjectKind kind) {
    return TableNames[static_cast<std::size_t>(kind)];
}

// The table of a sector that holds records of type Record.
template <class Record, class Sector> auto& RecordTable(Sector& s) {
    if constexpr (std::is_same_v<Record, SunRecord>)
        return s.Suns;
    else if constexpr (std::is_same_v<Record, PlanetRecord>)
        return s.Planets;
    else if constexpr (std::is_same_v<Record, AsteroidRecord>)
        return s.Asteroids;
    else if constexpr (std::is_same_v<Record, StationRecord>)
        return s.Stations;
    else if constexpr (std::is_same_v<Record, ShipRecord>)
        return s.Ships;
    else
        return s.Wares;
}

// A field list as a type, so that a generic visitor can use its fields in constant expressions.
template <const auto& FieldList> struct FieldsTag { static constexpr const auto& Fields = FieldList; };

// Calls visit(kind, table, FieldsTag<fields>{}) for each object table of a sector, in the model's order.
template <class Sector, class Visit> void ForEachObjectTable(Sector& s, Visit&& visit) {
    visit(ObjectKind::Sun, s.Suns, FieldsTag<SunFields>{});
    visit(ObjectKind::Planet, s.Planets, FieldsTag<PlanetFields>{});
    visit(ObjectKind::Asteroid, s.Asteroids, FieldsTag<AsteroidFields>{});
    visit(ObjectKind::Station, s.Stations, FieldsTag<StationFields>{});
    visit(ObjectKind::Ship, s.Ships, FieldsTag<ShipFields>{});
    visit(ObjectKind::Ware, s.Wares, FieldsTag<WareFields>{});
}

} // namespace orrelis
