// The psychrometric sections written to their RTF files and read back by LibreOffice: the
// tables' title, heading, captions and cells in order; the chart as one landscape page holding
// one 9 x 6 in picture.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/reports/psychro/PsychroChart.h"
#include "app/reports/psychro/PsychroTables.h"
#include "app/reports/psychro/tests/PsychroFixture.h"
#include "app/reports/tests/ReadBack.h"
#include "platform/db/Engine.h"
#include "platform/items/WeatherData.h"

namespace m44::qzt::testing {

namespace {

// Binary mode keeps the RTF bytes as they stand on disk. A file that cannot be opened gives an
// empty string, so the picture count that follows comes out as 0 and the test fails there.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The search resumes one character after the last hit, so overlapping matches count as well: "aa"
// is found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

}  // namespace

class PsychroFiles : public PsychroBody {
  protected:
    void SetUp() override {
        PsychroBody::SetUp();
        // This has to come first: it creates the report, the viewer and the design results that
        // the lines below fill, and it opens section 1.
        OpenAtJulyPeak(15);
        rep->DocumentObject()->SetPictureRenderer(
            std::make_shared<report::testing::TestRenderer>());
        // The system data is filled in memory and not saved. The two tests call the table and
        // chart writers directly on this report.
        Air().SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        Air().General().SetSystemType(SystemType::SingleZoneCAV);
        Air().General().SetNumberOfZones(1);
        Air().Zone(1).SetName("Office");
        Air().SupplyFan().SetConfiguration(FanConfiguration::BlowThrough);
        Air().CoolingCoil().SetPresent(true);
        // The fan blows through the coil: it sees the mixed air, and the coil takes its heat.
        designload::SysPsychroRecord r = VavCoolingHour();
        // The fraction is there to show rounding: 400.4 ppm must read back as "400".
        r.VentCO2 = 400.4f;
        // Mixed air at 80 F gains 1 F in the fan, and its humidity stays at the mixing value of
        // 0.0105.
        r.SupplyFanDB = 81;
        r.SupplyFanSH = 0.0105f;
        r.CoolCoilSens = 108000;
        // Month and hour must match the ones given to OpenAtJulyPeak. For an hour without a stored
        // record the writer puts a message where the tables would be.
        StoreState(7, 15, r);
        StoreZone(1, 7, 15, designload::HourlyZoneRecord{});
    }
    // Ends the section before its file is read. The name must be the one NewSection built from its
    // counter, so the first section of a test is A1PS-T1.RTF.
    std::filesystem::path Close(const std::string& file) {
        rep->DocumentObject()->EndSection(true, 0);
        return std::filesystem::path(temp.Str()) / file;
    }
};

TEST_F(PsychroFiles, LibreOfficeReadsTheTablesBack) {
    bool ok = false;
    MakeSystemPsychrometrics(*rep, ok, false);
    ASSERT_TRUE(ok);
    const auto rtf = Close("A1PS-T1.RTF");
    const auto pdf = report::testing::SofficeConvert(rtf, "pdf", temp.Str());
    const std::string text = report::testing::PdfText(pdf);
    // "TABLE" is listed twice, once ahead of the system data and once ahead of the zone data, so
    // the check covers both tables and their order.
    ASSERT_NO_FATAL_FAILURE(ExpectInOrder(text, {"July DESIGN COOLING DAY, 1500",
                                                 "TABLE",
                                                 "SYSTEM DATA",
                                                 "(°F)",
                                                 "(lb/lb)",
                                                 "(CFM)",
                                                 "(ppm)",
                                                 "Ventilation Air",
                                                 "Inlet",
                                                 "95.0",
                                                 "0.01400",
                                                 "1000",
                                                 "400",
                                                 "Vent - Return Mixing",
                                                 "80.0",
                                                 "Supply Fan",
                                                 "81.0",
                                                 "Central Cooling Coil",
                                                 "55.0",
                                                 "108000",
                                                 "Zone Air",
                                                 "75.0",
                                                 "0.00930",
                                                 "Return Plenum",
                                                 "Site Altitude",
                                                 "TABLE",
                                                 "ZONE DATA",
                                                 "Office"}));
}

TEST_F(PsychroFiles, TheChartIsOneLandscapePageWithOnePicture) {
    items::WeatherData w;
    w.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
    w.SetDesignDataFileName(state->paths.g_szDesignWeatherFile);
    w.SetCityName("Denver");
    w.SetElevation(5000);
    ASSERT_TRUE(w.Save(items::WeatherData::kDesign));
    // The chart writer leaves its picture in the viewer's clipboard slot and not in the section,
    // so the test has to insert it before closing.
    ASSERT_TRUE(MakePsychroChart(*rep, 7, 15));
    // What the run does with the slot after the body.
    report::PictureClipboard& slot = viewer->GraphClipboard();
    ASSERT_TRUE(slot.HasPicture());
    rep->DocumentObject()->InsertPicture(slot.GetData(3), nullptr, 1, true);
    slot.Clear();
    const auto rtf = Close("A1PS-T1.RTF");
    const std::string bytes = ReadFile(rtf);
    EXPECT_EQ(Count(bytes, "{\\pict"), 1u);
    // Picture goals are in twips, 1440 to the inch: 9 x 1440 = 12960 wide and 6 x 1440 = 8640
    // high.
    EXPECT_NE(bytes.find("\\picwgoal12960\\pichgoal8640"), std::string::npos);
    const auto pdf = report::testing::SofficeConvert(rtf, "pdf", temp.Str());
    EXPECT_EQ(report::testing::PdfInfo(pdf)["Pages"], "1");
    const auto size = report::testing::PdfPageSize(pdf, 1);
    EXPECT_GT(size.first, size.second) << "landscape";
    // The list holds the page number of the images found, so {1} means a single image, on page 1.
    EXPECT_EQ(report::testing::PdfImagePages(pdf), (std::vector<int>{1}));
}

}  // namespace m44::qzt::testing
