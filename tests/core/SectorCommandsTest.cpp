// The sector editor's moves through the stack: a move by a shift of the named objects, and a run of
// moves of one gesture that comes back to where it began, which leaves no step.

#include "core/Commands.h"
#include "core/NewDataFile.h"
#include "core/UndoStack.h"

#include <gtest/gtest.h>

#include <memory>

using namespace orrelis;

namespace {

struct Fixture {
    Document Doc;
    UndoStack Stack{Doc};
    Fixture() {
        auto world = std::make_unique<Universe>();
        MakeDemoUniverse(*world);
        Doc.Replace(std::move(world));
    }
    const SectorRecord& Sector() const { return Doc.World().Sectors.at(1); }
};

using K = SectorObjectKind;

} // namespace

TEST(MoveObjectsBy, MovesTheNamedObjectsThatTheSectorHas) {
    Fixture f;
    ASSERT_GE(f.Sector().Suns.Count, 1);
    ASSERT_GE(f.Sector().Stations.Count, 1);
    const SectorRecord before = f.Sector();
    const std::vector<ObjectRef> named{{K::Sun, 1}, {K::Station, 1}, {K::Planet, 20}};
    ASSERT_TRUE(f.Stack.Push(MoveObjectsBy(f.Doc, 1, named, WorldShift{1, -2, 3}, 0, "move")));
    EXPECT_EQ(f.Sector().Suns.at(1).X, before.Suns.at(1).X + 1);
    EXPECT_EQ(f.Sector().Suns.at(1).Y, before.Suns.at(1).Y - 2);
    EXPECT_EQ(f.Sector().Suns.at(1).Z, before.Suns.at(1).Z + 3);
    EXPECT_EQ(f.Sector().Stations.at(1).X, before.Stations.at(1).X + 1);
    EXPECT_EQ(f.Stack.UndoName(), "move");
    f.Stack.Undo();
    EXPECT_TRUE(f.Sector() == before);
    // No shift, or only names the sector lacks: no step, and the redo stays.
    EXPECT_FALSE(f.Stack.Push(MoveObjectsBy(f.Doc, 1, named, WorldShift{})));
    EXPECT_FALSE(f.Stack.Push(MoveObjectsBy(f.Doc, 1, {{K::Planet, 20}}, WorldShift{1, 0, 0})));
    EXPECT_EQ(f.Stack.RedoName(), "move");
}

TEST(MoveObjectsBy, ARunThatComesBackIsNoStep) {
    Fixture f;
    const std::vector<ObjectRef> sun{{K::Sun, 1}};
    f.Stack.Push(MoveObjectsBy(f.Doc, 1, sun, WorldShift{5, 0, 0}, 0, "earlier"));
    const std::size_t bytes = f.Stack.Bytes();
    f.Stack.Push(MoveObjectsBy(f.Doc, 1, sun, WorldShift{1, 0, 0}, 7, "run"));
    f.Stack.Push(MoveObjectsBy(f.Doc, 1, sun, WorldShift{1, 0, 0}, 7, "run"));
    EXPECT_EQ(f.Stack.Count(), 2u);
    f.Stack.Push(MoveObjectsBy(f.Doc, 1, sun, WorldShift{-2, 0, 0}, 7, "run"));
    EXPECT_EQ(f.Stack.Count(), 1u);
    EXPECT_EQ(f.Stack.UndoName(), "earlier");
    EXPECT_EQ(f.Stack.Bytes(), bytes);
    // The same happens inside a group.
    f.Stack.BeginGroup("session");
    f.Stack.Push(MoveObjectsBy(f.Doc, 1, sun, WorldShift{0, 1, 0}, 9, "run"));
    f.Stack.Push(MoveObjectsBy(f.Doc, 1, sun, WorldShift{0, -1, 0}, 9, "run"));
    EXPECT_EQ(f.Stack.Count(), 0u);
    EXPECT_FALSE(f.Stack.EndGroup());
    EXPECT_EQ(f.Stack.Count(), 1u);
}
