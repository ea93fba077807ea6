// The sector editor as a window: its size and place, the object list beside the view (its rows, the
// selection both ways, opening an object, following edits), create commands of full tables, and getting
// the view to the objects (the wheel about the mouse, Home, the option that opens every sector so).

#include "../view/AddRecord.h"
#include "EditorFixture.h"
#include "core/Cp1251.h"
#include "ui/EditorApp.h"
#include "ui/EditorSettings.h"
#include "ui/SectorEditor.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidgetItem>

#include <memory>

using namespace orrelis;

namespace {

// An object dialog that confirms at once: a new object keeps its defaults.
class FakeDialog : public ObjectDialog {
public:
    int Opens = 0;
    std::uint16_t OpenedWith = 0;
    std::size_t (*CountOf)(const SectorRecord&) = nullptr;

    void Open(ObjectDialogProtocol& exchange) override {
        ++Opens;
        OpenedWith = exchange.DialogObjectNumber;
        if (exchange.DialogObjectNumber == 0)
            exchange.DialogObjectNumber = std::uint16_t(CountOf(exchange.DialogSector));
    }
};

std::string Cp(const char* utf8) {
    std::string out;
    Utf8ToCp1251(utf8, out);
    return out;
}

constexpr int WiderWidth = 1200, WiderHeight = 800;

} // namespace

class TestSectorWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorApp> app;
    std::unique_ptr<TFormSector> form;
    FakeDialog suns, stations, ships;
    std::unique_ptr<SectorRecord> current;
    GateCaptionTexts captions{"up", "down", "left", "right"};

    void MakeForm() {
        form = std::make_unique<TFormSector>(*app);
        form->SetRandomSource([](int low, int) { return low; });
        form->SetObjectDialog(SectorObjectKind::Sun, &suns);
        form->SetObjectDialog(SectorObjectKind::Station, &stations);
        form->SetObjectDialog(SectorObjectKind::Ship, &ships);
    }

    void Open(const SectorRecord& sector) {
        *current = sector;
        PutSector(*app, sector);
        form->FormShow(*current, captions);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // Opens the sector in a window wide enough for the list.
    void OpenWide(const SectorRecord& sector) {
        form->resize(WiderWidth, WiderHeight);
        Open(sector);
        QTRY_VERIFY(form->ObjectList()->isVisible());
    }

    // A station (type 256 of race 3) with two wares, far to the right of the first view; a free ship and
    // one docked at the station; the gate on the left.
    SectorRecord Sector() {
        SectorRecord sector = NewSectorRecord();
        sector.Number = 3;
        sector.X = 6;
        sector.Y = 4;
        sector.GateLeft = true;
        Add(sector.Suns, 0, 0, 0);
        StationRecord& station = Add(sector.Stations, 15000000, 0, 0);
        station.StationType = 256;
        station.Race = 3;
        for (int ware : {2, 3}) {
            const WarePair pair = WareOfNumber(ware);
            sector.Wares.Append({std::uint8_t(sector.Wares.Count + 1), 1, pair.WareClass, pair.WareIndex,
                                 ware == 2 ? ProductsList : Resources1List});
        }
        Add(sector.Ships, -3600000, 0, 0).ShipType = ShipM3;
        ShipRecord& docked = Add(sector.Ships, 0, 0, 0);
        docked.OwnerKind = DockedAtStation;
        docked.Owner = 1;
        docked.Relation = OnBoardList;
        return sector;
    }

    SectorObjectList* List() const { return form->ObjectList(); }
    QTreeWidgetItem* Row(std::uint16_t kind, int child) const { return List()->Heading(kind)->child(child); }

    // The object that the view has selected last, and how many it has selected.
    ItemRef Selected() const {
        const SectorViewState& view = form->View();
        if (!view.List.Contains(view.SelectedItem))
            return {};
        return {view.List.at(view.SelectedItem).Kind, view.List.at(view.SelectedItem).Number};
    }

    QRect Visible() const {
        const QScrollArea* box = form->ScrollBox();
        return {box->horizontalScrollBar()->value(), box->verticalScrollBar()->value(),
                box->viewport()->width(), box->viewport()->height()};
    }

    bool InView(const ItemRef& ref) const {
        const SectorViewState& view = form->View();
        const ViewItem& item = view.List.at(FindViewItem(view, ref.Kind, ref.Number));
        return Visible().contains(form->ScreenPointOf(item.X, item.Y, item.Z));
    }

    void ClickRow(QTreeWidgetItem* item, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        List()->scrollToItem(item);
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, modifiers,
                          List()->visualItemRect(item).center());
    }

    QStringList SelectedRows() const {
        QStringList rows;
        for (const QTreeWidgetItem* item : List()->selectedItems())
            rows << item->text(0);
        return rows;
    }

private slots:
    void init() {
        EditorSettings().SetWindowGeometry(QStringLiteral("FormSector"), {});
        EditorSettings().SetShowWholeSectorOnOpen(false);
        app = std::make_unique<EditorApp>(QDir::tempPath());
        OpenChanged(*app, [](Universe& world) {
            world.Settings.GateDistance = 3600000; // 100 pixels at the opening scale
        });
        OpenChangedTexts(*app, [](TextDescriptions& texts) {
            texts.SetText(StationTypeNameSlot + 256, Cp("Док"));
            texts.SetText(RaceNameSlot + 3, Cp("Сплиты"));
            texts.SetText(WareNameSlot + 2, Cp("Руда"));
            texts.SetText(WareNameSlot + 3, Cp("Кремний"));
        });
        suns = {};
        stations = {};
        ships = {};
        suns.CountOf = [](const SectorRecord& s) -> std::size_t { return s.Suns.Count; };
        stations.CountOf = [](const SectorRecord& s) -> std::size_t { return s.Stations.Count; };
        ships.CountOf = [](const SectorRecord& s) -> std::size_t { return s.Ships.Count; };
        current = std::make_unique<SectorRecord>();
        MakeForm();
    }

    void cleanup() {
        form.reset();
        app.reset();
        EditorSettings().SetWindowGeometry(QStringLiteral("FormSector"), {});
        EditorSettings().SetShowWholeSectorOnOpen(false);
    }

    // The first size is today's, without the list; a larger window shows more of the sector at the same
    // scale and the list beside it; a new window opens with the size and place of the last one.
    void windowGrowsWithTheListAndIsRemembered() {
        Open(Sector());
        const int menuHeight = form->MainMenu->height();
        QCOMPARE(form->size(), QSize(701, menuHeight + 562));
        QCOMPARE(form->ScrollBox()->size(), QSize(701, 501));
        QVERIFY(!List()->isVisible());
        QVERIFY(!form->ObjectListItem->isChecked());
        QVERIFY(form->maximumWidth() > 4000 && form->maximumHeight() > 4000);
        QVERIFY(form->windowFlags() & Qt::WindowMaximizeButtonHint);
        const QSize firstViewport = Visible().size();

        const QPoint middle = Visible().center();
        form->resize(WiderWidth, WiderHeight);
        QTRY_VERIFY(List()->isVisible());
        QVERIFY(form->ObjectListItem->isChecked());
        // More on every side: the picture point in the middle stays there.
        QTRY_VERIFY(form->ScrollBox()->width() + List()->width() < WiderWidth);
        QVERIFY2((Visible().center() - middle).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(Visible().center().x()).arg(Visible().center().y())));
        QCOMPARE(form->View().Scale, 36000);
        QCOMPARE(form->ScrollBox()->height(), WiderHeight - menuHeight - 35 - 26);
        QVERIFY(Visible().width() >= firstViewport.width() && Visible().height() > firstViewport.height());
        QVERIFY(form->ScrollBox()->width() >= 701); // the view keeps its first width beside the list
        form->move(210, 120);
        const QRect placed = form->geometry();
        form->FileClose();
        QVERIFY(form->FormHide(*current) == false);

        MakeForm();
        Open(Sector());
        QCOMPARE(form->geometry(), placed);
        QVERIFY(List()->isVisible());
        // Narrow again, the list gives the view its room back.
        form->resize(701, WiderHeight);
        QTRY_VERIFY(!List()->isVisible());
        QTRY_COMPARE(form->ScrollBox()->width(), 701);

        // Maximised, it takes the screen.
        form->showMaximized();
        QTRY_VERIFY(form->isMaximized());
        QTRY_COMPARE(form->frameGeometry().size(), form->screen()->availableGeometry().size());
    }

    // The menu item shows the list in a window too narrow for it by growing the window, so that the view
    // keeps its size; the user's choice then holds at any size.
    void viewMenuTogglesTheList() {
        Open(Sector());
        const int viewWidth = form->ScrollBox()->width();
        form->ObjectListItem->trigger();
        QTRY_VERIFY(List()->isVisible());
        QVERIFY(form->width() > viewWidth + 200);
        QTRY_COMPARE(form->ScrollBox()->width(), viewWidth);
        form->ObjectListItem->trigger();
        QTRY_VERIFY(!List()->isVisible());
        form->resize(WiderWidth + 100, WiderHeight);
        QTest::qWait(0);
        QVERIFY(!List()->isVisible());
        QVERIFY(!form->ObjectListItem->isChecked());
    }

    // Every object under its kind with its number and the status bar's description; wares under their
    // station, a docked ship with its station.
    void listShowsEveryObjectAsTheStatusBarDoes() {
        OpenWide(Sector());
        QCOMPARE(List()->topLevelItemCount(), 4);
        QCOMPARE(List()->Heading(GateKind)->text(0), QStringLiteral("Врата (1)"));
        QCOMPARE(List()->Heading(SunKind)->text(0), QStringLiteral("Солнца (1)"));
        QCOMPARE(List()->Heading(StationKind)->text(0), QStringLiteral("Станции (1)"));
        QCOMPARE(List()->Heading(ShipKind)->text(0), QStringLiteral("Корабли (2)"));
        QVERIFY(!List()->Heading(PlanetKind));
        QCOMPARE(Row(GateKind, 0)->text(0), QStringLiteral("Врата 3: left; X=-3600000; Y=0; Z=0"));

        QTreeWidgetItem* station = Row(StationKind, 0);
        QCOMPARE(station->text(0), QStringLiteral("Станция 1: Док; Сплиты; X=15000000; Y=0; Z=0"));
        QCOMPARE(station->childCount(), 2);
        QCOMPARE(station->child(0)->text(0), QStringLiteral("Товар 1: Руда; Продукция"));
        QCOMPARE(station->child(1)->text(0), QStringLiteral("Товар 2: Кремний; Ресурсы 1"));
        QVERIFY(Row(ShipKind, 1)->text(0).startsWith(QStringLiteral("Корабль 2: ")));
        QVERIFY(Row(ShipKind, 1)->text(0).endsWith(QStringLiteral("; у станции 1")));

        // The same words as the status bar's, after the number.
        for (QTreeWidgetItem* row : {Row(StationKind, 0), Row(ShipKind, 0), Row(SunKind, 0)}) {
            ClickRow(row);
            QCOMPARE(row->text(0).section(QStringLiteral(": "), 1),
                     form->StatusText(SectorCanvas::DescriptionPanel));
        }
    }

    // A row clicked selects its object in the view and scrolls it into view; Ctrl and Shift select
    // several; a ware's row selects its station and stays the row selected. A click in the view selects
    // the object's row.
    void selectionFollowsBothWays() {
        OpenWide(Sector());
        form->resize(701 + 300 + 10, WiderHeight); // the station lies beyond the view
        QTRY_VERIFY(!InView({StationKind, 1}));
        ClickRow(Row(StationKind, 0));
        QCOMPARE(Selected(), (ItemRef{StationKind, 1}));
        QCOMPARE(form->SelectedCount(), std::size_t(1));
        QVERIFY(InView({StationKind, 1}));

        ClickRow(Row(ShipKind, 0), Qt::ControlModifier);
        QCOMPARE(form->SelectedCount(), std::size_t(2));
        QCOMPARE(Selected(), (ItemRef{ShipKind, 1}));
        ClickRow(Row(GateKind, 0));
        ClickRow(Row(SunKind, 0), Qt::ShiftModifier); // the gate, the sun
        QCOMPARE(form->SelectedCount(), std::size_t(2));
        QCOMPARE(form->StatusText(SectorCanvas::DescriptionPanel), QStringLiteral("Выбрано объектов: 2"));

        Row(StationKind, 0)->setExpanded(true);
        QTreeWidgetItem* ore = Row(StationKind, 0)->child(0);
        ClickRow(ore);
        QCOMPARE(Selected(), (ItemRef{StationKind, 1}));
        QCOMPARE(List()->selectedItems(), QList<QTreeWidgetItem*>{ore});

        form->ShowAll();
        const QPoint sun = form->ScreenPointOf(0, 0, 0);
        form->Image1MouseMove(sun.x(), sun.y());
        form->Image1MouseDown(Qt::LeftButton, sun.x(), sun.y());
        form->Image1MouseUp(sun.x(), sun.y());
        QCOMPARE(SelectedRows(), QStringList{Row(SunKind, 0)->text(0)});
        QCOMPARE(List()->currentItem(), Row(SunKind, 0));
        const QPoint ship = form->ScreenPointOf(15000000, 0, 0); // the station
        form->Image1MouseMove(ship.x(), ship.y());
        form->Image1MouseDown(Qt::LeftButton, ship.x(), ship.y(), Qt::ControlModifier);
        form->Image1MouseUp(ship.x(), ship.y());
        QCOMPARE(List()->selectedItems().size(), 2);
        form->EditNextStation(); // Q
        QCOMPARE(SelectedRows(), QStringList{Row(StationKind, 0)->text(0)});
    }

    // Enter and a double click on a row open the object's dialog; a docked ship's row, its station's.
    void enterOrDoubleClickOpensTheObject() {
        OpenWide(Sector());
        ClickRow(Row(ShipKind, 0));
        List()->setFocus();
        QTest::keyClick(List(), Qt::Key_Return);
        QCOMPARE(ships.Opens, 1);
        QCOMPARE(ships.OpenedWith, 1);
        QTreeWidgetItem* docked = Row(ShipKind, 1);
        const QPoint at = List()->visualItemRect(docked).center();
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(stations.Opens, 1);
        QCOMPARE(stations.OpenedWith, 1);
        // A heading opens nothing.
        List()->setCurrentItem(List()->Heading(SunKind));
        QTest::keyClick(List(), Qt::Key_Return);
        QCOMPARE(suns.Opens, 0);
    }

    // The list follows each edit and its undo: a move changes a row's text in place, a new object adds a
    // row, a deleted station takes its wares' rows along.
    void listFollowsEditsAndUndo() {
        OpenWide(Sector());
        QTreeWidgetItem* sun = Row(SunKind, 0);
        ClickRow(sun);
        form->MoveSelected(+1, 0);
        QCOMPARE(Row(SunKind, 0), sun);
        QVERIFY(sun->text(0).endsWith(QStringLiteral("; X=36000; Y=0; Z=0")));
        QVERIFY(sun->isSelected());

        form->EditCreateSun();
        QCOMPARE(List()->Heading(SunKind)->text(0), QStringLiteral("Солнца (2)"));
        QVERIFY(Row(SunKind, 1)->isSelected());
        form->EditUndo();
        QCOMPARE(List()->Heading(SunKind)->childCount(), 1);
        form->EditUndo();
        QVERIFY(Row(SunKind, 0)->text(0).contains(QStringLiteral("X=0;")));
        form->EditRedo();
        QVERIFY(Row(SunKind, 0)->text(0).contains(QStringLiteral("X=36000;")));

        ClickRow(Row(StationKind, 0));
        form->EditDelete();
        QVERIFY(!List()->Heading(StationKind));
        QCOMPARE(List()->Heading(ShipKind)->text(0), QStringLiteral("Корабли (1)"));
        for (const SectorObjectRow& row : List()->Rows())
            QVERIFY(row.Kind != WareRowKind);
    }

    // With a table full, its create commands are disabled and say why; their key says it in the status
    // bar and opens no dialog; with room again they come back with their own tooltips.
    void fullTablesDisableTheirCreateCommands_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("why");
        QTest::newRow("suns") << int(SunKind) << int(Qt::Key_S)
                              << QStringLiteral("Нельзя добавить: в секторе не может быть больше 20 солнц.");
        QTest::newRow("ships") << int(ShipKind) << int(Qt::Key_B)
                               << QStringLiteral(
                                      "Нельзя добавить: в секторе не может быть больше 500 кораблей.");
    }

    void fullTablesDisableTheirCreateCommands() {
        QFETCH(int, kind);
        QFETCH(int, key);
        QFETCH(QString, why);
        SectorRecord sector = Sector();
        if (kind == SunKind)
            while (sector.Suns.Append({})) {
            }
        else
            while (sector.Ships.Append({})) {
            }
        Open(sector);
        QAction* item = kind == SunKind ? form->CreateSunItem : form->CreateShipItem;
        QAction* popup = kind == SunKind ? form->CreateSunPopup : form->CreateShipPopup;
        QAction* button = kind == SunKind ? form->CreateSunButton : form->CreateShipButton;
        const QString buttonHint =
            kind == SunKind ? QStringLiteral("Добавить солнце") : QStringLiteral("Добавить корабль");
        for (QAction* action : {item, popup, button}) {
            QVERIFY(!action->isEnabled());
            QCOMPARE(action->toolTip(), why);
        }
        QVERIFY(form->CreateStationItem->isEnabled());

        QTest::keyClick(form.get(), Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(form->StatusText(SectorCanvas::DescriptionPanel), why);
        QCOMPARE(suns.Opens + ships.Opens, 0);

        form->SelectOnOpen(kind == SunKind ? ObjectKind::Sun : ObjectKind::Ship, 1);
        form->FormHide(*current);
        Open(sector);
        form->EditDelete();
        for (QAction* action : {item, popup, button})
            QVERIFY(action->isEnabled());
        QCOMPARE(button->toolTip(), buttonHint);
        form->EditUndo();
        QVERIFY(!button->isEnabled());
    }

    // The wheel zooms about the mouse: the world point under it stays under it (to a pixel of the new
    // scale) at points across the view, in and out.
    void wheelKeepsTheWorldPointUnderTheMouse_data() {
        QTest::addColumn<QPoint>("inView");
        QTest::addColumn<int>("notches");
        QTest::newRow("centre, in") << QPoint(340, 240) << 1;
        QTest::newRow("top left, in twice") << QPoint(20, 30) << 2;
        QTest::newRow("bottom right, out") << QPoint(600, 420) << -1;
        QTest::newRow("left, out") << QPoint(60, 300) << -1;
        QTest::newRow("above the centre, out twice") << QPoint(200, 100) << -2;
    }

    void wheelKeepsTheWorldPointUnderTheMouse() {
        QFETCH(QPoint, inView);
        QFETCH(int, notches);
        Open(Sector());
        QPoint picture = Visible().topLeft() + inView;
        form->Image1MouseMove(picture.x(), picture.y());
        const qint64 h = form->View().MouseWorldH, v = form->View().MouseWorldV;
        QWheelEvent wheel(picture, form->Picture()->mapToGlobal(picture), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(form->Picture(), &wheel);
        QCOMPARE(int(form->View().ScaleLevel), DefaultScaleLevel - notches);
        picture = Visible().topLeft() + inView;
        form->Image1MouseMove(picture.x(), picture.y());
        const qint64 pixel = form->View().Scale;
        QVERIFY2(std::abs(form->View().MouseWorldH - h) <= pixel &&
                     std::abs(form->View().MouseWorldV - v) <= pixel,
                 qPrintable(QStringLiteral("%1,%2 became %3,%4")
                                .arg(h)
                                .arg(v)
                                .arg(form->View().MouseWorldH)
                                .arg(form->View().MouseWorldV)));
    }

    // Home shows every object and gate, in a window of the first size and a larger one.
    void homeShowsEveryObject() {
        SectorRecord sector = Sector();
        Add(sector.Suns, -40000000, 30000000, 0);
        Open(sector);
        QVERIFY(!InView({StationKind, 1}));
        for (const QSize size : {form->size(), QSize(WiderWidth, WiderHeight)}) {
            form->resize(size);
            QTest::qWait(0);
            QTest::keyClick(form.get(), Qt::Key_Home);
            for (const ItemRef ref : {ItemRef{StationKind, 1}, ItemRef{SunKind, 2},
                                      ItemRef{GateKind, GateNumberLeft}, ItemRef{ShipKind, 1}})
                QVERIFY2(InView(ref), qPrintable(QStringLiteral("%1 %2").arg(ref.Kind).arg(ref.Number)));
        }
    }

    // "Показывать весь сектор при открытии": remembered; on, a sector opens with every object in view;
    // off, it opens as always, centred at the opening scale.
    void showWholeSectorOnOpenIsRememberedAndUsed() {
        Open(Sector());
        QVERIFY(!InView({StationKind, 1}));
        form->ShowAllOnOpenItem->trigger();
        QVERIFY(EditorSettings().ShowWholeSectorOnOpen());
        form->FormHide(*current);
        form->hide();

        MakeForm();
        QVERIFY(form->ShowAllOnOpenItem->isChecked());
        Open(Sector());
        QVERIFY(InView({StationKind, 1}));
        QVERIFY(InView({ShipKind, 1}));

        form->ShowAllOnOpenItem->trigger();
        QVERIFY(!EditorSettings().ShowWholeSectorOnOpen());
        form->FormHide(*current);
        form->hide();
        Open(Sector());
        QCOMPARE(form->View().Scale, 36000);
        QCOMPARE(Visible().topLeft(), QPoint(SectorCentreScrollX, SectorCentreScrollY));
    }
};

QTEST_MAIN(TestSectorWindow)
#include "tst_sectorwindow.moc"
