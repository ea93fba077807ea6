#include "ui/RecentFiles.h"

#include "ui/EditorSettings.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace orrelis {

QStringList WithRecentFile(QStringList files, const QString& path, int limit) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > limit)
        files.removeLast();
    return files;
}

RecentFilesMenu::RecentFilesMenu(QMenu* menu, QObject* parent)
    : QObject(parent), menu_(menu), files_(EditorSettings().RecentFiles()) {
    while (files_.size() > RecentFileCount)
        files_.removeLast();
    Fill();
}

void RecentFilesMenu::Add(const QString& path) {
    Store(WithRecentFile(files_, path));
}

void RecentFilesMenu::Remove(const QString& path) {
    QStringList files = files_;
    files.removeAll(path);
    Store(files);
}

void RecentFilesMenu::Clear() {
    Store({});
}

void RecentFilesMenu::Store(const QStringList& files) {
    if (files == files_)
        return;
    files_ = files;
    EditorSettings().SetRecentFiles(files_);
    Fill();
}

void RecentFilesMenu::Fill() {
    menu_->clear();
    for (int k = 0; k < files_.size(); ++k) {
        const QString path = files_[k];
        // "&1 galaxy.obj  (/home/…/maps)": a digit to choose it by key, the name, then its folder.
        const QFileInfo info(path);
        const auto shown = [](QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); };
        QAction* item = menu_->addAction(
            QStringLiteral("&%1 %2  (%3)")
                .arg(k + 1)
                .arg(shown(info.fileName()), shown(QDir::toNativeSeparators(info.absolutePath()))));
        item->setData(path);
        item->setToolTip(path);
        connect(item, &QAction::triggered, this, [this, path] { emit fileChosen(path); });
    }
    menu_->addSeparator();
    QAction* clear = menu_->addAction(tr("Очистить список"));
    clear->setObjectName(QStringLiteral("FileRecentClearItem"));
    clear->setEnabled(!files_.isEmpty());
    connect(clear, &QAction::triggered, this, &RecentFilesMenu::Clear);
    menu_->setEnabled(true);
}

} // namespace orrelis
