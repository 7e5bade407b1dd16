// The unit-value control's stored property set: keys, defaults, omission and read-back.
#include <gtest/gtest.h>

#include "controls/unitvalue/csValspin.h"
#include "platform/forms/Forms.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/runtime/Error.h"
#include "platform/units/UnitConverter.h"

namespace m44::controls {
namespace {

using forms::PropertyBag;

struct Host {
    forms::testing::FormTestHost t;
    forms::Form f{t.Host(), "frmChillerTemplate"};
    csValspin& Add(const std::string& name) { return f.Add<csValspin>(name, 0, 0, 2430, 315); }
};

TEST(ValspinProperties, ANewControlStoresNothing) {
    Host h;
    csValspin& vs = h.Add("vsNew");
    EXPECT_TRUE(vs.SaveProperties().Contents().empty());
}

// The full-load power control of the chiller-template editor as saved.
PropertyBag ChillerTemplateExample() {
    PropertyBag b;
    b.WriteLong("LabelWidth", 1200, 1370);
    b.WriteLong("TextWidth", 990, 1000);
    b.WriteLong("Units", 33);
    b.WriteLong("Units1", 33);
    b.WriteProperty("FormatString1", "0.##0");
    b.WriteProperty("FormatStringMetric1", "0.##0");
    b.WriteDouble("Max1", 2);
    b.WriteDouble("Min1", 0.1);
    b.WriteDouble("Default1", 0.1);
    b.WriteLong("Units2", 29);
    b.WriteProperty("FormatString2", "#####0.0");
    b.WriteProperty("FormatStringMetric2", "#####0.0");
    b.WriteDouble("Max2", 99999);
    b.WriteDouble("Min2", 1);
    b.WriteDouble("Default2", 1);
    return b;
}

TEST(ValspinProperties, ChillerTemplateExampleRoundTrips) {
    Host h;
    csValspin& vs = h.Add("vsFullLoad");
    const PropertyBag saved = ChillerTemplateExample();
    vs.LoadProperties(PropertyBag::Parse(saved.Serialize()));
    EXPECT_EQ(vs.AllUnits(), (std::vector<std::int32_t>{33, 29}));
    EXPECT_EQ(vs.Units(), 33);
    EXPECT_EQ(vs.LabelWidth(), 1200);
    EXPECT_EQ(vs.TextBoxWidth(), 990);
    EXPECT_EQ(vs.Width(), 990 + 60 + 1200);
    EXPECT_EQ(vs.Min(33), 0.1);
    EXPECT_EQ(vs.FormatStringMetric(29), "#####0.0");
    EXPECT_EQ(vs.SaveProperties().Contents(), saved.Contents());
    // Once the host attaches its converter the stored set stays the same.
    UnitConverter cnv;
    vs.UnitCnv(&cnv);
    EXPECT_EQ(vs.SaveProperties().Contents(), saved.Contents());
}

TEST(ValspinProperties, ItemScanStopsAtTheFirstGapAndAt255) {
    Host h;
    PropertyBag gap;
    gap.WriteLong("Units1", 33);
    gap.WriteLong("Units3", 29);
    gap.WriteDouble("Max3", 5);
    csValspin& a = h.Add("vsGap");
    a.LoadProperties(gap);
    EXPECT_EQ(a.AllUnits(), std::vector<std::int32_t>{33});

    PropertyBag many;
    for (int n = 1; n <= 256; ++n) many.WriteLong("Units" + std::to_string(n), n);
    csValspin& b = h.Add("vsMany");
    b.LoadProperties(many);
    ASSERT_EQ(b.AllUnits().size(), 255u);
    EXPECT_EQ(b.AllUnits().back(), 255);
    EXPECT_FALSE(b.SaveProperties().Contains("Units256"));
    // An item whose Min is 0 has no Min key and reads back 0.
    EXPECT_FALSE(b.SaveProperties().Contains("Min1"));
    EXPECT_EQ(b.Min(1), 0);
}

TEST(ValspinProperties, UnreadableStoredValuesReachTheContainer) {
    const std::pair<const char*, const char*> cases[] = {
        {"LabelWidth", "wide"}, {"Value", "1.2.3"}, {"Blanked", "maybe"},
        {"Units1", "x"},        {"Max1", "big"},    {"TextWidth", "1e99"}};
    for (auto [key, text] : cases) {
        SCOPED_TRACE(key);
        Host h;
        csValspin& vs = h.Add("vsBad");
        PropertyBag b;
        b.WriteLong("Units1", 33);
        b.WriteProperty(key, text);
        EXPECT_THROW(vs.LoadProperties(b), RuntimeError);
    }
}

TEST(ValspinProperties, StoredValuesAreTakenAsTheyAre) {
    Host h;
    csValspin& vs = h.Add("vsRaw");
    PropertyBag b;
    b.WriteBool("Blanked", true);
    b.WriteBool("Locked", true);
    b.WriteBool("Enabled", false, true);
    b.WriteDouble("Value", 2.5);
    b.WriteLong("OnUnitsChange", 9);
    vs.LoadProperties(b);
    EXPECT_TRUE(vs.Blanked());
    EXPECT_TRUE(vs.Locked());
    EXPECT_FALSE(vs.Enabled());
    EXPECT_EQ(vs.Value(), 2.5);
    EXPECT_EQ(vs.OnUnitsChange(), 9);
    EXPECT_EQ(vs.TextBox().Text(), "") << "blanked";
    EXPECT_EQ(vs.SaveProperties().Contents(), b.Contents());
}

}  // namespace
}  // namespace m44::controls
