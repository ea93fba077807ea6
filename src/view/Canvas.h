#pragma once

#include "core/ByteBuffer.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace orrelis {

struct Rgb {
    std::uint8_t R = 0, G = 0, B = 0;
    // 0xFFRRGGBB: the layout of a 32-bit RGB picture, so the windows can show the pixels without copying.
    constexpr std::uint32_t Packed() const {
        return 0xFF000000u | (std::uint32_t(R) << 16) | (std::uint32_t(G) << 8) | std::uint32_t(B);
    }
    static constexpr Rgb FromPacked(std::uint32_t p) {
        return Rgb{std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)};
    }
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

struct Point {
    int X = 0, Y = 0;
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

// Fonts that the windows paint texts in; the canvas itself has none.
enum class FontKind : std::uint8_t {
    MapHeader, // "Lucida Console", character cell 16 pixels high, for the galaxy map's header digits
};

// A text that the window paints over the picture after the pixels, with its own font.
struct TextDraw {
    int X = 0, Y = 0; // top left corner of the text
    std::string Text; // UTF-8
    Rgb Colour;
    Rgb Background; // painted behind the glyphs when Opaque
    bool Opaque = false;
    FontKind Font = FontKind::MapHeader;
};

// A raster picture with the two pixel rules that the drawings need. Everything is clipped to the
// picture, so callers may draw partly or wholly outside it.
//
// Inclusive rule (galaxy map): FillBox, OutlineBox and Line paint every pixel from the first to the
// last coordinate given, both included.
// Window-system rule (sector view): FillRect, FillEllipse, EllipseOutline take left, top, right,
// bottom and leave the right column and the bottom row unpainted; Polyline leaves its last point
// unpainted. Lines of both rules are Bresenham lines whose minor coordinate, where the error ties,
// steps toward the smaller value.
class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Rgb fill = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Colour at (x, y); black outside the picture.
    Rgb Pixel(int x, int y) const;
    void SetPixel(int x, int y, Rgb colour);
    void Clear(Rgb colour);

    void FillBox(int x1, int y1, int x2, int y2, Rgb colour);
    void OutlineBox(int x1, int y1, int x2, int y2, Rgb colour);
    void Line(int x1, int y1, int x2, int y2, Rgb colour);

    void FillRect(int left, int top, int right, int bottom, Rgb colour);
    void FillEllipse(int left, int top, int right, int bottom, Rgb colour);
    void EllipseOutline(int left, int top, int right, int bottom, Rgb colour);
    void Polyline(std::initializer_list<Point> points, Rgb colour);
    void Polyline(const Point* points, std::size_t count, Rgb colour);

    // Rows of packed pixels (see Rgb::Packed), Width() per row, top row first.
    using PixelRows = std::vector<std::uint32_t, DefaultInitAllocator<std::uint32_t>>;
    const PixelRows& Pixels() const { return pixels_; }

    std::vector<TextDraw> Texts;

private:
    template <class Plot>
    static void ForEachLinePixel(int x1, int y1, int x2, int y2, bool withLast, Plot plot);
    void PaintEllipse(int left, int top, int right, int bottom, Rgb colour, bool fill);

    int width_ = 0;
    int height_ = 0;
    PixelRows pixels_;
};

} // namespace orrelis
