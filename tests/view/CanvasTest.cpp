#include "view/Canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orrelis;

namespace {

constexpr Rgb Ink{255, 255, 255};

// The painted pixels of a canvas as rows of '#' and '.', for comparing small drawings at a glance.
std::vector<std::string> Rows(const Canvas& canvas) {
    std::vector<std::string> rows;
    for (int y = 0; y < canvas.Height(); ++y) {
        std::string row;
        for (int x = 0; x < canvas.Width(); ++x)
            row += canvas.Pixel(x, y) == Ink ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

} // namespace

TEST(Canvas, InclusiveBoxesAndLinesPaintBothEnds) {
    Canvas canvas(6, 5);
    canvas.FillBox(1, 1, 2, 2, Ink);
    canvas.Line(4, 0, 4, 4, Ink);
    canvas.Line(0, 4, 2, 4, Ink);
    EXPECT_EQ(Rows(canvas), (std::vector<std::string>{"....#.", ".##.#.", ".##.#.", "....#.", "###.#."}));
}

TEST(Canvas, OutlineBoxPaintsOnlyTheBorder) {
    Canvas canvas(5, 4);
    canvas.OutlineBox(0, 0, 4, 3, Ink);
    EXPECT_EQ(Rows(canvas), (std::vector<std::string>{"#####", "#...#", "#...#", "#####"}));
}

TEST(Canvas, WindowRuleLeavesRightBottomAndLastPointUnpainted) {
    Canvas canvas(6, 4);
    canvas.FillRect(0, 0, 2, 2, Ink); // covers (0..1, 0..1)
    canvas.Polyline({{3, 0}, {5, 0}, {5, 3}}, Ink);
    EXPECT_EQ(Rows(canvas), (std::vector<std::string>{"##.###", "##...#", ".....#", "......"}));
    Canvas empty(3, 3);
    empty.FillRect(1, 1, 1, 3, Ink); // zero width
    empty.Polyline({{1, 1}, {1, 1}}, Ink);
    empty.FillEllipse(0, 0, 0, 3, Ink);
    EXPECT_EQ(Rows(empty), (std::vector<std::string>{"...", "...", "..."}));
}

// Where the error term ties, the minor coordinate takes the smaller value, whichever end comes first.
TEST(Canvas, BresenhamTiesStepTowardTheSmallerValue) {
    struct Case {
        Point a, b;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {{0, 0}, {2, 1}, {"##.", "..#", "..."}}, {{2, 1}, {0, 0}, {"##.", "..#", "..."}},
        {{0, 1}, {2, 0}, {".##", "#..", "..."}}, {{0, 0}, {1, 2}, {"#..", "#..", ".#."}},
        {{0, 0}, {2, 2}, {"#..", ".#.", "..#"}},
    };
    for (const Case& c : cases) {
        Canvas canvas(3, 3);
        canvas.Line(c.a.X, c.a.Y, c.b.X, c.b.Y, Ink);
        EXPECT_EQ(Rows(canvas), c.rows) << c.a.X << "," << c.a.Y << " to " << c.b.X << "," << c.b.Y;
    }
}

TEST(Canvas, FilledEllipseFitsTheBoxWithoutItsRightAndBottomEdge) {
    Canvas canvas(9, 9);
    canvas.FillEllipse(1, 1, 8, 8, Ink); // outline fitted to 1..7
    EXPECT_EQ(Rows(canvas),
              (std::vector<std::string>{".........", "...###...", "..#####..", ".#######.", ".#######.",
                                        ".#######.", "..#####..", "...###...", "........."}));
    Canvas outline(9, 9);
    outline.EllipseOutline(1, 1, 8, 8, Ink);
    EXPECT_EQ(Rows(outline),
              (std::vector<std::string>{".........", "...###...", "..#...#..", ".#.....#.", ".#.....#.",
                                        ".#.....#.", "..#...#..", "...###...", "........."}));
}

TEST(Canvas, EvenSizedEllipseIsSymmetric) {
    Canvas canvas(12, 12);
    canvas.FillEllipse(0, 0, 12, 12, Ink);
    const auto rows = Rows(canvas);
    for (int y = 0; y < 12; ++y) {
        EXPECT_EQ(rows[std::size_t(y)], rows[std::size_t(11 - y)]);
        EXPECT_EQ(rows[std::size_t(y)],
                  std::string(rows[std::size_t(y)].rbegin(), rows[std::size_t(y)].rend()));
    }
    EXPECT_EQ(rows[5], "############");
    EXPECT_EQ(rows[0].find('#'), 4u);
}

TEST(Canvas, DrawingOutsideThePictureIsClipped) {
    Canvas canvas(4, 4);
    canvas.FillBox(-100, -100, 1, 1, Ink);
    canvas.Line(-5, 3, 100, 3, Ink);
    canvas.FillEllipse(2, 2, 50, 50, Ink);
    canvas.Polyline({{-1000000, -1000000}, {1000000, 1000000}}, Ink);
    EXPECT_EQ(canvas.Pixel(0, 0), Ink);
    EXPECT_EQ(canvas.Pixel(3, 3), Ink);
    EXPECT_EQ(canvas.Pixel(-1, 0), Rgb{});
}

