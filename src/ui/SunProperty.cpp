#include "ui/SunProperty.h"

#include "ui/Forms.h"

#include <QColorDialog>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace orrelis {

namespace {

constexpr int SwatchSize = 81;

// The 24-bit colour of the game's files keeps red in the low byte.
std::uint32_t ColourValue(const SunRecord& sun) {
    return (sun.ColorRed & 0xFFu) + 256u * (sun.ColorGreen & 0xFFu) + 65536u * (sun.ColorBlue & 0xFFu);
}

} // namespace

TFormSun::TFormSun(QWidget* parent) : TObjectDialog(tr("Свойства солнца"), WindowPosition::FormSun, parent) {
    setObjectName(QStringLiteral("FormSun"));
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(panel);

    static_cast<CoordinateFields&>(*this) = AddCoordinateFields(grid, 0, 1000, panel);

    ColorRedLabel = MakeLabel(QStringLiteral("Red"), panel);
    ColorGreenLabel = MakeLabel(QStringLiteral("Green"), panel);
    ColorBlueLabel = MakeLabel(QStringLiteral("Blue"), panel);
    ColorRed = new SpinEdit(0, 255, 1, 3, panel);
    ColorGreen = new SpinEdit(0, 255, 1, 3, panel);
    ColorBlue = new SpinEdit(0, 255, 1, 3, panel);
    ColorRed->setObjectName(QStringLiteral("ColorRed"));
    ColorGreen->setObjectName(QStringLiteral("ColorGreen"));
    ColorBlue->setObjectName(QStringLiteral("ColorBlue"));
    QLabel* labels[] = {ColorRedLabel, ColorGreenLabel, ColorBlueLabel};
    SpinEdit* fields[] = {ColorRed, ColorGreen, ColorBlue};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(labels[i], 3 + i, 0);
        grid->addWidget(fields[i], 3 + i, 1);
        labels[i]->setBuddy(fields[i]);
    }

    Panel2 = new QFrame(panel);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2->setFixedSize(SwatchSize + 4, SwatchSize + 4);
    Image1 = new QLabel(Panel2);
    Image1->setGeometry(2, 2, SwatchSize, SwatchSize);
    Image1->setToolTip(tr("Двойной щелчок — выбор цвета"));
    Image1->installEventFilter(this);
    grid->addWidget(Panel2, 3, 2, 3, 1, Qt::AlignCenter);
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(MakeButtonRow());
    FixClientSize(this, QSize(348, 233));

    ConnectCoordinateHandlers(this);
    connect(ColorRed, &SpinEdit::TextChanged, this, &TFormSun::ColorRedChange);
    connect(ColorGreen, &SpinEdit::TextChanged, this, &TFormSun::ColorGreenChange);
    connect(ColorBlue, &SpinEdit::TextChanged, this, &TFormSun::ColorBlueChange);

    ColorDialog1 = [this](QColor& colour) {
        const QColor chosen = QColorDialog::getColor(colour, this);
        if (!chosen.isValid())
            return false;
        colour = chosen;
        return true;
    };
    UpdateColourSwatch();
}

void TFormSun::FormShow(const ObjectDialogProtocol& exchange) {
    workingSector = exchange.DialogSector;
    const std::size_t entry = EditedEntry(exchange.DialogObjectNumber, workingSector.Suns.Count);
    workingSun = workingSector.Suns.Contains(entry) ? workingSector.Suns.at(entry) : SunRecord{};
    setWindowTitle(tr("Солнце (ID %1)").arg(workingSun.Number));
    KoordX->ShowValue(workingSun.X);
    KoordY->ShowValue(workingSun.Y);
    KoordZ->ShowValue(workingSun.Z);
    // Setting the fields runs their change handlers; read the stored values first, since each handler
    // writes its own component.
    const SunRecord sun = workingSun;
    ColorRed->ShowValue(sun.ColorRed);
    ColorGreen->ShowValue(sun.ColorGreen);
    ColorBlue->ShowValue(sun.ColorBlue);
    ColorRedChange();
    ColorGreenChange();
    ColorBlueChange();
}

void TFormSun::FormHide(ObjectDialogProtocol& exchange, bool ok) {
    exchange.DialogObjectNumber = 0;
    if (!ok || !workingSector.Suns.Contains(workingSun.Number))
        return;
    KoordXChange();
    KoordYChange();
    KoordZChange();
    ColorRedChange();
    ColorGreenChange();
    ColorBlueChange();
    workingSector.Suns.at(workingSun.Number) = workingSun;
    exchange.DialogSector = workingSector;
    exchange.DialogObjectNumber = workingSun.Number;
}

void TFormSun::KoordXChange() {
    workingSun.X = ApplyCoordinate(KoordX);
}
void TFormSun::KoordYChange() {
    workingSun.Y = ApplyCoordinate(KoordY);
}
void TFormSun::KoordZChange() {
    workingSun.Z = ApplyCoordinate(KoordZ);
}

void TFormSun::ColourChange(SpinEdit* field, std::uint16_t& component) {
    if (field->TextEmpty())
        field->ShowValue(0);
    component = static_cast<std::uint16_t>(field->TypedValue());
    UpdateColourSwatch();
}

void TFormSun::ColorRedChange() {
    ColourChange(ColorRed, workingSun.ColorRed);
}
void TFormSun::ColorGreenChange() {
    ColourChange(ColorGreen, workingSun.ColorGreen);
}
void TFormSun::ColorBlueChange() {
    ColourChange(ColorBlue, workingSun.ColorBlue);
}

void TFormSun::Image1DblClick() {
    const std::uint32_t value = ColourValue(workingSun);
    QColor colour(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    if (!ColorDialog1 || !ColorDialog1(colour))
        return;
    const std::uint32_t chosen = static_cast<std::uint32_t>(colour.red()) +
                                 256u * static_cast<std::uint32_t>(colour.green()) +
                                 65536u * static_cast<std::uint32_t>(colour.blue());
    workingSun.ColorBlue = static_cast<std::uint16_t>(chosen / 65536);
    workingSun.ColorGreen = static_cast<std::uint16_t>(chosen % 65536 / 256);
    workingSun.ColorRed = static_cast<std::uint16_t>(chosen % 256);
    const SunRecord sun = workingSun;
    ColorRed->ShowValue(sun.ColorRed);
    ColorGreen->ShowValue(sun.ColorGreen);
    ColorBlue->ShowValue(sun.ColorBlue);
    workingSun.ColorRed = sun.ColorRed;
    workingSun.ColorGreen = sun.ColorGreen;
    workingSun.ColorBlue = sun.ColorBlue;
    UpdateColourSwatch();
}

void TFormSun::UpdateColourSwatch() {
    const std::uint32_t value = ColourValue(workingSun);
    QPixmap swatch(SwatchSize, SwatchSize);
    swatch.fill(QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF));
    Image1->setPixmap(swatch);
}

bool TFormSun::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image1 && event->type() == QEvent::MouseButtonDblClick) {
        Image1DblClick();
        return true;
    }
    return TObjectDialog::eventFilter(watched, event);
}

} // namespace orrelis
