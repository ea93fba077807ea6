#include "ui/PlanetProperty.h"

#include "core/TextDescriptions.h"
#include "ui/Forms.h"
#include "ui/GameText.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orrelis {

namespace {

constexpr int View1Items = 7;
constexpr int PlanetTypeCount = 13; // texts 770..782 of the file

} // namespace

TFormPlanet::TFormPlanet(const TextDescriptions& texts, QWidget* parent)
    : TObjectDialog(tr("Свойства планеты"), WindowPosition::FormPlanet, parent), texts(texts) {
    setObjectName(QStringLiteral("FormPlanet"));
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(panel);

    static_cast<CoordinateFields&>(*this) = AddCoordinateFields(grid, 0, 1000, panel);

    View1Label = MakeLabel(tr("Параметр"), panel);
    View1Box = new QComboBox(panel);
    View1Box->setObjectName(QStringLiteral("View1Box"));
    View1Box->setFont(FieldFont());
    View1Box->setMinimumWidth(137);
    View2Label = MakeLabel(tr("Вид"), panel);
    View2Box = new QComboBox(panel);
    View2Box->setObjectName(QStringLiteral("View2Box"));
    View2Box->setFont(FieldFont());
    View2Box->setMinimumWidth(185);
    grid->addWidget(View1Label, 3, 0);
    grid->addWidget(View1Box, 3, 1, Qt::AlignLeft);
    grid->addWidget(View2Label, 4, 0);
    grid->addWidget(View2Box, 4, 1, Qt::AlignLeft);
    View1Label->setBuddy(View1Box);
    View2Label->setBuddy(View2Box);
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(MakeButtonRow());
    FixClientSize(this, QSize(307, 201));

    ConnectCoordinateHandlers(this);
    // Only the user's choice counts as a change; filling the lists on opening does not.
    connect(View1Box, &QComboBox::activated, this, &TFormPlanet::View1BoxChange);
    connect(View2Box, &QComboBox::activated, this, &TFormPlanet::View2BoxChange);
}

void TFormPlanet::FormShow(const ObjectDialogProtocol& exchange) {
    workingSector = exchange.DialogSector;
    const std::size_t entry = EditedEntry(exchange.DialogObjectNumber, workingSector.Planets.Count);
    workingPlanet = workingSector.Planets.Contains(entry) ? workingSector.Planets.at(entry) : PlanetRecord{};
    setWindowTitle(tr("Планета (ID %1)").arg(workingPlanet.Number));
    KoordX->ShowValue(workingPlanet.X);
    KoordY->ShowValue(workingPlanet.Y);
    KoordZ->ShowValue(workingPlanet.Z);

    View1Box->clear();
    for (int i = 1; i <= View1Items; ++i)
        View1Box->addItem(tr("Параметр = %1").arg(i));
    // A value that no item stands for shows no selection and stays unless the user picks one.
    View1Box->setCurrentIndex(
        workingPlanet.View1 >= 1 && workingPlanet.View1 <= View1Items ? workingPlanet.View1 - 1 : -1);
    View2Box->clear();
    for (int i = 0; i < PlanetTypeCount; ++i)
        View2Box->addItem(FromGameText(texts.Text(EditorTextSlot + i)));
    View2Box->setCurrentIndex(workingPlanet.View2 < PlanetTypeCount ? workingPlanet.View2 : -1);
}

void TFormPlanet::FormHide(ObjectDialogProtocol& exchange, bool ok) {
    exchange.DialogObjectNumber = 0;
    if (!ok || !workingSector.Planets.Contains(workingPlanet.Number))
        return;
    KoordXChange();
    KoordYChange();
    KoordZChange();
    workingSector.Planets.at(workingPlanet.Number) = workingPlanet;
    exchange.DialogSector = workingSector;
    exchange.DialogObjectNumber = workingPlanet.Number;
}

void TFormPlanet::KoordXChange() {
    workingPlanet.X = ApplyCoordinate(KoordX);
}
void TFormPlanet::KoordYChange() {
    workingPlanet.Y = ApplyCoordinate(KoordY);
}
void TFormPlanet::KoordZChange() {
    workingPlanet.Z = ApplyCoordinate(KoordZ);
}

void TFormPlanet::View1BoxChange() {
    if (View1Box->currentIndex() >= 0)
        workingPlanet.View1 = static_cast<std::uint8_t>(View1Box->currentIndex() + 1);
}

void TFormPlanet::View2BoxChange() {
    if (View2Box->currentIndex() >= 0)
        workingPlanet.View2 = static_cast<std::uint8_t>(View2Box->currentIndex());
}

} // namespace orrelis
