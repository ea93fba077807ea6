#pragma once

#include "core/ObjectGroup.h"
#include "core/RandomSource.h"
#include "core/SectorEditSession.h"
#include "core/SectorObjects.h"
#include "core/SectorOperations.h"
#include "core/Universe.h"
#include "ui/ObjectDialogProtocol.h"
#include "ui/SectorActions.h"
#include "ui/SectorCanvas.h"
#include "ui/SectorObjectList.h"
#include "ui/SectorProperty.h"
#include "ui/SectorSelectTool.h"
#include "view/SectorEditing.h"
#include "view/SectorSelection.h"
#include "view/SectorView.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QScrollArea;
class QSplitter;

namespace orrelis {

class EditorApp;

// The sector editor: a modal window that shows one sector in the X-Y or X-Z plane and edits its objects.
// It edits the document's sector live, each edit a command of its session's group on the undo stack;
// object dialogs receive a copy of the sector through the object dialog exchange, and their OK becomes a
// command. The picture and status panels are its canvas, the mouse over the picture its select tool, its
// commands an action set; the window wires them to the edits, and one handler follows the document.
class TFormSector : public QDialog, public SectorActionSet, private SectorToolHost {
    Q_OBJECT
public:
    explicit TFormSector(EditorApp& app, QWidget* parent = nullptr);
    ~TFormSector() override;

    // Shows the editor modally on the document's sector at the table position `currentSector.Number`
    // (the galaxy window's copy of it) with the gate captions of its neighbours. The session is one step
    // of the galaxy's history, named "Изменение сектора". When it closes, `currentSector` holds the
    // document's record; true when the session changed the galaxy.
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

    // The object that the next opening starts with selected and in view (a station that the economy
    // window named, a change chosen in the compare window, a hit of Find; for a ware or a ship that the view does not draw, the station or ship
    // in space that holds it); once.
    void SelectOnOpen(ObjectKind kind, std::uint16_t number) { openingSelection_ = {{kind, number}}; }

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
    // "Показать всё" (Home): the closest scale that shows every object and gate, centred on them.
    void ShowAll();
    void ShowAllOnOpenChange();
    // "Список объектов": shows or hides the object list beside the view (a window too narrow for both
    // grows by the list's width). Until the user chooses, the list is shown whenever the window is wide
    // enough for it beside a view of the first size.
    void ViewObjectList();
    void PopupVerify();
    void PopupProperty() { OpenSelectedObject(); }
    void EditNextStation();
    // Several objects at once: copy the selection (with what depends on it) to the system clipboard,
    // paste what it holds at the same coordinates or with its centre at the mouse, duplicate the
    // selection beside itself, delete it.
    void EditCopy();
    void EditPaste();
    void PopupPaste();
    void EditDuplicate();
    void PopupDeleteSelected() { EditDelete(); }

    // Mouse and keys, in pixels of the picture (the select tool's gestures).
    void Image1MouseMove(int column, int row) { tool_->MouseMove(column, row); }
    void Image1MouseDown(Qt::MouseButton button, int column, int row,
                         Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        tool_->MouseDown(button, column, row, modifiers);
    }
    void Image1MouseUp(int column, int row) { tool_->MouseUp(column, row); }
    void Image1DblClick() { tool_->DoubleClick(); }
    // True when the key was one of the window's.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

    // Object operations (SectorEdits.cpp, with the other edits).
    void CreateObject(int code);
    bool DeleteObject(std::uint16_t position);
    bool OpenObjectDialog(std::uint16_t position);
    void OpenSelectedObject() override;
    void MoveSelected(int dh, int dv);

    const SectorRecord& EditedSector() const { return session_->Record(); }
    const SectorViewState& View() const { return *view_; }
    bool SectorModified() const { return session_->Modified(); }
    const SectorSelectTool& Tool() const { return *tool_; }
    bool Dragging() const { return tool_->Dragging(); }
    bool DrawingSelectionFrame() const { return tool_->Banding(); }
    std::size_t SelectedCount() const { return SelectionCount(*view_); }
    // Whether the system clipboard holds objects to paste (copied here or in another editor, or typed).
    bool HasCopiedObjects() const;
    QString StatusText(int panel) const { return canvas_->PanelText(panel); }
    SectorImage* Picture() const { return canvas_->Picture(); }
    QScrollArea* ScrollBox() const { return canvas_->ScrollBox(); }
    SectorObjectList* ObjectList() const { return objectList_; }
    // The picture point of a world position in the current view (where its icon is drawn).
    QPoint ScreenPointOf(std::int32_t x, std::int32_t y, std::int32_t z) const;

    static constexpr int SunCode = SunKind;
    static constexpr int PlanetCode = PlanetKind;
    static constexpr int AsteroidCode = AsteroidKind;
    static constexpr int StationCode = StationKind;
    static constexpr int ShipCode = ShipKind;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // What the status panels show after an edit.
    enum class StatusAfterEdit : std::uint8_t { HoverOrSelection, Selected, Cleared };
    // What an edit selects: `primary` is the one clicked last.
    struct AfterEdit {
        std::vector<ItemRef> Selection;
        ItemRef Primary;
        StatusAfterEdit Status = StatusAfterEdit::HoverOrSelection;
    };
    // Pushes an edit, selecting what it says once the view follows.
    bool Edit(std::unique_ptr<Command> command, AfterEdit after);
    // The same for any change of the session (`change` says whether it changed anything).
    bool Change(AfterEdit after, const std::function<bool()>& change);
    // The one handler of every change of the sector (an edit, undo, redo): rebuilds and sorts the view
    // list, selects, repaints, shows the status, the caption and the commands' states.
    void SectorChanged(const AfterEdit& after);
    void ObjectsChanged(const AfterEdit& after);
    void FollowDocument(const DocumentChange& change);
    void MoveSelection(const std::optional<SelectionMove>& move, bool keyMove);
    void PasteObjectGroup(const ObjectClipboard& clipboard, WorldShift shift, const QString& stepName);
    // The objects on the system clipboard; none, after a message for text that is not objects, else.
    std::unique_ptr<ObjectClipboard> ClipboardObjects();
    bool RunObjectDialog(std::uint16_t kind, std::uint16_t number, const SectorRecord& sector);
    // Why objects cannot be pasted (`creating` false) or created: a table would pass its capacity.
    QString FullTableText(ObjectTable table, bool creating = false) const;
    // Enables the create commands whose table has room; the others say why in their tooltips.
    void UpdateCreateCommands();
    // A key of a create command that is disabled: says why in the status bar. True when it was one.
    bool ExplainDisabledCreateKey(const QKeyEvent& event);
    AfterEdit KeepSelection() const;

    // The select tool's host.
    SectorViewState& ToolView() override { return *view_; }
    void Repaint() override;
    void ShowPreview(const SectorViewState& preview) override;
    void ShowHoverOrSelection() override;
    void ShowSelectionCount() override;
    void ShowOverObject(bool overObject) override { canvas_->ShowOverObject(overObject); }
    void ShowMousePosition() override { canvas_->ShowMousePosition(*view_); }
    bool DropSelection(std::uint16_t grabbed) override;
    void Zoom(int steps, int column, int row) override;

    void ApplyScaleLevel(int step);
    // Scrolls (and where it must, zooms out) so that the selected objects are in view.
    void ShowSelection();
    // What an opening shows once the window is on screen: the centre of the sector or every object (the
    // option), and the object asked for.
    void PlaceOnOpening();
    void ApplyPlacement(const SectorPlacement& placement);
    void ShowItemStatus(std::uint16_t position);
    void ShowCaption();
    void UpdateEditCommands();
    ObjectDialog* DialogOf(std::uint16_t kind) const;

    // The window's layout: the view and the object list side by side, its size and place remembered.
    void CreateLayout();
    void RestoreWindowState();
    void SaveWindowState();
    void ShowObjectList(bool shown);
    bool ObjectListFits() const;
    // The list follows the sector and the view's selection (only while it is shown).
    void ShowObjectRows();
    void ShowListSelection();
    void ObjectRowsSelected(const std::vector<std::size_t>& rows, int current);

    EditorApp& app_;
    SectorCanvas* canvas_ = nullptr;
    QSplitter* splitter_ = nullptr;
    SectorObjectList* objectList_ = nullptr;
    std::optional<bool> objectListChosen_; // the user's choice this run; none: shown when it fits
    bool objectRowsStale_ = true;
    std::vector<ItemRef> listedSelection_; // the view's selection as the list last showed it
    ItemRef listedPrimary_;
    std::unique_ptr<SectorSelectTool> tool_;
    std::unique_ptr<SectorEditSession> session_;
    std::unique_ptr<SectorViewState> view_;
    std::unique_ptr<ObjectDialogProtocol> exchange_;
    GateCaptionTexts gateCaptions_;
    bool sectorChanged_ = false;           // a notice for the sector came; the handler runs at its end
    std::optional<AfterEdit> pendingEdit_; // the selection of the edit being pushed

    std::array<ObjectDialog*, 5> objectDialogs_{};
    SectorPropertyRunner sectorPropertyDialog_;
    RandomSource random_;
    std::optional<std::pair<ObjectKind, std::uint16_t>> openingSelection_;
    bool placeOnShow_ = false;
};

} // namespace orrelis
