#include "ui/ValidationReport.h"

#include "ui/EditorApp.h"
#include "ui/Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orrelis {

namespace {

const QColor RefusedColour(176, 0, 0);
const QColor NoteColour(0, 70, 140);

} // namespace

TFormCheck::TFormCheck(EditorApp& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName(QStringLiteral("FormCheck"));
    setWindowTitle(tr("Проверка карты"));
    setModal(false);
    resize(620, 440);

    auto* layout = new QVBoxLayout(this);
    SummaryLabel = new QLabel(this);
    SummaryLabel->setObjectName(QStringLiteral("SummaryLabel"));
    SummaryLabel->setWordWrap(true);
    layout->addWidget(SummaryLabel);
    FindingList = new QListWidget(this);
    FindingList->setObjectName(QStringLiteral("FindingList"));
    // One line per finding: the list need not measure every line, which keeps a report of thousands
    // of findings quick to rebuild after each change.
    FindingList->setUniformItemSizes(true);
    FindingList->setToolTip(tr("Двойной щелчок выбирает сектор на карте"));
    layout->addWidget(FindingList, 3);
    AnalysisLabel = new QLabel(tr("Анализ"), this);
    AnalysisLabel->setObjectName(QStringLiteral("AnalysisLabel"));
    layout->addWidget(AnalysisLabel);
    AnalysisList = new QListWidget(this);
    AnalysisList->setObjectName(QStringLiteral("AnalysisList"));
    AnalysisList->setUniformItemSizes(true);
    AnalysisList->setToolTip(tr("Замечания анализа не мешают сохранению. Двойной щелчок выбирает сектор на карте"));
    layout->addWidget(AnalysisList, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    RefreshButton = new QPushButton(tr("Проверить снова"), this);
    RefreshButton->setObjectName(QStringLiteral("RefreshButton"));
    CloseButton = new QPushButton(tr("Закрыть"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    buttons->addWidget(RefreshButton);
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);

    connect(RefreshButton, &QPushButton::clicked, this, &TFormCheck::Refresh);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
    connect(FindingList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { FindingListDblClick(FindingList->row(item)); });
    connect(FindingList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { FindingListDblClick(FindingList->row(item)); });
    connect(AnalysisList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { AnalysisListDblClick(AnalysisList->row(item)); });
    connect(AnalysisList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { AnalysisListDblClick(AnalysisList->row(item)); });
    auto follow = [this] {
        if (isVisible())
            Refresh();
    };
    connect(&app_, &EditorApp::universeChanged, this, follow);
    connect(&app_, &EditorApp::universeReplaced, this, follow);
}

int TFormCheck::RefusedCount() const {
    int count = 0;
    for (const ValidationFinding& f : findings_)
        count += f.Severity == FindingSeverity::Refused ? 1 : 0;
    return count;
}

QString TFormCheck::LineText(int row) const {
    const QListWidgetItem* item = FindingList->item(row);
    return item ? item->text() : QString();
}

void TFormCheck::Refresh() {
    notes_ = AnalyseGalaxy(app_.World());
    AnalysisList->clear();
    for (const AnalysisNote& note : notes_) {
        auto* item = new QListWidgetItem(AnalysisNoteText(note, app_.World(), &app_.Texts()));
        item->setForeground(NoteColour);
        AnalysisList->addItem(item);
    }
    AnalysisLabel->setText(notes_.empty() ? tr("Анализ: замечаний нет.")
                                          : tr("Анализ: замечаний %1.").arg(notes_.size()));
    findings_ = ValidateUniverse(app_.World(), &app_.Catalogue());
    FindingList->clear();
    FindingNames names(app_.World(), &app_.Texts());
    for (const ValidationFinding& f : findings_) {
        auto* item = new QListWidgetItem(ValidationFindingText(f, names));
        if (f.Severity == FindingSeverity::Refused) {
            item->setForeground(RefusedColour);
            item->setToolTip(tr("Карту с этой ошибкой сохранить нельзя"));
        }
        FindingList->addItem(item);
    }
    if (findings_.empty()) {
        SummaryLabel->setText(tr("Ошибок не найдено."));
        return;
    }
    QString summary = tr("Найдено замечаний: %1").arg(findings_.size());
    if (const int refused = RefusedCount(); refused > 0)
        summary += tr(", из них не дают сохранить карту: %1").arg(refused);
    SummaryLabel->setText(summary + QStringLiteral("."));
}

void TFormCheck::ShowReport() {
    Refresh();
    show();
    raise();
    activateWindow();
}

void TFormCheck::ShowRefusedSave() {
    ShowReport();
    SummaryLabel->setText(tr("Карта не сохранена: исправьте ошибки, выделенные красным. ") +
                          SummaryLabel->text());
    // Among many warnings the first of the findings that stopped the save is put in view.
    for (std::size_t k = 0; k < findings_.size(); ++k)
        if (findings_[k].Severity == FindingSeverity::Refused) {
            FindingList->setCurrentRow(static_cast<int>(k));
            FindingList->scrollToItem(FindingList->item(static_cast<int>(k)));
            break;
        }
}

void TFormCheck::FindingListDblClick(int row) {
    if (row < 0 || row >= static_cast<int>(findings_.size()))
        return;
    const ValidationFinding& f = findings_[static_cast<std::size_t>(row)];
    if (f.HasCell && InsideGrid(f.X, f.Y))
        emit sectorChosen(f.X, f.Y);
}

void TFormCheck::AnalysisListDblClick(int row) {
    if (row < 0 || row >= static_cast<int>(notes_.size()))
        return;
    const GridCell cell = notes_[static_cast<std::size_t>(row)].Cell;
    emit sectorChosen(cell.X, cell.Y);
}

} // namespace orrelis
