#include "ui/EditorApp.h"

#include "core/RecoveryFile.h"
#include "core/GalaxyEdits.h"
#include "core/SceneExport.h"
#include "ui/GameText.h"
#include "ui/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace orrelis {

namespace {

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString FromLocalPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

bool FileExists(const std::string& path) {
    return QFileInfo::exists(FromLocalPath(path));
}

QString FolderPath(const QString& folder) {
    return folder.isEmpty() ? folder : QDir::cleanPath(QDir(folder).absolutePath());
}

void PrintDiagnostics(const ReadDiagnostics& diagnostics) {
    for (const ReadDiagnostic& d : diagnostics)
        std::fprintf(stderr, "%s\n", DiagnosticText(d).toLocal8Bit().constData());
}

// Why a file in the game folder could not be written, in the user's words.
QString WriteFailure(const QString& what, const QString& path, const FileError& detail) {
    QString text = what + path;
    const QString folder = QFileInfo(path).absolutePath();
    if (!FolderWritable(folder))
        text += EditorApp::tr("\nПапка недоступна для записи: ") + folder;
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

bool FolderWritable(const QString& folder) {
    // Asking for the permission bits is not enough (they say nothing of a read-only mount, and they
    // answer for the real user rather than the effective one): try to create a file there.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-test-XXXXXX")));
    return probe.open();
}

EditorApp::EditorApp(const QString& programFolder, QObject* parent)
    : QObject(parent), document_(std::make_unique<Document>()),
      undo_(std::make_unique<UndoStack>(*document_)), catalogue_(std::make_unique<StationCatalogue>()),
      messages_(std::make_unique<MessageBoxMessages>()), backups_(std::make_unique<SessionBackup>()) {
    programFolder_ = QDir::toNativeSeparators(QDir(programFolder).absolutePath());
    if (!programFolder_.endsWith(QDir::separator()))
        programFolder_ += QDir::separator();
    document_->AddListener(this);
    undo_->SetListener([this] { emit historyChanged(); });
    SetChosenGameFolder(QString());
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
    emit modifiedChanged(modified);
}

bool EditorApp::Push(std::unique_ptr<Command> command, const QString& stepName, GridCell focus) {
    command->SetName(stepName.toStdString());
    command->SetFocus(focus);
    return undo_->Push(std::move(command));
}

void EditorApp::ClearModified() {
    document_->MarkSaved();
    undo_->SetClean();
    FollowModified();
}

void EditorApp::OpenGalaxy(std::unique_ptr<Universe> world) {
    document_->Replace(std::move(world));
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
    return ReadReferenceFiles(gameFolder_);
}

// Both files are read before either replaces what the editor holds, so that a failure keeps the texts and
// the catalogue (and the paths they came from) as they were.
bool EditorApp::ReadReferenceFiles(const GameFolder& folder) {
    const std::string program = LocalPath(programFolder_);
    const QString textsPath = FromLocalPath(ReferencePath(folder, program, TextsFileName, FileExists));
    const QString stationsPath = FromLocalPath(ReferencePath(folder, program, StationsFileName, FileExists));
    ReadDiagnostics diagnostics;
    auto texts = std::make_unique<TextDescriptions>();
    FileError error;
    if (!LoadTextDescriptions(LocalPath(textsPath), *texts, diagnostics, error)) {
        messages_->Error(nullptr,
                         ReferenceFailure(tr("Не найден файл текстовых описаний: "), textsPath, error));
        return false;
    }
    auto catalogue = std::make_unique<StationCatalogue>();
    if (!LoadStationCatalogue(LocalPath(stationsPath), *catalogue, diagnostics, error))
        messages_->Error(nullptr,
                         ReferenceFailure(tr("Не найден файл данных станций: "), stationsPath, error));
    PrintDiagnostics(diagnostics);
    document_->ReplaceTexts(*texts);
    FollowModified();
    *catalogue_ = std::move(*catalogue);
    textsPath_ = textsPath;
    stationsPath_ = stationsPath;
    SetGameFolder(folder);
    return true;
}

void EditorApp::SetGameFolder(const GameFolder& folder) {
    gameFolder_ = folder;
    gameFolderPath_ = QDir::toNativeSeparators(FromLocalPath(folder.Path));
}

GameFolder EditorApp::GameFolderFor(const QString& dataFile) const {
    const QString file = dataFile.isEmpty() ? dataFile : QFileInfo(dataFile).absoluteFilePath();
    return FindGameFolder(LocalPath(file), LocalPath(chosenFolder_), LocalPath(programFolder_), FileExists);
}

void EditorApp::SetChosenGameFolder(const QString& folder, const QString& dataFile) {
    chosenFolder_ = FolderPath(folder);
    if (textsPath_.isEmpty())
        SetGameFolder(GameFolderFor(dataFile));
}

bool EditorApp::ReadsOtherReferences(const GameFolder& folder) const {
    const std::string program = LocalPath(programFolder_);
    return FromLocalPath(ReferencePath(folder, program, TextsFileName, FileExists)) != textsPath_ ||
           FromLocalPath(ReferencePath(folder, program, StationsFileName, FileExists)) != stationsPath_;
}

bool EditorApp::UseGameFolderFor(const QString& dataFile) {
    const GameFolder folder = GameFolderFor(dataFile);
    if (!ReadsOtherReferences(folder)) {
        SetGameFolder(folder);
        return false;
    }
    return ReadReferenceFiles(folder);
}

void EditorApp::RemoveWriteLeftoversFor(const QString& dataFile) const {
    std::vector<std::string> folders;
    for (const QString& file : {dataFile, textsPath_, ScenePath()}) {
        std::string written;
        FileError error;
        if (file.isEmpty() || !ResolveLinks(LocalPath(file), written, error))
            continue;
        std::string folder = std::filesystem::path(written).parent_path().string();
        if (folder.empty())
            folder = ".";
        if (std::find(folders.begin(), folders.end(), folder) != folders.end())
            continue;
        RemoveWriteLeftovers(folder);
        folders.push_back(std::move(folder));
    }
}

bool EditorApp::MoveTextsTo(const QString& folder, QString* error) {
    const QString target = FolderPath(folder);
    const QString copy = QDir(target).filePath(QString::fromLatin1(TextsFileName));
    FileError detail;
    if (!QDir().mkpath(target)) {
        if (error)
            *error = tr("Не удалось создать папку ") + target;
        return false;
    }
    if (!QFileInfo::exists(copy)) {
        Bytes bytes;
        if (!ReadWholeFile(LocalPath(textsPath_), bytes, detail) ||
            !WriteFileAtomically(LocalPath(copy), bytes, detail)) {
            if (error)
                *error = WriteFailure(tr("Не удалось скопировать тексты в файл "), copy, detail);
            return false;
        }
    }
    chosenFolder_ = target;
    textsPath_ = copy;
    SetGameFolder(GameFolder{FolderWithSeparator(LocalPath(target)), GameFolderSource::Chosen});
    return true;
}

QString EditorApp::TexturesFolder() const {
    return FromLocalPath(
        ReferencePath(gameFolder_, LocalPath(programFolder_), TexturesFolderName, FileExists));
}

bool EditorApp::KeepOriginals(const QString& dataFile, QString* error) {
    for (const QString& path : {dataFile, textsPath_}) {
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
    FileError detail;
    if (SaveSectorTexts(LocalPath(textsPath_), Texts(), detail))
        return true;
    if (error)
        *error = WriteFailure(tr("Не удалось записать тексты секторов в файл "), textsPath_, detail);
    return false;
}

QString EditorApp::ScenePath() const {
    return gameFolderPath_ + QString::fromUtf8(SceneFileName.data(), SceneFileName.size());
}

bool EditorApp::ExportScene(QString* error) {
    const QString path = ScenePath();
    FileError detail;
    if (WriteSceneFile(LocalPath(path), World(), LocalTimestamp(), detail))
        return true;
    if (error)
        *error = WriteFailure(tr("Не удалось записать файл "), path, detail);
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
