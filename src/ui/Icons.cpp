#include "ui/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace orrelis {

namespace {

void Page(QPainter& p, QRectF r) {
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
}

void Floppy(QPainter& p) {
    p.setPen(QPen(QColor(20, 40, 90), 1));
    p.setBrush(QColor(50, 90, 170));
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(4.5, 9.5, 7, 5));
}

void Paint(const QString& name, QPainter& p) {
    if (name == QLatin1String("FileOpenItem")) {
        p.setPen(QPen(QColor(120, 90, 10), 1));
        p.setBrush(QColor(240, 200, 70));
        p.drawRect(QRectF(1.5, 4.5, 13, 9));
        p.drawRect(QRectF(1.5, 2.5, 5, 2));
        p.setBrush(QColor(255, 225, 120));
        QPainterPath flap;
        flap.moveTo(3.5, 7.5);
        flap.lineTo(15.5, 7.5);
        flap.lineTo(13.5, 13.5);
        flap.lineTo(1.5, 13.5);
        flap.closeSubpath();
        p.drawPath(flap);
    } else if (name == QLatin1String("FileSaveItem")) {
        Floppy(p);
    } else if (name == QLatin1String("FileSaveAsItem")) {
        Floppy(p);
        p.setPen(QPen(QColor(200, 30, 30), 2));
        p.drawLine(QPointF(9, 15), QPointF(15, 9));
    } else if (name == QLatin1String("EditNewItem")) {
        Page(p, QRectF(2.5, 1.5, 10, 13));
        p.setPen(QPen(QColor(0, 140, 0), 2));
        p.drawLine(QPointF(11, 7), QPointF(11, 15));
        p.drawLine(QPointF(7, 11), QPointF(15, 11));
    } else if (name == QLatin1String("EditCutItem")) {
        p.setPen(QPen(QColor(40, 40, 40), 1.2));
        p.drawLine(QPointF(4, 1), QPointF(10, 11));
        p.drawLine(QPointF(12, 1), QPointF(6, 11));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(170, 20, 20), 1.5));
        p.drawEllipse(QRectF(2, 10, 4.5, 4.5));
        p.drawEllipse(QRectF(9.5, 10, 4.5, 4.5));
    } else if (name == QLatin1String("EditCopyItem")) {
        Page(p, QRectF(1.5, 1.5, 8, 10));
        Page(p, QRectF(6.5, 4.5, 8, 10));
    } else if (name == QLatin1String("EditPasteItem")) {
        p.setPen(QPen(QColor(90, 60, 20), 1));
        p.setBrush(QColor(190, 140, 70));
        p.drawRect(QRectF(1.5, 2.5, 10, 12));
        p.setBrush(QColor(150, 150, 150));
        p.drawRect(QRectF(4.5, 1.5, 4, 2));
        Page(p, QRectF(7.5, 6.5, 7, 8));
    } else if (name == QLatin1String("EditDeleteItem")) {
        p.setPen(QPen(QColor(200, 20, 20), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
    } else if (name == QLatin1String("EditSectorItem")) {
        p.setPen(QPen(QColor(0, 128, 0), 1));
        p.setBrush(QColor(255, 128, 128));
        p.drawRect(QRectF(1.5, 1.5, 11, 11));
        p.setPen(QPen(QColor(0, 0, 128), 2));
        p.drawLine(QPointF(7, 14), QPointF(15, 6));
    } else if (name == QLatin1String("EditPropertyItem")) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 90, 190));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(QPen(Qt::white, 2));
        p.drawPoint(QPointF(8, 4.5));
        p.drawLine(QPointF(8, 7), QPointF(8, 12));
    }
}

} // namespace

QIcon EditorIcon(const QString& actionName) {
    static const QStringList drawn = {"FileOpenItem",   "FileSaveItem",    "FileSaveAsItem", "EditNewItem",
                                      "EditCutItem",    "EditCopyItem",    "EditPasteItem",  "EditDeleteItem",
                                      "EditSectorItem", "EditPropertyItem"};
    if (!drawn.contains(actionName))
        return {};
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        Paint(actionName, p);
    }
    return QIcon(pixmap);
}

} // namespace orrelis
