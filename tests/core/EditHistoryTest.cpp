#include "core/EditHistory.h"

#include <gtest/gtest.h>

using namespace orrelis;

namespace {

SectorRecord Sector(int x, int y) {
    SectorRecord s = NewSectorRecord();
    s.X = static_cast<std::uint8_t>(x);
    s.Y = static_cast<std::uint8_t>(y);
    return s;
}

std::unique_ptr<GalaxyState> ThreeSectors() {
    auto state = std::make_unique<GalaxyState>();
    for (int x = 0; x < 3; ++x) {
        SectorRecord s = Sector(x, 1);
        SunRecord sun;
        sun.X = 1000 * x;
        s.Suns.Append(sun);
        state->World.Sectors.Append(s);
    }
    state->World.Settings.StartSectorX = 1;
    state->World.Settings.StartSectorY = 1;
    state->Texts[CellIndex(1, 1)].Name = "\xC0\xF0\xE3\xEE\xED";
    state->Selection = {1, 1};
    return state;
}

// Every kind of change the galaxy window makes, applied to the state.
using Change = void (*)(GalaxyState&);
struct StepCase {
    const char* name;
    Change change;
};

const StepCase StepCases[] = {
    {"new sector", [](GalaxyState& s) { s.World.Sectors.Append(Sector(5, 5)); s.Selection = {5, 5}; }},
    {"delete the first sector", [](GalaxyState& s) { s.World.Sectors.Remove(1); }},
    {"toggle a gate", [](GalaxyState& s) {
         s.World.Sectors.at(1).GateRight = true;
         s.World.Sectors.at(2).GateLeft = true;
     }},
    {"cut and paste", [](GalaxyState& s) {
         SectorRecord moved = s.World.Sectors.at(2);
         s.World.Sectors.Remove(2);
         moved.X = 9;
         moved.Y = 9;
         s.World.Sectors.Append(moved);
         s.World.Settings.StartSectorY = NoStartSectorRow;
     }},
    {"sector properties with texts", [](GalaxyState& s) {
         s.World.Sectors.at(3).Texture = 7;
         s.Texts[CellIndex(2, 1)].Name = "x";
         s.Texts[CellIndex(1, 1)].Name.clear();
     }},
    {"settings", [](GalaxyState& s) { s.World.Settings.GateDistance = 123400; }},
};

} // namespace

TEST(GalaxyHistory, EveryKindOfStepUndoesAndRedoesExactly) {
    for (const StepCase& c : StepCases) {
        SCOPED_TRACE(c.name);
        auto original = ThreeSectors();
        auto state = std::make_unique<GalaxyState>(*original);
        GalaxyHistory history;
        history.Reset(*state);
        c.change(*state);
        auto changed = std::make_unique<GalaxyState>(*state);
        ASSERT_TRUE(history.Commit(c.name, *state));
        EXPECT_EQ(history.UndoName(), c.name);

        ASSERT_TRUE(history.Undo(*state));
        EXPECT_EQ(state->World, original->World);
        EXPECT_EQ(state->Texts, original->Texts);
        EXPECT_EQ(state->Selection, original->Selection);
        EXPECT_FALSE(history.CanUndo());

        ASSERT_TRUE(history.Redo(*state));
        EXPECT_EQ(state->World, changed->World);
        EXPECT_EQ(state->Texts, changed->Texts);
        EXPECT_EQ(state->Selection, changed->Selection);
        EXPECT_FALSE(history.CanRedo());
    }
}

TEST(GalaxyHistory, NothingChangedRecordsNoStepAndANewChangeDropsRedo) {
    auto state = ThreeSectors();
    GalaxyHistory history;
    history.Reset(*state);
    EXPECT_FALSE(history.Commit("nothing", *state));
    EXPECT_FALSE(history.CanUndo());

    state->World.Sectors.at(1).Texture = 1;
    history.Commit("first", *state);
    history.Undo(*state);
    EXPECT_TRUE(history.CanRedo());
    state->World.Sectors.at(2).Texture = 2;
    history.Commit("second", *state);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.UndoName(), "second");
    history.Undo(*state);
    EXPECT_EQ(state->World.Sectors.at(1).Texture, 0);
    EXPECT_FALSE(history.CanUndo());
}

TEST(GalaxyHistory, UndoRestoresTheSelectionOfTheStepNotOfLaterMoves) {
    auto state = ThreeSectors();
    GalaxyHistory history;
    history.Reset(*state);
    state->World.Sectors.Remove(3);
    history.Commit("delete", *state);
    state->Selection = {7, 7};
    history.NoteSelection(state->Selection);
    history.Undo(*state);
    EXPECT_EQ(state->Selection, (GridCell{1, 1}));
    EXPECT_EQ(state->World.Sectors.Count, 3);
}

TEST(GalaxyHistory, TwoSectorsAtOneCellKeepTheirOwnRecords) {
    auto state = ThreeSectors();
    SectorRecord twin = Sector(0, 1);
    twin.Texture = 9;
    state->World.Sectors.Append(twin);
    GalaxyHistory history;
    history.Reset(*state);
    auto original = std::make_unique<GalaxyState>(*state);
    state->World.Sectors.Remove(1);
    history.Commit("delete", *state);
    history.Undo(*state);
    EXPECT_EQ(state->World, original->World);
}

TEST(GalaxyHistory, StepsOfAFullGalaxyStayWithinTheBudget) {
    auto state = std::make_unique<GalaxyState>();
    for (int cell = 0; cell < GridCells; ++cell) {
        SectorRecord s = Sector(cell % GridColumns, cell / GridColumns);
        s.Ships.Count = MaxShips;
        s.Asteroids.Count = MaxAsteroids;
        state->World.Sectors.Append(s);
    }
    GalaxyHistory history;
    history.Reset(*state);
    for (int i = 0; i < 100; ++i) {
        state->World.Sectors.at(1 + i % 199).GateRight ^= true;
        state->World.Sectors.at(2 + i % 199).GateLeft ^= true;
        ASSERT_TRUE(history.Commit("gate", *state));
    }
    EXPECT_EQ(history.UndoCount(), 100u);
    EXPECT_LE(history.MemoryBytes(), GalaxyHistory::MemoryBudget);
    // Steps that touch every sector store only the bytes that changed, so a hundred of them fit too.
    for (int i = 0; i < 100; ++i) {
        for (SectorRecord& s : state->World.Sectors)
            s.Texture = static_cast<std::uint8_t>(1 + i % 12);
        ASSERT_TRUE(history.Commit("all", *state));
    }
    EXPECT_EQ(history.UndoCount(), 200u);
    EXPECT_LE(history.MemoryBytes(), 16u * 1024u * 1024u);
}

TEST(GalaxyHistory, AChangeInsideAFullSectorUndoesExactlyWhateverStaleEntriesHold) {
    auto state = std::make_unique<GalaxyState>();
    SectorRecord s = Sector(3, 3);
    for (std::size_t k = 1; k <= 10; ++k) {
        ShipRecord ship;
        ship.X = static_cast<std::int32_t>(k);
        s.Ships.Append(ship);
    }
    s.Ships.Count = 5; // entries 6..10 are stale
    state->World.Sectors.Append(s);
    GalaxyHistory history;
    history.Reset(*state);
    auto original = std::make_unique<GalaxyState>(*state);

    SectorRecord& live = state->World.Sectors.at(1);
    ShipRecord added;
    added.X = 777;
    live.Ships.Append(added);
    live.Ships.at(2).Z = -5;
    history.Commit("ship", *state);
    auto changed = std::make_unique<GalaxyState>(*state);
    history.Undo(*state);
    EXPECT_EQ(state->World, original->World);
    // The live record's stale entries are not those of the committed copy: redo still gives the ship.
    state->World.Sectors.at(1).Ships.Items[5].X = 12345;
    history.Redo(*state);
    EXPECT_EQ(state->World, changed->World);
    EXPECT_EQ(state->World.Sectors.at(1).Ships.at(6).X, 777);
}

TEST(SnapshotHistory, UndoRedoAndDroppedRedo) {
    SnapshotHistory<int> history;
    int value = 1;
    history.Reset(value);
    EXPECT_FALSE(history.Commit("same", value));
    value = 2;
    history.Commit("two", value);
    value = 3;
    history.Commit("three", value);
    EXPECT_EQ(history.UndoName(), "three");
    history.Undo(value);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(history.RedoName(), "three");
    value = 5;
    history.Commit("five", value);
    EXPECT_FALSE(history.CanRedo());
    history.Undo(value);
    history.Undo(value);
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(history.CanUndo());
}

TEST(SnapshotHistory, KeepsTheNewestStepsOnly) {
    SnapshotHistory<int> history;
    int value = 0;
    history.Reset(value);
    for (value = 1; value <= static_cast<int>(SnapshotHistory<int>::MaxSteps) + 5; ++value)
        history.Commit("step", value);
    EXPECT_EQ(history.StepCount(), SnapshotHistory<int>::MaxSteps);
    while (history.Undo(value)) {
    }
    EXPECT_EQ(value, 5);
}

// What the saved galaxy tells apart: everything a save writes, and not the map visibility.
TEST(SavedGalaxy, HoldsWhatASaveWrites) {
    struct Case {
        const char* change;
        bool held;
        void (*apply)(Universe&, TextDescriptions&);
    };
    const Case cases[] = {
        {"nothing", true, [](Universe&, TextDescriptions&) {}},
        {"map visibility", true, [](Universe& w, TextDescriptions&) { w.Sectors.at(1).ShowOnMap = false; }},
        {"a sun moved", false, [](Universe& w, TextDescriptions&) { w.Sectors.at(2).Suns.at(1).X = 100; }},
        {"visibility and texture", false,
         [](Universe& w, TextDescriptions&) {
             w.Sectors.at(1).ShowOnMap = false;
             w.Sectors.at(1).Texture = 3;
         }},
        {"a sector added", false,
         [](Universe& w, TextDescriptions&) { w.Sectors.Append(NewSectorRecord()); }},
        {"the settings", false, [](Universe& w, TextDescriptions&) { w.Settings.ShieldCount = 3; }},
        {"a cell name", false, [](Universe&, TextDescriptions& t) { t.SetCellName(7, "Name"); }},
    };
    auto world = std::make_unique<Universe>();
    world->Sectors.Append(NewSectorRecord());
    world->Sectors.Append(NewSectorRecord());
    world->Sectors.at(2).Suns.Append(SunRecord{});
    TextDescriptions texts;
    SavedGalaxy saved;
    saved.Mark(*world, texts);
    for (const Case& c : cases) {
        auto changed = std::make_unique<Universe>(*world);
        TextDescriptions changedTexts = texts;
        c.apply(*changed, changedTexts);
        EXPECT_EQ(saved.Holds(*changed, changedTexts), c.held) << c.change;
    }
    // A later mark is the new saved state.
    world->Settings.ShieldCount = 3;
    EXPECT_FALSE(saved.Holds(*world, texts));
    saved.Mark(*world, texts);
    EXPECT_TRUE(saved.Holds(*world, texts));
}
