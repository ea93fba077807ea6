// The main window's map check, the check that Save runs first, finding sectors and objects and the galaxy's room
// in the status bar.

#include "EditorFixture.h"

#include "core/Commands.h"
#include "core/NewDataFile.h"
#include "ui/CompareView.h"
#include "ui/EconomyReport.h"
#include "ui/FindSector.h"
#include "ui/HistoryView.h"
#include "ui/MapViewMenu.h"
#include "ui/SectorEditor.h"
#include "ui/GalaxyRoom.h"
#include "ui/ValidationReport.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QStatusBar>
#include <QtTest>

using namespace orrelis;

namespace {

// The status bar's third panel, with its hint.
QLabel* RoomPanel(TMainForm& m) {
    const QList<QLabel*> panels = m.statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    return panels.size() >= 3 ? panels[2] : nullptr;
}

} // namespace

class TestCheckFind : public QObject {
    Q_OBJECT
private slots:
    void roomPanelFollowsTheGalaxy();
    void roomTexts_data();
    void roomTexts();
    void checkListsFindingsAndSelectsTheSector();
    void checkLinesNameSectorsRacesAndShipClasses();
    void saveRefusedShowsTheReportAndWritesNothing();
    void windowsBesideTheMapAreMadeWhenFirstOpened();
    void findSelectsTheChosenSector();
    void findOpensAnObjectInTheSectorEditor();
    void findFollowsTheGalaxyAndCountsWhatItDoesNotList();
    void findAndCheckOpenOverTheMainWindow();
};

void TestCheckFind::roomPanelFollowsTheGalaxy() {
    EditorFixture f;
    TMainForm& m = f.Main();
    QLabel* panel = RoomPanel(m);
    QVERIFY(panel);
    QVERIFY(panel->text().isEmpty());
    QVERIFY(!m.FileCheckItem->isEnabled() && !m.EditFindItem->isEnabled());
    QVERIFY(f.OpenDemo());
    QVERIFY(m.FileCheckItem->isEnabled() && m.EditFindItem->isEnabled());
    const GalaxyCodeSize opened = MeasureGalaxyCode(f.App->World());
    QCOMPARE(panel->text(), QStringLiteral("%1 %").arg(opened.CodeBytes * 100 / opened.RegionBytes));
    QVERIFY(panel->toolTip().contains(QLocale(QLocale::Russian).toString(qulonglong(opened.CodeBytes))));
    m.SelectCell(4, 3);
    m.EditNew();
    QVERIFY(panel->toolTip().contains(
        QLocale(QLocale::Russian).toString(qulonglong(MeasureGalaxyCode(f.App->World()).CodeBytes))));

    // A galaxy far larger than the region: every cell full of ships.
    EditGalaxy(*f.App, QStringLiteral("Корабли"), [](Universe& world) {
        for (int cell = 0; cell < GridCells; ++cell)
            if (!SectorNumberAt(world, cell % GridColumns, cell / GridColumns))
                NewSector(world, cell % GridColumns, cell / GridColumns);
        for (SectorRecord& s : world.Sectors)
            while (s.Ships.Count < 300) {
                ShipRecord ship;
                ship.ShipType = ShipM3;
                ship.Race = 1;
                s.Ships.Append(ship);
            }
    });
    const GalaxyCodeSize full = MeasureGalaxyCode(f.App->World());
    QVERIFY(full.Overflows);
    QVERIFY(panel->text().chopped(2).toInt() > 100);
    QVERIFY(panel->toolTip().contains(QStringLiteral("вырастет на ") +
                                      QLocale(QLocale::Russian).toString(qulonglong(full.OverflowBytes))));
}

void TestCheckFind::roomTexts_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("overflows");
    QTest::addColumn<int>("overflowBytes");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("hintPart");
    const int region = int(Layout::GalaxyRegionSize);
    QTest::newRow("empty") << 4 << false << 0 << "0 %"
                           << "Код галактики: 4 байт";
    QTest::newRow("half") << region / 2 << false << 0 << "50 %"
                          << "из 394 562 байт";
    QTest::newRow("just fits") << region << false << 0 << "100 %"
                               << "из 394 562 байт";
    // The last sector needs room for a jump behind it: a few bytes short of the end already overflow.
    QTest::newRow("overflows short of the end") << region - 3 << true << 12000 << "101 %"
                                                << "вырастет на 12 000 байт";
    QTest::newRow("twice") << region * 2 << true << region << "200 %"
                           << "вырастет на 394 562 байт";
}

void TestCheckFind::roomTexts() {
    QFETCH(int, code);
    QFETCH(bool, overflows);
    QFETCH(int, overflowBytes);
    QFETCH(QString, panel);
    QFETCH(QString, hintPart);
    GalaxyCodeSize size;
    size.CodeBytes = std::size_t(code);
    size.Overflows = overflows;
    size.OverflowBytes = std::size_t(overflowBytes);
    const GalaxyRoomTexts texts = DescribeGalaxyRoom(size);
    QCOMPARE(texts.Panel, panel);
    QCOMPARE(texts.Overflows, overflows);
    QVERIFY2(QString(texts.Hint).replace(QChar(0xA0), QLatin1Char(' ')).contains(hintPart),
             qPrintable(texts.Hint));
    QCOMPARE(texts.Hint.contains(QStringLiteral("не помещается")), overflows);
}

void TestCheckFind::checkListsFindingsAndSelectsTheSector() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    const Universe& world = f.App->World();
    auto gateUp = [](bool open) {
        return [open](Universe& w) { w.Sectors.at(SectorNumberAt(w, 5, 2)).GateUp = open; };
    };
    EditGalaxy(*f.App, QStringLiteral("Ворота"), gateUp(true)); // towards an empty cell
    m.FileCheck();
    TFormCheck* report = m.CheckForm();
    QVERIFY(report->isVisible());
    QVERIFY(!report->isModal());
    QVERIFY(!report->SummaryLabel->text().contains(QStringLiteral("не сохранена")));
    QCOMPARE(report->FindingList->count(), int(report->Findings().size()));
    int row = -1;
    for (int k = 0; k < report->FindingList->count(); ++k)
        if (report->LineText(k).contains(QStringLiteral("ворота вверх ведут в пустую клетку")))
            row = k;
    QVERIFY2(row >= 0, qPrintable(report->LineText(0)));
    QCOMPARE(report->RefusedCount(), 0);

    m.SelectCell(0, 9);
    report->FindingListDblClick(row);
    QCOMPARE(m.SelectedCell(), (GridCell{5, 2}));
    QCOMPARE(m.CurrentSector().Number, SectorNumberAt(world, 5, 2));

    // The open report follows the changes of the galaxy.
    const int before = report->FindingList->count();
    m.ToggleGate(17, 0); // no neighbour above: nothing happens
    EditGalaxy(*f.App, QStringLiteral("Ворота"), gateUp(false));
    QCOMPARE(report->FindingList->count(), before - 1);
}

void TestCheckFind::checkLinesNameSectorsRacesAndShipClasses() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    // (6, 3) is "Vega Harbour" in the fixture's texts; (5, 2) has no name of its own.
    std::size_t added = 0;
    EditGalaxy(*f.App, QStringLiteral("Корабли"), [&added](Universe& world) {
        ShipRecord& m0 = world.Sectors.at(SectorNumberAt(world, 6, 3)).Ships.at(1);
        m0.Race = 3, m0.ShipType = ShipM0;
        ShipRecord noShips;
        noShips.ShipType = ShipM3, noShips.Race = noShips.ShownRace = 8;
        if (const ShipRecord* ship = world.Sectors.at(SectorNumberAt(world, 5, 2)).Ships.Append(noShips))
            added = ship->Number;
    });
    QVERIFY(added > 0);
    m.FileCheck();
    TFormCheck* report = m.CheckForm();
    QStringList lines;
    for (int k = 0; k < report->FindingList->count(); ++k)
        lines << report->LineText(k);
    QVERIFY2(lines.contains(QStringLiteral("Vega Harbour (03-06): корабль 1: раса «Сплит» (3) не летает на "
                                           "кораблях класса M0")),
             qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY2(
        lines.contains(
            QStringLiteral("Сектор (02-05): корабль %1: у расы «Гонер» (8) нет кораблей").arg(added)),
        qPrintable(lines.join(QLatin1Char('\n'))));
}

void TestCheckFind::saveRefusedShowsTheReportAndWritesNothing() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    const Universe& world = f.App->World();
    QVERIFY(world.Sectors.at(SectorNumberAt(world, 7, 3)).Wares.Count > 0);
    auto wareClass = [](std::uint8_t value) {
        return [value](Universe& w) { w.Sectors.at(SectorNumberAt(w, 7, 3)).Wares.at(1).WareClass = value; };
    };
    EditGalaxy(*f.App, QStringLiteral("Товар"), wareClass(3)); // no ware call of the data file
    Bytes onDisk;
    QVERIFY(ReadWholeFile(QFile::encodeName(f.DemoPath()).toStdString(), onDisk));

    m.FileSave();
    QVERIFY(f.Script->Errors.isEmpty());
    QVERIFY(f.App->Modified());
    Bytes after;
    QVERIFY(ReadWholeFile(QFile::encodeName(f.DemoPath()).toStdString(), after));
    QVERIFY(after == onDisk);
    TFormCheck* report = m.CheckForm();
    QVERIFY(report->isVisible());
    QVERIFY(report->RefusedCount() >= 1);
    QVERIFY(report->SummaryLabel->text().startsWith(QStringLiteral("Карта не сохранена")));
    QVERIFY(report->SummaryLabel->text().contains(QStringLiteral("не дают сохранить")));
    bool named = false;
    for (int k = 0; k < report->FindingList->count(); ++k)
        named = named || (report->LineText(k).contains(QStringLiteral("товар 1")) &&
                          report->LineText(k).contains(QStringLiteral("сохранение невозможно")));
    QVERIFY(named);
    QCOMPARE(report->Findings().at(std::size_t(report->FindingList->currentRow())).Severity,
             FindingSeverity::Refused);

    // Once mended, Save writes.
    EditGalaxy(*f.App, QStringLiteral("Товар"), wareClass(8));
    m.FileSave();
    QVERIFY(!f.App->Modified());
}

// Opening, editing, the view menu and a sound save make none of the windows beside the map; each is made
// by its command, once, and works as if made at start.
void TestCheckFind::windowsBesideTheMapAreMadeWhenFirstOpened() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    auto made = [&m] {
        QStringList names;
        for (const QDialog* dialog : m.findChildren<QDialog*>())
            names << dialog->objectName();
        return names.join(QLatin1Char(' '));
    };
    EditGalaxy(*f.App, QStringLiteral("Ворота"),
               [](Universe& w) { w.Sectors.at(SectorNumberAt(w, 5, 2)).GateUp = true; });
    m.ViewCompareItem->toggle();
    m.ViewCompareItem->toggle();
    m.Views()->ViewHopsItem->trigger();
    m.FileSave();
    QVERIFY(f.Script->Errors.isEmpty());
    QVERIFY(!f.App->Modified());
    QCOMPARE(made(), QString());

    m.FileCheck();
    m.EditHistory();
    m.Views()->ViewEconomyItem->trigger();
    f.Script->OpenNames << f.DemoPath();
    m.FileCompare();
    TFormCheck* check = m.CheckForm();
    QVERIFY(check->isVisible());
    QVERIFY(check->LineText(0).contains(QStringLiteral("ворота вверх ведут в пустую клетку")));
    QTRY_VERIFY(m.HistoryForm()->isVisible());
    QVERIFY(m.HistoryForm()->HistoryList->count() > 0);
    TFormEconomy* economy = m.Views()->EconomyForm;
    QVERIFY(economy->isVisible());
    QVERIFY(economy->WareTable->rowCount() > 0);
    QVERIFY(m.CompareForm()->isVisible());
    QVERIFY(m.CompareForm()->Changes().empty());
    for (const QDialog* dialog : {static_cast<QDialog*>(check), static_cast<QDialog*>(m.HistoryForm()),
                                  static_cast<QDialog*>(economy), static_cast<QDialog*>(m.CompareForm())})
        QCOMPARE(dialog->parentWidget(), &m);
    // Asked again, the same windows.
    m.FileCheck();
    m.EditHistory();
    QCOMPARE(m.CheckForm(), check);
    QCOMPARE(m.findChildren<TFormCheck*>().size(), 1);
    QCOMPARE(m.findChildren<TFormHistory*>().size(), 1);
    QCOMPARE(m.findChildren<TFormEconomy*>().size(), 1);
    QCOMPARE(m.findChildren<TFormCompare*>().size(), 1);
}

// Both windows belong to the main window (so the window system keeps them in front of it) and open
// centred on it, not beside it.
void TestCheckFind::findAndCheckOpenOverTheMainWindow() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    m.FileCheck();
    m.EditFind();
    const QWidget* windows[] = {m.CheckForm(), m.FindForm()};
    for (const QWidget* window : windows) {
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(window->parentWidget(), &m);
        QVERIFY(window->windowFlags().testFlag(Qt::Dialog));
        QVERIFY2(m.frameGeometry().contains(window->frameGeometry().center()), qPrintable(window->objectName()));
    }
}

void TestCheckFind::findSelectsTheChosenSector() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    m.SelectCell(0, 0);
    m.EditFind();
    TFormFind* find = m.FindForm();
    QVERIFY(find->isVisible());
    find->FindEdit->setText(QStringLiteral("HARBOUR"));
    QCOMPARE(find->ResultList->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = find->ResultList->topLevelItem(0);
    QCOMPARE(row->text(TFormFind::WhatColumn), QStringLiteral("Сектор"));
    QCOMPARE(row->text(TFormFind::SectorColumn), QStringLiteral("Vega Harbour"));
    QCOMPARE(row->text(TFormFind::CellColumn), QStringLiteral("6,3"));
    find->OKButtonClick();
    QCOMPARE(m.SelectedCell(), (GridCell{6, 3}));
    QCOMPARE(m.StatusText(1), QStringLiteral("Vega Harbour"));
    QVERIFY(!find->isVisible());

    // By cell; nothing found says so and chooses nothing.
    find->FindEdit->setText(QStringLiteral("5, 2"));
    QCOMPARE(find->ResultList->topLevelItemCount(), 1);
    find->FindEdit->setText(QStringLiteral("нет такого"));
    QCOMPARE(find->ResultList->topLevelItemCount(), 0);
    QCOMPARE(find->CountLabel->text(), QStringLiteral("Ничего не найдено"));
    QVERIFY(!find->OKButton->isEnabled());
    find->OKButtonClick();
    QCOMPARE(m.SelectedCell(), (GridCell{6, 3}));
}

// A ware's row names its station and list; choosing it opens the sector editor with that station
// selected and scrolled into view, though it lies outside the view the editor opens with.
void TestCheckFind::findOpensAnObjectInTheSectorEditor() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    m.EditFind();
    TFormFind* find = m.FindForm();
    find->KindBox->setCurrentIndex(1 + int(SearchKind::Ware));
    find->FindEdit->setText(QStringLiteral("ЛАЗЕР 1"));
    QVERIFY(!find->Result().Hits.empty());
    const SearchHit hit = find->Result().Hits.front();
    QCOMPARE(hit.Kind, SearchKind::Ware);
    const SectorRecord& sector = f.App->World().Sectors.at(hit.Sector);
    const QTreeWidgetItem* row = find->ResultList->topLevelItem(0);
    QCOMPARE(row->text(TFormFind::WhatColumn), QStringLiteral("Товар %1: Лазер 1").arg(hit.Number));
    QVERIFY(row->text(TFormFind::StationColumn).startsWith(QStringLiteral("Станция %1 (").arg(hit.Station)));
    QVERIFY(row->text(TFormFind::StationColumn).endsWith(QStringLiteral("Ресурсы 2")));

    ItemRef selected;
    bool inView = false;
    TFormSector* editor = f.Windows->FormSector;
    QTimer::singleShot(0, editor, [&] {
        const SectorViewState& view = editor->View();
        if (view.List.Contains(view.SelectedItem)) {
            const ViewItem& item = view.List.at(view.SelectedItem);
            selected = {item.Kind, item.Number};
            const QPoint p = editor->ScreenPointOf(item.X, item.Y, item.Z);
            const QScrollArea* box = editor->ScrollBox();
            inView = QRect(box->horizontalScrollBar()->value(), box->verticalScrollBar()->value(),
                           box->viewport()->width(), box->viewport()->height())
                         .contains(p);
        }
        editor->FileClose();
    });
    QTest::keyClick(find->ResultList, Qt::Key_Return);
    QCOMPARE(m.SelectedCell(), (GridCell{sector.X, sector.Y}));
    QCOMPARE(selected, (ItemRef{StationKind, hit.Station}));
    QVERIFY(inView);
}

// The list follows the galaxy while the window is open, and shows the first 1 000 hits of many.
void TestCheckFind::findFollowsTheGalaxyAndCountsWhatItDoesNotList() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    m.EditFind();
    TFormFind* find = m.FindForm();
    find->FindEdit->setText(QStringLiteral("лазер"));
    const int before = find->ResultList->topLevelItemCount();
    QVERIFY(before > 0);
    QCOMPARE(find->CountLabel->text(), QStringLiteral("Найдено: %1").arg(before));
    SectorRecord edited = f.App->World().Sectors.at(1);
    edited.Wares.Count = 0;
    f.App->Undo().Push(std::make_unique<ReplaceSector>(1, edited));
    QTRY_VERIFY(find->ResultList->topLevelItemCount() < before);

    auto maximal = std::make_unique<Universe>();
    MakeMaximalUniverse(*maximal);
    f.App->OpenGalaxy(std::move(maximal));
    f.App->UniverseReplaced();
    find->FindEdit->clear();
    QCOMPARE(find->ResultList->topLevelItemCount(), int(SearchHitLimit));
    const SearchResult all = SearchGalaxy(f.App->World(), f.App->Texts(), "");
    QCOMPARE(find->CountLabel->text(),
             QStringLiteral("Показаны первые 1000 из %1").arg(all.Hits.size() + all.More));
}

QTEST_MAIN(TestCheckFind)
#include "tst_checkfind.moc"
