// The sector editor window: selection, clicks and drags, keys, object dialogs through the exchange,
// creation, deletion, revert and closing. Object dialogs and the sector properties are fakes that
// answer at once, so no modal loop ever runs.

#include "EditorFixture.h"
#include "core/Cp1251.h"
#include "ui/EditorApp.h"
#include "ui/DialogWidgets.h"
#include "ui/SectorEditor.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace orrelis;

namespace {

// An object dialog that confirms or cancels at once, optionally changing the sector first.
class FakeDialog : public ObjectDialog {
public:
    int Opens = 0;
    bool Confirm = true;
    std::uint16_t OpenedWith = 0;
    std::function<void(ObjectDialogProtocol&)> Edit;
    std::size_t (*CountOf)(const SectorRecord&) = nullptr;

    void Open(ObjectDialogProtocol& exchange) override {
        ++Opens;
        OpenedWith = exchange.DialogObjectNumber;
        std::uint16_t number = exchange.DialogObjectNumber;
        if (number == 0 && CountOf)
            number = std::uint16_t(CountOf(exchange.DialogSector));
        if (Confirm && Edit)
            Edit(exchange);
        exchange.DialogObjectNumber = Confirm ? number : 0;
    }
};

std::string Cp(const char* utf8) {
    std::string out;
    Utf8ToCp1251(utf8, out);
    return out;
}

} // namespace

class TestSectorEditor : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorApp> app;
    std::unique_ptr<TFormSector> form;
    FakeDialog suns, planets, asteroids, stations, ships;
    std::unique_ptr<SectorRecord> current;
    GateCaptionTexts captions{"up", "down", "left", "right"};

    // Opens the editor on `sector` (a copy becomes the galaxy window's record) and shows it.
    void Open(const SectorRecord& sector) {
        *current = sector;
        PutSector(*app, sector);
        form->FormShow(*current, captions);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    QPoint PointOf(std::int32_t x, std::int32_t y, std::int32_t z) const {
        return form->ScreenPointOf(x, y, z);
    }

    void Hover(QPoint p) { form->Image1MouseMove(p.x(), p.y()); }

    static SectorRecord Sector() {
        SectorRecord sector = NewSectorRecord();
        sector.Number = 3;
        sector.X = 6;
        sector.Y = 4;
        return sector;
    }

private slots:
    void init() {
        app = std::make_unique<EditorApp>(QDir::tempPath());
        OpenChanged(*app, [](Universe& world) {
            world.Settings.GateDistance = 3600000; // 100 pixels at the opening scale
            world.Settings.StartSectorX = 1;
            world.Settings.StartSectorY = 2;
        });
        form = std::make_unique<TFormSector>(*app);
        form->SetRandomSource([](int low, int) { return low; });
        suns = {};
        planets = {};
        asteroids = {};
        stations = {};
        ships = {};
        suns.CountOf = [](const SectorRecord& s) -> std::size_t { return s.Suns.Count; };
        planets.CountOf = [](const SectorRecord& s) -> std::size_t { return s.Planets.Count; };
        asteroids.CountOf = [](const SectorRecord& s) -> std::size_t { return s.Asteroids.Count; };
        stations.CountOf = [](const SectorRecord& s) -> std::size_t { return s.Stations.Count; };
        ships.CountOf = [](const SectorRecord& s) -> std::size_t { return s.Ships.Count; };
        form->SetObjectDialog(SectorObjectKind::Sun, &suns);
        form->SetObjectDialog(SectorObjectKind::Planet, &planets);
        form->SetObjectDialog(SectorObjectKind::Asteroid, &asteroids);
        form->SetObjectDialog(SectorObjectKind::Station, &stations);
        form->SetObjectDialog(SectorObjectKind::Ship, &ships);
        current = std::make_unique<SectorRecord>();
    }

    void cleanup() {
        form.reset();
        app.reset();
    }

    void opensOnTheXYPlaneCentredAtTheOpeningScale() {
        SectorRecord sector = Sector();
        sector.MusicTrack = 27;
        OpenChangedTexts(*app,
                         [](TextDescriptions& texts) { texts.SetCellName(CellIndex(6, 4), Cp("Лунный свет")); });
        Open(sector);
        QCOMPARE(form->windowTitle(), QStringLiteral("Редактирование сектора - Лунный свет [27]"));
        QVERIFY(form->View().ShowXY);
        QCOMPARE(form->View().Scale, 36000);
        QCOMPARE(form->ScrollBox()->horizontalScrollBar()->value(), 210);
        QCOMPARE(form->ScrollBox()->verticalScrollBar()->value(), 310);
        QVERIFY(!form->NoChangeItem->isEnabled());
        QCOMPARE(form->StatusText(3), QStringLiteral("ID"));
        QCOMPARE(form->Picture()->PixelAt(25, 25), QColor(23, 25, 72));
        // Below the menu bar: the tool bar, the 701 x 501 scroll box at (0, 35) and the status bar.
        const int menuHeight = form->MainMenu->height();
        QCOMPARE(QRect(form->ScrollBox()->mapTo(form.get(), QPoint(0, 0)), form->ScrollBox()->size()),
                 QRect(0, menuHeight + 35, 701, 501));
        QCOMPARE(form->size(), QSize(701, menuHeight + 562));
        QCOMPARE(form->Picture()->size(), QSize(1100, 1100));
    }

    // Texts, keys and hints of the menus and the tool bar.
    void commandsCarryTheirTextsKeysAndHints_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("hint");
        auto row = [](const char* name, const char* text, QKeySequence key, const char* hint = "") {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(text) << key
                                << QString::fromUtf8(hint);
        };
        row("PropertyItem", "Свойства", QKeySequence(Qt::Key_I));
        row("CloseItem", "Закрыть", QKeySequence(Qt::Key_Escape));
        row("CreateSunItem", "Солнце", QKeySequence(Qt::CTRL | Qt::Key_S));
        row("CreatePlanetItem", "Планету", QKeySequence(Qt::CTRL | Qt::Key_P));
        row("CreateAsteroidItem", "Астероид", QKeySequence(Qt::CTRL | Qt::Key_A));
        row("CreateStationItem", "Станцию", QKeySequence(Qt::CTRL | Qt::Key_F));
        row("CreateShipItem", "Корабль", QKeySequence(Qt::CTRL | Qt::Key_B));
        row("DeleteItem", "Удалить объект", QKeySequence(Qt::Key_Delete));
        row("DeleteAllItem", "Удалить все", {});
        row("NoChangeItem", "Отменить все изменения", {});
        row("CopyItem", "Копировать", QKeySequence(Qt::CTRL | Qt::Key_C));
        row("PasteItem", "Вставить объекты", QKeySequence(Qt::CTRL | Qt::Key_V));
        row("DuplicateItem", "Дублировать", QKeySequence(Qt::CTRL | Qt::Key_D));
        row("XYZItem", "Повернуть карту", QKeySequence(Qt::Key_Insert), "Изменить отображаемую плоскость");
        row("CenterItem", "Отцентрировать", {});
        row("ScaleUpItem", "Увеличить", QKeySequence(Qt::Key_PageUp));
        row("ScaleDownItem", "Уменьшить", QKeySequence(Qt::Key_PageDown));
        row("NextStationKey", "", QKeySequence(Qt::Key_Q));
        row("CreateSunButton", "", {}, "Добавить солнце");
        row("CreatePlanetButton", "", {}, "Добавить планету");
        row("CreateAsteroidButton", "", {}, "Добавить астероид");
        row("CreateStationButton", "", {}, "Добавить станцию");
        row("CreateShipButton", "", {}, "Добавить корабль");
        row("DelButton", "", {}, "Удалить объект (Del)");
        row("XYZButton", "", {}, "Повернуть карту (Ins)");
        row("CenterButton", "", {}, "Отцентрировать карту");
        row("ScalePlusButton", "", {}, "Увеличить масштаб (Page Up)");
        row("ScaleMinusButton", "", {}, "Уменьшить масштаб (Page Down)");
    }

    void commandsCarryTheirTextsKeysAndHints() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QKeySequence, key);
        QFETCH(QString, hint);
        auto* action = form->findChild<QAction*>(name);
        QVERIFY(action);
        if (!text.isEmpty())
            QCOMPARE(action->text(), text);
        QCOMPARE(action->shortcut(), key);
        if (!hint.isEmpty())
            QCOMPARE(action->toolTip(), hint);
    }

    void menusHoldTheirItemsInOrder() {
        auto texts = [](const QMenu* menu) {
            QStringList list;
            for (const QAction* action : menu->actions())
                list << (action->isSeparator() ? QStringLiteral("-") : action->text());
            return list;
        };
        const auto* edit = form->findChild<QMenu*>(QStringLiteral("EditMenu"));
        QVERIFY(edit);
        QCOMPARE(edit->actions().at(0), form->UndoItem);
        QCOMPARE(edit->actions().at(1), form->RedoItem);
        QCOMPARE(texts(edit).mid(2),
                 (QStringList{QStringLiteral("-"), QStringLiteral("Добавить объект..."),
                              QStringLiteral("Удалить объект"), QStringLiteral("Удалить все"),
                              QStringLiteral("-"), QStringLiteral("Копировать"),
                              QStringLiteral("Вставить объекты"), QStringLiteral("Дублировать"),
                              QStringLiteral("-"), QStringLiteral("Отменить все изменения")}));
        const auto* create = form->findChild<QMenu*>(QStringLiteral("CreateItem"));
        QVERIFY(create);
        QCOMPARE(create->menuAction()->toolTip(), QStringLiteral("Добавить новый объект"));
        QCOMPARE(
            texts(form->PopupMenu1),
            (QStringList{QStringLiteral("Добавить солнце"), QStringLiteral("Добавить планету"),
                         QStringLiteral("Добавить астероид"), QStringLiteral("Добавить станцию"),
                         QStringLiteral("Добавить корабль"), QStringLiteral("-"), QStringLiteral("Удалить"),
                         QStringLiteral("Удалить выбранные"), QStringLiteral("-"),
                         QStringLiteral("Копировать"), QStringLiteral("Вставить объекты"),
                         QStringLiteral("-"), QStringLiteral("Свойства объекта")}));
    }

    // A press and release one pixel apart is a click; two pixels apart is a drag that moves the object
    // to the release point.
    void clickSelectsAndDragMoves() {
        SectorRecord sector = Sector();
        sector.Planets.Append(PlanetRecord{0, 720000, 360000, 5000});
        Open(sector);
        const QPoint p = PointOf(720000, 360000, 5000);
        Hover(p);
        QCOMPARE(form->StatusText(4), QStringLiteral("1"));
        QTest::mousePress(form->Picture(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(form->Picture(), Qt::LeftButton, {}, p + QPoint(1, -1));
        QCOMPARE(form->View().SelectedItem, FindViewItem(form->View(), PlanetKind, 1));
        QCOMPARE(form->EditedSector().Planets.at(1).X, 720000);
        QVERIFY(!form->SectorModified());

        QTest::mousePress(form->Picture(), Qt::LeftButton, {}, p);
        QTest::mouseMove(form->Picture(), p + QPoint(2, 0));
        QTest::mouseRelease(form->Picture(), Qt::LeftButton, {}, p + QPoint(2, 0));
        const PlanetRecord& moved = form->EditedSector().Planets.at(1);
        QCOMPARE(moved.X, (p.x() + 2 - 550) * 36000);
        QCOMPARE(moved.Y, (550 - p.y()) * 36000);
        QCOMPARE(moved.Z, 5000);
        QVERIFY(form->SectorModified());
        QVERIFY(form->NoChangeItem->isEnabled());
    }

    void dragShowsTheObjectUnderTheCursorBeforeRelease() {
        SectorRecord sector = Sector();
        sector.Asteroids.Append(AsteroidRecord{0, 0, 0, 0});
        Open(sector);
        const QPoint p = PointOf(0, 0, 0);
        Hover(p);
        form->Image1MouseDown(Qt::LeftButton, p.x(), p.y());
        form->Image1MouseMove(p.x() + 40, p.y() + 30);
        QCOMPARE(form->Picture()->PixelAt(p.x() + 40 - 3, p.y() + 30 - 3), QColor(0, 0, 255));
        QCOMPARE(form->EditedSector().Asteroids.at(1).X, 0); // the sector changes on release
        form->Image1MouseUp(p.x() + 40, p.y() + 30);
        QCOMPARE(form->EditedSector().Asteroids.at(1).X, 40 * 36000);
        QCOMPARE(form->EditedSector().Asteroids.at(1).Y, -30 * 36000);
    }

    // A drag that ends without its release (Enter with a cancelled dialog, the context menu, a double
    // click, a dialog opened by a key, whose modal run takes the release, the next station) draws the
    // object back where it is, and no later release moves anything.
    void dragBrokenOffShowsTheObjectWhereItIs_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("Enter") << 0;
        QTest::newRow("context menu") << 1;
        QTest::newRow("double click") << 2;
        QTest::newRow("new sun") << 3;
        QTest::newRow("sector properties") << 4;
        QTest::newRow("next station") << 5;
    }

    void dragBrokenOffShowsTheObjectWhereItIs() {
        QFETCH(int, way);
        SectorRecord sector = Sector();
        sector.Asteroids.Append(AsteroidRecord{0, 0, 0, 0});
        sector.Stations.Append(StationRecord{0, 3600000, 3600000, 0, 201, 5, 0, 1});
        Open(sector);
        asteroids.Confirm = false;
        const QPoint p = PointOf(0, 0, 0);
        const QPoint away = p + QPoint(40, 30);
        Hover(p);
        form->Image1MouseDown(Qt::LeftButton, p.x(), p.y());
        form->Image1MouseMove(away.x(), away.y());
        QCOMPARE(form->Picture()->PixelAt(away.x() - 3, away.y() - 3), QColor(0, 0, 255));
        if (way == 0)
            QVERIFY(form->FormKeyDown(Qt::Key_Return, {}));
        else if (way == 1)
            form->PopupVerify();
        else if (way == 2)
            form->Image1DblClick();
        else if (way == 3)
            form->EditCreateSun(); // confirmed: the new sun is selected
        else if (way == 4)
            form->FileProperty();
        else
            form->EditNextStation();
        QVERIFY(!form->Dragging());
        QCOMPARE(form->Picture()->PixelAt(away.x() - 3, away.y() - 3), QColor(23, 25, 72));
        QCOMPARE(form->Picture()->PixelAt(p.x() - 3, p.y() - 3), QColor(0, 0, 255));
        form->Image1MouseUp(away.x(), away.y());
        QCOMPARE(form->EditedSector().Asteroids.at(1).X, 0);
        if (way == 3)
            QCOMPARE(form->EditedSector().Suns.at(1).X, 0);
        QCOMPARE(form->EditedSector().Stations.at(1).X, 3600000);
    }

    // Every panel shows its whole text: the coordinate panels hold the widest coordinate, the description
    // takes the width that the bar has left, and only what still does not fit ends in "…".
    void statusPanelsShowTheirWholeTexts() {
        Open(Sector());
        auto panel = [this](int k) {
            return form->findChild<ElidingLabel*>(QStringLiteral("StatusPanel%1").arg(k));
        };
        for (int k : {0, 1, 2}) {
            for (const QString& value : {QStringLiteral("-2147000000"), QStringLiteral("-599040000")}) {
                panel(k)->setText(value);
                QCOMPARE(panel(k)->ShownText(), value);
            }
        }
        const QWidget* bar = form->findChild<QWidget*>(QStringLiteral("StatusBar1"));
        QCOMPARE(panel(6)->geometry().right(), bar->contentsRect().right() - 2);
        const QString description = QStringLiteral("Станция 12; X=-2147000000; Y=-599040000; Z=-2147000000");
        panel(6)->setText(description);
        QCOMPARE(panel(6)->ShownText(), description);
        const QString tooLong = description.repeated(4);
        panel(6)->setText(tooLong);
        const QString shown = panel(6)->ShownText();
        QVERIFY(shown.endsWith(QChar(0x2026)));
        QVERIFY(tooLong.startsWith(shown.chopped(1)));
        QCOMPARE(form->StatusText(6), tooLong);
    }

    void gatesAreSelectedButNeverMoved() {
        SectorRecord sector = Sector();
        sector.GateRight = true;
        Open(sector);
        const QPoint p = PointOf(3600000, 0, 0);
        Hover(p);
        QCOMPARE(form->StatusText(6), QStringLiteral("right; X=3600000; Y=0; Z=0"));
        form->Image1MouseDown(Qt::LeftButton, p.x(), p.y());
        form->Image1MouseMove(p.x() + 20, p.y());
        form->Image1MouseUp(p.x() + 20, p.y());
        QVERIFY(form->View().SelectedItem != 0);
        QVERIFY(form->FormKeyDown(Qt::Key_Left, {}));
        QCOMPARE(form->View().List.at(form->View().SelectedItem).X, 3600000);
        QVERIFY(!form->SectorModified());
        form->EditDelete();
        QVERIFY(form->EditedSector().GateRight);
        QCOMPARE(form->View().List.ViewCount, 1);
    }

    void dragInTheXZPlaneLeavesY() {
        SectorRecord sector = Sector();
        sector.Stations.Append(StationRecord{0, 0, 777700, 0, 201, 5, 0, 1});
        Open(sector);
        form->ChangeAxis();
        QVERIFY(!form->View().ShowXY);
        const QPoint p = PointOf(0, 777700, 0);
        Hover(p + QPoint(0, -1));
        QCOMPARE(form->StatusText(1), QString()); // the plane shows no Y
        QCOMPARE(form->StatusText(2), QString::number(36000));
        form->Image1MouseDown(Qt::LeftButton, p.x(), p.y());
        form->Image1MouseUp(p.x() - 10, p.y() - 5);
        const StationRecord& station = form->EditedSector().Stations.at(1);
        QCOMPARE(station.X, -10 * 36000);
        QCOMPARE(station.Y, 777700);
        QCOMPARE(station.Z, 5 * 36000);
    }

    void arrowKeysMoveByOnePixelOfTheScale() {
        SectorRecord sector = Sector();
        sector.Suns.Append(SunRecord{0, 100, 200, 300});
        Open(sector);
        Hover(PointOf(100, 200, 300));
        form->Image1MouseDown(Qt::RightButton, 0, 0);
        QVERIFY(!form->Dragging());
        QTest::keyClick(form.get(), Qt::Key_Up);
        QTest::keyClick(form.get(), Qt::Key_Right);
        QCOMPARE(form->EditedSector().Suns.at(1).X, 100 + 36000);
        QCOMPARE(form->EditedSector().Suns.at(1).Y, 200 + 36000);
        QTest::keyClick(form.get(), Qt::Key_PageDown);
        QCOMPARE(form->View().Scale, 48000);
        QTest::keyClick(form.get(), Qt::Key_Down);
        QCOMPARE(form->EditedSector().Suns.at(1).Y, 200 + 36000 - 48000);
        QTest::keyClick(form.get(), Qt::Key_End);
        QVERIFY(!form->ScaleMinusButton->isEnabled());
        QVERIFY(!form->ScaleDownItem->isEnabled());
        for (int level = MaxScaleLevel; level > DefaultScaleLevel; --level)
            QTest::keyClick(form.get(), Qt::Key_PageUp);
        QCOMPARE(form->View().Scale, 36000);
    }

    void doubleClickOpensTheDialogOnce() {
        SectorRecord sector = Sector();
        sector.Asteroids.Append(AsteroidRecord{0, 360000, 0, 0});
        Open(sector);
        const QPoint p = PointOf(360000, 0, 0);
        QTest::mouseMove(form->Picture(), p);
        Hover(p);
        asteroids.Edit = [](ObjectDialogProtocol& e) { e.DialogSector.Asteroids.at(1).Yield = 99; };
        QTest::mouseDClick(form->Picture(), Qt::LeftButton, {}, p);
        QCOMPARE(asteroids.Opens, 1);
        QCOMPARE(asteroids.OpenedWith, 1);
        QVERIFY(!form->Dragging());
        QCOMPARE(form->EditedSector().Asteroids.at(1).Yield, 99);
        QCOMPARE(form->EditedSector().Asteroids.at(1).X, 360000);
        QVERIFY(form->SectorModified());
        QCOMPARE(form->View().SelectedItem, FindViewItem(form->View(), AsteroidKind, 1));

        // On empty space a double click clears the selection and opens nothing.
        Hover(QPoint(20, 20));
        QTest::mouseDClick(form->Picture(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(form->View().SelectedItem, 0);
        QCOMPARE(asteroids.Opens, 1);
    }

    // A cancelled dialog leaves the sector as it was; a confirmed one counts as a change when it changed
    // the sector.
    void cancelledDialogChangesNothing() {
        SectorRecord sector = Sector();
        sector.Suns.Append(SunRecord{0, 0, 0, 0});
        Open(sector);
        Hover(PointOf(0, 0, 0));
        form->Image1MouseDown(Qt::LeftButton, 0, 0);
        form->Image1MouseUp(0, 0);
        suns.Confirm = false;
        suns.Edit = [](ObjectDialogProtocol& e) { e.DialogSector.Suns.at(1).X = 5; };
        QVERIFY(form->FormKeyDown(Qt::Key_Return, {}));
        QCOMPARE(suns.Opens, 1);
        QCOMPARE(form->EditedSector(), sector);
        QVERIFY(!form->SectorModified());
        suns.Confirm = true;
        suns.Edit = nullptr;
        form->PopupProperty();
        QVERIFY(!form->SectorModified());
        suns.Edit = [](ObjectDialogProtocol& e) { e.DialogSector.Suns.at(1).X = 5; };
        form->PopupProperty();
        QVERIFY(form->SectorModified());
    }

    void reselectsTheShipTheDialogReturns() {
        SectorRecord sector = Sector();
        for (int k = 0; k < 300; ++k) {
            ShipRecord ship;
            ship.Z = k;
            sector.Ships.Append(ship);
        }
        Open(sector);
        form->Image1MouseMove(0, 0);
        QCOMPARE(form->DeleteObject(0), false);
        const std::uint16_t position = FindViewItem(form->View(), ShipKind, 300);
        QVERIFY(form->OpenObjectDialog(position));
        QCOMPARE(ships.OpenedWith, 300);

        // All ships share one point; ship 300 lies on top and is the one the mouse takes.
        ships.Edit = [](ObjectDialogProtocol& e) { e.DialogSector.Ships.at(300).Z = -1; };
        Hover(PointOf(0, 0, 0));
        form->Image1MouseDown(Qt::RightButton, 550, 550);
        form->PopupProperty();
        QCOMPARE(ships.OpenedWith, 300);
        QCOMPARE(form->EditedSector().Ships.at(300).Z, -1);
        QCOMPARE(form->View().List.at(form->View().SelectedItem).Number, 300);
        QCOMPARE(form->View().SelectedItem, 1); // drawn first now, under the others
    }

    void createFromTheMenuAtTheOriginAndCancel() {
        SectorRecord sector = Sector();
        Open(sector);
        asteroids.Confirm = false;
        form->EditCreateAsteroid();
        QCOMPARE(asteroids.Opens, 1);
        QCOMPARE(asteroids.OpenedWith, 0);
        QCOMPARE(form->EditedSector().Asteroids.Count, 0);
        QVERIFY(!form->SectorModified());

        asteroids.Confirm = true;
        form->EditCreateAsteroid();
        QCOMPARE(form->EditedSector().Asteroids.Count, 1);
        const AsteroidRecord& a = form->EditedSector().Asteroids.at(1);
        QCOMPARE(a.X, 0);
        QCOMPARE(a.Y, 0);
        QCOMPARE(a.Z, 0);
        QVERIFY(form->SectorModified());
        QCOMPARE(form->View().SelectedItem, FindViewItem(form->View(), AsteroidKind, 1));
    }

    void createFromTheContextMenuAtTheClickedPoint() {
        Open(Sector());
        form->ChangeAxis(); // X-Z
        form->Image1MouseMove(560, 530);
        form->Image1MouseDown(Qt::RightButton, 560, 530);
        form->PopupVerify();
        QVERIFY(!form->DeletePopup->isEnabled());
        QVERIFY(!form->PropertyPopup->isEnabled());
        form->PopupCreatePlanet();
        const PlanetRecord& planet = form->EditedSector().Planets.at(1);
        QCOMPARE(planet.X, 10 * 36000);
        QCOMPARE(planet.Y, 0);
        QCOMPARE(planet.Z, 20 * 36000);
        QCOMPARE(planet.View1, 1);
        // The new planet lies under the mouse: it is hovered and named in the status bar.
        QCOMPARE(form->StatusText(4), QStringLiteral("1"));
    }

    // A right click through the toolkit selects the object under it and opens the context menu without
    // blocking; its items act on that object.
    void rightClickOpensTheContextMenuOnTheObject() {
        SectorRecord sector = Sector();
        sector.Suns.Append(SunRecord{0, 0, 0, 0});
        sector.Suns.Append(SunRecord{0, 720000, 0, 0});
        Open(sector);
        const QPoint p = PointOf(720000, 0, 0);
        QTest::mouseMove(form->Picture(), p);
        Hover(p);
        QTest::mouseClick(form->Picture(), Qt::RightButton, {}, p);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, p, form->Picture()->mapToGlobal(p));
        QCoreApplication::sendEvent(form->Picture(), &menu);
        QTRY_VERIFY(form->PopupMenu1->isVisible());
        QVERIFY(form->DeletePopup->isEnabled());
        QCOMPARE(form->View().List.at(form->View().SelectedItem).Number, 2);
        form->DeletePopup->trigger();
        form->PopupMenu1->hide();
        QCOMPARE(int(form->EditedSector().Suns.Count), 1);
        QCOMPARE(form->EditedSector().Suns.at(1).X, 0);
    }

    void createAtCapacityOrWithoutStationTypesDoesNothing() {
        SectorRecord sector = Sector();
        while (sector.Suns.Append({})) {
        }
        Open(sector);
        form->EditCreateSun();
        QCOMPARE(suns.Opens, 0);
        form->EditCreateStation(); // the catalogue is empty
        QCOMPARE(stations.Opens, 0);
        QCOMPARE(form->EditedSector().Stations.Count, 0);
        QVERIFY(!form->SectorModified());

        StationCatalogueEntry entry;
        entry.StationType = 233;
        entry.CallKind = 6;
        app->Catalogue().Races[2].push_back(entry);
        form->EditCreateStation();
        QCOMPARE(stations.Opens, 1);
        QCOMPARE(form->EditedSector().Stations.at(1).StationType, 233);
        QCOMPARE(form->EditedSector().Stations.at(1).Race, 2);
    }

    void deletingAStationTakesItsWaresAndShips() {
        SectorRecord sector = Sector();
        sector.Stations.Append(StationRecord{0, 0, 0, 10, 201, 5, 0, 1});
        sector.Stations.Append(StationRecord{0, 720000, 0, 0, 201, 5, 0, 1});
        WareRecord ware;
        ware.Owner = 1;
        ware.WareClass = 16;
        sector.Wares.Append(ware);
        ware.Owner = 2;
        sector.Wares.Append(ware);
        ShipRecord docked;
        docked.OwnerKind = DockedAtStation;
        docked.Owner = 1;
        docked.Relation = OnBoardList;
        sector.Ships.Append(docked);
        ShipRecord carried;
        carried.OwnerKind = CarriedByShip;
        carried.Owner = 1;
        carried.Relation = InSpaceList; // drawn beside its owner
        sector.Ships.Append(carried);
        ShipRecord free;
        free.X = 1440000;
        sector.Ships.Append(free);
        Open(sector);
        Hover(PointOf(0, 0, 10));
        QCOMPARE(form->View().List.at(form->View().HoverItem).Kind, StationKind);
        form->Image1MouseDown(Qt::LeftButton, 0, 0);
        form->Image1MouseUp(0, 0);
        form->EditDelete();
        const SectorRecord& after = form->EditedSector();
        QCOMPARE(int(after.Stations.Count), 1);
        QCOMPARE(after.Stations.at(1).X, 720000);
        QCOMPARE(int(after.Wares.Count), 1);
        QCOMPARE(after.Wares.at(1).Owner, 1);
        QCOMPARE(int(after.Ships.Count), 1);
        QCOMPARE(after.Ships.at(1).X, 1440000);
        QCOMPARE(form->View().SelectedItem, 0);
        QCOMPARE(form->View().List.ViewCount, 2);
        QVERIFY(form->SectorModified());
    }

    void deleteAllKeepsGatesAndRevertBringsEverythingBack() {
        SectorRecord sector = Sector();
        sector.GateUp = sector.GateLeft = true;
        sector.Suns.Append({});
        sector.Planets.Append({});
        sector.Ships.Append({});
        OpenChangedTexts(*app, [](TextDescriptions& texts) { texts.SetCellName(CellIndex(6, 4), "Old"); });
        Open(sector);
        form->EditDeleteAll();
        QCOMPARE(form->View().List.ViewCount, 2);
        QCOMPARE(form->View().List.at(1).Kind, GateKind);
        QVERIFY(form->NoChangeItem->isEnabled());

        CellTexts renamed = app->Doc().TextsOfCell(CellIndex(6, 4));
        renamed.Name = "New"; // as the sector properties would
        app->Undo().Push(std::make_unique<SetCellTexts>(CellIndex(6, 4), renamed));
        form->EditNoChange();
        QCOMPARE(form->EditedSector(), sector);
        QCOMPARE(form->View().List.ViewCount, 5);
        QVERIFY(!form->NoChangeItem->isEnabled());
        QVERIFY(!form->SectorModified());
        QCOMPARE(app->Texts().CellName(CellIndex(6, 4)), std::string("Old"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Редактирование сектора - Old [19]"));
    }

    void closingHandsTheRecordBackAndReportsChangesOnlyWhenMade() {
        SectorRecord sector = Sector();
        sector.Suns.Append({});
        Open(sector);
        QVERIFY(!form->FormHide(*current));
        QCOMPARE(*current, sector);
        QCOMPARE(int(app->World().Settings.StartSectorY), 2);

        Open(sector);
        Hover(PointOf(0, 0, 0));
        form->Image1MouseDown(Qt::RightButton, 0, 0);
        form->MoveSelected(3, 0);
        // The sector properties confirmed without a change keep the editor's change.
        form->SetSectorPropertyDialog([](SectorPropertyValues& values, bool& changed) {
            values.StartSectorX = values.Sector.X;
            values.StartSectorY = values.Sector.Y;
            changed = false;
            return true;
        });
        form->FileProperty();
        QVERIFY(form->SectorModified());
        QVERIFY(form->FormHide(*current));
        QCOMPARE(current->Suns.at(1).X, 3 * 36000);
        QCOMPARE(int(app->World().Settings.StartSectorX), 6);
        QCOMPARE(int(app->World().Settings.StartSectorY), 4);
    }

    // The modal run: the window closes from within its own loop, and only a change is reported.
    void executeHandsBackTheRecordAndReportsOnlyChanges() {
        *current = Sector();
        PutSector(*app, *current);
        QTimer::singleShot(0, form.get(), [this] { form->FileClose(); });
        QVERIFY(!form->Execute(*current, captions));
        QCOMPARE(*current, Sector());

        QTimer::singleShot(0, form.get(), [this] {
            form->EditCreateSun();
            form->FileClose();
        });
        QVERIFY(form->Execute(*current, captions));
        QCOMPARE(int(current->Suns.Count), 1);
        QVERIFY(!form->isVisible());
    }

    void nextStationCyclesAndContextMenuEnablesOnObjects() {
        SectorRecord sector = Sector();
        sector.Stations.Append(StationRecord{0, 0, 0, 0, 201, 5, 0, 1});
        sector.Stations.Append(StationRecord{0, 720000, 0, 0, 201, 5, 0, 1});
        Open(sector);
        QTest::keyClick(form.get(), Qt::Key_Q);
        QCOMPARE(form->View().List.at(form->View().SelectedItem).Number, 1);
        QTest::keyClick(form.get(), Qt::Key_Q);
        QCOMPARE(form->View().List.at(form->View().SelectedItem).Number, 2);
        QTest::keyClick(form.get(), Qt::Key_Q);
        QCOMPARE(form->View().List.at(form->View().SelectedItem).Number, 1);
        QCOMPARE(form->StatusText(4), QStringLiteral("1"));
        // Off every object the panels show the selected station; once a press on empty space has
        // cleared the selection, they show nothing.
        Hover(QPoint(20, 20));
        QCOMPARE(form->StatusText(4), QStringLiteral("1"));
        form->Image1MouseDown(Qt::RightButton, 20, 20);
        QCOMPARE(form->View().SelectedItem, 0);
        QCOMPARE(form->StatusText(4), QString());
        QCOMPARE(form->StatusText(6), QString());

        Hover(PointOf(720000, 0, 0));
        form->PopupVerify();
        QVERIFY(form->DeletePopup->isEnabled());
        QVERIFY(form->PropertyPopup->isEnabled());
        QCOMPARE(form->View().List.at(form->View().SelectedItem).Number, 2);
        form->PopupDelete();
        QCOMPARE(int(form->EditedSector().Stations.Count), 1);
    }

    // After a zoom with the mouse at rest, a press takes the object that is now under the cursor.
    void zoomLooksUpTheHoveredObjectAgain() {
        SectorRecord sector = Sector();
        sector.Suns.Append(SunRecord{0, 720000, 0, 0});       // 20 pixels right at the opening scale
        sector.Planets.Append(PlanetRecord{0, 120000, 0, 0}); // 20 pixels right at the closest scale
        Open(sector);
        Hover(QPoint(570, 550));
        QCOMPARE(form->View().List.at(form->View().HoverItem).Kind, SunKind);
        for (int k = 0; k < 5; ++k)
            form->ScalePlus();
        QCOMPARE(form->View().ScaleLevel, 1);
        form->Image1MouseDown(Qt::LeftButton, 570, 550);
        QCOMPARE(form->View().List.at(form->View().SelectedItem).Kind, PlanetKind);
        QCOMPARE(form->StatusText(4), QStringLiteral("1"));
        QVERIFY(!form->ScalePlusButton->isEnabled());
        QVERIFY(!form->ScaleUpItem->isEnabled());
    }

    void wheelZoomsLikePageKeys() {
        Open(Sector());
        const QPoint centre(550, 550);
        QWheelEvent up(centre, form->Picture()->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(form->Picture(), &up);
        QCOMPARE(form->View().Scale, 30000);
        QWheelEvent down(centre, form->Picture()->mapToGlobal(centre), QPoint(), QPoint(0, -240),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(form->Picture(), &down);
        QCOMPARE(form->View().Scale, 48000);
    }
};

QTEST_MAIN(TestSectorEditor)
#include "tst_sectoreditor.moc"
