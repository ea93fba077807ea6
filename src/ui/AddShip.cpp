#include "ui/AddShip.h"

#include "core/ShipAndWareLists.h"
#include "core/TextDescriptions.h"
#include "ui/Forms.h"
#include "ui/GameText.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace orrelis {

namespace {

constexpr int RowSpacing = 32;

// The counts field's rule on every change of the text: empty becomes 0 and values beyond 0..50 are set
// to the nearer limit at once.
void ClampCount(SpinEdit* field) {
    const int value =
        field->TextEmpty() ? 0 : static_cast<int>(ClampToRange(field->TypedValue(), 0, MaxPickedShips));
    if (field->lineEdit()->text() != QString::number(value))
        field->ShowValue(value);
}

} // namespace

TFormAddShip::TFormAddShip(const TextDescriptions& texts, QWidget* parent) : QDialog(parent), texts(texts) {
    setObjectName(QStringLiteral("FormAddShip"));
    setWindowTitle(tr("Выбор кораблей"));
    setFont(FieldFont()); // the buttons in the fields' face
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    move(WindowPosition::FormAddShip);

    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(panel);
    grid->setVerticalSpacing(RowSpacing - 24);
    const char* const classes[] = {"TS", "M3", "M4", "M5"};
    QLabel** classLabels[] = {&ClassTSLabel, &ClassM3Label, &ClassM4Label, &ClassM5Label};
    SpinEdit** fields[] = {&KolTS, &KolM3, &KolM4, &KolM5};
    QLabel** nameLabels[] = {&NameTSLabel, &NameM3Label, &NameM4Label, &NameM5Label};
    for (int row = 0; row < 4; ++row) {
        const QString code = QString::fromLatin1(classes[row]);
        *classLabels[row] = MakeLabel(code, panel);
        *fields[row] = new SpinEdit(0, MaxPickedShips, 1, 2, panel);
        (*fields[row])->setObjectName(QStringLiteral("Kol") + code);
        (*fields[row])->setFixedWidth(57);
        *nameLabels[row] = new QLabel(tr("Наименование корабля ") + code, panel);
        (*nameLabels[row])->setFont(FieldFont());
        (*classLabels[row])->setBuddy(*fields[row]);
        grid->addWidget(*classLabels[row], row, 0);
        grid->addWidget(*fields[row], row, 1);
        grid->addWidget(*nameLabels[row], row, 2);
    }
    grid->setColumnStretch(2, 1);

    const DialogButtons buttons = MakeDialogButtons(this);
    OKBitBtn = buttons.OKBitBtn;
    CancelBitBtn = buttons.CancelBitBtn;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(ButtonRow(buttons));
    FitToNames();

    connect(KolTS, &SpinEdit::TextChanged, this, &TFormAddShip::KolTSChange);
    connect(KolM3, &SpinEdit::TextChanged, this, &TFormAddShip::KolM3Change);
    connect(KolM4, &SpinEdit::TextChanged, this, &TFormAddShip::KolM4Change);
    connect(KolM5, &SpinEdit::TextChanged, this, &TFormAddShip::KolM5Change);
}

QString ShipsShortText(const ShipClassCounts& asked, const ShipClassCounts& added) {
    if (added.All() >= asked.All())
        return {};
    return TFormAddShip::tr("Добавлено кораблей: %1 из %2 — в секторе не больше %3 кораблей.")
        .arg(added.All())
        .arg(asked.All())
        .arg(MaxShips);
}

void TFormAddShip::Open(ShipPickRequest& request) {
    FormShow(request);
    const int result = ExecWithFocusOn(this, KolTS);
    FormHide(request, result == QDialog::Accepted);
}

void TFormAddShip::FormShow(const ShipPickRequest& request) {
    KolTS->ShowValue(request.CountTS);
    KolM3->ShowValue(request.CountM3);
    KolM4->ShowValue(request.CountM4);
    KolM5->ShowValue(request.CountM5);
    const int race = request.Race;
    // Race 7 flies its transport under class code 9.
    NameTSLabel->setText(FromGameText(texts.ShipTypeName(race, race == 7 ? ShipPirateTS : ShipTS)));
    NameM3Label->setText(FromGameText(texts.ShipTypeName(race, ShipM3)));
    NameM4Label->setText(FromGameText(texts.ShipTypeName(race, ShipM4)));
    NameM5Label->setText(FromGameText(texts.ShipTypeName(race, ShipM5)));
    FitToNames();
}

void TFormAddShip::FitToNames() {
    // The names differ in length from race to race: the window is as wide as the names need.
    FixClientSize(this, QSize(290, 169));
}

void TFormAddShip::FormHide(ShipPickRequest& request, bool ok) {
    if (!ok) {
        request.Race = 0;
        return;
    }
    KolTSChange();
    KolM3Change();
    KolM4Change();
    KolM5Change();
    request.CountTS = static_cast<std::uint8_t>(KolTS->TypedValue());
    request.CountM3 = static_cast<std::uint8_t>(KolM3->TypedValue());
    request.CountM4 = static_cast<std::uint8_t>(KolM4->TypedValue());
    request.CountM5 = static_cast<std::uint8_t>(KolM5->TypedValue());
}

void TFormAddShip::KolTSChange() {
    ClampCount(KolTS);
}
void TFormAddShip::KolM3Change() {
    ClampCount(KolM3);
}
void TFormAddShip::KolM4Change() {
    ClampCount(KolM4);
}
void TFormAddShip::KolM5Change() {
    ClampCount(KolM5);
}

} // namespace orrelis
