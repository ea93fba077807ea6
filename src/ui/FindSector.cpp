#include "ui/FindSector.h"

#include "core/TextDescriptions.h"
#include "ui/EditorApp.h"
#include "ui/GameText.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orrelis {

std::vector<GridCell> FindSectors(const Universe& universe, const TextDescriptions& texts,
                                  const QString& text) {
    const QString wanted = text.trimmed();
    std::vector<GridCell> found;
    for (const SectorRecord& s : universe.Sectors) {
        if (!InsideGrid(s.X, s.Y))
            continue;
        const GridCell cell{s.X, s.Y};
        if (std::find(found.begin(), found.end(), cell) != found.end())
            continue;
        if (FromGameText(SectorLabel(texts, s)).contains(wanted, Qt::CaseInsensitive))
            found.push_back(cell);
    }
    std::sort(found.begin(), found.end(),
              [](GridCell a, GridCell b) { return CellIndex(a.X, a.Y) < CellIndex(b.X, b.Y); });
    return found;
}

TFormFind::TFormFind(EditorApp& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName(QStringLiteral("FormFind"));
    setWindowTitle(tr("Найти сектор"));
    setModal(false);
    resize(340, 300);

    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("Название сектора:"), this);
    layout->addWidget(label);
    FindEdit = new QLineEdit(this);
    FindEdit->setObjectName(QStringLiteral("FindEdit"));
    FindEdit->setClearButtonEnabled(true);
    label->setBuddy(FindEdit);
    layout->addWidget(FindEdit);
    ResultList = new QListWidget(this);
    ResultList->setObjectName(QStringLiteral("ResultList"));
    layout->addWidget(ResultList);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OKButton = new QPushButton(tr("Выбрать"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(tr("Закрыть"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);

    // The arrow keys in the text field walk the list, so that typing and choosing need no mouse.
    FindEdit->installEventFilter(this);
    connect(FindEdit, &QLineEdit::textChanged, this, &TFormFind::FindEditChange);
    connect(OKButton, &QPushButton::clicked, this, &TFormFind::OKButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::close);
    connect(ResultList, &QListWidget::itemDoubleClicked, this, &TFormFind::OKButtonClick);
    connect(ResultList, &QListWidget::currentRowChanged, this,
            [this](int row) { OKButton->setEnabled(row >= 0); });
    auto follow = [this] {
        if (isVisible())
            FindEditChange();
    };
    connect(&app_, &EditorApp::universeChanged, this, follow);
    connect(&app_, &EditorApp::universeReplaced, this, follow);
}

void TFormFind::ShowFind() {
    FindEditChange();
    show();
    raise();
    activateWindow();
    FindEdit->setFocus();
    FindEdit->selectAll();
}

void TFormFind::FindEditChange() {
    matches_ = FindSectors(app_.World(), app_.Texts(), FindEdit->text());
    ResultList->clear();
    for (const GridCell cell : matches_) {
        SectorRecord sector;
        FindSectorAt(app_.World(), cell.X, cell.Y, sector);
        QString line = FromGameText(SectorLabel(app_.Texts(), sector));
        if (!app_.Texts().CellName(CellIndex(cell.X, cell.Y)).empty())
            line += QStringLiteral(" (%1-%2)")
                        .arg(QString::fromStdString(TwoDigits(cell.Y)),
                             QString::fromStdString(TwoDigits(cell.X)));
        ResultList->addItem(line);
    }
    if (!matches_.empty())
        ResultList->setCurrentRow(0);
    OKButton->setEnabled(!matches_.empty());
}

void TFormFind::OKButtonClick() {
    const int row = ResultList->currentRow();
    if (row < 0 || row >= static_cast<int>(matches_.size()))
        return;
    const GridCell cell = matches_[static_cast<std::size_t>(row)];
    close();
    emit sectorChosen(cell.X, cell.Y);
}

bool TFormFind::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FindEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Down || key == Qt::Key_Up) && ResultList->count() > 0) {
            const int step = key == Qt::Key_Down ? 1 : -1;
            ResultList->setCurrentRow(
                std::clamp(ResultList->currentRow() + step, 0, ResultList->count() - 1));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace orrelis
