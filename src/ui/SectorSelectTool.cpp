#include "ui/SectorSelectTool.h"

#include "view/SectorSelection.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

namespace orrelis {

namespace {

// A press and release no more than this many pixels apart on either axis is a click, not a drag.
constexpr int ClickTolerance = 1;

} // namespace

void SectorSelectTool::Reset() {
    gesture_ = Gesture::Idle;
    pressedInGroup_ = false;
    bandBase_.clear();
    lastColumn_ = lastRow_ = -1;
}

bool SectorSelectTool::WithinClick(int column, int row) const {
    return std::abs(start_.Column - column) <= ClickTolerance && std::abs(start_.Row - row) <= ClickTolerance;
}

void SectorSelectTool::MouseMove(int column, int row) {
    SectorViewState& view = host_.ToolView();
    lastColumn_ = column;
    lastRow_ = row;
    ScreenToWorld(view, column, row);
    host_.ShowMousePosition();
    switch (gesture_) {
    case Gesture::Banding:
        FollowSelectionFrame(column, row);
        return;
    case Gesture::Pressed:
    case Gesture::Dragging:
        // A group moves whichever of its members was grabbed; a single gate never moves.
        if ((gesture_ == Gesture::Dragging || !WithinClick(column, row)) &&
            view.List.Contains(view.SelectedItem) &&
            (view.List.at(view.SelectedItem).Kind != GateKind || SelectionCount(view) > 1)) {
            gesture_ = Gesture::Dragging;
            ShowDragPreview();
        }
        return;
    case Gesture::Idle:
    case Gesture::AfterDoubleClick:
        break;
    }
    const std::uint16_t hit = HitTest(view, view.MouseWorldH, view.MouseWorldV);
    host_.ShowOverObject(hit != 0);
    if (hit != view.HoverItem) {
        view.HoverItem = hit;
        host_.ShowHoverOrSelection();
    }
}

void SectorSelectTool::MouseDown(Qt::MouseButton button, int column, int row,
                                 Qt::KeyboardModifiers modifiers) {
    if (gesture_ == Gesture::AfterDoubleClick) {
        gesture_ = Gesture::Idle;
        return;
    }
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    SectorViewState& view = host_.ToolView();
    const bool adding = button == Qt::LeftButton && (modifiers & Qt::ControlModifier);
    if (view.HoverItem == 0) {
        if (!adding)
            ClearSelection();
        if (button == Qt::LeftButton)
            StartSelectionFrame(column, row, adding);
        return;
    }
    if (adding) {
        ToggleSelected(view, view.HoverItem);
        host_.Repaint();
        host_.ShowSelectionCount();
        return;
    }
    // A press on a member of a selection of several keeps the selection, for a drag of all of them.
    const bool inGroup = SelectionCount(view) > 1 && IsSelected(view, view.HoverItem);
    if (inGroup)
        FocusSelected(view, view.HoverItem);
    else
        SelectItem(view.HoverItem);
    if (button == Qt::LeftButton) {
        gesture_ = Gesture::Pressed;
        pressedInGroup_ = inGroup;
        start_ = {column, row};
    }
}

void SectorSelectTool::MouseUp(int column, int row) {
    if (gesture_ == Gesture::Banding) {
        EndSelectionFrame();
        UpdateHover();
        return;
    }
    if (!Dragging())
        return;
    const bool previewShown = gesture_ == Gesture::Dragging;
    const bool inGroup = std::exchange(pressedInGroup_, false);
    gesture_ = Gesture::Idle;
    SectorViewState& view = host_.ToolView();
    if (WithinClick(column, row)) {
        // A click on a member of a selection of several selects that one alone.
        if (inGroup)
            SelectItem(view.SelectedItem);
        else if (previewShown)
            host_.Repaint();
        return;
    }
    ScreenToWorld(view, column, row);
    if (!host_.DropSelection(view.SelectedItem) && previewShown)
        host_.Repaint();
}

void SectorSelectTool::DoubleClick() {
    Stop();
    gesture_ = Gesture::AfterDoubleClick;
    SectorViewState& view = host_.ToolView();
    if (view.HoverItem == 0) {
        ClearSelection();
        return;
    }
    SelectItem(view.HoverItem);
    host_.OpenSelectedObject();
}

void SectorSelectTool::Stop() {
    if (gesture_ == Gesture::AfterDoubleClick)
        return;
    const bool previewShown = gesture_ == Gesture::Dragging;
    gesture_ = Gesture::Idle;
    pressedInGroup_ = false;
    const bool frameShown = std::exchange(host_.ToolView().Frame.Shown, false);
    if (previewShown || frameShown)
        host_.Repaint();
}

void SectorSelectTool::ForgetDoubleClick() {
    if (gesture_ == Gesture::AfterDoubleClick)
        gesture_ = Gesture::Idle;
}

void SectorSelectTool::EndSelectionFrame() {
    if (gesture_ != Gesture::Banding)
        return;
    gesture_ = Gesture::Idle;
    if (std::exchange(host_.ToolView().Frame.Shown, false))
        host_.Repaint();
}

void SectorSelectTool::ShowDragPreview() {
    // The dragged objects follow the cursor on a copy of the view; the sector changes on release.
    auto preview = std::make_unique<SectorViewState>(host_.ToolView());
    if (SelectionCount(*preview) > 1)
        DropSelectionAtMouse(*preview, preview->SelectedItem);
    else
        DropItemAtMouse(*preview, preview->SelectedItem);
    host_.ShowPreview(*preview);
}

void SectorSelectTool::StartSelectionFrame(int column, int row, bool adding) {
    SectorViewState& view = host_.ToolView();
    gesture_ = Gesture::Banding;
    start_ = {column, row};
    bandBase_ = adding ? SelectedPositions(view) : std::vector<std::uint16_t>{};
    view.Frame = SelectionFrame{false, {column, row}, {column, row}};
}

void SectorSelectTool::FollowSelectionFrame(int column, int row) {
    SectorViewState& view = host_.ToolView();
    if (WithinClick(column, row) && !view.Frame.Shown)
        return;
    view.Frame.Shown = true;
    view.Frame.To = {column, row};
    auto corner = std::make_unique<SectorViewState>();
    corner->Scale = view.Scale;
    ScreenToWorld(*corner, start_.Column, start_.Row);
    const std::uint16_t primary = view.SelectedItem;
    SelectItems(view, bandBase_, false);
    if (std::find(bandBase_.begin(), bandBase_.end(), primary) != bandBase_.end())
        view.SelectedItem = primary;
    SelectItems(view,
                ItemsTouchingRectangle(view, corner->MouseWorldH, corner->MouseWorldV, view.MouseWorldH,
                                       view.MouseWorldV),
                true);
    host_.Repaint();
    host_.ShowHoverOrSelection();
}

void SectorSelectTool::UpdateHover() {
    SectorViewState& view = host_.ToolView();
    if (lastColumn_ >= 0) {
        ScreenToWorld(view, lastColumn_, lastRow_);
        host_.ShowMousePosition();
    }
    const std::uint16_t hit = HitTest(view, view.MouseWorldH, view.MouseWorldV);
    if (hit == view.HoverItem)
        return;
    view.HoverItem = hit;
    host_.ShowOverObject(hit != 0);
    host_.ShowHoverOrSelection();
}

void SectorSelectTool::SelectItem(std::uint16_t position) {
    SectorViewState& view = host_.ToolView();
    const bool several = SelectionCount(view) > 1;
    if (position == view.SelectedItem && !several)
        return;
    SelectOnly(view, position);
    host_.Repaint();
    if (several)
        host_.ShowHoverOrSelection();
}

void SectorSelectTool::ClearSelection() {
    SectorViewState& view = host_.ToolView();
    if (view.SelectedItem == 0)
        return;
    SelectOnly(view, 0);
    host_.Repaint();
    // With nothing hovered the panels showed the object that is no longer selected.
    host_.ShowHoverOrSelection();
}

} // namespace orrelis
