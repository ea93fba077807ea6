#include "ui/SectorObjectList.h"

#include "ui/GameText.h"
#include "ui/ObjectWords.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace orrelis {

namespace {

const char* const HeadingNames[] = {
    QT_TRANSLATE_NOOP("orrelis::SectorObjectList", "Врата"),
    QT_TRANSLATE_NOOP("orrelis::SectorObjectList", "Солнца"),
    QT_TRANSLATE_NOOP("orrelis::SectorObjectList", "Планеты"),
    QT_TRANSLATE_NOOP("orrelis::SectorObjectList", "Астероиды"),
    QT_TRANSLATE_NOOP("orrelis::SectorObjectList", "Станции"),
    QT_TRANSLATE_NOOP("orrelis::SectorObjectList", "Корабли"),
};

} // namespace

SectorObjectList::SectorObjectList(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("ObjectList"));
    setColumnCount(1);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The keys of the sector view stay the view's until the list is clicked.
    setFocusPolicy(Qt::ClickFocus);
    header()->setStretchLastSection(true);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &SectorObjectList::ReportSelection);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (RowOf(item) >= 0)
            emit openRequested();
    });
    connect(this, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { RememberOpen(item, true); });
    connect(this, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { RememberOpen(item, false); });
}

void SectorObjectList::RememberOpen(const QTreeWidgetItem* item, bool open) {
    const auto remember = [](std::set<std::uint16_t>& set, std::uint16_t key, bool in) {
        if (in)
            set.insert(key);
        else
            set.erase(key);
    };
    const int row = RowOf(item);
    if (row >= 0)
        remember(openStations_, rows_[std::size_t(row)].Number, open);
    else if (!item->parent())
        remember(closedHeadings_, std::uint16_t(item->data(0, Qt::UserRole).toUInt()), !open);
}

QString SectorObjectList::RowText(const SectorObjectRow& row) const {
    QString description = FromGameText(row.Description);
    if (row.Kind == WareRowKind)
        description += QStringLiteral("; ") + ObjectWords::WareList(row.List);
    if (row.Kind == ShipKind && row.Holder.Kind == StationKind)
        description += tr("; у станции %1").arg(row.Holder.Number);
    else if (row.Kind == ShipKind && row.Holder.Kind == ShipKind)
        description +=
            (row.Drawn ? tr("; рядом с кораблём %1") : tr("; на борту корабля %1")).arg(row.Holder.Number);
    return ObjectWords::Row(row.Kind, row.Number, description);
}

void SectorObjectList::ShowRows(std::vector<SectorObjectRow> rows) {
    if (!items_.empty() && SameObjects(rows, rows_)) {
        for (std::size_t k = 0; k < rows.size(); ++k)
            if (rows[k].Description != rows_[k].Description || rows[k].Drawn != rows_[k].Drawn) {
                rows_[k] = std::move(rows[k]);
                items_[k]->setText(0, RowText(rows_[k]));
            }
        return;
    }
    rows_ = std::move(rows);
    Rebuild();
}

void SectorObjectList::Rebuild() {
    const QSignalBlocker blocker(this);
    const int scroll = verticalScrollBar()->value();
    setUpdatesEnabled(false);
    clear();
    headings_.fill(nullptr);
    items_.assign(rows_.size(), nullptr);
    std::vector<std::size_t> counts(ShipKind + 1, 0);
    for (const SectorObjectRow& row : rows_)
        if (row.Kind >= GateKind && row.Kind <= ShipKind)
            ++counts[row.Kind];
    QList<QTreeWidgetItem*> top;
    QTreeWidgetItem* station = nullptr;
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        const SectorObjectRow& row = rows_[k];
        if (row.Kind == WareRowKind && !station)
            continue; // wares follow their station in the rows
        auto* item = new QTreeWidgetItem(QStringList{RowText(row)});
        item->setData(0, Qt::UserRole + 1, qulonglong(k));
        items_[k] = item;
        if (row.Kind == WareRowKind) {
            station->addChild(item);
            continue;
        }
        QTreeWidgetItem*& heading = headings_[row.Kind];
        if (!heading) {
            heading = new QTreeWidgetItem(QStringList{
                QStringLiteral("%1 (%2)").arg(tr(HeadingNames[row.Kind - GateKind])).arg(counts[row.Kind])});
            heading->setData(0, Qt::UserRole, row.Kind);
            heading->setFlags(Qt::ItemIsEnabled);
            top.append(heading);
        }
        heading->addChild(item);
        station = row.Kind == StationKind ? item : nullptr;
    }
    addTopLevelItems(top);
    for (QTreeWidgetItem* heading : top)
        heading->setExpanded(
            !closedHeadings_.contains(std::uint16_t(heading->data(0, Qt::UserRole).toUInt())));
    for (std::size_t k = 0; k < rows_.size(); ++k)
        if (rows_[k].Kind == StationKind && openStations_.contains(rows_[k].Number))
            items_[k]->setExpanded(true);
    verticalScrollBar()->setValue(scroll);
    setUpdatesEnabled(true);
}

int SectorObjectList::RowOf(const QTreeWidgetItem* item) const {
    if (!item || !item->parent())
        return -1;
    const QVariant row = item->data(0, Qt::UserRole + 1);
    return row.isValid() ? int(row.toULongLong()) : -1;
}

QTreeWidgetItem* SectorObjectList::Heading(std::uint16_t kind) const {
    return kind < headings_.size() ? headings_[kind] : nullptr;
}

void SectorObjectList::ShowSelection(const std::vector<ItemRef>& selection, ItemRef primary) {
    const QSignalBlocker blocker(this);
    showing_ = true;
    QItemSelection rows;
    QTreeWidgetItem* current = nullptr;
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        const SectorObjectRow& row = rows_[k];
        if (!row.Drawn || !items_[k])
            continue;
        const ItemRef ref{row.Kind, row.Number};
        if (std::find(selection.begin(), selection.end(), ref) == selection.end())
            continue;
        const QModelIndex index = indexFromItem(items_[k]);
        rows.select(index, index);
        if (ref == primary)
            current = items_[k];
    }
    selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    if (current) {
        selectionModel()->setCurrentIndex(indexFromItem(current), QItemSelectionModel::NoUpdate);
        scrollToItem(current);
    }
    showing_ = false;
    viewport()->update();
}

void SectorObjectList::ReportSelection() {
    if (showing_)
        return;
    std::vector<std::size_t> rows;
    for (const QTreeWidgetItem* item : selectedItems()) {
        const int row = RowOf(item);
        if (row >= 0)
            rows.push_back(std::size_t(row));
    }
    std::sort(rows.begin(), rows.end());
    emit rowsSelected(rows, RowOf(currentItem()));
}

void SectorObjectList::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && RowOf(currentItem()) >= 0) {
        emit openRequested();
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

} // namespace orrelis
