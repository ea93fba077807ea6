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
    QString RecoveryFile(const QString& dataFile) const { return Keeper->FileFor(dataFile); }
    // Two changes: a new sector at an empty cell and the name of that cell.
    void Edit() {
        TMainForm& m = Editor.Main();
        m.SelectCell(4, 3);
        m.EditNew();
        Editor.App->Texts().SetCellName(CellIndex(4, 3), "Nova");
        Editor.App->CommitChange(QStringLiteral("Свойства сектора"));
    }
};

// A recovery file made the way the editor makes one, for `dataFile` opened as `opened` and edited.
// Written by `writer` (by default an editor that no longer runs).
void WriteRecoveryFile(const QString& path, const QString& dataFile, const Bytes& opened,
                       const ProcessIdentity& writer = {}) {
    auto world = std::make_unique<Universe>();
    LoadGameDataImage(opened, *world);
    NewSector(*world, 4, 3);
    const TextDescriptions texts;
    RecoveryState state = *MakeRecoveryState(Local(dataFile), 1767225600, opened, *world, texts);
    state.Writer = writer;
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
    void unreadableFilesAreSetAside_data();
    void unreadableFilesAreSetAside();
    void firstSaveKeepsTheOriginal();
    void failedBackupStopsTheSave();
};

void TestRecovery::keptWhileModifiedAndGoneOnSave() {
    RecoveringEditor r;
    QVERIFY(r.Editor.OpenDemo());
    const QString file = r.RecoveryFile(r.Editor.DemoPath());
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
    QVERIFY(!QFile::exists(r.RecoveryFile(r.Editor.DemoPath())));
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
    QVERIFY(!QFile::exists(next.RecoveryFile(demo)));
}

void TestRecovery::changedDataFileIsToldAndDeleteRemovesTheFile() {
    RecoveringEditor r;
    const QString demo = r.Editor.DemoPath();
    const QString file = r.RecoveryFile(demo);
    WriteRecoveryFile(file, demo, NewDataFileImage());
    r.Editor.Script->RecoveryAnswers << Messages::RecoveryAnswer::Delete;
    r.Keeper->OpenAtStart(r.Editor.Main(), demo);
    QCOMPARE(r.Editor.Script->RecoveryQuestions.size(), 1);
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
    const QString file = r.RecoveryFile(other);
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
    const QString file = r.RecoveryFile(r.Editor.DemoPath());
    // The test's parent stands for another editor that still runs.
    WriteRecoveryFile(file, r.Editor.DemoPath(), NewDemoDataFileImage(), IdentityOfProcess(::getppid()));
    r.Keeper->OpenAtStart(r.Editor.Main(), QString());
    r.Keeper->OpenAtStart(r.Editor.Main(), r.Editor.DemoPath());
    QVERIFY(r.Editor.Script->RecoveryQuestions.isEmpty());
    QVERIFY(r.Editor.Script->Errors.isEmpty());
    QVERIFY(QFile::exists(file));
    QCOMPARE(r.Editor.App->CurrentFileName(), r.Editor.DemoPath());
}

void TestRecovery::unreadableFilesAreSetAside_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("reason");
    Bytes good = EncodeRecoveryFile(RecoveryState{});
    QByteArray damaged(reinterpret_cast<const char*>(good.data()), static_cast<int>(good.size()));
    damaged[damaged.size() - 1] = static_cast<char>(damaged[damaged.size() - 1] ^ 1);
    QByteArray newer(reinterpret_cast<const char*>(good.data()), static_cast<int>(good.size()));
    newer[static_cast<int>(RecoveryMagic.size())] = 9;
    QTest::newRow("damaged") << damaged << QStringLiteral("повреждён");
    QTest::newRow("foreign") << QByteArray("some notes\n") << QStringLiteral("не файл восстановления");
    QTest::newRow("other version") << newer << QStringLiteral("другой версией");
    QTest::newRow("cut") << damaged.left(10) << QStringLiteral("повреждён");
}

void TestRecovery::unreadableFilesAreSetAside() {
    QFETCH(QByteArray, contents);
    QFETCH(QString, reason);
    RecoveringEditor r;
    const QString file = r.RecoveryFile(r.Editor.DemoPath());
    QVERIFY(WriteFileAtomically(Local(file), contents.toStdString()));
    // A file set aside earlier keeps its name.
    QVERIFY(WriteFileAtomically(Local(file) + ".unreadable", std::string("older")));

    r.Keeper->OpenAtStart(r.Editor.Main(), r.Editor.DemoPath());
    QCOMPARE(r.Editor.Script->Errors.size(), 1);
    QVERIFY2(r.Editor.Script->Errors.first().contains(reason), qPrintable(r.Editor.Script->Errors.first()));
    QVERIFY(r.Editor.Script->RecoveryQuestions.isEmpty());
    QVERIFY(!QFile::exists(file));
    QCOMPARE(FileBytes(file + ".unreadable-1"), Bytes(contents.begin(), contents.end()));
    QCOMPARE(FileBytes(file + ".unreadable"), Bytes({'o', 'l', 'd', 'e', 'r'}));
    QCOMPARE(r.Editor.App->CurrentFileName(), r.Editor.DemoPath());

    // Next time nothing is reported.
    r.Keeper->OpenAtStart(r.Editor.Main(), r.Editor.DemoPath());
    QCOMPARE(r.Editor.Script->Errors.size(), 1);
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
