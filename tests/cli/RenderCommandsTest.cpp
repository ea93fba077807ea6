// orrelis-map render-map and render-sector: the pictures the built tool writes are the ones the view
// code paints in process.

#include "cli/Png.h"
#include "core/FileIo.h"
#include "core/GameDataLayout.h"
#include "core/GameDataLoader.h"
#include "view/GalaxyMap.h"
#include "view/SectorIcons.h"
#include "view/SectorView.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <memory>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace orrelis;

namespace {

// Reads a PNG picture into a canvas with libpng; an empty canvas when it is not one.
Canvas DecodePng(const Bytes& png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        return {};
    Canvas canvas(int(image.width), int(image.height));
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const std::size_t p = 3 * (std::size_t(y) * image.width + std::size_t(x));
            canvas.SetPixel(x, y, Rgb{rgb[p], rgb[p + 1], rgb[p + 2]});
        }
    return canvas;
}

class RenderCommands : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("orrelis-render-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        ASSERT_EQ(Tool("new " + File("demo.obj") + " --demo"), 0);
        Bytes image;
        ASSERT_EQ(LoadGameData(File("demo.obj"), image, *universe_), LoadComplete);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string File(const std::string& name) const { return (dir_ / name).string(); }

    int Tool(const std::string& arguments) const {
        const std::string command = std::string(ORRELIS_BIN_DIR) + "/orrelis-map " + arguments + " >" +
                                    File("stdout") + " 2>" + File("stderr");
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    Canvas Picture(const std::string& name) const {
        Bytes png;
        if (!ReadWholeFile(File(name), png))
            return {};
        return DecodePng(png);
    }

    fs::path dir_;
    std::unique_ptr<Universe> universe_ = std::make_unique<Universe>();
};

} // namespace

TEST_F(RenderCommands, MapIsTheMainWindowsPictureWithTheStartCellSelected) {
    ASSERT_EQ(Tool("render-map " + File("demo.obj") + " " + File("map.png")), 0);
    Canvas expected(MapImageWidth, MapImageHeight, MapWhite);
    PaintGalaxyMap(expected, *universe_,
                   GridCell{universe_->Settings.StartSectorX, universe_->Settings.StartSectorY});
    EXPECT_EQ(Picture("map.png").Pixels(), expected.Pixels());

    ASSERT_EQ(Tool("render-map " + File("demo.obj") + " " + File("map2.png") + " --select 0,9"), 0);
    const Canvas selected = Picture("map2.png");
    EXPECT_EQ(selected.Pixel(CellLeft(0) + 3, CellTop(9) + 3), SelectionColour);
    for (const char* cell : {"20,0", "-4294967296,0", "0,4294967296", "0,-1"})
        EXPECT_EQ(Tool("render-map " + File("demo.obj") + " " + File("map3.png") + " --select " + cell), 2)
            << cell;
    EXPECT_FALSE(fs::exists(File("map3.png")));
}

TEST_F(RenderCommands, SectorIsWhatTheEditorShowsAfterOneTurnOfThePlane) {
    const GridCell start{universe_->Settings.StartSectorX, universe_->Settings.StartSectorY};
    const std::string cell = std::to_string(start.X) + " " + std::to_string(start.Y);
    ASSERT_EQ(Tool("render-sector " + File("demo.obj") + " " + cell + " " + File("s.png") +
                   " --plane xz --scale 9 --select station:1"),
              0);
    auto sector = std::make_unique<SectorRecord>();
    ASSERT_TRUE(FindSectorAt(*universe_, start.X, start.Y, *sector));
    auto view = std::make_unique<SectorViewState>();
    ResetSectorView(*view, *sector, universe_->Settings.GateDistance);
    ChangeAxis(*view);
    view->ScaleLevel = 9;
    SetScaleLevel(*view, 0);
    view->SelectedItem = FindViewItem(*view, StationKind, 1);
    ASSERT_NE(view->SelectedItem, 0);
    Canvas expected;
    RedrawSector(expected, *view, *sector);
    const Canvas written = Picture("s.png");
    ASSERT_EQ(written.Width(), SectorPictureSize);
    EXPECT_EQ(written.Pixels(), expected.Pixels());
    EXPECT_LE(fs::file_size(File("s.png")), std::size_t(SectorPictureSize) * SectorPictureSize * 3 / 10);
}

TEST_F(RenderCommands, BadArgumentsAndMissingFilesFail) {
    const std::string demo = File("demo.obj");
    EXPECT_EQ(Tool("render-sector " + demo + " 0 0 " + File("x.png")), 2); // no sector there
    EXPECT_EQ(Tool("render-sector " + demo + " 6 3 " + File("x.png") + " --plane yz"), 2);
    EXPECT_EQ(Tool("render-sector " + demo + " 6 3 " + File("x.png") + " --scale 16"), 2);
    EXPECT_EQ(Tool("render-sector " + demo + " 6 3 " + File("x.png") + " --scale 4294967302"), 2);
    EXPECT_EQ(Tool("render-sector " + demo + " 4294967302 3 " + File("x.png")), 2);
    EXPECT_EQ(Tool("render-sector " + demo + " 6 3 " + File("x.png") + " --select moon:1"), 2);
    EXPECT_EQ(Tool("render-sector " + demo + " 6 3 " + File("x.png") + " --select ship:499"), 2);
    EXPECT_EQ(Tool("render-sector " + File("missing.obj") + " 6 3 " + File("x.png")), 2);
    EXPECT_EQ(Tool("render-map " + demo + " " + File("no-folder/x.png")), 4);
    EXPECT_FALSE(fs::exists(File("x.png")));
}

TEST(Png, EveryPixelSurvivesAndFlatPicturesAreSmall) {
    Canvas noise(301, 7);
    std::mt19937 rng(14);
    for (int y = 0; y < noise.Height(); ++y)
        for (int x = 0; x < noise.Width(); ++x)
            noise.SetPixel(x, y, Rgb{std::uint8_t(rng()), std::uint8_t(rng()), std::uint8_t(rng())});
    EXPECT_EQ(DecodePng(EncodePng(noise)).Pixels(), noise.Pixels());

    // Up to 256 colours fit a palette, packed at the fewest bits that hold their indexes (rows of 43
    // pixels end inside a byte at every depth); 257 do not (colour type 3 or 2, bit depth in the
    // header): all come back as they were.
    const struct {
        int Colours, Type, Bits;
    } depths[] = {{1, 3, 1}, {2, 3, 1}, {3, 3, 2}, {4, 3, 2}, {5, 3, 4}, {16, 3, 4},
                  {17, 3, 8}, {256, 3, 8}, {257, 2, 8}};
    for (const auto& d : depths) {
        Canvas canvas(43, 10);
        for (int k = 0; k < 430; ++k) {
            const int c = k % d.Colours;
            canvas.SetPixel(k % 43, k / 43,
                            Rgb{std::uint8_t(c), std::uint8_t(c / 2), std::uint8_t(255 - c % 256)});
        }
        const Bytes png = EncodePng(canvas);
        ASSERT_GT(png.size(), 26u);
        EXPECT_EQ(png[24], d.Bits) << d.Colours;
        EXPECT_EQ(png[25], d.Type) << d.Colours;
        EXPECT_EQ(DecodePng(png).Pixels(), canvas.Pixels()) << d.Colours;
    }

    Canvas flat(SectorPictureSize, SectorPictureSize);
    flat.FillBox(100, 100, 900, 900, Rgb{0, 0, 255});
    const Bytes png = EncodePng(flat);
    EXPECT_EQ(DecodePng(png).Pixels(), flat.Pixels());
    EXPECT_LE(png.size(), std::size_t(SectorPictureSize) * SectorPictureSize * 3 / 10);
}

// A tall picture is compressed in parts side by side, joined into one stream: every row comes back,
// whether its part starts on a row like the one above it or not, at every kind of row.
TEST(Png, APictureCompressedInPartsComesBackWhole) {
    std::mt19937 rng(28);
    for (const int colours : {3, 20, 1000}) {
        Canvas tall(61, 700);
        for (int y = 0; y < tall.Height(); ++y)
            for (int x = 0; x < tall.Width(); ++x) {
                // Runs of rows alike, broken at random rows.
                const int c = (y / 50 % 2 == 0 && y % 50 != 49) ? x % colours : int(rng() % colours);
                tall.SetPixel(x, y, Rgb{std::uint8_t(c), std::uint8_t(c >> 8), std::uint8_t(c * 7)});
            }
        EXPECT_EQ(DecodePng(EncodePng(tall)).Pixels(), tall.Pixels()) << colours;
    }
}
