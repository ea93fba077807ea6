#include "core/EditHistory.h"

#include <gtest/gtest.h>

using namespace orrelis;

namespace {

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

} // namespace
