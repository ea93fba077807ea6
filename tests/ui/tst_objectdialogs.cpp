// The object property dialogs driven through the exchange, as the sector editor drives them.
#include "ui/SunProperty.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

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

} // namespace

class ObjectDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void sunCoordinatesSnap_data();
    void sunCoordinatesSnap();
    void sunEmptyFieldOnOkStoresZero();
    void sunLastEntryAndCaption();
    void sunCancelLeavesSectorUntouched();
    void sunSwatchAndColourDialog();
    void sunModalRunThroughOpen();
};

void ObjectDialogsTest::sunCoordinatesSnap_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("stored");
    QTest::newRow("truncated to hundreds") << "123456" << "123400" << 123400;
    QTest::newRow("toward zero, not floor") << "-150" << "-100" << -100;
    QTest::newRow("small negative") << "-50" << "0" << 0;
    QTest::newRow("empty") << "" << "0" << 0;
    QTest::newRow("beyond the range") << "99999999999" << "2147000000" << 2147000000;
    QTest::newRow("below the range") << "-9999999999" << "-2147000000" << -2147000000;
    QTest::newRow("a lone minus keeps the last value") << "-" << "1000" << 1000;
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

QTEST_MAIN(ObjectDialogsTest)
#include "tst_objectdialogs.moc"
