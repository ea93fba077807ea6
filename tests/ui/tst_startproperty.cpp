// The game settings dialog: the start sector list, the race-change table of the start ship, the gate
// distance and shield count checks, the ware lists and the change report.

#include "EditorFixture.h"

#include "core/StartSettingsRules.h"
#include "ui/DialogWidgets.h"
#include "ui/GameText.h"
#include "ui/StartProperty.h"

#include "DialogKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

using namespace orrelis;

namespace {

std::unique_ptr<Universe> SmallGalaxy() {
    auto universe = std::make_unique<Universe>();
    for (auto [x, y] : {std::pair{5, 2}, std::pair{6, 3}, std::pair{1, 7}}) {
        SectorRecord s = NewSectorRecord();
        s.X = static_cast<std::uint8_t>(x);
        s.Y = static_cast<std::uint8_t>(y);
        universe->Sectors.Append(s);
    }
    GameSettings& g = universe->Settings;
    g.StartSectorX = 5;
    g.StartSectorY = 2;
    g.StartShipRace = 1;
    g.StartShipType = ShipM1;
    g.ShieldType = 1;
    g.ShieldCount = 2;
    g.WeaponType = 3;
    g.GateDistance = 25000;
    return universe;
}

void ChooseRace(TFormStart& dialog, int race) {
    dialog.RaceBox->setCurrentIndex(race - 1);
    dialog.RaceBoxChange();
}

} // namespace

class TestStartProperty : public QObject {
    Q_OBJECT
private slots:
    void raceChangeTable_data();
    void raceChangeTable();
    void gateDistanceCheck_data();
    void gateDistanceCheck();
    void sectorItems();
    void showFillsTheLists();
    void raceChangesInTheDialog();
    void gateDistanceFieldRoundsDown();
    void confirmingWithoutChangeReportsNone();
    void confirmingStoresEverything();
    void noSelectedSectorKeepsTheStart();
    void keyboardFocusAndTabOrder();
};

void TestStartProperty::raceChangeTable_data() {
    QTest::addColumn<int>("oldRace");
    QTest::addColumn<int>("newRace");
    QTest::addColumn<int>("shipType");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("shipTypeAfter");
    QTest::newRow("1 to 7 with M1 takes the first ship, M3") << 1 << 7 << 3 << 0 << 5;
    QTest::newRow("7 to 1 with M3") << 7 << 1 << 5 << 4 << 5;
    QTest::newRow("6 to 2 with M0 moves to M1") << 6 << 2 << 2 << 2 << 3;
    QTest::newRow("6 to 2 with M2") << 6 << 2 << 4 << 3 << 4;
    QTest::newRow("1 to 2 with TS") << 1 << 2 << 1 << 1 << 1;
    QTest::newRow("1 to 2 with M5") << 1 << 2 << 7 << 6 << 7;
    QTest::newRow("1 to 6 with M4") << 1 << 6 << 6 << 6 << 6;
    QTest::newRow("6 to 7 with M5") << 6 << 7 << 7 << 2 << 7;
    QTest::newRow("6 to 7 with TL") << 6 << 7 << 0 << 0 << 5;
    QTest::newRow("7 to 6 with M4") << 7 << 6 << 6 << 6 << 6;
    QTest::newRow("7 to 7 with M5") << 7 << 7 << 7 << 2 << 7;
    QTest::newRow("unknown race before") << 0 << 3 << 5 << -1 << 5;
    QTest::newRow("class beyond the list") << 7 << 7 << 0 << -1 << 0;
}

void TestStartProperty::raceChangeTable() {
    QFETCH(int, oldRace);
    QFETCH(int, newRace);
    QFETCH(int, shipType);
    QFETCH(int, position);
    QFETCH(int, shipTypeAfter);
    const StartShipChoice choice =
        StartShipAfterRaceChange(oldRace, newRace, static_cast<std::uint8_t>(shipType));
    QCOMPARE(choice.Position, position);
    QCOMPARE(int(choice.ShipType), shipTypeAfter);
}

void TestStartProperty::gateDistanceCheck_data() {
    QTest::addColumn<qlonglong>("typed");
    QTest::addColumn<int>("checked");
    QTest::newRow("rounds down") << 12345LL << 12300;
    QTest::newRow("below 100") << 99LL << 0;
    QTest::newRow("999") << 999LL << 900;
    QTest::newRow("above the limit") << 3000000000LL << 2147000000;
    QTest::newRow("negative") << -5000LL << 0;
}

void TestStartProperty::gateDistanceCheck() {
    QFETCH(qlonglong, typed);
    QFETCH(int, checked);
    QCOMPARE(CheckedGateDistance(typed), checked);
}

void TestStartProperty::sectorItems() {
    EditorFixture f;
    SectorRecord named = NewSectorRecord();
    named.Number = 1;
    named.X = 6;
    named.Y = 3;
    QCOMPARE(FromGameText(StartSectorItemText(f.App->Texts(), named)), QStringLiteral("03-06  Vega Harbour"));
    named.X = 12;
    named.Y = 9;
    QCOMPARE(FromGameText(StartSectorItemText(f.App->Texts(), named)),
             QStringLiteral("09-12  Sector (09-12)"));
    int column = 0, row = 0;
    QVERIFY(ParseStartSectorItem("09-12  Sector (09-12)", column, row));
    QCOMPARE(column, 12);
    QCOMPARE(row, 9);
    QVERIFY(!ParseStartSectorItem("", column, row));
}

void TestStartProperty::showFillsTheLists() {
    EditorFixture f;
    auto universe = SmallGalaxy();
    universe->Settings.StartSectorX = 6;
    universe->Settings.StartSectorY = 3;
    TFormStart dialog;
    dialog.FormShow(*universe, f.App->Texts(), universe->Settings);
    QCOMPARE(dialog.SectorsBox->count(), 3);
    QCOMPARE(dialog.SectorsBox->itemText(0), QStringLiteral("02-05  Sector (02-05)"));
    QCOMPARE(dialog.SectorsBox->itemText(2), QStringLiteral("07-01  Sector (07-01)"));
    QCOMPARE(dialog.SectorsBox->currentText(), QStringLiteral("03-06  Vega Harbour"));
    QCOMPARE(dialog.RaceBox->count(), 7);
    QCOMPARE(dialog.RaceBox->currentText(), QStringLiteral("Аргон"));
    QCOMPARE(dialog.ObjectBox->currentText(), QStringLiteral("Аргон M1"));
    QCOMPARE(dialog.ShieldsBox->count(), 4);
    QCOMPARE(dialog.ShieldsBox->currentText(), QStringLiteral("Щит 5"));
    QCOMPARE(dialog.WeaponsBox->count(), 9);
    QCOMPARE(dialog.WeaponsBox->currentText(), QStringLiteral("Лазер 4"));
    QCOMPARE(dialog.KolShields->value(), 2);
    QCOMPARE(dialog.GateDistance->value(), 25000);
    QCOMPARE(dialog.pos(), QPoint(310, 320));
}

void TestStartProperty::raceChangesInTheDialog() {
    EditorFixture f;
    auto universe = SmallGalaxy();
    TFormStart dialog;
    dialog.FormShow(*universe, f.App->Texts(), universe->Settings);
    ChooseRace(dialog, 7);
    QCOMPARE(dialog.ObjectBox->currentIndex(), 0);
    QCOMPARE(dialog.DialogShipType(), ShipM3);
    ChooseRace(dialog, 1);
    QCOMPARE(dialog.ObjectBox->currentIndex(), 4);
    QCOMPARE(dialog.ObjectBox->currentText(), QStringLiteral("Аргон M3"));
    dialog.ObjectBox->setCurrentIndex(6);
    dialog.ObjectBoxChange();
    QCOMPARE(dialog.DialogShipType(), ShipM5);
    GameSettings settings = universe->Settings;
    QVERIFY(dialog.ApplyOk(settings));
    QCOMPARE(settings.StartShipRace, 1);
    QCOMPARE(settings.StartShipType, ShipM5);
}

void TestStartProperty::gateDistanceFieldRoundsDown() {
    EditorFixture f;
    auto universe = SmallGalaxy();
    TFormStart dialog;
    dialog.FormShow(*universe, f.App->Texts(), universe->Settings);
    dialog.GateDistance->lineEdit()->setText(QStringLiteral("12345"));
    dialog.GateDistanceChange();
    QCOMPARE(dialog.GateDistance->value(), 12300);
    dialog.GateDistance->lineEdit()->setText(QString());
    dialog.GateDistanceChange();
    QCOMPARE(dialog.GateDistance->value(), 0);
    dialog.GateDistance->lineEdit()->setText(QStringLiteral("9999999999"));
    dialog.KolShields->lineEdit()->setText(QString());
    GameSettings settings = universe->Settings;
    QVERIFY(dialog.ApplyOk(settings));
    QCOMPARE(settings.GateDistance, 2147000000);
    QCOMPARE(settings.ShieldCount, 0);
}

void TestStartProperty::confirmingWithoutChangeReportsNone() {
    EditorFixture f;
    auto universe = SmallGalaxy();
    TFormStart dialog;
    dialog.FormShow(*universe, f.App->Texts(), universe->Settings);
    GameSettings settings = universe->Settings;
    QVERIFY(!dialog.ApplyOk(settings));
    QVERIFY(settings == universe->Settings);
}

void TestStartProperty::confirmingStoresEverything() {
    EditorFixture f;
    auto universe = SmallGalaxy();
    TFormStart dialog;
    dialog.FormShow(*universe, f.App->Texts(), universe->Settings);
    dialog.SectorsBox->setCurrentIndex(2);
    dialog.ShieldsBox->setCurrentIndex(3);
    dialog.WeaponsBox->setCurrentIndex(8);
    dialog.KolShields->ShowValue(9);
    dialog.CheatEnabled->setChecked(true);
    dialog.ParanidNames->setChecked(true);
    GameSettings settings = universe->Settings;
    QVERIFY(dialog.ApplyOk(settings));
    QCOMPARE(settings.StartSectorX, 1);
    QCOMPARE(settings.StartSectorY, 7);
    QCOMPARE(settings.ShieldType, 3);
    QCOMPARE(settings.WeaponType, 8);
    QCOMPARE(settings.ShieldCount, 9);
    QVERIFY(settings.DebugMode && settings.ParanidNamesJoined);
}

void TestStartProperty::noSelectedSectorKeepsTheStart() {
    EditorFixture f;
    auto universe = SmallGalaxy();
    universe->Settings.StartSectorY = NoStartSectorRow;
    TFormStart dialog;
    dialog.FormShow(*universe, f.App->Texts(), universe->Settings);
    QCOMPARE(dialog.SectorsBox->currentIndex(), -1);
    GameSettings settings = universe->Settings;
    QVERIFY(!dialog.ApplyOk(settings));
    QCOMPARE(settings.StartSectorY, NoStartSectorRow);

    auto empty = std::make_unique<Universe>();
    dialog.FormShow(*empty, f.App->Texts(), empty->Settings);
    QCOMPARE(dialog.SectorsBox->count(), 0);
    GameSettings none = empty->Settings;
    dialog.ApplyOk(none);
    QCOMPARE(none.StartSectorX, empty->Settings.StartSectorX);
}

// The focus starts, shown, on the first control on every opening, and Tab follows the layout.
void TestStartProperty::keyboardFocusAndTabOrder() {
    EditorFixture f;
    auto universe = SmallGalaxy();
    TFormStart dialog;
    QStringList openedOn, chains;
    bool focusShown = true;
    for (int opening = 0; opening < 2; ++opening) {
        QTimer::singleShot(0, &dialog, [&] {
            openedOn << FocusName(dialog);
            focusShown = focusShown && dialog.testAttribute(Qt::WA_KeyboardFocusChange);
            chains << TabChain(dialog).join(QLatin1Char(' '));
            dialog.ObjectBox->setFocus();
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
        });
        GameSettings settings = universe->Settings;
        QVERIFY(!dialog.Edit(*universe, f.App->Texts(), settings));
    }
    QCOMPARE(openedOn, (QStringList{"SectorsBox", "SectorsBox"}));
    QVERIFY(focusShown);
    QCOMPARE(chains.first(), QStringLiteral("SectorsBox RaceBox ObjectBox ShieldsBox KolShields WeaponsBox "
                                            "GateDistance CheatEnabled ParanidNames OKBitBtn CancelBitBtn"));
}

QTEST_MAIN(TestStartProperty)
#include "tst_startproperty.moc"
