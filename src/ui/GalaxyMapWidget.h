#pragma once

#include "view/Canvas.h"
#include "view/CompareMarks.h"

#include <QFont>
#include <QWidget>

#include <vector>

namespace orrelis {

// The galaxy map picture (`Image1` of the main window): shows the canvas that the map painter of the
// view layer draws, and paints the header digits over it in a monospace face. It keeps no map state
// of its own; mouse and key events go to the main window, which owns the selection.
class GalaxyMapWidget : public QWidget {
    Q_OBJECT
public:
    explicit GalaxyMapWidget(QWidget* parent = nullptr);

    Canvas& MapCanvas() { return canvas_; }
    const Canvas& MapCanvas() const { return canvas_; }
    // The canvas changed: show it again.
    void CanvasChanged() { update(); }

    // Outlines drawn over the map (the compare window's marks); empty for none.
    void SetOutlines(std::vector<MapOutline> outlines);
    const std::vector<MapOutline>& Outlines() const { return outlines_; }

    // The colour shown at a pixel of the picture (the canvas, without the header digits).
    QColor PixelAt(int x, int y) const;

signals:
    void mousePressed(QPoint position, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void doubleClicked();
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);
    void painted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Canvas canvas_;
    QFont headerFont_;
    std::vector<MapOutline> outlines_;
};

// "Lucida Console" where the system has it, else the system's fixed-width face, sized so that a
// character cell is `cellHeight` pixels high.
QFont MonospaceFont(const QString& family, int cellHeight);

} // namespace orrelis
