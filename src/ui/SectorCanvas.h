#pragma once

#include "core/Universe.h"
#include "view/Canvas.h"
#include "view/SectorView.h"
#include "view/SectorViewport.h"

#include <QImage>
#include <QScrollArea>
#include <QWidget>

#include <array>
#include <optional>

class QLabel;

namespace orrelis {

// The pixels of a view canvas as an image, without a copy: valid while the canvas is.
QImage CanvasImage(const Canvas& canvas);

// The sector picture (`Image1` of the sector editor): shows the canvas that the view layer paints and
// passes the mouse on as signals, in pixels of the picture.
class SectorImage : public QWidget {
    Q_OBJECT
public:
    explicit SectorImage(QWidget* parent = nullptr);

    Canvas& PictureCanvas() { return canvas_; }
    const Canvas& PictureCanvas() const { return canvas_; }
    void CanvasChanged() { update(); }
    QColor PixelAt(int x, int y) const;

signals:
    void mouseMoved(QPoint position);
    void mousePressed(Qt::MouseButton button, QPoint position, Qt::KeyboardModifiers modifiers);
    void mouseReleased(Qt::MouseButton button, QPoint position);
    void doubleClicked(QPoint position);
    void contextMenuRequested(QPoint position);
    void wheelTurned(int steps, QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    Canvas canvas_;
    int wheelRest_ = 0;
};

// The scroll box of the sector picture: when it is resized, the picture point in its middle stays in its
// middle (as far as the picture's edges allow), so that a growing window shows more on every side.
class SectorScrollBox : public QScrollArea {
    Q_OBJECT
public:
    explicit SectorScrollBox(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;

private:
    // The picture point in the middle as the user left it: the picture's edges may stop the scroll bars
    // short of it at one size and let them reach it again at the next.
    std::optional<QPoint> middle_;
    bool resizing_ = false;
};

// The sector editor's canvas: the picture in its scroll box (701 x 501 at the window's first size, growing
// with the window) and the status panels below it (the mouse's X, Y and Z, "ID", the item's number, a gap,
// the item's description).
class SectorCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr int MouseXPanel = 0, MouseYPanel = 1, MouseZPanel = 2, NumberPanel = 4,
                         DescriptionPanel = 6, PanelCount = 7;

    explicit SectorCanvas(QWidget* parent = nullptr);

    SectorImage* Picture() const { return Image1; }
    QScrollArea* ScrollBox() const { return ScrollBoxSector; }

    // Paints the view of the sector; a preview is a view whose items stand where a drag would put them.
    void Paint(const SectorViewState& view, const SectorRecord& sector);
    // Scrolls the picture's centre into the middle of the scroll box.
    void Centre();
    QSize sizeHint() const override;
    // The visible part of the picture, and scrolling it.
    SectorViewport Viewport() const;
    void ScrollTo(int x, int y);
    // The mouse's world point in the shown plane.
    void ShowMousePosition(const SectorViewState& view);
    // The cursor tells whether the mouse is over an object.
    void ShowOverObject(bool overObject);

    void SetPanel(int panel, const QString& text);
    QString PanelText(int panel) const;

private:
    QWidget* CreateStatusBar();

    SectorImage* Image1 = nullptr;
    QScrollArea* ScrollBoxSector = nullptr;
    std::array<QLabel*, PanelCount> statusPanels_{};
};

} // namespace orrelis
