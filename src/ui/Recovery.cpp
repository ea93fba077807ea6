#include "ui/Recovery.h"

#include "core/GameDataLayout.h"
#include "ui/EditorApp.h"
#include "ui/Main.h"
#include "ui/Messages.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QStringList>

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
    // A name of its own, held by its lock from now until the end of the run. Without a lock (a folder
    // that cannot be made) the file is still written; another editor may then offer it while this one
    // runs, which loses nothing.
    MakePrivateFolder(LocalPath(folder_));
    RemoveWriteLeftovers(LocalPath(folder_));
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string id = NewRecoveryId();
        own_ = QDir(folder_).filePath(FromLocalPath(id + std::string(RecoveryFileSuffix)));
        if (!QFileInfo::exists(own_) && lock_.TryLock(LockFileOf(LocalPath(own_))))
            break;
    }
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &Recovery::WriteNow);
    connect(&app_, &EditorApp::universeChanged, this, &Recovery::Changed);
    connect(&app_, &EditorApp::modifiedChanged, this, &Recovery::ModifiedChanged);
    // Another data file replaces the galaxy only once its changes were saved or given up.
    connect(&app_, &EditorApp::universeReplaced, this, [this] {
        RemoveOwn();
        PublishOpenFile();
    });
    app_.SetOpenCheck([this](const QString& dataFile) { return MayOpen(dataFile); });
}

Recovery::~Recovery() {
    app_.SetOpenCheck({});
}

QString Recovery::DefaultFolder() {
    // A relative XDG_CACHE_HOME is not valid and is ignored.
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (cache.isEmpty() || QDir::isRelativePath(cache))
        cache = QDir::homePath() + QStringLiteral("/.cache");
    return cache + QStringLiteral("/orrelis-map-editor/recovery");
}

void Recovery::Changed() {
    // The first change since the last write starts the clock; later ones ride along, so that steady
    // editing writes once per interval.
    if (app_.Modified() && !timer_.isActive())
        timer_.start(interval_);
}

void Recovery::ModifiedChanged(bool modified) {
    // A save under another name changes the data file that this editor has open.
    PublishOpenFile();
    if (modified)
        return;
    timer_.stop();
    RemoveOwn();
}

void Recovery::PublishOpenFile() {
    const std::string dataFile =
        app_.CurrentFileName().isEmpty() ? std::string() : CanonicalPath(app_.CurrentFileName()).toStdString();
    if (dataFile == published_)
        return;
    lock_.SetDataFile(dataFile);
    published_ = dataFile;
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
    PublishOpenFile();
    writer_->Write(own_, std::make_unique<RecoveryState>(std::move(*state)));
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
    writer_->Remove(own_);
}

void Recovery::Finish() {
    timer_.stop();
    RemoveOwn();
    writer_->Wait();
    lock_.Remove();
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

QString Recovery::SetAside(const QString& path) {
    const std::string name = LocalPath(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = FromLocalPath(SetAsideFileName(name, attempt));
        if (!QFileInfo::exists(candidate))
            return QFile::rename(path, candidate) ? candidate : QString();
    }
    return {};
}

bool Recovery::MayOpen(const QString& dataFile) {
    const std::string wanted = CanonicalPath(dataFile).toStdString();
    const QFileInfoList entries = QDir(folder_).entryInfoList(
        {QStringLiteral("*") + QString::fromLatin1(LockFileSuffix.data(), LockFileSuffix.size())}, QDir::Files);
    for (const QFileInfo& entry : entries) {
        const std::string lockFile = LocalPath(entry.filePath());
        if (lockFile == lock_.Path())
            continue;
        if (DataFileOfRunningEditor(lockFile) == wanted)
            return app_.Msg().AskYesNo(
                nullptr, tr("Файл уже открыт в другом окне редактора: %1.\nИзменения, сохранённые в одном "
                            "окне, другое окно затрёт своими. Всё равно открыть его здесь?")
                             .arg(QDir::toNativeSeparators(dataFile)));
    }
    return true;
}

bool Recovery::Offer(TMainForm& main, const QString& path, RecoveryLock& lock, const RecoveryHeader& header,
                     const QString& dataFile, bool& openSaved) {
    QString question =
        tr("Найдены несохранённые изменения карты %1 от %2. Восстановить?")
            .arg(QDir::toNativeSeparators(dataFile),
                 QLocale().toString(QDateTime::fromSecsSinceEpoch(header.WrittenAt), QLocale::ShortFormat));
    RecoveryState state;
    const RecoveryReadStatus status = ReadRecoveryFile(LocalPath(path), state);
    if (status != RecoveryReadStatus::Read) {
        const QString aside = SetAside(path);
        lock.Remove();
        app_.Msg().Error(&main, aside.isEmpty() ? tr("Файл восстановления %1 повреждён; переименовать его не "
                                                     "удалось.")
                                                      .arg(path)
                                                : tr("Файл восстановления %1 повреждён. Он переименован в %2 и "
                                                     "больше не предлагается.")
                                                      .arg(path, aside));
        return false;
    }
    Bytes onDisk;
    if (!ReadWholeFile(LocalPath(dataFile), onDisk, nullptr, Layout::MaxFileSize))
        question += QStringLiteral("\n\n") + tr("Файл карты не найден: изменения можно восстановить, только "
                                                "когда он снова на месте.");
    else if (Crc32(onDisk) != state.BaseChecksum)
        question += QStringLiteral("\n\n") + tr("Файл карты изменился на диске после записи этих изменений: "
                                                "восстановленная галактика заменит галактику нового файла.");
    for (;;) {
        switch (app_.Msg().AskRecovery(&main, question)) {
        case Messages::RecoveryAnswer::Recover:
            // A data file that does not open keeps its recovery file for another try.
            if (!main.OpenFile(dataFile))
                return true;
            if (!RestoreState(state)) {
                const QString aside = SetAside(path);
                lock.Remove();
                app_.Msg().Error(&main, tr("Галактика файла восстановления %1 не читается. Он переименован в "
                                           "%2 и больше не предлагается.")
                                            .arg(path, aside));
                return true;
            }
            // This run takes the file over as its own, with its lock.
            lock_.Remove();
            lock_ = std::move(lock);
            own_ = path;
            published_.clear();
            PublishOpenFile();
            return true;
        case Messages::RecoveryAnswer::OpenSaved:
            openSaved = true;
            return false;
        case Messages::RecoveryAnswer::Delete:
            if (!app_.Msg().AskYesNo(&main, tr("Удалить несохранённые изменения безвозвратно?")))
                continue;
            if (!QFile::remove(path))
                app_.Msg().Error(&main, tr("Не удалось удалить файл восстановления %1.").arg(path));
            else
                lock.Remove();
            return false;
        }
    }
}

void Recovery::OpenAtStart(TMainForm& main, const QString& path) {
    // Only the headers are read here; the lock of each file found is held until the question about it
    // has been answered, so that two editors starting at once never offer the same file.
    std::vector<RecoveryCandidate> candidates;
    std::vector<RecoveryHeader> headers;
    std::vector<RecoveryLock> locks;
    QStringList unreadable, newer;
    const QFileInfoList entries = QDir(folder_).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const std::string file = LocalPath(entry.filePath());
        if (!IsRecoveryFileName(LocalPath(entry.fileName())) || entry.filePath() == own_)
            continue;
        RecoveryLock lock;
        // Another editor that still runs keeps its file up to date itself.
        if (!lock.TryLock(LockFileOf(file)))
            continue;
        // Its editor ended: it has no data file open any more.
        lock.SetDataFile(std::string());
        RecoveryHeader header;
        QString why;
        switch (ReadRecoveryHeader(file, header)) {
        case RecoveryReadStatus::Read:
            candidates.push_back({file, CanonicalPath(FromLocalPath(header.DataFile)).toStdString(),
                                  header.WrittenAt});
            headers.push_back(std::move(header));
            locks.push_back(std::move(lock));
            continue;
        case RecoveryReadStatus::NewerVersion:
            newer << QDir::toNativeSeparators(entry.filePath());
            continue;
        case RecoveryReadStatus::Unreadable:
            why = tr("его нельзя прочитать");
            break;
        case RecoveryReadStatus::Foreign:
            why = tr("это не файл восстановления редактора");
            break;
        case RecoveryReadStatus::OlderVersion:
            why = tr("он записан прежней версией редактора");
            break;
        case RecoveryReadStatus::Damaged:
            why = tr("он повреждён");
            break;
        case RecoveryReadStatus::TooLarge:
            why = tr("он больше любого файла восстановления");
            break;
        }
        const QString aside = SetAside(entry.filePath());
        if (!aside.isEmpty())
            lock.Remove();
        unreadable << (aside.isEmpty() ? tr("%1: %2; переименовать его не удалось").arg(entry.filePath(), why)
                                       : tr("%1: %2; переименован в %3").arg(entry.filePath(), why, aside));
    }
    if (!unreadable.isEmpty())
        app_.Msg().Error(&main, tr("Файлы восстановления не читаются и больше не предлагаются:\n%1")
                                    .arg(unreadable.join(QLatin1Char('\n'))));
    if (!newer.isEmpty())
        app_.Msg().Error(&main, tr("Файлы восстановления записаны более новой версией редактора; откройте их "
                                   "в ней. Они оставлены как есть:\n%1")
                                    .arg(newer.join(QLatin1Char('\n'))));

    const std::vector<std::size_t> offers =
        ChooseRecoveryOffers(candidates, path.isEmpty() ? std::string() : CanonicalPath(path).toStdString());
    bool openSaved = false;
    for (const std::size_t k : offers)
        if (Offer(main, FromLocalPath(candidates[k].FileName), locks[k], headers[k],
                  path.isEmpty() ? FromLocalPath(headers[k].DataFile) : path, openSaved))
            return;
    if (openSaved && path.isEmpty())
        main.OpenFile(FromLocalPath(headers[offers.front()].DataFile));
    else if (!path.isEmpty())
        main.OpenFile(path);
}

} // namespace orrelis
