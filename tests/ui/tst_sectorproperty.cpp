// The sector properties dialog: the gate text suggested by a name, the texture preview, the change
// report and the start sector rule, and text that the game's code page cannot hold.

#include "core/Cp1251.h"
#include "ui/DialogWidgets.h"
#include "ui/SectorProperty.h"

#include "DialogKeys.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

using namespace orrelis;

namespace {

std::string Cp(const char* utf8) {
    std::string out;
    Utf8ToCp1251(utf8, out);
    return out;
}

SectorPropertyValues Values() {
    SectorPropertyValues v;
    v.Sector = NewSectorRecord();
    v.Sector.Number = 3;
    v.Sector.X = 4;
    v.Sector.Y = 2;
    v.Sector.Texture = 7;
    v.Sector.MusicTrack = 25;
    v.StartSectorX = 4;
    v.StartSectorY = 2;
    v.Name = Cp("Вельмар");
    v.GateText = Cp("Путь к Вельмару");
    v.Description = Cp("Описание");
    return v;
}

// Types text as key presses; QTest's own key helpers know only ASCII.
void Type(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

// The dialog's textures in the folder "Space" of `folder`.
std::function<QString()> TexturesIn(const QString& folder) {
    return [folder] { return QDir(folder).filePath(QStringLiteral("Space")); };
}

} // namespace

class TestSectorProperty : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void suggestedGateText_data();
    void suggestedGateText();
    void leavingTheNameFillsOnlyAnEmptyGateText();
    void textureFileNames();
    void texturePreview();
    void changeReport_data();
    void changeReport();
    void startFlagRules();
    void refusesCharactersOutsideTheCodePage();
    void keyboardFocusAndTabOrder();
    void noControlCharacterEntersACellText();
    void mapFlagNoteSitsBesideTheBox();

private:
    QTemporaryDir folder_;
};

void TestSectorProperty::initTestCase() {
    QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("Space")));
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    QVERIFY(picture.save(QDir(folder_.path()).filePath(QStringLiteral("Space/07.bmp")), "BMP"));
    QFile broken(QDir(folder_.path()).filePath(QStringLiteral("Space/09.bmp")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("BM not a picture");
}

void TestSectorProperty::suggestedGateText_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("gateText");
    QTest::newRow("latin with a blank") << "Velmar Reach"
                                        << "Way to system: Velmar Reach";
    QTest::newRow("cyrillic") << "Вельмарский Предел"
                              << "Путь к системе: Вельмарский Предел";
    QTest::newRow("tie goes english") << "ab12"
                                      << "Way to system: ab12";
    QTest::newRow("others outnumber") << "ab 12"
                                      << "Путь к системе: ab 12";
}

void TestSectorProperty::suggestedGateText() {
    QFETCH(QString, name);
    QFETCH(QString, gateText);
    QCOMPARE(TFormSectorP::SuggestedGateText(name), gateText);
}

void TestSectorProperty::leavingTheNameFillsOnlyAnEmptyGateText() {
    TFormSectorP dialog(TexturesIn(folder_.path()));
    SectorPropertyValues v = Values();
    v.Name.clear();
    v.GateText.clear();
    dialog.FormShow(v);
    QCOMPARE(dialog.WayEdit->text(), QString());
    dialog.NameEdit->setText(QStringLiteral("New Hope"));
    emit dialog.NameEdit->editingFinished();
    QCOMPARE(dialog.WayEdit->text(), QStringLiteral("Way to system: New Hope"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Сектор - New Hope"));
    dialog.NameEdit->setText(QStringLiteral("Другое"));
    emit dialog.NameEdit->editingFinished();
    QCOMPARE(dialog.WayEdit->text(), QStringLiteral("Way to system: New Hope"));
}

void TestSectorProperty::textureFileNames() {
    QCOMPARE(TFormSectorP::TextureFileName(0), QStringLiteral("00.bmp"));
    QCOMPARE(TFormSectorP::TextureFileName(7), QStringLiteral("07.bmp"));
    QCOMPARE(TFormSectorP::TextureFileName(12), QStringLiteral("12.bmp"));
}

void TestSectorProperty::texturePreview() {
    TFormSectorP dialog(TexturesIn(folder_.path()));
    dialog.FormShow(Values()); // texture 7
    QVERIFY(!dialog.Image1->pixmap().isNull());
    QCOMPARE(dialog.Image1->pixmap().toImage().pixelColor(5, 5), QColor(10, 200, 30));
    dialog.TextureBar->setValue(8); // missing picture
    QVERIFY(dialog.Image1->pixmap().isNull());
    dialog.TextureBar->setValue(9); // unreadable picture
    QVERIFY(dialog.Image1->pixmap().isNull());
    dialog.TextureBar->setValue(7);
    QVERIFY(!dialog.Image1->pixmap().isNull());

    // Without the texture folder the preview keeps what it showed.
    QTemporaryDir bare;
    TFormSectorP noTextures(TexturesIn(bare.path()));
    noTextures.FormShow(Values());
    QVERIFY(noTextures.Image1->pixmap().isNull());
}

void TestSectorProperty::changeReport_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("changed");
    QTest::newRow("nothing") << "" << false;
    QTest::newRow("map flag alone") << "map" << false;
    QTest::newRow("music") << "music" << true;
    QTest::newRow("texture") << "texture" << true;
    QTest::newRow("name") << "name" << true;
    QTest::newRow("description") << "description" << true;
    QTest::newRow("start flag") << "start" << true;
}

void TestSectorProperty::changeReport() {
    QFETCH(QString, edit);
    QFETCH(bool, changed);
    TFormSectorP dialog(TexturesIn(folder_.path()));
    SectorPropertyValues v = Values();
    dialog.FormShow(v);
    if (edit == "map")
        dialog.DrawBox->setChecked(false);
    else if (edit == "music")
        dialog.IDMusicTrack->ShowValue(40);
    else if (edit == "texture")
        dialog.TextureBar->setValue(3);
    else if (edit == "name")
        dialog.NameEdit->setText(QStringLiteral("Ориль"));
    else if (edit == "description")
        dialog.DescriptionMemo->setPlainText(QStringLiteral("Другое"));
    else if (edit == "start")
        dialog.StartSector->setChecked(false);
    QCOMPARE(dialog.ApplyOk(v), changed);
    QCOMPARE(v.Sector.ShowOnMap, edit != "map");
    QCOMPARE(v.Sector.MusicTrack, edit == "music" ? 40 : 25);
    QCOMPARE(v.Sector.Texture, edit == "texture" ? 3 : 7);
    QCOMPARE(v.Name, Cp(edit == "name" ? "Ориль" : "Вельмар"));
    QCOMPARE(v.Description, Cp(edit == "description" ? "Другое" : "Описание"));
}

void TestSectorProperty::startFlagRules() {
    TFormSectorP dialog(TexturesIn(folder_.path()));
    SectorPropertyValues v = Values();
    dialog.FormShow(v);
    QVERIFY(dialog.StartSector->isChecked());
    dialog.StartSector->setChecked(false);
    dialog.ApplyOk(v);
    QCOMPARE(v.StartSectorY, NoStartSectorRow);

    SectorPropertyValues other = Values();
    other.StartSectorX = 9;
    other.StartSectorY = 9;
    dialog.FormShow(other);
    QVERIFY(!dialog.StartSector->isChecked());
    dialog.StartSector->setChecked(true);
    QVERIFY(dialog.ApplyOk(other));
    QCOMPARE(other.StartSectorX, 4);
    QCOMPARE(other.StartSectorY, 2);
}

void TestSectorProperty::refusesCharactersOutsideTheCodePage() {
    TFormSectorP dialog(TexturesIn(folder_.path()));
    SectorPropertyValues v = Values();
    dialog.FormShow(v);
    dialog.NameEdit->clear();
    Type(dialog.NameEdit, QStringLiteral("Ab漢€"));
    QCOMPARE(dialog.NameEdit->text(), QStringLiteral("Ab€"));
    dialog.DescriptionMemo->setPlainText(QStringLiteral("одна\nдве"));
    QCOMPARE(dialog.DescriptionMemo->toPlainText(), QStringLiteral("одна две"));
    dialog.DescriptionMemo->setPlainText(QStringLiteral("знак 漢"));
    QCOMPARE(dialog.DescriptionMemo->toPlainText(), QStringLiteral("одна две"));
    QVERIFY(dialog.ApplyOk(v));
    QCOMPARE(v.Name, Cp("Ab€"));
    QCOMPARE(v.Description, Cp("одна две"));
}

// The focus starts on the name; Tab visits every control from top to bottom, left to right, and leaves
// the description as it leaves every other field.
void TestSectorProperty::keyboardFocusAndTabOrder() {
    TFormSectorP dialog(TexturesIn(folder_.path()));
    SectorPropertyValues v = Values();
    QString openedOn;
    QStringList chain;
    QTimer::singleShot(0, &dialog, [&] {
        openedOn = FocusName(dialog);
        chain = TabChain(dialog);
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
    });
    bool changed = false;
    QVERIFY(!dialog.Edit(v, changed));
    QCOMPARE(openedOn, QStringLiteral("NameEdit"));
    QCOMPARE(chain, (QStringList{"NameEdit", "WayEdit", "StartSector", "IDMusicTrack", "DrawBox",
                                 "DescriptionMemo", "TextureBar", "OKBitBtn", "CancelBitBtn"}));
}

// Tab, Ctrl+Tab and pasted control characters never reach the one line that a cell text is.
void TestSectorProperty::noControlCharacterEntersACellText() {
    TFormSectorP dialog(TexturesIn(folder_.path()));
    SectorPropertyValues v = Values();
    dialog.FormShow(v);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.DescriptionMemo->setFocus();
    dialog.DescriptionMemo->moveCursor(QTextCursor::End);
    QTest::keyClick(dialog.DescriptionMemo, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(dialog.DescriptionMemo, Qt::Key_Tab);
    QCOMPARE(dialog.DescriptionMemo->toPlainText(), QStringLiteral("Описание"));
    QCOMPARE(dialog.focusWidget(), static_cast<QWidget*>(dialog.TextureBar));

    dialog.DescriptionMemo->setPlainText(QStringLiteral("a\tb\x01"
                                                        "c"));
    QCOMPARE(dialog.DescriptionMemo->toPlainText(), QStringLiteral("a bc"));
    dialog.NameEdit->setText(QStringLiteral("Имя"));
    dialog.NameEdit->selectAll();
    dialog.NameEdit->insert(QStringLiteral("x\ty"));
    QCOMPARE(dialog.NameEdit->text(), QStringLiteral("Имя"));
    dialog.WayEdit->clear();
    Type(dialog.WayEdit, QStringLiteral("p\tq"));
    QCOMPARE(dialog.WayEdit->text(), QStringLiteral("pq"));
    QVERIFY(dialog.ApplyOk(v));
    QCOMPARE(v.Description, std::string("a bc"));
    QCOMPARE(v.GateText, std::string("pq"));
}

// The data file does not keep "Отображать на галакт. карте": a note on the box's own row says so, and
// takes no room of its own.
void TestSectorProperty::mapFlagNoteSitsBesideTheBox() {
    TFormSectorP dialog(TexturesIn(folder_.path()));
    dialog.FormShow(Values());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect box = dialog.DrawBox->geometry();
    const QRect note = dialog.DrawNote->geometry();
    QVERIFY(dialog.DrawNote->isVisible());
    QVERIFY(note.left() > box.left() + dialog.DrawBox->sizeHint().width());
    QVERIFY(note.top() < box.bottom() && note.bottom() > box.top());
    QVERIFY(dialog.DrawBox->toolTip().contains(QStringLiteral("при следующем открытии файла")));
    QCOMPARE(dialog.DrawNote->toolTip(), dialog.DrawBox->toolTip());
    const QSize withNote = dialog.size();
    dialog.DrawNote->hide();
    dialog.layout()->activate();
    QCOMPARE(dialog.size(), withNote);
}

QTEST_MAIN(TestSectorProperty)
#include "tst_sectorproperty.moc"
