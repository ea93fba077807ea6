#include "ui/Main.h"

#include "core/Compaction.h"
#include "core/GalaxyCodeMeter.h"
#include "core/GalaxyEdits.h"
#include "core/FileIo.h"
#include "core/GameDataLoader.h"
#include "core/GameDataLayout.h"
#include "core/GameDataSaver.h"
#include "core/GateGraph.h"
#include "ui/About.h"
#include "ui/DataFileRead.h"
#include "ui/EditorApp.h"
#include "ui/Forms.h"
#include "ui/GalaxyMapWidget.h"
#include "ui/GameFolderChoice.h"
#include "ui/Icons.h"
#include "ui/KeyMenu.h"
#include "ui/KeyTable.h"
#include "ui/MapViewMenu.h"
#include "ui/Messages.h"
#include "ui/SectorEditor.h"
#include "ui/SectorProperty.h"
#include "ui/StartProperty.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <cerrno>

namespace orrelis {

namespace {

// Client area of the window below the menu bar: tool bar, map, status bar.
constexpr int ClientWidth = 741;
constexpr int ClientHeight = 442;
constexpr int ToolBarHeight = 33;
constexpr int MapTop = 35;
constexpr int StatusBarHeight = ClientHeight - MapTop - MapImageHeight - 2;

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

TMainForm::TMainForm(EditorApp& app, QWidget* parent)
    : QMainWindow(parent), app_(app), currentSector_(std::make_unique<SectorRecord>()),
      clipboard_(std::make_unique<SectorClipboard>()) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(MainWindowCaption());
    // The toolkit's menu of a main window would let the tool bar be hidden, which the fixed layout of
    // the window has no room for; the map opens its own menu from its mouse handler.
    setContextMenuPolicy(Qt::PreventContextMenu);
    CreateActions();
    CreateFileCommands();
    CreateToolCommands();
    CreateViewCommands();
    CreateCompareCommands();
    CreateMenus();
    CreateToolBar();

    // The map keeps its cells as they are at the window's first size and stands in the middle of a larger
    // window.
    auto* client = new QWidget(this);
    Image1 = new GalaxyMapWidget(client);
    Image1->move(1, MapTop - ToolBarHeight);
    Image1->hide();
    client->setFixedSize(ClientWidth, MapTop - ToolBarHeight + MapImageHeight + 2);
    auto* central = new QWidget(this);
    auto* centring = new QGridLayout(central);
    centring->setContentsMargins(0, 0, 0, 0);
    centring->addWidget(client, 0, 0, Qt::AlignCenter);
    setCentralWidget(central);
    CreateStatusBar();

    const QSize size(ClientWidth, menuBar()->sizeHint().height() + ClientHeight);
    setMinimumSize(size);
    resize(size);
    move(WindowPosition::MainForm);

    connect(Image1, &GalaxyMapWidget::mousePressed, this, &TMainForm::MapMousePressed);
    connect(Image1, &GalaxyMapWidget::doubleClicked, this, [this] {
        if (EditSectorItem->isEnabled())
            EditSector();
    });
    connect(Image1, &GalaxyMapWidget::keyPressed, this, &TMainForm::MapKeyPressed);
    connect(&app_, &EditorApp::modifiedChanged, this, [this] { UpdateSaveCommand(); });

    clipboard_->Clear();
    EnableNew(false);
    EnableFileCommands(false);
    EnableSectorCommands(false, false);
    EnablePaste(false);
    EnableDelete(false);
}

TMainForm::~TMainForm() = default;

void TMainForm::CreateActions() {
    // Texts and hints are marked for translation where they are written and translated here.
    auto make = [this](QAction*& action, const char* name, const char* text, const char* hint,
                       void (TMainForm::*handler)()) {
        action = new QAction(tr(text), this);
        action->setObjectName(QString::fromLatin1(name));
        if (hint)
            action->setToolTip(tr(hint));
        action->setShortcuts(CommandKeys(KeyWindow::GalaxyMap, action->objectName()));
        action->setIcon(EditorIcon(QString::fromLatin1(name)));
        action->setIconVisibleInMenu(false);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
    };
    make(FileOpenItem, "FileOpenItem", QT_TR_NOOP("&Загрузить"),
         QT_TR_NOOP("Загрузить карту из файла (Ctrl + O)"), &TMainForm::FileOpen);
    make(FileSaveItem, "FileSaveItem", QT_TR_NOOP("&Сохранить"), QT_TR_NOOP("Сохранить карту (Ctrl + S)"),
         &TMainForm::FileSave);
    make(FileSaveAsItem, "FileSaveAsItem", QT_TR_NOOP("Сохранить как..."),
         QT_TR_NOOP("Сохранить карту в файл"), &TMainForm::FileSaveAs);
    make(FileSave00749Item, "FileSave00749Item", QT_TR_NOOP("Сформировать 00749.bod"), {},
         &TMainForm::FileSave00749);
    make(FileCompresDataItem, "FileCompresDataItem", QT_TR_NOOP("Сжать данные"), {}, &TMainForm::FileCompresData);
    make(FilePropertyItem, "FilePropertyItem", QT_TR_NOOP("Настройки игры"),
         QT_TR_NOOP("Общие настройки игры"), &TMainForm::FileProperty);
    make(FileExitItem, "FileExitItem", QT_TR_NOOP("Выход"), {}, &TMainForm::FileExit);
    make(EditNewItem, "EditNewItem", QT_TR_NOOP("Создать"), QT_TR_NOOP("Создать новый сектор (Ins)"),
         &TMainForm::EditNew);
    make(EditCutItem, "EditCutItem", QT_TR_NOOP("Вырезать"), QT_TR_NOOP("Вырезать сектор (Shift + Del)"),
         &TMainForm::EditCut);
    make(EditCopyItem, "EditCopyItem", QT_TR_NOOP("Копировать"), QT_TR_NOOP("Копировать сектор (Ctrl + Ins)"),
         &TMainForm::EditCopy);
    make(EditPasteItem, "EditPasteItem", QT_TR_NOOP("Вставить"), QT_TR_NOOP("Вставить сектор (Shift + Ins)"),
         &TMainForm::EditPaste);
    make(EditDeleteItem, "EditDeleteItem", QT_TR_NOOP("Удалить"), QT_TR_NOOP("Удалить сектор (Del)"),
         &TMainForm::EditDelete);
    make(EditSectorItem, "EditSectorItem", QT_TR_NOOP("Редактировать"),
         QT_TR_NOOP("Редактирование сектора (Enter)"), &TMainForm::EditSector);
    make(EditPropertyItem, "EditPropertyItem", QT_TR_NOOP("Свойства"), QT_TR_NOOP("Свойства сектора (I)"),
         &TMainForm::EditProperty);
    // "Содержание" has no help behind it; it stays hidden, as in the game's own editor tools.
    HelpHelpItem = new QAction(tr("Содержание"), this);
    HelpHelpItem->setObjectName(QStringLiteral("HelpHelpItem"));
    HelpHelpItem->setVisible(false);
    make(HelpKeysItem, "HelpKeysItem", QT_TR_NOOP("Клавиши"), QT_TR_NOOP("Клавиши карты и редактора сектора"),
         &TMainForm::HelpKeys);
    make(HelpAboutItem, "HelpAboutItem", QT_TR_NOOP("О программе..."), {}, &TMainForm::HelpAbout);
}

void TMainForm::CreateMenus() {
    QMenu* file = AddKeyMenu(*menuBar(), tr("&Файл"));
    file->addAction(FileNewItem);
    file->addAction(FileOpenItem);
    file->addMenu(FileRecentMenu);
    file->addAction(FileSaveItem);
    file->addAction(FileSaveAsItem);
    file->addSeparator();
    file->addAction(FileSave00749Item);
    file->addAction(FileCheckItem);
    file->addAction(FileCompareItem);
    file->addSeparator();
    file->addAction(FileCompresDataItem);
    file->addAction(FilePropertyItem);
    file->addAction(FileGameFolderItem);
    file->addSeparator();
    file->addAction(FileExitItem);

    QMenu* edit = AddKeyMenu(*menuBar(), tr("&Правка"));
    edit->addAction(EditUndoItem);
    edit->addAction(EditRedoItem);
    edit->addAction(EditHistoryItem);
    edit->addSeparator();
    for (QAction* a : {EditNewItem, EditCutItem, EditCopyItem, EditPasteItem, EditDeleteItem})
        edit->addAction(a);
    edit->addSeparator();
    edit->addAction(EditSectorItem);
    edit->addAction(EditPropertyItem);
    edit->addSeparator();
    edit->addAction(EditFindItem);

    menuBar()->addMenu(views_->ViewMenu);

    QMenu* help = AddKeyMenu(*menuBar(), tr("Справка"));
    help->addAction(HelpHelpItem);
    help->addAction(HelpKeysItem);
    help->addSeparator();
    help->addAction(HelpAboutItem);

    PopupMenu1 = new KeyMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    for (QAction* a : {EditNewItem, EditCutItem, EditCopyItem, EditPasteItem, EditDeleteItem})
        PopupMenu1->addAction(a);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(EditSectorItem);
    PopupMenu1->addAction(EditPropertyItem);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(RouteToItem);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TMainForm::PopupVerify);
}

void TMainForm::CreateToolBar() {
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setFixedHeight(ToolBarHeight);
    bar->setIconSize(QSize(16, 16));
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, bar);
    const QList<QAction*> buttons = {FileOpenItem,   FileSaveItem, FileSaveAsItem, nullptr,
                                     EditNewItem,    EditCutItem,  EditCopyItem,   EditPasteItem,
                                     EditDeleteItem, nullptr,      EditSectorItem, EditPropertyItem};
    int number = 1;
    for (QAction* action : buttons) {
        if (!action) {
            bar->addSeparator()->setObjectName(QStringLiteral("ToolButton%1").arg(number++));
            continue;
        }
        auto* button = new QToolButton(bar);
        button->setObjectName(QStringLiteral("ToolButton%1").arg(number++));
        button->setDefaultAction(action);
        button->setFixedSize(24, 24);
        button->setAutoRaise(true);
        // Tool buttons never take the focus: the arrow keys belong to the map.
        button->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(button);
    }
}

void TMainForm::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(StatusBarHeight);
    const int widths[3] = {100, 300, 50};
    for (int k = 0; k < 3; ++k) {
        statusPanels_[k] = new QLabel(bar);
        statusPanels_[k]->setFixedWidth(widths[k]);
        statusPanels_[k]->setFrameShape(QFrame::StyledPanel);
        statusPanels_[k]->setFrameShadow(QFrame::Sunken);
        bar->addWidget(statusPanels_[k]);
    }
}

QString TMainForm::StatusText(int panel) const {
    return statusPanels_[panel]->text();
}

// --- Enabling -----------------------------------------------------------------------------------------

void TMainForm::EnableFileCommands(bool on) {
    for (QAction* a : {FileSaveAsItem, FileSave00749Item, FileCompresDataItem, FilePropertyItem})
        a->setEnabled(on);
    FileSaveItem->setEnabled(on && app_.Modified());
}

void TMainForm::EnableNew(bool on) {
    EditNewItem->setEnabled(on);
}

void TMainForm::EnableSectorCommands(bool copy, bool cut) {
    EditCopyItem->setEnabled(copy);
    EditSectorItem->setEnabled(copy);
    EditPropertyItem->setEnabled(copy);
    EditCutItem->setEnabled(cut);
}

void TMainForm::EnablePaste(bool on) {
    EditPasteItem->setEnabled(on);
}

void TMainForm::EnableDelete(bool on) {
    EditDeleteItem->setEnabled(on);
}

void TMainForm::UpdateSaveCommand() {
    FileSaveItem->setEnabled(app_.Modified());
}

void TMainForm::ApplyCommandStates(GridCell cell, bool holdsSector) {
    const SectorCommandStates states =
        CommandStatesForCell(cell.X, cell.Y, holdsSector, !clipboard_->Empty());
    EnableNew(states.New);
    EnableSectorCommands(states.Copy, states.Cut);
    EnableDelete(states.Delete);
    if (states.Paste)
        EnablePaste(*states.Paste);
}

void TMainForm::PopupVerify() {
    // The context menu shows the very actions of the menu and tool bar, so their states already agree;
    // nothing is left to copy before it opens.
}

// --- Map ----------------------------------------------------------------------------------------------

void TMainForm::ShowSectorStatus(const SectorRecord& sector) {
    if (sector.Number == 0) {
        statusPanels_[0]->clear();
        statusPanels_[1]->clear();
        return;
    }
    statusPanels_[0]->setText(app_.SectorRaceNameText(sector));
    statusPanels_[1]->setText(app_.SectorLabelText(sector));
}

void TMainForm::PaintCell(GridCell cell) {
    // A view other than the races', or anything drawn over the map, is painted whole (well under a
    // millisecond).
    if (views_->Plain())
        DrawCell(Image1->MapCanvas(), app_.World(), cell, selectedCell_);
    else
        views_->Paint(Image1->MapCanvas(), selectedCell_);
    Image1->CanvasChanged();
}

void TMainForm::FullRepaint() {
    views_->Paint(Image1->MapCanvas(), selectedCell_);
    Image1->show();
    Image1->CanvasChanged();
    emit mapRepainted();
}

void TMainForm::RefreshCurrentSector() {
    if (FindSectorAt(app_.World(), selectedCell_.X, selectedCell_.Y, *currentSector_))
        return;
    // The working copy of an empty cell is an empty record of that cell, whatever the copy held before
    // (the lookup leaves the rest of the record as it was).
    static const std::unique_ptr<const SectorRecord> Empty = std::make_unique<const SectorRecord>();
    *currentSector_ = *Empty;
    currentSector_->X = selectedCell_.X;
    currentSector_->Y = selectedCell_.Y;
}

void TMainForm::SelectCell(int column, int row) {
    if (!InsideGrid(column, row))
        return;
    const GridCell old = selectedCell_;
    selectedCell_ = GridCell{static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)};
    PaintCell(old);
    RefreshCurrentSector();
    ApplyCommandStates(selectedCell_, currentSector_->Number != 0);
    PaintCell(selectedCell_);
    ShowSectorStatus(*currentSector_);
}

void TMainForm::MoveSelection(int dc, int dr) {
    const int column = selectedCell_.X + dc;
    const int row = selectedCell_.Y + dr;
    if (column < 0 || column >= GridColumns || row < 0 || row >= GridRows)
        return;
    SelectCell(column, row);
}

void TMainForm::ToggleGate(int ox, int oy) {
    const std::optional<GateDirection> direction = GateAtOffset(ox, oy);
    if (!direction)
        return;
    UndoStack& stack = app_.Undo();
    stack.BeginMacro(tr("Переключение ворот").toStdString(), selectedCell_);
    const auto side = static_cast<GateSide>(*direction); // the same four sides in the same order
    const std::vector<GridCell> cut = CutOffByClosing(app_.World(), selectedCell_, side);
    StackSectorWriter writer(stack);
    orrelis::ToggleGate(writer, selectedCell_, *direction);
    stack.EndGroup();
    views_->GateToggled(selectedCell_, side, cut);
}

void TMainForm::MapMousePressed(QPoint position, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    if (app_.World().Sectors.Empty() && !Image1->isVisible())
        return;
    const CellPoint point = PointToCell(position.x(), position.y());
    if (RouteClick(point, button, modifiers))
        return;
    if (point.Found)
        SelectCell(point.Column, point.Row);
    if (!point.Found || button != Qt::RightButton)
        return;
    if (modifiers & Qt::ControlModifier)
        ToggleGate(point.OffsetX, point.OffsetY);
    else
        PopupMenu1->popup(Image1->mapToGlobal(position));
}

void TMainForm::MapKeyPressed(int key, Qt::KeyboardModifiers modifiers) {
    if (app_.World().Sectors.Empty())
        return;
    const bool ctrl = modifiers & Qt::ControlModifier;
    views_->EndMarks();
    switch (key) {
    case Qt::Key_Escape:
        views_->ClearRoute();
        break;
    case Qt::Key_Left:
        ctrl ? ToggleGate(0, 17) : MoveSelection(-1, 0);
        break;
    case Qt::Key_Up:
        ctrl ? ToggleGate(17, 0) : MoveSelection(0, -1);
        break;
    case Qt::Key_Right:
        ctrl ? ToggleGate(35, 17) : MoveSelection(1, 0);
        break;
    case Qt::Key_Down:
        ctrl ? ToggleGate(17, 35) : MoveSelection(0, 1);
        break;
    default:
        break;
    }
}

// --- File commands ------------------------------------------------------------------------------------

void TMainForm::ShowCaption() {
    // "[*]": the toolkit's marker of unsaved changes, shown while the window is modified.
    if (app_.CurrentFileName().isEmpty())
        setWindowTitle(MainWindowCaption() + QStringLiteral("[*]"));
    else
        setWindowTitle(MainWindowCaption() + QStringLiteral(" - (") + app_.CurrentFileName() +
                       QStringLiteral(")[*]"));
}

bool TMainForm::MaySkipUnsavedChanges() {
    if (!app_.Modified())
        return true;
    switch (app_.Msg().AskSaveChanges(this, tr("Карта изменена. Сохранить изменения?"))) {
    case Messages::SaveAnswer::Save:
        if (app_.CurrentFileName().isEmpty()) {
            FileSaveAs();
            return !app_.Modified();
        }
        return SaveTo(app_.CurrentFileName());
    case Messages::SaveAnswer::Discard:
        return true;
    case Messages::SaveAnswer::Cancel:
        break;
    }
    return false;
}

void TMainForm::FileOpen() {
    if (!MaySkipUnsavedChanges())
        return;
    const QString path = app_.Msg().AskOpenFileName(this, DataFileDialogFolder());
    if (path.isEmpty())
        return;
    RememberDialogFolder(path);
    OpenFile(path);
}

bool TMainForm::OpenFile(const QString& path) {
    // A name that names no file, or a file that cannot be read (a FIFO or a device is refused without
    // waiting on it), is not taken as the current file, so that the next Save still goes to the file the
    // galaxy came from.
    // The open galaxy stays, with its file name, when the file does not load, as it stays when the file
    // is missing.
    OpenedDataFile file = ReadDataFile(path);
    if (file.Status == OpenedDataFile::Result::NotRead) {
        const bool missing = file.ReadError.Step == FileStep::Open && file.ReadError.Errno == ENOENT;
        app_.Msg().Error(this, missing ? tr("Не найден файл ресурсов: ") + path : file.Message);
        return false;
    }
    if (!app_.MayOpen(path))
        return false;
    if (file.Status == OpenedDataFile::Result::NotLoaded)
        return OfferBackup(path, file.Message);
    ShowGalaxy(path, std::move(file.Image), std::move(file.Galaxy));
    RememberFile(path);
    return true;
}

void TMainForm::ShowGalaxy(const QString& path, Bytes bytes, std::unique_ptr<Universe> loaded) {
    // The texts of the game that the file belongs to, when they are other files than those read.
    app_.UseGameFolderFor(path);
    app_.RemoveWriteLeftoversFor(path);
    app_.SetCurrentFileName(path);
    mapFlagNoticeShown_ = false;
    clipboard_->Clear();
    views_->ShowCut({});
    app_.Image() = std::move(bytes);
    app_.OpenGalaxy(std::move(loaded));
    ShowCaption();
    const GameSettings& settings = app_.World().Settings;
    selectedCell_ = InsideGrid(settings.StartSectorX, settings.StartSectorY)
                        ? GridCell{settings.StartSectorX, settings.StartSectorY}
                        : GridCell{};
    FullRepaint();
    EnableFileCommands(true);
    EnablePaste(false);
    RefreshCurrentSector();
    const bool holds = currentSector_->Number != 0;
    EnableNew(!holds);
    EnableSectorCommands(holds, holds);
    EnableDelete(holds);
    ShowSectorStatus(*currentSector_);
    Image1->setFocus();
    app_.UniverseReplaced();
}

bool TMainForm::SaveTo(const QString& path) {
    if (path.isEmpty() || !CheckBeforeSave() || !PrepareGameFolderWrite(app_, this, GameFolderWrite::Texts))
        return false;
    QString backupError;
    if (!app_.KeepOriginals(path, &backupError)) {
        app_.Msg().Error(this, backupError);
        return false;
    }
    const SaveResult result = SaveGameData(LocalPath(path), app_.Image(), app_.World());
    if (!result.Saved()) {
        app_.Msg().Error(this, SaveFailureText(path, result));
        return false;
    }
    app_.SetCurrentFileName(path);
    ShowCaption();
    QString textsError;
    if (!app_.SaveCellTexts(&textsError)) {
        // The galaxy is saved but the cell texts are not: Modified stays so that the next Save retries.
        app_.Msg().Error(this, textsError);
        return false;
    }
    app_.ClearModified();
    RememberFile(path);
    ReportSaved(path);
    return true;
}

void TMainForm::FileSave() {
    // A new galaxy has no file yet: Save asks for one, as Save As does.
    if (app_.CurrentFileName().isEmpty()) {
        if (FileSaveAsItem->isEnabled())
            FileSaveAs();
        return;
    }
    SaveTo(app_.CurrentFileName());
}

void TMainForm::FileSaveAs() {
    const QString path = app_.Msg().AskSaveFileName(this, DataFileDialogFolder());
    if (path.isEmpty())
        return;
    RememberDialogFolder(path);
    SaveTo(path);
}

void TMainForm::FileSave00749() {
    if (!PrepareGameFolderWrite(app_, this, GameFolderWrite::Scene))
        return;
    QString error;
    if (!app_.ExportScene(&error)) {
        app_.Msg().Error(this, error);
        return;
    }
    statusBar()->showMessage(tr("Файл записан: %1").arg(app_.ScenePath()), StatusMessageTime);
}

void TMainForm::FileCompresData() {
    const std::size_t ships = ShipsToCompact(app_.World());
    const std::size_t before = MeasureGalaxyCode(app_.World()).CodeBytes;
    UndoStack& stack = app_.Undo();
    stack.BeginMacro(tr("Сжатие данных").toStdString(), selectedCell_);
    StackSectorWriter writer(stack);
    CompactData(writer);
    stack.EndGroup();
    const std::size_t after = MeasureGalaxyCode(app_.World()).CodeBytes;
    statusBar()->showMessage(tr("Сжатие данных: координаты обнулены у кораблей на борту: %1, освобождено байт: %2")
                                 .arg(ships)
                                 .arg(before > after ? before - after : 0),
                             StatusMessageTime);
}

void TMainForm::FileProperty() {
    if (!FilePropertyItem->isEnabled() || !forms_ || !forms_->FormStart)
        return;
    GameSettings settings = app_.World().Settings;
    if (forms_->FormStart->Edit(app_.World(), app_.Texts(), settings))
        app_.Push(std::make_unique<SetSettings>(settings), tr("Настройки игры"), selectedCell_);
}

void TMainForm::FileExit() {
    close();
}

void TMainForm::keyPressEvent(QKeyEvent* event) {
    // Keys that no control of the window took (the map takes them while it has the focus).
    MapKeyPressed(event->key(), event->modifiers());
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (!MaySkipUnsavedChanges()) {
        event->ignore();
        return;
    }
    SaveWindowState();
    event->accept();
}

void TMainForm::HelpAbout() {
    if (forms_ && forms_->FormAbout)
        forms_->FormAbout->exec();
}

// --- Sector commands ----------------------------------------------------------------------------------

void TMainForm::ShowChange() {
    RefreshCurrentSector();
    ShowSectorStatus(*currentSector_);
    if (clipboard_->Empty())
        EnablePaste(false);
    ApplyCommandStates(selectedCell_, currentSector_->Number != 0);
    // A paste of the cut sector, or the loss of it, ends its mark.
    views_->ShowCut(clipboard_->CutCell());
    FullRepaint();
}

void TMainForm::RunSectorRule(const QString& stepName, const std::function<void(SectorTableWriter&)>& rule) {
    UndoStack& stack = app_.Undo();
    stack.BeginMacro(stepName.toStdString(), selectedCell_);
    StackSectorWriter writer(stack);
    rule(writer);
    stack.EndGroup();
}

void TMainForm::EditNew() {
    if (!EditNewItem->isEnabled())
        return;
    if (app_.World().Sectors.Full()) {
        app_.Msg().Error(this, tr("В галактике уже 200 секторов: новый сектор не помещается."));
        return;
    }
    RunSectorRule(tr("Создание сектора"),
                  [this](SectorTableWriter& writer) { NewSector(writer, selectedCell_.X, selectedCell_.Y); });
}

void TMainForm::EditCut() {
    if (!EditCutItem->isEnabled())
        return;
    CopySector(app_.World(), *clipboard_, selectedCell_.X, selectedCell_.Y, true);
    EnablePaste(!clipboard_->Empty());
    views_->ShowCut(clipboard_->CutCell());
}

void TMainForm::EditCopy() {
    if (!EditCopyItem->isEnabled())
        return;
    CopySector(app_.World(), *clipboard_, selectedCell_.X, selectedCell_.Y, false);
    EnablePaste(!clipboard_->Empty());
    views_->ShowCut(clipboard_->CutCell());
}

void TMainForm::EditPaste() {
    if (!EditPasteItem->isEnabled())
        return;
    PasteOutcome outcome = PasteOutcome::ClipboardEmpty;
    RunSectorRule(tr("Вставка сектора"), [&](SectorTableWriter& writer) {
        outcome = PasteSector(writer, *clipboard_, selectedCell_.X, selectedCell_.Y);
    });
    if (outcome == PasteOutcome::TableFull)
        app_.Msg().Error(this, tr("В галактике уже 200 секторов: сектор не помещается."));
}

void TMainForm::EditDelete() {
    if (!EditDeleteItem->isEnabled())
        return;
    RunSectorRule(tr("Удаление сектора"), [this](SectorTableWriter& writer) {
        RemoveSector(writer, *clipboard_, selectedCell_.X, selectedCell_.Y, true);
    });
}

void TMainForm::EditSector() {
    if (!EditSectorItem->isEnabled() || currentSector_->Number == 0 || !forms_ || !forms_->FormSector)
        return;
    gateCaptions_ = app_.GateCaptionsFor(app_.World(), selectedCell_.X, selectedCell_.Y, gateCaptions_);
    // The sector editor edits the document live, inside a group of the undo stack that becomes one step
    // when it closes; the map follows its edits through the document's notices.
    forms_->FormSector->Execute(*currentSector_, gateCaptions_);
}

void TMainForm::EditProperty() {
    if (!EditPropertyItem->isEnabled() || currentSector_->Number == 0 || !forms_ || !forms_->FormSectorP)
        return;
    const GameSettings& settings = app_.World().Settings;
    const int cell = CellIndex(currentSector_->X, currentSector_->Y);
    const CellTexts texts = app_.Doc().TextsOfCell(cell);
    const auto values = SectorPropertyValuesOf(*currentSector_, settings, texts);
    bool changed = false;
    if (!forms_->FormSectorP->Edit(*values, changed))
        return;
    GameSettings start = settings;
    start.StartSectorX = values->StartSectorX;
    start.StartSectorY = values->StartSectorY;
    UndoStack& stack = app_.Undo();
    stack.BeginMacro(tr("Свойства сектора").toStdString(), selectedCell_);
    stack.Push(std::make_unique<SetCellTexts>(cell, CellTexts{values->GateText, values->Name, values->Description}));
    stack.Push(std::make_unique<SetSettings>(start));
    stack.Push(std::make_unique<ReplaceSector>(currentSector_->Number, values->Sector));
    StackSectorWriter writer(stack);
    EnsureStartSector(writer);
    stack.EndGroup();
}

} // namespace orrelis
