// The document's commands and the undo stack: every command applied, reverted, applied again and (where
// it merges) merged, with the document compared after each; the stack's clean index, groups, limits
// and budget; Modified from the content check.

#include "core/Compaction.h"
#include "core/GalaxyCodeMeter.h"
#include "core/GalaxyEdits.h"
#include "core/NewDataFile.h"
#include "core/UndoStack.h"

#include <gtest/gtest.h>

#include <functional>

using namespace orrelis;

namespace {

// Everything a command may change, held whole for the comparisons of the tests.
struct Snapshot {
    std::unique_ptr<Universe> World = std::make_unique<Universe>();
    CellTextTable Texts;
    std::vector<bool> Visible;
    explicit Snapshot(const Document& d) {
        *World = d.World();
        for (int cell = 0; cell < GridCells; ++cell)
            Texts[cell] = d.TextsOfCell(cell);
    }
    bool operator==(const Snapshot& o) const {
        if (!(*World == *o.World) || !(Texts == o.Texts))
            return false;
        for (std::size_t k = 1; k <= World->Sectors.Count; ++k)
            if (World->Sectors.at(k).ShowOnMap != o.World->Sectors.at(k).ShowOnMap)
                return false;
        return true;
    }
};

struct Fixture {
    Document Doc;
    UndoStack Stack{Doc};
    Fixture() {
        auto world = std::make_unique<Universe>();
        MakeDemoUniverse(*world);
        Doc.Replace(std::move(world));
    }
    std::size_t At(int x, int y) const { return Doc.SectorAt({std::uint8_t(x), std::uint8_t(y)}); }
};

// Records the notices the document gives.
struct Notices : DocumentListener {
    std::vector<DocumentChange> Changes;
    int Ends = 0;
    void DocumentChanged(const DocumentChange& change) override { Changes.push_back(change); }
    void ChangesEnded() override { ++Ends; }
};

using Build = std::function<void(Fixture&)>;
struct CommandCase {
    const char* Name;
    Build Push; // pushes the command (or a group of them) on the stack
    DocumentChange::Kind Notice;
    bool Modifies = true; // whether the files would change
};

std::size_t FirstWith(const Fixture& f, auto member) {
    for (std::size_t k = 1; k <= f.Doc.World().Sectors.Count; ++k)
        if ((f.Doc.World().Sectors.at(k).*member).Count >= 2)
            return k;
    return 0;
}

const CommandCase CommandCases[] = {
    {"move objects",
     [](Fixture& f) {
         const std::size_t s = FirstWith(f, &SectorRecord::Stations);
         f.Stack.Push(std::make_unique<MoveObjects>(
             s, std::vector<ObjectRef>{{SectorObjectKind::Station, 2}, {SectorObjectKind::Ship, 1}},
             std::vector<WorldPosition>{{1, 2, 3}, {-4, -5, -6}}));
     },
     DocumentChange::Kind::Objects},
    {"add objects",
     [](Fixture& f) {
         const std::size_t s = FirstWith(f, &SectorRecord::Stations);
         ObjectClipboard clip;
         CopyObjects(f.Doc.World().Sectors.at(s), {{SectorObjectKind::Station, 1}}, clip);
         PasteResult result;
         f.Stack.Push(AddObjects(f.Doc, s, clip, {100, 0, 0}, result, "paste"));
         EXPECT_FALSE(result.Placed.empty());
     },
     DocumentChange::Kind::Objects},
    {"remove objects with cascades",
     [](Fixture& f) {
         const std::size_t s = FirstWith(f, &SectorRecord::Stations);
         f.Stack.Push(RemoveObjects(f.Doc, s, {{SectorObjectKind::Station, 1}}, "delete"));
     },
     DocumentChange::Kind::Objects},
    {"replace one record",
     [](Fixture& f) {
         auto after = std::make_unique<SectorRecord>(f.Doc.World().Sectors.at(2));
         after->Texture ^= 1;
         after->Suns.at(1).ColorRed ^= 7;
         f.Stack.Push(std::make_unique<ReplaceSector>(2, *after, "props"));
     },
     DocumentChange::Kind::Sector},
    {"map visibility alone",
     [](Fixture& f) {
         auto after = std::make_unique<SectorRecord>(f.Doc.World().Sectors.at(2));
         after->ShowOnMap = !after->ShowOnMap;
         f.Stack.Push(std::make_unique<ReplaceSector>(2, *after, "visibility"));
     },
     DocumentChange::Kind::Sector, false},
    {"insert sector in the middle",
     [](Fixture& f) {
         auto record = std::make_unique<SectorRecord>(NewSectorRecord());
         record->X = 0;
         record->Y = 9;
         f.Stack.Push(std::make_unique<InsertSector>(2, *record, "new"));
     },
     DocumentChange::Kind::Order},
    {"remove sector", [](Fixture& f) { f.Stack.Push(std::make_unique<class RemoveSector>(1, "delete")); },
     DocumentChange::Kind::Order},
    {"set gates", [](Fixture& f) { f.Stack.Push(std::make_unique<SetGates>(3, 15, "gates")); },
     DocumentChange::Kind::Sector},
    {"set settings",
     [](Fixture& f) {
         GameSettings s = f.Doc.Settings();
         s.DebugMode = !s.DebugMode;
         s.GateDistance += 5;
         f.Stack.Push(std::make_unique<SetSettings>(s, "settings"));
     },
     DocumentChange::Kind::Settings},
    {"set cell texts",
     [](Fixture& f) {
         f.Stack.Push(std::make_unique<SetCellTexts>(CellIndex(3, 3), CellTexts{"gate", "name", "words"}, "texts"));
     },
     DocumentChange::Kind::Texts},
    {"delete sector rule, as one group",
     [](Fixture& f) {
         const GridCell start{f.Doc.Settings().StartSectorX, f.Doc.Settings().StartSectorY};
         f.Stack.BeginGroup("delete", start);
         StackSectorWriter writer(f.Stack);
         SectorClipboard clipboard;
         EXPECT_TRUE(RemoveSector(writer, clipboard, start.X, start.Y, true).Removed);
         EXPECT_TRUE(f.Stack.EndGroup());
     },
     DocumentChange::Kind::Order},
    {"cut and paste rule, as one group",
     [](Fixture& f) {
         const GridCell start{f.Doc.Settings().StartSectorX, f.Doc.Settings().StartSectorY};
         SectorClipboard clipboard;
         CopySector(f.Doc.World(), clipboard, start.X, start.Y, true);
         f.Stack.BeginGroup("paste");
         StackSectorWriter writer(f.Stack);
         EXPECT_EQ(PasteSector(writer, clipboard, start.X, start.Y + 1), PasteOutcome::Pasted);
         EXPECT_TRUE(f.Stack.EndGroup());
     },
     DocumentChange::Kind::Order},
    {"compaction",
     [](Fixture& f) {
         f.Stack.BeginGroup("compaction");
         StackSectorWriter writer(f.Stack);
         EXPECT_TRUE(CompactData(writer));
         EXPECT_TRUE(f.Stack.EndGroup());
     },
     DocumentChange::Kind::Objects},
};

class CommandTest : public testing::TestWithParam<CommandCase> {};

TEST_P(CommandTest, AppliesRevertsAndAppliesAgain) {
    Fixture f;
    Notices notices;
    f.Doc.AddListener(&notices);
    // The room panel's figures follow the notices: they must agree with a measure of the whole galaxy.
    GalaxyCodeMeter meter(f.Doc);
    auto sameRoom = [&] {
        const GalaxyCodeSize kept = meter.Size(), measured = MeasureGalaxyCode(f.Doc.World());
        return kept.CodeBytes == measured.CodeBytes && kept.RegionUsed == measured.RegionUsed &&
               kept.FileSize == measured.FileSize;
    };
    const Snapshot before(f.Doc);
    const std::uint64_t fingerprint = f.Doc.Fingerprint();
    GetParam().Push(f);
    const Snapshot after(f.Doc);
    ASSERT_FALSE(after == before) << "the command changed nothing";
    ASSERT_EQ(f.Stack.Count(), 1u);
    EXPECT_EQ(f.Doc.Modified(), GetParam().Modifies);
    EXPECT_TRUE(std::any_of(notices.Changes.begin(), notices.Changes.end(),
                            [](const DocumentChange& c) { return c.What == GetParam().Notice; }));
    EXPECT_GT(notices.Ends, 0);

    EXPECT_NE(f.Doc.Fingerprint(), fingerprint);
    ASSERT_TRUE(f.Stack.Undo());
    EXPECT_TRUE(Snapshot(f.Doc) == before);
    EXPECT_FALSE(f.Doc.Modified());
    EXPECT_EQ(f.Doc.Fingerprint(), fingerprint);
    ASSERT_TRUE(f.Stack.Redo());
    EXPECT_TRUE(Snapshot(f.Doc) == after);
    EXPECT_EQ(f.Doc.Modified(), GetParam().Modifies);
    EXPECT_TRUE(sameRoom());
    ASSERT_TRUE(f.Stack.Undo());
    EXPECT_TRUE(Snapshot(f.Doc) == before);
    EXPECT_TRUE(sameRoom());
    f.Doc.RemoveListener(&notices);
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandTest, testing::ValuesIn(CommandCases),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param.Name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// The rules through the stack give what they give on a plain universe.
TEST(CommandTest, RulesThroughTheStackMatchTheRulesInPlace) {
    Fixture f;
    auto plain = std::make_unique<Universe>(f.Doc.World());
    SectorClipboard a, b;
    CopySector(*plain, a, 5, 2, true);
    b = a;
    f.Stack.BeginGroup("paste");
    StackSectorWriter writer(f.Stack);
    EXPECT_EQ(PasteSector(writer, a, 6, 3), PasteSector(*plain, b, 6, 3));
    f.Stack.EndGroup();
    EXPECT_TRUE(f.Doc.World() == *plain);
    EXPECT_EQ(a.Sector.Number, b.Sector.Number);
}

TEST(CommandTest, MovesOfOneGestureMergeIntoOneStep) {
    Fixture f;
    const std::vector<ObjectRef> sun{{SectorObjectKind::Sun, 1}};
    const SectorRecord original = f.Doc.World().Sectors.at(1);
    for (int k = 1; k <= 5; ++k)
        f.Stack.Push(std::make_unique<MoveObjects>(1, sun, std::vector<WorldPosition>{{k, 0, 0}}, 7));
    EXPECT_EQ(f.Stack.Count(), 1u);
    EXPECT_EQ(f.Doc.World().Sectors.at(1).Suns.at(1).X, 5);
    // Another gesture is a step of its own, and so is a move without one.
    f.Stack.Push(std::make_unique<MoveObjects>(1, sun, std::vector<WorldPosition>{{9, 0, 0}}, 8));
    f.Stack.Push(std::make_unique<MoveObjects>(1, sun, std::vector<WorldPosition>{{10, 0, 0}}));
    f.Stack.Push(std::make_unique<MoveObjects>(1, sun, std::vector<WorldPosition>{{11, 0, 0}}));
    EXPECT_EQ(f.Stack.Count(), 4u);
    f.Stack.GoTo(1);
    EXPECT_EQ(f.Doc.World().Sectors.at(1).Suns.at(1).X, 5);
    f.Stack.Undo();
    EXPECT_TRUE(f.Doc.World().Sectors.at(1) == original);
    EXPECT_FALSE(f.Doc.Modified());
}

TEST(CommandTest, CommandsThatChangeNothingAreNotRecorded) {
    Fixture f;
    const SectorRecord& s = f.Doc.World().Sectors.at(1);
    EXPECT_FALSE(f.Stack.Push(std::make_unique<ReplaceSector>(1, s)));
    EXPECT_FALSE(f.Stack.Push(std::make_unique<SetSettings>(f.Doc.Settings())));
    EXPECT_FALSE(f.Stack.Push(std::make_unique<SetGates>(1, GateBits(s))));
    EXPECT_FALSE(f.Stack.Push(std::make_unique<SetCellTexts>(0, f.Doc.TextsOfCell(0))));
    EXPECT_FALSE(f.Stack.Push(
        std::make_unique<MoveObjects>(1, std::vector<ObjectRef>{{SectorObjectKind::Sun, 1}},
                                      std::vector<WorldPosition>{{s.Suns.at(1).X, s.Suns.at(1).Y, s.Suns.at(1).Z}})));
    EXPECT_EQ(f.Stack.Count(), 0u);
    EXPECT_FALSE(f.Stack.CanUndo());
}

// --- The stack -----------------------------------------------------------------------------------------

void Toggle(Fixture& f, const char* name) {
    GameSettings s = f.Doc.Settings();
    s.DebugMode = !s.DebugMode;
    f.Stack.Push(std::make_unique<SetSettings>(s, name));
}

TEST(UndoStackTest, CleanIndexAndModifiedFollowTheGalaxy) {
    Fixture f;
    EXPECT_EQ(f.Stack.CleanIndex(), 0u);
    Toggle(f, "a");
    Toggle(f, "b");
    EXPECT_FALSE(f.Doc.Modified()); // toggled twice: back at the opened galaxy by hand
    Toggle(f, "c");
    EXPECT_TRUE(f.Doc.Modified());
    f.Doc.MarkSaved();
    f.Stack.SetClean();
    EXPECT_EQ(f.Stack.CleanIndex(), 3u);
    f.Stack.Undo();
    EXPECT_TRUE(f.Doc.Modified());
    EXPECT_EQ(f.Stack.UndoName(), "b");
    EXPECT_EQ(f.Stack.RedoName(), "c");
    f.Stack.Redo();
    EXPECT_FALSE(f.Doc.Modified());
    // A new step after an undo drops the redo steps and, with them, a clean state among them.
    f.Stack.Undo();
    f.Stack.Undo();
    Toggle(f, "d");
    EXPECT_EQ(f.Stack.Count(), 2u);
    EXPECT_FALSE(f.Stack.CanRedo());
    EXPECT_FALSE(f.Stack.CleanIndex().has_value());
    f.Stack.Clear();
    EXPECT_EQ(f.Stack.Count(), 0u);
    EXPECT_EQ(f.Stack.Bytes(), 0u);
}

TEST(UndoStackTest, AMergeKeepsTheCleanState) {
    Fixture f;
    const std::vector<ObjectRef> sun{{SectorObjectKind::Sun, 1}};
    f.Stack.Push(std::make_unique<MoveObjects>(1, sun, std::vector<WorldPosition>{{1, 0, 0}}, 3));
    f.Doc.MarkSaved();
    f.Stack.SetClean();
    f.Stack.Push(std::make_unique<MoveObjects>(1, sun, std::vector<WorldPosition>{{2, 0, 0}}, 3));
    EXPECT_EQ(f.Stack.Count(), 2u);
    f.Stack.Undo();
    EXPECT_FALSE(f.Doc.Modified());
}

TEST(UndoStackTest, AGroupIsStepByStepInsideAndOneStepOnceClosed) {
    Fixture f;
    Toggle(f, "before");
    const Snapshot start(f.Doc);
    f.Stack.BeginGroup("Изменение сектора", GridCell{5, 2});
    EXPECT_EQ(f.Stack.Depth(), 1u);
    EXPECT_FALSE(f.Stack.CanUndo()); // the galaxy's steps wait outside the group
    Toggle(f, "one");
    f.Stack.Push(std::make_unique<SetGates>(1, 15, "two"));
    f.Stack.Push(std::make_unique<SetCellTexts>(3, CellTexts{"g", "n", "d"}, "three"));
    EXPECT_EQ(f.Stack.Count(), 3u);
    f.Stack.Undo();
    EXPECT_EQ(f.Stack.RedoName(), "three");
    f.Stack.GoTo(0); // back to the start of the group
    EXPECT_TRUE(Snapshot(f.Doc) == start);
    EXPECT_FALSE(f.Stack.CanUndo());
    f.Stack.GoTo(2);
    const Snapshot edited(f.Doc);
    EXPECT_TRUE(f.Stack.EndGroup());
    EXPECT_EQ(f.Stack.Depth(), 0u);
    ASSERT_EQ(f.Stack.Count(), 2u); // the redo step of the group is gone with it
    EXPECT_EQ(f.Stack.UndoName(), "Изменение сектора");
    EXPECT_EQ(f.Stack.UndoStep()->Focus(), (GridCell{5, 2}));
    f.Stack.Undo();
    EXPECT_TRUE(Snapshot(f.Doc) == start);
    f.Stack.Redo();
    EXPECT_TRUE(Snapshot(f.Doc) == edited);

    // A group that comes back to where it began, or does nothing, is no step.
    f.Stack.BeginGroup("again");
    Toggle(f, "x");
    Toggle(f, "y");
    EXPECT_FALSE(f.Stack.EndGroup());
    f.Stack.BeginGroup("empty");
    EXPECT_FALSE(f.Stack.EndGroup());
    EXPECT_EQ(f.Stack.Count(), 2u);
    EXPECT_FALSE(f.Stack.EndGroup()); // no group open
}

TEST(UndoStackTest, NestedGroupsCloseIntoTheGroupAroundThem) {
    Fixture f;
    f.Stack.BeginGroup("session");
    f.Stack.BeginGroup("delete");
    StackSectorWriter writer(f.Stack);
    SectorClipboard clipboard;
    RemoveSector(writer, clipboard, 5, 2, true);
    EXPECT_TRUE(f.Stack.EndGroup());
    EXPECT_EQ(f.Stack.Count(), 1u);
    EXPECT_EQ(f.Stack.UndoName(), "delete");
    EXPECT_TRUE(f.Stack.EndGroup());
    EXPECT_EQ(f.Stack.Count(), 1u);
    EXPECT_EQ(f.Stack.UndoName(), "session");
}

TEST(UndoStackTest, TheOldestStepsGoBeyondTheLimit) {
    Fixture f;
    for (std::size_t k = 0; k < UndoStack::MaxSteps + 5; ++k)
        Toggle(f, "t");
    EXPECT_EQ(f.Stack.Count(), UndoStack::MaxSteps);
    EXPECT_FALSE(f.Stack.CleanIndex().has_value()); // the opened state went with the oldest step
    while (f.Stack.Undo()) {
    }
    EXPECT_EQ(f.Doc.Settings().DebugMode, !Fixture().Doc.Settings().DebugMode); // 5 steps are gone

    // Inside a group nothing is lost: the oldest steps fold together, and the start stays reachable.
    Fixture g;
    const Snapshot start(g.Doc);
    g.Stack.BeginGroup("session");
    for (std::size_t k = 0; k < UndoStack::MaxSteps + 3; ++k)
        Toggle(g, "t");
    EXPECT_EQ(g.Stack.Count(), UndoStack::MaxSteps);
    g.Stack.GoTo(0);
    EXPECT_TRUE(Snapshot(g.Doc) == start);
}

TEST(UndoStackTest, TheBudgetBoundsTheHistory) {
    Fixture f;
    // Whole sectors inserted and removed: some 23 KB a step.
    auto record = std::make_unique<SectorRecord>(NewSectorRecord());
    record->X = 0;
    record->Y = 9;
    const std::size_t steps = UndoStack::MemoryBudget / sizeof(SectorRecord) + 10;
    for (std::size_t k = 0; k < steps && k < UndoStack::MaxSteps; ++k) {
        if (k % 2 == 0)
            f.Stack.Push(std::make_unique<InsertSector>(1, *record));
        else
            f.Stack.Push(std::make_unique<class RemoveSector>(1));
    }
    EXPECT_LE(f.Stack.Bytes(), UndoStack::MemoryBudget);
    EXPECT_GT(f.Stack.Bytes(), 0u);
}

TEST(UndoStackTest, AMoveInAFullSectorKeepsLittle) {
    Document doc;
    {
        auto world = std::make_unique<Universe>();
        MakeMaximalUniverse(*world);
        doc.Replace(std::move(world));
    }
    UndoStack stack(doc);
    const std::size_t before = stack.Bytes();
    stack.Push(std::make_unique<MoveObjects>(100, std::vector<ObjectRef>{{SectorObjectKind::Ship, 250}},
                                             std::vector<WorldPosition>{{1, 2, 3}}));
    EXPECT_LE(stack.Bytes() - before, 1024u);
    stack.Push(std::make_unique<ReplaceSector>(100, [&] {
        SectorRecord s = doc.World().Sectors.at(100);
        s.Ships.at(17).X += 1;
        return s;
    }()));
    EXPECT_LE(stack.Bytes() - before, 2048u);
}

} // namespace
