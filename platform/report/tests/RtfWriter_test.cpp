// Tests of the rich-text writer: escaping and structure, and the sample section opened by
// LibreOffice (HTML and PDF) with its text, table cells, header, footer, page size and
// picture read back.
#include "platform/report/RtfWriter.h"

#include <gtest/gtest.h>

#include <regex>

#include "platform/report/Graphs.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/testing/ReportTesting.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::report {
namespace {

using m44::testing::ReadBytes;
using m44::testing::TempDir;

TEST(RtfEscape, SpecialCharactersAndUnicode) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"°F", "\\u176\\'b0F"},         {"ft²", "ft\\u178\\'b2"}, {"a{b}c\\d", "a\\{b\\}c\\\\d"},
        {"tab\there", "tab\\tab here"}, {"€", "\\u8364?"},        {"Ω", "\\u937?"},
        {"\xff", "\\u255\\'ff"},  // a stray byte stands for itself
    };
    for (const auto& c : cases) EXPECT_EQ(RtfEscape(c.in), c.out) << c.in;
}

class RtfSampleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::SetTestMargins(doc);
        doc.SetPictureRenderer(renderer);
        graph.SetClipboard(&slot);
    }
    TempDir dir;
    ReportDocument doc;
    std::shared_ptr<testing::TestRenderer> renderer = std::make_shared<testing::TestRenderer>();
    PictureClipboard slot;
    Pego graph{"repGraph"};
};

TEST_F(RtfSampleTest, StructureOfTheSampleSection) {
    testing::WriteSampleSection(doc, dir.path().string(), "SAMPLE.RTF", false, graph, 3);
    std::string rtf = ReadBytes(dir / "SAMPLE.RTF");
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi", 0), 0u);
    for (const char* part :
         {"\\paperw12240\\paperh15840", "\\margl720\\margr720\\margt1440\\margb720",
          "\\headery360\\footery360", "{\\field{\\*\\fldinst PAGE}",
          "{\\field{\\*\\fldinst NUMPAGES}", "\\trhdr", "\\trkeep", "\\clcbpat",
          "\\cols2\\colsx180", "\\column", "\\page", "\\pict\\pngblip",
          "\\picwgoal9360\\pichgoal5760", "95.0 \\u176\\'b0F", "1200.0 ft\\u178\\'b2",
          "Cooling\\line (MBH)", "\\tx5760", "\\keepn", "\\keep"})
        EXPECT_NE(rtf.find(part), std::string::npos) << part;
    // The one-cell row ends at 7 in; the eleven-cell row at 6.6 in.
    EXPECT_NE(rtf.find("\\cellx10080\n"), std::string::npos);
    EXPECT_NE(rtf.find("\\cellx9504\n"), std::string::npos);
    // The heading cells lose their top edge and keep the others.
    EXPECT_NE(rtf.find("\\clbrdrl\\brdrs\\brdrw10\\clbrdrr"), std::string::npos);
    EXPECT_EQ(renderer->calls, 1);
    EXPECT_EQ(std::count(rtf.begin(), rtf.end(), '{'), std::count(rtf.begin(), rtf.end(), '}'));
}

TEST_F(RtfSampleTest, APictureWithoutARendererIsAnErrorNotAGap) {
    doc.SetPictureRenderer(nullptr);
    EXPECT_THROW(testing::WriteSampleSection(doc, dir.path().string(), "S.RTF", false, graph, 3),
                 RuntimeError);
    EXPECT_FALSE(std::filesystem::exists(dir / "S.RTF"));
}

TEST_F(RtfSampleTest, LandscapeSectionsTurnThePaper) {
    testing::WriteSampleSection(doc, dir.path().string(), "L.RTF", true, graph, 3);
    std::string rtf = ReadBytes(dir / "L.RTF");
    EXPECT_NE(rtf.find("\\paperw15840\\paperh12240"), std::string::npos);
    EXPECT_NE(rtf.find("\\landscape"), std::string::npos);
    EXPECT_NE(rtf.find("\\lndscpsxn"), std::string::npos);
}

// Positions of `words` in `text`, in order; fails at the first one missing or out of order.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& words) {
    std::size_t at = 0;
    for (const auto& w : words) {
        std::size_t found = text.find(w, at);
        ASSERT_NE(found, std::string::npos)
            << "\"" << w << "\" missing or out of order; next: " << text.substr(at, 300);
        at = found + w.size();
    }
}

std::string PlainHtml(std::string html) {
    html = std::regex_replace(html, std::regex("<[^>]*>"), " ");
    for (auto [from, to] : {std::pair{"&deg;", "°"},
                            {"&sup2;", "²"},
                            {"&amp;", "&"},
                            {"&nbsp;", " "},
                            {"&#176;", "°"},
                            {"&#178;", "²"},
                            {"\xc2\xa0", " "}})
        for (std::size_t at; (at = html.find(from)) != std::string::npos;)
            html.replace(at, std::string(from).size(), to);
    std::string out;
    for (char c : html) {
        bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (space && !out.empty() && out.back() == ' ') continue;
        out += space ? ' ' : c;
    }
    return out;
}

TEST_F(RtfSampleTest, LibreOfficeReadsTheSampleBack) {
    testing::WriteSampleSection(doc, dir.path().string(), "SAMPLE.RTF", false, graph, 60);
    auto html = testing::SofficeConvert(dir / "SAMPLE.RTF", "html", dir.path());
    std::string text = PlainHtml(ReadBytes(html));
    std::vector<std::string> words{"1. Design Data", "Outdoor Temperature",
                                   "95.0 °F",        "Floor Area",
                                   "1200.0 ft²",     "Table 1 Monthly Loads",
                                   "Month",          "Cooling",
                                   "(MBH)",          "Heating"};
    for (int r = 1; r <= 60; ++r) {
        words.push_back("Row " + std::to_string(r));
        words.push_back(std::to_string(r * 10) + ".0");
        words.push_back(std::to_string(r * 5) + ".0");
    }
    for (int i = 1; i <= 11; ++i) words.push_back("E" + std::to_string(i));
    for (int c = 1; c <= 4; ++c) words.push_back("Grid Head " + std::to_string(c));
    for (const char* w : {"1.5", "3", "4.5", "6", "G3.1", "G3.2", "G3.3", "G3.4",
                          "Left column text", "Right column text", "3. Graph", "End of report"})
        words.push_back(w);
    ExpectInOrder(text, words);

    auto pdf = testing::SofficeConvert(dir / "SAMPLE.RTF", "pdf", dir.path());
    auto info = testing::PdfInfo(pdf);
    int pages = std::stoi(info["Pages"]);
    EXPECT_GE(pages, 3) << "sixty rows flow onto a second page, and the break adds a third";
    int graphPage = 0;
    for (int k = 1; k <= pages; ++k) {
        std::string page = testing::PdfText(pdf, k);
        EXPECT_NE(page.find("Sample Report"), std::string::npos) << "page " << k;
        EXPECT_NE(page.find("Page " + std::to_string(k) + " of " + std::to_string(pages)),
                  std::string::npos)
            << "page " << k << ":\n"
            << page;
        EXPECT_NE(page.find("Office Tower"), std::string::npos) << "page " << k;
        if (page.find("3. Graph") != std::string::npos) graphPage = k;
    }
    auto size = testing::PdfPageSize(pdf, 1);
    EXPECT_NEAR(size.first, 612, 1);
    EXPECT_NEAR(size.second, 792, 1);
    ASSERT_GT(graphPage, 0);
    EXPECT_EQ(testing::PdfImagePages(pdf), std::vector<int>{graphPage});
}

TEST_F(RtfSampleTest, LibreOfficeTurnsALandscapeSection) {
    testing::WriteSampleSection(doc, dir.path().string(), "LAND.RTF", true, graph, 5);
    auto pdf = testing::SofficeConvert(dir / "LAND.RTF", "pdf", dir.path());
    auto size = testing::PdfPageSize(pdf, 1);
    EXPECT_GT(size.first, size.second) << "a landscape page is wider than tall";
    EXPECT_NE(testing::PdfText(pdf, 1).find("Landscape Sample Report"), std::string::npos);
}

}  // namespace
}  // namespace m44::report
