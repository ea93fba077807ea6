// The main window's file commands around open and save: the game folder.

#include "ui/EditorApp.h"
#include "ui/EditorSettings.h"
#include "ui/Main.h"
#include "ui/Messages.h"

#include <QAction>
#include <QStatusBar>

namespace orrelis {

void TMainForm::CreateFileCommands() {
    FileGameFolderItem = new QAction(tr("Папка игры..."), this);
    FileGameFolderItem->setObjectName(QStringLiteral("FileGameFolderItem"));
    FileGameFolderItem->setToolTip(tr("Папка с файлами игры: 44001.txt, Stations.dat, Space и 00749.bod"));
    connect(FileGameFolderItem, &QAction::triggered, this, &TMainForm::FileGameFolder);
    addAction(FileGameFolderItem);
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
        OpenFile(file);
    } else {
        app_.UseGameFolderFor(loaded ? file : QString());
    }
    EditorSettings().SetGameFolder(app_.ChosenGameFolder());
    statusBar()->showMessage(tr("Папка игры: %1").arg(app_.GameFolderPath()), StatusMessageTime);
}

} // namespace orrelis
