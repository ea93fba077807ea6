#pragma once

#include <QObject>
#include <QStringList>

class QMenu;

namespace orrelis {

// How many data files "Последние файлы" lists.
constexpr int RecentFileCount = 8;

// `files` with `path` first, an earlier place of the same file dropped and the list cut to `limit`.
QStringList WithRecentFile(QStringList files, const QString& path, int limit = RecentFileCount);

// "Файл → Последние файлы": the data files last opened or saved, newest first, kept in the settings,
// and "Очистить список" below them. Choosing one announces it; the window opens it.
class RecentFilesMenu : public QObject {
    Q_OBJECT
public:
    RecentFilesMenu(QMenu* menu, QObject* parent);

    void Add(const QString& path);
    void Remove(const QString& path);
    void Clear();
    QStringList Files() const { return files_; }

signals:
    void fileChosen(const QString& path);

private:
    void Store(const QStringList& files);
    void Fill();

    QMenu* menu_;
    QStringList files_;
};

} // namespace orrelis
