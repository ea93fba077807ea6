#pragma once

#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;

namespace orrelis {

class TFormSector;

// The commands of the sector editor: its menus, context menu, tool bar and keys, under the names of the
// window's definition. The window holds them as its own members (it derives from this set), so that
// callers and tests reach them as FormSector->UndoItem and so on.
struct SectorActionSet {
    // Creates the commands with the window as their parent and connects each to its handler.
    void CreateActions(TFormSector& form);

    // What the commands show of the window's state.
    void ShowScaleLimits(bool canScalePlus, bool canScaleMinus);
    void ShowPlane(bool showXY);
    // Empty names: nothing to undo or redo.
    void ShowUndoSteps(const QString& undoName, const QString& redoName);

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
    QAction* ShowAllItem = nullptr;       // Home: every object in view
    QAction* ShowAllOnOpenItem = nullptr; // the option that opens every sector so (remembered)
    QAction* ObjectListItem = nullptr;    // the object list beside the view, shown or hidden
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

private:
    void CreateMenus(TFormSector& form);
    void CreateToolBar(TFormSector& form);
    void SetIcons();
};

} // namespace orrelis
