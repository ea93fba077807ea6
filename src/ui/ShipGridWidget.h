#pragma once

#include <QFrame>
#include <QString>
#include <vector>

class QLabel;
class QTableWidget;

namespace orrelis {

struct ShipGrid;

// A row of the ship grid as shown: the ship's number, its class text and its name.
struct ShipGridLine {
    QString Id;
    QString Class;
    QString Name;
};

// The status bar under a ship grid: "TS", count, "M3", count, "M4", count, "M5", count, "All", count and
// an empty panel.
class ShipCountBar : public QFrame {
    Q_OBJECT
public:
    explicit ShipCountBar(int lastPanelWidth, QWidget* parent = nullptr);
    void ShowCounts(int ts, int m3, int m4, int m5);
    QString PanelText(int panel) const;
    static constexpr int PanelCount = 11;

private:
    std::vector<QLabel*> panels;
};

// The read-only grid of the ships that a station keeps docked or a ship carries: header "ID", "Class",
// "Name", whole rows selected, one empty row when no ship is listed.
class ShipGridView : public QFrame {
    Q_OBJECT
public:
    ShipGridView(int nameColumnWidth, int lastPanelWidth, QWidget* parent = nullptr);

    QTableWidget* Grid = nullptr;
    ShipCountBar* StatusBar = nullptr;

    void ShowShips(const std::vector<ShipGridLine>& lines, int ts, int m3, int m4, int m5);
    // The rows and counters as the list operations build them (names in the game's code page).
    void ShowShips(const ShipGrid& grid);
    // Text of a cell, for tests and for the window itself.
    QString CellText(int row, int column) const;
    int RowCount() const;
};

} // namespace orrelis
