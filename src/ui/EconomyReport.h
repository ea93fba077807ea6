#pragma once

#include "core/Economy.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QTableWidget;

namespace orrelis {

class EditorApp;

// "Экономика": a window beside the map with one row per ware that a station produces or consumes (name,
// producers, consumers, sectors; sortable by any column), the stations of the chosen ware and the
// economy's findings. Choosing a row asks for the ware's map view; a double click on a station or a
// finding asks to open its sector with the station selected. While shown it follows every change.
class TFormEconomy : public QDialog {
    Q_OBJECT
public:
    explicit TFormEconomy(EditorApp& app, QWidget* parent = nullptr);

    void Refresh();
    void ShowReport();
    // Chooses the row of a ware (when a station trades it).
    void SelectWare(std::uint8_t wareClass, std::uint8_t wareIndex);

    const Economy& Current() const { return economy_; }
    // The ware of a row as the table is sorted now; null outside the rows.
    const WareTrade* WareOfRow(int row) const;
    void StationListDblClick(int row);
    void FindingListDblClick(int row);

    QTableWidget* WareTable = nullptr;
    QListWidget* StationList = nullptr;
    QLabel* FindingLabel = nullptr;
    QListWidget* FindingList = nullptr;

signals:
    void wareChosen(std::uint8_t wareClass, std::uint8_t wareIndex);
    void stationChosen(int column, int row, int station);

private:
    void WareTableSelectionChanged();
    void ShowStations(const WareTrade* ware);

    EditorApp& app_;
    Economy economy_;
    std::vector<StationAt> shownStations_;
};

} // namespace orrelis
