// An installed copy lives in a program folder the user cannot write: the data file still saves wherever
// the user keeps it, and the two files the editor writes into its own folder report why they could not be
// written instead of failing silently.

#include "core/GameDataSaver.h"
#include "core/NewDataFile.h"
#include "ui/EditorApp.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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

bool CopyReferenceFile(const QString& name, const QString& folder) {
    return QFile::copy(QStringLiteral(ORRELIS_BIN_DIR "/") + name, folder + QStringLiteral("/") + name);
}

} // namespace

class TestProgramFolder : public QObject {
    Q_OBJECT
private slots:
    void readOnlyProgramFolder();
};

void TestProgramFolder::readOnlyProgramFolder() {
    QTemporaryDir program;
    QTemporaryDir userFolder;
    QVERIFY(CopyReferenceFile(QStringLiteral("44001.txt"), program.path()));
    QVERIFY(CopyReferenceFile(QStringLiteral("Stations.dat"), program.path()));
    EditorApp app(program.path() + QStringLiteral("/"));
    QVERIFY(app.LoadReferenceFiles());
    MakeDemoUniverse(app.World());
    app.Image() = NewDataFileImage();

    QVERIFY(::chmod(QFile::encodeName(program.path()).constData(), 0555) == 0);
    QVERIFY(::chmod(QFile::encodeName(userFolder.path()).constData(), 0777) == 0);
    QString textsError, sceneError;
    SaveResult saved;
    {
        OrdinaryUser user;
        if (!user.Ready())
            QSKIP("cannot take the identity of an ordinary user here");
        saved = SaveGameData((userFolder.path() + QStringLiteral("/galaxy.obj")).toStdString(), app.Image(),
                             app.World());
        QVERIFY(!app.SaveCellTexts(&textsError));
        QVERIFY(!app.ExportScene(&sceneError));
    }
    ::chmod(QFile::encodeName(program.path()).constData(), 0755);

    QVERIFY2(saved.Saved(), DescribeFileError(saved.WriteError).c_str());
    for (const QString& error : {textsError, sceneError}) {
        QVERIFY2(error.contains(QStringLiteral("Папка программы недоступна для записи")), qPrintable(error));
        QVERIFY(error.contains(program.path()));
    }
    QVERIFY(textsError.contains(QStringLiteral("44001.txt")));
    QVERIFY(sceneError.contains(QStringLiteral("00749.bod")));
    QVERIFY(!QFile::exists(program.path() + QStringLiteral("/00749.bod")));
}

QTEST_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
