#pragma once

#include "core/EditHistory.h"
#include "core/FileIo.h"
#include "core/SectorOperations.h"
#include "core/StationCatalogue.h"
#include "core/TextDescriptions.h"
#include "core/Universe.h"

#include <QObject>
#include <QString>

#include <memory>

namespace orrelis {

class Messages;
class SessionBackup;

// The one application object of the editor. It owns everything that lives for the whole run: the
// universe, the bytes of the open data file, the reference data read at start-up, the program folder,
// the current file name and the message interface. Windows receive it by reference and keep no copies
// of the universe beyond the record they edit.
//
// Every confirmed change of the universe (or of the cell texts) goes through CommitChange: it sets Modified
// and announces the step, so that undo, a validation report or a status panel watch one door.
class EditorApp : public QObject {
    Q_OBJECT
public:
    // `programFolder` is the folder of the executable (reference files, textures, "00749.bod").
    explicit EditorApp(const QString& programFolder, QObject* parent = nullptr);
    ~EditorApp() override;

    Universe& World() { return *universe_; }
    const Universe& World() const { return *universe_; }
    Bytes& Image() { return image_; }
    const Bytes& Image() const { return image_; }

    // The reference data, read once at start-up. The sector properties dialog's confirmed texts are
    // stored into Texts() (through CommitChange like every other change).
    TextDescriptions& Texts() { return *texts_; }
    const TextDescriptions& Texts() const { return *texts_; }
    const StationCatalogue& Catalogue() const { return *catalogue_; }
    StationCatalogue& Catalogue() { return *catalogue_; }

    // Reads "44001.txt" and "Stations.dat" from the program folder. A missing text file is reported
    // and ends start-up (false); a missing catalogue is reported and leaves it empty. Lines that the
    // readers skipped are written to the error output, one per line.
    bool LoadReferenceFiles();

    // Before a save to `dataFile`: keeps the data file and "44001.txt" as they were before this run, as
    // NAME.bak beside each, at the first save of the run that replaces them. False with a message for
    // the user when a backup could not be written (nothing may be saved then).
    bool KeepOriginals(const QString& dataFile, QString* error);
    // Rewrites the cell texts of "44001.txt" after a save; false with a message for the user.
    bool SaveCellTexts(QString* error);
    // Writes "00749.bod" into the program folder; false with a message for the user.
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

    Messages& Msg() { return *messages_; }
    // Tests put a scripted implementation here; the application keeps ownership.
    void SetMessages(std::unique_ptr<Messages> messages);

    // Whether the galaxy differs from what its files hold since it was last opened or saved: a change
    // that undo, redo or another change takes back leaves it unmodified again.
    bool Modified() const { return universe_->Modified; }
    // The door for every confirmed change: sets Modified by comparing the galaxy with the state last
    // opened or saved (announcing modifiedChanged when it turns) and announces the step by its name. A
    // change that the files do not keep (a sector's map visibility alone) passes with `raiseModified`
    // false: it is announced and leaves Modified as it was.
    void CommitChange(const QString& stepName, bool raiseModified = true);
    // Opening a file and a successful save: the galaxy as it is now is what its files hold.
    void ClearModified();
    // Opening a data file replaced the universe whole (successfully or with an empty galaxy): what
    // watches the changes starts afresh from here.
    void UniverseReplaced() { emit universeReplaced(); }

signals:
    void universeChanged(const QString& stepName);
    void universeReplaced();
    void modifiedChanged(bool modified);

private:
    void SetModified(bool modified);

    std::unique_ptr<Universe> universe_;
    Bytes image_;
    std::unique_ptr<TextDescriptions> texts_;
    std::unique_ptr<SavedGalaxy> saved_; // what the files hold, for Modified
    std::unique_ptr<StationCatalogue> catalogue_;
    QString programFolder_;
    QString currentFileName_;
    std::unique_ptr<Messages> messages_;
    std::unique_ptr<SessionBackup> backups_;
};

} // namespace orrelis
