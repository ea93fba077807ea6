#include "ui/Recovery.h"

#include "core/RecoveryFile.h"
#include "ui/EditorApp.h"
#include "ui/Main.h"
#include "ui/Messages.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

namespace orrelis {

namespace {

// While a mouse button is held (a drag), the write waits this long and looks again.
constexpr int DragRetryInterval = 250; // ms

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString FromLocalPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// Two names of one file compare equal: the path as the file system resolves it, where it exists.
QString CanonicalPath(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// The folders the recovery creates hold the user's maps: for the user alone.
void MakePrivateFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::create_directories(folder, ec)) {
        fs::permissions(folder, fs::perms::owner_all, ec);
        fs::permissions(folder.parent_path(), fs::perms::owner_all, ec);
    }
}

} // namespace

// The writer's own thread. Jobs run in the order given; a job for the same file as the last one still
// waiting replaces it, so a slow disk never builds up a queue of states nobody will read.
class RecoveryWriter {
public:
    // Called on the writer's thread after each job: the file, whether it was a write, and the error
    // (empty on success).
    using Report = std::function<void(const QString& path, bool write, const QString& error)>;

    explicit RecoveryWriter(Report report) : report_(std::move(report)), thread_([this] { Run(); }) {}
    ~RecoveryWriter() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    void Write(const QString& path, std::unique_ptr<RecoveryState> state) { Post({path, std::move(state)}); }
    void Remove(const QString& path) { Post({path, nullptr}); }

    void Wait() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    }

private:
    struct Job {
        QString Path;
        std::unique_ptr<RecoveryState> State; // empty: remove the file
    };

    void Post(Job job) {
        {
            std::lock_guard lock(mutex_);
            if (!jobs_.empty() && jobs_.back().Path == job.Path)
                jobs_.back() = std::move(job);
            else
                jobs_.push_back(std::move(job));
        }
        wake_.notify_all();
    }

    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            if (jobs_.empty())
                return;
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            lock.unlock();
            const QString error = Do(job);
            report_(job.Path, job.State != nullptr, error);
            lock.lock();
            busy_ = false;
            idle_.notify_all();
        }
    }

    static QString Do(const Job& job) {
        const std::filesystem::path path(LocalPath(job.Path));
        std::string error;
        if (!job.State) {
            std::error_code ec;
            std::filesystem::remove(path, ec);
            return ec ? QString::fromStdString(path.string() + ": " + ec.message()) : QString();
        }
        MakePrivateFolder(path.parent_path());
        if (!WriteFileAtomically(path.string(), EncodeRecoveryFile(*job.State), &error))
            return QString::fromStdString(error);
        return {};
    }

    Report report_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

Recovery::Recovery(EditorApp& app, const QString& folder, QObject* parent)
    : QObject(parent), app_(app), folder_(folder.isEmpty() ? DefaultFolder() : folder) {
    writer_ = std::make_unique<RecoveryWriter>([this](const QString& path, bool write, const QString& error) {
        // Back to the window's thread; a report that arrives after the end of the run is dropped with
        // this object.
        QMetaObject::invokeMethod(
            this,
            [this, path, write, error] {
                if (!error.isEmpty())
                    ReportWriteFailure(error);
                else if (write)
                    emit written(path);
            },
            Qt::QueuedConnection);
    });
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &Recovery::WriteNow);
    connect(&app_, &EditorApp::universeChanged, this, &Recovery::Changed);
    connect(&app_, &EditorApp::modifiedChanged, this, &Recovery::ModifiedChanged);
    // Another data file replaces the galaxy only once its changes were saved or given up.
    connect(&app_, &EditorApp::universeReplaced, this, &Recovery::RemoveOwn);
}

Recovery::~Recovery() = default;

QString Recovery::DefaultFolder() {
    // A relative XDG_CACHE_HOME is not valid and is ignored.
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (cache.isEmpty() || QDir::isRelativePath(cache))
        cache = QDir::homePath() + QStringLiteral("/.cache");
    return cache + QStringLiteral("/orrelis-map-editor/recovery");
}

QString Recovery::FileFor(const QString& dataFile) const {
    return QDir(folder_).filePath(QString::fromStdString(RecoveryFileName(LocalPath(dataFile))));
}

void Recovery::Changed() {
    // The first change since the last write starts the clock; later ones ride along, so that steady
    // editing writes once per interval.
    if (app_.Modified() && !timer_.isActive())
        timer_.start(interval_);
}

void Recovery::ModifiedChanged(bool modified) {
    if (modified)
        return;
    timer_.stop();
    RemoveOwn();
}

void Recovery::WriteNow() {
    const QString dataFile = app_.CurrentFileName();
    if (!app_.Modified() || dataFile.isEmpty())
        return;
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        timer_.start(DragRetryInterval);
        return;
    }
    std::optional<RecoveryState> state = MakeRecoveryState(
        LocalPath(dataFile), QDateTime::currentSecsSinceEpoch(), app_.Image(), app_.World(), app_.Texts());
    if (!state)
        return;
    const QString target = FileFor(dataFile);
    if (!own_.isEmpty() && own_ != target)
        writer_->Remove(own_);
    own_ = target;
    writer_->Write(target, std::make_unique<RecoveryState>(std::move(*state)));
}

bool Recovery::RestoreState(const RecoveryState& state) {
    auto world = std::make_unique<Universe>();
    auto texts = std::make_unique<TextDescriptions>(app_.Texts());
    if (!ApplyRecoveredState(state, *world, *texts))
        return false;
    app_.RestoreGalaxy(tr("Восстановление изменений"), *world, *texts);
    return true;
}

void Recovery::RemoveOwn() {
    if (own_.isEmpty())
        return;
    writer_->Remove(own_);
    own_.clear();
}

void Recovery::Finish() {
    timer_.stop();
    RemoveOwn();
    writer_->Wait();
}

void Recovery::WaitForWriter() {
    writer_->Wait();
}

void Recovery::ReportWriteFailure(const QString& error) {
    std::fprintf(stderr, "recovery file: %s\n", error.toLocal8Bit().constData());
    // Once a run: the user knows then that a crash would lose the changes, and is not asked again.
    if (failureReported_)
        return;
    failureReported_ = true;
    app_.Msg().Error(nullptr, tr("Не удалось записать файл восстановления: %1\n"
                                 "До сохранения карты её изменения не защищены от сбоя.")
                                  .arg(error));
}

void Recovery::SetAsideUnreadable(TMainForm& main, const QString& path, const QString& why) {
    const std::string name = LocalPath(path);
    QString aside;
    for (int attempt = 0; attempt < 100 && aside.isEmpty(); ++attempt) {
        const QString candidate = FromLocalPath(SetAsideFileName(name, attempt));
        if (!QFileInfo::exists(candidate))
            aside = candidate;
    }
    if (!aside.isEmpty() && QFile::rename(path, aside))
        app_.Msg().Error(&main,
                         tr("Файл восстановления %1 не читается: %2.\nОн переименован в %3 и больше не "
                            "предлагается.")
                             .arg(path, why, aside));
    else
        app_.Msg().Error(
            &main,
            tr("Файл восстановления %1 не читается: %2.\nПереименовать его не удалось.").arg(path, why));
}

void Recovery::OpenAtStart(TMainForm& main, const QString& path) {
    // Every recovery file of the folder is read; the unreadable ones are set aside on the way.
    std::vector<RecoveryCandidate> candidates;
    std::vector<std::unique_ptr<RecoveryState>> states;
    std::vector<QString> files;
    const QFileInfoList entries = QDir(folder_).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (!IsRecoveryFileName(LocalPath(entry.fileName())))
            continue;
        Bytes bytes;
        if (!ReadWholeFile(LocalPath(entry.filePath()), bytes)) {
            SetAsideUnreadable(main, entry.filePath(), tr("его нельзя прочитать"));
            continue;
        }
        auto state = std::make_unique<RecoveryState>();
        switch (DecodeRecoveryFile(bytes, *state)) {
        case RecoveryReadStatus::Read:
            break;
        case RecoveryReadStatus::Foreign:
            SetAsideUnreadable(main, entry.filePath(), tr("это не файл восстановления редактора"));
            continue;
        case RecoveryReadStatus::OtherVersion:
            SetAsideUnreadable(main, entry.filePath(), tr("он записан другой версией редактора"));
            continue;
        case RecoveryReadStatus::Damaged:
            SetAsideUnreadable(main, entry.filePath(), tr("он повреждён"));
            continue;
        }
        // Another editor that still runs keeps its file up to date itself.
        if (ProcessRunning(state->Writer) && !(state->Writer == CurrentProcess()))
            continue;
        candidates.push_back({LocalPath(entry.filePath()),
                              CanonicalPath(FromLocalPath(state->DataFile)).toStdString(), state->WrittenAt});
        states.push_back(std::move(state));
        files.push_back(entry.filePath());
    }

    const std::optional<std::size_t> offered =
        ChooseRecoveryOffer(candidates, path.isEmpty() ? std::string() : CanonicalPath(path).toStdString());
    if (!offered) {
        if (!path.isEmpty())
            main.OpenFile(path);
        return;
    }
    const RecoveryState& state = *states[*offered];
    const QString& recoveryFile = files[*offered];
    const QString dataFile = path.isEmpty() ? FromLocalPath(state.DataFile) : path;

    QString question =
        tr("Найдены несохранённые изменения карты %1 от %2. Восстановить?")
            .arg(QDir::toNativeSeparators(dataFile),
                 QLocale().toString(QDateTime::fromSecsSinceEpoch(state.WrittenAt), QLocale::ShortFormat));
    Bytes onDisk;
    if (!ReadWholeFile(LocalPath(dataFile), onDisk))
        question += QStringLiteral("\n\n") + tr("Файл карты не найден: изменения можно восстановить, только "
                                                "когда он снова на месте.");
    else if (Crc32(onDisk) != state.BaseChecksum)
        question += QStringLiteral("\n\n") + tr("Файл карты изменился на диске после записи этих изменений: "
                                                "восстановленная галактика заменит галактику нового файла.");

    switch (app_.Msg().AskRecovery(&main, question)) {
    case Messages::RecoveryAnswer::Recover:
        // A data file that does not open keeps its recovery file for another try.
        if (!main.OpenFile(dataFile))
            return;
        if (!RestoreState(state)) {
            SetAsideUnreadable(main, recoveryFile, tr("его галактика не читается"));
            return;
        }
        own_ = recoveryFile;
        return;
    case Messages::RecoveryAnswer::OpenSaved:
        main.OpenFile(dataFile);
        return;
    case Messages::RecoveryAnswer::Delete:
        if (!QFile::remove(recoveryFile))
            app_.Msg().Error(&main, tr("Не удалось удалить файл восстановления %1.").arg(recoveryFile));
        if (!path.isEmpty())
            main.OpenFile(path);
        return;
    }
}

} // namespace orrelis
