// The main window's file commands around open and save and what it keeps between runs: the modified
// marker and the save report, the recent files, a new galaxy, a dropped data file, the file dialogs' last
// folder, and a window that grows with the map kept as it is in the middle.

#include "core/Compaction.h"
#include "ui/EditorSettings.h"
#include "ui/GalaxyMapWidget.h"
#include "ui/MapViewMenu.h"
#include "ui/RecentFiles.h"

#include "EditorFixture.h"

#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QUrl>

using namespace orrelis;

namespace {

void DropOnto(TMainForm& window, const QList<QUrl>& urls, bool* accepted = nullptr) {
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    if (accepted)
        *accepted = enter.isAccepted();
    if (!enter.isAccepted())
        return;
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
}

QStringList RecentItems(const TMainForm& window) {
    QStringList paths;
    for (QAction* item : window.FileRecentMenu->actions())
        if (!item->data().toString().isEmpty())
            paths << item->data().toString();
    return paths;
}

// The demo open in the main window, shown and active, so that the map takes the window's keys.
bool OpenDemoInActiveWindow(EditorFixture& f) {
    if (!f.OpenDemo())
        return false;
    f.Main().show();
    f.Main().activateWindow();
    return QTest::qWaitForWindowActive(&f.Main());
}

} // namespace

class TestMainFiles : public QObject {
    Q_OBJECT
private slots:
    void init();
    void titleMarksUnsavedChangesAndSaveSaysSo();
    void saveSaysThatTheMapFlagIsNotKeptOncePerFile();
    void recentFilesKeepTheLastEight();
    void recentFileThatIsGoneIsRemovedWithAMessage();
    void newGalaxyIsEmptyAndSavesUnderAName();
    void droppedDataFileOpensAfterTheQuestion();
    void fileDialogsStartInTheLastFolder();
    void windowGrowsWithTheMapInTheMiddleAndIsRemembered();
    void brokenDataFileOffersItsBackup();
    void roomPanelSaysWhatItShows();
    void ctrlXCutsAndCtrlVPastesOnTheMap();
    void cutSectorIsMarkedUntilPastedOrReplaced_data();
    void cutSectorIsMarkedUntilPastedOrReplaced();
    void compactionSaysWhatItDid();
};

void TestMainFiles::init() {
    EditorSettings settings;
    settings.SetRecentFiles({});
    settings.SetDataFileFolder(QString());
    settings.SetWindowGeometry(QStringLiteral("MainForm"), {});
}

void TestMainFiles::titleMarksUnsavedChangesAndSaveSaysSo() {
    EditorFixture f;
    TMainForm& m = f.Main();
    QVERIFY(f.OpenDemo());
    QVERIFY(m.windowTitle().endsWith(QStringLiteral("[*]")));
    QVERIFY(!m.isWindowModified());
    m.EditDelete();
    QVERIFY(m.isWindowModified());
    m.FileSave();
    QVERIFY(!m.isWindowModified());
    QCOMPARE(m.statusBar()->currentMessage(), QStringLiteral("Сохранено: ") + f.DemoPath());
}

// The data file has no place for a cleared "Отображать на галакт. карте": every save that drops one says so
// in the status bar, and the first for the open file also in a message box naming the sectors.
void TestMainFiles::saveSaysThatTheMapFlagIsNotKeptOncePerFile() {
    EditorFixture f;
    TMainForm& m = f.Main();
    QVERIFY(f.OpenDemo());
    const auto hide = [&f](int x, int y) {
        EditGalaxy(*f.App, QStringLiteral("Свойства сектора"), [x, y](Universe& world) {
            world.Sectors.at(SectorNumberAt(world, x, y)).ShowOnMap = false;
        });
    };
    hide(6, 3); // "Vega Harbour" in the fixture's texts
    hide(5, 2);
    m.FileSave();
    QVERIFY(f.Script->Errors.isEmpty());
    const QString said = m.statusBar()->currentMessage();
    QVERIFY2(said.startsWith(QStringLiteral("Сохранено: ") + f.DemoPath() + QStringLiteral(". ")),
             qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("«Отображать на галакт. карте» (секторов: 2)")), qPrintable(said));
    QCOMPARE(f.Script->Notices.size(), 1);
    const QString notice = f.Script->Notices.first();
    // Each sector by name and cell, kept on one line by no-break spaces.
    const auto unbroken = [](QString label) { return label.replace(QLatin1Char(' '), QChar(0xA0)); };
    QVERIFY2(notice.contains(unbroken(QStringLiteral("Vega Harbour (03-06)"))) &&
                 notice.contains(unbroken(QStringLiteral("Сектор (02-05)"))),
             qPrintable(notice));
    QVERIFY(notice.contains(QStringLiteral("при следующем открытии файла")));

    // The flag holds until the file is closed (the scene export uses it); a second save only says so below.
    QVERIFY(!f.App->World().Sectors.at(SectorNumberAt(f.App->World(), 6, 3)).ShowOnMap);
    m.FileSave();
    QVERIFY(m.statusBar()->currentMessage().contains(QStringLiteral("(секторов: 2)")));
    QCOMPARE(f.Script->Notices.size(), 1);

    // Opened again, the file shows every sector; the next save that drops a flag tells it once more.
    QVERIFY(f.OpenDemo());
    QVERIFY(SectorsHiddenFromMap(f.App->World()).empty());
    m.FileSave();
    QCOMPARE(m.statusBar()->currentMessage(), QStringLiteral("Сохранено: ") + f.DemoPath());
    hide(6, 3);
    m.FileSave();
    QVERIFY(m.statusBar()->currentMessage().contains(QStringLiteral("(секторов: 1)")));
    QCOMPARE(f.Script->Notices.size(), 2);
}

void TestMainFiles::recentFilesKeepTheLastEight() {
    const QStringList many = {"/a/1.obj", "/a/2.obj", "/a/3.obj", "/a/4.obj", "/a/5.obj",
                              "/a/6.obj", "/a/7.obj", "/a/8.obj", "/a/9.obj"};
    QStringList list;
    for (const QString& path : many)
        list = WithRecentFile(list, path);
    QCOMPARE(list.size(), RecentFileCount);
    QCOMPARE(list.first(), QStringLiteral("/a/9.obj"));
    QCOMPARE(list.last(), QStringLiteral("/a/2.obj"));
    // A file opened again moves to the top without a second entry.
    list = WithRecentFile(list, QStringLiteral("/a/5.obj"));
    QCOMPARE(list.size(), RecentFileCount);
    QCOMPARE(list.first(), QStringLiteral("/a/5.obj"));
    QCOMPARE(list.count(QStringLiteral("/a/5.obj")), 1);

    EditorFixture f;
    QVERIFY(f.OpenDemo());
    const QString copy = f.File(QStringLiteral("copy.obj"));
    f.Script->SaveNames << copy;
    f.Main().FileSaveAs();
    QCOMPARE(RecentItems(f.Main()), (QStringList{copy, f.DemoPath()}));
    // The next run lists them too; "Очистить список" empties the list there and in the settings.
    EditorFixture next;
    QCOMPARE(RecentItems(next.Main()), (QStringList{copy, f.DemoPath()}));
    for (QAction* item : next.Main().FileRecentMenu->actions())
        if (item->objectName() == QStringLiteral("FileRecentClearItem"))
            item->trigger();
    QVERIFY(RecentItems(next.Main()).isEmpty());
    QVERIFY(EditorSettings().RecentFiles().isEmpty());
}

void TestMainFiles::recentFileThatIsGoneIsRemovedWithAMessage() {
    EditorFixture f;
    const QString gone = f.File(QStringLiteral("gone.obj"));
    QVERIFY(QFile::copy(f.DemoPath(), gone));
    QVERIFY(f.Main().OpenFile(gone));
    QVERIFY(f.OpenDemo());
    QVERIFY(QFile::remove(gone));
    f.Main().OpenRecentFile(gone);
    QCOMPARE(f.Script->Errors.size(), 1);
    QVERIFY(f.Script->Errors.first().contains(gone));
    QCOMPARE(RecentItems(f.Main()), QStringList{f.DemoPath()});
    QCOMPARE(f.App->CurrentFileName(), f.DemoPath());
    // One that is there opens as Open opens it.
    f.Main().OpenRecentFile(f.DemoPath());
    QVERIFY(f.Script->Errors.size() == 1);
}

void TestMainFiles::newGalaxyIsEmptyAndSavesUnderAName() {
    EditorFixture f;
    TMainForm& m = f.Main();
    QVERIFY(f.OpenDemo());
    m.EditDelete();
    // Changes first: Cancel keeps everything as it was.
    f.Script->SaveAnswers = {Messages::SaveAnswer::Cancel, Messages::SaveAnswer::Discard};
    m.FileNew();
    QCOMPARE(f.App->CurrentFileName(), f.DemoPath());
    m.FileNew();
    QCOMPARE(f.Script->SaveQuestions, 2);
    QVERIFY(f.App->World().Sectors.Empty());
    QVERIFY(f.App->CurrentFileName().isEmpty());
    QVERIFY(!f.App->Modified());
    QVERIFY(m.FileSaveAsItem->isEnabled());
    QVERIFY(m.EditNewItem->isEnabled());
    m.EditNew();
    QVERIFY(f.App->Modified());
    // Save asks for a name, as Save As does.
    const QString target = f.File(QStringLiteral("new.obj"));
    f.Script->SaveNames << target;
    m.FileSave();
    QVERIFY2(f.Script->Errors.isEmpty(), qPrintable(f.Script->Errors.join('\n')));
    QCOMPARE(f.App->CurrentFileName(), target);
    EditorFixture reopened;
    QVERIFY(reopened.Main().OpenFile(target));
    QCOMPARE(reopened.App->World().Sectors.Count, std::size_t{1});
}

void TestMainFiles::droppedDataFileOpensAfterTheQuestion() {
    EditorFixture f;
    TMainForm& m = f.Main();
    const QString other = f.File(QStringLiteral("other.obj"));
    QVERIFY(QFile::copy(f.DemoPath(), other));
    QVERIFY(f.OpenDemo());
    m.EditDelete();
    bool accepted = true;
    DropOnto(m, {QUrl::fromLocalFile(other), QUrl::fromLocalFile(f.DemoPath())}, &accepted);
    QVERIFY(!accepted); // two files at once are not taken
    DropOnto(m, {QUrl(QStringLiteral("https://example.org/galaxy.obj"))}, &accepted);
    QVERIFY(!accepted);
    f.Script->SaveAnswers = {Messages::SaveAnswer::Discard};
    DropOnto(m, {QUrl::fromLocalFile(other)}, &accepted);
    QVERIFY(accepted);
    QCOMPARE(f.Script->SaveQuestions, 1);
    QCOMPARE(f.App->CurrentFileName(), other);
    QVERIFY(!f.App->Modified());
}

void TestMainFiles::fileDialogsStartInTheLastFolder() {
    QTemporaryDir elsewhere;
    {
        EditorFixture f;
        QVERIFY(f.OpenDemo());
        const QString target = QDir(elsewhere.path()).filePath(QStringLiteral("far.obj"));
        f.Script->SaveNames << target;
        f.Main().FileSaveAs();
        QCOMPARE(f.App->CurrentFileName(), target);
    }
    QCOMPARE(EditorSettings().DataFileFolder(), elsewhere.path());
}

void TestMainFiles::windowGrowsWithTheMapInTheMiddleAndIsRemembered() {
    EditorFixture f;
    TMainForm& m = f.Main();
    QVERIFY(f.OpenDemo());
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    const QSize first = m.size();
    // At its first size the map stands where it always stood: one pixel in, two below the tool bar.
    const QPoint mapAt = m.Map()->mapTo(&m, QPoint(0, 0));
    QCOMPARE(mapAt, m.centralWidget()->pos() + QPoint(1, 2));
    QCOMPARE(m.minimumSize(), first);
    QVERIFY(m.maximumSize().width() > first.width());

    m.resize(first + QSize(200, 100));
    QTRY_COMPARE(m.size(), first + QSize(200, 100));
    QTRY_COMPARE(m.Map()->mapTo(&m, QPoint(0, 0)), mapAt + QPoint(100, 50));
    QCOMPARE(m.Map()->size(), QSize(MapImageWidth, MapImageHeight));

    m.move(300, 200);
    QVERIFY(m.close());
    EditorFixture next;
    next.Main().RestoreWindowState();
    QCOMPARE(next.Main().size(), first + QSize(200, 100));
}

void TestMainFiles::brokenDataFileOffersItsBackup() {
    EditorFixture f;
    const QString broken = f.File(QStringLiteral("broken.obj"));
    QVERIFY(WriteProgramFile(broken, "not a data file"));
    // No backup: the reason alone.
    QVERIFY(!f.Main().OpenFile(broken));
    QCOMPARE(f.Script->Errors.size(), 1);
    QVERIFY(f.Script->Questions.isEmpty());

    QVERIFY(QFile::copy(f.DemoPath(), broken + QStringLiteral(".bak")));
    f.Script->YesNoAnswers = {false, true};
    QVERIFY(!f.Main().OpenFile(broken));
    QCOMPARE(f.Script->Questions.size(), 1);
    QVERIFY(f.Script->Questions.first().contains(broken + QStringLiteral(".bak")));
    QVERIFY(f.App->CurrentFileName().isEmpty());
    QVERIFY(f.Main().OpenFile(broken));
    QCOMPARE(f.App->CurrentFileName(), broken + QStringLiteral(".bak"));
    QCOMPARE(f.Script->Errors.size(), 1);
}

void TestMainFiles::roomPanelSaysWhatItShows() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    const QList<QLabel*> panels = f.Main().statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(panels.size() >= 3);
    QVERIFY2(panels[2]->toolTip().startsWith(QStringLiteral("Занято области галактики: ") + panels[2]->text()),
             qPrintable(panels[2]->toolTip()));
}

void TestMainFiles::ctrlXCutsAndCtrlVPastesOnTheMap() {
    EditorFixture f;
    TMainForm& m = f.Main();
    QVERIFY(OpenDemoInActiveWindow(f));
    const GridCell start = m.SelectedCell();
    const std::size_t sectors = f.App->World().Sectors.Count;
    QTest::keyClick(m.Map(), Qt::Key_X, Qt::ControlModifier);
    QVERIFY(!m.Clipboard().Empty());
    QVERIFY(m.EditPasteItem->isEnabled());
    m.SelectCell(0, 0);
    QVERIFY(m.CurrentSector().Number == 0);
    QTest::keyClick(m.Map(), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(m.CurrentSector().Number != 0);
    QCOMPARE(f.App->World().Sectors.Count, sectors);
    m.SelectCell(start.X, start.Y);
    QCOMPARE(m.CurrentSector().Number, 0);
    // Ctrl+C copies: the next Ctrl+V pastes a second sector.
    m.SelectCell(0, 0);
    QTest::keyClick(m.Map(), Qt::Key_C, Qt::ControlModifier);
    m.SelectCell(0, 1);
    QTest::keyClick(m.Map(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.App->World().Sectors.Count, sectors + 1);
}

void TestMainFiles::compactionSaysWhatItDid() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    const std::size_t ships = ShipsToCompact(f.App->World());
    QVERIFY(ships > 0);
    f.Main().FileCompresData();
    const QString report = f.Main().statusBar()->currentMessage();
    QVERIFY2(report.contains(QStringLiteral("на борту: %1,").arg(ships)), qPrintable(report));
    QVERIFY2(!report.endsWith(QStringLiteral("байт: 0")), qPrintable(report));
    // One step: a single undo takes it all back.
    QCOMPARE(ShipsToCompact(f.App->World()), std::size_t{0});
    f.Main().EditUndo();
    QCOMPARE(ShipsToCompact(f.App->World()), ships);
}

namespace {

// Whether the map shows the cut mark at the cell: its dashed frame's corner and its first gap.
bool ShowsCutMark(const TMainForm& m, GridCell cell) {
    const int l = CellLeft(cell.X) + CutMarkInset, t = CellTop(cell.Y) + CutMarkInset;
    const QColor mark(CutMarkColour.R, CutMarkColour.G, CutMarkColour.B);
    return m.Map()->PixelAt(l, t) == mark && m.Map()->PixelAt(l + CutMarkDash, t) != mark &&
           m.Map()->PixelAt(CellRight(cell.X) - CutMarkInset, CellBottom(cell.Y) - CutMarkInset) == mark;
}

} // namespace

// Ctrl+X marks the sector at once; the mark stays while the selection moves and goes when Paste moves the
// sector or the clipboard changes (Copy, Cut elsewhere, the sector deleted, another galaxy opened).
void TestMainFiles::cutSectorIsMarkedUntilPastedOrReplaced_data() {
    QTest::addColumn<QString>("ending");
    for (const char* ending : {"paste", "copy", "cut another", "delete", "open"})
        QTest::newRow(ending) << QString::fromLatin1(ending);
}

void TestMainFiles::cutSectorIsMarkedUntilPastedOrReplaced() {
    QFETCH(QString, ending);
    EditorFixture f;
    TMainForm& m = f.Main();
    QVERIFY(OpenDemoInActiveWindow(f));
    const GridCell source{6, 3}, other{5, 2}, empty{2, 8};
    m.SelectCell(source.X, source.Y);
    QVERIFY(!ShowsCutMark(m, source));
    QTest::keyClick(m.Map(), Qt::Key_X, Qt::ControlModifier);
    QVERIFY(ShowsCutMark(m, source));
    QCOMPARE(m.Views()->Cut(), std::optional<GridCell>(source));
    m.SelectCell(other.X, other.Y);
    QVERIFY(ShowsCutMark(m, source));
    QVERIFY(!ShowsCutMark(m, other));

    if (ending == QLatin1String("paste")) {
        m.SelectCell(empty.X, empty.Y);
        m.EditPaste();
        QVERIFY(!ShowsCutMark(m, empty));
    } else if (ending == QLatin1String("copy")) {
        m.EditCopy();
        QVERIFY(!ShowsCutMark(m, other));
    } else if (ending == QLatin1String("cut another")) {
        m.EditCut();
        QVERIFY(ShowsCutMark(m, other));
    } else if (ending == QLatin1String("delete")) {
        m.SelectCell(source.X, source.Y);
        m.EditDelete();
    } else {
        QVERIFY(f.OpenDemo());
    }
    QVERIFY(!ShowsCutMark(m, source));
    QCOMPARE(m.Views()->Cut().has_value(), ending == QLatin1String("cut another"));
}

QTEST_MAIN(TestMainFiles)
#include "tst_mainfiles.moc"
