#include "ui/ShipGridWidget.h"

#include "core/ShipAndWareLists.h"
#include "ui/DialogWidgets.h"
#include "ui/GameText.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace orrelis {

namespace {

constexpr int RowHeight = 17;
const char* const CounterLabels[] = {"TS", "M3", "M4", "M5", "All"};

// The widest text a panel of the counter bar shows: its label, or the count of a full sector.
QString WidestPanelText(int panel) {
    if (panel % 2 == 0 && panel < ShipCountBar::PanelCount - 1)
        return QString::fromLatin1(CounterLabels[panel / 2]);
    return panel < ShipCountBar::PanelCount - 1 ? QStringLiteral("500") : QString();
}

} // namespace

ShipCountBar::ShipCountBar(int lastPanelWidth, QWidget* parent) : QFrame(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (int i = 0; i < PanelCount; ++i) {
        auto* panel = new QLabel(this);
        panel->setFont(FieldFont());
        panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const bool counter = i % 2 == 1 && i < PanelCount - 1;
        // The label panels have no bevel; the counters and the closing panel have one.
        if (counter || i == PanelCount - 1)
            panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Each panel is as wide as its widest text needs (its label, or the count of a full sector), so that
        // the bar fits the narrow pages of the dialogs; the closing panel takes the rest.
        if (i < PanelCount - 1)
            panel->setFixedWidth(panel->fontMetrics().horizontalAdvance(WidestPanelText(i)) +
                                 2 * panel->frameWidth() + 4);
        else
            panel->setMinimumWidth(lastPanelWidth);
        if (i % 2 == 0 && i < PanelCount - 1)
            panel->setText(QString::fromLatin1(CounterLabels[i / 2]));
        row->addWidget(panel, i == PanelCount - 1 ? 1 : 0);
        panels.push_back(panel);
    }
    ShowCounts(0, 0, 0, 0);
}

void ShipCountBar::ShowCounts(int ts, int m3, int m4, int m5) {
    const int counts[] = {ts, m3, m4, m5, ts + m3 + m4 + m5};
    for (int i = 0; i < 5; ++i)
        panels[static_cast<std::size_t>(2 * i + 1)]->setText(QString::number(counts[i]));
}

QString ShipCountBar::PanelText(int panel) const {
    if (panel < 0 || panel >= PanelCount)
        return {};
    return panels[static_cast<std::size_t>(panel)]->text();
}

ShipGridView::ShipGridView(int nameColumnWidth, int lastPanelWidth, QWidget* parent) : QFrame(parent) {
    Grid = new QTableWidget(1, 3, this);
    Grid->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Class"), QStringLiteral("Name")});
    Grid->setFont(FieldFont());
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(RowHeight);
    Grid->verticalHeader()->setMinimumSectionSize(RowHeight);
    Grid->horizontalHeader()->setHighlightSections(false);
    Grid->horizontalHeader()->setStretchLastSection(true);
    // The columns keep their widths unless the header's font needs more.
    const int widths[] = {29, 31, nameColumnWidth};
    for (int column = 0; column < 3; ++column)
        Grid->setColumnWidth(column,
                             std::max(widths[column], Grid->horizontalHeader()->sectionSizeHint(column)));
    Grid->setShowGrid(false);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control instead of walking its cells.
    Grid->setTabKeyNavigation(false);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setWordWrap(false);
    // The grid fills the page it is on instead of asking for room of its own.
    Grid->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    StatusBar = new ShipCountBar(lastPanelWidth, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(Grid, 1);
    layout->addWidget(StatusBar);
    ShowShips({}, 0, 0, 0, 0);
}

void ShipGridView::ShowShips(const std::vector<ShipGridLine>& lines, int ts, int m3, int m4, int m5) {
    Grid->clearContents();
    Grid->setRowCount(lines.empty() ? 1 : static_cast<int>(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QString texts[] = {lines[i].Id, lines[i].Class, lines[i].Name};
        for (int column = 0; column < 3; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            Grid->setItem(static_cast<int>(i), column, item);
        }
    }
    StatusBar->ShowCounts(ts, m3, m4, m5);
}

void ShipGridView::ShowShips(const ShipGrid& grid) {
    std::vector<ShipGridLine> lines;
    for (const ShipGridRow& row : grid.Rows) {
        // The grid data carries the one empty row of an empty list; ShowShips adds it itself.
        if (row.Id.empty() && row.Class.empty() && row.Name.empty())
            continue;
        lines.push_back({FromGameText(row.Id), FromGameText(row.Class), FromGameText(row.Name)});
    }
    ShowShips(lines, grid.Counts.TS, grid.Counts.M3, grid.Counts.M4, grid.Counts.M5);
}

QString ShipGridView::CellText(int row, int column) const {
    const QTableWidgetItem* item = Grid->item(row, column);
    return item ? item->text() : QString();
}

int ShipGridView::RowCount() const {
    return Grid->rowCount();
}

} // namespace orrelis
