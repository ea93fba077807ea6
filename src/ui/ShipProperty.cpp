#include "ui/ShipProperty.h"

#include "core/ShipAndWareLists.h"
#include "core/TextDescriptions.h"
#include "ui/AddShip.h"
#include "ui/Forms.h"
#include "ui/GameText.h"
#include "ui/Messages.h"
#include "ui/ShipGridWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace orrelis {

namespace {

// The race list of the ship dialog leaves out the eighth name (race 8 flies no ships).
constexpr int LeftOutRaceName = 7;
constexpr int OnBoardTab = 1;
constexpr int InSpaceTab = 2;

std::uint8_t Saturated(int count) {
    return static_cast<std::uint8_t>(std::clamp(count, 0, 255));
}

} // namespace

TFormShip::TFormShip(const TextDescriptions& texts, const RandomSource& random, QWidget* parent)
    : TObjectDialog(tr("Свойства корабля"), WindowPosition::FormShip, parent), texts(texts), random(random) {
    setObjectName(QStringLiteral("FormShip"));
    PageControl1 = new QTabWidget(this);
    UseNarrowTabs(PageControl1);

    TabSheet1 = new QWidget(PageControl1);
    auto* grid = new QGridLayout(TabSheet1);
    static_cast<CoordinateFields&>(*this) = AddCoordinateFields(grid, 0, 100, TabSheet1);
    // The ship's Z field takes at most ten typed characters; a value from the sector is still shown whole.
    KoordZ->LimitTypedLength(10);
    RaceLabel = MakeLabel(tr("Раса"), TabSheet1);
    RaceBox = new QComboBox(TabSheet1);
    RaceBox->setObjectName(QStringLiteral("RaceBox"));
    RaceBox->setFont(FieldFont());
    RaceBox->setMinimumWidth(137);
    ObjectLabel = MakeLabel(tr("Корабль"), TabSheet1);
    ObjectBox = new QComboBox(TabSheet1);
    ObjectBox->setObjectName(QStringLiteral("ObjectBox"));
    ObjectBox->setFont(FieldFont());
    ObjectBox->setMinimumWidth(235);
    OwnerLabel = MakeLabel(tr("Владелец"), TabSheet1);
    OwnerBox = new QComboBox(TabSheet1);
    OwnerBox->setObjectName(QStringLiteral("OwnerBox"));
    OwnerBox->setFont(FieldFont());
    OwnerBox->setMinimumWidth(235);
    RaceLabel->setBuddy(RaceBox);
    ObjectLabel->setBuddy(ObjectBox);
    OwnerLabel->setBuddy(OwnerBox);
    grid->addWidget(RaceLabel, 3, 0);
    grid->addWidget(RaceBox, 3, 1, Qt::AlignLeft);
    grid->addWidget(ObjectLabel, 4, 0);
    grid->addWidget(ObjectBox, 4, 1);
    grid->addWidget(OwnerLabel, 5, 0);
    grid->addWidget(OwnerBox, 5, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(6, 1);
    // The owner row keeps its room when hidden, so the page does not jump.
    for (QWidget* widget : {static_cast<QWidget*>(OwnerLabel), static_cast<QWidget*>(OwnerBox)}) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }

    TabSheet2 = new QWidget(PageControl1);
    ShipsGrid1 = new ShipGridView(244, 20, TabSheet2);
    ShipsGrid1->setObjectName(QStringLiteral("ShipsGrid1"));
    AddShipBitBtn = MakePickerButton(tr("Выбрать корабли"), TabSheet2);
    auto* onBoardRow = new QHBoxLayout(TabSheet2);
    onBoardRow->addWidget(ShipsGrid1, 1);
    onBoardRow->addWidget(AddShipBitBtn, 0, Qt::AlignTop);

    TabSheet3 = new QWidget(PageControl1);
    ShipsGrid2 = new ShipGridView(254, 50, TabSheet3);
    ShipsGrid2->setObjectName(QStringLiteral("ShipsGrid2"));
    auto* inSpaceRow = new QHBoxLayout(TabSheet3);
    inSpaceRow->addWidget(ShipsGrid2, 1);

    PageControl1->addTab(TabSheet1, tr("Общие  "));
    PageControl1->addTab(TabSheet2, tr("Корабли на борту  "));
    PageControl1->addTab(TabSheet3, tr("Корабли в космосе  "));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(MakeButtonRow());
    FixClientSize(this, QSize(360, 261));

    ConnectCoordinateHandlers(this);
    connect(RaceBox, &QComboBox::activated, this, &TFormShip::RaceBoxChange);
    connect(ObjectBox, &QComboBox::activated, this, &TFormShip::ObjectBoxChange);
    connect(OwnerBox, &QComboBox::activated, this, &TFormShip::OwnerBoxChange);
    connect(AddShipBitBtn, &QToolButton::clicked, this, &TFormShip::AddShipBitBtnClick);
}

void TFormShip::SetPicker(TFormAddShip* shipPicker, Messages* messages) {
    ShowNotice = [this, messages](const QString& text) {
        if (messages)
            messages->Error(this, text);
    };
    RunShipPicker = [shipPicker](ShipPickRequest& request) {
        if (shipPicker)
            shipPicker->Open(request);
        else
            request.Race = 0;
    };
}

void TFormShip::FormShow(const ObjectDialogProtocol& exchange) {
    workingSector = exchange.DialogSector;
    const std::size_t entry = EditedEntry(exchange.DialogObjectNumber, workingSector.Ships.Count);
    workingShip = workingSector.Ships.Contains(entry) ? workingSector.Ships.at(entry) : ShipRecord{};
    UpdateCaption();
    UpdateShipState();
    KoordX->ShowValue(workingShip.X);
    KoordY->ShowValue(workingShip.Y);
    KoordZ->ShowValue(workingShip.Z);

    RaceBox->clear();
    const std::vector<std::string> races = texts.RaceList();
    for (std::size_t i = 0; i < races.size(); ++i)
        if (static_cast<int>(i) != LeftOutRaceName)
            RaceBox->addItem(FromGameText(races[i]));
    RaceBox->setCurrentIndex(ShipRaceItem(workingShip.Race));
    RaceBoxChange();

    RefreshGrids();
    PageControl1->setCurrentIndex(0);
}

void TFormShip::FormHide(ObjectDialogProtocol& exchange, bool ok) {
    exchange.DialogObjectNumber = 0;
    if (!ok || !workingSector.Ships.Contains(workingShip.Number))
        return;
    KoordXChange();
    KoordYChange();
    KoordZChange();
    workingSector.Ships.at(workingShip.Number) = workingShip;
    exchange.DialogSector = workingSector;
    exchange.DialogObjectNumber = workingShip.Number;
}

void TFormShip::KoordXChange() {
    workingShip.X = ApplyCoordinate(KoordX);
}
void TFormShip::KoordYChange() {
    workingShip.Y = ApplyCoordinate(KoordY);
}
void TFormShip::KoordZChange() {
    workingShip.Z = ApplyCoordinate(KoordZ);
}

void TFormShip::RaceBoxChange() {
    const std::uint8_t oldRace = workingShip.Race;
    const std::uint8_t newRace = ShipRaceOfItem(RaceBox->currentIndex());
    workingShip.Race = newRace;
    workingShip.ShownRace = newRace;
    ObjectBox->clear();
    for (const std::string& name : texts.ShipTypeNames(newRace))
        ObjectBox->addItem(FromGameText(name));
    if (newRace != oldRace) {
        ReleaseShips(true);
        RefreshGrids();
    }
    const ShipTypeChoice choice = ChooseShipTypeAfterRaceChange(oldRace, newRace, workingShip.ShipType);
    workingShip.ShipType = choice.ShipType;
    ObjectBox->setCurrentIndex(choice.Item < ObjectBox->count() ? choice.Item : -1);
    UpdateShipState();
}

void TFormShip::ObjectBoxChange() {
    const std::uint8_t race = ShipRaceOfItem(RaceBox->currentIndex());
    const std::vector<std::uint8_t>& codes = ShipTypeCodes(race);
    const int item = ObjectBox->currentIndex();
    if (item < 0 || static_cast<std::size_t>(item) >= codes.size())
        return;
    workingShip.ShipType = codes[static_cast<std::size_t>(item)];
    UpdateShipState();
}

void TFormShip::OwnerBoxChange() {
    const int item = OwnerBox->currentIndex();
    if (item < 0)
        return;
    if (item == 0 || static_cast<std::size_t>(item) > ownerCandidates.size()) {
        MakeFree();
        return;
    }
    workingShip.OwnerKind = CarriedByShip;
    workingShip.Owner = ownerCandidates[static_cast<std::size_t>(item) - 1];
}

void TFormShip::AddShipBitBtnClick() {
    PickCarriedShips();
}

void TFormShip::UpdateShipState() {
    workingShip.FirstTypeFlag = workingShip.ShipType == ShipTL ? 1 : 0;
    const bool capital = CapitalShip(workingShip);
    if (!capital) {
        // A small ship carries nothing and has no escorts.
        ReleaseShips(true);
        RefreshGrids();
    }
    UpdateCaption();

    ownerCandidates = orrelis::OwnerCandidates(workingSector, workingShip);
    OwnerBox->clear();
    OwnerBox->addItem(tr("Нет"));
    for (std::uint16_t k : ownerCandidates)
        OwnerBox->addItem(FromGameText(OwnerItemText(texts, workingSector.Ships.at(k))));
    ownerShown = !capital && !ownerCandidates.empty();
    OwnerLabel->setVisible(ownerShown);
    OwnerBox->setVisible(ownerShown);
    OwnerBox->setCurrentIndex(OwnerItem(workingShip, ownerCandidates));
    if (!ownerShown)
        MakeFree();

    PageControl1->setTabVisible(OnBoardTab, capital);
    PageControl1->setTabVisible(InSpaceTab, capital);
    if (!capital)
        PageControl1->setCurrentIndex(0);
}

void TFormShip::MakeFree() {
    workingShip.OwnerKind = FreeShip;
    workingShip.Owner = workingSector.Number;
    // The data file holds a free ship only in the sector's list of ships in space; one that kept the
    // on-board mark of its former owner would be left out when the sector is saved.
    workingShip.Relation = InSpaceList;
}

void TFormShip::RefreshGrids() {
    ShipsGrid1->ShowShips(BuildShipGrid(workingSector, OnBoardOf(workingShip), ShipNaming::Ship, texts));
    ShipsGrid2->ShowShips(
        BuildShipGrid(workingSector, EscortsOf(workingShip), ShipNaming::Ship, texts, true));
}

void TFormShip::UpdateCaption() {
    setWindowTitle(tr("Корабль (ID %1) - ").arg(workingShip.Number) +
                   FromGameText(texts.ShipTypeName(workingShip.Race, workingShip.ShipType)));
}

void TFormShip::PickCarriedShips() {
    const ShipClassCounts onBoard = CountShipsByClass(workingSector, OnBoardOf(workingShip));
    shipPick = ShipPickRequest{workingShip.ShownRace, Saturated(onBoard.TS), Saturated(onBoard.M3),
                               Saturated(onBoard.M4), Saturated(onBoard.M5)};
    if (RunShipPicker)
        RunShipPicker(shipPick);
    else
        shipPick.Race = 0;
    if (shipPick.Race == 0)
        return;
    if (!workingSector.Ships.Contains(workingShip.Number))
        return;
    const ShipClassCounts asked{shipPick.CountTS, shipPick.CountM3, shipPick.CountM4, shipPick.CountM5};
    ReplaceCarriedShips(workingSector, workingShip, workingShip.ShownRace, asked, random);
    // Ships on board that stood before this one are gone: its number may be smaller now.
    UpdateCaption();
    RefreshGrids();
    const QString shortText = ShipsShortText(asked, CountShipsByClass(workingSector, OnBoardOf(workingShip)));
    if (!shortText.isEmpty() && ShowNotice)
        ShowNotice(shortText);
}

void TFormShip::ReleaseShips(bool freeEscorts) {
    if (workingSector.Ships.Contains(workingShip.Number))
        ReleaseCarriedShips(workingSector, workingShip, freeEscorts);
}

} // namespace orrelis
