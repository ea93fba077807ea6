#include "ui/GalaxyMapWidget.h"

#include "view/GalaxyMap.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace orrelis {

QFont MonospaceFont(const QString& family, int cellHeight) {
    QFont font(family);
    if (!QFontDatabase::families().contains(family, Qt::CaseInsensitive))
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(cellHeight);
    // A fallback face may be taller than the cell for the same pixel size; shrink it until it fits.
    for (int size = cellHeight; size > 6 && QFontMetrics(font).height() > cellHeight; --size)
        font.setPixelSize(size - 1);
    return font;
}

GalaxyMapWidget::GalaxyMapWidget(QWidget* parent)
    : QWidget(parent), canvas_(MapImageWidth, MapImageHeight, MapWhite),
      headerFont_(MonospaceFont(QStringLiteral("Lucida Console"), 16)) {
    setObjectName(QStringLiteral("Image1"));
    setFixedSize(MapImageWidth, MapImageHeight);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor GalaxyMapWidget::PixelAt(int x, int y) const {
    const Rgb c = canvas_.Pixel(x, y);
    return QColor(c.R, c.G, c.B);
}

void GalaxyMapWidget::SetOutlines(std::vector<MapOutline> outlines) {
    if (outlines == outlines_)
        return;
    outlines_ = std::move(outlines);
    update();
}

void GalaxyMapWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QImage image(reinterpret_cast<const uchar*>(canvas_.Pixels().data()), canvas_.Width(),
                       canvas_.Height(), canvas_.Width() * 4, QImage::Format_RGB32);
    painter.drawImage(0, 0, image);
    for (const MapOutline& o : outlines_) {
        const QColor colour(o.Colour.R, o.Colour.G, o.Colour.B);
        const int w = o.Right - o.Left + 1, h = o.Bottom - o.Top + 1;
        painter.fillRect(o.Left, o.Top, w, MarkWidth, colour);
        painter.fillRect(o.Left, o.Bottom - MarkWidth + 1, w, MarkWidth, colour);
        painter.fillRect(o.Left, o.Top, MarkWidth, h, colour);
        painter.fillRect(o.Right - MarkWidth + 1, o.Top, MarkWidth, h, colour);
    }
    painter.setFont(headerFont_);
    const QFontMetrics metrics(headerFont_);
    for (const TextDraw& text : canvas_.Texts) {
        const QString s = QString::fromUtf8(text.Text);
        const QRect box(text.X, text.Y, metrics.horizontalAdvance(s), std::min(metrics.height(), 16));
        if (text.Opaque)
            painter.fillRect(box, QColor(text.Background.R, text.Background.G, text.Background.B));
        painter.setPen(QColor(text.Colour.R, text.Colour.G, text.Colour.B));
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, s);
    }
    emit painted();
}

void GalaxyMapWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        emit mousePressed(event->position().toPoint(), event->button(), event->modifiers());
}

void GalaxyMapWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // The toolkit reports the second press of a quick double click as this event alone. A second right
    // press is still a press of its own: a quick second Ctrl and right click closes the gate it opened.
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    else if (event->button() == Qt::RightButton)
        emit mousePressed(event->position().toPoint(), event->button(), event->modifiers());
}

void GalaxyMapWidget::keyPressEvent(QKeyEvent* event) {
    emit keyPressed(event->key(), event->modifiers());
}

} // namespace orrelis
