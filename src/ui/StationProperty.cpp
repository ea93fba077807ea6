#include "ui/StationProperty.h"

#include "core/ShipAndWareLists.h"
#include "core/StationCatalogue.h"
#include "core/TextDescriptions.h"
#include "ui/AddShip.h"
#include "ui/AddWareToStation.h"
#include "ui/Forms.h"
#include "ui/GameText.h"
#include "ui/Messages.h"
#include "ui/ShipGridWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace orrelis {

namespace {

constexpr int StationListLines = 20;

QWidget* MakeListTab(QListWidget*& list, QToolButton*& button, QPushButton*& remove, const QString& hint,
                     QWidget* parent) {
    auto* tab = new QWidget(parent);
    list = new QListWidget(tab);
    list->setFont(FieldFont());
    list->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored); // it fills its page
    button = MakePickerButton(hint, tab);
    remove = new QPushButton(TFormStation::tr("Удалить"), tab);
    remove->setToolTip(TFormStation::tr("Удалить выбранный товар (Del)"));
    remove->setAutoDefault(false);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(button, 0, Qt::AlignRight);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    auto* row = new QHBoxLayout(tab);
    row->addWidget(list, 1);
    row->addLayout(buttons);
    return tab;
}

std::uint8_t Saturated(int count) {
    return static_cast<std::uint8_t>(std::clamp(count, 0, 255));
}

} // namespace

TFormStation::TFormStation(const TextDescriptions& texts, const StationCatalogue& catalogue,
                           const RandomSource& random, QWidget* parent)
    : TObjectDialog(tr("Свойства станции"), WindowPosition::FormStation, parent), texts(texts),
      catalogue(catalogue), random(random) {
    setObjectName(QStringLiteral("FormStation"));
    PageControl1 = new QTabWidget(this);
    UseNarrowTabs(PageControl1);

    TabSheet1 = new QWidget(PageControl1);
    auto* grid = new QGridLayout(TabSheet1);
    static_cast<CoordinateFields&>(*this) = AddCoordinateFields(grid, 0, 100, TabSheet1);
    RaceLabel = MakeLabel(tr("Раса"), TabSheet1);
    RaceBox = new QComboBox(TabSheet1);
    RaceBox->setObjectName(QStringLiteral("RaceBox"));
    RaceBox->setFont(FieldFont());
    RaceBox->setMinimumWidth(137);
    StationLabel = MakeLabel(tr("Станция"), TabSheet1);
    StationBox = new QComboBox(TabSheet1);
    StationBox->setObjectName(QStringLiteral("StationBox"));
    StationBox->setFont(FieldFont());
    StationBox->setMinimumWidth(235);
    StationBox->setMaxVisibleItems(StationListLines);
    RaceLabel->setBuddy(RaceBox);
    StationLabel->setBuddy(StationBox);
    grid->addWidget(RaceLabel, 3, 0);
    grid->addWidget(RaceBox, 3, 1, Qt::AlignLeft);
    grid->addWidget(StationLabel, 4, 0);
    grid->addWidget(StationBox, 4, 1);
    DefaultShipsBitBtn = new QPushButton(tr("Корабли"), TabSheet1);
    DefaultShipsBitBtn->setObjectName(QStringLiteral("DefaultShipsBitBtn"));
    DefaultShipsBitBtn->setToolTip(tr("Заменить корабли станции кораблями по умолчанию из каталога станций"));
    DefaultShipsBitBtn->setAutoDefault(false);
    DefaultWaresBitBtn = new QPushButton(tr("Товары"), TabSheet1);
    DefaultWaresBitBtn->setObjectName(QStringLiteral("DefaultWaresBitBtn"));
    DefaultWaresBitBtn->setToolTip(tr("Заменить товары станции товарами по умолчанию из каталога станций"));
    DefaultWaresBitBtn->setAutoDefault(false);
    auto* defaults = new QHBoxLayout;
    defaults->addWidget(DefaultShipsBitBtn);
    defaults->addWidget(DefaultWaresBitBtn);
    defaults->addStretch(1);
    grid->addLayout(defaults, 5, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(6, 1);

    TabSheet2 = new QWidget(PageControl1);
    ShipsGrid1 = new ShipGridView(246, 20, TabSheet2);
    ShipsGrid1->setObjectName(QStringLiteral("ShipsGrid1"));
    AddShipBitBtn = MakePickerButton(tr("Выбрать корабли"), TabSheet2);
    auto* shipsRow = new QHBoxLayout(TabSheet2);
    shipsRow->addWidget(ShipsGrid1, 1);
    shipsRow->addWidget(AddShipBitBtn, 0, Qt::AlignTop);

    TabSheet3 = MakeListTab(WaresListBox1, AddWare1BitBtn, RemoveWare1BitBtn, tr("Выбрать продукцию"),
                            PageControl1);
    TabSheet4 = MakeListTab(WaresListBox2, AddWare2BitBtn, RemoveWare2BitBtn,
                            tr("Выбрать первичные ресурсы"), PageControl1);
    TabSheet5 = MakeListTab(WaresListBox3, AddWare3BitBtn, RemoveWare3BitBtn,
                            tr("Выбрать вторичные ресурсы"), PageControl1);

    PageControl1->addTab(TabSheet1, tr("Общие  "));
    PageControl1->addTab(TabSheet2, tr("Корабли  "));
    PageControl1->addTab(TabSheet3, tr("Продукция  "));
    PageControl1->addTab(TabSheet4, tr("Ресурсы 1  "));
    PageControl1->addTab(TabSheet5, tr("Ресурсы 2  "));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(MakeButtonRow());
    FixClientSize(this, QSize(360, 261));

    ConnectCoordinateHandlers(this);
    connect(RaceBox, &QComboBox::activated, this, &TFormStation::RaceBoxChange);
    connect(StationBox, &QComboBox::activated, this, &TFormStation::StationBoxChange);
    connect(DefaultShipsBitBtn, &QPushButton::clicked, this, &TFormStation::DefaultShipsBitBtnClick);
    connect(DefaultWaresBitBtn, &QPushButton::clicked, this, &TFormStation::DefaultWaresBitBtnClick);
    connect(AddShipBitBtn, &QToolButton::clicked, this, &TFormStation::AddShipBitBtnClick);
    connect(AddWare1BitBtn, &QToolButton::clicked, this, &TFormStation::AddWare1BitBtnClick);
    connect(AddWare2BitBtn, &QToolButton::clicked, this, &TFormStation::AddWare2BitBtnClick);
    connect(AddWare3BitBtn, &QToolButton::clicked, this, &TFormStation::AddWare3BitBtnClick);
    const std::pair<QListWidget*, QPushButton*> removers[] = {
        {WaresListBox1, RemoveWare1BitBtn}, {WaresListBox2, RemoveWare2BitBtn}, {WaresListBox3, RemoveWare3BitBtn}};
    const std::uint8_t relations[] = {ProductsList, Resources1List, Resources2List};
    for (std::size_t k = 0; k < std::size(removers); ++k) {
        auto [list, button] = removers[k];
        const std::uint8_t relation = relations[k];
        auto* deleteKey = new QShortcut(QKeySequence::Delete, list, nullptr, nullptr, Qt::WidgetShortcut);
        connect(deleteKey, &QShortcut::activated, this, [this, relation] { RemoveSelectedWare(relation); });
        connect(button, &QPushButton::clicked, this, [this, relation] { RemoveSelectedWare(relation); });
    }
}

void TFormStation::SetPickers(TFormAddWare* warePicker, TFormAddShip* shipPicker, Messages* messages) {
    ShowNotice = [this, messages](const QString& text) {
        if (messages)
            messages->Error(this, text);
    };
    RunWarePicker = [warePicker](WarePickRequest& request) {
        if (warePicker)
            warePicker->Open(request);
        else
            request.Relation = 0;
    };
    RunShipPicker = [shipPicker](ShipPickRequest& request) {
        if (shipPicker)
            shipPicker->Open(request);
        else
            request.Race = 0;
    };
}

void TFormStation::FormShow(const ObjectDialogProtocol& exchange) {
    workingSector = exchange.DialogSector;
    const std::size_t entry = EditedEntry(exchange.DialogObjectNumber, workingSector.Stations.Count);
    workingStation =
        workingSector.Stations.Contains(entry) ? workingSector.Stations.at(entry) : StationRecord{};
    newStation = exchange.DialogObjectNumber == 0;
    UpdateCaption();
    KoordX->ShowValue(workingStation.X);
    KoordY->ShowValue(workingStation.Y);
    KoordZ->ShowValue(workingStation.Z);

    RaceBox->clear();
    for (const std::string& name : texts.RaceList())
        RaceBox->addItem(FromGameText(name));
    const int race = workingStation.Race;
    RaceBox->setCurrentIndex(race >= 1 && race <= RaceBox->count() ? race - 1 : -1);
    RaceBoxChange();

    RefreshShipGrid();
    RefreshWareLists();
    PageControl1->setCurrentIndex(0);
}

void TFormStation::FormHide(ObjectDialogProtocol& exchange, bool ok) {
    exchange.DialogObjectNumber = 0;
    if (!ok || !workingSector.Stations.Contains(workingStation.Number))
        return;
    KoordXChange();
    KoordYChange();
    KoordZChange();
    StoreStation();
    exchange.DialogSector = workingSector;
    exchange.DialogObjectNumber = workingStation.Number;
}

void TFormStation::KoordXChange() {
    workingStation.X = ApplyCoordinate(KoordX);
}
void TFormStation::KoordYChange() {
    workingStation.Y = ApplyCoordinate(KoordY);
}
void TFormStation::KoordZChange() {
    workingStation.Z = ApplyCoordinate(KoordZ);
}

void TFormStation::RaceBoxChange() {
    workingStation.Race = static_cast<std::uint8_t>(RaceBox->currentIndex() + 1);
    const int race = workingStation.Race;
    StationBox->clear();
    for (std::size_t k = 1; k <= StationTypeItemCount(catalogue, race); ++k)
        StationBox->addItem(FromGameText(texts.StationTypeName(catalogue.Entry(race, k).StationType)));
    StationBox->setCurrentIndex(
        StationTypeItemToSelect(catalogue, race, workingStation.StationType, newStation));
    StationBoxChange();
}

void TFormStation::StationBoxChange() {
    UpdateStationButtons();
    const int k = SelectedEntry();
    if (k == 0)
        return;
    const StationCatalogueEntry& entry = catalogue.Entry(workingStation.Race, static_cast<std::size_t>(k));
    ApplyCatalogueEntry(workingStation, entry);
    StoreStation();
    if (newStation) {
        // Wares first, then ships.
        ApplyDefaultWares(workingSector, workingStation, entry);
        RefreshWareLists();
        ApplyDefaultShips(workingSector, workingStation, entry, random);
        RefreshShipGrid();
    }
    UpdateCaption();
}

void TFormStation::UpdateStationButtons() {
    const bool listed = StationBox->count() > 0;
    const bool chosen = listed && StationBox->currentIndex() >= 0;
    OKBitBtn->setEnabled(chosen);
    StationBox->setEnabled(listed);
    DefaultShipsBitBtn->setEnabled(chosen);
    DefaultWaresBitBtn->setEnabled(chosen);
}

void TFormStation::DefaultShipsBitBtnClick() {
    const int k = SelectedEntry();
    if (k == 0)
        return;
    StoreStation();
    ApplyDefaultShips(workingSector, workingStation, catalogue.Entry(workingStation.Race, k), random);
    RefreshShipGrid();
}

void TFormStation::DefaultWaresBitBtnClick() {
    const int k = SelectedEntry();
    if (k == 0)
        return;
    StoreStation();
    ApplyDefaultWares(workingSector, workingStation, catalogue.Entry(workingStation.Race, k));
    RefreshWareLists();
}

void TFormStation::AddWare1BitBtnClick() {
    PickStationWares(ProductsList);
}
void TFormStation::AddWare2BitBtnClick() {
    PickStationWares(Resources1List);
}
void TFormStation::AddWare3BitBtnClick() {
    PickStationWares(Resources2List);
}
void TFormStation::AddShipBitBtnClick() {
    PickDockedShips();
}

void TFormStation::RefreshWareLists() {
    QListWidget* lists[] = {WaresListBox1, WaresListBox2, WaresListBox3};
    for (QListWidget* list : lists)
        list->clear();
    for (const StationWare& ware : BuildStationWareView(workingSector, workingStation)) {
        const QString label =
            ware.WareNumber < 0 ? tr("неизвестный товар") : FromGameText(WareLabel(texts, ware.WareNumber));
        if (ware.Relation == ProductsList)
            WaresListBox1->addItem(label);
        else if (ware.Relation == Resources1List)
            WaresListBox2->addItem(label);
        else if (ware.Relation == Resources2List)
            WaresListBox3->addItem(label);
    }
    for (QListWidget* list : lists)
        if (list->count() > 0)
            list->setCurrentRow(0);
    RemoveWare1BitBtn->setEnabled(WaresListBox1->count() > 0);
    RemoveWare2BitBtn->setEnabled(WaresListBox2->count() > 0);
    RemoveWare3BitBtn->setEnabled(WaresListBox3->count() > 0);
}

void TFormStation::RemoveSelectedWare(std::uint8_t relation) {
    QListWidget* list = relation == ProductsList     ? WaresListBox1
                        : relation == Resources1List ? WaresListBox2
                                                     : WaresListBox3;
    const int row = list->currentRow();
    if (row < 0)
        return;
    StoreStation();
    if (!RemoveStationWare(workingSector, workingStation, relation, static_cast<std::size_t>(row)))
        return;
    RefreshWareLists();
    if (list->count() > 0)
        list->setCurrentRow(std::min(row, list->count() - 1));
}

void TFormStation::RefreshShipGrid() {
    ShipsGrid1->ShowShips(BuildShipGrid(workingSector, DockedAt(workingStation), ShipNaming::Station, texts));
}

void TFormStation::PickStationWares(std::uint8_t relation) {
    warePick = WarePickRequest{};
    warePick.Relation = relation;
    for (const StationWare& ware : BuildStationWareView(workingSector, workingStation)) {
        if (ware.Relation == relation && ware.WareNumber >= 0 && warePick.Count < warePick.WareNumbers.size())
            warePick.WareNumbers[warePick.Count++] = static_cast<std::uint8_t>(ware.WareNumber);
    }
    if (RunWarePicker)
        RunWarePicker(warePick);
    else
        warePick.Relation = 0;
    if (warePick.Relation == 0)
        return;
    const std::vector<int> picked(warePick.WareNumbers.begin(),
                                  warePick.WareNumbers.begin() + warePick.Count);
    StoreStation();
    ReplaceStationWares(workingSector, workingStation, relation, picked);
    RefreshWareLists();
}

void TFormStation::PickDockedShips() {
    const ShipClassCounts docked = CountShipsByClass(workingSector, DockedAt(workingStation));
    shipPick = ShipPickRequest{workingStation.Race, Saturated(docked.TS), Saturated(docked.M3),
                               Saturated(docked.M4), Saturated(docked.M5)};
    if (RunShipPicker)
        RunShipPicker(shipPick);
    else
        shipPick.Race = 0;
    // Race 0 is the cancel mark, also for a station that has no race.
    if (shipPick.Race == 0)
        return;
    StoreStation();
    const ShipClassCounts asked{shipPick.CountTS, shipPick.CountM3, shipPick.CountM4, shipPick.CountM5};
    ReplacePickedDockedShips(workingSector, workingStation, workingStation.Race, asked, random);
    RefreshShipGrid();
    const QString shortText =
        ShipsShortText(asked, CountShipsByClass(workingSector, DockedAt(workingStation)));
    if (!shortText.isEmpty() && ShowNotice)
        ShowNotice(shortText);
}

void TFormStation::UpdateCaption() {
    setWindowTitle(tr("Станция (ID %1) - ").arg(workingStation.Number) +
                   FromGameText(texts.StationTypeName(workingStation.StationType)));
}

void TFormStation::StoreStation() {
    if (workingSector.Stations.Contains(workingStation.Number))
        workingSector.Stations.at(workingStation.Number) = workingStation;
}

int TFormStation::SelectedEntry() const {
    const int item = StationBox->currentIndex();
    if (item < 0 || static_cast<std::size_t>(item) >= StationTypeItemCount(catalogue, workingStation.Race))
        return 0;
    return item + 1;
}

} // namespace orrelis
