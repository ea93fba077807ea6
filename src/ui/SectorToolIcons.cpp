#include "ui/SectorToolIcons.h"

#include "ui/SectorCanvas.h"
#include "view/SectorIcons.h"

#include <QPainter>
#include <QPixmap>

#include <functional>

namespace orrelis {

namespace {

QIcon DrawnIcon(const std::function<void(QPainter&)>& draw) {
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return QIcon(picture);
}

} // namespace

QIcon SectorObjectIcon(std::uint16_t kind) {
    SectorRecord sample = NewSectorRecord();
    StationRecord station;
    station.CallKind = 5;
    station.StationType = 208;
    station.Race = 1;
    sample.Stations.Append(station);
    ShipRecord ship;
    ship.ShipType = ShipM3;
    ship.ShownRace = 1;
    sample.Ships.Append(ship);
    Canvas canvas(24, 24, SectorBackground);
    PaintIcon(canvas, ViewItem{0, 0, 0, kind, 1, HitSizeOf(kind)}, sample, 12, 12);
    return QIcon(QPixmap::fromImage(CanvasImage(canvas).copy()));
}

QIcon SectorPlaneIcon(bool showXY) {
    const QString text = showXY ? QStringLiteral("XY") : QStringLiteral("XZ");
    return DrawnIcon([&](QPainter& p) {
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(0, 0, 128));
        p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, text);
    });
}

QIcon SectorScaleIcon(bool closer) {
    return DrawnIcon([&](QPainter& p) {
        p.setPen(QPen(QColor(0, 0, 128), 2));
        p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
        p.drawLine(QPointF(15, 15), QPointF(21, 21));
        p.setPen(QPen(QColor(0, 0, 128), 1.5));
        p.drawLine(QPointF(7, 10), QPointF(13, 10));
        if (closer)
            p.drawLine(QPointF(10, 7), QPointF(10, 13));
    });
}

QIcon SectorCentreIcon() {
    return DrawnIcon([](QPainter& p) {
        p.setPen(QPen(QColor(0, 0, 128), 1.5));
        p.drawEllipse(QPointF(12, 12), 7, 7);
        p.drawLine(QPointF(12, 2), QPointF(12, 22));
        p.drawLine(QPointF(2, 12), QPointF(22, 12));
    });
}

QIcon SectorDeleteIcon() {
    return DrawnIcon([](QPainter& p) {
        p.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
    });
}

} // namespace orrelis
