#include "ui/AsteroidProperty.h"

#include "core/TextDescriptions.h"
#include "ui/Forms.h"
#include "ui/GameText.h"
#include "view/ObjectDialogRules.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orrelis {

namespace {

constexpr int ViewItems = 3;
constexpr int ResourceItems = 2;

} // namespace

TFormAsteroid::TFormAsteroid(const TextDescriptions& texts, QWidget* parent)
    : TObjectDialog(tr("Свойства астероида"), WindowPosition::FormAsteroid, parent), texts(texts) {
    setObjectName(QStringLiteral("FormAsteroid"));
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(panel);

    static_cast<CoordinateFields&>(*this) = AddCoordinateFields(grid, 0, 100, panel);

    YieldLabel = MakeLabel(QStringLiteral("Yield"), panel);
    Yield = new SpinEdit(0, MaxYield, 1, 5, panel);
    Yield->setObjectName(QStringLiteral("Yield"));
    ViewLabel = MakeLabel(tr("Вид"), panel);
    ViewBox = new QComboBox(panel);
    ViewBox->setObjectName(QStringLiteral("ViewBox"));
    ViewBox->setFont(FieldFont());
    ViewBox->setMinimumWidth(137);
    ResursLabel = MakeLabel(tr("Ресурс"), panel);
    ResursBox = new QComboBox(panel);
    ResursBox->setObjectName(QStringLiteral("ResursBox"));
    ResursBox->setFont(FieldFont());
    ResursBox->setMinimumWidth(185);
    grid->addWidget(YieldLabel, 3, 0);
    grid->addWidget(Yield, 3, 1);
    grid->addWidget(ViewLabel, 4, 0);
    grid->addWidget(ViewBox, 4, 1, Qt::AlignLeft);
    grid->addWidget(ResursLabel, 5, 0);
    grid->addWidget(ResursBox, 5, 1, Qt::AlignLeft);
    YieldLabel->setBuddy(Yield);
    ViewLabel->setBuddy(ViewBox);
    ResursLabel->setBuddy(ResursBox);
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(MakeButtonRow());
    FixClientSize(this, QSize(307, 233));
    setTabOrder(KoordX, KoordY);
    setTabOrder(KoordY, KoordZ);
    setTabOrder(KoordZ, Yield);
    setTabOrder(Yield, ViewBox);
    setTabOrder(ViewBox, ResursBox);

    ConnectCoordinateHandlers(this);
    connect(Yield, &SpinEdit::Entered, this, &TFormAsteroid::YieldChange);
    connect(Yield, &SpinEdit::Left, this, &TFormAsteroid::YieldChange);
    connect(ViewBox, &QComboBox::activated, this, &TFormAsteroid::ViewBoxChange);
    connect(ResursBox, &QComboBox::activated, this, &TFormAsteroid::ResursBoxChange);
}

void TFormAsteroid::FormShow(const ObjectDialogProtocol& exchange) {
    workingSector = exchange.DialogSector;
    const std::size_t entry = EditedEntry(exchange.DialogObjectNumber, workingSector.Asteroids.Count);
    workingAsteroid =
        workingSector.Asteroids.Contains(entry) ? workingSector.Asteroids.at(entry) : AsteroidRecord{};
    setWindowTitle(tr("Астероид (ID %1)").arg(workingAsteroid.Number));
    KoordX->ShowValue(workingAsteroid.X);
    KoordY->ShowValue(workingAsteroid.Y);
    KoordZ->ShowValue(workingAsteroid.Z);
    Yield->ShowValue(workingAsteroid.Yield);

    const QString word = FromGameText(texts.Text(AsteroidWordSlot));
    ViewBox->clear();
    for (int i = 1; i <= ViewItems; ++i)
        ViewBox->addItem(word + QStringLiteral(" - %1").arg(i));
    ViewBox->setCurrentIndex(workingAsteroid.View < ViewItems ? workingAsteroid.View : -1);
    ResursBox->clear();
    for (int i = 0; i < ResourceItems; ++i)
        ResursBox->addItem(FromGameText(texts.WareName(FirstAsteroidResourceWare + i)));
    ResursBox->setCurrentIndex(workingAsteroid.Resource < ResourceItems ? workingAsteroid.Resource : -1);
}

void TFormAsteroid::FormHide(ObjectDialogProtocol& exchange, bool ok) {
    exchange.DialogObjectNumber = 0;
    if (!ok || !workingSector.Asteroids.Contains(workingAsteroid.Number))
        return;
    KoordXChange();
    KoordYChange();
    KoordZChange();
    // A yield typed into the field that still has the focus is taken too, like the coordinates.
    YieldChange();
    workingSector.Asteroids.at(workingAsteroid.Number) = workingAsteroid;
    exchange.DialogSector = workingSector;
    exchange.DialogObjectNumber = workingAsteroid.Number;
}

void TFormAsteroid::KoordXChange() {
    workingAsteroid.X = ApplyCoordinate(KoordX);
}
void TFormAsteroid::KoordYChange() {
    workingAsteroid.Y = ApplyCoordinate(KoordY);
}
void TFormAsteroid::KoordZChange() {
    workingAsteroid.Z = ApplyCoordinate(KoordZ);
}

void TFormAsteroid::YieldChange() {
    const int value =
        Yield->TextEmpty() ? 0 : static_cast<int>(ClampToRange(Yield->TypedValue(), 0, MaxYield));
    Yield->ShowValue(value);
    workingAsteroid.Yield = static_cast<std::uint16_t>(value);
}

void TFormAsteroid::ViewBoxChange() {
    if (ViewBox->currentIndex() >= 0)
        workingAsteroid.View = static_cast<std::uint8_t>(ViewBox->currentIndex());
}

void TFormAsteroid::ResursBoxChange() {
    if (ResursBox->currentIndex() >= 0)
        workingAsteroid.Resource = static_cast<std::uint8_t>(ResursBox->currentIndex());
}

} // namespace orrelis
