// The main window's file commands around open and save: the game folder, a new galaxy, what a save
// reports, the recent files, a data file dropped onto the window, and what the window keeps of itself
// between runs.

#include "core/GameDataLoader.h"
#include "core/NewDataFile.h"
#include "core/TextDescriptions.h"
#include "ui/EditorApp.h"
#include "ui/EditorSettings.h"
#include "ui/GameText.h"
#include "ui/KeyTable.h"
#include "ui/Main.h"
#include "ui/Messages.h"
#include "ui/RecentFiles.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QUrl>

namespace orrelis {

namespace {

// The one local file that a drag carries, or nothing.
QString DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile())
        return {};
    return data->urls().first().toLocalFile();
}

} // namespace

void TMainForm::CreateFileCommands() {
    FileGameFolderItem = new QAction(tr("Папка игры..."), this);
    FileGameFolderItem->setObjectName(QStringLiteral("FileGameFolderItem"));
    FileGameFolderItem->setToolTip(tr("Папка с файлами игры: 44001.txt, Stations.dat, Space и 00749.bod"));
    connect(FileGameFolderItem, &QAction::triggered, this, &TMainForm::FileGameFolder);
    addAction(FileGameFolderItem);

    FileNewItem = new QAction(tr("Новый"), this);
    FileNewItem->setObjectName(QStringLiteral("FileNewItem"));
    FileNewItem->setToolTip(tr("Новая пустая галактика (Ctrl + N)"));
    FileNewItem->setShortcuts(CommandKeys(KeyWindow::GalaxyMap, FileNewItem->objectName()));
    connect(FileNewItem, &QAction::triggered, this, &TMainForm::FileNew);
    addAction(FileNewItem);

    FileRecentMenu = new QMenu(tr("Последние файлы"), this);
    FileRecentMenu->setObjectName(QStringLiteral("FileRecentMenu"));
    recentFiles_ = new RecentFilesMenu(FileRecentMenu, this);
    connect(recentFiles_, &RecentFilesMenu::fileChosen, this, &TMainForm::OpenRecentFile);

    connect(&app_, &EditorApp::modifiedChanged, this, &QWidget::setWindowModified);
    setAcceptDrops(true);
}

void TMainForm::FileGameFolder() {
    const QString folder = app_.Msg().AskFolder(this, tr("Папка игры"), app_.GameFolderPath());
    if (folder.isEmpty())
        return;
    const QString previous = app_.ChosenGameFolder();
    app_.SetChosenGameFolder(folder);
    const QString file = app_.CurrentFileName();
    const bool loaded = FileSaveAsItem->isEnabled();
    if (loaded && app_.ReadsOtherReferences(app_.GameFolderFor(file))) {
        // Other texts belong to the galaxy from now on: as with opening a file, the changes are saved or
        // given up first, and the file is read anew with the texts of its game.
        if (!MaySkipUnsavedChanges()) {
            app_.SetChosenGameFolder(previous);
            return;
        }
        if (file.isEmpty())
            ShowNewGalaxy();
        else
            OpenFile(file);
    } else {
        app_.UseGameFolderFor(loaded ? file : QString());
    }
    EditorSettings().SetGameFolder(app_.ChosenGameFolder());
    statusBar()->showMessage(tr("Папка игры: %1").arg(app_.GameFolderPath()), StatusMessageTime);
}

void TMainForm::FileNew() {
    if (MaySkipUnsavedChanges())
        ShowNewGalaxy();
}

void TMainForm::ShowNewGalaxy() {
    // The galaxy of a new data file, as `orrelis-map new` makes it: empty, with no file name until the
    // first save asks for one.
    Bytes image = NewDataFileImage();
    auto empty = std::make_unique<Universe>();
    if (LoadGameDataImage(image, *empty) != LoadComplete)
        return;
    ShowGalaxy(QString(), std::move(image), std::move(empty));
}

void TMainForm::ReportSaved(const QString& path) {
    const QString saved = tr("Сохранено: %1").arg(path);
    const std::vector<const SectorRecord*> hidden = SectorsHiddenFromMap(app_.World());
    if (hidden.empty()) {
        statusBar()->showMessage(saved, StatusMessageTime);
        return;
    }
    statusBar()->showMessage(saved + QStringLiteral(". ") + MapFlagNotSavedStatusText(hidden.size()),
                             StatusMessageTime);
    if (mapFlagNoticeShown_)
        return;
    mapFlagNoticeShown_ = true;
    QStringList sectors;
    for (const SectorRecord* s : hidden)
        sectors << FromGameText(SectorLabelWithCell(app_.Texts(), *s));
    app_.Msg().Inform(this, MapFlagNotSavedText(sectors));
}

void TMainForm::OpenRecentFile(const QString& path) {
    if (!QFileInfo::exists(path)) {
        recentFiles_->Remove(path);
        app_.Msg().Error(this, tr("Файл не найден и убран из списка последних файлов: ") + path);
        return;
    }
    if (MaySkipUnsavedChanges())
        OpenFile(path);
}

bool TMainForm::OfferBackup(const QString& path, const QString& reason) {
    const QString backup = path + QStringLiteral(".bak");
    if (path.endsWith(QStringLiteral(".bak")) || !QFileInfo(backup).isFile()) {
        app_.Msg().Error(this, reason);
        return false;
    }
    // The backup opens under its own name, so that a save never writes over the copy it came from
    // unasked.
    if (!app_.Msg().AskYesNo(this, reason + tr("\n\nЕсть резервная копия %1. Открыть её?").arg(backup)))
        return false;
    return OpenFile(backup);
}

void TMainForm::RememberFile(const QString& path) {
    if (!path.isEmpty())
        recentFiles_->Add(path);
}

QString TMainForm::DataFileDialogFolder() const {
    if (!app_.CurrentFileName().isEmpty())
        return QFileInfo(app_.CurrentFileName()).absolutePath();
    const QString last = EditorSettings().DataFileFolder();
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : app_.ProgramFolder();
}

void TMainForm::RememberDialogFolder(const QString& path) {
    EditorSettings().SetDataFileFolder(QFileInfo(path).absolutePath());
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    if (MaySkipUnsavedChanges())
        OpenFile(path);
}

void TMainForm::SaveWindowState() {
    EditorSettings().SetWindowGeometry(objectName(), saveGeometry());
}

void TMainForm::RestoreWindowState() {
    const QByteArray geometry = EditorSettings().WindowGeometry(objectName());
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
}

} // namespace orrelis
