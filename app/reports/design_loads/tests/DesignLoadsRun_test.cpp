// The design load reports through the report driver's design run: a saved system with saved
// design results, every report and graph in its section, read back from the section dump and,
// for the air-system summary, from LibreOffice's text of the section file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>

#include "app/core/AppState.h"
#include "app/reports/CSysReports.h"
#include "app/reports/design_loads/RegisterDesignLoads.h"
#include "app/reports/tests/ReportRunFixture.h"
#include "engines/design_load/CDesignLoad.h"
#include "platform/db/testing/SqlFiles.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::qzt::testing {
namespace {

namespace fs = std::filesystem;
using forms::testing::FormDriver;

class DesignLoadsRun : public ReportRun {
  protected:
    // Two zones: zone 1 with two spaces, zone 2 with one at multiplier 3.
    void Shape(long index) {
        ChangeSystem(index, [](items::AirSystemData& a) {
            a.General().SetNumberOfZones(2);
            a.Zone(1).SetName("North Offices");
            a.Zone(1).SetSpaceCount(2);
            a.Zone(1).SetSpaceIndex(1, 1);
            a.Zone(1).SetSpaceIndex(2, 2);
            a.Zone(2).SetName("Lobby");
            a.Zone(2).SetSpaceCount(1);
            a.Zone(2).SetSpaceIndex(3, 1);
            a.Zone(2).SetSpaceMultiplier(3, 1);
            a.SafetyFactors().SetCoolingSensiblePercent(0.1f);
            a.SafetyFactors().SetCoolingLatentPercent(0.05f);
            a.SafetyFactors().SetHeatingPercent(0.15f);
        });
    }
    // Design results of the system as it now stands: the weather's dry bulb 50 + month +
    // hour / 10 F, the system's cooling peak at July 15:00, and zone 2's space with a 400 ft2
    // wall of U 0.1 at 75 F difference.
    void SaveResults(long index) {
        StoreDesignResults(index, [](designload::CDesignLoad& dl) {
            auto& w = *dl.Weather();
            for (long m = 1; m <= 12; ++m)
                for (std::int16_t h = 0; h < 24; ++h) {
                    w.SetDB(m, h, 50.0f + static_cast<float>(m) + static_cast<float>(h) / 10.0f);
                    w.SetWB(m, h, 45.0f + static_cast<float>(m) + static_cast<float>(h) / 10.0f);
                }
            w.SetWinterDB(-5.0f);
            w.SetWinterWB(-6.0f);
            dl.SSAir()->SetCoolCoilMonth(7);
            dl.SSAir()->SetCoolCoilHour(15);
            dl.SSAir()->SetTermReheatUsed(true);
            dl.DLAir()->SystemClgLoads(7, 15)->SetTotCondSens(2345678.0f);
            dl.DLAir()->SystemHtgLoads()->SetTermHtSens(-9000.0f);
            dl.DLZone(2)->HeatingLoads()->SetWallHtgSens(9000.0f);
            for (int z = 1; z <= 2; ++z)
                for (int s = 1; s <= (z == 1 ? 2 : 1); ++s) {
                    auto& sp = *dl.DLZone(static_cast<std::int16_t>(z))
                                    ->DLSpace(static_cast<std::int16_t>(s));
                    sp.Space()->SetName(z == 2 ? "Hall" : s == 1 ? "Office 1" : "Office 2");
                    sp.CoolingLoads()->SetMonth(7);
                    sp.CoolingLoads()->SetHour(15);
                }
            auto& wall = *dl.DLZone(2)->DLSpace(1)->WallLoads(1);
            wall.SetExposure(9);
            wall.SetWallArea(400.0f);
            wall.SetWallUValue(0.1f);
            wall.SetWallHtgTrans(3000.0f);
            dl.DLZone(2)->DLSpace(1)->HeatingLoads()->SetWallHtgSens(3000.0f);
            for (std::int16_t h = 0; h < 24; ++h) {
                dl.HLAir()->HourlyAir(7, h)->SetCentCoolTot(120.5f);
                dl.HLZone(1)->HLZoneClg(7, h)->SetRH(55);
            }
        });
    }
    // Records the shown sections and converts the air-system summary with LibreOffice while
    // its file exists.
    void ExpectViewerAndConvert(const std::string& adlsFile) {
        ui->OnModal("frmReport", [this, adlsFile](FormDriver& v) {
            const auto [driver, doc] = ViewerShows(*state, false);
            ASSERT_NE(doc, nullptr);
            for (int i = 1; i <= doc->Count(); ++i) {
                const auto& s = doc->Section(i);
                shown.push_back(TitledDump(s));
                if (s.FileName() == adlsFile) {
                    const fs::path out = fs::path(base) / "converted";
                    fs::create_directories(out);
                    const fs::path txt = report::testing::SofficeConvert(s.Path(), "txt", out);
                    std::ifstream in(txt);
                    std::stringstream ss;
                    ss << in.rdbuf();
                    adlsText = ss.str();
                }
            }
            v.form().Unload();
        });
    }
    static bool InOrder(const std::string& text, const std::vector<std::string>& parts) {
        std::size_t at = 0;
        for (const auto& p : parts) {
            at = text.find(p, at);
            if (at == std::string::npos) {
                ADD_FAILURE() << "\"" << p << "\" not found in order";
                return false;
            }
            at += p.size();
        }
        return true;
    }

    // The sample system with its results, every design load report and graph ticked;
    // returns the system's index.
    long Prepare() {
        RegisterDesignLoadsReports(services);
        StartWithDriver();
        const long a = NewSystem("VAV-1");
        Shape(a);
        SaveResults(a);
        onDialog = [](ReportOptions& o) {
            auto& d = o.SystemDesign();
            for (std::int16_t i = 2; i <= 6; ++i) d.SetTableSelected(i, true);
            d.SetGraphSelected(5, true);
            d.SetGraphSelected(6, true);
            d.SetForPeakHour(2, true);
            d.SetForPeakHour(3, false);
            d.SetMonth(3, 7);
            d.SetHour(3, 15);
            for (std::int16_t i = 5; i <= 6; ++i) {
                d.SetMonth(i, 7);
                d.SetEndMonth(i, 7);
            }
        };
        return a;
    }
    // Records the shown sections and copies every section file to `dir` while it exists
    // (the run deletes its files when the viewer closes).
    void ExpectViewerAndKeep(const fs::path& dir) {
        ui->OnModal("frmReport", [this, dir](FormDriver& v) {
            const auto [driver, doc] = ViewerShows(*state, false);
            ASSERT_NE(doc, nullptr);
            for (int i = 1; i <= doc->Count(); ++i) {
                const auto& s = doc->Section(i);
                shown.push_back(TitledDump(s));
                fs::copy_file(s.Path(), dir / s.FileName(), fs::copy_options::overwrite_existing);
            }
            v.form().Unload();
        });
    }

    std::string adlsText;
};

TEST_F(DesignLoadsRun, EveryDesignLoadReportThroughTheRun) {
    const long a = Prepare();
    const std::string n = "A" + std::to_string(a);
    ExpectViewerAndConvert(n + "ADLS.RTF");
    Run(rmDesign, rcSystems, {static_cast<double>(a)});
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_TRUE(ui->Boxes().History().empty()) << ui->Boxes().History().front().prompt;

    const std::string adls = ShownSection(n + "ADLS.RTF");
    InOrder(adls, {"Air System Design Load Summary for VAV-1", "\"DESIGN COOLING\"",
                   "\"COOLING DATA AT Jul 1500\"", "\"COOLING OA DB / WB   58.5 °F / 53.5 °F\"",
                   "\"ZONE LOADS\"", "\"Window & Skylight Solar Loads\"", "\"Safety Factor\"",
                   "\"10% / 5%\"", "\"15%\"", "\">> Total Zone Loads\"", "\"Zone Conditioning\"",
                   "\">> Total System Loads\"", "\"Terminal Reheat Coils\"", "\"-9000\"",
                   "\">> Total Conditioning\"", "\"2345678\"", "\"Key:\""});
    const std::string zdls = ShownSection(n + "ZDLS.RTF");
    InOrder(zdls, {"\"North Offices\"", "\"OCCUPIED T-STAT 75.0 °F\"", "\"Lobby\"",
                   "\"Wall Transmission\"", "\"9000\""});
    const std::string sdls = ShownSection(n + "SDLS.RTF");
    InOrder(sdls, {"TABLE 1.1.A.    COMPONENT LOADS FOR SPACE  \"Office 1\"", "TABLE 1.1.B.",
                   "PAGE BREAK", "TABLE 1.2.A.", "PAGE BREAK",
                   "TABLE 2.1.A.    COMPONENT LOADS FOR SPACE  \"Hall\"  IN ZONE  \"Lobby\"",
                   "\"3000\"", "TABLE 2.1.B.", "\"S  EXPOSURE\"", "\"    WALL\"", "\"400\"",
                   "\"0.100\"", "\"3000\""});
    EXPECT_EQ(sdls.find("PAGE BREAK", sdls.find("TABLE 2.1.B.")), std::string::npos)
        << "no page break after the last space";
    InOrder(ShownSection(n + "HA.RTF"), {"\"DESIGN MONTH: JULY\"", "\"0000\"", "\"57.0\"",
                                         "\"120.5\"", "\"2300\"", "\"59.3\""});
    InOrder(ShownSection(n + "HZ.RTF"),
            {"\"ZONE: North Offices\"", "\"DESIGN MONTH: JULY\"", "\"55\"", "\"ZONE: Lobby\""});
    InOrder(ShownSection(n + "HA-G.RTF"), {"Data for July", "Total Cooling"});
    InOrder(ShownSection(n + "HZ-G.RTF"), {"Zone: North Offices", "Zone: Lobby"});

    // LibreOffice reads the summary's file back: heads and cells in order.
    InOrder(adlsText, {"DESIGN COOLING", "DESIGN HEATING", "COOLING DATA AT Jul 1500", "ZONE LOADS",
                       "Wall Transmission", ">> Total Conditioning", "2345678", "Key:"});
}

}  // namespace
}  // namespace m44::qzt::testing

namespace m44::qzt::testing {
namespace {

// LibreOffice reads every section file of the run back, as HTML and as PDF: the section title
// of the page header, the heads and cells in order, the page footer; graph sections carry
// their picture.
TEST_F(DesignLoadsRun, EverySectionReadsBackInHtmlAndPdf) {
    const long a = Prepare();
    const std::string n = "A" + std::to_string(a);
    m44::testing::TempDir dir;
    ExpectViewerAndKeep(dir.path());
    Run(rmDesign, rcSystems, {static_cast<double>(a)});
    ASSERT_EQ(shown.size(), 7u);

    struct ReadBack {
        const char* code;                // the section file is A<index><code>.RTF
        std::vector<std::string> parts;  // in order, in both read-backs
        bool graph;
    };
    const ReadBack sections[] = {
        {"ADLS",
         {"Air System Design Load Summary for VAV-1", "DESIGN COOLING", "DESIGN HEATING",
          "COOLING DATA AT Jul 1500", "58.5 °F / 53.5 °F", "ZONE LOADS", "Wall Transmission",
          "Safety Factor", "10% / 5%", "15%", "Terminal Reheat Coils", "-9000",
          ">> Total Conditioning", "2345678", "Key:"},
         false},
        {"ZDLS",
         {"Zone Design Load Summary for VAV-1", "North Offices", "OCCUPIED T-STAT 75.0 °F", "Lobby",
          "Wall Transmission", "9000"},
         false},
        {"SDLS",
         {"Space Design Load Summary for VAV-1", "TABLE 1.1.A.", "Office 1", "TABLE 1.1.B.",
          "TABLE 1.2.A.", "Office 2", "TABLE 2.1.A.", "Hall", "Lobby", "3000", "TABLE 2.1.B.",
          "EXPOSURE", "WALL", "400", "0.100", "3000"},
         false},
        {"HA",
         {"Hourly Air System Design Day Loads for VAV-1", "DESIGN MONTH: JULY", "0000", "57.0",
          "120.5", "2300", "59.3"},
         false},
        {"HZ",
         {"Hourly Zone Loads for VAV-1", "ZONE: North Offices", "DESIGN MONTH: JULY", "55",
          "ZONE: Lobby"},
         false},
        {"HA-G", {"Hourly Air System Design Day Loads for VAV-1"}, true},
        {"HZ-G", {"Hourly Zone Design Day Loads for VAV-1"}, true},
    };
    std::vector<fs::path> files;
    for (const ReadBack& r : sections) files.push_back(dir.path() / (n + r.code + ".RTF"));
    const auto html = report::testing::SofficeConvert(files, "html", dir.path());
    const auto pdf = report::testing::SofficeConvert(files, "pdf", dir.path());
    ASSERT_EQ(html.size(), files.size());
    ASSERT_EQ(pdf.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const ReadBack& r = sections[i];
        SCOPED_TRACE(r.code);
        report::testing::ExpectInOrder(report::testing::HtmlText(html[i]), r.parts);
        // pdftotext lays the text out in columns: runs of blanks stand for one.
        const std::string text =
            std::regex_replace(report::testing::PdfText(pdf[i]), std::regex("[ \t]+"), " ");
        report::testing::ExpectInOrder(text, r.parts);
        const int pages = std::stoi(report::testing::PdfInfo(pdf[i])["Pages"]);
        // The footer's words keep their blanks around the fields.
        report::testing::ExpectInOrder(text, {"Page 1 of " + std::to_string(pages)});
        EXPECT_EQ(!report::testing::PdfImagePages(pdf[i]).empty(), r.graph);
    }
}

}  // namespace
}  // namespace m44::qzt::testing

namespace m44::qzt::testing {
namespace {

// Design results are kept with the project: saved, closed and opened again, the system's
// design reports load its result file from the project as they did before. A project whose
// result file is missing (saved before such files were kept with it) lists the system
// "Not Sized", so that the next run sizes it instead of a report failing on the file.
TEST_F(DesignLoadsRun, DesignResultsSurviveSaveCloseAndReopen) {
    const long a = Prepare();
    const std::string file =
        fs::path(DesignResultPath(*state, static_cast<std::int16_t>(a))).filename().string();
    ASSERT_TRUE(fs::is_regular_file(fs::path(WorkFolder()) / file)) << file;
    auto sized = [&] {
        return db::testing::QueryText(
            state->paths.g_szIndexDb,
            "SELECT bSized FROM AirSystemIndex WHERE nIndex = " + std::to_string(a));
    };
    db::testing::ExecSql(
        state->paths.g_szIndexDb,
        "UPDATE AirSystemIndex SET bSized = 1, bDesHasChanged = 0 WHERE nIndex = " +
            std::to_string(a));
    SaveProjectAs("Kept Results");
    Boxes().VerifyAllShown();
    const std::string folder = state->PDS().Project()->JobPath();
    EXPECT_TRUE(fs::is_regular_file(fs::path(folder) / file)) << "saved with the project";

    auto reopen = [&] {
        ASSERT_EQ(state->PDS().ProjectNew(), ps::RETURN_OK);
        BuildDataFilePaths(*state);
        PrepareOpenedProject(*state);
        ASSERT_EQ(state->PDS().ProjectOpen("Kept Results"), ps::RETURN_OK);
        BuildDataFilePaths(*state);
        PrepareOpenedProject(*state);
    };
    reopen();
    ASSERT_TRUE(fs::is_regular_file(fs::path(WorkFolder()) / file)) << "back in the work folder";
    EXPECT_EQ(sized(), "1");
    const size_t boxesBefore = ui->Boxes().History().size();
    ExpectViewer();
    Run(rmDesign, rcSystems, {static_cast<double>(a)});
    EXPECT_EQ(viewerShown, 1);
    const auto& boxes = ui->Boxes().History();
    for (size_t i = boxesBefore; i < boxes.size(); ++i) ADD_FAILURE() << boxes[i].prompt;

    // The project as an earlier version saved it: no result file beside the system.
    ASSERT_EQ(state->PDS().ProjectNew(), ps::RETURN_OK);
    fs::remove(fs::path(folder) / file);
    reopen();
    EXPECT_EQ(sized(), "0") << "a system without its results is not sized";
}

// A design result file changed in place (within its size) is found at the open: the system
// is listed "Not Sized" and the box names it, so that the next design report calculates it
// again instead of printing what the bytes now say. A system changed since its design is
// not judged by its file: its design is calculated again anyway.
TEST_F(DesignLoadsRun, ResultsChangedInPlaceAreCalculatedAgain) {
    const long a = Prepare();
    const std::string file =
        fs::path(DesignResultPath(*state, static_cast<std::int16_t>(a))).filename().string();
    auto flags = [&](const std::string& set) {
        db::testing::ExecSql(state->paths.g_szIndexDb, "UPDATE AirSystemIndex SET " + set +
                                                           " WHERE nIndex = " + std::to_string(a));
    };
    flags("bSized = 1, bDesHasChanged = 0");
    SaveProjectAs("Changed Results");
    const fs::path saved = fs::path(state->PDS().Project()->JobPath()) / file;
    std::string whole;
    {
        std::ifstream in(saved, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(whole.size(), 3u * 4096u);
    auto sized = [&] {
        return db::testing::QueryText(
            state->paths.g_szIndexDb,
            "SELECT bSized FROM AirSystemIndex WHERE nIndex = " + std::to_string(a));
    };
    auto reopen = [&] {
        ASSERT_EQ(state->PDS().ProjectNew(), ps::RETURN_OK);
        BuildDataFilePaths(*state);
        PrepareOpenedProject(*state);
        ASSERT_EQ(state->PDS().ProjectOpen("Changed Results"), ps::RETURN_OK);
        BuildDataFilePaths(*state);
        PrepareOpenedProject(*state);
    };
    auto write = [&](const std::string& bytes) {
        std::ofstream(saved, std::ios::binary | std::ios::trunc) << bytes;
    };
    struct Change {
        const char* what;
        std::function<void(std::string&)> apply;
    };
    const Change changes[] = {
        {"a page of 0xFF", [](std::string& b) { std::fill_n(b.begin() + 4096, 4096, '\xFF'); }},
        {"its first page zeroed", [](std::string& b) { std::fill_n(b.begin(), 4096, '\0'); }},
        {"random bytes",
         [](std::string& b) {
             std::uint32_t x = 2463534242u;
             for (std::size_t i = 2356; i < 2356 + 402; ++i) {
                 x ^= x << 13, x ^= x >> 17, x ^= x << 5;
                 b[i] = static_cast<char>(x);
             }
         }},
        {"one bit of the last value", [](std::string& b) { b[b.size() - 9] ^= 0x01; }},
        {"all 0x01 bytes", [](std::string& b) { std::fill(b.begin(), b.end(), '\x01'); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        std::string bytes = whole;
        c.apply(bytes);
        ASSERT_EQ(state->PDS().ProjectNew(), ps::RETURN_OK);
        write(bytes);
        Boxes().Expect("The design results of the following air systems could not be read", vbOK);
        ASSERT_EQ(state->PDS().ProjectOpen("Changed Results"), ps::RETURN_OK);
        BuildDataFilePaths(*state);
        PrepareOpenedProject(*state);
        Boxes().VerifyAllShown();
        ASSERT_FALSE(Boxes().History().empty());
        EXPECT_NE(Boxes().History().back().prompt.find("VAV-1"), std::string::npos)
            << Boxes().History().back().prompt;
        EXPECT_EQ(sized(), "0");
    }

    // Whole, the system stays sized without a word.
    ASSERT_EQ(state->PDS().ProjectNew(), ps::RETURN_OK);
    write(whole);
    std::size_t boxes = Boxes().History().size();
    reopen();
    EXPECT_EQ(Boxes().History().size(), boxes);
    EXPECT_EQ(sized(), "1");

    // Changed since its design (a space added makes its file the wrong size) and saved: the
    // open says nothing, and the design is due as it was.
    flags("bDesHasChanged = 1");
    state->PDS().Project()->ProjectDirty(true);
    ASSERT_EQ(state->PDS().ProjectSave(), ps::RETURN_OK);
    ASSERT_EQ(state->PDS().ProjectNew(), ps::RETURN_OK);
    write(whole + std::string(1338, '\0'));
    boxes = Boxes().History().size();
    reopen();
    for (std::size_t i = boxes; i < Boxes().History().size(); ++i)
        ADD_FAILURE() << Boxes().History()[i].prompt;
    EXPECT_EQ(sized(), "1");
}

// A system deleted takes its design results along: out of the work folder at once, and out
// of the project folder with the next save (else a later system given its index would be
// saved with them).
TEST_F(DesignLoadsRun, DeletingASystemRemovesItsDesignResults) {
    const long a = Prepare();
    const std::string file =
        fs::path(DesignResultPath(*state, static_cast<std::int16_t>(a))).filename().string();
    SaveProjectAs("Gone");
    const fs::path folder = state->PDS().Project()->JobPath();
    ASSERT_TRUE(fs::is_regular_file(folder / file));

    FormDriver d(Main());
    d.ClickNode("TreeView1", "Syst");
    d.ClickItem("ListView1", "Syst" + std::to_string(a));
    Boxes().Expect("Delete VAV-1?", vbYes);
    d.ChooseMenu("mnuEditDelete");
    Boxes().VerifyAllShown();
    EXPECT_FALSE(fs::exists(fs::path(WorkFolder()) / file));
    ASSERT_EQ(state->PDS().ProjectSave(), ps::RETURN_OK);
    EXPECT_FALSE(fs::exists(folder / file));
}

}  // namespace
}  // namespace m44::qzt::testing
