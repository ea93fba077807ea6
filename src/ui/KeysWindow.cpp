#include "ui/KeysWindow.h"

#include "ui/KeyTable.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace orrelis {

TFormKeys::TFormKeys(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormKeys"));
    setWindowTitle(tr("Клавиши"));
    setModal(false);

    KeyList = new QTreeWidget(this);
    KeyList->setObjectName(QStringLiteral("KeyList"));
    KeyList->setColumnCount(ColumnCount);
    KeyList->setHeaderLabels({tr("Действие"), tr("Клавиши")});
    KeyList->setRootIsDecorated(false);
    KeyList->setItemsExpandable(false);
    KeyList->setSelectionMode(QAbstractItemView::NoSelection);
    KeyList->setFocusPolicy(Qt::NoFocus);

    // Lines of a window that do the same (a menu's keys and the window's own) are shown as one.
    QTreeWidgetItem* group = nullptr;
    std::optional<KeyWindow> window;
    for (const KeyBinding& binding : KeyTable()) {
        if (binding.Window != window) {
            window = binding.Window;
            group = new QTreeWidgetItem(KeyList, {KeyWindowText(binding.Window)});
            group->setFirstColumnSpanned(true);
            QFont bold = group->font(WhatColumn);
            bold.setBold(true);
            group->setFont(WhatColumn, bold);
        }
        const QString what = KeyWhatText(binding);
        QTreeWidgetItem* line = nullptr;
        for (int k = 0; k < group->childCount() && !line; ++k)
            if (group->child(k)->text(WhatColumn) == what)
                line = group->child(k);
        if (line)
            line->setText(KeysColumn, line->text(KeysColumn) + QStringLiteral(", ") + KeysText(binding.Keys));
        else
            new QTreeWidgetItem(group, {what, KeysText(binding.Keys)});
    }
    KeyList->expandAll();
    KeyList->header()->setStretchLastSection(true);
    KeyList->resizeColumnToContents(WhatColumn);
    KeyList->setColumnWidth(WhatColumn, KeyList->columnWidth(WhatColumn) + 24);

    CloseButton = new QPushButton(tr("Закрыть"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setDefault(true);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(KeyList);
    layout->addLayout(buttons);

    // Room for every line where the screen allows: the list is short enough to be read without scrolling.
    int rows = 0;
    for (QTreeWidgetItemIterator it(KeyList); *it; ++it)
        ++rows;
    KeyList->resizeColumnToContents(KeysColumn);
    const int width = KeyList->columnWidth(WhatColumn) + KeyList->columnWidth(KeysColumn) + 48;
    const int height = rows * (fontMetrics().height() + 2) + 90;
    resize(std::max(width, 480), std::min(height, 700));
}

} // namespace orrelis
