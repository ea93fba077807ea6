// Writes the sector background pictures Space/00.bmp .. Space/12.bmp that the sector properties dialog
// previews: 384 x 128 pixels, 24-bit Windows bitmaps. Each number gets its own nebula colours and star
// field from a fixed seed, so every build produces the same files.
//
// Usage: orrelis-make-textures OUTPUT_FOLDER

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int Width = 384;
constexpr int Height = 128;
constexpr int TextureCount = 13;

struct Colour {
    double R, G, B;
};

// A small linear congruential generator: the pictures must not depend on the standard library's engines.
struct Lcg {
    std::uint32_t State;
    std::uint32_t Next() {
        State = State * 1664525u + 1013904223u;
        return State >> 8;
    }
    double Unit() { return (Next() & 0xFFFFFF) / double(0x1000000); }
};

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::vector<std::uint8_t> Picture(int number) {
    Lcg random{0x9E3779B9u * static_cast<std::uint32_t>(number + 1)};
    const double hue = number / double(TextureCount);
    const Colour deep{0.02 + 0.05 * std::sin(6.283 * hue), 0.02, 0.05 + 0.04 * std::cos(6.283 * hue)};
    const Colour glow{0.5 + 0.5 * std::sin(6.283 * hue), 0.5 + 0.5 * std::sin(6.283 * (hue + 0.33)),
                      0.5 + 0.5 * std::sin(6.283 * (hue + 0.66))};
    // Three soft clouds per picture, at places of their own.
    std::array<std::array<double, 3>, 3> clouds{};
    for (auto& cloud : clouds)
        cloud = {random.Unit() * Width, random.Unit() * Height, 40 + random.Unit() * 90};

    std::vector<Colour> pixels(Width * Height);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            double light = 0;
            for (const auto& cloud : clouds) {
                const double dx = (x - cloud[0]) / cloud[2];
                const double dy = (y - cloud[1]) / (cloud[2] * 0.6);
                light += std::exp(-(dx * dx + dy * dy));
            }
            light *= 0.45 + 0.1 * std::sin(x * 0.05 + number) * std::cos(y * 0.07 - number);
            pixels[y * Width + x] = {deep.R + glow.R * light, deep.G + glow.G * light,
                                     deep.B + glow.B * light};
        }
    }
    const int stars = 180 + 25 * number;
    for (int s = 0; s < stars; ++s) {
        const int x = static_cast<int>(random.Next() % Width);
        const int y = static_cast<int>(random.Next() % Height);
        const double brightness = 0.4 + 0.6 * random.Unit();
        Colour& p = pixels[y * Width + x];
        p = {p.R + brightness, p.G + brightness, p.B + brightness * 0.95};
    }

    const std::uint32_t imageBytes = Width * Height * 3; // rows of 1152 bytes need no padding
    std::vector<std::uint8_t> file;
    file.push_back('B');
    file.push_back('M');
    PutLe(file, 54 + imageBytes, 4);
    PutLe(file, 0, 4);
    PutLe(file, 54, 4);
    PutLe(file, 40, 4);
    PutLe(file, Width, 4);
    PutLe(file, Height, 4); // positive: rows from the bottom up
    PutLe(file, 1, 2);
    PutLe(file, 24, 2);
    PutLe(file, 0, 4);
    PutLe(file, imageBytes, 4);
    PutLe(file, 2835, 4);
    PutLe(file, 2835, 4);
    PutLe(file, 0, 4);
    PutLe(file, 0, 4);
    auto channel = [](double v) {
        return static_cast<std::uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255 + 0.5);
    };
    for (int y = Height - 1; y >= 0; --y)
        for (int x = 0; x < Width; ++x) {
            const Colour& p = pixels[y * Width + x];
            file.push_back(channel(p.B));
            file.push_back(channel(p.G));
            file.push_back(channel(p.R));
        }
    return file;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (int number = 0; number < TextureCount; ++number) {
        char name[8];
        std::snprintf(name, sizeof name, "%02d.bmp", number);
        const std::vector<std::uint8_t> bytes = Picture(number);
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", (folder / name).string().c_str());
            return 1;
        }
    }
    return 0;
}
