// The game folder: an installed copy lives in a program folder that the user cannot write. The reference
// files come from the game folder first, then from the program's folder; the cell texts go back into the
// "44001.txt" that was read, with its backup beside it, and "00749.bod" into the game folder. Where that
// folder cannot be written, the editor asks once and moves the texts to a folder that can be; nothing is
// half-written on the way.

#include "core/GameDataLoader.h"
#include "ui/EditorSettings.h"
#include "ui/GameFolderChoice.h"
#include "ui/SectorProperty.h"

#include "EditorFixture.h"

#include <QStatusBar>

#include <sys/stat.h>
#include <unistd.h>

using namespace orrelis;

namespace {

// Root writes into any folder, so as root the test takes the identity of an ordinary user while it
// writes, and back afterwards.
class OrdinaryUser {
public:
    OrdinaryUser() {
        if (::geteuid() != 0)
            return;
        dropped_ = ::setegid(65534) == 0 && ::seteuid(65534) == 0;
    }
    ~OrdinaryUser() {
        if (dropped_) {
            (void)::seteuid(0);
            (void)::setegid(0);
        }
    }
    bool Ready() const { return ::geteuid() != 0; }

private:
    bool dropped_ = false;
};

void Chmod(const QString& path, mode_t mode) {
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode) == 0);
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A game's texts that name the demo's start sector other than the fixture does.
std::string GameTexts() {
    std::string texts = FixtureTexts();
    texts.replace(texts.find("Vega Harbour"), 12, "Игровой сектор");
    return texts;
}

} // namespace

class TestProgramFolder : public QObject {
    Q_OBJECT
private slots:
    void init();
    void referenceFilesFromTheGameFolderFirst();
    void dataFileBesideItsTextsWritesThere();
    void readOnlyProgramFolder_data();
    void readOnlyProgramFolder();

private:
    QTemporaryDir home_;
};

void TestProgramFolder::init() {
    // Settings and the user's data folder in a folder that the ordinary user may write too.
    QVERIFY(home_.isValid());
    Chmod(home_.path(), 0777);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home_.filePath(QStringLiteral("data"))));
    EditorSettings().SetGameFolder(QString());
}

void TestProgramFolder::referenceFilesFromTheGameFolderFirst() {
    QTemporaryDir game;
    QVERIFY(WriteProgramFile(game.filePath(QStringLiteral("Stations.dat")), ""));
    QVERIFY(QDir(game.path()).mkdir(QStringLiteral("Space")));
    EditorFixture f;
    f.App->SetChosenGameFolder(game.path());
    QVERIFY(f.OpenDemo());
    // The demo lies beside the fixture's texts: its folder is the game folder, whatever was chosen.
    QCOMPARE(f.App->GameFolderPath(), f.Folder.path() + QStringLiteral("/"));

    QTemporaryDir user;
    QVERIFY(QFile::copy(f.DemoPath(), user.filePath(QStringLiteral("galaxy.obj"))));
    QVERIFY(f.Main().OpenFile(user.filePath(QStringLiteral("galaxy.obj"))));
    QCOMPARE(f.App->GameFolderPath(), game.path() + QStringLiteral("/"));
    // No texts in the chosen folder: those of the program's folder, which the save writes back.
    QCOMPARE(f.App->TextsPath(), f.File(QStringLiteral("44001.txt")));
    QCOMPARE(f.App->TexturesFolder(), game.filePath(QStringLiteral("Space")));
    f.Main().FileSave00749();
    QVERIFY(QFile::exists(game.filePath(QStringLiteral("00749.bod"))));
    QVERIFY(!QFile::exists(f.File(QStringLiteral("00749.bod"))));
    QVERIFY(f.Main().statusBar()->currentMessage().contains(game.filePath(QStringLiteral("00749.bod"))));
}

void TestProgramFolder::dataFileBesideItsTextsWritesThere() {
    EditorFixture f;
    QTemporaryDir game;
    QVERIFY(WriteProgramFile(game.filePath(QStringLiteral("44001.txt")), GameTexts()));
    const QString galaxy = game.filePath(QStringLiteral("galaxy.obj"));
    QVERIFY(QFile::copy(f.DemoPath(), galaxy));
    const QByteArray programTexts = Contents(f.File(QStringLiteral("44001.txt")));

    QVERIFY(f.Main().OpenFile(galaxy));
    QCOMPARE(f.App->TextsPath(), game.filePath(QStringLiteral("44001.txt")));
    // The game's own name of the start sector, read from its texts.
    QCOMPARE(f.Main().StatusText(1), QStringLiteral("Игровой сектор"));

    f.Main().EditDelete();
    f.Main().FileSave();
    QVERIFY2(f.Script->Errors.isEmpty(), qPrintable(f.Script->Errors.join('\n')));
    QVERIFY(f.Script->FolderQuestions.isEmpty());
    QVERIFY(QFile::exists(game.filePath(QStringLiteral("44001.txt.bak"))));
    QVERIFY(QFile::exists(game.filePath(QStringLiteral("galaxy.obj.bak"))));
    QCOMPARE(Contents(f.File(QStringLiteral("44001.txt"))), programTexts);
    QVERIFY(!QFile::exists(f.File(QStringLiteral("44001.txt.bak"))));
    f.Main().FileSave00749();
    QVERIFY(QFile::exists(game.filePath(QStringLiteral("00749.bod"))));
}

void TestProgramFolder::readOnlyProgramFolder_data() {
    QTest::addColumn<Messages::FolderAnswer>("answer");
    QTest::newRow("copy the texts") << Messages::FolderAnswer::CopyTexts;
    QTest::newRow("choose a game folder") << Messages::FolderAnswer::ChooseFolder;
    QTest::newRow("cancel") << Messages::FolderAnswer::Cancel;
}

void TestProgramFolder::readOnlyProgramFolder() {
    QFETCH(Messages::FolderAnswer, answer);
    EditorFixture f;
    QTemporaryDir user;
    QTemporaryDir chosen;
    const QString galaxy = user.filePath(QStringLiteral("galaxy.obj"));
    QVERIFY(QFile::copy(f.DemoPath(), galaxy));
    Chmod(user.path(), 0777);
    Chmod(chosen.path(), 0777);
    Chmod(galaxy, 0666);
    QVERIFY(f.Main().OpenFile(galaxy));
    f.Main().EditDelete();
    QVERIFY(f.App->Modified());
    const QByteArray before = Contents(galaxy);
    const QByteArray programTexts = Contents(f.File(QStringLiteral("44001.txt")));
    f.Script->FolderAnswers = {answer};
    f.Script->FolderNames = {chosen.path()};

    Chmod(f.Folder.path(), 0555);
    {
        OrdinaryUser user;
        if (!user.Ready())
            QSKIP("cannot take the identity of an ordinary user here");
        f.Main().FileSave();
        f.Main().FileSave00749();
    }
    Chmod(f.Folder.path(), 0755);

    // One question names the folder and the way out; the program's folder stays as it was.
    QVERIFY(!f.Script->FolderQuestions.isEmpty());
    QVERIFY(f.Script->FolderQuestions.first().contains(f.Folder.path()));
    QVERIFY(f.Script->FolderQuestions.first().contains(UserTextsFolder()));
    QCOMPARE(Contents(f.File(QStringLiteral("44001.txt"))), programTexts);
    for (const char* name : {"44001.txt.bak", "00749.bod"})
        QVERIFY(!QFile::exists(f.File(QString::fromLatin1(name))));
    if (answer == Messages::FolderAnswer::Cancel) {
        QCOMPARE(f.Script->FolderQuestions.size(), 2); // the save and the export, each called off
        QCOMPARE(Contents(galaxy), before);
        QVERIFY(!QFile::exists(galaxy + QStringLiteral(".bak")));
        QVERIFY(f.App->Modified());
        QVERIFY(f.Script->Errors.isEmpty());
        return;
    }
    // Asked once: the texts moved where they can be written, and the export followed them.
    QCOMPARE(f.Script->FolderQuestions.size(), 1);
    QVERIFY2(f.Script->Errors.isEmpty(), qPrintable(f.Script->Errors.join('\n')));
    const QString folder = answer == Messages::FolderAnswer::CopyTexts ? UserTextsFolder() : chosen.path();
    QCOMPARE(f.App->TextsPath(), QDir(folder).filePath(QStringLiteral("44001.txt")));
    QVERIFY(!f.App->Modified());
    QVERIFY(Contents(galaxy) != before);
    QCOMPARE(Contents(galaxy + QStringLiteral(".bak")), before);
    QCOMPARE(Contents(QDir(folder).filePath(QStringLiteral("44001.txt.bak"))), programTexts);
    QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("00749.bod"))));
    QCOMPARE(EditorSettings().GameFolder(), QDir::cleanPath(folder));

    // The next start reads the texts from there.
    EditorApp next(f.Folder.path());
    next.SetChosenGameFolder(EditorSettings().GameFolder());
    QVERIFY(next.LoadReferenceFiles());
    QCOMPARE(next.TextsPath(), QDir(folder).filePath(QStringLiteral("44001.txt")));
}

QTEST_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
