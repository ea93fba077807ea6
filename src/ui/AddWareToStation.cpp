#include "ui/AddWareToStation.h"

#include "core/ShipAndWareLists.h"
#include "core/TextDescriptions.h"
#include "ui/DialogWidgets.h"
#include "ui/Forms.h"
#include "ui/GameText.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace orrelis {

namespace {

constexpr QSize ClientSize{255, 425};

} // namespace

TFormAddWare::TFormAddWare(const TextDescriptions& texts, QWidget* parent) : QDialog(parent), texts(texts) {
    setObjectName(QStringLiteral("FormAddWare"));
    setWindowTitle(tr("Выбор товаров"));
    setFont(FieldFont()); // the buttons in the fields' face
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    move(WindowPosition::FormAddWare);

    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(4, 4, 4, 4);
    WaresListBox = new QListWidget(panel);
    WaresListBox->setObjectName(QStringLiteral("WaresListBox"));
    WaresListBox->setFont(FieldFont());
    // The list fills the window; the names fit its width, so that it needs no horizontal scroll bar.
    WaresListBox->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    WaresListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panelLayout->addWidget(WaresListBox);

    const DialogButtons buttons = MakeDialogButtons(this);
    OKBitBtn = buttons.OKBitBtn;
    CancelBitBtn = buttons.CancelBitBtn;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel, 1);
    layout->addLayout(ButtonRow(buttons));
    FixClientSize(this, ClientSize);
}

void TFormAddWare::Open(WarePickRequest& request) {
    FormShow(request);
    const int result = ExecWithFocusOn(this, WaresListBox);
    FormHide(request, result == QDialog::Accepted);
}

void TFormAddWare::FormShow(const WarePickRequest& request) {
    WaresListBox->clear();
    itemWares = PickableWares();
    for (std::uint8_t ware : itemWares) {
        auto* item = new QListWidgetItem(FromGameText(WareLabel(texts, ware)), WaresListBox);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    if (WaresListBox->count() > 0)
        WaresListBox->setCurrentRow(0);
    // The window is as wide as the longest name needs, and no narrower than its definition.
    QStyleOptionViewItem option;
    option.initFrom(WaresListBox);
    int widest = 0;
    for (int i = 0; i < WaresListBox->count(); ++i)
        widest = std::max(
            widest, WaresListBox->itemDelegate()->sizeHint(option, WaresListBox->model()->index(i, 0)).width());
    WaresListBox->setMinimumWidth(widest + WaresListBox->verticalScrollBar()->sizeHint().width() +
                                  2 * WaresListBox->frameWidth());
    FixClientSize(this, ClientSize);
    const std::size_t count = std::min<std::size_t>(request.Count, request.WareNumbers.size());
    for (std::size_t k = 0; k < count; ++k) {
        // Numbers that are no ware have no item and are left out.
        const auto found = std::find(itemWares.begin(), itemWares.end(), request.WareNumbers[k]);
        if (found != itemWares.end())
            WaresListBox->item(static_cast<int>(found - itemWares.begin()))->setCheckState(Qt::Checked);
    }
}

void TFormAddWare::FormHide(WarePickRequest& request, bool ok) {
    if (!ok) {
        request.Relation = 0;
        return;
    }
    request.Count = 0;
    for (int i = 0; i < WaresListBox->count() && request.Count < request.WareNumbers.size(); ++i) {
        if (WaresListBox->item(i)->checkState() == Qt::Checked)
            request.WareNumbers[request.Count++] = itemWares[static_cast<std::size_t>(i)];
    }
}

} // namespace orrelis
