#pragma once

#include "view/SectorView.h"

#include <QtCore/qnamespace.h>

#include <cstdint>
#include <vector>

namespace orrelis {

// What the select tool asks of the window it works in.
class SectorToolHost {
public:
    virtual SectorViewState& ToolView() = 0;
    // Paints the view as it stands, or a copy of it whose items stand where a drag would put them.
    virtual void Repaint() = 0;
    virtual void ShowPreview(const SectorViewState& preview) = 0;
    // The status panels: the hovered object, else the selection.
    virtual void ShowHoverOrSelection() = 0;
    // The status panels after a Ctrl click: the count of a selection of several, as a frame shows it.
    virtual void ShowSelectionCount() = 0;
    virtual void ShowOverObject(bool overObject) = 0;
    // The mouse's world point (already in the view) in the status panels.
    virtual void ShowMousePosition() = 0;
    // The end of a drag of item `grabbed` to the mouse's world point: true when objects moved.
    virtual bool DropSelection(std::uint16_t grabbed) = 0;
    virtual void OpenSelectedObject() = 0;
    // Wheel notches at a picture pixel: positive ones bring the picture closer.
    virtual void Zoom(int steps, int column, int row) = 0;

protected:
    ~SectorToolHost() = default;
};

// The select tool of the sector editor: turns the mouse over the picture into hover, selection, a drag
// of the selection and a selection rectangle. One gesture is under way at a time.
class SectorSelectTool {
public:
    enum class Gesture : std::uint8_t {
        Idle,
        AfterDoubleClick, // the toolkit's press that follows a double click is skipped
        Pressed,          // a left press on an object, not yet moved beyond a click
        Dragging,         // the selection follows the mouse (drawn as a preview until the release)
        Banding,          // a left press on empty space draws a selection rectangle
    };

    explicit SectorSelectTool(SectorToolHost& host) : host_(host) {}

    Gesture State() const { return gesture_; }
    bool Dragging() const { return gesture_ == Gesture::Pressed || gesture_ == Gesture::Dragging; }
    bool Banding() const { return gesture_ == Gesture::Banding; }

    // Opening the window: no gesture, no mouse seen yet.
    void Reset();

    // Mouse and wheel, in pixels of the picture. Ctrl and a left press on an object adds it to the
    // selection or takes it out; on empty space a left drag draws a selection rectangle (adding to the
    // selection with Ctrl).
    void MouseMove(int column, int row);
    void MouseDown(Qt::MouseButton button, int column, int row, Qt::KeyboardModifiers modifiers);
    void MouseUp(int column, int row);
    void DoubleClick();
    void Wheel(int steps, int column, int row) { host_.Zoom(steps, column, row); }

    // A drag or rectangle that ends without its release (a dialog, another command) leaves nothing
    // drawn at the mouse.
    void Stop();
    // Ends a selection rectangle, keeping what it selected. A new scale or plane ends it too: their sort
    // renumbers the positions that the rectangle adds to.
    void EndSelectionFrame();
    // The context menu opens on a press the tool did not see: a pending double click press is forgotten.
    void ForgetDoubleClick();

    // The mouse's world point and the hovered object looked up again at the last mouse pixel: a new
    // scale, plane or edit may have moved objects under the mouse.
    void UpdateHover();
    void SelectItem(std::uint16_t position);
    void ClearSelection();

private:
    void ShowDragPreview();
    void StartSelectionFrame(int column, int row, bool adding);
    void FollowSelectionFrame(int column, int row);
    bool WithinClick(int column, int row) const;

    SectorToolHost& host_;
    Gesture gesture_ = Gesture::Idle;
    ScreenPoint start_;                   // where the press of the gesture was
    bool pressedInGroup_ = false;         // the press was on a member of a selection of several
    std::vector<std::uint16_t> bandBase_; // what the rectangle adds to (positions; nothing sorts meanwhile)
    int lastColumn_ = -1, lastRow_ = -1;  // the last mouse pixel over the picture; -1 before any
};

} // namespace orrelis
