#pragma once

#include "ui/ObjectDialogProtocol.h"

#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QSpinBox>

#include <initializer_list>
#include <utility>

class QDialogButtonBox;
class QGridLayout;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace orrelis {

// The numeric field of the dialogs. Typing is limited to an optional minus and digits; a number beyond
// the range is taken as the nearer limit instead of being refused, and text that is no number (a lone
// minus) leaves the field at its last valid value when it loses the focus. Entering and leaving the
// field are signalled, because the dialogs apply their rules (coordinate snapping, clamping) there.
class SpinEdit : public QSpinBox {
    Q_OBJECT
public:
    SpinEdit(int minimum, int maximum, int step, int maxLength, QWidget* parent = nullptr);

    // The text field itself, open to the dialogs and tests that type into it.
    using QSpinBox::lineEdit;

    bool TextEmpty() const;
    // The value of the text as typed, held to the range; the last valid value when the text is no number.
    int TypedValue() const;
    // Sets the value and shows it, also when the value itself does not change.
    void ShowValue(int value);
    // Holds typing to fewer characters than the text field shows: a value set by the dialog is still shown
    // in full (the text field's own limit would cut it short, and the cut text would be stored on OK).
    void LimitTypedLength(int length);

signals:
    void Entered();
    void Left();
    void TextChanged();

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;
    QString textFromValue(int number) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int typedLength = 0; // 0: the text field's limit alone
};

// A label that shows as much of its text as fits: text that is too wide for it ends in "…" instead of being
// cut at an edge, so that the start of a value is always seen. text() stays the whole text.
class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidingLabel(QWidget* parent = nullptr);
    // The text as drawn.
    QString ShownText() const;
    // The width that shows `text` whole in the label's font, frame included.
    int WidthFor(const QString& text) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect TextRect() const;
};

// Labels of the dialogs are in a monospace face, fields in a plain sans-serif one.
QFont LabelFont();
QFont FieldFont();
QLabel* MakeLabel(const QString& text, QWidget* parent);
// The small picture button beside a list that opens a picker (40 x 25).
QToolButton* MakePickerButton(const QString& hint, QWidget* parent);

// The OK and "Отмена" buttons of a dialog. OK accepts and is the default button, so that Enter in a field
// confirms what was typed; "Отмена" rejects, and Esc does the same.
struct DialogButtons {
    QPushButton* OKBitBtn = nullptr;
    QPushButton* CancelBitBtn = nullptr;
};
DialogButtons MakeDialogButtons(QDialog* dialog);
// The two buttons in a right-aligned row, for the dialog's layout.
QLayout* ButtonRow(const DialogButtons& buttons);
// Gives the tabs of a page control the narrow padding of the window definitions, so that every tab stays
// in sight at the dialog's width.
void UseNarrowTabs(QTabWidget* pages);
// Fixes a dialog's client area at the size its window definition gives, with margins as small as such a
// definition has them; a dialog grows beyond it only where its texts need more room.
void FixClientSize(QDialog* dialog, QSize definition);
// Sets the Tab order of a dialog's controls to the order given.
void SetTabChain(std::initializer_list<QWidget*> controls);
// Puts the keyboard focus on a control of a dialog, marked as a keyboard focus change so that the style
// draws it: the user sees where typing will go.
void FocusVisibly(QWidget* control);
// Runs a dialog modally with the focus on its first field (FocusVisibly), whatever control had it when
// the dialog last closed.
int ExecWithFocusOn(QDialog* dialog, QWidget* firstField);

// The three coordinate rows of an object dialog (labels and fields), a base of every object dialog.
struct CoordinateFields {
    QLabel* KoordXLabel = nullptr;
    QLabel* KoordYLabel = nullptr;
    QLabel* KoordZLabel = nullptr;
    SpinEdit* KoordX = nullptr;
    SpinEdit* KoordY = nullptr;
    SpinEdit* KoordZ = nullptr;
};
// Adds the three rows to a grid from row `firstRow`.
CoordinateFields AddCoordinateFields(QGridLayout* grid, int firstRow, int step, QWidget* parent);

// The frame shared by the object dialogs: fixed position, the coordinate fields, OK and Cancel buttons,
// the modal run on the exchange with the focus on KoordX. Each dialog fills and reads its controls in
// FormShow and FormHide, which tests call directly instead of running the modal loop.
class TObjectDialog : public QDialog, public ObjectDialog, public CoordinateFields {
    Q_OBJECT
public:
    QPushButton* OKBitBtn = nullptr;
    QPushButton* CancelBitBtn = nullptr;

    void Open(ObjectDialogProtocol& exchange) override;

    virtual void FormShow(const ObjectDialogProtocol& exchange) = 0;
    // Sets DialogObjectNumber to 0 first; on OK writes the object and the whole working sector back.
    virtual void FormHide(ObjectDialogProtocol& exchange, bool ok) = 0;

protected:
    TObjectDialog(const QString& caption, QPoint position, QWidget* parent);
    // A row of the two buttons, right-aligned, for the dialog's layout.
    QLayout* MakeButtonRow();

    // Index of the entry that an exchange names: its number, or the table's count for 0.
    static std::size_t EditedEntry(std::uint16_t dialogObjectNumber, std::size_t count);

    SectorRecord workingSector;
};

// Runs a dialog's coordinate handlers (KoordXChange, ...) on entering and on leaving their fields.
template <class Dialog> void ConnectCoordinateHandlers(Dialog* dialog) {
    const std::pair<SpinEdit*, void (Dialog::*)()> handlers[] = {{dialog->KoordX, &Dialog::KoordXChange},
                                                                 {dialog->KoordY, &Dialog::KoordYChange},
                                                                 {dialog->KoordZ, &Dialog::KoordZChange}};
    for (const auto& [field, handler] : handlers) {
        QObject::connect(field, &SpinEdit::Entered, dialog, handler);
        QObject::connect(field, &SpinEdit::Left, dialog, handler);
    }
}

// The coordinate handler of the dialogs: empty text becomes 0, the value is snapped, shown and returned.
std::int32_t ApplyCoordinate(SpinEdit* field);

} // namespace orrelis
