// orrelis-map render-map and render-sector: the pictures the built tool writes are the ones the view
// code paints in process.

#include "core/FileIo.h"
#include "core/GameDataLayout.h"
#include "core/GameDataLoader.h"
#include "view/GalaxyMap.h"
#include "view/SectorIcons.h"
#include "view/SectorView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace orrelis;

namespace {

std::uint32_t Big32(const Bytes& b, std::size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 |
           b[at + 3];
}

// Reads a PNG of the kind the tool writes (truecolour, stored deflate blocks, no filters) into a
// canvas; an empty canvas when it is not one.
Canvas DecodeStoredPng(const Bytes& png) {
    if (png.size() < 8 + 25)
        return {};
    Bytes zlib;
    int width = 0, height = 0;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = Big32(png, at);
        const std::string type(png.begin() + std::ptrdiff_t(at + 4), png.begin() + std::ptrdiff_t(at + 8));
        const std::size_t data = at + 8;
        if (type == "IHDR") {
            width = int(Big32(png, data));
            height = int(Big32(png, data + 4));
        } else if (type == "IDAT") {
            zlib.insert(zlib.end(), png.begin() + std::ptrdiff_t(data),
                        png.begin() + std::ptrdiff_t(data + length));
        }
        at = data + length + 4;
    }
    Bytes raw;
    for (std::size_t at = 2; at + 5 <= zlib.size();) {
        const bool last = zlib[at] & 1;
        if ((zlib[at] >> 1) != 0)
            return {};
        const std::size_t n = zlib[at + 1] | zlib[at + 2] << 8;
        raw.insert(raw.end(), zlib.begin() + std::ptrdiff_t(at + 5),
                   zlib.begin() + std::ptrdiff_t(at + 5 + n));
        at += 5 + n;
        if (last)
            break;
    }
    if (raw.size() != std::size_t(height) * (1 + 3 * std::size_t(width)))
        return {};
    Canvas canvas(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t p = std::size_t(y) * (1 + 3 * std::size_t(width)) + 1 + 3 * std::size_t(x);
            canvas.SetPixel(x, y, Rgb{raw[p], raw[p + 1], raw[p + 2]});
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
        return DecodeStoredPng(png);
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
    EXPECT_EQ(Tool("render-map " + File("demo.obj") + " " + File("map3.png") + " --select 20,0"), 2);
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
}

TEST_F(RenderCommands, BadArgumentsAndMissingFilesFail) {
    const std::string demo = File("demo.obj");
    EXPECT_EQ(Tool("render-sector " + demo + " 0 0 " + File("x.png")), 2); // no sector there
    EXPECT_EQ(Tool("render-sector " + demo + " 6 3 " + File("x.png") + " --plane yz"), 2);
    EXPECT_EQ(Tool("render-sector " + demo + " 6 3 " + File("x.png") + " --scale 16"), 2);
    EXPECT_EQ(Tool("render-sector " + demo + " 6 3 " + File("x.png") + " --select moon:1"), 2);
    EXPECT_EQ(Tool("render-sector " + demo + " 6 3 " + File("x.png") + " --select ship:499"), 2);
    EXPECT_EQ(Tool("render-sector " + File("missing.obj") + " 6 3 " + File("x.png")), 2);
    EXPECT_EQ(Tool("render-map " + demo + " " + File("no-folder/x.png")), 4);
    EXPECT_FALSE(fs::exists(File("x.png")));
}
