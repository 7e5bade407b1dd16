// Category pictures: a framed square in the category's colour, as 24-bit BMP files.
#include "app/main/Icons.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

namespace m44::qzt {

namespace {

void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(v & 0xFF);
    b.push_back(v >> 8);
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}

// 5 by 7 pixel letters, one row per byte, bit 4 the leftmost pixel.
struct Glyph {
    char c;
    std::uint8_t rows[7];
};
constexpr Glyph kGlyphs[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x1B, 0x11}},
    {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
};

const Glyph* GlyphOf(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

bool WriteBmpPixels(const std::string& path, int size, const std::vector<std::uint32_t>& px);

// A category icon: a framed square of the colour, or a folder with its tab.
bool WriteBmp(const std::string& path, int size, std::uint32_t rgb, bool folder) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(size * size), 0xFFFFFF);
    const int m = size / 8;
    for (int row = 0; row < size; ++row) {  // top row first
        for (int x = 0; x < size; ++x) {
            std::uint32_t& c = px[static_cast<std::size_t>(row * size + x)];
            bool inside =
                x >= m && x < size - m && row >= m + (folder ? size / 8 : 0) && row < size - m;
            bool tab = folder && row >= m && row < m + size / 8 && x >= m && x < size / 2;
            bool edge = inside && (x == m || x == size - m - 1 || row == size - m - 1 ||
                                   row == m + (folder ? size / 8 : 0));
            if (edge || tab)
                c = 0x404040;
            else if (inside)
                c = rgb;
        }
    }
    return WriteBmpPixels(path, size, px);
}

// Pixels given top row first, 0xRRGGBB each.
bool WriteBmpPixels(const std::string& path, int size, const std::vector<std::uint32_t>& px) {
    const int rowBytes = (size * 3 + 3) & ~3;
    std::vector<std::uint8_t> b = {'B', 'M'};
    for (std::uint32_t v : {static_cast<std::uint32_t>(54 + rowBytes * size), 0u, 54u, 40u,
                            static_cast<std::uint32_t>(size), static_cast<std::uint32_t>(size)})
        Put32(b, v);
    Put16(b, 1);
    Put16(b, 24);
    for (std::uint32_t v : {0u, static_cast<std::uint32_t>(rowBytes * size), 2835u, 2835u, 0u, 0u})
        Put32(b, v);
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            std::uint32_t c = px[static_cast<std::size_t>(y * size + x)];
            b.push_back(c & 0xFF);
            b.push_back((c >> 8) & 0xFF);
            b.push_back((c >> 16) & 0xFF);
        }
        for (int p = size * 3; p < rowBytes; ++p) b.push_back(0);
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return static_cast<bool>(out);
}

}  // namespace

bool WriteLabelIcon(const std::string& path, const std::string& letters, unsigned colour) {
    constexpr int n = 16;
    std::vector<std::uint32_t> px(n * n, 0xF0F0F0);
    for (int y = 1; y < n - 1; ++y)
        for (int x = 1; x < n - 1; ++x) px[y * n + x] = colour;
    const int count = static_cast<int>(std::min<std::size_t>(letters.size(), 2));
    const int width = count * 5 + (count - 1);
    int left = (n - width) / 2;
    for (int i = 0; i < count; ++i, left += 6) {
        const Glyph* g = GlyphOf(letters[static_cast<std::size_t>(i)]);
        if (!g) continue;
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 5; ++c)
                if (g->rows[r] & (0x10 >> c)) px[(4 + r) * n + left + c] = 0xFFFFFF;
    }
    return WriteBmpPixels(path, n, px);
}

bool WriteCategoryIcons(const std::string& folder) {
    static const std::uint32_t colours[18] = {
        0x3060C0, 0x40A0E0, 0xE0C060, 0x60B060, 0xC06040, 0x9070C0, 0xE0B040, 0x80C0C0, 0xB08060,
        0xA04040, 0x80D0F0, 0x806040, 0x70A070, 0x4080C0, 0x50B0B0, 0xD07030, 0xE0E040, 0xD09050};
    bool ok = true;
    for (int c = 1; c <= 18; ++c) {
        bool folderShape = c == 1 || c == 7;
        ok &=
            WriteBmp(folder + "/cat" + std::to_string(c) + ".bmp", 16, colours[c - 1], folderShape);
        ok &= WriteBmp(folder + "/catl" + std::to_string(c) + ".bmp", 32, colours[c - 1],
                       folderShape);
    }
    return ok;
}

}  // namespace m44::qzt
