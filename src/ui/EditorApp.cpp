#include "ui/EditorApp.h"

#include "core/RecoveryFile.h"
#include "core/GalaxyEdits.h"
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
    : QObject(parent), document_(std::make_unique<Document>()),
      undo_(std::make_unique<UndoStack>(*document_)), catalogue_(std::make_unique<StationCatalogue>()),
      messages_(std::make_unique<MessageBoxMessages>()), backups_(std::make_unique<SessionBackup>()) {
    programFolder_ = QDir::toNativeSeparators(QDir(programFolder).absolutePath());
    if (!programFolder_.endsWith(QDir::separator()))
        programFolder_ += QDir::separator();
    document_->AddListener(this);
    undo_->SetListener([this] { emit historyChanged(); });
}

EditorApp::~EditorApp() {
    document_->RemoveListener(this);
}

void EditorApp::SetMessages(std::unique_ptr<Messages> messages) {
    messages_ = std::move(messages);
}

void EditorApp::DocumentChanged(const DocumentChange& change) {
    emit documentChanged(change);
}

void EditorApp::ChangesEnded() {
    FollowModified();
    emit universeChanged(QString::fromStdString(undo_->UndoName()));
}

void EditorApp::FollowModified() {
    const bool modified = document_->Modified();
    if (modified_ == modified)
        return;
    modified_ = modified;
    document_->WorldForSectorEditor().Modified = modified;
    emit modifiedChanged(modified);
}

bool EditorApp::Push(std::unique_ptr<Command> command, const QString& stepName, GridCell focus) {
    command->SetName(stepName.toStdString());
    command->SetFocus(focus);
    return undo_->Push(std::move(command));
}

void EditorApp::CommitChange(const QString& stepName) {
    document_->Resync();
    emit universeChanged(stepName);
}

void EditorApp::ClearModified() {
    document_->MarkSaved();
    undo_->SetClean();
    FollowModified();
}

void EditorApp::OpenGalaxy(const Universe& world) {
    document_->Replace(world);
    undo_->Clear();
    FollowModified();
}

void EditorApp::RestoreGalaxy(const QString& stepName, const Universe& world, const TextDescriptions& texts) {
    undo_->BeginMacro(stepName.toStdString());
    StackSectorWriter writer(*undo_);
    ReplaceAllSectors(writer, world);
    for (int cell = 0; cell < GridCells; ++cell)
        undo_->Push(std::make_unique<SetCellTexts>(cell, CellTextsOf(texts, cell)));
    undo_->EndGroup();
}

bool EditorApp::LoadReferenceFiles() {
    ReadDiagnostics diagnostics;
    const QString textsPath = ProgramFile(QStringLiteral("44001.txt"));
    auto texts = std::make_unique<TextDescriptions>();
    FileError error;
    if (!LoadTextDescriptions(LocalPath(textsPath), *texts, diagnostics, error)) {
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
    document_->ReplaceTexts(*texts);
    FollowModified();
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
    if (SaveSectorTexts(LocalPath(path), Texts(), detail))
        return true;
    if (error)
        *error =
            WriteFailure(tr("Не удалось записать тексты секторов в файл "), path, detail, programFolder_);
    return false;
}

bool EditorApp::ExportScene(QString* error) {
    const QString path = ProgramFile(QString::fromUtf8(SceneFileName.data(), SceneFileName.size()));
    FileError detail;
    if (WriteSceneFile(LocalPath(path), World(), LocalTimestamp(), detail))
        return true;
    if (error)
        *error = WriteFailure(tr("Не удалось записать файл "), path, detail, programFolder_);
    return false;
}

QString EditorApp::SectorRaceNameText(const SectorRecord& sector) const {
    return sector.Number == 0 ? QString() : FromGameText(SectorRaceName(Texts(), sector));
}

QString EditorApp::SectorLabelText(const SectorRecord& sector) const {
    return FromGameText(SectorLabel(Texts(), sector));
}

GateCaptionTexts EditorApp::GateCaptionsFor(const Universe& universe, int x, int y,
                                            const GateCaptionTexts& previous) const {
    GateCaptionWords words;
    for (int k = 0; k < 4; ++k)
        words.Directions[k] = Texts().Text(DirectionWordSlot + k);
    words.Gate = Texts().Text(GateWordSlot);
    GateCaptionTexts captions = previous;
    BuildGateCaptions(
        universe, x, y, words, [this](int cell) { return Texts().CellGateText(cell); }, captions);
    return captions;
}

} // namespace orrelis
