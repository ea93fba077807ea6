#include "ui/DialogWidgets.h"

#include "view/ObjectDialogRules.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace orrelis {

SpinEdit::SpinEdit(int minimum, int maximum, int step, int maxLength, QWidget* parent) : QSpinBox(parent) {
    setRange(minimum, maximum);
    setSingleStep(step);
    setKeyboardTracking(true);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setFont(FieldFont());
    lineEdit()->setMaxLength(maxLength);
    // Typing changes the text field; the spin arrows change the value with the field's signals held back.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { emit TextChanged(); });
    connect(this, &QSpinBox::valueChanged, this, [this] { emit TextChanged(); });
}

bool SpinEdit::TextEmpty() const {
    return lineEdit()->text().isEmpty();
}

int SpinEdit::TypedValue() const {
    return valueFromText(lineEdit()->text());
}

void SpinEdit::ShowValue(int newValue) {
    setValue(newValue);
    const QString text = textFromValue(value());
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
}

void SpinEdit::LimitTypedLength(int length) {
    typedLength = length;
}

QValidator::State SpinEdit::validate(QString& input, int&) const {
    if (typedLength > 0 && input.size() > typedLength && input != textFromValue(value()))
        return QValidator::Invalid;
    if (input.isEmpty() || (input == QLatin1String("-") && minimum() < 0))
        return QValidator::Intermediate;
    static const QRegularExpression signedNumber(QStringLiteral("^-?[0-9]+$"));
    static const QRegularExpression unsignedNumber(QStringLiteral("^[0-9]+$"));
    const QRegularExpression& pattern = minimum() < 0 ? signedNumber : unsignedNumber;
    return pattern.match(input).hasMatch() ? QValidator::Acceptable : QValidator::Invalid;
}

int SpinEdit::valueFromText(const QString& text) const {
    QString typed = text;
    int pos = 0;
    if (validate(typed, pos) != QValidator::Acceptable)
        return value();
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    if (!ok) // more digits than 64 bits hold: the sign says which limit is meant
        return text.startsWith(QLatin1Char('-')) ? minimum() : maximum();
    return static_cast<int>(ClampToRange(number, minimum(), maximum()));
}

// Plain digits whatever the locale, as the game's files and the validator have them.
QString SpinEdit::textFromValue(int number) const {
    return QString::number(number);
}

void SpinEdit::focusInEvent(QFocusEvent* event) {
    QSpinBox::focusInEvent(event);
    emit Entered();
}

void SpinEdit::focusOutEvent(QFocusEvent* event) {
    // An empty field counts as 0 (the low limit where 0 is out of range); the spin box itself would put
    // back the previous value.
    if (TextEmpty())
        ShowValue(static_cast<int>(ClampToRange(0, minimum(), maximum())));
    QSpinBox::focusOutEvent(event);
    emit Left();
}

namespace {

constexpr int TextPadding = 2; // between a label's frame and its text

} // namespace

ElidingLabel::ElidingLabel(QWidget* parent) : QLabel(parent) {}

QRect ElidingLabel::TextRect() const {
    return contentsRect().adjusted(TextPadding, 0, -TextPadding, 0);
}

QString ElidingLabel::ShownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, TextRect().width());
}

int ElidingLabel::WidthFor(const QString& shown) const {
    return fontMetrics().horizontalAdvance(shown) + 2 * (frameWidth() + TextPadding) + 1;
}

void ElidingLabel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    style()->drawItemText(&painter, TextRect(), static_cast<int>(alignment()), palette(), isEnabled(),
                          ShownText(), foregroundRole());
}

namespace {

// The faces that the dialogs name are not free; metric-compatible free faces stand in for them, so that
// every text fits the room its window gives it. "Tahoma" comes from the Wine fonts package, which keeps
// it outside the folders that fontconfig searches; "Courier New" is Liberation Mono. A face that is
// missing falls back to the nearest one the system has.
void InstallSubstituteFonts() {
    static const bool installed = [] {
        for (const char* file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("Liberation Sans")});
        QFont::insertSubstitutions(QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono")});
        return true;
    }();
    (void)installed;
}

} // namespace

QFont LabelFont() {
    InstallSubstituteFonts();
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::Monospace);
    return font;
}

QFont FieldFont() {
    InstallSubstituteFonts();
    QFont font(QStringLiteral("Tahoma"), 9);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QLabel* MakeLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(LabelFont());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QToolButton* MakePickerButton(const QString& hint, QWidget* parent) {
    // A list with a plus: the picker chooses what the list holds.
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setPen(QPen(QColor(0, 0, 128), 1));
        for (int y = 3; y <= 12; y += 3)
            painter.drawLine(1, y, 8, y);
        painter.fillRect(11, 5, 2, 8, QColor(0, 128, 0));
        painter.fillRect(8, 8, 8, 2, QColor(0, 128, 0));
    }
    auto* button = new QToolButton(parent);
    button->setIcon(QIcon(picture));
    button->setToolTip(hint);
    button->setFixedSize(40, 25);
    return button;
}

TObjectDialog::TObjectDialog(const QString& caption, QPoint position, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    move(position);
    // The buttons and the pages' tabs in the fields' face, as everything else but the labels.
    setFont(FieldFont());
    const DialogButtons buttons = MakeDialogButtons(this);
    OKBitBtn = buttons.OKBitBtn;
    CancelBitBtn = buttons.CancelBitBtn;
}

namespace {

// Gives the dialog's two buttons their icons when the dialog is polished, as it is first shown, before
// its layout is worked out. Every dialog shows the same two icons of the style, and the first lookup
// searches the icon themes on disk: they are looked up once for the whole run (and kept to its very end,
// past the application object), and not before a dialog is shown, so that the main window's first
// paint does not wait for them.
class ButtonIcons : public QObject {
public:
    ButtonIcons(QDialog* dialog, QPushButton* ok, QPushButton* cancel)
        : QObject(dialog), ok_(ok), cancel_(cancel) {
        dialog->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish) {
            QStyle* style = static_cast<QWidget*>(watched)->style();
            static const QIcon* const okIcon = new QIcon(style->standardIcon(QStyle::SP_DialogOkButton));
            static const QIcon* const cancelIcon =
                new QIcon(style->standardIcon(QStyle::SP_DialogCancelButton));
            ok_->setIcon(*okIcon);
            cancel_->setIcon(*cancelIcon);
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QPushButton* const ok_;
    QPushButton* const cancel_;
};

} // namespace

DialogButtons MakeDialogButtons(QDialog* dialog) {
    DialogButtons buttons;
    buttons.OKBitBtn = new QPushButton(QStringLiteral("OK"), dialog);
    buttons.OKBitBtn->setObjectName(QStringLiteral("OKBitBtn"));
    buttons.OKBitBtn->setDefault(true);
    buttons.CancelBitBtn = new QPushButton(TObjectDialog::tr("Отмена"), dialog);
    buttons.CancelBitBtn->setObjectName(QStringLiteral("CancelBitBtn"));
    QObject::connect(buttons.OKBitBtn, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(buttons.CancelBitBtn, &QPushButton::clicked, dialog, &QDialog::reject);
    new ButtonIcons(dialog, buttons.OKBitBtn, buttons.CancelBitBtn);
    return buttons;
}

QLayout* ButtonRow(const DialogButtons& buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(buttons.OKBitBtn);
    row->addWidget(buttons.CancelBitBtn);
    return row;
}

void SetTabChain(std::initializer_list<QWidget*> controls) {
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

namespace {

// Showing a window clears its mark of a keyboard focus change: a hidden window takes it when it is shown.
class MarkKeyboardFocusOnShow : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            static_cast<QWidget*>(watched)->setAttribute(Qt::WA_KeyboardFocusChange);
            deleteLater();
        }
        return false;
    }
};

} // namespace

void FocusVisibly(QWidget* control) {
    control->setFocus(Qt::TabFocusReason);
    QWidget* window = control->window();
    if (window->isVisible())
        window->setAttribute(Qt::WA_KeyboardFocusChange);
    else
        window->installEventFilter(new MarkKeyboardFocusOnShow(window));
}

int ExecWithFocusOn(QDialog* dialog, QWidget* firstField) {
    FocusVisibly(firstField);
    return dialog->exec();
}

void TObjectDialog::Open(ObjectDialogProtocol& exchange) {
    FormShow(exchange);
    const int result = ExecWithFocusOn(this, KoordX);
    FormHide(exchange, result == QDialog::Accepted);
}

QLayout* TObjectDialog::MakeButtonRow() {
    return ButtonRow({OKBitBtn, CancelBitBtn});
}

namespace {

class NarrowTabStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        constexpr int TabPadding = 10; // beside the text, both sides together
        return metric == PM_TabBarTabHSpace ? TabPadding : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

void UseNarrowTabs(QTabWidget* pages) {
    auto* style = new NarrowTabStyle;
    style->setParent(pages);
    pages->tabBar()->setStyle(style);
    pages->setUsesScrollButtons(false); // every tab stays in sight
}

void FixClientSize(QDialog* dialog, QSize definition) {
    constexpr int OuterMargin = 4; // between the window's edge and its panels
    constexpr int InnerMargin = 6; // inside a panel or a page
    for (QLayout* layout : dialog->findChildren<QLayout*>()) {
        const bool outer = layout == dialog->layout();
        // Rows of buttons and other layouts nested in a layout keep no margin of their own; a margin
        // already smaller stays.
        if (!outer && !(layout->parentWidget() && layout->parentWidget()->layout() == layout))
            continue;
        const int margin = std::min(layout->contentsMargins().left(), outer ? OuterMargin : InnerMargin);
        layout->setContentsMargins(margin, margin, margin, margin);
    }
    if (dialog->layout())
        dialog->layout()->activate();
    dialog->setFixedSize(dialog->sizeHint().expandedTo(definition));
}

std::size_t TObjectDialog::EditedEntry(std::uint16_t dialogObjectNumber, std::size_t count) {
    return dialogObjectNumber == 0 ? count : dialogObjectNumber;
}

CoordinateFields AddCoordinateFields(QGridLayout* grid, int firstRow, int step, QWidget* parent) {
    CoordinateFields fields;
    // The first label is written with the Cyrillic letter Х, as the game's own texts have it.
    fields.KoordXLabel = MakeLabel(TObjectDialog::tr("Координата Х"), parent);
    fields.KoordYLabel = MakeLabel(TObjectDialog::tr("Координата Y"), parent);
    fields.KoordZLabel = MakeLabel(TObjectDialog::tr("Координата Z"), parent);
    // Eleven characters hold the lowest coordinate, −2147000000.
    fields.KoordX = new SpinEdit(-CoordinateLimit, CoordinateLimit, step, 11, parent);
    fields.KoordY = new SpinEdit(-CoordinateLimit, CoordinateLimit, step, 11, parent);
    fields.KoordZ = new SpinEdit(-CoordinateLimit, CoordinateLimit, step, 11, parent);
    fields.KoordX->setObjectName(QStringLiteral("KoordX"));
    fields.KoordY->setObjectName(QStringLiteral("KoordY"));
    fields.KoordZ->setObjectName(QStringLiteral("KoordZ"));
    QLabel* labels[] = {fields.KoordXLabel, fields.KoordYLabel, fields.KoordZLabel};
    SpinEdit* edits[] = {fields.KoordX, fields.KoordY, fields.KoordZ};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(labels[i], firstRow + i, 0);
        grid->addWidget(edits[i], firstRow + i, 1);
        labels[i]->setBuddy(edits[i]);
    }
    return fields;
}

std::int32_t ApplyCoordinate(SpinEdit* field) {
    if (field->TextEmpty())
        field->ShowValue(0);
    const std::int32_t snapped = SnapCoordinate(field->TypedValue());
    field->ShowValue(snapped);
    return snapped;
}

} // namespace orrelis
