#include "ui/HistoryView.h"

#include "core/UndoStack.h"
#include "ui/EditorApp.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orrelis {

namespace {

// Step names are the commands' own ("Удаление сектора"). The Russian menu shows them after a colon,
// going on in lower case ("Отменить: удаление сектора"); a translation that puts no colon before the name
// ("Undo Delete sector") keeps its capital.
QString MenuName(const std::string& name) {
    QString text = QString::fromStdString(name);
    if (!text.isEmpty() && TFormHistory::tr("Отменить: %1").contains(QLatin1String(": %1")))
        text[0] = text[0].toLower();
    return text;
}

// The row's place in the history: the level and the number of its steps done at that row.
constexpr int LevelRole = Qt::UserRole;
constexpr int IndexRole = Qt::UserRole + 1;

} // namespace

QString UndoMenuText(const UndoStack& stack) {
    return stack.CanUndo() ? TFormHistory::tr("Отменить: %1").arg(MenuName(stack.UndoName()))
                           : TFormHistory::tr("Отменить");
}

QString RedoMenuText(const UndoStack& stack) {
    return stack.CanRedo() ? TFormHistory::tr("Повторить: %1").arg(MenuName(stack.RedoName()))
                           : TFormHistory::tr("Повторить");
}

TFormHistory::TFormHistory(EditorApp& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName(QStringLiteral("FormHistory"));
    setWindowTitle(tr("История"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    HistoryList = new QListWidget(this);
    HistoryList->setObjectName(QStringLiteral("HistoryList"));
    HistoryList->setMinimumSize(260, 300);
    layout->addWidget(HistoryList);
    auto* close = new QPushButton(tr("Закрыть"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(HistoryList, &QListWidget::itemClicked, this, &TFormHistory::HistoryListClick);
    connect(&app_, &EditorApp::historyChanged, this, [this] {
        if (isVisible())
            Refresh();
    });
}

void TFormHistory::ShowHistory() {
    Refresh();
    show();
    raise();
    activateWindow();
}

void TFormHistory::Refresh() {
    const UndoStack& stack = app_.Undo();
    HistoryList->clear();
    QListWidgetItem* current = nullptr;
    auto add = [&](const QString& text, std::size_t level, std::size_t index) {
        auto* item = new QListWidgetItem(QString(static_cast<int>(level) * 4, QLatin1Char(' ')) + text);
        item->setData(LevelRole, static_cast<int>(level));
        item->setData(IndexRole, static_cast<int>(index));
        const bool open = level == stack.Depth();
        if (!open)
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        // Steps beyond the level's current one are there to be redone.
        if (index > stack.Index(level))
            item->setForeground(HistoryList->palette().color(QPalette::Disabled, QPalette::Text));
        if (level == 0 && stack.CleanIndex() == index) {
            item->setText(item->text() + tr(" (сохранено)"));
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
        }
        if (open && index == stack.Index(level))
            current = item;
        HistoryList->addItem(item);
    };
    add(tr("Открытая карта"), 0, 0);
    for (std::size_t level = 0; level <= stack.Depth(); ++level) {
        if (level > 0)
            add(QString::fromStdString(stack.GroupName(level)), level, 0);
        // Below an open session only the steps done show: the ones to redo go when the session closes.
        const std::size_t shown = level < stack.Depth() ? stack.Index(level) : stack.Count(level);
        for (std::size_t k = 0; k < shown; ++k)
            add(QString::fromStdString(stack.Step(level, k).Name()), level, k + 1);
    }
    if (current)
        HistoryList->setCurrentItem(current);
}

void TFormHistory::HistoryListClick(QListWidgetItem* item) {
    if (!item || item->data(LevelRole).toInt() != static_cast<int>(app_.Undo().Depth()))
        return;
    emit stepChosen(item->data(IndexRole).toInt());
}

} // namespace orrelis
