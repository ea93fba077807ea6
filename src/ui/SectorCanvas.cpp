#include "ui/SectorCanvas.h"

#include "ui/DialogWidgets.h"
#include "view/SectorIcons.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace orrelis {

namespace {

// The scroll box's size when the window has its first size; it grows and shrinks with the window.
constexpr QSize ScrollBoxSize{701, 501};
constexpr QSize ScrollBoxMinimumSize{160, 120};
constexpr int StatusBarHeight = 26;
// The coordinate panels are as wide as their widest value needs (0 here), the description takes the rest.
constexpr int PanelWidths[SectorCanvas::PanelCount] = {0, 0, 0, 20, 30, 5, 0};
const QString WidestCoordinate = QStringLiteral("-2147000000");
constexpr bool PanelBevelled[SectorCanvas::PanelCount] = {true, true, true, false, true, false, true};
constexpr bool PanelRightAligned[SectorCanvas::PanelCount] = {true, true, true, false, true, false, false};

} // namespace

QImage CanvasImage(const Canvas& canvas) {
    return QImage(reinterpret_cast<const uchar*>(canvas.Pixels().data()), canvas.Width(), canvas.Height(),
                  canvas.Width() * 4, QImage::Format_RGB32);
}

// ---- The picture ----------------------------------------------------------------------------------------

SectorImage::SectorImage(QWidget* parent)
    : QWidget(parent), canvas_(SectorPictureSize, SectorPictureSize, SectorBackground) {
    setObjectName(QStringLiteral("Image1"));
    setFixedSize(SectorPictureSize, SectorPictureSize);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

QColor SectorImage::PixelAt(int x, int y) const {
    const Rgb c = canvas_.Pixel(x, y);
    return QColor(c.R, c.G, c.B);
}

void SectorImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, CanvasImage(canvas_));
}

void SectorImage::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(event->position().toPoint());
}

void SectorImage::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(event->button(), event->position().toPoint(), event->modifiers());
}

void SectorImage::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseReleased(event->button(), event->position().toPoint());
}

void SectorImage::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit doubleClicked(event->position().toPoint());
    else
        emit mousePressed(event->button(), event->position().toPoint(), event->modifiers());
}

void SectorImage::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Mouse)
        emit contextMenuRequested(event->pos());
}

void SectorImage::wheelEvent(QWheelEvent* event) {
    // One notch is 120; touch pads send smaller steps, which add up to notches.
    wheelRest_ += event->angleDelta().y();
    const int steps = wheelRest_ / 120;
    wheelRest_ -= steps * 120;
    if (steps != 0)
        emit wheelTurned(steps, event->position().toPoint());
    event->accept();
}

// ---- The scroll box -------------------------------------------------------------------------------------

SectorScrollBox::SectorScrollBox(QWidget* parent) : QScrollArea(parent) {
    const auto remember = [this] {
        if (!resizing_)
            middle_ = QPoint(horizontalScrollBar()->value() + viewport()->width() / 2,
                             verticalScrollBar()->value() + viewport()->height() / 2);
    };
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, remember);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, remember);
}

bool SectorScrollBox::event(QEvent* event) {
    if (event->type() != QEvent::Resize)
        return QScrollArea::event(event);
    // The viewport and the scroll bars' ranges follow the new size first.
    resizing_ = true;
    const bool handled = QScrollArea::event(event);
    if (middle_) {
        horizontalScrollBar()->setValue(middle_->x() - viewport()->width() / 2);
        verticalScrollBar()->setValue(middle_->y() - viewport()->height() / 2);
    }
    resizing_ = false;
    return handled;
}

// ---- The canvas -----------------------------------------------------------------------------------------

SectorCanvas::SectorCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SectorCanvas"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ScrollBoxSector = new SectorScrollBox(this);
    ScrollBoxSector->setObjectName(QStringLiteral("ScrollBoxSector"));
    ScrollBoxSector->setMinimumSize(ScrollBoxMinimumSize);
    ScrollBoxSector->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A box larger than the picture shows all of it in its middle, on the colour of empty space.
    ScrollBoxSector->setAlignment(Qt::AlignCenter);
    QPalette space = ScrollBoxSector->viewport()->palette();
    space.setColor(QPalette::Window, QColor(SectorBackground.R, SectorBackground.G, SectorBackground.B));
    ScrollBoxSector->viewport()->setPalette(space);
    ScrollBoxSector->viewport()->setBackgroundRole(QPalette::Window);
    ScrollBoxSector->viewport()->setAutoFillBackground(true);
    ScrollBoxSector->setFocusPolicy(Qt::NoFocus);
    ScrollBoxSector->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ScrollBoxSector->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Image1 = new SectorImage;
    ScrollBoxSector->setWidget(Image1);
    layout->addWidget(ScrollBoxSector);
    layout->addWidget(CreateStatusBar());
}

QWidget* SectorCanvas::CreateStatusBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setFixedHeight(StatusBarHeight);
    bar->setFont(FieldFont()); // narrow enough for a description with three coordinates
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    for (int k = 0; k < PanelCount; ++k) {
        auto* panel = new ElidingLabel(bar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(k));
        panel->setFrameStyle(PanelBevelled[k] ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
        panel->setAlignment((PanelRightAligned[k] ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        if (k == DescriptionPanel) // the free width, whatever the text asks for
            panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        else
            panel->setFixedWidth(PanelWidths[k] > 0 ? PanelWidths[k] : panel->WidthFor(WidestCoordinate));
        statusPanels_[std::size_t(k)] = panel;
        row->addWidget(panel, k == DescriptionPanel ? 1 : 0);
    }
    statusPanels_[3]->setText(QStringLiteral("ID"));
    return bar;
}

void SectorCanvas::Paint(const SectorViewState& view, const SectorRecord& sector) {
    RedrawSector(Image1->PictureCanvas(), view, sector);
    Image1->CanvasChanged();
}

QSize SectorCanvas::sizeHint() const {
    return {ScrollBoxSize.width(), ScrollBoxSize.height() + StatusBarHeight};
}

void SectorCanvas::Centre() {
    const QSize grown = ScrollBoxSector->size() - ScrollBoxSize;
    const SectorPlacement centred =
        CentredPlacement(DefaultScaleLevel, Viewport(), grown.width(), grown.height());
    ScrollTo(centred.ScrollX, centred.ScrollY);
}

SectorViewport SectorCanvas::Viewport() const {
    const QSize size = ScrollBoxSector->viewport()->size();
    return {ScrollBoxSector->horizontalScrollBar()->value(), ScrollBoxSector->verticalScrollBar()->value(),
            size.width(), size.height()};
}

void SectorCanvas::ScrollTo(int x, int y) {
    ScrollBoxSector->horizontalScrollBar()->setValue(x);
    ScrollBoxSector->verticalScrollBar()->setValue(y);
}

void SectorCanvas::ShowMousePosition(const SectorViewState& view) {
    SetPanel(MouseXPanel, QString::number(view.MouseWorldH));
    SetPanel(MouseYPanel, view.ShowXY ? QString::number(view.MouseWorldV) : QString());
    SetPanel(MouseZPanel, view.ShowXY ? QString() : QString::number(view.MouseWorldV));
}

void SectorCanvas::ShowOverObject(bool overObject) {
    Image1->setCursor(overObject ? Qt::ArrowCursor : Qt::CrossCursor);
}

void SectorCanvas::SetPanel(int panel, const QString& text) {
    statusPanels_[std::size_t(panel)]->setText(text);
}

QString SectorCanvas::PanelText(int panel) const {
    if (panel < 0 || panel >= PanelCount)
        return {};
    return statusPanels_[std::size_t(panel)]->text();
}

} // namespace orrelis
