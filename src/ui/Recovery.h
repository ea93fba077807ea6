#pragma once

#include "core/RecoveryFile.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <vector>

namespace orrelis {

class EditorApp;
class RecoveryWriter;
class TMainForm;

// The recovery file of the open galaxy: while the galaxy has unsaved changes, its whole working state is
// kept in the user's cache folder, at most once every few seconds of editing and never while a mouse
// button is held (a drag). The state is built on the window's thread; encoding and writing happen on a
// thread of their own, so the window never waits for the disk. The file goes when the galaxy no longer
// has unsaved changes (saved, or undone back to the saved state), when another data file is opened and
// when the editor ends normally: the user then either saved or chose not to.
//
// Every running editor has a recovery file of its own and holds the lock beside it (RecoveryLock), which
// also tells other editors which data file it has open. At start, the recovery files left by runs that
// did not end normally are offered: see OpenAtStart.
class Recovery : public QObject {
    Q_OBJECT
public:
    static constexpr int WriteInterval = 5000; // ms

    // Uses `folder`, or DefaultFolder() when empty.
    explicit Recovery(EditorApp& app, const QString& folder = QString(), QObject* parent = nullptr);
    ~Recovery() override;

    // $XDG_CACHE_HOME/orrelis-map-editor/recovery (with ~/.cache when the variable is not set).
    static QString DefaultFolder();
    const QString& Folder() const { return folder_; }
    // This editor's recovery file.
    const QString& OwnFile() const { return own_; }

    void SetWriteInterval(int milliseconds) { interval_ = milliseconds; }

    // At start: offers, newest first, every recovery file of `path` (or, when `path` is empty, of the
    // data file of the most recent one) whose editor no longer runs, and opens the data file
    // accordingly; otherwise opens `path` (when given). A file kept ("Открыть сохранённую") stays for the
    // next start. Unreadable recovery files are reported in one message and renamed so that they are not
    // found again; files of a newer editor are left alone and named.
    void OpenAtStart(TMainForm& main, const QString& path);

    // Whether `dataFile` may be opened here: when another running editor has it open, the user is asked.
    bool MayOpen(const QString& dataFile);

    // The editor ends normally: its recovery file goes, and every write has finished.
    void Finish();
    // Waits until the writer has done everything asked of it so far (tests).
    void WaitForWriter();

signals:
    // A recovery file has been written (on the window's thread, after the write).
    void written(const QString& path);

private:
    void Changed();
    void ModifiedChanged(bool modified);
    void WriteNow();
    void RemoveOwn();
    // The recovered galaxy in place of the opened one, as one step; false when it does not load.
    bool RestoreState(const RecoveryState& state);
    void ReportWriteFailure(const QString& error);
    void PublishOpenFile();
    // Renames a recovery file so that it is not found again; the new name, or empty when that failed.
    QString SetAside(const QString& path);
    // Asks about one recovery file; true when its changes were recovered (the search stops then).
    bool Offer(TMainForm& main, const QString& path, RecoveryLock& lock, const RecoveryHeader& header,
               const QString& dataFile, bool& openSaved);

    EditorApp& app_;
    QString folder_;
    QTimer timer_;
    int interval_ = WriteInterval;
    // The recovery file of this run (written or taken over), and the lock that marks it as this run's;
    // the only recovery file it ever removes on its own.
    QString own_;
    RecoveryLock lock_;
    std::string published_; // the data file last recorded in the lock file
    bool failureReported_ = false;
    std::unique_ptr<RecoveryWriter> writer_;
};

} // namespace orrelis
