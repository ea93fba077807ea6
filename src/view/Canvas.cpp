#include "view/Canvas.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace orrelis {

namespace {

// Floor of p / d for d > 0.
long long FloorDiv(long long p, long long d) {
    return p >= 0 ? p / d : -((-p + d - 1) / d);
}

// The minor-axis offset of step i of n along a line whose minor extent is dm: the nearest integer to
// dm * i / n, a tie going to the smaller value.
long long MinorOffset(long long dm, long long i, long long n) {
    // round-half-down(q) = ceil(q - 1/2) = -floor((n - 2 * dm * i) / (2 * n))
    return -FloorDiv(n - 2 * dm * i, 2 * n);
}

} // namespace

Canvas::Canvas(int width, int height, Rgb fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(std::size_t(width_) * std::size_t(height_), fill.Packed()) {}

Rgb Canvas::Pixel(int x, int y) const {
    if (!Inside(x, y))
        return Rgb{};
    return Rgb::FromPacked(pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]);
}

void Canvas::SetPixel(int x, int y, Rgb colour) {
    if (Inside(x, y))
        pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = colour.Packed();
}

void Canvas::Clear(Rgb colour) {
    std::fill(pixels_.begin(), pixels_.end(), colour.Packed());
}

void Canvas::FillBox(int x1, int y1, int x2, int y2, Rgb colour) {
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, width_ - 1);
    y2 = std::min(y2, height_ - 1);
    if (x1 > x2 || y1 > y2)
        return;
    const std::uint32_t packed = colour.Packed();
    for (int y = y1; y <= y2; ++y) {
        auto row = pixels_.begin() + std::ptrdiff_t(y) * width_;
        std::fill(row + x1, row + x2 + 1, packed);
    }
}

void Canvas::OutlineBox(int x1, int y1, int x2, int y2, Rgb colour) {
    Line(x1, y1, x2, y1, colour);
    Line(x1, y2, x2, y2, colour);
    Line(x1, y1, x1, y2, colour);
    Line(x2, y1, x2, y2, colour);
}

template <class Plot>
void Canvas::ForEachLinePixel(int x1, int y1, int x2, int y2, bool withLast, Plot plot) {
    const long long dx = (long long)x2 - x1;
    const long long dy = (long long)y2 - y1;
    const long long n = std::max(std::llabs(dx), std::llabs(dy));
    if (n == 0) {
        if (withLast)
            plot(x1, y1);
        return;
    }
    const long long steps = withLast ? n : n - 1;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int majorStep = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const long long dm = xMajor ? dy : dx;
    for (long long i = 0; i <= steps; ++i) {
        // The offset is taken from the line's start, but rounding toward the smaller value is a rule on
        // absolute coordinates, so a line gives the same pixels whichever end it is drawn from.
        const long long minor = MinorOffset(dm, i, n);
        if (xMajor)
            plot(int(x1 + majorStep * i), int(y1 + minor));
        else
            plot(int(x1 + minor), int(y1 + majorStep * i));
    }
}

void Canvas::Line(int x1, int y1, int x2, int y2, Rgb colour) {
    if (y1 == y2) {
        FillBox(x1, y1, x2, y2, colour);
        return;
    }
    ForEachLinePixel(x1, y1, x2, y2, true, [&](int x, int y) { SetPixel(x, y, colour); });
}

void Canvas::FillRect(int left, int top, int right, int bottom, Rgb colour) {
    if (right <= left || bottom <= top)
        return;
    FillBox(left, top, right - 1, bottom - 1, colour);
}

void Canvas::Polyline(std::initializer_list<Point> points, Rgb colour) {
    Polyline(points.begin(), points.size(), colour);
}

void Canvas::Polyline(const Point* points, std::size_t count, Rgb colour) {
    for (std::size_t k = 1; k < count; ++k)
        ForEachLinePixel(points[k - 1].X, points[k - 1].Y, points[k].X, points[k].Y, false,
                         [&](int x, int y) { SetPixel(x, y, colour); });
}

void Canvas::FillEllipse(int left, int top, int right, int bottom, Rgb colour) {
    PaintEllipse(left, top, right, bottom, colour, true);
}

void Canvas::EllipseOutline(int left, int top, int right, int bottom, Rgb colour) {
    PaintEllipse(left, top, right, bottom, colour, false);
}

// The outline is the midpoint ellipse that touches the box [left, right - 1] x [top, bottom - 1]
// (integer error terms, so boxes of even and odd sizes both come out symmetric); a filled ellipse
// paints each row between its outline pixels.
void Canvas::PaintEllipse(int left, int top, int right, int bottom, Rgb colour, bool fill) {
    long long x0 = left, y0 = top, x1 = (long long)right - 1, y1 = (long long)bottom - 1;
    if (x1 < x0 || y1 < y0)
        return;
    const long long rows = y1 - y0 + 1;
    // Rows far outside the picture would cost time and nothing else.
    if (rows > 1 << 20 || x1 - x0 > 1 << 20)
        return;
    std::vector<long long> rowMin(std::size_t(rows), LLONG_MAX), rowMax(std::size_t(rows), LLONG_MIN);
    const long long baseY = y0;
    auto plot = [&](long long x, long long y) {
        if (y < baseY || y >= baseY + rows)
            return;
        const std::size_t r = std::size_t(y - baseY);
        rowMin[r] = std::min(rowMin[r], x);
        rowMax[r] = std::max(rowMax[r], x);
        if (!fill)
            SetPixel(int(x), int(y), colour);
    };

    long long a = x1 - x0, b = y1 - y0, b1 = b & 1;
    long long dx = 4 * (1 - a) * b * b, dy = 4 * (b1 + 1) * a * a;
    long long err = dx + dy + b1 * a * a, e2;
    y0 += (b + 1) / 2;
    y1 = y0 - b1;
    a *= 8 * a;
    b1 = 8 * b * b;
    do {
        plot(x1, y0);
        plot(x0, y0);
        plot(x0, y1);
        plot(x1, y1);
        e2 = 2 * err;
        if (e2 <= dy) {
            ++y0;
            --y1;
            err += dy += a;
        }
        if (e2 >= dx || 2 * err > dy) {
            ++x0;
            --x1;
            err += dx += b1;
        }
    } while (x0 <= x1);
    while (y0 - y1 < b) {
        // A very flat ellipse stops early; its tips are finished here.
        plot(x0 - 1, y0);
        plot(x1 + 1, y0++);
        plot(x0 - 1, y1);
        plot(x1 + 1, y1--);
    }

    if (!fill)
        return;
    for (long long r = 0; r < rows; ++r)
        if (rowMin[std::size_t(r)] <= rowMax[std::size_t(r)])
            FillBox(int(std::max<long long>(rowMin[std::size_t(r)], INT_MIN)), int(baseY + r),
                    int(std::min<long long>(rowMax[std::size_t(r)], INT_MAX)), int(baseY + r), colour);
}

} // namespace orrelis
