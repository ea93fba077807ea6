#include "ui/EditorApp.h"

#include "core/RecoveryFile.h"
#include "core/SceneExport.h"
#include "ui/GameText.h"
#include "ui/Messages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>

namespace orrelis {

namespace {

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

void PrintDiagnostics(const ReadDiagnostics& diagnostics) {
    for (const ReadDiagnostic& d : diagnostics)
        std::fprintf(stderr, "%s\n", DiagnosticText(d).toLocal8Bit().constData());
}

// Why a file in the program folder could not be written, in the user's words.
QString WriteFailure(const QString& what, const QString& path, const FileError& detail,
                     const QString& folder) {
    QString text = what + path;
    // Asking for the permission bits is not enough (they say nothing of a read-only mount, and they
    // answer for the real user rather than the effective one): try to create a file there.
    QTemporaryFile probe(folder + QStringLiteral(".write-test-XXXXXX"));
    if (!probe.open())
        text += EditorApp::tr("\nПапка программы недоступна для записи: ") + folder;
    if (detail.Failed())
        text += QStringLiteral("\n") + FileErrorText(detail, path);
    return text;
}

// A reference file that is missing is reported in the window's own words; one that is there but cannot
// be read (a folder, a FIFO, no permission) says why instead.
QString ReferenceFailure(const QString& missing, const QString& path, const FileError& error) {
    if (error.Step == FileStep::Open && error.Errno == ENOENT)
        return missing + path;
    return FileNotLoadedText(path, error);
}

} // namespace

EditorApp::EditorApp(const QString& programFolder, QObject* parent)
    : QObject(parent), universe_(std::make_unique<Universe>()), texts_(std::make_unique<TextDescriptions>()),
      saved_(std::make_unique<SavedGalaxy>()), catalogue_(std::make_unique<StationCatalogue>()),
      messages_(std::make_unique<MessageBoxMessages>()), backups_(std::make_unique<SessionBackup>()) {
    programFolder_ = QDir::toNativeSeparators(QDir(programFolder).absolutePath());
    if (!programFolder_.endsWith(QDir::separator()))
        programFolder_ += QDir::separator();
}

EditorApp::~EditorApp() = default;

void EditorApp::SetMessages(std::unique_ptr<Messages> messages) {
    messages_ = std::move(messages);
}

void EditorApp::CommitChange(const QString& stepName, bool raiseModified) {
    if (raiseModified)
        SetModified(!saved_->Holds(*universe_, *texts_));
    emit universeChanged(stepName);
}

void EditorApp::ClearModified() {
    saved_->Mark(*universe_, *texts_);
    SetModified(false);
}

void EditorApp::SetModified(bool modified) {
    if (universe_->Modified == modified)
        return;
    universe_->Modified = modified;
    emit modifiedChanged(modified);
}

bool EditorApp::LoadReferenceFiles() {
    ReadDiagnostics diagnostics;
    const QString textsPath = ProgramFile(QStringLiteral("44001.txt"));
    *texts_ = TextDescriptions{};
    FileError error;
    if (!LoadTextDescriptions(LocalPath(textsPath), *texts_, diagnostics, error)) {
        messages_->Error(nullptr,
                         ReferenceFailure(tr("Не найден файл текстовых описаний: "), textsPath, error));
        return false;
    }
    const QString stationsPath = ProgramFile(QStringLiteral("Stations.dat"));
    *catalogue_ = StationCatalogue{};
    if (!LoadStationCatalogue(LocalPath(stationsPath), *catalogue_, diagnostics, error))
        messages_->Error(nullptr,
                         ReferenceFailure(tr("Не найден файл данных станций: "), stationsPath, error));
    PrintDiagnostics(diagnostics);
    saved_->Mark(*universe_, *texts_);
    return true;
}

bool EditorApp::KeepOriginals(const QString& dataFile, QString* error) {
    for (const QString& path : {dataFile, ProgramFile(QStringLiteral("44001.txt"))}) {
        FileError detail;
        if (backups_->Keep(LocalPath(path), detail))
            continue;
        if (error)
            *error = BackupNotWrittenText(dataFile, path, detail);
        return false;
    }
    return true;
}

bool EditorApp::SaveCellTexts(QString* error) {
    const QString path = ProgramFile(QStringLiteral("44001.txt"));
    FileError detail;
    if (SaveSectorTexts(LocalPath(path), *texts_, detail))
        return true;
    if (error)
        *error =
            WriteFailure(tr("Не удалось записать тексты секторов в файл "), path, detail, programFolder_);
    return false;
}

bool EditorApp::ExportScene(QString* error) {
    const QString path = ProgramFile(QString::fromUtf8(SceneFileName.data(), SceneFileName.size()));
    FileError detail;
    if (WriteSceneFile(LocalPath(path), *universe_, LocalTimestamp(), detail))
        return true;
    if (error)
        *error = WriteFailure(tr("Не удалось записать файл "), path, detail, programFolder_);
    return false;
}

QString EditorApp::SectorRaceNameText(const SectorRecord& sector) const {
    return sector.Number == 0 ? QString() : FromGameText(SectorRaceName(*texts_, sector));
}

QString EditorApp::SectorLabelText(const SectorRecord& sector) const {
    return FromGameText(SectorLabel(*texts_, sector));
}

GateCaptionTexts EditorApp::GateCaptionsFor(const Universe& universe, int x, int y,
                                            const GateCaptionTexts& previous) const {
    GateCaptionWords words;
    for (int k = 0; k < 4; ++k)
        words.Directions[k] = texts_->Text(DirectionWordSlot + k);
    words.Gate = texts_->Text(GateWordSlot);
    GateCaptionTexts captions = previous;
    BuildGateCaptions(
        universe, x, y, words, [this](int cell) { return texts_->CellGateText(cell); }, captions);
    return captions;
}

} // namespace orrelis
