#pragma once

#include "core/FileIo.h"
#include "core/SectorOperations.h"
#include "core/Universe.h"
#include "ui/WindowOnFirstUse.h"
#include "view/GalaxyMap.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QToolButton;

namespace orrelis {

class EditorApp;
class GalaxyCodeMeter;
class RecentFilesMenu;
class GalaxyMapWidget;
class SectorTableWriter;
class UndoStack;
class TFormCheck;
class TFormCompare;
class TFormFind;
class TFormHistory;
class TFormKeys;
class TMapViews;
struct CellPoint;
struct Forms;

// How long a report of a finished command stays in the status bar, in milliseconds.
constexpr int StatusMessageTime = 5000;

// The main window: the galaxy map, the File, Edit and Help commands, the tool bar and the status bar.
// It owns the map state (selected cell, the working copy of the selected sector, the sector clipboard)
// and hands records to the dialogs as explicit values.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(EditorApp& app, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The dialogs, created after the main window; the main window opens them.
    void SetForms(Forms* forms) { forms_ = forms; }

    // File commands.
    void FileOpen();
    // Opens `path` as the Open command does after its file dialog; false when it did not load.
    bool OpenFile(const QString& path);
    void FileSave();
    void FileSaveAs();
    void FileSave00749();
    void FileCompresData();
    void FileProperty();
    // The game folder, chosen once and remembered; an empty galaxy; the recent files (MainFileCommands.cpp).
    void FileGameFolder();
    void FileNew();
    void OpenRecentFile(const QString& path);
    RecentFilesMenu& RecentFiles() const { return *recentFiles_; }
    // The size and place of the window from the settings, as the last run left them.
    void RestoreWindowState();
    void FileExit();
    void HelpAbout();
    // "Справка → Клавиши": every key of the map and the sector editor (MainTools.cpp).
    void HelpKeys();
    TFormKeys* KeysForm() const { return keysForm_; }

    // Sector commands; each runs only while its command is enabled.
    void EditNew();
    void EditCut();
    void EditCopy();
    void EditPaste();
    void EditDelete();
    void EditSector();
    void EditProperty();

    // Undo and redo of the galaxy's changes, the map check and finding a sector (MainTools.cpp).
    void EditUndo();
    void EditRedo();
    void FileCheck();
    void EditFind();
    void EditHistory();
    // Compares the galaxy with another data file (MainTools.cpp).
    void FileCompare();
    UndoStack& Undo() const;
    TFormCheck* CheckForm() const { return checkForm_; }
    TFormFind* FindForm() const { return findForm_; }
    TFormHistory* HistoryForm() const { return historyForm_; }
    TFormCompare* CompareForm() const { return compareForm_; }

    // The "Вид" menu, routes and the gate warning (MainViews.cpp).
    TMapViews* Views() const { return views_; }
    // "Маршрут до…": the next click on a sector draws the route to it from the selected sector.
    void PopupRouteTo();
    // Selects the sector at the cell and opens it in the sector editor with the station selected.
    void OpenStation(int column, int row, int station);

    // The map.
    void SelectCell(int column, int row);
    void MoveSelection(int dc, int dr);
    void ToggleGate(int ox, int oy);
    void PopupVerify();
    void FullRepaint();

    GridCell SelectedCell() const { return selectedCell_; }
    const SectorRecord& CurrentSector() const { return *currentSector_; }
    const SectorClipboard& Clipboard() const { return *clipboard_; }
    const GateCaptionTexts& GateCaptions() const { return gateCaptions_; }
    GalaxyMapWidget* Map() const { return Image1; }
    QString StatusText(int panel) const;
    // Asks whether to save unsaved changes and acts on the answer; false when the caller must stop.
    bool MaySkipUnsavedChanges();

    QAction* FileOpenItem = nullptr;
    QAction* FileSaveItem = nullptr;
    QAction* FileSaveAsItem = nullptr;
    QAction* FileSave00749Item = nullptr;
    QAction* FileCompresDataItem = nullptr;
    QAction* FilePropertyItem = nullptr;
    QAction* FileGameFolderItem = nullptr;
    QAction* FileNewItem = nullptr;
    QMenu* FileRecentMenu = nullptr;
    QAction* FileExitItem = nullptr;
    QAction* EditNewItem = nullptr;
    QAction* EditCutItem = nullptr;
    QAction* EditCopyItem = nullptr;
    QAction* EditPasteItem = nullptr;
    QAction* EditDeleteItem = nullptr;
    QAction* EditSectorItem = nullptr;
    QAction* EditPropertyItem = nullptr;
    QAction* EditUndoItem = nullptr;
    QAction* EditRedoItem = nullptr;
    QAction* FileCheckItem = nullptr;
    QAction* EditFindItem = nullptr;
    QAction* EditHistoryItem = nullptr;
    QAction* RouteToItem = nullptr;
    QAction* FileCompareItem = nullptr;
    QAction* ViewCompareItem = nullptr;
    QAction* HelpHelpItem = nullptr;
    QAction* HelpKeysItem = nullptr;
    QAction* HelpAboutItem = nullptr;
    QMenu* PopupMenu1 = nullptr;

signals:
    // A full map repaint has been shown; the first one after start-up marks the map as ready.
    void mapRepainted();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();

    void EnableFileCommands(bool on);
    void EnableNew(bool on);
    void EnableSectorCommands(bool copy, bool cut);
    void EnablePaste(bool on);
    void EnableDelete(bool on);
    void UpdateSaveCommand();
    void ApplyCommandStates(GridCell cell, bool holdsSector);
    void ShowSectorStatus(const SectorRecord& sector);
    void RefreshCurrentSector();
    void PaintCell(GridCell cell);
    bool SaveTo(const QString& path);
    void ShowCaption();
    void MapMousePressed(QPoint position, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void MapKeyPressed(int key, Qt::KeyboardModifiers modifiers);
    // After a data file was read (or made, for a new galaxy): it becomes the open galaxy under `path`.
    void ShowGalaxy(const QString& path, Bytes bytes, std::unique_ptr<Universe> loaded);
    // MainFileCommands.cpp.
    void CreateFileCommands();
    void RememberFile(const QString& path);
    // A data file that did not load: says why and, when its backup NAME.obj.bak is there, offers to open
    // that instead; whether a galaxy was opened.
    bool OfferBackup(const QString& path, const QString& reason);
    QString DataFileDialogFolder() const;
    void RememberDialogFolder(const QString& path);
    void SaveWindowState();
    void ShowNewGalaxy();
    // "Сохранено: <file>" in the status bar; when the save dropped cleared "Отображать на галакт. карте"
    // flags, that too, and once for the open file in a message box.
    void ReportSaved(const QString& path);
    // MainTools.cpp.
    void CreateToolCommands();
    void UpdateUndoCommands();
    // After every change of the document: the selected sector's status and commands, and the map.
    void ShowChange();
    // Runs a sector rule through the undo stack as one step named `stepName`.
    void RunSectorRule(const QString& stepName, const std::function<void(SectorTableWriter&)>& rule);
    // Undoes or redoes the innermost level's steps until `index` of them are done.
    void GoToStep(std::size_t index);
    void UpdateRoomPanel();
    // MainTools.cpp.
    void CreateCompareCommands();
    // A change chosen in the compare window: its sector selected, and opened with the object selected.
    void CompareSectorChosen(int column, int row, int objectKind, int objectNumber);
    bool CheckBeforeSave();
    // MainViews.cpp.
    void CreateViewCommands();
    // A click that draws or takes away a route; true when the click did nothing else.
    bool RouteClick(const CellPoint& point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

    EditorApp& app_;
    Forms* forms_ = nullptr;
    GalaxyMapWidget* Image1 = nullptr;
    QLabel* statusPanels_[3] = {};
    GridCell selectedCell_;
    std::unique_ptr<SectorRecord> currentSector_;
    std::unique_ptr<SectorClipboard> clipboard_;
    bool mapFlagNoticeShown_ = false; // for the open file
    GateCaptionTexts gateCaptions_;
    // The windows beside the map are made when first asked for.
    WindowOnFirstUse<TFormCheck> checkForm_;
    WindowOnFirstUse<TFormKeys> keysForm_;
    WindowOnFirstUse<TFormFind> findForm_;
    RecentFilesMenu* recentFiles_ = nullptr;
    WindowOnFirstUse<TFormHistory> historyForm_;
    TMapViews* views_ = nullptr;
    WindowOnFirstUse<TFormCompare> compareForm_;
    std::unique_ptr<GalaxyCodeMeter> room_; // the room panel's figures
};

} // namespace orrelis
