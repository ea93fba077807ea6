#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>

namespace orrelis {

// What the editor keeps between runs in its one settings file (in the user's configuration folder,
// $XDG_CONFIG_HOME/orrelis-map-editor/orrelis-editor.conf): the game folder the user chose, the size and
// place of each window, the last folders of the file dialogs and the recent data files. Nothing of a
// galaxy is kept here; the galaxy lives in its files.
class EditorSettings {
public:
    EditorSettings();

    QString GameFolder() const;
    void SetGameFolder(const QString& folder);

    // The folder that the data file dialogs (open and save) last showed; empty for none yet.
    QString DataFileFolder() const;
    void SetDataFileFolder(const QString& folder);

    // A window's size and place as QWidget::saveGeometry gives it, under the window's object name.
    QByteArray WindowGeometry(const QString& window) const;
    void SetWindowGeometry(const QString& window, const QByteArray& geometry);

    // Whether the sector editor opens every sector with all its objects in view ("Показать всё").
    bool ShowWholeSectorOnOpen() const;
    void SetShowWholeSectorOnOpen(bool on);

    // The recent data files, newest first.
    QStringList RecentFiles() const;
    void SetRecentFiles(const QStringList& files);

private:
    QSettings settings_;
};

} // namespace orrelis
