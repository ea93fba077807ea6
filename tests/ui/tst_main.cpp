// The main window: start-up, opening and saving, the command states, selection and gate toggling on the
// map, and the sector commands with their refusals.

#include "EditorFixture.h"

#include "core/GameDataLoader.h"
#include "core/GameDataSaver.h"
#include "core/SectorOperations.h"
#include "ui/About.h"
#include "ui/GalaxyMapWidget.h"
#include "ui/GameText.h"
#include "ui/SectorEditor.h"
#include "ui/SectorProperty.h"
#include "ui/StartProperty.h"
#include "view/GalaxyMap.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <sys/stat.h>

using namespace orrelis;

namespace {

QPoint CellPointOf(int column, int row, int ox = 10, int oy = 10) {
    return QPoint(CellLeft(static_cast<std::uint8_t>(column)) + ox,
                  CellTop(static_cast<std::uint8_t>(row)) + oy);
}

struct Commands {
    bool New, Cut, Copy, Paste, Delete, Edit, Properties;
};

Commands StatesOf(const TMainForm& m) {
    return {m.EditNewItem->isEnabled(),     m.EditCutItem->isEnabled(),    m.EditCopyItem->isEnabled(),
            m.EditPasteItem->isEnabled(),   m.EditDeleteItem->isEnabled(), m.EditSectorItem->isEnabled(),
            m.EditPropertyItem->isEnabled()};
}

QString StateText(const Commands& c) {
    return QStringLiteral("N%1 X%2 C%3 V%4 D%5 E%6 P%7")
        .arg(c.New)
        .arg(c.Cut)
        .arg(c.Copy)
        .arg(c.Paste)
        .arg(c.Delete)
        .arg(c.Edit)
        .arg(c.Properties);
}

// What the window keeps as the working copy of an empty cell.
std::unique_ptr<SectorRecord> EmptyRecordAt(int column, int row) {
    auto record = std::make_unique<SectorRecord>();
    record->X = static_cast<std::uint8_t>(column);
    record->Y = static_cast<std::uint8_t>(row);
    return record;
}

} // namespace

class TestMain : public QObject {
    Q_OBJECT
private slots:
    void startWithoutTextFileEnds();
    void startWithoutStationCatalogueGoesOn();
    void referenceFilesThatCannotBeReadSayWhy();
    void beforeOpenOnlyOpenExitAndAboutWork();
    void commandsCarryTheirCaptionsKeysAndHints();
    void openSelectsTheStartSector();
    void openOnAStartCellWithoutSector();
    void openOfAMissingFileKeepsTheCurrentName();
    void openOfABrokenFileSaysWhyAndKeepsTheGalaxy_data();
    void openOfABrokenFileSaysWhyAndKeepsTheGalaxy();
    void openRefusesWhatIsNotARegularFile_data();
    void openRefusesWhatIsNotARegularFile();
    void commandStatesOnCells_data();
    void commandStatesOnCells();
    void mouseSelection_data();
    void mouseSelection();
    void arrowKeysMoveAndStopAtTheEdge();
    void arrowKeysDoNothingWithoutSectors();
    void ctrlRightClickTogglesTheNearestGate_data();
    void ctrlRightClickTogglesTheNearestGate();
    void ctrlArrowTogglesAndSecondToggleCloses();
    void rightClickOpensTheContextMenu();
    void frameOffersNoContextMenu();
    void newSectorEnablesItsCommands();
    void newAndPasteAreRefusedAtTwoHundredSectors();
    void cutPasteMovesAndDisablesPaste();
    void copyThenDeleteEmptiesTheClipboard();
    void deletingTheOnlyStartSectorLeavesNoStart();
    void editOpensTheSectorEditorWithGateCaptions();
    void propertiesWithoutStartFlagMoveTheStartToTheFirstSector();
    void propertiesChangingOnlyTheMapFlagLeaveModified();
    void gameSettingsWithoutChangeLeaveModified();
    void saveClearsModifiedAndSetsTheCaption();
    void failedSaveChangesNothing();
    void failedSaveAsSaysWhyInOneSentence_data();
    void failedSaveAsSaysWhyInOneSentence();
    void saveWithoutFileDoesNothing();
    void exitAsksAboutUnsavedChanges();
    void openAsksAboutUnsavedChanges();
    void compactionRaisesModified();
    void mapShowsRaceColours();
    void sceneExportWritesIntoTheProgramFolder();
    void aboutLinksOpenThroughTheDesktop();
};

void TestMain::startWithoutTextFileEnds() {
    EditorFixture f(false);
    QVERIFY(!f.Windows);
    QCOMPARE(f.Script->Errors.size(), 1);
    QCOMPARE(f.Script->Errors.first(), QStringLiteral("Не найден файл текстовых описаний: ") +
                                           f.App->ProgramFile(QStringLiteral("44001.txt")));
}

void TestMain::startWithoutStationCatalogueGoesOn() {
    EditorFixture f(true, false);
    QVERIFY(f.Windows);
    QCOMPARE(f.Script->Errors, QStringList{QStringLiteral("Не найден файл данных станций: ") +
                                           f.App->ProgramFile(QStringLiteral("Stations.dat"))});
    QVERIFY(f.OpenDemo());
}

void TestMain::referenceFilesThatCannotBeReadSayWhy() {
    // A reference file that is there but is no file to read is not reported as missing.
    EditorFixture f(false, false);
    const QString texts = f.App->ProgramFile(QStringLiteral("44001.txt"));
    const QString stations = f.App->ProgramFile(QStringLiteral("Stations.dat"));
    QVERIFY(QDir().mkdir(texts));
    f.Script->Errors.clear();
    QVERIFY(!f.App->LoadReferenceFiles());
    QCOMPARE(f.Script->Errors,
             QStringList{QStringLiteral("Файл не загружен: %1: это папка, а не файл").arg(texts)});
    QVERIFY(QDir().rmdir(texts));
    WriteProgramFile(texts, FixtureTexts());
    QVERIFY(::mkfifo(QFile::encodeName(stations).constData(), 0600) == 0);
    f.Script->Errors.clear();
    QVERIFY(f.App->LoadReferenceFiles());
    QCOMPARE(
        f.Script->Errors,
        QStringList{QStringLiteral("Файл не загружен: %1: это не обычный файл (канал, устройство или сокет)")
                        .arg(stations)});
}

void TestMain::beforeOpenOnlyOpenExitAndAboutWork() {
    EditorFixture f;
    TMainForm& m = f.Main();
    QVERIFY(f.Script->Errors.isEmpty());
    QCOMPARE(m.windowTitle(), QStringLiteral("Редактор карт для Orrelis"));
    QVERIFY(m.FileOpenItem->isEnabled() && m.FileExitItem->isEnabled() && m.HelpAboutItem->isEnabled());
    for (QAction* a : {m.FileSaveItem, m.FileSaveAsItem, m.FileSave00749Item, m.FileCompresDataItem,
                       m.FilePropertyItem, m.EditNewItem, m.EditCutItem, m.EditCopyItem, m.EditPasteItem,
                       m.EditDeleteItem, m.EditSectorItem, m.EditPropertyItem})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    QVERIFY(!m.Map()->isVisibleTo(&m));
    QCOMPARE(m.pos(), QPoint(140, 140));
}

void TestMain::commandsCarryTheirCaptionsKeysAndHints() {
    EditorFixture f;
    TMainForm& m = f.Main();
    struct Command {
        QAction* action;
        const char* caption;
        const char* key;
        int button; // number of its tool button, 0 for none
        const char* hint;
    };
    const Command commands[] = {
        {m.FileOpenItem, "&Загрузить", "Ctrl+O", 1, "Загрузить карту из файла (Ctrl + O)"},
        {m.FileSaveItem, "&Сохранить", "Ctrl+S", 2, "Сохранить карту (Ctrl + S)"},
        {m.FileSaveAsItem, "Сохранить как...", "", 3, "Сохранить карту в файл"},
        {m.FileSave00749Item, "Сформировать 00749.bod", "", 0, ""},
        {m.FileCompresDataItem, "Сжать данные", "", 0, ""},
        {m.FilePropertyItem, "Настройки игры", "", 0, ""},
        {m.FileExitItem, "Выход", "", 0, ""},
        {m.EditNewItem, "Создать", "Ins", 5, "Создать новый сектор (Ins)"},
        {m.EditCutItem, "Вырезать", "Shift+Del", 6, "Вырезать сектор (Shift + Del)"},
        {m.EditCopyItem, "Копировать", "Ctrl+Ins", 7, "Копировать сектор (Ctrl + Ins)"},
        {m.EditPasteItem, "Вставить", "Shift+Ins", 8, "Вставить сектор (Shift + Ins)"},
        {m.EditDeleteItem, "Удалить", "Del", 9, "Удалить сектор (Del)"},
        {m.EditSectorItem, "Редактировать", "Enter", 11, "Редактирование сектора (Enter)"},
        {m.EditPropertyItem, "Свойства", "I", 12, "Свойства сектора (I)"},
        {m.HelpAboutItem, "О программе...", "", 0, ""},
    };
    for (const Command& c : commands) {
        const QString name = c.action->objectName();
        QCOMPARE(c.action->text(), QString::fromUtf8(c.caption));
        QCOMPARE(c.action->shortcut().toString(), QString::fromUtf8(c.key));
        if (!c.button)
            continue;
        auto* button = m.findChild<QToolButton*>(QStringLiteral("ToolButton%1").arg(c.button));
        QVERIFY2(button, qPrintable(name));
        QCOMPARE(button->defaultAction(), c.action);
        QCOMPARE(button->toolTip(), QString::fromUtf8(c.hint));
        QCOMPARE(button->size(), QSize(24, 24));
    }
    QCOMPARE(m.findChildren<QToolButton*>(QRegularExpression(QStringLiteral("^ToolButton"))).size(), 10);
    QStringList titles;
    for (QAction* a : m.menuBar()->actions())
        titles << a->text();
    QCOMPARE(titles,
             (QStringList{QStringLiteral("&Файл"), QStringLiteral("&Правка"), QStringLiteral("&Вид"),
                          QStringLiteral("Справка")}));
    QVERIFY(!m.HelpHelpItem->isVisible());
    QCOMPARE(m.HelpHelpItem->text(), QStringLiteral("Содержание"));
    // The status bar's three panels.
    QList<int> widths;
    for (QLabel* panel : m.statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        widths << panel->width();
    QCOMPARE(widths, (QList<int>{100, 300, 50}));
}

void TestMain::openSelectsTheStartSector() {
    EditorFixture f;
    TMainForm& m = f.Main();
    QVERIFY(f.OpenDemo());
    QCOMPARE(m.windowTitle(), QStringLiteral("Редактор карт для Orrelis - (") + f.DemoPath() + ")[*]");
    QCOMPARE(m.SelectedCell(), (GridCell{6, 3}));
    QCOMPARE(m.CurrentSector().X, 6);
    QCOMPARE(m.StatusText(0), QStringLiteral("Аргон"));
    QCOMPARE(m.StatusText(1), QStringLiteral("Vega Harbour"));
    QVERIFY(!m.FileSaveItem->isEnabled());
    QVERIFY(m.FileSaveAsItem->isEnabled() && m.FilePropertyItem->isEnabled());
    QCOMPARE(StateText(StatesOf(m)), QStringLiteral("N0 X1 C1 V0 D1 E1 P1"));
    QVERIFY(m.Map()->isVisibleTo(&m));
    QVERIFY(!f.App->Modified());
}

void TestMain::openOnAStartCellWithoutSector() {
    EditorFixture f;
    auto world = std::make_unique<Universe>();
    MakeDemoUniverse(*world);
    world->Settings.StartSectorX = 1;
    world->Settings.StartSectorY = 8;
    QCOMPARE(SectorNumberAt(*world, 1, 8), 0u);
    Bytes image = NewDataFileImage();
    const QString path = f.File(QStringLiteral("startless.obj"));
    QVERIFY(SaveGameData(QFile::encodeName(path).toStdString(), image, *world).Saved());
    TMainForm& m = f.Main();
    QVERIFY(m.OpenFile(path));
    QCOMPARE(m.SelectedCell(), (GridCell{1, 8}));
    QCOMPARE(StateText(StatesOf(m)), QStringLiteral("N1 X0 C0 V0 D0 E0 P0"));
    QCOMPARE(m.StatusText(0), QString());
    QCOMPARE(m.StatusText(1), QString());
    QVERIFY(m.CurrentSector() == *EmptyRecordAt(1, 8));
    QVERIFY(!m.FileSaveItem->isEnabled() && m.FileSaveAsItem->isEnabled());
}

void TestMain::openOfAMissingFileKeepsTheCurrentName() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    const QString missing = f.File(QStringLiteral("nowhere.obj"));
    f.Script->OpenNames << missing;
    f.Main().FileOpen();
    QCOMPARE(f.Script->Errors, QStringList{QStringLiteral("Не найден файл ресурсов: ") + missing});
    QCOMPARE(f.App->CurrentFileName(), f.DemoPath());
    QCOMPARE(f.App->World().Sectors.Count, 32);
}

// Numbers in a reason keep their digits together on a line (no-break spaces between the thousands).
void TestMain::openOfABrokenFileSaysWhyAndKeepsTheGalaxy_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const Bytes fresh = NewDataFileImage();
    QByteArray unknown(reinterpret_cast<const char*>(fresh.data()), static_cast<qsizetype>(fresh.size()));
    unknown[static_cast<qsizetype>(Layout::GalaxyStart + 1)] = 41;
    QTest::newRow("empty file") << QByteArray()
                                << QStringLiteral("файл кончается на байте 0, раньше настроек игры, которые "
                                                  "занимают байты до 909\u00A0438");
    QTest::newRow("random bytes") << QByteArray("not a data file")
                                  << QStringLiteral("файл кончается на байте 15, раньше настроек игры, "
                                                    "которые занимают байты до 909\u00A0438");
    QTest::newRow("unknown word") << unknown
                                  << QStringLiteral("слово 41 на байте 210\u00A0422 не команда кода галактики");
}

void TestMain::openOfABrokenFileSaysWhyAndKeepsTheGalaxy() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    const QString title = m.windowTitle();
    const QString states = StateText(StatesOf(m));
    const Bytes image = f.App->Image();
    const QString broken = f.File(QStringLiteral("broken.obj"));
    QVERIFY(WriteFileAtomically(QFile::encodeName(broken).toStdString(), bytes.toStdString()));
    QVERIFY(!m.OpenFile(broken));
    QCOMPARE(f.Script->Errors,
             QStringList{QStringLiteral("Файл не загружен: ") + broken + QStringLiteral(": ") + reason});
    // As after a missing file: the open galaxy, its file and its window stay as they were.
    QCOMPARE(f.App->CurrentFileName(), f.DemoPath());
    QCOMPARE(f.App->World().Sectors.Count, 32);
    QVERIFY(f.App->Image() == image);
    QCOMPARE(m.windowTitle(), title);
    QCOMPARE(StateText(StatesOf(m)), states);
    QVERIFY(m.FileSaveAsItem->isEnabled());
    QVERIFY(m.Map()->isVisibleTo(&m));
}

void TestMain::openRefusesWhatIsNotARegularFile_data() {
    QTest::addColumn<QString>("name"); // in the fixture's folder; "/dev/..." as it stands
    QTest::addColumn<QString>("reason");
    QTest::newRow("FIFO") << "fifo.obj"
                          << "это не обычный файл (канал, устройство или сокет)";
    QTest::newRow("device") << "/dev/zero"
                            << "это не обычный файл (канал, устройство или сокет)";
    QTest::newRow("folder") << "folder.obj"
                            << "это папка, а не файл";
}

void TestMain::openRefusesWhatIsNotARegularFile() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    QVERIFY(::mkfifo(QFile::encodeName(f.File(QStringLiteral("fifo.obj"))).constData(), 0600) == 0);
    QVERIFY(QDir(f.Folder.path()).mkdir(QStringLiteral("folder.obj")));
    const QString path = name.startsWith(QLatin1Char('/')) ? name : f.File(name);
    // Reading a FIFO would wait for a writer for ever: the refusal comes at once.
    QVERIFY(!f.Main().OpenFile(path));
    QCOMPARE(f.Script->Errors,
             QStringList{QStringLiteral("Файл не загружен: ") + path + QStringLiteral(": ") + reason});
    QCOMPARE(f.App->CurrentFileName(), f.DemoPath());
    QCOMPARE(f.App->World().Sectors.Count, 32);
}

void TestMain::commandStatesOnCells_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("withClipboard");
    QTest::addColumn<bool>("reservedSectors");
    QTest::addColumn<QString>("states");
    QTest::newRow("empty cell") << 0 << 0 << false << true << "N1 X0 C0 V0 D0 E0 P0";
    QTest::newRow("empty cell, clipboard") << 0 << 0 << true << true << "N1 X0 C0 V1 D0 E0 P0";
    QTest::newRow("sector") << 5 << 2 << false << true << "N0 X1 C1 V0 D1 E1 P1";
    QTest::newRow("reserved 17-0") << 17 << 0 << true << true << "N0 X0 C0 V0 D0 E0 P0";
    QTest::newRow("reserved 17-1 with sector") << 17 << 1 << true << true << "N0 X0 C0 V0 D0 E0 P0";
    QTest::newRow("reserved 17-1 empty") << 17 << 1 << true << false << "N0 X0 C0 V0 D0 E0 P0";
    QTest::newRow("reserved 18-1 with sector") << 18 << 1 << false << true << "N0 X0 C1 V0 D0 E1 P1";
    QTest::newRow("reserved 18-1 with sector, clipboard")
        << 18 << 1 << true << true << "N0 X0 C1 V1 D0 E1 P1";
    QTest::newRow("reserved 18-1 empty") << 18 << 1 << false << false << "N0 X0 C0 V0 D0 E0 P0";
    QTest::newRow("reserved 18-1 empty, clipboard") << 18 << 1 << true << false << "N0 X0 C0 V1 D0 E0 P0";
    QTest::newRow("ordinary cell above 18-1") << 18 << 0 << false << true << "N1 X0 C0 V0 D0 E0 P0";
}

void TestMain::commandStatesOnCells() {
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(bool, withClipboard);
    QFETCH(bool, reservedSectors);
    QFETCH(QString, states);
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    // Sectors on the reserved cells, as a data file may hold them.
    if (reservedSectors)
        OpenChanged(*f.App, [](Universe& world) {
            for (auto [x, y] : {std::pair{17, 1}, std::pair{18, 1}})
                QVERIFY(NewSector(world, x, y));
        });
    TMainForm& m = f.Main();
    if (withClipboard)
        m.EditCopy(); // the start sector stays in the clipboard
    m.SelectCell(column, row);
    QCOMPARE(StateText(StatesOf(m)), states);
}

void TestMain::mouseSelection_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::newRow("first cell corner") << QPoint(20, 20) << 0 << 0;
    QTest::newRow("header strip") << QPoint(19, 200) << 6 << 3;
    QTest::newRow("right edge capped") << QPoint(740, 100) << 19 << 2;
    QTest::newRow("a sector") << CellPointOf(10, 5) << 10 << 5;
}

void TestMain::mouseSelection() {
    QFETCH(QPoint, point);
    QFETCH(int, column);
    QFETCH(int, row);
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    QTest::mouseClick(f.Main().Map(), Qt::LeftButton, {}, point);
    QCOMPARE(f.Main().SelectedCell(),
             (GridCell{static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)}));
    QCOMPARE(f.Main().CurrentSector().X, column);
    QCOMPARE(f.Main().CurrentSector().Y, row);
}

void TestMain::arrowKeysMoveAndStopAtTheEdge() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    QTest::keyClick(m.Map(), Qt::Key_Right);
    QCOMPARE(m.SelectedCell(), (GridCell{7, 3}));
    QTest::keyClick(m.Map(), Qt::Key_Down);
    QCOMPARE(m.SelectedCell(), (GridCell{7, 4}));
    QCOMPARE(m.StatusText(0), QString());
    QVERIFY(m.EditNewItem->isEnabled());
    m.SelectCell(0, 0);
    QTest::keyClick(m.Map(), Qt::Key_Left);
    QTest::keyClick(m.Map(), Qt::Key_Up);
    QCOMPARE(m.SelectedCell(), (GridCell{0, 0}));
    m.SelectCell(19, 9);
    QTest::keyClick(m.Map(), Qt::Key_Right);
    QTest::keyClick(m.Map(), Qt::Key_Down);
    QCOMPARE(m.SelectedCell(), (GridCell{19, 9}));
}

void TestMain::arrowKeysDoNothingWithoutSectors() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    OpenChanged(*f.App, [](Universe& world) {
        SectorClipboard clipboard;
        while (!world.Sectors.Empty()) {
            const SectorRecord& s = world.Sectors.at(1);
            RemoveSector(world, clipboard, s.X, s.Y, true);
        }
    });
    QTest::keyClick(m.Map(), Qt::Key_Right);
    QCOMPARE(m.SelectedCell(), (GridCell{6, 3}));
}

void TestMain::ctrlRightClickTogglesTheNearestGate_data() {
    QTest::addColumn<int>("ox");
    QTest::addColumn<int>("oy");
    QTest::addColumn<int>("neighbourX");
    QTest::addColumn<int>("neighbourY");
    // (6, 3) has neighbours on all four sides in the demo galaxy.
    QTest::newRow("tie goes left") << 18 << 18 << 5 << 3;
    QTest::newRow("up beats right") << 30 << 5 << 6 << 2;
    QTest::newRow("right") << 35 << 17 << 7 << 3;
    QTest::newRow("down") << 17 << 35 << 6 << 4;
}

void TestMain::ctrlRightClickTogglesTheNearestGate() {
    QFETCH(int, ox);
    QFETCH(int, oy);
    QFETCH(int, neighbourX);
    QFETCH(int, neighbourY);
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    OpenChanged(*f.App, [&](Universe& world) {
        if (!SectorNumberAt(world, neighbourX, neighbourY))
            QVERIFY(NewSector(world, neighbourX, neighbourY));
    });
    const Universe& world = f.App->World();
    SectorRecord neighbourBefore;
    FindSectorAt(world, static_cast<std::int16_t>(neighbourX), static_cast<std::int16_t>(neighbourY),
                 neighbourBefore);
    QTest::mouseClick(f.Main().Map(), Qt::RightButton, Qt::ControlModifier, CellPointOf(6, 3, ox, oy));
    QVERIFY(!f.Main().PopupMenu1->isVisible());
    SectorRecord after, neighbour;
    FindSectorAt(world, 6, 3, after);
    FindSectorAt(world, static_cast<std::int16_t>(neighbourX), static_cast<std::int16_t>(neighbourY),
                 neighbour);
    bool SectorRecord::*own = neighbourX < 6   ? &SectorRecord::GateLeft
                              : neighbourX > 6 ? &SectorRecord::GateRight
                              : neighbourY < 3 ? &SectorRecord::GateUp
                                               : &SectorRecord::GateDown;
    bool SectorRecord::*facing = neighbourX < 6   ? &SectorRecord::GateRight
                                 : neighbourX > 6 ? &SectorRecord::GateLeft
                                 : neighbourY < 3 ? &SectorRecord::GateDown
                                                  : &SectorRecord::GateUp;
    QCOMPARE(neighbour.*facing, !(neighbourBefore.*facing));
    QCOMPARE(after.*own, neighbour.*facing);
    QVERIFY(f.App->Modified());
    QCOMPARE(f.Main().CurrentSector().*own, after.*own);
    // A quick second click reaches the map as a double click alone, and toggles the gate back all the same.
    QTest::mouseDClick(f.Main().Map(), Qt::RightButton, Qt::ControlModifier, CellPointOf(6, 3, ox, oy));
    FindSectorAt(world, static_cast<std::int16_t>(neighbourX), static_cast<std::int16_t>(neighbourY),
                 neighbour);
    QCOMPARE(neighbour.*facing, neighbourBefore.*facing);
    QVERIFY(!f.Main().PopupMenu1->isVisible());
}

void TestMain::ctrlArrowTogglesAndSecondToggleCloses() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    OpenChanged(*f.App, [](Universe& world) {
        world.Sectors.at(SectorNumberAt(world, 6, 3)).GateLeft = false;
        // One side open, the other closed: both take the neighbour's new value.
        world.Sectors.at(SectorNumberAt(world, 5, 3)).GateRight = true;
    });
    const Universe& world = f.App->World();
    TMainForm& m = f.Main();
    const SectorRecord& here = world.Sectors.at(SectorNumberAt(world, 6, 3));
    const SectorRecord& left = world.Sectors.at(SectorNumberAt(world, 5, 3));
    QTest::keyClick(m.Map(), Qt::Key_Left, Qt::ControlModifier);
    QVERIFY(!here.GateLeft && !left.GateRight);
    QTest::keyClick(m.Map(), Qt::Key_Left, Qt::ControlModifier);
    QVERIFY(here.GateLeft && left.GateRight);
    QTest::keyClick(m.Map(), Qt::Key_Left, Qt::ControlModifier);
    QVERIFY(!here.GateLeft && !left.GateRight);
    QCOMPARE(m.SelectedCell(), (GridCell{6, 3}));
    // The map shows the opening: the middle of the left outline takes the sector's colour.
    QTest::keyClick(m.Map(), Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(m.Map()->PixelAt(CellLeft(6), CellTop(3) + 17), QColor(255, 255, 192));
    // Toward an empty cell nothing happens.
    m.SelectCell(4, 8);
    const bool modified = f.App->Modified();
    QTest::keyClick(m.Map(), Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(f.App->Modified(), modified);
}

void TestMain::rightClickOpensTheContextMenu() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    QTest::mouseClick(m.Map(), Qt::RightButton, {}, QPoint(10, 200));
    QVERIFY(!m.PopupMenu1->isVisible());
    QTest::mouseClick(m.Map(), Qt::RightButton, {}, CellPointOf(2, 2));
    QTRY_VERIFY(m.PopupMenu1->isVisible());
    QCOMPARE(m.SelectedCell(), (GridCell{2, 2}));
    QVERIFY(m.EditNewItem->isEnabled() && !m.EditDeleteItem->isEnabled());
    m.PopupMenu1->close();
}

void TestMain::frameOffersNoContextMenu() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    // The toolkit's own menu of a main window would offer to hide the tool bar, which the fixed layout
    // of the window has no room for.
    for (QWidget* target : {static_cast<QWidget*>(m.menuBar()), static_cast<QWidget*>(m.statusBar())}) {
        bool shown = false;
        QTimer::singleShot(0, &m, [&shown] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                shown = true;
                popup->close();
            }
        });
        const QPoint point(target->width() - 5, target->height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, target->mapToGlobal(point));
        QApplication::sendEvent(target, &event);
        QCoreApplication::processEvents();
        QVERIFY2(!shown, qPrintable(target->objectName()));
    }
}

void TestMain::newSectorEnablesItsCommands() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    m.SelectCell(4, 3);
    m.EditNew();
    const Universe& world = f.App->World();
    QCOMPARE(world.Sectors.Count, 33);
    const SectorRecord& created = world.Sectors.at(33);
    QCOMPARE(created.MusicTrack, 26);
    QCOMPARE(m.CurrentSector().Number, 33);
    QCOMPARE(StateText(StatesOf(m)), QStringLiteral("N0 X1 C1 V0 D1 E1 P1"));
    QVERIFY(f.App->Modified());
    QVERIFY(m.FileSaveItem->isEnabled());
    QCOMPARE(m.Map()->PixelAt(CellLeft(4) + 18, CellTop(3) + 18), QColor(255, 128, 128));
    QCOMPARE(m.StatusText(1), QStringLiteral("Сектор (03-04)"));
}

void TestMain::newAndPasteAreRefusedAtTwoHundredSectors() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    // Entries outside the grid (as a data file may hold them) fill the table.
    OpenChanged(*f.App, [](Universe& world) {
        while (!world.Sectors.Full()) {
            SectorRecord outside = NewSectorRecord();
            outside.Y = 12;
            world.Sectors.Append(outside);
        }
    });
    const Universe& world = f.App->World();
    m.SelectCell(6, 3);
    m.EditCopy();
    const auto before = std::make_unique<Universe>(world);
    m.SelectCell(0, 0);
    m.EditNew();
    m.EditPaste();
    QCOMPARE(f.Script->Errors.size(), 2);
    QVERIFY(*before == world);
    QVERIFY(!f.App->Modified());
}

void TestMain::cutPasteMovesAndDisablesPaste() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    m.SelectCell(6, 3);
    m.EditCut();
    QVERIFY(m.EditPasteItem->isEnabled());
    QVERIFY(!f.App->Modified());
    m.SelectCell(2, 8);
    m.EditPaste();
    const Universe& world = f.App->World();
    QCOMPARE(SectorNumberAt(world, 6, 3), 0u);
    QCOMPARE(SectorNumberAt(world, 2, 8), 32u);
    QCOMPARE(world.Settings.StartSectorX, 2);
    QCOMPARE(world.Settings.StartSectorY, 8);
    QVERIFY(!m.EditPasteItem->isEnabled());
    QVERIFY(m.Clipboard().Empty());
    // The moved sector shows the texts of its new cell; the old name stays with the old cell.
    QCOMPARE(m.StatusText(1), QStringLiteral("Сектор (08-02)"));
    QCOMPARE(f.App->Texts().CellName(CellIndex(6, 3)), std::string("Vega Harbour"));
}

void TestMain::copyThenDeleteEmptiesTheClipboard() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    m.SelectCell(5, 2);
    m.EditCopy();
    QVERIFY(m.EditPasteItem->isEnabled());
    m.EditDelete();
    QVERIFY(m.Clipboard().Empty());
    QVERIFY(!m.EditPasteItem->isEnabled());
    QCOMPARE(StateText(StatesOf(m)), QStringLiteral("N1 X0 C0 V0 D0 E0 P0"));
    QCOMPARE(m.StatusText(0), QString());
    QCOMPARE(f.App->World().Sectors.Count, 31);
    QVERIFY(m.CurrentSector() == *EmptyRecordAt(5, 2));
}

void TestMain::deletingTheOnlyStartSectorLeavesNoStart() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    OpenChanged(*f.App, [](Universe& world) {
        SectorClipboard clipboard;
        for (std::size_t k = world.Sectors.Count; k >= 1; --k)
            if (!(world.Sectors.at(k).X == 6 && world.Sectors.at(k).Y == 3))
                RemoveSector(world, clipboard, world.Sectors.at(k).X, world.Sectors.at(k).Y, false);
    });
    const Universe& world = f.App->World();
    QCOMPARE(world.Sectors.Count, 1);
    f.Main().SelectCell(6, 3);
    f.Main().EditDelete();
    QCOMPARE(world.Sectors.Count, 0);
    QCOMPARE(world.Settings.StartSectorY, NoStartSectorRow);
}

void TestMain::editOpensTheSectorEditorWithGateCaptions() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    TFormSector* editor = f.Windows->FormSector;
    int opened = 0;
    auto closeWhenShown = [&] {
        QTimer::singleShot(0, editor, [&] {
            opened += editor->isVisible();
            editor->reject();
        });
    };
    // A double click on the map runs Edit on the cell that its first click selected.
    closeWhenShown();
    QTest::mouseDClick(m.Map(), Qt::LeftButton, {}, CellPointOf(6, 3));
    QCOMPARE(opened, 1);
    // (6, 2) above holds a sector with the fixture's gate text; (6, 4) below holds none.
    const QString up = QStringLiteral("Вверх ворота - Врата Севера");
    auto caption = [&m](int k) { return FromGameText(m.GateCaptions()[k]); };
    QCOMPARE(caption(0), up);
    QCOMPARE(caption(1), QString());
    QVERIFY(caption(2).startsWith(QStringLiteral("Влево ворота - ")));
    QVERIFY(!f.App->Modified());
    // Above (6, 2) there is no sector: that caption stays as it was.
    m.SelectCell(6, 2);
    closeWhenShown();
    m.EditSector();
    QCOMPARE(opened, 2);
    QCOMPARE(caption(0), up);
    QCOMPARE(caption(1), QStringLiteral("Вниз ворота - Врата Прайма"));
    // On an empty cell Edit does nothing.
    m.SelectCell(0, 0);
    closeWhenShown();
    m.EditSector();
    QCoreApplication::processEvents(); // the pending close finds no editor open
    QCOMPARE(opened, 2);
}

void TestMain::propertiesWithoutStartFlagMoveTheStartToTheFirstSector() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    TFormSectorP* dialog = f.Windows->FormSectorP;
    QTimer::singleShot(0, dialog, [dialog] {
        QVERIFY(dialog->StartSector->isChecked());
        dialog->StartSector->setChecked(false);
        dialog->OKBitBtn->click();
    });
    m.EditProperty();
    const Universe& world = f.App->World();
    QCOMPARE(world.Settings.StartSectorX, world.Sectors.at(1).X);
    QCOMPARE(world.Settings.StartSectorY, world.Sectors.at(1).Y);
    QVERIFY(f.App->Modified());
}

void TestMain::propertiesChangingOnlyTheMapFlagLeaveModified() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TFormSectorP* dialog = f.Windows->FormSectorP;
    QTimer::singleShot(0, dialog, [dialog] {
        dialog->DrawBox->setChecked(false);
        dialog->OKBitBtn->click();
    });
    QSignalSpy steps(f.App.get(), &EditorApp::universeChanged);
    f.Main().EditProperty();
    QVERIFY(!f.App->Modified());
    QVERIFY(!f.Main().FileSaveItem->isEnabled());
    QCOMPARE(steps.size(), 1);
    const Universe& world = f.App->World();
    QVERIFY(!world.Sectors.at(SectorNumberAt(world, 6, 3)).ShowOnMap);
    QVERIFY(!f.Main().CurrentSector().ShowOnMap);
    // The data file has no place for the flag: the box says so before the save ticks it again.
    QVERIFY(dialog->DrawBox->toolTip().contains(QStringLiteral("не хранит")));
    QVERIFY(dialog->DrawBox->toolTip().contains(QStringLiteral("\"00749.bod\"")));
}

void TestMain::gameSettingsWithoutChangeLeaveModified() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TFormStart* dialog = f.Windows->FormStart;
    QTimer::singleShot(0, dialog, [dialog] { dialog->OKBitBtn->click(); });
    f.Main().FileProperty();
    QVERIFY(!f.App->Modified());
    QTimer::singleShot(0, dialog, [dialog] {
        dialog->CheatEnabled->setChecked(!dialog->CheatEnabled->isChecked());
        dialog->OKBitBtn->click();
    });
    const bool debug = f.App->World().Settings.DebugMode;
    f.Main().FileProperty();
    QVERIFY(f.App->Modified());
    QVERIFY(f.Main().FileSaveItem->isEnabled());
    QCOMPARE(f.App->World().Settings.DebugMode, !debug);
}

void TestMain::saveClearsModifiedAndSetsTheCaption() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    m.SelectCell(0, 0);
    m.EditNew();
    QVERIFY(m.FileSaveItem->isEnabled());
    const QString target = f.File(QStringLiteral("saved.obj"));
    f.Script->SaveNames << target;
    m.FileSaveAs();
    QVERIFY2(f.Script->Errors.isEmpty(), qPrintable(f.Script->Errors.join('\n')));
    QVERIFY(!f.App->Modified());
    QVERIFY(!m.FileSaveItem->isEnabled());
    QCOMPARE(m.windowTitle(), QStringLiteral("Редактор карт для Orrelis - (") + target + ")[*]");
    QCOMPARE(f.App->CurrentFileName(), target);
    Bytes written;
    QVERIFY(ReadWholeFile(QFile::encodeName(target).toStdString(), written));
    QVERIFY(written == f.App->Image());
    // The cell texts were written back into the program folder's text file.
    Bytes texts;
    QVERIFY(ReadWholeFile(QFile::encodeName(f.File("44001.txt")).toStdString(), texts));
    QVERIFY(std::string(texts.begin(), texts.end()).find("1020407  \"Vega Harbour\"") != std::string::npos);
}

void TestMain::failedSaveChangesNothing() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    m.SelectCell(0, 0);
    m.EditNew();
    const Bytes image = f.App->Image();
    const QString title = m.windowTitle();
    f.Script->SaveNames << f.File(QStringLiteral("no-such-folder/saved.obj"));
    m.FileSaveAs();
    QCOMPARE(f.Script->Errors.size(), 1);
    QVERIFY(f.App->Modified());
    QVERIFY(m.FileSaveItem->isEnabled());
    QCOMPARE(m.windowTitle(), title);
    QCOMPARE(f.App->CurrentFileName(), f.DemoPath());
    QVERIFY(image == f.App->Image());
}

void TestMain::failedSaveAsSaysWhyInOneSentence_data() {
    QTest::addColumn<QString>("name");    // in the fixture's folder; "/proc/..." as it stands
    QTest::addColumn<QString>("message"); // %1: the full path of the name; <folder>: the fixture's folder
    QTest::newRow("impossible folder")
        << "/proc/saved.obj"
        << "Файл %1 не сохранён: в папке /proc нельзя создать файл: нет такого файла или папки";
    QTest::newRow("missing folder")
        << "none/saved.obj"
        << "Файл %1 не сохранён: в папке <folder>/none нельзя создать файл: нет такого файла или папки";
}

void TestMain::failedSaveAsSaysWhyInOneSentence() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    const QString path = name.startsWith(QLatin1Char('/')) ? name : f.File(name);
    f.Script->SaveNames << path;
    f.Main().FileSaveAs();
    QCOMPARE(f.Script->Errors,
             QStringList{message.arg(path).replace(QStringLiteral("<folder>"), f.Folder.path())});
    QCOMPARE(f.Script->Errors.first().count(QFileInfo(path).fileName()), 1);
    QCOMPARE(f.App->CurrentFileName(), f.DemoPath());
}

void TestMain::saveWithoutFileDoesNothing() {
    EditorFixture f;
    f.Main().FileSave();
    QVERIFY(f.Script->Errors.isEmpty());
    QCOMPARE(f.Main().windowTitle(), QStringLiteral("Редактор карт для Orrelis"));
}

void TestMain::exitAsksAboutUnsavedChanges() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    m.SelectCell(0, 0);
    m.EditNew();
    f.Script->SaveAnswers << Messages::SaveAnswer::Cancel;
    m.FileExit();
    QCOMPARE(f.Script->SaveQuestions, 1);
    QVERIFY(m.isVisible());
    f.Script->SaveAnswers << Messages::SaveAnswer::Save;
    m.FileExit();
    QCOMPARE(f.Script->SaveQuestions, 2);
    QVERIFY(!m.isVisible());
    QVERIFY(!f.App->Modified());
    Universe reread;
    Bytes image;
    QCOMPARE(LoadGameData(QFile::encodeName(f.DemoPath()).toStdString(), image, reread), LoadComplete);
    QCOMPARE(reread.Sectors.Count, 33);
}

void TestMain::openAsksAboutUnsavedChanges() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    m.SelectCell(0, 0);
    m.EditNew();
    f.Script->SaveAnswers << Messages::SaveAnswer::Cancel;
    f.Script->OpenNames << f.DemoPath();
    m.FileOpen();
    QCOMPARE(f.Script->SaveQuestions, 1);
    QCOMPARE(f.App->World().Sectors.Count, 33);
    QCOMPARE(f.Script->OpenNames.size(), 1); // no file dialog after Cancel
    f.Script->SaveAnswers << Messages::SaveAnswer::Discard;
    m.FileOpen();
    QCOMPARE(f.App->World().Sectors.Count, 32);
    QVERIFY(!f.App->Modified());
}

void TestMain::compactionRaisesModified() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    QSignalSpy steps(f.App.get(), &EditorApp::universeChanged);
    f.Main().FileCompresData();
    QVERIFY(f.App->Modified());
    QVERIFY(f.Main().FileSaveItem->isEnabled());
    QCOMPARE(steps.size(), 1);
}

void TestMain::mapShowsRaceColours() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    const GalaxyMapWidget* map = f.Main().Map();
    struct Probe {
        int x, y;
        QColor colour;
    };
    for (const Probe& p : {Probe{9, 2, QColor(0, 207, 255)}, Probe{13, 6, QColor(255, 63, 63)},
                           Probe{11, 4, QColor(255, 128, 128)}, Probe{0, 0, QColor(255, 255, 255)}})
        QCOMPARE(map->PixelAt(CellLeft(static_cast<std::uint8_t>(p.x)) + 3,
                              CellTop(static_cast<std::uint8_t>(p.y)) + 18),
                 p.colour);
    // The selection frame of the start sector.
    QCOMPARE(map->PixelAt(CellLeft(6) + 3, CellTop(3) + 18), QColor(0, 0, 128));
}

void TestMain::sceneExportWritesIntoTheProgramFolder() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    f.Main().FileSave00749();
    QVERIFY(f.Script->Errors.isEmpty());
    Bytes scene;
    QVERIFY(ReadWholeFile(QFile::encodeName(f.File(QStringLiteral("00749.bod"))).toStdString(), scene));
    QVERIFY(std::string(scene.begin(), scene.end()).rfind("// --- Generated", 0) == 0);
    QVERIFY(!f.App->Modified());
    // A folder of that name in the way: the export fails with a message and changes nothing.
    QFile::remove(f.File(QStringLiteral("00749.bod")));
    QVERIFY(QDir(f.Folder.path()).mkdir(QStringLiteral("00749.bod")));
    f.Main().FileSave00749();
    QCOMPARE(f.Script->Errors.size(), 1);
    QVERIFY(f.Script->Errors.first().contains(QStringLiteral("00749.bod")));
}

void TestMain::aboutLinksOpenThroughTheDesktop() {
    EditorFixture f;
    TFormAbout* about = f.Windows->FormAbout;
    QList<QUrl> opened;
    about->OpenUrl = [&opened](const QUrl& url) { opened << url; };
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    QTest::mouseClick(about->Label4, Qt::LeftButton);
    QTest::mouseClick(about->Label5, Qt::LeftButton);
    QCOMPARE(opened, (QList<QUrl>{QUrl(QStringLiteral("https://") + about->Label4->text()),
                                  QUrl(QStringLiteral("https://") + about->Label5->text())}));
    QVERIFY(about->isVisible());
    QCOMPARE(about->pos(), QPoint(320, 288));
    about->OKBitBtn->click();
    QVERIFY(!about->isVisible());
}

QTEST_MAIN(TestMain)
#include "tst_main.moc"
