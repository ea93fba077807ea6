#pragma once

#include "view/SectorObjectRows.h"
#include "view/SectorSelection.h"

#include <QTreeWidget>

#include <array>
#include <set>
#include <vector>

namespace orrelis {

// The sector editor's object list: every object of the sector under a heading of its kind, wares under
// their station, each row with its number and the status bar's description. The window gives it the
// rows after every change of the sector and the view's selection after every change of that; the list
// says which rows the user selected and when an object is to be opened (Enter, a double click).
class SectorObjectList : public QTreeWidget {
    Q_OBJECT
public:
    // The width the list takes when it first appears beside the view.
    static constexpr int FirstWidth = 300;

    explicit SectorObjectList(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {FirstWidth, QTreeWidget::sizeHint().height()}; }

    // Shows the rows. When they name the same objects as the rows shown, only the texts that changed
    // are set (the selection, what is open and the scroll position stay); otherwise the list is made anew.
    void ShowRows(std::vector<SectorObjectRow> rows);
    // Selects the rows of the view's selection and scrolls to the primary one, without reporting it as
    // the user's choice.
    void ShowSelection(const std::vector<ItemRef>& selection, ItemRef primary);

    const std::vector<SectorObjectRow>& Rows() const { return rows_; }
    // The row of an item of the list; -1 for a heading or none.
    int RowOf(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* ItemOfRow(std::size_t row) const { return row < items_.size() ? items_[row] : nullptr; }
    // The heading of a kind (GateKind..ShipKind); null while the sector has no object of the kind.
    QTreeWidgetItem* Heading(std::uint16_t kind) const;

signals:
    // The user selected rows (indexes into Rows()); `current` is the one clicked or moved to last, -1 for
    // none.
    void rowsSelected(const std::vector<std::size_t>& rows, int current);
    void openRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Rebuild();
    QString RowText(const SectorObjectRow& row) const;
    void ReportSelection();
    // Keeps which headings the user closed and which stations opened, for the next rebuild.
    void RememberOpen(const QTreeWidgetItem* item, bool open);

    std::vector<SectorObjectRow> rows_;
    std::vector<QTreeWidgetItem*> items_;
    std::array<QTreeWidgetItem*, ShipKind + 1> headings_{};
    std::set<std::uint16_t> closedHeadings_;
    std::set<std::uint16_t> openStations_;
    bool showing_ = false; // the window's selection is being shown, not the user's
};

} // namespace orrelis
