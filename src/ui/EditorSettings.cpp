#include "ui/EditorSettings.h"

namespace orrelis {

namespace {

const QString GameFolderKey = QStringLiteral("GameFolder");
const QString DataFileFolderKey = QStringLiteral("Dialogs/DataFileFolder");
const QString RecentFilesKey = QStringLiteral("RecentFiles");
const QString ShowWholeSectorKey = QStringLiteral("SectorEditor/ShowWholeSectorOnOpen");

QString WindowKey(const QString& window) {
    return QStringLiteral("Windows/") + window;
}

} // namespace

EditorSettings::EditorSettings()
    : settings_(QStringLiteral("orrelis-map-editor"), QStringLiteral("orrelis-editor")) {}

QString EditorSettings::GameFolder() const {
    return settings_.value(GameFolderKey).toString();
}

void EditorSettings::SetGameFolder(const QString& folder) {
    settings_.setValue(GameFolderKey, folder);
}

QString EditorSettings::DataFileFolder() const {
    return settings_.value(DataFileFolderKey).toString();
}

void EditorSettings::SetDataFileFolder(const QString& folder) {
    settings_.setValue(DataFileFolderKey, folder);
}

bool EditorSettings::ShowWholeSectorOnOpen() const {
    return settings_.value(ShowWholeSectorKey, false).toBool();
}

void EditorSettings::SetShowWholeSectorOnOpen(bool on) {
    settings_.setValue(ShowWholeSectorKey, on);
}

QByteArray EditorSettings::WindowGeometry(const QString& window) const {
    return settings_.value(WindowKey(window)).toByteArray();
}

void EditorSettings::SetWindowGeometry(const QString& window, const QByteArray& geometry) {
    settings_.setValue(WindowKey(window), geometry);
}

QStringList EditorSettings::RecentFiles() const {
    return settings_.value(RecentFilesKey).toStringList();
}

void EditorSettings::SetRecentFiles(const QStringList& files) {
    settings_.setValue(RecentFilesKey, files);
}

} // namespace orrelis
