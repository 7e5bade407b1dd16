// The Qt printer back end writes a PDF with one page per NewPage, text measured in twips.
#include "platform/forms/qt/QtPrinter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <regex>

#include "platform/forms/Printer.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::forms::qt {
namespace {

int PdfPages(const std::string& bytes) {
    // Page objects are written uncompressed: "/Type /Page" not followed by "s".
    std::regex page("/Type\\s*/Page[^s]");
    return static_cast<int>(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page),
                                          std::sregex_iterator()));
}

TEST(QtPrinter, PdfHasOnePagePerNewPage) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name};
    if (!QApplication::instance()) new QApplication(argc, argv);
    m44::testing::TempDir dir;
    const std::string pdf = (dir / "out.pdf").string();
    {
        auto backend = MakeQtPrintBackend(pdf);
        Printer p(*backend);
        p.SetOrientation(vbPRORLandscape);
        EXPECT_GT(p.ScaleWidth(), p.ScaleHeight());
        p.SetFontName("courier new");
        p.SetFontSize(12);
        // A fixed-pitch font: twice the text is about twice as wide (rounding to whole twips).
        EXPECT_NEAR(p.TextWidth("abcdabcd"), 2 * p.TextWidth("abcd"), 2);
        EXPECT_GT(p.TextWidth("abcd"), 0);
        p.PrintLine("first page");
        p.NewPage();
        p.PrintLine("second page");
        p.EndDoc();
    }
    EXPECT_EQ(PdfPages(m44::testing::ReadBytes(pdf)), 2);
}

}  // namespace
}  // namespace m44::forms::qt
