// A design result file is taken only for the inputs it was calculated from: each input the
// design reads, changed as stored, makes the kept file one to calculate again; the inputs put
// back as they were take it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engines/design_load/tests/DLTestSupport.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/Categories.h"
#include "platform/items/ItemStore.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/WeatherData.h"
#include "platform/items/WindowData.h"
#include "platform/items/airsystem/DesignResultFile.h"
#include "platform/profile/KeptSeal.h"

namespace m44::designload {
namespace {

using testing::DesignRun;
namespace fs = std::filesystem;

// Loads item `index` of the project's file `file` into `item`, lets `change` edit it and
// saves it back, as an editor does.
template <class T>
void Edit(DesignRun& run, const char* file, std::int16_t index,
          const std::function<void(T&)>& change) {
    T item;
    item.SetDatabase(run.project.Db());
    item.SetDataFile(run.project.Path(file));
    ASSERT_TRUE(item.Load(index)) << file;
    change(item);
    item.Save();
}

// An assembly's U-value raised as the editor raises it: its material layers made three times
// as conductive, and the save deriving the U from the layers.
template <class T>
void EditAssembly(DesignRun& run, const char* file, std::int16_t index) {
    float before = 0.0f;
    Edit<T>(run, file, index, [&](T& a) {
        before = a.OverallUValue();
        for (int p = 2; p < a.LayerCount(); ++p)
            if (a.Layer(p).Used() && a.Layer(p).Thickness() > 0.0f)
                a.Layer(p).SetConductivity(3.0f * a.Layer(p).Conductivity());
    });
    T after;
    after.SetDatabase(run.project.Db());
    after.SetDataFile(run.project.Path(file));
    ASSERT_TRUE(after.Load(index));
    ASSERT_GT(after.OverallUValue(), before * 1.05f) << "the stored U-value rose";
}

class ResultInputs : public ::testing::Test {
  protected:
    void SetUp() override {
        profile::UseKeptSealSecretFile((dir.path() / "kept-year.key").string());
        run.project.CityWeather();
        office = run.project.PerimeterOffice("Office", 9);
        system = run.project.VavSystem(1, [&](int) { return office; });
        ASSERT_TRUE(run.Calculate(system)) << run.Events();
        ASSERT_TRUE(run.calc.Save());
        path = run.project.Path("S00.DAT");  // prefix "S", index 0
        sound = m44::testing::ReadBytes(path);
        coil = run.calc.SSAir()->CoolCoilTot();
        ASSERT_GT(coil, 0.0f);
    }
    void TearDown() override { profile::UseKeptSealSecretFile(""); }

    // Loads the kept file for `sys` as a report does, with a fresh calculator: whether it was
    // taken, and its cooling coil total.
    bool Taken(const std::shared_ptr<items::AirSystemData>& sys, float* total = nullptr) {
        CDesignLoad fresh;
        fresh.SetAirSystem(sys);
        fresh.Setup(run.project.Common());
        const bool ok = fresh.Load();
        if (total) *total = fresh.SSAir()->CoolCoilTot();
        return ok;
    }

    // What the open makes of the kept file for `sys`, its inputs as they now stand.
    items::DesignResultState State(const std::shared_ptr<items::AirSystemData>& sys) {
        CDesignLoad probe;
        probe.SetAirSystem(sys);
        probe.Setup(run.project.Common());
        return items::CheckDesignResultFile(path.string(), probe.ResultFileBytes(), sys->Index(),
                                            probe.InputsKey());
    }

    m44::testing::TempDir dir;
    DesignRun run;
    std::int16_t office = 0;
    std::shared_ptr<items::AirSystemData> system;
    fs::path path;
    std::string sound;
    float coil = 0.0f;
};

// Each row changes one input the design reads, as it is stored (the item files; the system as
// its object holds it). The kept file is then not taken (left as it was), and the system's
// own calculation writes one that is; with the input put back (its file's bytes, the system
// as it was designed), the first file is taken again with its figures, and the file of the
// changed inputs no longer is.
TEST_F(ResultInputs, AFileIsTakenOnlyForTheInputsItWasCalculatedFrom) {
    ASSERT_TRUE(Taken(system)) << "the sound file of unchanged inputs";
    // The system as designed: its record holds the sizing its file was calculated with.
    const auto designed = std::make_shared<items::AirSystemData>(*system);
    struct Row {
        const char* name;
        const char* file;  // the item file the change is stored in; none: the system itself
        std::function<void()> change;
    };
    const std::int16_t wall = run.project.StandardWall(), window = run.project.StandardWindow(),
                       schedule = run.project.OfficeSchedule(), roof = run.project.StandardRoof();
    std::shared_ptr<items::AirSystemData> sys;
    const Row rows[] = {
        {"a space's floor area", "QZT42SPC.DAT",
         [&] {
             Edit<items::SpaceData>(run, "QZT42SPC.DAT", office,
                                    [](items::SpaceData& s) { s.SetFloorArea(300.0f); });
         }},
        {"a wall's U-value", "QZT42WAL.DAT",
         [&] { EditAssembly<items::WallData>(run, "QZT42WAL.DAT", wall); }},
        {"a roof's U-value", "QZT42ROF.DAT",
         [&] { EditAssembly<items::RoofData>(run, "QZT42ROF.DAT", roof); }},
        {"a window's U-value", "QZT42WIN.DAT",
         [&] {
             Edit<items::WindowData>(run, "QZT42WIN.DAT", window,
                                     [](items::WindowData& w) { w.SetOverallUValue(1.1f); });
         }},
        {"a schedule's hour", "QZT42SCH.DAT",
         [&] {
             Edit<items::ScheduleData>(run, "QZT42SCH.DAT", schedule,
                                       [](items::ScheduleData& s) { s.SetHourlyValue(1, 14, 40); });
         }},
        {"the design city", "QZT42DWT.DAT",
         [&] {
             items::WeatherData w;
             w.SetDatabase(run.project.Db());
             w.SetDesignDataFileName(run.project.Path("QZT42DWT.DAT"));
             ASSERT_TRUE(w.Load(items::WeatherData::kDesign));
             w.SetCityName("Phoenix");
             w.SetSummerDesignDB(110.0f);
             w.RecalcMonthlyTemperatures();
             ASSERT_TRUE(w.Save(items::WeatherData::kDesign));
         }},
        {"the system's zone cooling set point", nullptr,
         [&] { sys->Zone(1).SetOccCoolingSetpoint(72.0f); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m44::testing::WriteBytes(path, sound);
        sys = std::make_shared<items::AirSystemData>(*designed);
        const std::string before =
            row.file ? m44::testing::ReadBytes(run.project.Path(row.file)) : std::string();
        row.change();
        if (row.file) {
            ASSERT_NE(m44::testing::ReadBytes(run.project.Path(row.file)), before)
                << "the change was stored";
        }
        EXPECT_FALSE(Taken(sys)) << "the file of the inputs before the change was taken";
        EXPECT_EQ(State(sys), items::DesignResultState::OtherInputs);
        EXPECT_EQ(m44::testing::ReadBytes(path), sound) << "left as it was";
        // Calculated again, the file of the inputs as they now stand is taken.
        ASSERT_TRUE(run.Calculate(sys)) << run.Events();
        ASSERT_TRUE(run.calc.Save());
        const std::string changed = m44::testing::ReadBytes(path);
        EXPECT_TRUE(Taken(sys)) << "the file calculated from the changed inputs";
        // The input put back: the first file is taken with its own figures, the other not.
        if (row.file) m44::testing::WriteBytes(run.project.Path(row.file), before);
        EXPECT_FALSE(Taken(designed)) << "the file of the changed inputs, the inputs put back";
        m44::testing::WriteBytes(path, sound);
        float total = 0.0f;
        EXPECT_TRUE(Taken(designed, &total)) << "the file of the inputs as they are again";
        EXPECT_EQ(total, coil);
    }
}

// The key of `sys`'s inputs as the version before made it: every record's stored name and
// text hashed into the key itself (the system's design text, the spaces in their zones' order,
// the items they and the system refer to by category and index, the design weather), each a
// piece of a kind letter, an index, the name's and the text's lengths and their bytes.
items::DesignInputsKey KeyOfTheVersionBefore(DesignRun& run, const items::AirSystemData& sys) {
    const items::DesignInputFiles files = items::DesignInputFilesOf(*run.project.Common());
    profile::KeptSeal key("design inputs", 1, profile::SealKey::None);
    auto piece = [&key](char kind, long index, const std::string& name, const std::string& text) {
        unsigned char head[25];
        head[0] = static_cast<unsigned char>(kind);
        const std::uint64_t words[3] = {static_cast<std::uint64_t>(index), name.size(),
                                        text.size()};
        for (int w = 0; w < 3; ++w)
            for (int i = 0; i < 8; ++i)
                head[1 + 8 * w + i] = static_cast<unsigned char>(words[w] >> (8 * i));
        key.Add(head, sizeof head);
        key.Add(name.data(), name.size());
        key.Add(text.data(), text.size());
    };
    auto stored =
        [&run](int category, const std::string& file, int index, char kind,
               const std::function<void(char, long, const std::string&, const std::string&)>& add) {
            items::ItemStore store(run.project.Db(), items::Category(category));
            const auto texts = store.LoadTexts(file, {index});
            const auto t = texts.find(index);
            if (t == texts.end()) return add(kind, -index, {}, {});
            add(kind, index, t->second.first, t->second.second);
        };
    piece('A', sys.Index(), {}, sys.DesignInputsText());
    const std::map<std::string, int> categories = {
        {"Space_Schedule_Links", items::catSchedule}, {"Space_Wall_Links", items::catWall},
        {"Space_Roof_Links", items::catRoof},         {"Space_Window_Links", items::catWindow},
        {"Space_Door_Links", items::catDoor},         {"Space_Shade_Links", items::catShade},
        {"System_Schedule_Links", items::catSchedule}};
    std::map<int, std::set<int>> referred;
    auto refer = [&](const std::vector<items::LinkRows>& links) {
        for (const items::LinkRows& l : links)
            if (const auto c = categories.find(l.table); c != categories.end())
                for (const long o : l.others)
                    if (o >= 1) referred[c->second].insert(static_cast<int>(o));
    };
    refer(sys.References());
    for (int z = 1; z <= sys.General().NumberOfZones(); ++z)
        for (int k = 1; k <= sys.Zone(z).SpaceCount(); ++k) {
            const std::int16_t s = sys.Zone(z).SpaceIndex(k);
            stored(items::catSpace, files.space, s, 'S', piece);
            items::SpaceData space;
            space.SetDatabase(run.project.Db());
            space.SetDataFile(files.space);
            if (space.Load(s)) refer(space.References());
        }
    const std::map<int, const std::string*> fileOf = {
        {items::catSchedule, &files.schedule}, {items::catWall, &files.wall},
        {items::catRoof, &files.roof},         {items::catWindow, &files.window},
        {items::catDoor, &files.door},         {items::catShade, &files.shade}};
    for (const auto& [cat, indexes] : referred)
        for (const int i : indexes)
            stored(cat, *fileOf.at(cat), i, static_cast<char>('a' + cat), piece);
    stored(items::catWeather, files.designWeather, items::kWeatherRecordIndex, 'W', piece);
    const profile::KeptSealValue v = key.Value();
    items::DesignInputsKey out;
    std::copy(v.begin(), v.end(), out.begin());
    return out;
}

// A file the version before sealed with the key it made of the inputs (the records' bytes in
// the key itself, where this version keys each record by its digest) still opens: it is this
// program's, of inputs it keyed otherwise, and is calculated again, never taken; the design's
// own calculation then writes the file of this version, the same records, which is taken.
TEST_F(ResultInputs, AFileKeyedByTheVersionBeforeIsCalculatedAgain) {
    const items::DesignInputsKey before = KeyOfTheVersionBefore(run, *system);
    const std::string records = sound.substr(0, sound.size() - items::kDesignResultSealBytes);
    m44::testing::WriteBytes(path, records);
    items::SealDesignResultFile(path.string(), system->Index(), before);
    const std::string earlier = m44::testing::ReadBytes(path);
    EXPECT_EQ(earlier.size(), sound.size());
    EXPECT_EQ(State(system), items::DesignResultState::OtherInputs);
    EXPECT_FALSE(Taken(system));
    EXPECT_EQ(m44::testing::ReadBytes(path), earlier) << "left as it was";
    ASSERT_TRUE(run.Calculate(system)) << run.Events();
    ASSERT_TRUE(run.calc.Save());
    EXPECT_EQ(State(system), items::DesignResultState::Sealed);
    float total = 0.0f;
    EXPECT_TRUE(Taken(system, &total));
    EXPECT_EQ(total, coil);
    EXPECT_EQ(m44::testing::ReadBytes(path).substr(0, records.size()), records);
}

}  // namespace
}  // namespace m44::designload
