#pragma once

#include "view/ObjectDialogRules.h"

#include <QDialog>
#include <vector>

class QListWidget;
class QPushButton;

namespace orrelis {

class TextDescriptions;

// The ware picker: one tick box per ware of the ware catalogue. The station dialog fills the request,
// runs the picker and reads the request back (Relation 0 after Cancel).
class TFormAddWare : public QDialog {
    Q_OBJECT
public:
    explicit TFormAddWare(const TextDescriptions& texts, QWidget* parent = nullptr);

    QListWidget* WaresListBox = nullptr;
    QPushButton* OKBitBtn = nullptr;
    QPushButton* CancelBitBtn = nullptr;

    // FormShow, the modal loop, FormHide.
    void Open(WarePickRequest& request);
    void FormShow(const WarePickRequest& request);
    void FormHide(WarePickRequest& request, bool ok);

    // The ware number that each list item stands for, in list order.
    const std::vector<std::uint8_t>& ItemWares() const { return itemWares; }

private:
    const TextDescriptions& texts;
    std::vector<std::uint8_t> itemWares;
};

} // namespace orrelis
