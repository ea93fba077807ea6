// The editor's routes, map views, gate warning, economy window and the map check's analysis, on a small
// galaxy: (0,0) start - (1,0) - (2,0) joined both ways, and the island (5,5). Station 1 of (1,0) produces
// ware 8.0, which station 1 of (5,5) consumes (no route from the producer); station 1 of (2,0) consumes
// ware 9.0, which nothing produces.

#include "EditorFixture.h"

#include "core/Commands.h"
#include "core/GameDataSaver.h"
#include "ui/EconomyReport.h"
#include "ui/GalaxyMapWidget.h"
#include "ui/MapViewMenu.h"
#include "ui/SectorEditor.h"
#include "ui/ValidationReport.h"
#include "view/MapViews.h"
#include "view/SectorView.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>

namespace orrelis {

namespace {

void AddStationWithWare(SectorRecord& s, std::uint8_t relation, std::uint8_t wareClass) {
    StationRecord station;
    station.CallKind = 5, station.StationType = 201, station.Race = 1;
    station.X = 1000000 * (s.Stations.Count + 1);
    const std::uint8_t number = s.Stations.Append(station)->Number;
    WareRecord w;
    w.Owner = number, w.Relation = relation, w.WareClass = wareClass;
    s.Wares.Append(w);
}

QByteArray SmallGalaxyFile() {
    auto u = std::make_unique<Universe>();
    for (const auto [x, y] : {std::pair{0, 0}, {1, 0}, {2, 0}, {5, 5}}) {
        SectorRecord& s = *u->Sectors.Append(NewSectorRecord());
        s.X = std::uint8_t(x), s.Y = std::uint8_t(y);
        s.GateRight = y == 0 && x < 2;
        s.GateLeft = y == 0 && x > 0;
    }
    AddStationWithWare(u->Sectors.at(2), ProductsList, 8);
    AddStationWithWare(u->Sectors.at(4), Resources1List, 8);
    AddStationWithWare(u->Sectors.at(3), Resources2List, 9);
    const Bytes image = BuildSavedImage(NewDataFileImage(), *u);
    return QByteArray(reinterpret_cast<const char*>(image.data()), qsizetype(image.size()));
}

QPoint CellCentre(int column, int row) {
    return QPoint(CellLeft(std::uint8_t(column)) + 18, CellTop(std::uint8_t(row)) + 18);
}

QColor Colour(Rgb c) {
    return QColor(c.R, c.G, c.B);
}

} // namespace

class TestRoutes : public QObject {
    Q_OBJECT
private slots:
    void init() {
        f = std::make_unique<EditorFixture>();
        QFile file(f->File(QStringLiteral("small.obj")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(SmallGalaxyFile());
        file.close();
        QVERIFY(f->Main().OpenFile(file.fileName()));
    }
    void cleanup() { f.reset(); }

    void shiftClickDrawsTheRouteAndEscTakesItAway() {
        TMainForm& m = f->Main();
        m.SelectCell(0, 0);
        QTest::mouseClick(m.Map(), Qt::LeftButton, Qt::ShiftModifier, CellCentre(2, 0));
        QCOMPARE(m.SelectedCell(), (GridCell{0, 0}));
        QCOMPARE(m.statusBar()->currentMessage(), QStringLiteral("Маршрут: 2 переходов"));
        QCOMPARE(m.Map()->PixelAt(CellCentre(1, 0).x(), CellCentre(1, 0).y()), Colour(RouteColour));
        QTest::keyClick(m.Map(), Qt::Key_Escape);
        QVERIFY(m.Views()->Route().empty());
        QVERIFY(m.statusBar()->currentMessage().isEmpty());
        QCOMPARE(m.Map()->PixelAt(CellCentre(1, 0).x(), CellCentre(1, 0).y()), Colour(RaceColour(FallbackRace)));

        QTest::mouseClick(m.Map(), Qt::LeftButton, Qt::ShiftModifier, CellCentre(5, 5));
        QCOMPARE(m.statusBar()->currentMessage(), QStringLiteral("Маршрута нет"));
        // A plain click takes the route (or its message) away and selects as before.
        QTest::mouseClick(m.Map(), Qt::LeftButton, Qt::NoModifier, CellCentre(2, 0));
        QVERIFY(m.statusBar()->currentMessage().isEmpty());
        QCOMPARE(m.SelectedCell(), (GridCell{2, 0}));

        // "Маршрут до…" from the context menu: the next click on a sector ends the route.
        m.PopupRouteTo();
        QTest::mouseClick(m.Map(), Qt::LeftButton, Qt::NoModifier, CellCentre(0, 0));
        QCOMPARE(m.Views()->Route(), (std::vector<GridCell>{{2, 0}, {1, 0}, {0, 0}}));
        QCOMPARE(m.SelectedCell(), (GridCell{2, 0}));
        QVERIFY(m.PopupMenu1->actions().contains(m.RouteToItem));
    }

    void viewsRepaintTheMapAndTheRacesViewIsTodaysPicture() {
        TMainForm& m = f->Main();
        TMapViews& views = *m.Views();
        Canvas before = m.Map()->MapCanvas();
        m.findChild<QAction*>(QStringLiteral("ViewHopsItem"))->trigger();
        QCOMPARE(views.View(), MapViewKind::Hops);
        QCOMPARE(m.Map()->PixelAt(CellLeft(1) + 4, CellTop(0) + 18), Colour(HopPalette[1]));
        QCOMPARE(m.Map()->PixelAt(CellCentre(5, 5).x(), CellCentre(5, 5).y()), Colour(MarkColour));
        QVERIFY(views.LegendLabel->isVisibleTo(&m));
        QVERIFY(views.LegendText().contains(QStringLiteral("нет маршрута")));
        // Moving the selection repaints the whole view.
        m.MoveSelection(1, 0);
        QCOMPARE(m.Map()->PixelAt(CellCentre(1, 0).x(), CellCentre(1, 0).y()), Colour(HopPalette[1]));
        QCOMPARE(m.Map()->PixelAt(CellLeft(0) + 4, CellTop(0) + 18), Colour(HopPalette[0]));

        views.ViewRacesItem->trigger();
        QVERIFY(!views.LegendLabel->isVisibleTo(&m));
        m.MoveSelection(-1, 0);
        QCOMPARE(m.Map()->MapCanvas().Pixels(), before.Pixels());
    }

    void closingAGateThatCutsSectorsOffWarnsAndMarksThem() {
        TMainForm& m = f->Main();
        m.SelectCell(1, 0);
        QTest::keyClick(m.Map(), Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(m.statusBar()->currentMessage(),
                 QStringLiteral("Закрытие ворот отрезает от стартового сектора секторов: 1"));
        QCOMPARE(m.Views()->Marked(), (std::vector<GridCell>{{2, 0}}));
        QCOMPARE(m.Map()->PixelAt(CellCentre(2, 0).x(), CellCentre(2, 0).y()), Colour(MarkColour));
        QVERIFY(!f->App->World().Sectors.at(2).GateRight); // the gate closed all the same
        // The next action takes the marks away; opening the gate again warns of nothing.
        QTest::keyClick(m.Map(), Qt::Key_Right, Qt::ControlModifier);
        QVERIFY(m.Views()->Marked().empty());
        QVERIFY(m.statusBar()->currentMessage().isEmpty());
        QVERIFY(f->App->World().Sectors.at(2).GateRight);
        // Closing a gate that cuts nothing off: no warning.
        m.SelectCell(2, 0);
        QTest::keyClick(m.Map(), Qt::Key_Down, Qt::ControlModifier);
        QVERIFY(m.Views()->Marked().empty());
    }

    void economyWindowListsWaresAndShowsTheChosenOne() {
        TMainForm& m = f->Main();
        TMapViews& views = *m.Views();
        views.ViewEconomyItem->trigger();
        TFormEconomy& economy = *views.EconomyForm;
        QTRY_VERIFY(economy.isVisible());
        QCOMPARE(economy.WareTable->rowCount(), 2);
        QCOMPARE(economy.FindingList->count(), 2);
        economy.SelectWare(8, 0);
        QCOMPARE(views.View(), MapViewKind::Ware);
        QCOMPARE(m.Map()->PixelAt(CellLeft(1) + 4, CellTop(0) + 18), Colour(ProducerColour));
        QCOMPARE(m.Map()->PixelAt(CellLeft(5) + 4, CellTop(5) + 18), Colour(ConsumerColour));
        QCOMPARE(economy.StationList->count(), 2);

        // Sorted by consumers, the ware with none comes first.
        economy.WareTable->sortItems(2, Qt::AscendingOrder);
        QCOMPARE(economy.WareOfRow(0)->WareClass, 9);

        // It follows the galaxy: a new producer of 9.0 at (0,0) takes its finding away.
        const SectorRecord& start = f->App->World().Sectors.at(1);
        m.SelectCell(0, 0);
        SectorRecord edited = start;
        AddStationWithWare(edited, ProductsList, 9);
        f->App->Undo().Push(std::make_unique<ReplaceSector>(1, edited));
        QTRY_COMPARE(economy.FindingList->count(), 1);

        // A double click on a finding opens its sector with the station selected.
        QSignalSpy chosen(&economy, &TFormEconomy::stationChosen);
        ItemRef selected;
        QTimer::singleShot(0, f->Windows->FormSector, [&] {
            const SectorViewState& view = f->Windows->FormSector->View();
            if (view.List.Contains(view.SelectedItem))
                selected = {view.List.at(view.SelectedItem).Kind, view.List.at(view.SelectedItem).Number};
            f->Windows->FormSector->FileClose();
        });
        economy.FindingListDblClick(0);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(m.SelectedCell(), (GridCell{5, 5}));
        QCOMPARE(selected, (ItemRef{StationKind, 1}));
    }

    void mapCheckListsTheAnalysisAsNotes() {
        TMainForm& m = f->Main();
        m.FileCheck();
        TFormCheck& check = *m.CheckForm();
        QTRY_VERIFY(check.isVisible());
        // The notes are no findings: the list and the summary stay the check's own.
        const int findings = int(check.Findings().size());
        QCOMPARE(check.FindingList->count(), findings);
        QCOMPARE(check.SummaryLabel->text(), QStringLiteral("Найдено замечаний: %1.").arg(findings));
        QCOMPARE(check.AnalysisList->count(), 3);
        QVERIFY(check.AnalysisList->item(0)->text().contains(QStringLiteral("нет маршрута из стартового сектора")));
        QVERIFY(check.AnalysisList->item(2)->text().contains(QStringLiteral("не производит")));
        check.AnalysisListDblClick(0);
        QCOMPARE(m.SelectedCell(), (GridCell{5, 5}));
        QCOMPARE(check.RefusedCount(), 0);
    }

private:
    std::unique_ptr<EditorFixture> f;
};

} // namespace orrelis

QTEST_MAIN(orrelis::TestRoutes)
#include "tst_routes.moc"
