// Tests of the PNG encoder of the graph pictures, read back with Qt's PNG reader: every
// pixel as drawn, indexed up to 256 colours and RGB beyond, row padding, the resolution,
// and a real chart picture.
#include "platform/report/PngWriter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <vector>

#include "platform/forms/qt/testing/QtTestApp.h"
#include "platform/report/Graphs.h"
#include "platform/report/qt/ChartBuilder.h"
#include "platform/runtime/Error.h"

namespace m44::report::qt {
namespace {

QApplication& App() { return forms::qt::testing::TestApp(); }

std::string Encode(const QImage& img, int dpi = 150) {
    return EncodePng(reinterpret_cast<const std::uint32_t*>(img.constBits()), img.width(),
                     img.height(), static_cast<std::size_t>(img.bytesPerLine()) / 4, dpi);
}

QImage Decode(const std::string& png) {
    return QImage::fromData(QByteArray::fromStdString(png), "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

// The colour type byte of the IHDR chunk: 3 indexed, 2 RGB.
int ColourType(const std::string& png) { return static_cast<unsigned char>(png.at(25)); }

// The first pixel that differs, as "x,y", or "" when every pixel is the same colour.
std::string FirstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return "size";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xffffff) != (b.pixel(x, y) & 0xffffff))
                return std::to_string(x) + "," + std::to_string(y);
    return {};
}

// An image of `colours` distinct colours: column x has colour x % colours, and the rows
// repeat in bands of three (rows equal to the one above, as in a drawn picture).
QImage Stripes(int width, int height, int colours) {
    QImage img(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int c = (x + y / 3) % colours;
            img.setPixel(x, y, qRgb(c & 0xff, (c * 7) & 0xff, c >> 8));
        }
    return img;
}

class PngWriterTest : public ::testing::Test {
  protected:
    void SetUp() override { App(); }
};

TEST_F(PngWriterTest, EveryPixelReadsBackAsWritten) {
    struct Case {
        int width, height, colours, colourType;
    };
    // 256 colours is the most a palette holds; one more goes to RGB.
    for (const Case& c : {Case{1, 1, 1, 3}, Case{7, 5, 2, 3}, Case{300, 40, 256, 3},
                          Case{300, 40, 257, 2}, Case{975, 60, 900, 2}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + ", " +
                     std::to_string(c.colours) + " colours");
        QImage img = Stripes(c.width, c.height, c.colours);
        std::string png = Encode(img);
        EXPECT_EQ(ColourType(png), c.colourType);
        QImage back = Decode(png);
        ASSERT_FALSE(back.isNull());
        EXPECT_EQ(FirstDifference(img, back), "");
    }
}

TEST_F(PngWriterTest, ResolutionIsStoredInPixelsPerMetre) {
    QImage back = Decode(Encode(Stripes(4, 4, 2), 150));
    EXPECT_EQ(back.dotsPerMeterX(), 5906);  // 150 / 0.0254 = 5905.5
    EXPECT_EQ(back.dotsPerMeterY(), 5906);
}

TEST_F(PngWriterTest, RowPaddingIsLeftOut) {
    // Three pixels a row in rows of five words: the last two are not part of the picture.
    std::vector<std::uint32_t> words = {
        0xff0000ff, 0xff00ff00, 0xffff0000, 0xff123456, 0xff654321,
        0xffffffff, 0xff000000, 0xff808080, 0xffabcdef, 0xfffedcba,
    };
    QImage back = Decode(EncodePng(words.data(), 3, 2, 5, 96));
    ASSERT_EQ(back.size(), QSize(3, 2));
    EXPECT_EQ(back.pixel(0, 0) & 0xffffff, 0x0000ffu);
    EXPECT_EQ(back.pixel(2, 0) & 0xffffff, 0xff0000u);
    EXPECT_EQ(back.pixel(1, 1) & 0xffffff, 0x000000u);
    EXPECT_EQ(back.pixel(2, 1) & 0xffffff, 0x808080u);
}

TEST_F(PngWriterTest, EmptyOrMisdescribedImagesRaise) {
    std::uint32_t word = 0xffffffff;
    EXPECT_THROW(EncodePng(&word, 0, 1, 1, 150), RuntimeError);
    EXPECT_THROW(EncodePng(&word, 1, 0, 1, 150), RuntimeError);
    EXPECT_THROW(EncodePng(&word, 2, 1, 1, 150), RuntimeError);  // wider than its rows
    EXPECT_THROW(EncodePng(&word, 40000, 40000, 40000, 150), RuntimeError);
}

// A chart picture as the rich-text files get it is the chart as painted, pixel for pixel,
// smoothing and text included.
TEST_F(PngWriterTest, ChartPictureIsTheDrawingItself) {
    Pego g("repGraph");
    PictureClipboard slot;
    g.SetClipboard(&slot);
    g.SetSeriesCount(2);
    g.SetPointCount(24);
    for (int s = 0; s < 2; ++s)
        for (int p = 0; p < 24; ++p) g.SetValue(s, p, static_cast<float>(s * 100 + p * p));
    g.SetGraphTitle("Data for September");
    g.CopyToClipboard(16510, 10160);
    std::string png = RenderPng(*slot.GetData(), 150);
    QImage drawn(975, 600, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        PaintPicture(painter, *slot.GetData(), QRectF(0, 0, 975, 600));
    }
    EXPECT_EQ(FirstDifference(drawn, Decode(png)), "");
}

}  // namespace
}  // namespace m44::report::qt
