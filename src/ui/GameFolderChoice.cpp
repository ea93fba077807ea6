#include "ui/GameFolderChoice.h"

#include "ui/EditorApp.h"
#include "ui/EditorSettings.h"
#include "ui/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace orrelis {

namespace {

class Text {
    Q_DECLARE_TR_FUNCTIONS(orrelis::GameFolderChoice)
};

QString FolderOf(const EditorApp& app, GameFolderWrite what) {
    if (what == GameFolderWrite::Texts)
        return QDir::toNativeSeparators(QFileInfo(app.TextsPath()).absolutePath());
    return QDir::toNativeSeparators(QDir::cleanPath(app.GameFolderPath()));
}

} // namespace

QString UserTextsFolder() {
    return QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                    QStringLiteral("/orrelis-map-editor"));
}

bool PrepareGameFolderWrite(EditorApp& app, QWidget* parent, GameFolderWrite what) {
    const QString folder = FolderOf(app, what);
    if (FolderWritable(folder))
        return true;
    const QString text = Text::tr("Папка игры %1 недоступна для записи: выберите другую папку игры или "
                                  "скопируйте тексты в %2, чтобы работать с ними там.")
                             .arg(folder, UserTextsFolder());
    QString target;
    switch (app.Msg().AskUnwritableFolder(parent, text)) {
    case Messages::FolderAnswer::ChooseFolder:
        target = app.Msg().AskFolder(parent, Text::tr("Папка игры"), app.GameFolderPath());
        break;
    case Messages::FolderAnswer::CopyTexts:
        target = UserTextsFolder();
        break;
    case Messages::FolderAnswer::Cancel:
        break;
    }
    if (target.isEmpty())
        return false;
    QString error;
    if (!app.MoveTextsTo(target, &error)) {
        app.Msg().Error(parent, error);
        return false;
    }
    EditorSettings().SetGameFolder(app.ChosenGameFolder());
    // A chosen folder that holds texts of its own may be as read-only as the first: ask again.
    return PrepareGameFolderWrite(app, parent, what);
}

} // namespace orrelis
