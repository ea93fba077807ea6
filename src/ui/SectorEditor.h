#pragma once

#include "core/EditHistory.h"
#include "core/ObjectGroup.h"
#include "core/RandomSource.h"
#include "core/SectorObjects.h"
#include "core/SectorOperations.h"
#include "core/Universe.h"
#include "ui/ObjectDialogProtocol.h"
#include "ui/SectorProperty.h"
#include "view/Canvas.h"
#include "view/SectorSelection.h"
#include "view/SectorView.h"

#include <QDialog>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollArea;
class QToolBar;

namespace orrelis {

class EditorApp;

// What undo and redo restore inside one opening of the sector editor: the edited sector, its cell's
// texts and the start sector cell, with the object selected at the time. The selection is not an edit:
// two states that differ only in it are the same.
struct SectorEditState {
    SectorRecord Sector;
    CellTexts Texts;
    std::uint8_t StartSectorX = 0;
    std::uint8_t StartSectorY = 0;
    std::uint16_t SelectedKind = 0; // 0: nothing selected
    std::uint16_t SelectedNumber = 0;
    friend bool operator==(const SectorEditState& a, const SectorEditState& b) {
        return a.Sector == b.Sector && a.Texts == b.Texts && a.StartSectorX == b.StartSectorX &&
               a.StartSectorY == b.StartSectorY;
    }
};

// The sector picture (`Image1` of the sector editor): shows the canvas that the view layer paints and
// passes the mouse to the editor, which owns the view state.
class SectorImage : public QWidget {
    Q_OBJECT
public:
    explicit SectorImage(QWidget* parent = nullptr);

    Canvas& PictureCanvas() { return canvas_; }
    const Canvas& PictureCanvas() const { return canvas_; }
    void CanvasChanged() { update(); }
    QColor PixelAt(int x, int y) const;

signals:
    void mouseMoved(QPoint position);
    void mousePressed(Qt::MouseButton button, QPoint position, Qt::KeyboardModifiers modifiers);
    void mouseReleased(Qt::MouseButton button, QPoint position);
    void doubleClicked(QPoint position);
    void contextMenuRequested(QPoint position);
    void wheelTurned(int steps);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    Canvas canvas_;
    int wheelRest_ = 0;
};

// The sector editor: a modal window that shows one sector in the X-Y or X-Z plane and edits its objects.
// It works on its own copy of the sector (EditedSector) and hands it back when it closes; object dialogs
// receive a copy of that copy through the object dialog exchange.
class TFormSector : public QDialog {
    Q_OBJECT
public:
    explicit TFormSector(EditorApp& app, QWidget* parent = nullptr);
    ~TFormSector() override;

    // Shows the editor modally on `currentSector` with the gate captions of its neighbours. When it
    // closes, `currentSector` holds the edited record (whether or not anything changed) and the start
    // sector of the universe the one the editor ended with. True when anything was changed: the caller
    // then reports the change.
    bool Execute(SectorRecord& currentSector, const GateCaptionTexts& gateCaptions);

    // Opening and closing, which Execute runs around the modal loop; tests call them around show().
    void FormShow(const SectorRecord& currentSector, const GateCaptionTexts& gateCaptions);
    bool FormHide(SectorRecord& currentSector);

    // The dialog that edits objects of a kind; without one, objects of the kind cannot be opened, and
    // a new one is dropped again. Tests put fakes here.
    void SetObjectDialog(SectorObjectKind kind, ObjectDialog* dialog);
    // The sector properties dialog, run on the editor's sector copy, start cell and cell texts: true on
    // OK (`values` then holds the result and `changed` whether it changed anything). Tests put a fake here.
    using SectorPropertyRunner = std::function<bool(SectorPropertyValues& values, bool& changed)>;
    void SetSectorPropertyDialog(SectorPropertyRunner runner) { sectorPropertyDialog_ = std::move(runner); }
    void SetSectorPropertyDialog(TFormSectorP* dialog);
    void SetRandomSource(RandomSource random) { random_ = std::move(random); }

    // Handlers of the menus, the tool bar and the context menu.
    void FileProperty();
    void FileClose();
    void EditCreateSun() { CreateObject(SunCode); }
    void EditCreatePlanet() { CreateObject(PlanetCode); }
    void EditCreateAsteroid() { CreateObject(AsteroidCode); }
    void EditCreateStation() { CreateObject(StationCode); }
    void EditCreateShip() { CreateObject(ShipCode); }
    void PopupCreateSun() { CreateObject(SunCode * 10); }
    void PopupCreatePlanet() { CreateObject(PlanetCode * 10); }
    void PopupCreateAsteroid() { CreateObject(AsteroidCode * 10); }
    void PopupCreateStation() { CreateObject(StationCode * 10); }
    void PopupCreateShip() { CreateObject(ShipCode * 10); }
    void EditDelete();
    void PopupDelete() { EditDelete(); }
    void EditDeleteAll();
    void EditNoChange();
    void EditUndo();
    void EditRedo();
    void ChangeAxis();
    void SectorCenter();
    void ScalePlus() { ApplyScaleLevel(-1); }
    void ScaleMinus() { ApplyScaleLevel(+1); }
    void ScaleBest();
    void PopupVerify();
    void PopupProperty() { OpenSelectedObject(); }
    void EditNextStation();
    // Several objects at once: copy the selection (with what depends on it), paste it at the same
    // coordinates or with its centre at the mouse, duplicate it beside itself, delete it.
    void EditCopy();
    void EditPaste();
    void PopupPaste();
    void EditDuplicate();
    void PopupDeleteSelected() { EditDelete(); }

    // Mouse and keys, in pixels of the picture.
    void Image1MouseMove(int column, int row);
    // Ctrl and a left press on an object adds it to the selection or takes it out; on empty space a
    // left drag draws a selection rectangle (adding to the selection with Ctrl).
    void Image1MouseDown(Qt::MouseButton button, int column, int row,
                         Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Image1MouseUp(int column, int row);
    void Image1DblClick();
    // True when the key was one of the window's.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

    // Object operations.
    void CreateObject(int code);
    bool DeleteObject(std::uint16_t position);
    bool OpenObjectDialog(std::uint16_t position);
    void OpenSelectedObject();
    void MoveSelected(int dh, int dv);
    void MarkSectorModified();

    const SectorRecord& EditedSector() const { return *editedSector_; }
    const SectorViewState& View() const { return *view_; }
    bool SectorModified() const { return sectorModified_; }
    bool Dragging() const { return dragging_; }
    bool DrawingSelectionFrame() const { return banding_; }
    std::size_t SelectedCount() const { return SelectionCount(*view_); }
    bool HasCopiedObjects() const { return !objectClipboard_->Empty(); }
    QString StatusText(int panel) const;
    SectorImage* Picture() const { return Image1; }
    QScrollArea* ScrollBox() const { return ScrollBoxSector; }
    // The picture point of a world position in the current view (where its icon is drawn).
    QPoint ScreenPointOf(std::int32_t x, std::int32_t y, std::int32_t z) const;

    // Menus and context menu.
    QMenuBar* MainMenu = nullptr;
    QAction* PropertyItem = nullptr;
    QAction* CloseItem = nullptr;
    QAction* CreateSunItem = nullptr;
    QAction* CreatePlanetItem = nullptr;
    QAction* CreateAsteroidItem = nullptr;
    QAction* CreateStationItem = nullptr;
    QAction* CreateShipItem = nullptr;
    QAction* DeleteItem = nullptr;
    QAction* DeleteAllItem = nullptr;
    QAction* NoChangeItem = nullptr;
    QAction* CopyItem = nullptr;
    QAction* PasteItem = nullptr;
    QAction* DuplicateItem = nullptr;
    QAction* UndoItem = nullptr;
    QAction* RedoItem = nullptr;
    // Key Q: a shortcut of the window rather than a plain key, so that it also works while a
    // non-Latin keyboard layout is active.
    QAction* NextStationKey = nullptr;
    QAction* XYZItem = nullptr;
    QAction* CenterItem = nullptr;
    QAction* ScaleUpItem = nullptr;
    QAction* ScaleDownItem = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* CreateSunPopup = nullptr;
    QAction* CreatePlanetPopup = nullptr;
    QAction* CreateAsteroidPopup = nullptr;
    QAction* CreateStationPopup = nullptr;
    QAction* CreateShipPopup = nullptr;
    QAction* DeletePopup = nullptr;
    QAction* PropertyPopup = nullptr;
    QAction* DeleteSelectedPopup = nullptr;
    QAction* CopyPopup = nullptr;
    QAction* PastePopup = nullptr;
    // Tool bar buttons.
    QToolBar* ToolBar1 = nullptr;
    QAction* CreateSunButton = nullptr;
    QAction* CreatePlanetButton = nullptr;
    QAction* CreateAsteroidButton = nullptr;
    QAction* CreateStationButton = nullptr;
    QAction* CreateShipButton = nullptr;
    QAction* DelButton = nullptr;
    QAction* XYZButton = nullptr;
    QAction* CenterButton = nullptr;
    QAction* ScalePlusButton = nullptr;
    QAction* ScaleMinusButton = nullptr;

    static constexpr int SunCode = SunKind;
    static constexpr int PlanetCode = PlanetKind;
    static constexpr int AsteroidCode = AsteroidKind;
    static constexpr int StationCode = StationKind;
    static constexpr int ShipCode = ShipKind;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    QAction* MakeAction(const char* name, const QString& text, const QString& hint,
                        void (TFormSector::*handler)());

    void ApplyScaleLevel(int step);
    void UpdateScaleCommands();
    void UpdateAxisImage();
    void RedrawSector();
    void ShowDragPreview();
    void StopDragging();
    void StartSelectionFrame(int column, int row, bool adding);
    void FollowSelectionFrame(int column, int row);
    void EndSelectionFrame();
    void MoveSelectedGroup(int dh, int dv);
    void DeleteSelectedGroup();
    void PasteObjectGroup(const ObjectClipboard& clipboard, WorldShift shift, const QString& stepName);
    QString FullTableText(ObjectTable table) const;
    void ShowItemStatus(std::uint16_t position);
    void ShowHoverOrSelection();
    void ReselectAfterDialog(std::uint16_t kind, std::uint16_t number);
    void SelectItem(std::uint16_t position);
    void ClearSelection();
    void RefreshHover();
    void UpdateHover();
    void ShowMousePosition(int column, int row);
    void ShowCaption(const QString& caption);
    void SetPanel(int panel, const QString& text);
    ObjectDialog* DialogOf(std::uint16_t kind) const;
    std::unique_ptr<SectorEditState> CaptureEditState() const;
    void ApplyEditState(const SectorEditState& state);
    void CommitEdit(const QString& stepName);
    void FlushKeyMove();
    void NoteKeyMove(const QString& stepName);
    void UpdateUndoCommands();

    EditorApp& app_;
    SectorImage* Image1 = nullptr;
    QScrollArea* ScrollBoxSector = nullptr;
    std::array<QLabel*, 7> statusPanels_{};

    std::unique_ptr<SectorRecord> editedSector_;
    std::unique_ptr<SectorRecord>
        openedSector_; // the galaxy window's record at opening: what a revert restores
    std::unique_ptr<SectorViewState> view_;
    std::unique_ptr<ObjectDialogProtocol> exchange_;
    GateCaptionTexts gateCaptions_;
    bool sectorModified_ = false;
    bool dragging_ = false;
    bool dragMoved_ = false;
    bool skipNextMouseDown_ = false;
    bool pressedInGroup_ = false;         // the drag began on a member of a selection of several
    bool banding_ = false;                // a selection rectangle is being drawn
    std::vector<std::uint16_t> bandBase_; // what the rectangle adds to (positions; nothing sorts meanwhile)
    int dragStartX_ = 0, dragStartY_ = 0;
    int lastMouseColumn_ = -1, lastMouseRow_ = -1; // the last mouse pixel over the picture; -1 before any
    std::uint8_t editStartSectorX_ = 0, editStartSectorY_ = 0;
    std::string savedWayText_, savedNameText_, savedDescriptionText_;

    // Undo and redo of this opening. A run of arrow key moves of one selection is one step: it is
    // recorded when something else happens (another edit, undo, redo, other objects moved, closing).
    std::unique_ptr<SnapshotHistory<SectorEditState>> history_;
    std::unique_ptr<SectorEditState> openedState_;
    std::unique_ptr<SectorEditState> keyMoveState_; // the state after the last key move; null when none
    std::vector<ItemRef> keyMoveGroup_;
    QString keyMoveName_;

    // Objects copied with Ctrl+C: kept for as long as the program runs, across openings of any sector.
    std::unique_ptr<ObjectClipboard> objectClipboard_;

    std::array<ObjectDialog*, 5> objectDialogs_{};
    SectorPropertyRunner sectorPropertyDialog_;
    RandomSource random_;
};

} // namespace orrelis
