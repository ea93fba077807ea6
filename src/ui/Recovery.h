#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>

namespace orrelis {

class EditorApp;
class RecoveryWriter;
struct RecoveryState;
class TMainForm;

// The recovery file of the open galaxy: while the galaxy has unsaved changes, its whole working state is
// kept in the user's cache folder, at most once every few seconds of editing and never while a mouse
// button is held (a drag). The state is built on the window's thread; encoding and writing happen on a
// thread of their own, so the window never waits for the disk. The file goes when the galaxy no longer
// has unsaved changes (saved, or undone back to the saved state), when another data file is opened and
// when the editor ends normally: the user then either saved or chose not to.
//
// At start, a recovery file left by a run that did not end normally is offered: see OpenAtStart.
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
    // The recovery file of a data file.
    QString FileFor(const QString& dataFile) const;

    void SetWriteInterval(int milliseconds) { interval_ = milliseconds; }

    // At start: when a recovery file belongs to `path` (or, when `path` is empty, the most recent one),
    // asks what to do with it and opens the data file accordingly; otherwise opens `path` (when given).
    // Unreadable recovery files are reported and renamed so that they are not found again.
    void OpenAtStart(TMainForm& main, const QString& path);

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
    void SetAsideUnreadable(TMainForm& main, const QString& path, const QString& why);

    EditorApp& app_;
    QString folder_;
    QTimer timer_;
    int interval_ = WriteInterval;
    // The recovery file that this run wrote or took over; the only one it ever removes.
    QString own_;
    bool failureReported_ = false;
    std::unique_ptr<RecoveryWriter> writer_;
};

} // namespace orrelis
