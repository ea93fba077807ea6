#pragma once

#include "core/Economy.h"
#include "core/Validation.h"

#include <QDialog>

#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace orrelis {

class EditorApp;

// "Проверка карты": a window beside the map that lists what is wrong with the galaxy, one line per
// finding, and below it the analysis' notes (sectors the start sector does not reach, wares that nothing
// supplies); a double click on a line of a sector selects that sector on the map. While it is shown it
// follows every change of the galaxy.
class TFormCheck : public QDialog {
    Q_OBJECT
public:
    explicit TFormCheck(EditorApp& app, QWidget* parent = nullptr);

    // Checks the galaxy as it stands and lists the findings.
    void Refresh();
    // Refreshes and shows the window (without making it modal).
    void ShowReport();
    // As ShowReport, for a Save that the findings stopped: the summary says that nothing was written.
    void ShowRefusedSave();

    const std::vector<ValidationFinding>& Findings() const { return findings_; }
    // Findings that the saver would refuse.
    int RefusedCount() const;
    QString LineText(int row) const;
    // What a double click on a line does.
    void FindingListDblClick(int row);

    // The "Анализ" section: notes on routes and wares, which never count as errors.
    const std::vector<AnalysisNote>& Notes() const { return notes_; }
    void AnalysisListDblClick(int row);

    QListWidget* FindingList = nullptr;
    QLabel* SummaryLabel = nullptr;
    QLabel* AnalysisLabel = nullptr;
    QListWidget* AnalysisList = nullptr;
    QPushButton* RefreshButton = nullptr;
    QPushButton* CloseButton = nullptr;

signals:
    void sectorChosen(int column, int row);

private:
    EditorApp& app_;
    std::vector<ValidationFinding> findings_;
    std::vector<AnalysisNote> notes_;
};

} // namespace orrelis
