// The object property dialogs driven through the exchange, as the sector editor drives them.
#include "core/ShipAndWareLists.h"
#include "core/StationCatalogue.h"
#include "core/TextDescriptions.h"
#include "ui/AddShip.h"
#include "ui/AddWareToStation.h"
#include "ui/AsteroidProperty.h"
#include "ui/PlanetProperty.h"
#include "ui/ShipGridWidget.h"
#include "ui/ShipProperty.h"
#include "ui/StationProperty.h"
#include "ui/SunProperty.h"

#include "DialogKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace orrelis;

namespace {

SectorRecord SectorWithSuns(int count) {
    SectorRecord sector = NewSectorRecord();
    sector.Number = 12;
    for (int i = 1; i <= count; ++i) {
        SunRecord sun;
        sun.X = 1000 * i;
        sun.Y = -2000 * i;
        sun.Z = 300 * i;
        sun.ColorRed = static_cast<std::uint16_t>(10 * i);
        sun.ColorGreen = 20;
        sun.ColorBlue = 30;
        sector.Suns.Append(sun);
    }
    return sector;
}

// Types into a field and leaves it, as the user does.
void TypeAndLeave(SpinEdit* field, const QString& text) {
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(field, &in);
    field->lineEdit()->setText(text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

// Texts that say what they name, so that the lists can be checked by eye.
TextDescriptions MakeTexts() {
    TextDescriptions texts;
    texts.SetText(AsteroidWordSlot, "Rock");
    for (int race = 1; race <= 9; ++race) {
        texts.SetText(RaceNameSlot + race, "Race" + std::to_string(race));
        for (int code = 0; code <= 9; ++code)
            texts.SetText(ShipTypeNameSlot + 10 * race + code,
                          "Ship" + std::to_string(race) + std::to_string(code));
    }
    for (int i = 0; i < 13; ++i)
        texts.SetText(EditorTextSlot + i, "Planet" + std::to_string(i));
    for (int n = 0; n < WareNumberCount; ++n)
        texts.SetText(WareNameSlot + n, "Ware" + std::to_string(n));
    for (int type = 200; type < 400; ++type)
        texts.SetText(StationTypeNameSlot + type, "Station" + std::to_string(type));
    return texts;
}

StationCatalogueEntry Entry(std::uint16_t type, std::uint8_t ts, std::uint8_t m3, std::uint8_t m4,
                            std::vector<int> products, std::vector<int> resources1,
                            std::vector<int> resources2 = {}) {
    StationCatalogueEntry entry;
    entry.StationType = type;
    entry.StationClass = static_cast<std::uint8_t>(type % 10);
    entry.CallKind = type % 2 ? 5 : 6;
    entry.ShipsTS = ts;
    entry.ShipsM3 = m3;
    entry.ShipsM4 = m4;
    entry.Products = std::move(products);
    entry.Resources1 = std::move(resources1);
    entry.Resources2 = std::move(resources2);
    return entry;
}

// Race 1 lists type 203 twice (entries 3 and 7); race 2 has one entry; races 3..8 none.
StationCatalogue MakeCatalogue() {
    StationCatalogue catalogue;
    catalogue.Races[1] = {Entry(201, 2, 1, 0, {4, 5}, {6}), Entry(202, 0, 0, 1, {7}, {8}, {9}),
                          Entry(203, 1, 0, 0, {}, {}),      Entry(204, 0, 0, 0, {}, {}),
                          Entry(205, 0, 0, 0, {}, {}),      Entry(206, 0, 0, 0, {}, {}),
                          Entry(203, 0, 2, 0, {}, {})};
    catalogue.Races[2] = {Entry(301, 1, 0, 0, {10}, {})};
    return catalogue;
}

// Always the lowest race: a transport's hull is then race 1.
const RandomSource LowestRandom = [](int lo, int) { return lo; };

QStringList ListTexts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

QStringList BoxTexts(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

void Choose(QComboBox* box, int item) {
    box->setCurrentIndex(item);
    emit box->activated(item);
}

ShipRecord Ship(std::uint8_t race, std::uint8_t type, std::uint8_t ownerKind = FreeShip,
                std::uint16_t owner = 12, std::uint8_t relation = InSpaceList) {
    ShipRecord ship;
    ship.Race = race;
    ship.ShownRace = race;
    ship.ShipType = type;
    ship.OwnerKind = ownerKind;
    ship.Owner = owner;
    ship.Relation = relation;
    ship.FirstTypeFlag = type == ShipTL;
    return ship;
}

SectorRecord EmptySector() {
    SectorRecord sector = NewSectorRecord();
    sector.Number = 12;
    return sector;
}

} // namespace

class ObjectDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void fieldLimits_data();
    void fieldLimits();

    void sunCoordinatesSnap_data();
    void sunCoordinatesSnap();
    void sunEmptyFieldOnOkStoresZero();
    void sunLastEntryAndCaption();
    void sunCancelLeavesSectorUntouched();
    void sunSwatchAndColourDialog();
    void sunModalRunThroughOpen();

    void planetListsAndLastEntry();
    void planetPicksAndCancel();
    void asteroidYieldAndLists();

    void newStationTakesDefaults_data();
    void newStationTakesDefaults();
    void stationTypeChange();
    void stationRaceWithoutEntries();
    void stationLaterMatchingEntryWins();
    void stationDefaultWaresButton();
    void stationWarePicker();
    void stationWareRemoval();
    void stationShipPicker();
    void stationShipPickerWithoutRace();
    void stationShipPickerSaysWhatTheFullSectorCut();
    void stationShipPickerKeepsUnseenClasses();

    void shipOwnerList();
    void shipOwnerHiddenFreesShip();
    void shipFreedFromBoardJoinsShipsInSpace();
    void shipRaceChangeToPirates();
    void shipRaceChangeCorrections_data();
    void shipRaceChangeCorrections();
    void shipShownRaceFollowsRace();
    void shipCarriedShipsPicker();
    void shipPickerSaysWhatTheFullSectorCut();
    void shipNumberShrinks();

    void warePickerTicks();
    void shipPickerCounts();
    void pickersCancel();
    void stationRunsThePickerModally();
    void everyTypeOfTheSampleCatalogue();

    void focusAndTabOrder_data();
    void focusAndTabOrder();
    void enterConfirmsEscCancels_data();
    void enterConfirmsEscCancels();
    void clientSizesOfTheDefinitions_data();
    void clientSizesOfTheDefinitions();
    void warePickerNeedsNoHorizontalScrollBar();
    void shipCountersFitTheirPage();

private:
    QString RunDialog(const QString& which, const std::function<void(QDialog&)>& during, int openings = 1);

    TextDescriptions texts = MakeTexts();
    StationCatalogue catalogue = MakeCatalogue();
};

void ObjectDialogsTest::fieldLimits_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("typedLength");
    struct Row {
        const char* dialog;
        const char* field;
        int minimum, maximum, step, typedLength;
    };
    constexpr int C = CoordinateLimit;
    const Row rows[] = {
        {"sun", "KoordX", -C, C, 1000, 11},    {"sun", "KoordZ", -C, C, 1000, 11},
        {"sun", "ColorRed", 0, 255, 1, 3},     {"sun", "ColorBlue", 0, 255, 1, 3},
        {"planet", "KoordY", -C, C, 1000, 11}, {"asteroid", "KoordX", -C, C, 100, 11},
        {"asteroid", "Yield", 0, 32500, 1, 5}, {"station", "KoordZ", -C, C, 100, 11},
        {"ship", "KoordX", -C, C, 100, 11},    {"ship", "KoordY", -C, C, 100, 11},
        {"ship", "KoordZ", -C, C, 100, 10},    {"shippicker", "KolTS", 0, 50, 1, 2},
        {"shippicker", "KolM5", 0, 50, 1, 2},
    };
    for (const Row& row : rows)
        QTest::addRow("%s %s", row.dialog, row.field)
            << row.dialog << row.field << row.minimum << row.maximum << row.step << row.typedLength;
}

// Range, step and the number of characters that can be typed; every value of the range is shown whole,
// also where fewer characters can be typed.
void ObjectDialogsTest::fieldLimits() {
    QFETCH(QString, dialog);
    QFETCH(QString, field);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, step);
    QFETCH(int, typedLength);
    std::unique_ptr<QWidget> window;
    if (dialog == "sun")
        window = std::make_unique<TFormSun>();
    else if (dialog == "planet")
        window = std::make_unique<TFormPlanet>(texts);
    else if (dialog == "asteroid")
        window = std::make_unique<TFormAsteroid>(texts);
    else if (dialog == "station")
        window = std::make_unique<TFormStation>(texts, catalogue, LowestRandom);
    else if (dialog == "ship")
        window = std::make_unique<TFormShip>(texts, LowestRandom);
    else
        window = std::make_unique<TFormAddShip>(texts);
    auto* edit = window->findChild<SpinEdit*>(field);
    QVERIFY(edit);
    QCOMPARE(edit->minimum(), minimum);
    QCOMPARE(edit->maximum(), maximum);
    QCOMPARE(edit->singleStep(), step);

    edit->lineEdit()->clear();
    QTest::keyClicks(edit->lineEdit(), (minimum < 0 ? "-" : "") + QString(15, QLatin1Char('1')));
    QCOMPARE(edit->lineEdit()->text().size(), typedLength);

    edit->ShowValue(minimum);
    QCOMPARE(edit->lineEdit()->text(), QString::number(minimum));
    QCOMPARE(edit->TypedValue(), minimum);
}

void ObjectDialogsTest::sunCoordinatesSnap_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("stored");
    QTest::newRow("truncated to hundreds") << "123456"
                                           << "123400" << 123400;
    QTest::newRow("toward zero, not floor") << "-150"
                                            << "-100" << -100;
    QTest::newRow("small negative") << "-50"
                                    << "0" << 0;
    QTest::newRow("empty") << ""
                           << "0" << 0;
    QTest::newRow("beyond the range") << "99999999999"
                                      << "2147000000" << 2147000000;
    QTest::newRow("below the range") << "-9999999999"
                                     << "-2147000000" << -2147000000;
    QTest::newRow("a lone minus keeps the last value") << "-"
                                                       << "1000" << 1000;
}

void ObjectDialogsTest::sunCoordinatesSnap() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, stored);
    TFormSun dialog;
    ObjectDialogProtocol exchange{SectorWithSuns(1), 1};
    dialog.FormShow(exchange);
    TypeAndLeave(dialog.KoordX, typed);
    QCOMPARE(dialog.KoordX->lineEdit()->text(), shown);
    QCOMPARE(dialog.WorkingSun().X, stored);
    dialog.FormHide(exchange, true);
    QCOMPARE(exchange.DialogObjectNumber, std::uint16_t{1});
    QCOMPARE(exchange.DialogSector.Suns.at(1).X, stored);
}

void ObjectDialogsTest::sunEmptyFieldOnOkStoresZero() {
    TFormSun dialog;
    ObjectDialogProtocol exchange{SectorWithSuns(2), 2};
    dialog.FormShow(exchange);
    // Still in the field when OK is pressed: OK takes the typed values once more.
    dialog.KoordY->lineEdit()->setText(QString());
    dialog.KoordZ->lineEdit()->setText(QStringLiteral("1299"));
    dialog.FormHide(exchange, true);
    QCOMPARE(exchange.DialogObjectNumber, std::uint16_t{2});
    QCOMPARE(exchange.DialogSector.Suns.at(2).Y, 0);
    QCOMPARE(exchange.DialogSector.Suns.at(2).Z, 1200);
    QCOMPARE(exchange.DialogSector.Suns.at(2).X, 2000);
    QCOMPARE(exchange.DialogSector.Suns.at(1), SectorWithSuns(2).Suns.at(1));
}

void ObjectDialogsTest::sunLastEntryAndCaption() {
    TFormSun dialog;
    ObjectDialogProtocol exchange{SectorWithSuns(3), 0};
    dialog.FormShow(exchange);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Солнце (ID 3)"));
    QCOMPARE(dialog.KoordX->value(), 3000);
    QCOMPARE(dialog.ColorRed->value(), 30);
    dialog.FormHide(exchange, true);
    QCOMPARE(exchange.DialogObjectNumber, std::uint16_t{3});
    QCOMPARE(exchange.DialogSector, SectorWithSuns(3));
}

void ObjectDialogsTest::sunCancelLeavesSectorUntouched() {
    TFormSun dialog;
    const SectorRecord original = SectorWithSuns(3);
    ObjectDialogProtocol exchange{original, 2};
    dialog.FormShow(exchange);
    TypeAndLeave(dialog.KoordX, QStringLiteral("5500"));
    dialog.ColorBlue->lineEdit()->setText(QStringLiteral("200"));
    dialog.FormHide(exchange, false);
    QCOMPARE(exchange.DialogObjectNumber, std::uint16_t{0});
    QCOMPARE(exchange.DialogSector, original);
}

void ObjectDialogsTest::sunSwatchAndColourDialog() {
    TFormSun dialog;
    ObjectDialogProtocol exchange{SectorWithSuns(1), 1};
    dialog.FormShow(exchange);
    dialog.ColorRed->lineEdit()->setText(QStringLiteral("255"));
    dialog.ColorGreen->lineEdit()->setText(QStringLiteral("128"));
    dialog.ColorBlue->lineEdit()->setText(QStringLiteral("0"));
    const QImage swatch = dialog.Image1->pixmap().toImage();
    QCOMPARE(swatch.size(), QSize(81, 81));
    QCOMPARE(swatch.pixelColor(0, 0), QColor(255, 128, 0));
    QCOMPARE(swatch.pixelColor(80, 80), QColor(255, 128, 0));

    // An emptied colour field shows and stores 0.
    dialog.ColorGreen->lineEdit()->setText(QString());
    QCOMPARE(dialog.ColorGreen->lineEdit()->text(), QStringLiteral("0"));
    QCOMPARE(dialog.WorkingSun().ColorGreen, std::uint16_t{0});

    QColor offered;
    dialog.ColorDialog1 = [&](QColor& colour) {
        offered = colour;
        return false;
    };
    dialog.Image1DblClick();
    QCOMPARE(offered, QColor(255, 0, 0));
    QCOMPARE(dialog.WorkingSun().ColorRed, std::uint16_t{255});

    dialog.ColorDialog1 = [](QColor& colour) {
        colour = QColor(1, 2, 3);
        return true;
    };
    QTest::mouseDClick(dialog.Image1, Qt::LeftButton);
    QCOMPARE(dialog.ColorRed->lineEdit()->text(), QStringLiteral("1"));
    QCOMPARE(dialog.ColorGreen->lineEdit()->text(), QStringLiteral("2"));
    QCOMPARE(dialog.ColorBlue->lineEdit()->text(), QStringLiteral("3"));
    QCOMPARE(dialog.Image1->pixmap().toImage().pixelColor(40, 40), QColor(1, 2, 3));
    // The spin arrows change the colour as typing does.
    dialog.ColorBlue->stepBy(2);
    QCOMPARE(dialog.Image1->pixmap().toImage().pixelColor(40, 40), QColor(1, 2, 5));
    dialog.ColorBlue->stepBy(-2);
    dialog.FormHide(exchange, true);
    const SunRecord& sun = exchange.DialogSector.Suns.at(1);
    QCOMPARE(sun.ColorRed, std::uint16_t{1});
    QCOMPARE(sun.ColorGreen, std::uint16_t{2});
    QCOMPARE(sun.ColorBlue, std::uint16_t{3});
}

void ObjectDialogsTest::sunModalRunThroughOpen() {
    TFormSun dialog;
    QCOMPARE(dialog.pos(), QPoint(345, 282));
    const SectorRecord original = SectorWithSuns(1);
    ObjectDialogProtocol exchange{original, 1};
    QTimer::singleShot(0, &dialog, [&] {
        dialog.KoordX->lineEdit()->setText(QStringLiteral("7777"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    dialog.Open(exchange);
    QCOMPARE(exchange.DialogObjectNumber, std::uint16_t{0});
    QCOMPARE(exchange.DialogSector, original);

    QTimer::singleShot(0, &dialog, [&] {
        dialog.KoordX->lineEdit()->setText(QStringLiteral("7777"));
        dialog.OKBitBtn->click();
    });
    dialog.Open(exchange);
    QCOMPARE(exchange.DialogObjectNumber, std::uint16_t{1});
    QCOMPARE(exchange.DialogSector.Suns.at(1).X, 7700);
}

// ---- Planet and asteroid ----

void ObjectDialogsTest::planetListsAndLastEntry() {
    SectorRecord sector = EmptySector();
    for (int i = 1; i <= 5; ++i) {
        PlanetRecord planet;
        planet.View1 = 3;
        planet.View2 = 0;
        sector.Planets.Append(planet);
    }
    TFormPlanet dialog(texts);
    QCOMPARE(dialog.pos(), QPoint(366, 298));
    ObjectDialogProtocol exchange{sector, 0};
    dialog.FormShow(exchange);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Планета (ID 5)"));
    QCOMPARE(dialog.View1Box->count(), 7);
    QCOMPARE(dialog.View1Box->currentText(), QStringLiteral("Параметр = 3"));
    QCOMPARE(dialog.View2Box->count(), 13);
    QCOMPARE(dialog.View2Box->currentIndex(), 0);
    QCOMPARE(dialog.View2Box->itemText(12), QStringLiteral("Planet12"));
    dialog.FormHide(exchange, true);
    QCOMPARE(exchange.DialogObjectNumber, std::uint16_t{5});
}

void ObjectDialogsTest::planetPicksAndCancel() {
    SectorRecord sector = EmptySector();
    PlanetRecord planet;
    planet.View1 = 0; // from a file: no item stands for it
    planet.View2 = 4;
    sector.Planets.Append(planet);
    TFormPlanet dialog(texts);
    ObjectDialogProtocol exchange{sector, 1};
    dialog.FormShow(exchange);
    QCOMPARE(dialog.View1Box->currentIndex(), -1);
    Choose(dialog.View2Box, 12);
    dialog.FormHide(exchange, true);
    QCOMPARE(exchange.DialogSector.Planets.at(1).View1, std::uint8_t{0});
    QCOMPARE(exchange.DialogSector.Planets.at(1).View2, std::uint8_t{12});

    exchange = {sector, 1};
    dialog.FormShow(exchange);
    Choose(dialog.View1Box, 6);
    QCOMPARE(dialog.WorkingPlanet().View1, std::uint8_t{7});
    Choose(dialog.View2Box, 0);
    dialog.FormHide(exchange, false);
    QCOMPARE(exchange.DialogObjectNumber, std::uint16_t{0});
    QCOMPARE(exchange.DialogSector, sector);
}

void ObjectDialogsTest::asteroidYieldAndLists() {
    SectorRecord sector = EmptySector();
    AsteroidRecord asteroid;
    asteroid.View = 2;
    asteroid.Resource = 1;
    asteroid.Yield = 100;
    sector.Asteroids.Append(asteroid);
    sector.Asteroids.Append(asteroid);
    TFormAsteroid dialog(texts);
    ObjectDialogProtocol exchange{sector, 0};
    dialog.FormShow(exchange);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Астероид (ID 2)"));
    QCOMPARE(BoxTexts(dialog.ViewBox), (QStringList{"Rock - 1", "Rock - 2", "Rock - 3"}));
    QCOMPARE(dialog.ViewBox->currentIndex(), 2);
    QCOMPARE(BoxTexts(dialog.ResursBox), (QStringList{"Ware2", "Ware3"}));
    QCOMPARE(dialog.ResursBox->currentIndex(), 1);
    QCOMPARE(dialog.KoordX->singleStep(), 100);

    TypeAndLeave(dialog.Yield, QStringLiteral("40000"));
    QCOMPARE(dialog.Yield->lineEdit()->text(), QStringLiteral("32500"));
    QCOMPARE(dialog.WorkingAsteroid().Yield, std::uint16_t{32500});
    TypeAndLeave(dialog.Yield, QString());
    QCOMPARE(dialog.Yield->lineEdit()->text(), QStringLiteral("0"));
    QCOMPARE(dialog.WorkingAsteroid().Yield, std::uint16_t{0});
    TypeAndLeave(dialog.KoordZ, QStringLiteral("1250"));
    // Still in the yield field when OK is pressed.
    dialog.Yield->lineEdit()->setText(QStringLiteral("777"));
    Choose(dialog.ViewBox, 0);
    dialog.FormHide(exchange, true);
    const AsteroidRecord& stored = exchange.DialogSector.Asteroids.at(2);
    QCOMPARE(stored.Z, 1200);
    QCOMPARE(stored.Yield, std::uint16_t{777});
    QCOMPARE(stored.View, std::uint8_t{0});
    QCOMPARE(exchange.DialogSector.Asteroids.at(1), sector.Asteroids.at(1));
}

// ---- Station ----

namespace {

SectorRecord SectorWithStation(std::uint16_t type, std::uint8_t race) {
    SectorRecord sector = EmptySector();
    StationRecord other;
    other.StationType = 202;
    other.Race = 1;
    sector.Stations.Append(other);
    StationRecord station;
    station.StationType = type;
    station.Race = race;
    sector.Stations.Append(station);
    return sector;
}

} // namespace

void ObjectDialogsTest::newStationTakesDefaults_data() {
    QTest::addColumn<int>("type");
    QTest::newRow("type of entry 1") << 201;
    QTest::newRow("type the race does not list") << 399;
}

void ObjectDialogsTest::newStationTakesDefaults() {
    QFETCH(int, type);
    TFormStation dialog(texts, catalogue, LowestRandom);
    ObjectDialogProtocol exchange{SectorWithStation(static_cast<std::uint16_t>(type), 1), 0};
    dialog.FormShow(exchange);
    QVERIFY(dialog.NewStation());
    QCOMPARE(dialog.StationBox->currentIndex(), 0);
    QCOMPARE(dialog.StationBox->count(), 7);
    QCOMPARE(dialog.PageControl1->currentIndex(), 0);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Станция (ID 2) - Station201"));
    QCOMPARE(dialog.ShipsGrid1->RowCount(), 3);
    QCOMPARE(dialog.ShipsGrid1->CellText(0, 1), QStringLiteral("TS"));
    QCOMPARE(dialog.ShipsGrid1->CellText(2, 1), QStringLiteral("M3"));
    QCOMPARE(dialog.ShipsGrid1->StatusBar->PanelText(1), QStringLiteral("2"));
    QCOMPARE(dialog.ShipsGrid1->StatusBar->PanelText(3), QStringLiteral("1"));
    QCOMPARE(dialog.ShipsGrid1->StatusBar->PanelText(9), QStringLiteral("3"));
    QCOMPARE(ListTexts(dialog.WaresListBox1), (QStringList{"Ware4 (4)", "Ware5 (5)"}));
    QCOMPARE(ListTexts(dialog.WaresListBox2), (QStringList{"Ware6 (6)"}));
    QVERIFY(dialog.OKBitBtn->isEnabled());
    dialog.FormHide(exchange, true);
    QCOMPARE(exchange.DialogObjectNumber, std::uint16_t{2});
    const StationRecord& station = exchange.DialogSector.Stations.at(2);
    QCOMPARE(station.StationType, std::uint16_t{201});
    QCOMPARE(station.CallKind, std::uint8_t{5});
    QCOMPARE(station.StationClass, std::uint8_t{1});
    QCOMPARE(exchange.DialogSector.Ships.Count, std::uint16_t{3});
    QCOMPARE(exchange.DialogSector.Wares.Count, std::uint8_t{3});
    QCOMPARE(exchange.DialogSector.Wares.at(1).Owner, std::uint16_t{2});
}

void ObjectDialogsTest::stationTypeChange() {
    // A new station trades the defaults of its old type for those of the new one.
    TFormStation dialog(texts, catalogue, LowestRandom);
    ObjectDialogProtocol exchange{SectorWithStation(201, 1), 0};
    dialog.FormShow(exchange);
    Choose(dialog.StationBox, 1);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Станция (ID 2) - Station202"));
    QCOMPARE(ListTexts(dialog.WaresListBox1), (QStringList{"Ware7 (7)"}));
    QCOMPARE(ListTexts(dialog.WaresListBox2), (QStringList{"Ware8 (8)"}));
    QCOMPARE(ListTexts(dialog.WaresListBox3), (QStringList{"Ware9 (9)"}));
    QCOMPARE(dialog.ShipsGrid1->RowCount(), 1);
    QCOMPARE(dialog.ShipsGrid1->CellText(0, 1), QStringLiteral("M4"));
    dialog.FormHide(exchange, true);
    QCOMPARE(exchange.DialogSector.Ships.Count, std::uint16_t{1});
    QCOMPARE(exchange.DialogSector.Wares.Count, std::uint8_t{3});

    // An existing station keeps what it has.
    TFormStation existing(texts, catalogue, LowestRandom);
    const SectorRecord before = exchange.DialogSector;
    exchange.DialogObjectNumber = 2;
    existing.FormShow(exchange);
    QVERIFY(!existing.NewStation());
    QCOMPARE(existing.StationBox->currentIndex(), 1);
    Choose(existing.StationBox, 3);
    existing.FormHide(exchange, true);
    QCOMPARE(exchange.DialogSector.Stations.at(2).StationType, std::uint16_t{204});
    QCOMPARE(exchange.DialogSector.Ships, before.Ships);
    QCOMPARE(exchange.DialogSector.Wares, before.Wares);
}

void ObjectDialogsTest::stationRaceWithoutEntries() {
    TFormStation dialog(texts, catalogue, LowestRandom);
    ObjectDialogProtocol exchange{SectorWithStation(202, 1), 2};
    dialog.FormShow(exchange);
    QCOMPARE(dialog.RaceBox->count(), 9);
    Choose(dialog.RaceBox, 8); // race 9: the catalogue has no section for it
    QCOMPARE(dialog.StationBox->count(), 0);
    QVERIFY(!dialog.StationBox->isEnabled());
    QVERIFY(!dialog.OKBitBtn->isEnabled());
    QVERIFY(!dialog.DefaultShipsBitBtn->isEnabled());
    QVERIFY(!dialog.DefaultWaresBitBtn->isEnabled());
    Choose(dialog.RaceBox, 1); // race 2 does not list type 202: an existing station shows no type
    QCOMPARE(dialog.StationBox->count(), 1);
    QCOMPARE(dialog.StationBox->currentIndex(), -1);
    QVERIFY(dialog.StationBox->isEnabled());
    QVERIFY(!dialog.OKBitBtn->isEnabled());
    Choose(dialog.RaceBox, 0);
    QCOMPARE(dialog.StationBox->currentIndex(), 1);
    QVERIFY(dialog.OKBitBtn->isEnabled());

    // A race outside 1..9 from a file becomes 0 and offers no type.
    TFormStation other(texts, catalogue, LowestRandom);
    ObjectDialogProtocol strange{SectorWithStation(202, 12), 2};
    other.FormShow(strange);
    QCOMPARE(other.RaceBox->currentIndex(), -1);
    QCOMPARE(other.WorkingStation().Race, std::uint8_t{0});
    QVERIFY(!other.OKBitBtn->isEnabled());
}

void ObjectDialogsTest::stationLaterMatchingEntryWins() {
    TFormStation dialog(texts, catalogue, LowestRandom);
    ObjectDialogProtocol exchange{SectorWithStation(203, 1), 2};
    dialog.FormShow(exchange);
    QCOMPARE(dialog.StationBox->currentIndex(), 6);
}

void ObjectDialogsTest::stationDefaultWaresButton() {
    SectorRecord sector = SectorWithStation(202, 1);
    const StationRecord& station = sector.Stations.at(2);
    QVERIFY(AddStationWare(sector, sector.Stations.at(1), 20, ProductsList)); // another station's ware
    QVERIFY(AddStationWare(sector, station, 30, ProductsList));
    QVERIFY(AddStationWare(sector, station, 40, Resources2List));
    TFormStation dialog(texts, catalogue, LowestRandom);
    ObjectDialogProtocol exchange{sector, 2};
    dialog.FormShow(exchange);
    QCOMPARE(ListTexts(dialog.WaresListBox1), (QStringList{"Ware30 (30)"}));
    QCOMPARE(dialog.ShipsGrid1->RowCount(), 1);
    QCOMPARE(dialog.ShipsGrid1->CellText(0, 0), QString());
    dialog.DefaultWaresBitBtn->click();
    QCOMPARE(ListTexts(dialog.WaresListBox1), (QStringList{"Ware7 (7)"}));
    QCOMPARE(ListTexts(dialog.WaresListBox2), (QStringList{"Ware8 (8)"}));
    QCOMPARE(ListTexts(dialog.WaresListBox3), (QStringList{"Ware9 (9)"}));
    dialog.DefaultShipsBitBtn->click();
    QCOMPARE(dialog.ShipsGrid1->CellText(0, 1), QStringLiteral("M4"));
    dialog.FormHide(exchange, true);
    const StationWareView others =
        BuildStationWareView(exchange.DialogSector, exchange.DialogSector.Stations.at(1));
    QCOMPARE(others.size(), std::size_t{1});
    QCOMPARE(others[0].WareNumber, 20);
}

void ObjectDialogsTest::stationWarePicker() {
    SectorRecord sector = SectorWithStation(202, 1);
    const StationRecord station = sector.Stations.at(2);
    for (int ware : {10, 13})
        QVERIFY(AddStationWare(sector, station, ware, ProductsList));
    for (int ware : {10, 9})
        QVERIFY(AddStationWare(sector, station, ware, Resources1List));
    TFormStation dialog(texts, catalogue, LowestRandom);
    ObjectDialogProtocol exchange{sector, 2};
    dialog.FormShow(exchange);

    WarePickRequest offered;
    dialog.RunWarePicker = [&](WarePickRequest& request) {
        offered = request;
        request.Relation = 0;
    };
    dialog.AddWare1BitBtn->click();
    QCOMPARE(offered.Relation, ProductsList);
    QCOMPARE(offered.Count, std::uint8_t{2});
    QCOMPARE(offered.WareNumbers[0], std::uint8_t{10});
    QCOMPARE(offered.WareNumbers[1], std::uint8_t{13});
    QCOMPARE(ListTexts(dialog.WaresListBox1), (QStringList{"Ware10 (10)", "Ware13 (13)"}));

    // Picked as products: 13 and 20; the resources keep 10 and 9.
    dialog.RunWarePicker = [](WarePickRequest& request) {
        request.Count = 2;
        request.WareNumbers[0] = 13;
        request.WareNumbers[1] = 20;
    };
    dialog.AddWare1BitBtn->click();
    QCOMPARE(ListTexts(dialog.WaresListBox1), (QStringList{"Ware13 (13)", "Ware20 (20)"}));
    QCOMPARE(ListTexts(dialog.WaresListBox2), (QStringList{"Ware10 (10)", "Ware9 (9)"}));
    QCOMPARE(dialog.WaresListBox1->currentRow(), 0);

    // Picked as primary resources: 13, which leaves the products.
    dialog.RunWarePicker = [](WarePickRequest& request) {
        request.Count = 1;
        request.WareNumbers[0] = 13;
    };
    dialog.AddWare2BitBtn->click();
    QCOMPARE(ListTexts(dialog.WaresListBox1), (QStringList{"Ware20 (20)"}));
    QCOMPARE(ListTexts(dialog.WaresListBox2), (QStringList{"Ware13 (13)"}));

    dialog.FormHide(exchange, false);
    QCOMPARE(exchange.DialogSector, sector);
}

// Del in a list and its "Удалить" button remove the selected ware of that list only; the sector's other
// wares, a pair that no ware has among them, stay in their order.
void ObjectDialogsTest::stationWareRemoval() {
    SectorRecord sector = SectorWithStation(202, 1);
    const StationRecord station = sector.Stations.at(2);
    for (int ware : {10, 13, 20})
        QVERIFY(AddStationWare(sector, station, ware, ProductsList));
    QVERIFY(AddStationWare(sector, sector.Stations.at(1), 20, ProductsList)); // another station's ware
    QVERIFY(AddStationWare(sector, station, 9, Resources1List));
    WareRecord strange;
    strange.Owner = station.Number;
    strange.WareClass = 200; // no ware of the catalogue
    strange.Relation = ProductsList;
    QVERIFY(sector.Wares.Append(strange));
    TFormStation dialog(texts, catalogue, LowestRandom);
    ObjectDialogProtocol exchange{sector, 2};
    dialog.FormShow(exchange);
    QCOMPARE(dialog.WaresListBox1->count(), 4);
    QCOMPARE(ListTexts(dialog.WaresListBox1).last(), QStringLiteral("неизвестный товар"));
    QVERIFY(!dialog.RemoveWare3BitBtn->isEnabled());

    dialog.WaresListBox1->setCurrentRow(1);
    dialog.RemoveWare1BitBtn->click();
    QCOMPARE(ListTexts(dialog.WaresListBox1).mid(0, 2), (QStringList{"Ware10 (10)", "Ware20 (20)"}));
    QCOMPARE(dialog.WaresListBox1->currentRow(), 1);
    QCOMPARE(ListTexts(dialog.WaresListBox2), (QStringList{"Ware9 (9)"}));

    dialog.show();
    dialog.PageControl1->setCurrentWidget(dialog.TabSheet4);
    dialog.WaresListBox2->setFocus();
    QTRY_VERIFY(dialog.WaresListBox2->hasFocus());
    QTest::keyClick(dialog.WaresListBox2, Qt::Key_Delete);
    QCOMPARE(dialog.WaresListBox2->count(), 0);
    QVERIFY(!dialog.RemoveWare2BitBtn->isEnabled());
    QCOMPARE(dialog.WaresListBox1->count(), 3);

    dialog.FormHide(exchange, true);
    const SectorRecord& saved = exchange.DialogSector;
    QCOMPARE(saved.Wares.Count, std::uint8_t{4});
    for (std::size_t k = 1; k <= saved.Wares.Count; ++k)
        QCOMPARE(saved.Wares.at(k).Number, static_cast<std::uint8_t>(k));
    QCOMPARE(saved.Wares.at(3).Owner, std::uint16_t{1});
    QCOMPARE(saved.Wares.at(4).WareClass, std::uint8_t{200});
}

void ObjectDialogsTest::stationShipPicker() {
    SectorRecord sector = SectorWithStation(202, 7);
    TFormStation dialog(texts, catalogue, LowestRandom);
    ObjectDialogProtocol exchange{sector, 2};
    dialog.FormShow(exchange);
    ShipPickRequest offered;
    dialog.RunShipPicker = [&](ShipPickRequest& request) {
        offered = request;
        request = ShipPickRequest{7, 1, 0, 0, 2};
    };
    dialog.AddShipBitBtn->click();
    QCOMPARE(offered, (ShipPickRequest{7, 0, 0, 0, 0}));
    QCOMPARE(dialog.ShipsGrid1->RowCount(), 3);
    // The race-7 TS is the transport, named with its hull's TS in parentheses.
    QCOMPARE(dialog.ShipsGrid1->CellText(0, 2), QStringLiteral("Ship79 (Ship11)"));
    QCOMPARE(dialog.ShipsGrid1->StatusBar->PanelText(1), QStringLiteral("1"));
    QCOMPARE(dialog.ShipsGrid1->StatusBar->PanelText(7), QStringLiteral("2"));

    dialog.RunShipPicker = [&](ShipPickRequest& request) {
        offered = request;
        request.Race = 0;
    };
    dialog.AddShipBitBtn->click();
    QCOMPARE(offered, (ShipPickRequest{7, 1, 0, 0, 2}));
    QCOMPARE(dialog.ShipsGrid1->RowCount(), 3);

    // Cancel drops the ships added through the picker.
    dialog.FormHide(exchange, false);
    QCOMPARE(exchange.DialogSector.Ships.Count, std::uint16_t{0});
}

// 50 of each class asked with 92 places left: the ships that fit are added and the dialog says how many
// and why; a pick that fits says nothing.
void ObjectDialogsTest::stationShipPickerSaysWhatTheFullSectorCut() {
    SectorRecord sector = SectorWithStation(202, 1);
    while (sector.Ships.Count < MaxShips - 92)
        QVERIFY(sector.Ships.Append(ShipRecord{}));
    TFormStation dialog(texts, catalogue, LowestRandom);
    ObjectDialogProtocol exchange{sector, 2};
    dialog.FormShow(exchange);
    QStringList notices;
    dialog.ShowNotice = [&](const QString& text) { notices << text; };
    dialog.RunShipPicker = [](ShipPickRequest& request) { request = ShipPickRequest{1, 50, 50, 50, 50}; };
    dialog.AddShipBitBtn->click();
    QCOMPARE(dialog.ShipsGrid1->StatusBar->PanelText(9), QStringLiteral("92"));
    QCOMPARE(notices, (QStringList{"Добавлено кораблей: 92 из 200 — в секторе не больше 500 кораблей."}));

    notices.clear();
    dialog.RunShipPicker = [](ShipPickRequest& request) { request = ShipPickRequest{1, 50, 42, 0, 0}; };
    dialog.AddShipBitBtn->click();
    QCOMPARE(dialog.ShipsGrid1->StatusBar->PanelText(9), QStringLiteral("92"));
    QCOMPARE(notices, QStringList{});
}

void ObjectDialogsTest::stationShipPickerWithoutRace() {
    TFormStation dialog(texts, catalogue, LowestRandom);
    ObjectDialogProtocol exchange{SectorWithStation(202, 0), 2};
    dialog.FormShow(exchange);
    ShipPickRequest offered{9, 9, 9, 9, 9};
    dialog.RunShipPicker = [&](ShipPickRequest& request) {
        offered = request;
        request.CountM3 = 5; // OK: the race stays 0, which is the cancel mark
    };
    dialog.AddShipBitBtn->click();
    QCOMPARE(offered.Race, std::uint8_t{0});
    QCOMPARE(dialog.WorkingSector().Ships.Count, std::uint16_t{0});
}

// A docked TL has no row in the picker: choosing counts there leaves it docked.
void ObjectDialogsTest::stationShipPickerKeepsUnseenClasses() {
    SectorRecord sector = SectorWithStation(202, 1);
    sector.Ships.Append(Ship(1, ShipTL, DockedAtStation, 2, OnBoardList));
    sector.Ships.Append(Ship(1, ShipM3, DockedAtStation, 2, OnBoardList));
    TFormStation dialog(texts, catalogue, LowestRandom);
    ObjectDialogProtocol exchange{sector, 2};
    dialog.FormShow(exchange);
    dialog.RunShipPicker = [](ShipPickRequest& request) { request = ShipPickRequest{1, 0, 0, 2, 0}; };
    dialog.AddShipBitBtn->click();
    dialog.FormHide(exchange, true);
    QCOMPARE(exchange.DialogObjectNumber, std::uint16_t{2});
    QStringList docked;
    for (const ShipRecord& ship : exchange.DialogSector.Ships)
        if (ship.OwnerKind == DockedAtStation && ship.Owner == 2)
            docked << QString::fromStdString(ShipClassCode(ship.ShipType));
    QCOMPARE(docked, (QStringList{"TL", "M4", "M4"}));
}

// ---- Ship ----

void ObjectDialogsTest::shipOwnerList() {
    SectorRecord sector = EmptySector();
    sector.Ships.Append(Ship(1, ShipTS));                        // 1: the edited ship
    sector.Ships.Append(Ship(2, ShipM1));                        // 2: another race
    sector.Ships.Append(Ship(1, ShipM1, DockedAtStation, 1, 2)); // 3: docked, not free
    sector.Ships.Append(Ship(1, ShipM1));                        // 4: the candidate
    sector.Ships.Append(Ship(1, ShipM3));                        // 5: a small ship
    TFormShip dialog(texts, LowestRandom);
    ObjectDialogProtocol exchange{sector, 1};
    dialog.FormShow(exchange);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Корабль (ID 1) - Ship11"));
    QCOMPARE(BoxTexts(dialog.OwnerBox), (QStringList{"Нет", "Ship13 - (ID 4)"}));
    QVERIFY(dialog.OwnerControlsShown());
    QCOMPARE(dialog.OwnerBox->currentIndex(), 0);
    QVERIFY(!dialog.PageControl1->isTabVisible(1));
    QVERIFY(!dialog.PageControl1->isTabVisible(2));
    QCOMPARE(dialog.RaceBox->count(), 8);
    QCOMPARE(dialog.RaceBox->itemText(7), QStringLiteral("Race9"));
    Choose(dialog.OwnerBox, 1);
    dialog.FormHide(exchange, true);
    QCOMPARE(exchange.DialogSector.Ships.at(1).OwnerKind, CarriedByShip);
    QCOMPARE(exchange.DialogSector.Ships.at(1).Owner, std::uint16_t{4});

    // Back to "Нет": free in the sector.
    dialog.FormShow(exchange);
    QCOMPARE(dialog.OwnerBox->currentIndex(), 1);
    Choose(dialog.OwnerBox, 0);
    dialog.FormHide(exchange, true);
    QCOMPARE(exchange.DialogSector.Ships.at(1).OwnerKind, FreeShip);
    QCOMPARE(exchange.DialogSector.Ships.at(1).Owner, std::uint16_t{12});
}

void ObjectDialogsTest::shipFreedFromBoardJoinsShipsInSpace() {
    SectorRecord sector = EmptySector();
    sector.Ships.Append(Ship(1, ShipTL));
    sector.Ships.Append(Ship(1, ShipTS, CarriedByShip, 1, OnBoardList));
    TFormShip dialog(texts, LowestRandom);
    ObjectDialogProtocol exchange{sector, 2};
    dialog.FormShow(exchange);
    QCOMPARE(dialog.OwnerBox->currentIndex(), 1);
    Choose(dialog.OwnerBox, 0);
    dialog.FormHide(exchange, true);
    const ShipRecord& freed = exchange.DialogSector.Ships.at(2);
    QCOMPARE(freed.OwnerKind, FreeShip);
    // A free ship with the on-board mark would be left out of the saved sector.
    QCOMPARE(freed.Relation, InSpaceList);
}

void ObjectDialogsTest::shipOwnerHiddenFreesShip() {
    SectorRecord sector = EmptySector();
    sector.Ships.Append(Ship(3, ShipM1));
    sector.Ships.Append(Ship(1, ShipTS, CarriedByShip, 1, InSpaceList));
    TFormShip dialog(texts, LowestRandom);
    ObjectDialogProtocol exchange{sector, 2};
    dialog.FormShow(exchange);
    QVERIFY(!dialog.OwnerControlsShown());
    QCOMPARE(dialog.WorkingShip().OwnerKind, FreeShip);
    QCOMPARE(dialog.WorkingShip().Owner, std::uint16_t{12});
}

void ObjectDialogsTest::shipRaceChangeToPirates() {
    SectorRecord sector = EmptySector();
    sector.Ships.Append(Ship(1, ShipM2));                                // 1: the edited M2
    sector.Ships.Append(Ship(1, ShipTS, CarriedByShip, 1, OnBoardList)); // 2: on board
    sector.Ships.Append(Ship(1, ShipM5, CarriedByShip, 1, InSpaceList)); // 3: escort
    TFormShip dialog(texts, LowestRandom);
    ObjectDialogProtocol exchange{sector, 1};
    dialog.FormShow(exchange);
    QVERIFY(dialog.PageControl1->isTabVisible(1));
    QCOMPARE(dialog.ObjectBox->currentIndex(), 3);
    QCOMPARE(dialog.ShipsGrid1->CellText(0, 0), QStringLiteral("2"));
    QCOMPARE(dialog.ShipsGrid2->CellText(0, 0), QStringLiteral("3"));
    QCOMPARE(dialog.ShipsGrid2->StatusBar->PanelText(7), QStringLiteral("1"));
    Choose(dialog.RaceBox, 6);
    QCOMPARE(dialog.ObjectBox->currentIndex(), 0);
    QCOMPARE(dialog.WorkingShip().ShipType, ShipM3);
    QVERIFY(!dialog.PageControl1->isTabVisible(1));
    QVERIFY(!dialog.PageControl1->isTabVisible(2));
    dialog.FormHide(exchange, true);
    const SectorRecord& result = exchange.DialogSector;
    QCOMPARE(result.Ships.Count, std::uint16_t{2});
    QCOMPARE(result.Ships.at(1).Race, std::uint8_t{7});
    QCOMPARE(result.Ships.at(2).ShipType, ShipM5);
    QCOMPARE(result.Ships.at(2).OwnerKind, FreeShip);
    QCOMPARE(result.Ships.at(2).Owner, std::uint16_t{12});
}

void ObjectDialogsTest::shipRaceChangeCorrections_data() {
    QTest::addColumn<int>("race");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("raceItem");
    QTest::addColumn<int>("typeItem");
    QTest::addColumn<int>("storedType");
    QTest::newRow("xenon M0 to race 2 becomes M1") << 6 << 2 << 1 << 2 << 3;
    QTest::newRow("race 1 M4 to xenon") << 1 << 6 << 5 << 6 << 6;
    QTest::newRow("pirate M4 to race 9 becomes M3") << 7 << 6 << 7 << 0 << 5;
    QTest::newRow("pirate M5 to race 9 becomes M3") << 7 << 7 << 7 << 0 << 5;
    QTest::newRow("race 9 M3 to race 3") << 9 << 5 << 2 << 4 << 5;
}

void ObjectDialogsTest::shipRaceChangeCorrections() {
    QFETCH(int, race);
    QFETCH(int, type);
    QFETCH(int, raceItem);
    QFETCH(int, typeItem);
    QFETCH(int, storedType);
    SectorRecord sector = EmptySector();
    sector.Ships.Append(Ship(static_cast<std::uint8_t>(race), static_cast<std::uint8_t>(type)));
    TFormShip dialog(texts, LowestRandom);
    ObjectDialogProtocol exchange{sector, 1};
    dialog.FormShow(exchange);
    Choose(dialog.RaceBox, raceItem);
    QCOMPARE(dialog.ObjectBox->currentIndex(), typeItem);
    dialog.FormHide(exchange, true);
    QCOMPARE(int{exchange.DialogSector.Ships.at(1).ShipType}, storedType);
}

void ObjectDialogsTest::shipShownRaceFollowsRace() {
    SectorRecord sector = EmptySector();
    ShipRecord ship = Ship(1, ShipM3);
    ship.ShownRace = 7;
    sector.Ships.Append(ship);
    sector.Ships.Append(Ship(1, ShipM4));
    TFormShip dialog(texts, LowestRandom);
    ObjectDialogProtocol exchange{sector, 1};
    dialog.FormShow(exchange);
    // There and back: the class stays.
    Choose(dialog.RaceBox, 5);
    Choose(dialog.RaceBox, 0);
    QCOMPARE(dialog.ObjectBox->currentIndex(), 4);
    dialog.FormHide(exchange, true);
    QCOMPARE(exchange.DialogSector.Ships.at(1).ShownRace, std::uint8_t{1});
    QCOMPARE(exchange.DialogSector.Ships.at(1).ShipType, ShipM3);

    // A race 8 from a file shows as race 9 and becomes it, without a type.
    sector.Ships.at(2).Race = 8;
    exchange = {sector, 2};
    dialog.FormShow(exchange);
    QCOMPARE(dialog.RaceBox->currentIndex(), 7);
    QCOMPARE(dialog.WorkingShip().Race, std::uint8_t{9});
    QCOMPARE(dialog.ObjectBox->currentIndex(), -1);
}

void ObjectDialogsTest::shipPickerSaysWhatTheFullSectorCut() {
    SectorRecord sector = EmptySector();
    sector.Ships.Append(Ship(1, ShipTL)); // 1: the edited TL
    while (sector.Ships.Count < MaxShips - 10)
        QVERIFY(sector.Ships.Append(ShipRecord{}));
    TFormShip dialog(texts, LowestRandom);
    ObjectDialogProtocol exchange{sector, 1};
    dialog.FormShow(exchange);
    QStringList notices;
    dialog.ShowNotice = [&](const QString& text) { notices << text; };
    dialog.RunShipPicker = [](ShipPickRequest& request) { request = ShipPickRequest{1, 0, 4, 0, 8}; };
    dialog.AddShipBitBtn->click();
    QCOMPARE(dialog.ShipsGrid1->StatusBar->PanelText(9), QStringLiteral("10"));
    QCOMPARE(notices, (QStringList{"Добавлено кораблей: 10 из 12 — в секторе не больше 500 кораблей."}));
}

void ObjectDialogsTest::shipCarriedShipsPicker() {
    SectorRecord sector = EmptySector();
    sector.Ships.Append(Ship(1, ShipTL)); // 1: the edited TL
    for (int i = 0; i < 3; ++i)
        sector.Ships.Append(Ship(1, ShipTS, CarriedByShip, 1, OnBoardList));
    for (int i = 0; i < 2; ++i)
        sector.Ships.Append(Ship(1, ShipM5, CarriedByShip, 1, OnBoardList));
    sector.Ships.Append(Ship(1, ShipM4, CarriedByShip, 1, InSpaceList)); // 7: escort
    TFormShip dialog(texts, LowestRandom);
    ObjectDialogProtocol exchange{sector, 1};
    dialog.FormShow(exchange);
    QVERIFY(!dialog.OwnerControlsShown()); // a capital ship has no owner
    ShipPickRequest offered;
    dialog.RunShipPicker = [&](ShipPickRequest& request) {
        offered = request;
        request = ShipPickRequest{1, 0, 4, 0, 0};
    };
    dialog.PageControl1->setCurrentIndex(1);
    dialog.AddShipBitBtn->click();
    QCOMPARE(offered, (ShipPickRequest{1, 3, 0, 0, 2}));
    QCOMPARE(dialog.ShipsGrid1->RowCount(), 4);
    QCOMPARE(dialog.ShipsGrid1->StatusBar->PanelText(3), QStringLiteral("4"));
    QCOMPARE(dialog.ShipsGrid2->RowCount(), 1);
    dialog.FormHide(exchange, true);
    const SectorRecord& result = exchange.DialogSector;
    QCOMPARE(result.Ships.Count, std::uint16_t{6});
    QCOMPARE(result.Ships.at(1).FirstTypeFlag, std::uint8_t{1});
    QCOMPARE(result.Ships.at(2).ShipType, ShipM4); // the escort, moved up
    QCOMPARE(result.Ships.at(2).Owner, std::uint16_t{1});
    QCOMPARE(CountShipsByClass(result, OnBoardOf(result.Ships.at(1))), (ShipClassCounts{0, 4, 0, 0}));
}

void ObjectDialogsTest::shipNumberShrinks() {
    // Ship 3 is an M1 with a ship on board standing before it and an escort behind it.
    SectorRecord sector = EmptySector();
    sector.Ships.Append(Ship(1, ShipTS, CarriedByShip, 3, OnBoardList)); // 1: on board of 3
    sector.Ships.Append(Ship(2, ShipM3));                                // 2
    sector.Ships.Append(Ship(1, ShipM1));                                // 3: the edited ship
    sector.Ships.Append(Ship(1, ShipM5, CarriedByShip, 3, InSpaceList)); // 4: escort of 3
    TFormShip dialog(texts, LowestRandom);
    ObjectDialogProtocol exchange{sector, 3};
    dialog.FormShow(exchange);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Корабль (ID 3) - Ship13"));
    Choose(dialog.ObjectBox, 4); // M3: a small ship now
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Корабль (ID 2) - Ship15"));
    dialog.FormHide(exchange, true);
    QCOMPARE(exchange.DialogObjectNumber, std::uint16_t{2});
    const SectorRecord& result = exchange.DialogSector;
    QCOMPARE(result.Ships.Count, std::uint16_t{3});
    QCOMPARE(result.Ships.at(2).ShipType, ShipM3);
    QCOMPARE(result.Ships.at(3).OwnerKind, FreeShip);

    // The picker removing ships on board that stood before the ship.
    exchange = {sector, 3};
    dialog.FormShow(exchange);
    dialog.RunShipPicker = [](ShipPickRequest& request) { request = ShipPickRequest{1, 0, 0, 0, 0}; };
    dialog.AddShipBitBtn->click();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Корабль (ID 2) - Ship13"));
    dialog.FormHide(exchange, true);
    QCOMPARE(exchange.DialogObjectNumber, std::uint16_t{2});
    QCOMPARE(exchange.DialogSector.Ships.at(3).Owner, std::uint16_t{2}); // the escort follows
}

// ---- Pickers ----

void ObjectDialogsTest::warePickerTicks() {
    TFormAddWare picker(texts);
    QCOMPARE(picker.pos(), QPoint(370, 178));
    WarePickRequest request;
    request.Relation = ProductsList;
    request.Count = 3;
    request.WareNumbers[0] = 5;
    request.WareNumbers[1] = 17;
    request.WareNumbers[2] = 11; // no ware: no item
    picker.FormShow(request);
    const auto& wares = picker.ItemWares();
    QCOMPARE(int(wares.size()), picker.WaresListBox->count());
    QVERIFY(std::find(wares.begin(), wares.end(), 11) == wares.end());
    QVERIFY(std::is_sorted(wares.begin(), wares.end()));
    QCOMPARE(picker.WaresListBox->currentRow(), 0);
    auto item = [&](int ware) {
        return picker.WaresListBox->item(int(std::find(wares.begin(), wares.end(), ware) - wares.begin()));
    };
    for (int i = 0; i < picker.WaresListBox->count(); ++i) {
        const bool ticked = wares[i] == 5 || wares[i] == 17;
        QCOMPARE(picker.WaresListBox->item(i)->checkState() == Qt::Checked, ticked);
    }
    QCOMPARE(item(17)->text(), QStringLiteral("Ware17 (17)"));
    item(5)->setCheckState(Qt::Unchecked);
    item(3)->setCheckState(Qt::Checked);
    picker.FormHide(request, true);
    QCOMPARE(request.Relation, ProductsList);
    QCOMPARE(request.Count, std::uint8_t{2});
    QCOMPARE(request.WareNumbers[0], std::uint8_t{3});
    QCOMPARE(request.WareNumbers[1], std::uint8_t{17});

    // Nothing ticked: an empty list, not a cancel.
    picker.FormShow(WarePickRequest{Resources1List, 0, {}});
    WarePickRequest empty{Resources1List, 0, {}};
    picker.FormHide(empty, true);
    QCOMPARE(empty.Relation, Resources1List);
    QCOMPARE(empty.Count, std::uint8_t{0});
}

void ObjectDialogsTest::shipPickerCounts() {
    TFormAddShip picker(texts);
    QCOMPARE(picker.pos(), QPoint(352, 301));
    ShipPickRequest request{7, 1, 2, 3, 4};
    picker.FormShow(request);
    QCOMPARE(picker.NameTSLabel->text(), QStringLiteral("Ship79"));
    QCOMPARE(picker.NameM3Label->text(), QStringLiteral("Ship75"));
    QCOMPARE(picker.NameM5Label->text(), QStringLiteral("Ship77"));
    QCOMPARE(picker.KolM5->value(), 4);
    picker.KolM4->lineEdit()->setText(QStringLiteral("75"));
    QCOMPARE(picker.KolM4->lineEdit()->text(), QStringLiteral("50"));
    picker.KolTS->lineEdit()->setText(QString());
    QCOMPARE(picker.KolTS->lineEdit()->text(), QStringLiteral("0"));
    picker.FormHide(request, true);
    QCOMPARE(request, (ShipPickRequest{7, 0, 2, 50, 4}));

    picker.FormShow(ShipPickRequest{1, 0, 0, 0, 0});
    QCOMPARE(picker.NameTSLabel->text(), QStringLiteral("Ship11"));
}

void ObjectDialogsTest::pickersCancel() {
    TFormAddShip shipPicker(texts);
    ShipPickRequest ships{3, 1, 2, 3, 4};
    shipPicker.FormShow(ships);
    shipPicker.KolM3->lineEdit()->setText(QStringLiteral("9"));
    shipPicker.FormHide(ships, false);
    QCOMPARE(ships, (ShipPickRequest{0, 1, 2, 3, 4}));

    TFormAddWare warePicker(texts);
    WarePickRequest wares{Resources2List, 1, {}};
    wares.WareNumbers[0] = 5;
    warePicker.FormShow(wares);
    warePicker.WaresListBox->item(0)->setCheckState(Qt::Checked);
    warePicker.FormHide(wares, false);
    QCOMPARE(wares.Relation, std::uint8_t{0});
    QCOMPARE(wares.Count, std::uint8_t{1});
    QCOMPARE(wares.WareNumbers[0], std::uint8_t{5});
}

void ObjectDialogsTest::stationRunsThePickerModally() {
    TFormStation dialog(texts, catalogue, LowestRandom);
    TFormAddWare warePicker(texts);
    TFormAddShip shipPicker(texts);
    dialog.SetPickers(&warePicker, &shipPicker, nullptr);
    ObjectDialogProtocol exchange{SectorWithStation(202, 1), 2};
    dialog.FormShow(exchange);
    QTimer::singleShot(0, &shipPicker, [&] {
        shipPicker.KolM3->lineEdit()->setText(QStringLiteral("2"));
        shipPicker.OKBitBtn->click();
    });
    dialog.AddShipBitBtn->click();
    QCOMPARE(CountShipsByClass(dialog.WorkingSector(), DockedAt(dialog.WorkingStation())),
             (ShipClassCounts{0, 2, 0, 0}));
    QTimer::singleShot(0, &warePicker, [&] { QTest::keyClick(&warePicker, Qt::Key_Escape); });
    dialog.AddWare1BitBtn->click();
    QCOMPARE(dialog.WaresListBox1->count(), 0);
}

// The project's own reference files: every type that the catalogue offers makes a station that OK accepts,
// with its defaults.
void ObjectDialogsTest::everyTypeOfTheSampleCatalogue() {
    TextDescriptions sampleTexts;
    StationCatalogue sampleCatalogue;
    ReadDiagnostics diagnostics;
    QVERIFY(LoadTextDescriptions(ORRELIS_SOURCE_DIR "/data/44001.txt", sampleTexts, diagnostics));
    QVERIFY(LoadStationCatalogue(ORRELIS_SOURCE_DIR "/data/Stations.dat", sampleCatalogue, diagnostics));
    TFormStation dialog(sampleTexts, sampleCatalogue, LowestRandom);
    for (int race = 1; race <= 8; ++race) {
        QVERIFY(sampleCatalogue.EntryCount(race) > 0);
        for (std::size_t k = 1; k <= sampleCatalogue.EntryCount(race); ++k) {
            const StationCatalogueEntry& entry = sampleCatalogue.Entry(race, k);
            ObjectDialogProtocol exchange{
                SectorWithStation(entry.StationType, static_cast<std::uint8_t>(race)), 0};
            dialog.FormShow(exchange);
            QVERIFY(dialog.OKBitBtn->isEnabled());
            QVERIFY(!dialog.StationBox->currentText().isEmpty());
            dialog.FormHide(exchange, true);
            QCOMPARE(exchange.DialogObjectNumber, std::uint16_t{2});
            const SectorRecord& sector = exchange.DialogSector;
            QCOMPARE(int{sector.Stations.at(2).CallKind}, int{entry.CallKind});
            QCOMPARE(CountShipsByClass(sector, DockedAt(sector.Stations.at(2))).All(),
                     entry.ShipsTS + entry.ShipsM3 + entry.ShipsM4 + entry.ShipsM5);
        }
    }
}

// ---- The keyboard in every dialog: focus, Tab, Enter and Esc ----

// Opens a dialog of the table `openings` times through its own modal run, with `during` run inside each
// loop to close it. Returns what the last closing gave back: "X=<x>" from an object dialog, "TS=<count>"
// from the ship picker, "wares=<numbers>" from the ware picker, or "cancelled".
QString ObjectDialogsTest::RunDialog(const QString& which, const std::function<void(QDialog&)>& during,
                                     int openings) {
    QString result;
    auto runObjectDialog = [&](TObjectDialog& dialog, const SectorRecord& sector, auto xOf) {
        for (int i = 0; i < openings; ++i) {
            ObjectDialogProtocol exchange{sector, 1};
            QTimer::singleShot(0, &dialog, [&] { during(dialog); });
            dialog.Open(exchange);
            result = exchange.DialogObjectNumber == 0
                         ? QStringLiteral("cancelled")
                         : QStringLiteral("X=%1").arg(xOf(exchange.DialogSector));
        }
    };
    SectorRecord sector = EmptySector();
    if (which == QLatin1String("sun")) {
        TFormSun dialog;
        runObjectDialog(dialog, SectorWithSuns(1), [](const SectorRecord& s) { return s.Suns.at(1).X; });
    } else if (which == QLatin1String("planet")) {
        TFormPlanet dialog(texts);
        sector.Planets.Append(PlanetRecord{});
        runObjectDialog(dialog, sector, [](const SectorRecord& s) { return s.Planets.at(1).X; });
    } else if (which == QLatin1String("asteroid")) {
        TFormAsteroid dialog(texts);
        sector.Asteroids.Append(AsteroidRecord{});
        runObjectDialog(dialog, sector, [](const SectorRecord& s) { return s.Asteroids.at(1).X; });
    } else if (which == QLatin1String("station")) {
        TFormStation dialog(texts, catalogue, LowestRandom);
        runObjectDialog(dialog, SectorWithStation(201, 1),
                        [](const SectorRecord& s) { return s.Stations.at(1).X; });
    } else if (which == QLatin1String("ship")) {
        TFormShip dialog(texts, LowestRandom);
        sector.Ships.Append(Ship(1, ShipM3));
        runObjectDialog(dialog, sector, [](const SectorRecord& s) { return s.Ships.at(1).X; });
    } else if (which == QLatin1String("ship picker")) {
        TFormAddShip picker(texts);
        for (int i = 0; i < openings; ++i) {
            ShipPickRequest request{1, 2, 0, 0, 0};
            QTimer::singleShot(0, &picker, [&] { during(picker); });
            picker.Open(request);
            result = request.Race == 0 ? QStringLiteral("cancelled")
                                       : QStringLiteral("TS=%1").arg(request.CountTS);
        }
    } else if (which == QLatin1String("ware picker")) {
        TFormAddWare picker(texts);
        for (int i = 0; i < openings; ++i) {
            WarePickRequest request{ProductsList, 0, {}};
            QTimer::singleShot(0, &picker, [&] { during(picker); });
            picker.Open(request);
            QStringList wares;
            for (std::size_t k = 0; k < request.Count; ++k)
                wares << QString::number(request.WareNumbers[k]);
            result = request.Relation == 0 ? QStringLiteral("cancelled")
                                           : QStringLiteral("wares=") + wares.join(QLatin1Char(','));
        }
    }
    return result;
}

void ObjectDialogsTest::focusAndTabOrder_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QStringList>("chain");
    const QStringList coordinates{QStringLiteral("KoordX"), QStringLiteral("KoordY"),
                                  QStringLiteral("KoordZ")};
    const QStringList buttons{QStringLiteral("OKBitBtn"), QStringLiteral("CancelBitBtn")};
    const QString tabBar = QStringLiteral("qt_tabwidget_tabbar");
    QTest::newRow("sun") << "sun"
                         << coordinates + QStringList{"ColorRed", "ColorGreen", "ColorBlue"} + buttons;
    QTest::newRow("planet") << "planet" << coordinates + QStringList{"View1Box", "View2Box"} + buttons;
    QTest::newRow("asteroid") << "asteroid"
                              << coordinates + QStringList{"Yield", "ViewBox", "ResursBox"} + buttons;
    QTest::newRow("station") << "station"
                             << coordinates +
                                    QStringList{"RaceBox", "StationBox", "DefaultShipsBitBtn",
                                                "DefaultWaresBitBtn"} +
                                    buttons + QStringList{tabBar};
    QTest::newRow("ship") << "ship"
                          << coordinates + QStringList{"RaceBox", "ObjectBox"} + buttons +
                                 QStringList{tabBar};
    QTest::newRow("ship picker") << "ship picker"
                                 << QStringList{"KolTS", "KolM3", "KolM4", "KolM5"} + buttons;
    QTest::newRow("ware picker") << "ware picker" << QStringList{"WaresListBox"} + buttons;
}

// Every opening starts on the first field, shown as a keyboard focus, whatever had the focus when the
// dialog last closed; Tab visits every control from top to bottom, left to right.
void ObjectDialogsTest::focusAndTabOrder() {
    QFETCH(QString, which);
    QFETCH(QStringList, chain);
    QStringList openedOn, chains;
    bool focusShown = true;
    RunDialog(
        which,
        [&](QDialog& dialog) {
            openedOn << FocusName(dialog);
            focusShown = focusShown && dialog.testAttribute(Qt::WA_KeyboardFocusChange);
            chains << TabChain(dialog).join(QLatin1Char(' '));
            dialog.findChild<QPushButton*>(QStringLiteral("CancelBitBtn"))->setFocus();
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
        },
        2);
    QCOMPARE(openedOn, QStringList(2, chain.first()));
    QVERIFY(focusShown);
    QCOMPARE(chains.first(), chain.join(QLatin1Char(' ')));
}

void ObjectDialogsTest::enterConfirmsEscCancels_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("closingKey");
    QTest::addColumn<QString>("result");
    const struct {
        const char* which;
        const char* typed;
        const char* confirmed;
    } dialogs[] = {{"sun", "5555", "X=5500"},      {"planet", "-1234", "X=-1200"},
                   {"asteroid", "700", "X=700"},   {"station", "2147999999", "X=2147000000"},
                   {"ship", "-99", "X=0"},         {"ship picker", "7", "TS=7"},
                   {"ware picker", " ", "wares=0"}};
    for (const auto& d : dialogs) {
        QTest::addRow("%s, Enter", d.which) << d.which << d.typed << int(Qt::Key_Return) << d.confirmed;
        QTest::addRow("%s, Esc", d.which) << d.which << d.typed << int(Qt::Key_Escape) << "cancelled";
    }
}

// What is typed straight after the dialog opens goes into its first field; Enter there confirms it as OK
// does, and Esc cancels.
void ObjectDialogsTest::enterConfirmsEscCancels() {
    QFETCH(QString, which);
    QFETCH(QString, typed);
    QFETCH(int, closingKey);
    QFETCH(QString, result);
    const QString got = RunDialog(which, [&](QDialog& dialog) {
        QTest::keyClicks(dialog.focusWidget(), typed);
        QTest::keyClick(dialog.focusWidget(), Qt::Key(closingKey));
        if (dialog.isVisible()) // the key did not close it: end the run without a result
            dialog.done(-1);
    });
    QCOMPARE(got, result);
}

// ---- Fonts and sizes ----

void ObjectDialogsTest::clientSizesOfTheDefinitions_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QSize>("size");
    QTest::newRow("sun") << "sun" << QSize(348, 233);
    QTest::newRow("planet") << "planet" << QSize(307, 201);
    QTest::newRow("asteroid") << "asteroid" << QSize(307, 233);
    QTest::newRow("station") << "station" << QSize(360, 261);
    QTest::newRow("ship") << "ship" << QSize(360, 261);
    QTest::newRow("ware picker") << "ware picker" << QSize(255, 425);
    QTest::newRow("ship picker") << "ship picker" << QSize(290, 169);
}

// With the free faces that stand in for the ones the dialogs name, every dialog has the client size of its
// window definition.
void ObjectDialogsTest::clientSizesOfTheDefinitions() {
    QFETCH(QString, which);
    QFETCH(QSize, size);
    QCOMPARE(QFontInfo(FieldFont()).family(), QStringLiteral("Tahoma"));
    QCOMPARE(QFontInfo(LabelFont()).family(), QStringLiteral("Liberation Mono"));
    QSize shown;
    RunDialog(which, [&](QDialog& dialog) {
        shown = dialog.size();
        dialog.reject();
    });
    QCOMPARE(shown, size);
}

// The ware names of the project's own text file fit the picker's list, which shows no horizontal scroll bar.
void ObjectDialogsTest::warePickerNeedsNoHorizontalScrollBar() {
    TextDescriptions sample;
    ReadDiagnostics diagnostics;
    QVERIFY(LoadTextDescriptions(ORRELIS_BIN_DIR "/44001.txt", sample, diagnostics));
    TFormAddWare picker(sample);
    picker.FormShow(WarePickRequest{ProductsList, 0, {}});
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QCOMPARE(picker.WaresListBox->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Were a horizontal scroll bar allowed, it would have nothing to scroll.
    picker.WaresListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    picker.WaresListBox->doItemsLayout();
    QCOMPARE(picker.WaresListBox->horizontalScrollBar()->maximum(), 0);
}

// On the narrow ships page of the station dialog every counter of the bar under the grid shows its text,
// side by side, a full sector's count included.
void ObjectDialogsTest::shipCountersFitTheirPage() {
    TFormStation dialog(texts, catalogue, LowestRandom);
    dialog.FormShow(ObjectDialogProtocol{SectorWithStation(202, 1), 2});
    dialog.PageControl1->setCurrentIndex(1);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.ShipsGrid1->StatusBar->ShowCounts(200, 100, 100, 100); // 500 in all
    const QList<QLabel*> panels = dialog.ShipsGrid1->StatusBar->findChildren<QLabel*>();
    QCOMPARE(panels.size(), ShipCountBar::PanelCount);
    for (int i = 0; i < panels.size(); ++i) {
        const QLabel* panel = panels[i];
        QVERIFY2(panel->fontMetrics().horizontalAdvance(panel->text()) <= panel->contentsRect().width(),
                 qPrintable(panel->text()));
        if (i > 0)
            QVERIFY(panels[i - 1]->geometry().right() < panel->geometry().left());
    }
    QVERIFY(panels.last()->geometry().right() <= dialog.ShipsGrid1->width());
}

QTEST_MAIN(ObjectDialogsTest)
#include "tst_objectdialogs.moc"
