#include "ui/EconomyReport.h"

#include "ui/EditorApp.h"
#include "ui/Messages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

namespace orrelis {

namespace {

constexpr int WareKeyRole = Qt::UserRole;

// A cell of the table that sorts by its number, not by its text.
QTableWidgetItem* CountItem(std::size_t count) {
    auto* item = new QTableWidgetItem;
    item->setData(Qt::DisplayRole, static_cast<int>(count));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

int Key(std::uint8_t wareClass, std::uint8_t wareIndex) {
    return wareClass << 8 | wareIndex;
}

std::size_t SectorCount(const WareTrade& ware) {
    std::set<int> cells;
    for (const auto* list : {&ware.Producers, &ware.Consumers})
        for (const StationAt& s : *list)
            cells.insert(CellIndex(s.Cell.X, s.Cell.Y));
    return cells.size();
}

} // namespace

TFormEconomy::TFormEconomy(EditorApp& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName(QStringLiteral("FormEconomy"));
    setWindowTitle(tr("Экономика"));
    setModal(false);
    resize(640, 560);

    auto* layout = new QVBoxLayout(this);
    WareTable = new QTableWidget(0, 4, this);
    WareTable->setObjectName(QStringLiteral("WareTable"));
    WareTable->setHorizontalHeaderLabels({tr("Товар"), tr("Производители"), tr("Потребители"), tr("Секторы")});
    WareTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 4; ++c)
        WareTable->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    WareTable->verticalHeader()->hide();
    WareTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    WareTable->setSelectionMode(QAbstractItemView::SingleSelection);
    WareTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    WareTable->setSortingEnabled(true);
    WareTable->setToolTip(tr("Выбор товара показывает его на карте (Вид → Товар)"));
    layout->addWidget(WareTable, 3);

    StationList = new QListWidget(this);
    StationList->setObjectName(QStringLiteral("StationList"));
    StationList->setToolTip(tr("Двойной щелчок открывает сектор с выбранной станцией"));
    layout->addWidget(StationList, 2);

    FindingLabel = new QLabel(this);
    FindingLabel->setObjectName(QStringLiteral("FindingLabel"));
    layout->addWidget(FindingLabel);
    FindingList = new QListWidget(this);
    FindingList->setObjectName(QStringLiteral("FindingList"));
    FindingList->setUniformItemSizes(true);
    FindingList->setToolTip(StationList->toolTip());
    layout->addWidget(FindingList, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = new QPushButton(tr("Закрыть"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(WareTable, &QTableWidget::itemSelectionChanged, this, &TFormEconomy::WareTableSelectionChanged);
    connect(StationList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { StationListDblClick(StationList->row(item)); });
    connect(FindingList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { FindingListDblClick(FindingList->row(item)); });
    auto follow = [this] {
        if (isVisible())
            Refresh();
    };
    connect(&app_, &EditorApp::universeChanged, this, follow);
    connect(&app_, &EditorApp::universeReplaced, this, follow);
}

void TFormEconomy::Refresh() {
    const WareTrade* chosen = WareOfRow(WareTable->currentRow());
    const int chosenKey = chosen ? Key(chosen->WareClass, chosen->WareIndex) : -1;
    economy_ = AnalyseEconomy(app_.World());
    const TextDescriptions* texts = &app_.Texts();

    WareTable->blockSignals(true);
    WareTable->setSortingEnabled(false);
    WareTable->clearContents();
    WareTable->setRowCount(static_cast<int>(economy_.Wares.size()));
    for (int row = 0; row < static_cast<int>(economy_.Wares.size()); ++row) {
        const WareTrade& ware = economy_.Wares[std::size_t(row)];
        auto* name = new QTableWidgetItem(WareText(ware.WareClass, ware.WareIndex, texts));
        name->setData(WareKeyRole, Key(ware.WareClass, ware.WareIndex));
        WareTable->setItem(row, 0, name);
        WareTable->setItem(row, 1, CountItem(ware.Producers.size()));
        WareTable->setItem(row, 2, CountItem(ware.Consumers.size()));
        WareTable->setItem(row, 3, CountItem(SectorCount(ware)));
    }
    WareTable->setSortingEnabled(true);
    WareTable->blockSignals(false);

    FindingList->clear();
    for (const EconomyFinding& f : economy_.Findings)
        FindingList->addItem(AnalysisNoteText(AnalysisNote{f.Cell, f}, app_.World(), texts));
    FindingLabel->setText(economy_.Findings.empty() ? tr("Замечаний нет.")
                                                    : tr("Замечания: %1").arg(economy_.Findings.size()));
    if (chosenKey >= 0)
        SelectWare(std::uint8_t(chosenKey >> 8), std::uint8_t(chosenKey & 0xFF));
    ShowStations(WareOfRow(WareTable->currentRow()));
}

void TFormEconomy::ShowReport() {
    Refresh();
    show();
    raise();
    activateWindow();
}

void TFormEconomy::SelectWare(std::uint8_t wareClass, std::uint8_t wareIndex) {
    for (int row = 0; row < WareTable->rowCount(); ++row)
        if (WareTable->item(row, 0)->data(WareKeyRole).toInt() == Key(wareClass, wareIndex)) {
            WareTable->selectRow(row);
            WareTable->scrollToItem(WareTable->item(row, 0));
            return;
        }
}

const WareTrade* TFormEconomy::WareOfRow(int row) const {
    const QTableWidgetItem* item = row >= 0 && row < WareTable->rowCount() ? WareTable->item(row, 0) : nullptr;
    if (!item)
        return nullptr;
    const int key = item->data(WareKeyRole).toInt();
    return FindWare(economy_, std::uint8_t(key >> 8), std::uint8_t(key & 0xFF));
}

void TFormEconomy::WareTableSelectionChanged() {
    const WareTrade* ware = WareOfRow(WareTable->currentRow());
    ShowStations(ware);
    if (ware)
        emit wareChosen(ware->WareClass, ware->WareIndex);
}

void TFormEconomy::ShowStations(const WareTrade* ware) {
    StationList->clear();
    shownStations_.clear();
    if (!ware)
        return;
    const TextDescriptions* texts = &app_.Texts();
    for (const StationAt& s : ware->Producers)
        shownStations_.push_back(s);
    for (const StationAt& s : ware->Consumers)
        shownStations_.push_back(s);
    for (const StationAt& s : shownStations_) {
        const QString sector = SectorNameText(s.Cell, app_.World(), texts);
        const QString role = s.Relation == ProductsList ? tr("Производит") : s.Relation == Resources1List
                                                                                 ? tr("Потребляет (ресурсы 1)")
                                                                                 : tr("Потребляет (ресурсы 2)");
        StationList->addItem(tr("%1: станция %2 — %3").arg(sector).arg(s.Station).arg(role));
    }
}

void TFormEconomy::StationListDblClick(int row) {
    if (row >= 0 && row < static_cast<int>(shownStations_.size())) {
        const StationAt& s = shownStations_[std::size_t(row)];
        emit stationChosen(s.Cell.X, s.Cell.Y, s.Station);
    }
}

void TFormEconomy::FindingListDblClick(int row) {
    if (row >= 0 && row < static_cast<int>(economy_.Findings.size())) {
        const EconomyFinding& f = economy_.Findings[std::size_t(row)];
        emit stationChosen(f.Cell.X, f.Cell.Y, f.Station);
    }
}

} // namespace orrelis
