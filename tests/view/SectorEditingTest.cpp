// Where the sector editor's edits put objects: new objects, pastes at the mouse, duplicates, and the moves
// of the selection by arrow keys and drags (one object clamped, a group bounded as a whole), in each plane.

#include "view/SectorEditing.h"

#include <gtest/gtest.h>

#include <memory>

using namespace orrelis;

namespace {

constexpr std::int32_t Px = 36000; // world units per pixel at the opening scale

// A gate up, planet 1 at (+50, +20, -30) pixels, planet 2 near the upper bound of X and asteroid 1 at
// (-40, -60, +10) pixels.
std::unique_ptr<SectorRecord> Sample() {
    auto sector = std::make_unique<SectorRecord>(NewSectorRecord());
    sector->GateUp = true;
    sector->Planets.Append({0, 50 * Px, 20 * Px, -30 * Px});
    sector->Planets.Append({0, CoordinateLimit - Px / 2, 0, 0});
    sector->Asteroids.Append({0, -40 * Px, -60 * Px, 10 * Px});
    return sector;
}

struct Fixture {
    std::unique_ptr<SectorRecord> Sector = Sample();
    std::unique_ptr<SectorViewState> View = std::make_unique<SectorViewState>();
    explicit Fixture(bool showXY) {
        ResetSectorView(*View, *Sector, 100 * Px);
        if (!showXY)
            ChangeAxis(*View);
    }
    std::uint16_t At(std::uint16_t kind, std::uint16_t number) const {
        return FindViewItem(*View, kind, number);
    }
    void Select(std::vector<ItemRef> refs) { RestoreSelection(*View, refs, refs.back()); }
};

constexpr ItemRef Gate{GateKind, GateNumberUp};
constexpr ItemRef Planet1{PlanetKind, 1};
constexpr ItemRef Planet2{PlanetKind, 2};
constexpr ItemRef Asteroid1{AsteroidKind, 1};

} // namespace

TEST(SectorEditing, NudgeMovesTheSelectionInTheShownPlane) {
    struct Case {
        const char* Name;
        bool ShowXY;
        std::vector<ItemRef> Selection;
        int Dh, Dv;
        std::size_t Moved; // objects moved; 0 for no move at all
        std::int64_t X, Y, Z;
    } cases[] = {
        {"one object, X-Y", true, {Planet1}, 2, -3, 1, 2 * Px, -3 * Px, 0},
        {"one object, X-Z", false, {Planet1}, 2, -3, 1, 2 * Px, 0, -3 * Px},
        {"one object stops at the limit", true, {Planet2}, 1, 0, 1, Px / 2, 0, 0},
        {"a gate never moves", true, {Gate}, 1, 0, 0, 0, 0, 0},
        {"a group leaves its gates", true, {Gate, Planet1, Asteroid1}, 0, 1, 2, 0, Px, 0},
        {"a group stops as a whole", true, {Planet1, Planet2}, 3, 0, 2, Px / 2, 0, 0},
    };
    for (const Case& c : cases) {
        Fixture f(c.ShowXY);
        f.Select(c.Selection);
        const std::optional<SelectionMove> move = NudgeSelection(*f.View, c.Dh, c.Dv);
        ASSERT_EQ(move.has_value(), c.Moved > 0) << c.Name;
        if (!move)
            continue;
        EXPECT_EQ(move->Objects.size(), c.Moved) << c.Name;
        EXPECT_EQ(move->Shift.X, c.X) << c.Name;
        EXPECT_EQ(move->Shift.Y, c.Y) << c.Name;
        EXPECT_EQ(move->Shift.Z, c.Z) << c.Name;
    }
}

TEST(SectorEditing, ANudgeThatMovesNothingIsNoMove) {
    Fixture f(true);
    f.Sector->Planets.at(2).X = CoordinateLimit;
    ResetSectorView(*f.View, *f.Sector, 100 * Px);
    f.Select({Planet2});
    EXPECT_FALSE(NudgeSelection(*f.View, 1, 0));
    f.Select({Planet1, Planet2});
    EXPECT_FALSE(NudgeSelection(*f.View, 1, 0));
    EXPECT_TRUE(NudgeSelection(*f.View, -1, 0));
}

TEST(SectorEditing, DropPutsTheGrabbedObjectAtTheMouse) {
    for (const bool showXY : {true, false}) {
        Fixture f(showXY);
        f.View->MouseWorldH = 10 * Px;
        f.View->MouseWorldV = 5 * Px;
        f.Select({Planet1});
        std::optional<SelectionMove> move = DropSelection(*f.View, f.At(PlanetKind, 1));
        ASSERT_TRUE(move);
        ASSERT_EQ(move->Objects.size(), 1u);
        EXPECT_EQ(move->Shift.X, 10 * Px - 50 * Px);
        EXPECT_EQ(showXY ? move->Shift.Y : move->Shift.Z, showXY ? 5 * Px - 20 * Px : 5 * Px + 30 * Px);
        EXPECT_EQ(showXY ? move->Shift.Z : move->Shift.Y, 0); // across the plane: kept

        // A group follows the member grabbed and keeps its shape.
        f.Select({Planet1, Asteroid1});
        f.View->MouseWorldH = 0;
        f.View->MouseWorldV = 0;
        move = DropSelection(*f.View, f.At(AsteroidKind, 1));
        ASSERT_TRUE(move);
        EXPECT_EQ(move->Objects.size(), 2u);
        EXPECT_EQ(move->Shift.X, 40 * Px);
        EXPECT_EQ(showXY ? move->Shift.Y : move->Shift.Z, showXY ? 60 * Px : -10 * Px);
    }
}

TEST(SectorEditing, NewObjectsPastesAndDuplicatesLandInTheShownPlane) {
    for (const bool showXY : {true, false}) {
        Fixture f(showXY);
        f.View->MouseWorldH = 7 * Px;
        f.View->MouseWorldV = -3 * Px;
        const WorldPosition atMouse = NewObjectPosition(*f.View, true);
        EXPECT_EQ(atMouse.X, 7 * Px);
        EXPECT_EQ(showXY ? atMouse.Y : atMouse.Z, -3 * Px);
        EXPECT_EQ(showXY ? atMouse.Z : atMouse.Y, 0);
        const WorldPosition atOrigin = NewObjectPosition(*f.View, false);
        EXPECT_EQ(atOrigin.X | atOrigin.Y | atOrigin.Z, 0);

        const WorldShift toMouse = ShiftToMouse(*f.View, WorldPosition{Px, 2 * Px, 3 * Px});
        EXPECT_EQ(toMouse.X, 6 * Px);
        EXPECT_EQ(showXY ? toMouse.Y : toMouse.Z, showXY ? -5 * Px : -6 * Px);
        EXPECT_EQ(showXY ? toMouse.Z : toMouse.Y, 0);

        const WorldShift beside = DuplicateShift(*f.View);
        EXPECT_EQ(beside.X, 10 * Px);
        EXPECT_EQ(showXY ? beside.Y : beside.Z, -10 * Px);
    }
}
