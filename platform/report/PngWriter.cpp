// A PNG encoder for drawn graph pictures: indexed or RGB rows, a cheap filter choice, fast
// deflate.
#include "platform/report/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/runtime/Error.h"

namespace m44::report {
namespace {

void Be32(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v >> 24);
    out += static_cast<char>((v >> 16) & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
    out += static_cast<char>(v & 0xff);
}

// One chunk: length, type, data, and the CRC of type and data.
void Chunk(std::string& out, const char* type, const unsigned char* data, std::size_t size) {
    Be32(out, static_cast<std::uint32_t>(size));
    std::size_t start = out.size();
    out.append(type, 4);
    if (size > 0) out.append(reinterpret_cast<const char*>(data), size);
    uLong crc = crc32(0L, Z_NULL, 0);
    crc =
        crc32(crc, reinterpret_cast<const Bytef*>(out.data() + start), static_cast<uInt>(size + 4));
    Be32(out, static_cast<std::uint32_t>(crc));
}

// The colours of a picture, up to 256, each with its palette index: a small open-addressed
// table (a drawn graph has few colours, and most pixels repeat their left neighbour).
class Palette {
  public:
    static constexpr int kMax = 256;
    // The index of `rgb`, added when new; -1 once a 257th colour is met.
    int IndexOf(std::uint32_t rgb) {
        std::uint32_t key = rgb | kUsed;
        std::size_t slot = (rgb * 2654435761u) >> (32 - kBits);
        while (true) {
            if (keys_[slot] == key) return index_[slot];
            if (keys_[slot] == 0) break;
            slot = (slot + 1) & (kSlots - 1);
        }
        if (count_ == kMax) return -1;
        keys_[slot] = key;
        index_[slot] = static_cast<unsigned char>(count_);
        colours_[count_] = rgb;
        return count_++;
    }
    int Count() const { return count_; }
    std::uint32_t Colour(int i) const { return colours_[i]; }

  private:
    static constexpr int kBits = 10;
    static constexpr std::size_t kSlots = std::size_t{1} << kBits;
    static constexpr std::uint32_t kUsed = 0x01000000u;
    std::array<std::uint32_t, kSlots> keys_{};
    std::array<unsigned char, kSlots> index_{};
    std::array<std::uint32_t, kMax> colours_{};
    int count_ = 0;
};

// The colours of the picture in a palette; false when it has more than 256.
bool CollectPalette(const std::uint32_t* pixels, int width, int height, std::size_t stride,
                    Palette& palette) {
    std::uint32_t last = 0;
    bool haveLast = false;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* src = pixels + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            std::uint32_t rgb = src[x] & 0xffffffu;
            if (haveLast && rgb == last) continue;
            if (palette.IndexOf(rgb) < 0) return false;
            last = rgb;
            haveLast = true;
        }
    }
    return true;
}

// Row y of the picture as PNG samples (palette indices, or R, G, B bytes) into `raw`.
void RawRow(const std::uint32_t* src, int width, Palette* palette, unsigned char* raw) {
    if (palette) {
        std::uint32_t last = 0;
        int lastIndex = -1;
        for (int x = 0; x < width; ++x) {
            std::uint32_t rgb = src[x] & 0xffffffu;
            if (lastIndex < 0 || rgb != last) {
                lastIndex = palette->IndexOf(rgb);
                last = rgb;
            }
            raw[x] = static_cast<unsigned char>(lastIndex);
        }
        return;
    }
    for (int x = 0; x < width; ++x) {
        std::uint32_t p = src[x];
        raw[0] = static_cast<unsigned char>(p >> 16);
        raw[1] = static_cast<unsigned char>(p >> 8);
        raw[2] = static_cast<unsigned char>(p);
        raw += 3;
    }
}

// The filtered row (filter byte first) of `raw` under the row `above` (null for the first
// row). A row equal to the one above takes the "up" filter and becomes zeros, which also
// hides the vertical lines that cross it; any other row goes unfiltered: a drawn picture's
// rows are runs of one colour, which deflate finds as they are, and a per-row trial of the
// filters costs more time than it saves bytes.
void FilterRow(const unsigned char* raw, const unsigned char* above, std::size_t n,
               unsigned char* out) {
    if (above && std::memcmp(raw, above, n) == 0) {
        out[0] = 2;
        std::memset(out + 1, 0, n);
        return;
    }
    out[0] = 0;
    std::memcpy(out + 1, raw, n);
}

// A deflate stream kept per thread: its window and tables are reset, not reallocated, for
// each picture, and its output buffer keeps its size between pictures.
class Deflater {
  public:
    Deflater() {
        // Level 3 (greedy matching) measured about twice as fast as the default level on
        // drawn graphs, for files about a fifth larger.
        ok_ = deflateInit2(&z_, 3, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~Deflater() {
        if (ok_) deflateEnd(&z_);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    void Start() {
        if (!ok_ || deflateReset(&z_) != Z_OK)
            Raise(errOutOfMemory, "The picture could not be compressed");
        used_ = 0;
    }
    void Add(const unsigned char* data, std::size_t size, bool last) {
        z_.next_in = const_cast<Bytef*>(data);
        z_.avail_in = static_cast<uInt>(size);
        int flush = last ? Z_FINISH : Z_NO_FLUSH;
        while (true) {
            if (out_.size() - used_ < 4096)
                out_.resize(std::max<std::size_t>(out_.size() * 2, 65536));
            z_.next_out = out_.data() + used_;
            z_.avail_out = static_cast<uInt>(out_.size() - used_);
            int rc = deflate(&z_, flush);
            used_ = out_.size() - z_.avail_out;
            if (rc == Z_STREAM_END) return;
            if (rc != Z_OK && rc != Z_BUF_ERROR)
                Raise(errInvalidProcCall, "The picture could not be compressed");
            if (z_.avail_in == 0 && z_.avail_out > 0 && !last) return;
        }
    }
    const unsigned char* Data() const { return out_.data(); }
    std::size_t Size() const { return used_; }

  private:
    z_stream z_{};
    bool ok_ = false;
    std::vector<unsigned char> out_;
    std::size_t used_ = 0;
};

}  // namespace

std::string EncodePng(const std::uint32_t* pixels, int width, int height, std::size_t stride,
                      int dpi) {
    // Rows as one buffer for deflate: at most 2^30 bytes keeps every size within uInt.
    if (width <= 0 || height <= 0 || static_cast<std::size_t>(width) > stride ||
        (static_cast<double>(width) * 3 + 1) * height > static_cast<double>(1u << 30))
        Raise(errInvalidProcCall, "The picture size is out of range");
    Palette palette;
    bool indexed = CollectPalette(pixels, width, height, stride, palette);
    std::string out = "\x89PNG\r\n\x1a\n";
    unsigned char ihdr[13];
    auto put32 = [](unsigned char* at, std::uint32_t v) {
        at[0] = static_cast<unsigned char>(v >> 24);
        at[1] = static_cast<unsigned char>(v >> 16);
        at[2] = static_cast<unsigned char>(v >> 8);
        at[3] = static_cast<unsigned char>(v);
    };
    put32(ihdr, static_cast<std::uint32_t>(width));
    put32(ihdr + 4, static_cast<std::uint32_t>(height));
    ihdr[8] = 8;                // bits per sample (or per index)
    ihdr[9] = indexed ? 3 : 2;  // colour type: palette, or RGB
    ihdr[10] = 0;               // deflate
    ihdr[11] = 0;               // adaptive filtering
    ihdr[12] = 0;               // not interlaced
    Chunk(out, "IHDR", ihdr, sizeof ihdr);
    if (dpi > 0) {
        unsigned char phys[9];
        auto perMetre = static_cast<std::uint32_t>(dpi / 0.0254 + 0.5);
        put32(phys, perMetre);
        put32(phys + 4, perMetre);
        phys[8] = 1;  // the unit is the metre
        Chunk(out, "pHYs", phys, sizeof phys);
    }
    if (indexed) {
        std::vector<unsigned char> plte;
        plte.reserve(static_cast<std::size_t>(palette.Count()) * 3);
        for (int i = 0; i < palette.Count(); ++i) {
            std::uint32_t c = palette.Colour(i);
            plte.push_back(static_cast<unsigned char>(c >> 16));
            plte.push_back(static_cast<unsigned char>(c >> 8));
            plte.push_back(static_cast<unsigned char>(c));
        }
        Chunk(out, "PLTE", plte.data(), plte.size());
    }
    thread_local Deflater deflater;
    deflater.Start();
    std::size_t n = static_cast<std::size_t>(width) * (indexed ? 1 : 3);
    std::vector<unsigned char> rows(3 * n + 1);
    unsigned char* raw = rows.data();
    unsigned char* above = raw + n;
    unsigned char* filtered = above + n;
    for (int y = 0; y < height; ++y) {
        RawRow(pixels + static_cast<std::size_t>(y) * stride, width, indexed ? &palette : nullptr,
               raw);
        FilterRow(raw, y > 0 ? above : nullptr, n, filtered);
        deflater.Add(filtered, n + 1, y + 1 == height);
        std::swap(raw, above);
    }
    Chunk(out, "IDAT", deflater.Data(), deflater.Size());
    Chunk(out, "IEND", nullptr, 0);
    return out;
}

}  // namespace m44::report
