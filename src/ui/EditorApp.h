#pragma once

#include "core/Document.h"
#include "core/FileIo.h"
#include "core/GameFolder.h"
#include "core/SectorOperations.h"
#include "core/StationCatalogue.h"
#include "core/TextDescriptions.h"
#include "core/UndoStack.h"
#include "core/Universe.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace orrelis {

class Messages;
class SessionBackup;

// Whether a file can be created in `folder` now (by this process, on this mount).
bool FolderWritable(const QString& folder);

// The one application object of the editor. It owns everything that lives for the whole run: the
// document (the universe, the texts of "44001.txt"), its undo stack, the bytes of the open data file,
// the reference data read at start-up, the program folder, the current file name and the message
// interface. Windows receive it by reference and keep no copies of the universe beyond the record they
// edit.
//
// Every change of the document is a command pushed on Undo(); the document tells the application what
// changed, and the application announces it: documentChanged for each change as it happens,
// universeChanged once the command (or undo, redo) is complete, modifiedChanged when Modified turns.
class EditorApp : public QObject, private DocumentListener {
    Q_OBJECT
public:
    // `programFolder` is the folder of the executable, the game folder until another one is known.
    explicit EditorApp(const QString& programFolder, QObject* parent = nullptr);
    ~EditorApp() override;

    Document& Doc() { return *document_; }
    const Document& Doc() const { return *document_; }
    UndoStack& Undo() { return *undo_; }
    const Universe& World() const { return document_->World(); }
    Bytes& Image() { return image_; }
    const Bytes& Image() const { return image_; }

    // The texts of "44001.txt", read once at start-up; the cell texts among them are the document's.
    const TextDescriptions& Texts() const { return document_->Texts(); }
    const StationCatalogue& Catalogue() const { return *catalogue_; }
    StationCatalogue& Catalogue() { return *catalogue_; }

    // Reads "44001.txt" and "Stations.dat" from the game folder, else from the program folder. A missing
    // text file is reported and ends start-up (false); a missing catalogue is reported and leaves it
    // empty. Lines that the readers skipped are written to the error output, one per line.
    bool LoadReferenceFiles();

    // The game folder (core/GameFolder.h), ending with a path separator: where "00749.bod" is written
    // and the reference files are looked up first.
    const QString& GameFolderPath() const { return gameFolderPath_; }
    // The folder that the user named (command line or setting); empty for none. Before the reference files
    // are read, this sets the game folder too, for `dataFile` (the file that start-up opens, if any);
    // later, UseGameFolderFor moves to the folder that the rule gives.
    void SetChosenGameFolder(const QString& folder, const QString& dataFile = QString());
    const QString& ChosenGameFolder() const { return chosenFolder_; }
    // The game folder that the rule gives for `dataFile` (empty: none opened) with the chosen folder.
    GameFolder GameFolderFor(const QString& dataFile) const;
    // Whether that folder's reference files are other files than those read.
    bool ReadsOtherReferences(const GameFolder& folder) const;
    // After `dataFile` opened: the game folder that the rule now gives; when its reference files are other
    // files than those read, they are read anew (a failure is reported and keeps those read before, and
    // their folder). True when the texts were read anew.
    bool UseGameFolderFor(const QString& dataFile);
    // After `dataFile` opened: removes what writes killed in an earlier run left in the folders that the
    // saves write into (the data file's, after its links, and those of "44001.txt" and "00749.bod").
    void RemoveWriteLeftoversFor(const QString& dataFile) const;
    // The session's texts go on in `folder` from now on: a copy of the "44001.txt" read goes there unless
    // the folder holds one, and the folder becomes the game folder (and the chosen one). False with a
    // message for the user when the folder or the copy could not be made.
    bool MoveTextsTo(const QString& folder, QString* error);
    // "44001.txt" as read (the cell texts go back into it) and the textures' folder.
    const QString& TextsPath() const { return textsPath_; }
    QString TexturesFolder() const;

    // Before a save to `dataFile`: keeps the data file and "44001.txt" as they were before this run, as
    // NAME.bak beside each, at the first save of the run that replaces them. False with a message for
    // the user when a backup could not be written (nothing may be saved then).
    bool KeepOriginals(const QString& dataFile, QString* error);
    // Rewrites the cell texts of the "44001.txt" read after a save; false with a message for the user.
    bool SaveCellTexts(QString* error);
    // The path of "00749.bod" in the game folder, and writing it; false with a message for the user.
    QString ScenePath() const;
    bool ExportScene(QString* error);

    // Status bar texts of a sector (empty for an empty record).
    QString SectorRaceNameText(const SectorRecord& sector) const;
    QString SectorLabelText(const SectorRecord& sector) const;
    // The gate captions for the sector at (x, y), starting from `previous` (a direction without a
    // neighbour keeps its caption).
    GateCaptionTexts GateCaptionsFor(const Universe& universe, int x, int y,
                                     const GateCaptionTexts& previous) const;

    // The program folder, ending with a path separator, and a file inside it.
    const QString& ProgramFolder() const { return programFolder_; }
    QString ProgramFile(const QString& name) const { return programFolder_ + name; }

    // Name of the open data file; empty until one has been opened.
    const QString& CurrentFileName() const { return currentFileName_; }
    void SetCurrentFileName(const QString& name) { currentFileName_ = name; }

    // Asked before a data file is opened, with its path: false leaves it unopened (the recovery asks
    // when another running editor has the file open).
    void SetOpenCheck(std::function<bool(const QString&)> check) { openCheck_ = std::move(check); }
    bool MayOpen(const QString& dataFile) const { return !openCheck_ || openCheck_(dataFile); }

    Messages& Msg() { return *messages_; }
    // Tests put a scripted implementation here; the application keeps ownership.
    void SetMessages(std::unique_ptr<Messages> messages);

    // Whether the galaxy differs from what its files hold since it was last opened or saved: a change
    // that undo, redo or another change takes back leaves it unmodified again.
    bool Modified() const { return modified_; }
    // Pushes `command` as one step named `stepName`, which undo and redo show with `focus` selected.
    // False when it changed nothing (no step then).
    bool Push(std::unique_ptr<Command> command, const QString& stepName, GridCell focus);
    // Opening a file and a successful save: the galaxy as it is now is what its files hold.
    void ClearModified();
    // Opening a data file: the document becomes `world` (what its files hold), and the history starts
    // afresh. The window announces it with UniverseReplaced once it shows the galaxy.
    void OpenGalaxy(std::unique_ptr<Universe> world);
    // A recovered galaxy replaces the open one as one step named `stepName`.
    void RestoreGalaxy(const QString& stepName, const Universe& world, const TextDescriptions& texts);
    void UniverseReplaced() { emit universeReplaced(); }

signals:
    void documentChanged(const DocumentChange& change);
    void universeChanged(const QString& stepName);
    void universeReplaced();
    void modifiedChanged(bool modified);
    // The steps of the undo stack changed (a push, undo, redo, a group opened or closed, a save).
    void historyChanged();

private:
    void DocumentChanged(const DocumentChange& change) override;
    void ChangesEnded() override;
    void FollowModified();
    bool ReadReferenceFiles(const GameFolder& folder);
    void SetGameFolder(const GameFolder& folder);

    std::unique_ptr<Document> document_;
    std::unique_ptr<UndoStack> undo_;
    bool modified_ = false;
    Bytes image_;
    std::unique_ptr<StationCatalogue> catalogue_;
    QString programFolder_;
    QString chosenFolder_;
    GameFolder gameFolder_;
    QString gameFolderPath_;
    QString textsPath_;
    QString stationsPath_;
    QString currentFileName_;
    std::unique_ptr<Messages> messages_;
    std::unique_ptr<SessionBackup> backups_;
    std::function<bool(const QString&)> openCheck_;
};

} // namespace orrelis
