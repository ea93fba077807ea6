#pragma once

#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace orrelis {

// "Справка → Клавиши": every key of the galaxy map and of the sector editor, as the key table gives them,
// window by window. It stays open beside the windows it describes.
class TFormKeys : public QDialog {
    Q_OBJECT
public:
    enum Column { WhatColumn, KeysColumn, ColumnCount };

    explicit TFormKeys(QWidget* parent = nullptr);

    // One top-level item per window; below it one item per thing that keys do, with all its keys.
    QTreeWidget* KeyList = nullptr;
    QPushButton* CloseButton = nullptr;
};

} // namespace orrelis
