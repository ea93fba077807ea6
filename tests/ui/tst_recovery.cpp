// The recovery file of the galaxy window: written while the galaxy has unsaved changes, gone when they
// are saved or given up, offered at the next start; and the backup of the original at the first save.

#include "EditorFixture.h"

#include "core/GameDataLoader.h"
#include "core/RecoveryFile.h"
#include "core/SectorOperations.h"
#include "core/UndoStack.h"
#include "ui/Recovery.h"

#include <QFileInfo>
#include <QtTest>

#include <unistd.h>

using namespace orrelis;

namespace {

std::string Local(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

Bytes FileBytes(const QString& path) {
    Bytes bytes;
    ReadWholeFile(Local(path), bytes);
    return bytes;
}

std::unique_ptr<Universe> Loaded(const QString& path) {
    auto world = std::make_unique<Universe>();
    Bytes image;
    LoadGameData(Local(path), image, *world);
    return world;
}

// The demo galaxy opened in an editor with a recovery folder of its own.
struct RecoveringEditor {
    EditorFixture Editor;
    QTemporaryDir Cache;
    std::unique_ptr<Recovery> Keeper;

    explicit RecoveringEditor(const QString& cache = QString()) {
        Keeper = std::make_unique<Recovery>(*Editor.App, cache.isEmpty() ? Cache.path() : cache);
        Keeper->SetWriteInterval(10);
    }
    QString RecoveryFile() const { return Keeper->OwnFile(); }
    // A recovery file of the cache folder named `id`.
    QString CacheFile(const QString& id) const {
        return QFileInfo(Keeper->OwnFile()).dir().filePath(id + QStringLiteral(".recovery"));
    }
    // Two changes: a new sector at an empty cell and the name of that cell.
    void Edit() {
        TMainForm& m = Editor.Main();
        m.SelectCell(4, 3);
        m.EditNew();
        CellTexts texts = Editor.App->Doc().TextsOfCell(CellIndex(4, 3));
        texts.Name = "Nova";
        Editor.App->Push(std::make_unique<SetCellTexts>(CellIndex(4, 3), texts),
                         QStringLiteral("Свойства сектора"), GridCell{4, 3});
    }
};

// A recovery file made the way the editor makes one, for `dataFile` opened as `opened` and edited (a
// new sector at `x`, 3), left by an editor that no longer runs.
void WriteRecoveryFile(const QString& path, const QString& dataFile, const Bytes& opened, int x = 4,
                       std::int64_t writtenAt = 1767225600) {
    auto world = std::make_unique<Universe>();
    LoadGameDataImage(opened, *world);
    NewSector(*world, x, 3);
    const TextDescriptions texts;
    const RecoveryState state = *MakeRecoveryState(Local(dataFile), writtenAt, opened, *world, texts);
    QVERIFY(WriteFileAtomically(Local(path), EncodeRecoveryFile(state)));
}

} // namespace

class TestRecovery : public QObject {
    Q_OBJECT
private slots:
    void keptWhileModifiedAndGoneOnSave();
    void goneWhenTheChangesAreGivenUp();
    void recoveredAtTheNextStart();
    void changedDataFileIsToldAndDeleteRemovesTheFile();
    void anotherDataFilesChangesAreNotOffered();
    void aRunningEditorsChangesAreNotOffered();
    void unreadableFilesAreSetAside();
    void aNewerEditorsFileIsLeftAlone();
    void twoEditorsOnOneFileKeepTheirOwnChanges();
    void aKeptFileIsOfferedAgain();
    void aHugeDataFileIsRefusedUnread();
    void leftoversOfKilledWritesAreRemoved();
    void firstSaveKeepsTheOriginal();
    void failedBackupStopsTheSave();
};

void TestRecovery::keptWhileModifiedAndGoneOnSave() {
    RecoveringEditor r;
    QVERIFY(r.Editor.OpenDemo());
    const QString file = r.RecoveryFile();
    QSignalSpy written(r.Keeper.get(), &Recovery::written);
    r.Edit();
    QTRY_COMPARE(written.count(), 1);
    QCOMPARE(written.first().first().toString(), file);

    RecoveryState state;
    QCOMPARE(DecodeRecoveryFile(FileBytes(file), state), RecoveryReadStatus::Read);
    QCOMPARE(QFile::decodeName(QByteArray::fromStdString(state.DataFile)), r.Editor.DemoPath());
    QCOMPARE(state.BaseChecksum, Crc32(FileBytes(r.Editor.DemoPath())));
    auto world = Loaded(r.Editor.DemoPath());
    TextDescriptions texts;
    QVERIFY(ApplyRecoveredState(state, *world, texts));
    QVERIFY(world->Sectors == r.Editor.App->World().Sectors);
    QCOMPARE(texts.CellName(CellIndex(4, 3)), std::string("Nova"));

    r.Editor.Main().FileSave();
    QVERIFY(!r.Editor.App->Modified());
    r.Keeper->WaitForWriter();
    QVERIFY(!QFile::exists(file));
}

void TestRecovery::goneWhenTheChangesAreGivenUp() {
    RecoveringEditor r;
    QVERIFY(r.Editor.OpenDemo());
    QSignalSpy written(r.Keeper.get(), &Recovery::written);
    r.Edit();
    QTRY_COMPARE(written.count(), 1);
    r.Editor.Script->SaveAnswers << Messages::SaveAnswer::Discard;
    QVERIFY(r.Editor.Main().close());
    r.Keeper->Finish();
    QVERIFY(!QFile::exists(r.RecoveryFile()));
    QCOMPARE(FileBytes(r.Editor.DemoPath()), NewDemoDataFileImage());
}

void TestRecovery::recoveredAtTheNextStart() {
    QTemporaryDir cache;
    RecoveringEditor first(cache.path());
    QVERIFY(first.Editor.OpenDemo());
    const QString demo = first.Editor.DemoPath();
    QSignalSpy written(first.Keeper.get(), &Recovery::written);
    first.Edit();
    QTRY_COMPARE(written.count(), 1);
    const auto edited = std::make_unique<Universe>(first.Editor.App->World());
    // The run ends without a word: its recovery file stays.
    first.Keeper.reset();

    RecoveringEditor next(cache.path());
    next.Editor.Script->RecoveryAnswers << Messages::RecoveryAnswer::Recover;
    next.Keeper->OpenAtStart(next.Editor.Main(), demo);
    QCOMPARE(next.Editor.Script->RecoveryQuestions.size(), 1);
    const QString question = next.Editor.Script->RecoveryQuestions.first();
    QVERIFY2(question.startsWith(QStringLiteral("Найдены несохранённые изменения карты ") + demo + " от "),
             qPrintable(question));
    QVERIFY2(question.endsWith(QStringLiteral(". Восстановить?")), qPrintable(question));
    QCOMPARE(next.Editor.App->CurrentFileName(), demo);
    QVERIFY(next.Editor.App->Modified());
    QVERIFY(next.Editor.App->World().Sectors == edited->Sectors);
    QCOMPARE(next.Editor.App->Texts().CellName(CellIndex(4, 3)), std::string("Nova"));

    TMainForm& m = next.Editor.Main();
    QCOMPARE(m.Undo().Index(0), 1u);
    m.EditUndo();
    QVERIFY(next.Editor.App->World().Sectors == Loaded(demo)->Sectors);
    m.EditRedo();
    m.FileSave();
    QVERIFY(!next.Editor.App->Modified());
    QVERIFY(Loaded(demo)->Sectors == edited->Sectors);
    next.Keeper->WaitForWriter();
    QVERIFY(!QFile::exists(next.RecoveryFile()));
}

void TestRecovery::changedDataFileIsToldAndDeleteRemovesTheFile() {
    RecoveringEditor r;
    const QString demo = r.Editor.DemoPath();
    const QString file = r.CacheFile(QStringLiteral("crashed"));
    WriteRecoveryFile(file, demo, NewDataFileImage());
    // "Удалить" asks once more; no asks the first question again.
    r.Editor.Script->RecoveryAnswers << Messages::RecoveryAnswer::Delete << Messages::RecoveryAnswer::Delete;
    r.Editor.Script->YesNoAnswers << false << true;
    r.Keeper->OpenAtStart(r.Editor.Main(), demo);
    QCOMPARE(r.Editor.Script->RecoveryQuestions.size(), 2);
    QCOMPARE(r.Editor.Script->Questions,
             QStringList(2, QStringLiteral("Удалить несохранённые изменения безвозвратно?")));
    QVERIFY2(r.Editor.Script->RecoveryQuestions.first().contains(QStringLiteral("изменился на диске")),
             qPrintable(r.Editor.Script->RecoveryQuestions.first()));
    QVERIFY(!QFile::exists(file));
    QCOMPARE(r.Editor.App->CurrentFileName(), demo);
    QVERIFY(!r.Editor.App->Modified());
    QCOMPARE(FileBytes(demo), NewDemoDataFileImage());
}

void TestRecovery::anotherDataFilesChangesAreNotOffered() {
    RecoveringEditor r;
    const QString other = r.Editor.File(QStringLiteral("other.obj"));
    QVERIFY(WriteFileAtomically(Local(other), NewDemoDataFileImage()));
    const QString file = r.CacheFile(QStringLiteral("other"));
    WriteRecoveryFile(file, other, NewDemoDataFileImage());

    r.Keeper->OpenAtStart(r.Editor.Main(), r.Editor.DemoPath());
    QVERIFY(r.Editor.Script->RecoveryQuestions.isEmpty());
    QCOMPARE(r.Editor.App->CurrentFileName(), r.Editor.DemoPath());

    // Started without a file, the editor offers the changes it has; the saved file keeps them for later.
    r.Keeper->OpenAtStart(r.Editor.Main(), QString());
    QCOMPARE(r.Editor.Script->RecoveryQuestions.size(), 1);
    QVERIFY(r.Editor.Script->RecoveryQuestions.first().contains(other));
    QVERIFY(!r.Editor.Script->RecoveryQuestions.first().contains(QStringLiteral("изменился")));
    QCOMPARE(r.Editor.App->CurrentFileName(), other);
    QVERIFY(!r.Editor.App->Modified());
    QVERIFY(QFile::exists(file));
    r.Keeper->Finish();
    QVERIFY(QFile::exists(file));
}

void TestRecovery::aRunningEditorsChangesAreNotOffered() {
    RecoveringEditor r;
    const QString file = r.CacheFile(QStringLiteral("running"));
    WriteRecoveryFile(file, r.Editor.DemoPath(), NewDemoDataFileImage());
    // Another editor that still runs holds the lock of its file.
    RecoveryLock running;
    QVERIFY(running.TryLock(LockFileOf(Local(file))));
    r.Keeper->OpenAtStart(r.Editor.Main(), QString());
    r.Keeper->OpenAtStart(r.Editor.Main(), r.Editor.DemoPath());
    QVERIFY(r.Editor.Script->RecoveryQuestions.isEmpty());
    QVERIFY(r.Editor.Script->Errors.isEmpty());
    QVERIFY(QFile::exists(file));
    QCOMPARE(r.Editor.App->CurrentFileName(), r.Editor.DemoPath());
}

void TestRecovery::unreadableFilesAreSetAside() {
    RecoveringEditor r;
    Bytes good = EncodeRecoveryFile(RecoveryState{});
    QByteArray damaged(reinterpret_cast<const char*>(good.data()), static_cast<int>(good.size()) - 1);
    QByteArray older = damaged;
    older[static_cast<int>(RecoveryMagic.size())] = 0;
    const struct {
        QString Name;
        QByteArray Contents;
        QString Reason;
    } cases[] = {
        {QStringLiteral("damaged"), damaged, QStringLiteral("повреждён")},
        {QStringLiteral("foreign"), QByteArray("some notes\n"), QStringLiteral("не файл восстановления")},
        {QStringLiteral("older"), older, QStringLiteral("прежней версией")},
        {QStringLiteral("cut"), damaged.left(10), QStringLiteral("повреждён")},
        {QStringLiteral("huge"), damaged, QStringLiteral("больше любого файла восстановления")},
    };
    for (const auto& c : cases)
        QVERIFY(WriteFileAtomically(Local(r.CacheFile(c.Name)), c.Contents.toStdString()));
    QFile huge(r.CacheFile(QStringLiteral("huge")));
    QVERIFY(huge.resize(qint64(1) << 40)); // sparse: a terabyte that takes no room
    // Twenty more damaged ones, and a file set aside earlier, which keeps its name.
    for (int k = 0; k < 20; ++k)
        QVERIFY(WriteFileAtomically(Local(r.CacheFile(QStringLiteral("many-%1").arg(k))), damaged.toStdString()));
    QVERIFY(WriteFileAtomically(Local(r.CacheFile(QStringLiteral("damaged"))) + ".unreadable", std::string("older")));

    // A checksum that does not match shows when the file is read whole, as it is offered.
    const QString flipped = r.CacheFile(QStringLiteral("flipped"));
    WriteRecoveryFile(flipped, r.Editor.DemoPath(), NewDemoDataFileImage());
    Bytes flippedBytes = FileBytes(flipped);
    flippedBytes.back() ^= 1;
    QVERIFY(WriteFileAtomically(Local(flipped), flippedBytes));

    r.Keeper->OpenAtStart(r.Editor.Main(), r.Editor.DemoPath());
    QCOMPARE(r.Editor.Script->Errors.size(), 2);
    QVERIFY2(r.Editor.Script->Errors[1].contains(flipped + QStringLiteral(" повреждён")),
             qPrintable(r.Editor.Script->Errors[1]));
    QVERIFY(!QFile::exists(flipped));
    const QString message = r.Editor.Script->Errors.first();
    for (const auto& c : cases) {
        const QString file = r.CacheFile(c.Name);
        const QStringList lines = message.split(QLatin1Char('\n')).filter(file + QStringLiteral(": "));
        QVERIFY2(lines.size() == 1 && lines.first().contains(c.Reason), qPrintable(message));
        QVERIFY(!QFile::exists(file));
    }
    QCOMPARE(message.count(QStringLiteral("many-")), 40); // the name, and the name it was given
    QVERIFY(r.Editor.Script->RecoveryQuestions.isEmpty());
    const QString aside = r.CacheFile(QStringLiteral("damaged")) + ".unreadable";
    QCOMPARE(FileBytes(aside + "-1"), Bytes(damaged.begin(), damaged.end()));
    QCOMPARE(FileBytes(aside), Bytes({'o', 'l', 'd', 'e', 'r'}));
    QCOMPARE(r.Editor.App->CurrentFileName(), r.Editor.DemoPath());

    // Next time nothing is reported.
    r.Keeper->OpenAtStart(r.Editor.Main(), r.Editor.DemoPath());
    QCOMPARE(r.Editor.Script->Errors.size(), 2);
}

// A newer editor's file is not this editor's to judge: it stays as it is, and the user is told.
void TestRecovery::aNewerEditorsFileIsLeftAlone() {
    RecoveringEditor r;
    const QString file = r.CacheFile(QStringLiteral("newer"));
    WriteRecoveryFile(file, r.Editor.DemoPath(), NewDemoDataFileImage());
    Bytes bytes = FileBytes(file);
    bytes[RecoveryMagic.size()] = RecoveryVersion + 1;
    QVERIFY(WriteFileAtomically(Local(file), bytes));
    for (int run = 0; run < 2; ++run) {
        r.Keeper->OpenAtStart(r.Editor.Main(), r.Editor.DemoPath());
        QCOMPARE(r.Editor.Script->Errors.size(), run + 1);
        QVERIFY2(r.Editor.Script->Errors.last().contains(QStringLiteral("более новой версией")) &&
                     r.Editor.Script->Errors.last().contains(file),
                 qPrintable(r.Editor.Script->Errors.last()));
        QCOMPARE(FileBytes(file), bytes);
    }
    QVERIFY(r.Editor.Script->RecoveryQuestions.isEmpty());
}

// Two editors on one data file keep a file each: a save in one takes nothing of the other's, and after a
// crash of both, both are offered, newest first.
void TestRecovery::twoEditorsOnOneFileKeepTheirOwnChanges() {
    QTemporaryDir cache;
    RecoveringEditor first(cache.path());
    RecoveringEditor second(cache.path());
    QVERIFY(first.Editor.OpenDemo());
    const QString demo = first.Editor.DemoPath();
    // The second opens the first one's data file: it is told, and opens it anyway.
    second.Editor.Script->YesNoAnswers << true;
    QVERIFY(second.Editor.Main().OpenFile(demo));
    QCOMPARE(second.Editor.Script->Questions.size(), 1);
    QVERIFY2(second.Editor.Script->Questions.first().startsWith(
                 QStringLiteral("Файл уже открыт в другом окне редактора: ") + demo),
             qPrintable(second.Editor.Script->Questions.first()));
    QVERIFY(first.RecoveryFile() != second.RecoveryFile());

    QSignalSpy firstWritten(first.Keeper.get(), &Recovery::written);
    QSignalSpy secondWritten(second.Keeper.get(), &Recovery::written);
    first.Editor.Main().SelectCell(4, 3);
    first.Editor.Main().EditNew();
    QTRY_COMPARE(firstWritten.count(), 1);
    second.Editor.Main().SelectCell(4, 4);
    second.Editor.Main().EditNew();
    QTRY_COMPARE(secondWritten.count(), 1);
    // The crash of both: their locks go, their files stay.
    first.Keeper.reset();
    second.Keeper.reset();

    RecoveringEditor next(cache.path());
    next.Editor.Script->RecoveryAnswers << Messages::RecoveryAnswer::OpenSaved
                                        << Messages::RecoveryAnswer::Recover;
    next.Keeper->OpenAtStart(next.Editor.Main(), demo);
    QCOMPARE(next.Editor.Script->RecoveryQuestions.size(), 2);
    SectorRecord sector;
    // The one offered first was kept, the other recovered (both were written within the same second).
    QVERIFY(FindSectorAt(next.Editor.App->World(), 4, 3, sector) !=
            FindSectorAt(next.Editor.App->World(), 4, 4, sector));
    QVERIFY(next.Editor.App->Modified());
    // One was recovered and is this run's now; the other stays for the next start.
    RecoveringEditor last(cache.path());
    last.Keeper->OpenAtStart(last.Editor.Main(), demo);
    QCOMPARE(last.Editor.Script->RecoveryQuestions.size(), 1);
}

// "Открыть сохранённую" keeps the changes until the user recovers or deletes them: the new run's edits and
// its "Не сохранять" leave them alone, and the next start offers them again.
void TestRecovery::aKeptFileIsOfferedAgain() {
    QTemporaryDir cache;
    RecoveringEditor r(cache.path());
    const QString demo = r.Editor.DemoPath();
    const QString kept = r.CacheFile(QStringLiteral("crashed"));
    WriteRecoveryFile(kept, demo, NewDemoDataFileImage());
    const Bytes keptBytes = FileBytes(kept);
    r.Keeper->OpenAtStart(r.Editor.Main(), demo);
    QCOMPARE(r.Editor.Script->RecoveryQuestions.size(), 1);
    QSignalSpy written(r.Keeper.get(), &Recovery::written);
    r.Edit();
    QTRY_COMPARE(written.count(), 1);
    QVERIFY(written.first().first().toString() != kept);
    r.Editor.Script->SaveAnswers << Messages::SaveAnswer::Discard;
    QVERIFY(r.Editor.Main().close());
    r.Keeper->Finish();
    QCOMPARE(FileBytes(kept), keptBytes);

    RecoveringEditor next(cache.path());
    next.Keeper->OpenAtStart(next.Editor.Main(), demo);
    QCOMPARE(next.Editor.Script->RecoveryQuestions.size(), 1);
}

// The editor's Open refuses a data file larger than the layout can describe, without reading it.
void TestRecovery::aHugeDataFileIsRefusedUnread() {
    EditorFixture f;
    QFile huge(f.File(QStringLiteral("huge.obj")));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    QVERIFY(huge.resize(qint64(64) << 30));
    huge.close();
    QVERIFY(!f.Main().OpenFile(huge.fileName()));
    QCOMPARE(f.Script->Errors.size(), 1);
    QVERIFY2(f.Script->Errors.first().contains(QStringLiteral("больше, чем может быть файл такого вида")),
             qPrintable(f.Script->Errors.first()));
}

// What writes killed in an earlier run left (hidden files of the writer whose lock is free) goes when the
// editor starts, from the recovery folder, and when it opens a data file, from the folders its saves write.
void TestRecovery::leftoversOfKilledWritesAreRemoved() {
    EditorFixture f;
    QTemporaryDir cache;
    const QString inCache = cache.path() + QStringLiteral("/.0123456789abcdef.recovery.orrelis-Ab12Cd");
    const QString beside = f.File(QStringLiteral(".demo.obj.orrelis-Zz99Yy"));
    const QString notTheWriters = f.File(QStringLiteral(".demo.obj.orrelis-notes"));
    // Written plainly: a write of the editor's own would clear the folder first.
    for (const QString& path : {inCache, beside, notTheWriters}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("half") == 4);
    }
    Recovery keeper(*f.App, cache.path());
    QVERIFY(!QFile::exists(inCache));
    QVERIFY(QFile::exists(beside));
    QVERIFY(f.OpenDemo());
    QVERIFY(!QFile::exists(beside));
    QVERIFY(QFile::exists(notTheWriters));
}

void TestRecovery::firstSaveKeepsTheOriginal() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    const Bytes original = FileBytes(f.DemoPath());
    const Bytes texts = FileBytes(f.File(QStringLiteral("44001.txt")));
    TMainForm& m = f.Main();
    m.SelectCell(4, 3);
    m.EditNew();
    m.FileSave();
    QVERIFY(!f.App->Modified());
    QCOMPARE(FileBytes(f.DemoPath() + ".bak"), original);
    QCOMPARE(FileBytes(f.File(QStringLiteral("44001.txt.bak"))), texts);
    m.EditDelete();
    m.FileSave();
    QCOMPARE(FileBytes(f.DemoPath() + ".bak"), original);
}

void TestRecovery::failedBackupStopsTheSave() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    QVERIFY(QDir().mkdir(f.DemoPath() + ".bak"));
    f.Main().SelectCell(4, 3);
    f.Main().EditNew();
    f.Main().FileSave();
    QCOMPARE(f.Script->Errors.size(), 1);
    // One sentence that names the data file and the backup once each, with the system's reason.
    QCOMPARE(f.Script->Errors.first(), QStringLiteral("Файл %1 не сохранён: резервная копия %1.bak не "
                                                      "записана: это папка, а не файл")
                                           .arg(f.DemoPath()));
    QVERIFY(f.App->Modified());
    QCOMPARE(FileBytes(f.DemoPath()), NewDemoDataFileImage());
}

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
