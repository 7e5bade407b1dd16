// The call protocol of every item class, one table of classes: new, save, load, clone,
// copy, delete, name conflicts, failed saves and damaged files.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>

#include "platform/db/Recordset.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/DoorData.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/RateData.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/ShadeData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/SystemItems.h"
#include "platform/items/WindowData.h"
#include "platform/items/tests/ItemTestSupport.h"
#include "platform/runtime/Error.h"

namespace m44::items {
namespace {

using testing::Dump;
using testing::TempProject;

// Runs the same save-and-load scenarios on each item class by hiding the concrete type behind
// std::function members, since the tests hold only InputDataObject. Case() builds one row from a
// class and its probe accessors, AllClasses() lists the rows, and googletest runs each TEST_P once
// per row. The usual path is make, New(), SetName(), setProbe, save, then Load() through a second
// object, so that values come from the files and not from memory. Googletest builds a new Protocol
// fixture with its own TempProject for each test, which is why indexes can be expected to start at
// 1.
struct ClassCase {
    const char* name;
    int category;
    const char* dataFile;       // category file; empty for per-item files
    const char* summaryColumn;  // an index-table field that shows the probe, or nullptr
    // The two must differ even after narrowing to the type of the field, or the tests could not
    // tell an updated item from an untouched one.
    double probeA, probeB;      // two valid values of the probe field
    std::function<std::unique_ptr<InputDataObject>(const TempProject&)> make;
    // Casts down to the row's class without a check, so pass only objects that came from the same
    // row's make, clone or copy.
    std::function<void(InputDataObject&, double)> setProbe;
    std::function<double(const InputDataObject&)> getProbe;
    // True means success for each class, whatever its own Save() returns.
    std::function<bool(InputDataObject&)> save;
    std::function<std::unique_ptr<InputDataObject>(const InputDataObject&)> clone;
    std::function<std::unique_ptr<InputDataObject>(const InputDataObject&, std::int16_t)> copy;
};

// T appears only inside the lambdas, which is what lets rows of different classes share one
// vector. configure runs last in make, after the database and data file are set.
template <class T>
ClassCase Case(const char* name, int category, const char* file, const char* column, double a,
               double b, std::function<void(T&, const TempProject&)> configure,
               std::function<void(T&, double)> set, std::function<double(const T&)> get) {
    // The six empty functions stand for make to copy, in the order of the fields. A field added to
    // ClassCase before them shifts this list.
    ClassCase c{name, category, file, column, a, b, {}, {}, {}, {}, {}, {}};
    // file is captured as a bare pointer, so it must outlive the row; the string literals in
    // AllClasses() do.
    c.make = [configure, file](const TempProject& p) {
        auto o = std::make_unique<T>();
        o->SetDatabase(p.Db());
        // An empty name means the class keeps one file per item; its row then sets a folder and
        // prefix through PerItem() in configure.
        if (*file) o->SetDataFile(p.Path(file));
        configure(*o, p);
        return std::unique_ptr<InputDataObject>(std::move(o));
    };
    c.setProbe = [set](InputDataObject& o, double v) { set(static_cast<T&>(o), v); };
    c.getProbe = [get](const InputDataObject& o) { return get(static_cast<const T&>(o)); };
    c.save = [](InputDataObject& o) {
        // Classes derived from AssemblyData return 0 for success, while the others return
        // something that converts to true. A plain cast to bool for both would read a good wall
        // save as a failure.
        if constexpr (std::is_base_of_v<AssemblyData, T>)
            return static_cast<T&>(o).Save() == 0;
        else
            return static_cast<bool>(static_cast<T&>(o).Save());
    };
    c.clone = [](const InputDataObject& o) {
        // The explicit construction accepts either a raw pointer or a unique_ptr from Clone();
        // either way the caller owns the result.
        return std::unique_ptr<InputDataObject>(static_cast<const T&>(o).Clone());
    };
    c.copy = [](const InputDataObject& o, std::int16_t i) {
        return std::unique_ptr<InputDataObject>(static_cast<const T&>(o).Copy(i));
    };
    return c;
}

// Takes the place of SetDataFile() for classes whose rows have an empty dataFile.
template <class T>
void PerItem(T& o, const TempProject& p, const char* prefix) {
    o.SetWorkFolder(p.Dir().string());
    o.SetFilePrefix(prefix);
}

std::vector<ClassCase> AllClasses() {
    // The generic lambda converts to the configure type of any T, so one no-op serves each row
    // that needs no extra setup.
    auto none = [](auto&, const TempProject&) {};
    return {
        Case<SpaceData>(
            "SpaceData", catSpace, "QZT42SPC.DAT", "fFloorArea", 2500.0, 640.5, none,
            [](SpaceData& o, double v) { o.SetFloorArea(static_cast<float>(v)); },
            [](const SpaceData& o) { return o.FloorArea(); }),
        Case<ScheduleData>(
            "ScheduleData", catSchedule, "QZT42SCH.DAT", "nScheduleType", 0, 2, none,
            [](ScheduleData& o, double v) {
                // The probe is a stored number, so it must be one KindFromStored accepts; ToStored
                // in the getter turns it back, 2 to kind to 2.
                o.SetScheduleType(KindFromStored<ScheduleKind>(static_cast<long>(v)));
                // The hours follow the type so that the values suit it: probe 2 sets type 2 and 24
                // hours of 2. The getter reads the type alone, so the hours are not compared by
                // the probe checks.
                for (int h = 0; h < 24; ++h) o.SetHourlyValue(1, h, static_cast<std::int16_t>(v));
            },
            [](const ScheduleData& o) { return static_cast<double>(ToStored(o.ScheduleType())); }),
        Case<WallData>(
            "WallData", catWall, "QZT42WAL.DAT", nullptr, 0.45, 0.675, none,
            [](WallData& o, double v) { o.SetAbsorptivity(static_cast<float>(v)); },
            [](const WallData& o) { return o.Absorptivity(); }),
        Case<RoofData>(
            "RoofData", catRoof, "QZT42ROF.DAT", nullptr, 0.45, 0.9, none,
            [](RoofData& o, double v) { o.SetAbsorptivity(static_cast<float>(v)); },
            [](const RoofData& o) { return o.Absorptivity(); }),
        Case<WindowData>(
            "WindowData", catWindow, "QZT42WIN.DAT", "fOverallUValue", 0.49, 1.1, none,
            [](WindowData& o, double v) { o.SetOverallUValue(static_cast<float>(v)); },
            [](const WindowData& o) { return o.OverallUValue(); }),
        Case<DoorData>(
            "DoorData", catDoor, "QZT42DOR.DAT", "fSolidUValue", 0.25, 0.61, none,
            [](DoorData& o, double v) { o.SetDoorUValue(static_cast<float>(v)); },
            [](const DoorData& o) { return o.DoorUValue(); }),
        Case<ShadeData>(
            "ShadeData", catShade, "QZT42SHD.DAT", nullptr, 6.0, 18.5, none,
            [](ShadeData& o, double v) { o.SetRevealDepth(static_cast<float>(v)); },
            [](const ShadeData& o) { return o.RevealDepth(); }),
        Case<ChillerData>(
            "ChillerData", catChiller, "QZT42CHL.DAT", "fFLCapacity", 250.0, 400.0, none,
            [](ChillerData& o, double v) { o.SetFLCapacity(static_cast<float>(v)); },
            [](const ChillerData& o) { return o.FLCapacity(); }),
        Case<TowerData>(
            "TowerData", catTower, "QZT42TWR.DAT", "nECWTModel", 1, 3, none,
            [](TowerData& o, double v) {
                // The probe goes in and out by its stored number, so 3 must come back as 3 after
                // the round trip through the enum.
                o.SetECWTModel(KindFromStored<TowerModelingMethod>(static_cast<long>(v)));
            },
            [](const TowerData& o) { return static_cast<double>(ToStored(o.ECWTModel())); }),
        Case<BoilerData>(
            "BoilerData", catBoiler, "QZT42BLR.DAT", "fBoilerOutput", 1500.0, 2500.0, none,
            [](BoilerData& o, double v) { o.SetBoilerOutput(static_cast<float>(v)); },
            [](const BoilerData& o) { return o.BoilerOutput(); }),
        Case<RateData>(
            "RateData electric", catElectricRate, "QZT42ERT.DAT", nullptr, 3, 7,
            [](RateData& o, const TempProject&) { o.SetRateKind(m44::RateKind::Electric); },
            [](RateData& o, double v) { o.SetTODSchedule(static_cast<std::int16_t>(v)); },
            [](const RateData& o) { return o.TODSchedule(); }),
        Case<RateData>(
            "RateData fuel", catFuelRate, "QZT42FRT.DAT", nullptr, 2, 5,
            [](RateData& o, const TempProject&) { o.SetRateKind(m44::RateKind::Fuel); },
            [](RateData& o, double v) { o.SetTODSchedule(static_cast<std::int16_t>(v)); },
            [](const RateData& o) { return o.TODSchedule(); }),
        Case<AirSystemData>(
            "AirSystemData", catAirSystem, "", "nSystemType", 8, 14,
            [](AirSystemData& o, const TempProject& p) { PerItem(o, p, "QZT42A"); },
            [](AirSystemData& o, double v) {
                o.SetSystemType(KindFromStored<SystemType>(static_cast<long>(v)));
            },
            [](const AirSystemData& o) { return ToStored(o.SystemType()); }),
        Case<PlantObject>(
            "PlantObject", catPlant, "", "nType", 2, 7,
            [](PlantObject& o, const TempProject& p) { PerItem(o, p, "QZT42P"); },
            [](PlantObject& o, double v) {
                o.SetType(KindFromStored<PlantType>(static_cast<long>(v)));
            },
            [](const PlantObject& o) { return ToStored(o.Type()); }),
        Case<BuildingObject>(
            // An input of the building: a copy starts not simulated, so not its flags.
            "BuildingObject", catBuilding, "", nullptr, 2, 7,
            [](BuildingObject& o, const TempProject& p) { PerItem(o, p, "QZT42B"); },
            [](BuildingObject& o, double v) {
                // The value comes first and the slot second; the getter must read the same slot,
                // 1.
                o.Data().SetPlantIndex(static_cast<std::int16_t>(v), 1);
            },
            [](const BuildingObject& o) { return o.Data().PlantIndex(1); }),
    };
}

// Googletest finds this overload by argument type and uses it to print the parameter. Without it a
// failure would show the raw bytes of the struct.
void PrintTo(const ClassCase& c, std::ostream* os) { *os << c.name; }

class Protocol : public ::testing::TestWithParam<ClassCase> {
  protected:
    // Every file of the project folder with every row, for "nothing changed" checks.
    std::string Snapshot() {
        // Starts with the index table of this category, so a stray or changed index row shows up
        // even when no data file changed.
        std::string s = Dump(p.Path("QZT42INX.MDB"), Category(GetParam().category).indexTable);
        // The file name goes into the text, so a file that was created or removed changes the
        // snapshot even if its table is empty.
        for (const auto& e : std::filesystem::directory_iterator(p.Dir()))
            if (e.path().extension() == ".DAT")
                s += e.path().filename().string() + ":" + Dump(e.path().string(), "M44Items");
        return s;
    }
    // Without a vector, any error the object raises fails the test, so plain Make() also asserts
    // silence. With one, errors are collected for the test to inspect; the handler keeps only the
    // pointer, so the vector must outlive the object.
    std::unique_ptr<InputDataObject> Make(std::vector<ErrorEventArgs>* errors = nullptr) {
        auto o = GetParam().make(p);
        if (errors)
            o->OnError.Connect([errors](const ErrorEventArgs& e) { errors->push_back(e); });
        else
            o->OnError.Connect([](const ErrorEventArgs& e) {
                ADD_FAILURE() << e.Method << ": " << e.Number << " " << e.Description;
            });
        return o;
    }
    // A saved item with the probe at `v`; returns its index.
    std::int16_t SaveNew(const std::string& name, double v) {
        auto o = Make();
        // EXPECT and not ASSERT, because the ASSERT macros return void and do not compile in a
        // function that returns a value. After a failed save the caller still gets whatever
        // Index() holds, which its own checks then catch.
        EXPECT_TRUE(o->New());
        o->SetName(name);
        GetParam().setProbe(*o, v);
        EXPECT_TRUE(GetParam().save(*o));
        return o->Index();
    }
    TempProject p;
};

TEST_P(Protocol, NewSaveLoadCloneCopyDelete) {
    const ClassCase& c = GetParam();
    auto o = Make();
    ASSERT_TRUE(o->New());
    // Index 0 marks an item not stored yet; the save below assigns the real one.
    EXPECT_EQ(o->Index(), 0);
    EXPECT_FALSE(o->Name().empty());
    o->SetName("First");
    c.setProbe(*o, c.probeA);
    ASSERT_TRUE(c.save(*o));
    EXPECT_EQ(o->Index(), 1);
    const std::int16_t second = SaveNew("Second", c.probeB);
    EXPECT_EQ(second, 2);

    // A fresh object reads what was stored; the index row names it for the main window.
    auto r = Make();
    ASSERT_TRUE(r->Load(second));
    EXPECT_EQ(r->Name(), "Second");
    EXPECT_EQ(r->Index(), second);
    // The probe passes through a float field, so the expected value is narrowed the same way:
    // 0.675 has no exact float and would not equal the double 0.675. Whole-number probes are
    // unchanged by the cast.
    EXPECT_DOUBLE_EQ(c.getProbe(*r), static_cast<float>(c.probeB));
    {
        // Sorting by name gives First before Second whatever order the rows are stored in. The
        // enclosing block ends the recordset before the later saves and deletes.
        auto rs = p.Db()->OpenRecordset(std::string("SELECT * FROM ") +
                                        Category(c.category).indexTable + " ORDER BY szName ASC");
        ASSERT_FALSE(rs->Eof());
        EXPECT_EQ(rs->Get("szName").AsText(), "First");
        EXPECT_EQ(rs->Get("nIndex").AsLong(), 1);
        if (c.summaryColumn) {
            // A tolerance is used because the column may show the narrowed value: 0.49 as a float
            // is about 0.49000001.
            EXPECT_NEAR(rs->Get(c.summaryColumn).AsDouble(), c.probeA, 1e-5);
        }
        rs->MoveNext();
        EXPECT_EQ(rs->Get("szName").AsText(), "Second");
        rs->Close();
    }

    // A clone is independent of its source.
    auto cl = c.clone(*r);
    // A clone keeps the index, so it stands for the same stored item, unlike the copy below, which
    // starts at 0.
    EXPECT_EQ(cl->Index(), second);
    c.setProbe(*cl, c.probeA);
    // Fails if the clone shared its data with r, since the clone now holds probeA.
    EXPECT_DOUBLE_EQ(c.getProbe(*r), static_cast<float>(c.probeB));
    EXPECT_EQ(cl->Database(), p.Db());

    // A copy is a new item: saving it adds one and leaves the source alone.
    auto cp = c.copy(*r, second);
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->Index(), 0);
    EXPECT_DOUBLE_EQ(c.getProbe(*cp), static_cast<float>(c.probeB));
    ASSERT_TRUE(c.save(*cp));
    EXPECT_EQ(cp->Index(), 3);
    // The copy needs a name of its own, because a save under a name already taken is refused.
    EXPECT_NE(cp->Name(), "Second");

    // Saving a loaded item again updates it in place.
    c.setProbe(*r, c.probeA);
    r->SetName("Second renamed");
    // r was loaded as item 2, so this save must keep index 2 although the copy has meanwhile taken
    // 3.
    ASSERT_TRUE(c.save(*r));
    EXPECT_EQ(r->Index(), second);
    auto again = Make();
    ASSERT_TRUE(again->Load(second));
    EXPECT_EQ(again->Name(), "Second renamed");
    EXPECT_DOUBLE_EQ(c.getProbe(*again), static_cast<float>(c.probeA));

    // Delete removes record and row; a second delete finds nothing.
    EXPECT_TRUE(Make()->Delete(second));
    // Returns false without raising an error: Make() has no vector here, so an OnError call would
    // fail the test.
    EXPECT_FALSE(Make()->Delete(second));
    std::vector<ErrorEventArgs> errors;
    auto gone = Make(&errors);
    EXPECT_FALSE(gone->Load(second));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ClassName, Category(c.category).className);
    EXPECT_EQ(errors[0].Method, "Load()");
    // The other item must survive the delete, which matters most where several items share one
    // category file.
    EXPECT_TRUE(Make()->Load(1));
}

// A converter marks a new item with index -1 (the editors with 0): both add an item under a
// fresh index and leave the stored ones alone.
TEST_P(Protocol, ZeroOrMinusOneIndexSavesANewItem) {
    const ClassCase& c = GetParam();
    // Fixes the starting point: the expected indexes 2 and 3 below hold only if the kept item took
    // 1.
    ASSERT_EQ(SaveNew("Kept", c.probeA), 1);
    struct Mark {
        std::int16_t index;
        const char* name;
        std::int16_t expected;
    } marks[] = {{-1, "Converted", 2}, {0, "Edited", 3}};
    // Both rounds save into the same project, so the indexes build up: -1 becomes 2, then 0
    // becomes 3.
    for (const Mark& m : marks) {
        auto o = Make();
        ASSERT_TRUE(o->New());
        o->SetName(m.name);
        // Comes after New(), which sets the index to 0 and would otherwise overwrite the mark.
        o->SetIndex(m.index);
        c.setProbe(*o, c.probeB);
        ASSERT_TRUE(c.save(*o)) << m.name;
        EXPECT_EQ(o->Index(), m.expected) << m.name;
    }
    auto kept = Make();
    ASSERT_TRUE(kept->Load(1));
    EXPECT_EQ(kept->Name(), "Kept");
    EXPECT_DOUBLE_EQ(c.getProbe(*kept), static_cast<float>(c.probeA));
}

TEST_P(Protocol, NameConflictRaisesOnErrorAndStoresNothing) {
    SaveNew("Office", GetParam().probeA);
    const std::string before = Snapshot();
    // Names clash regardless of case and trailing spaces, so all three count as the stored
    // "Office".
    for (const char* clash : {"Office", "office", "OFFICE   "}) {
        std::vector<ErrorEventArgs> errors;
        auto o = Make(&errors);
        o->New();
        o->SetName(clash);
        EXPECT_FALSE(GetParam().save(*o)) << clash;
        ASSERT_EQ(errors.size(), 1u) << clash;
        EXPECT_EQ(errors[0].Number, errItemNameConflict);
        EXPECT_EQ(errors[0].Method, "Save()");
        // A refused save must leave the object marked as new, so that it can be renamed and saved
        // again.
        EXPECT_EQ(o->Index(), 0);
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_P(Protocol, SaveFailingHalfwayChangesNothing) {
    const ClassCase& c = GetParam();
    // First item of an empty project, so it gets index 1, which the Load(1) calls below rely on.
    SaveNew("Kept", c.probeA);
    for (SaveStage stage :
         {SaveStage::DataRowWritten, SaveStage::IndexRowWritten, SaveStage::BeforeCommit}) {
        // Each stage is tried for an insert and for an update, six runs in all, because undoing a
        // new row and restoring an old one are different work.
        for (bool existing : {false, true}) {
            // Taken anew for each run, as the earlier runs have saved and undone items in between.
            const std::string before = Snapshot();
            std::vector<ErrorEventArgs> errors;
            auto o = Make(&errors);
            if (existing) {
                ASSERT_TRUE(o->Load(1));
                o->SetName("Kept but renamed");
            } else {
                o->New();
                o->SetName("Brand new");
            }
            c.setProbe(*o, c.probeB);
            // Set after Load() or New() and just before the save. It fires at the one stage under
            // test and lets the others pass, so the writes before that stage have really been
            // made.
            o->SetSaveFaultHook([stage](SaveStage s) {
                if (s == stage) Raise(errDiskFull, "injected");
            });
            EXPECT_FALSE(c.save(*o));
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].Number, errDiskFull);
            EXPECT_EQ(Snapshot(), before) << static_cast<int>(stage) << " existing=" << existing;
            // The connection is usable again and the same save then succeeds.
            o->SetSaveFaultHook({});
            EXPECT_TRUE(c.save(*o));
            if (!existing) {
                // Frees the name for the next stage; otherwise saving "Brand new" would end in a
                // name conflict and not in the injected disk error.
                EXPECT_TRUE(Make()->Delete(o->Index()));
            } else {
                // Puts the old name and probe back. Otherwise the next update would write what is
                // already stored, and a write left behind by a failed save would not show in the
                // snapshot.
                auto restore = Make();
                ASSERT_TRUE(restore->Load(1));
                restore->SetName("Kept");
                c.setProbe(*restore, c.probeA);
                ASSERT_TRUE(c.save(*restore));
            }
        }
    }
}

TEST_P(Protocol, DamagedOrForeignDataFileGivesAnError) {
    const ClassCase& c = GetParam();
    const std::int16_t idx = SaveNew("Victim", c.probeA);
    // The item's data file: the category file, or the item's own file.
    std::string file = *c.dataFile ? p.Path(c.dataFile) : "";
    // A class with a file per item has no fixed name in its row, so the file is looked up by
    // extension. The last match wins, which is enough while the folder holds a single .DAT file.
    if (file.empty())
        for (const auto& e : std::filesystem::directory_iterator(p.Dir()))
            if (e.path().extension() == ".DAT") file = e.path().string();
    ASSERT_FALSE(file.empty());

    struct Damage {
        const char* what;
        std::function<void(const std::string&)> apply;
    };
    const Damage damages[] = {
        {"text file",
         [](const std::string& f) {
             // The stream is a temporary, so it is flushed and closed at the end of this
             // statement, before Load() opens the file.
             std::ofstream(f, std::ios::trunc) << "this is no database at all\n";
         }},
        {"foreign database",
         [](const std::string& f) {
             // Without the removal SQLite would open the existing file and just add a table,
             // leaving the item readable.
             std::filesystem::remove(f);
             sqlite3* h = nullptr;
             sqlite3_open(f.c_str(), &h);
             sqlite3_exec(h, "CREATE TABLE Other (x INTEGER)", nullptr, nullptr, nullptr);
             sqlite3_close(h);
         }},
        {"another category's file",
         [](const std::string& f) {
             std::filesystem::remove(f);
             sqlite3* h = nullptr;
             sqlite3_open(f.c_str(), &h);
             // Unlike the previous case, the M44Items table is present here, but the kind is a
             // different one and there is no row for the item.
             sqlite3_exec(
                 h,
                 "CREATE TABLE M44ItemFile (key TEXT PRIMARY KEY, value TEXT);"
                 "INSERT INTO M44ItemFile VALUES ('kind', 'XYZ');"
                 "CREATE TABLE M44Items (nIndex INTEGER PRIMARY KEY, szName TEXT, doc TEXT);",
                 nullptr, nullptr, nullptr);
             sqlite3_close(h);
         }},
        {"damaged record",
         [idx](const std::string& f) {
             sqlite3* h = nullptr;
             sqlite3_open(f.c_str(), &h);
             const std::string sql =
                 "UPDATE M44Items SET doc = '{not json' WHERE nIndex = " + std::to_string(idx);
             // Only the document text is broken. The database opens and the row is found, so the
             // error has to come from reading the record itself.
             sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr);
             sqlite3_close(h);
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // Each round ends with the file removed, so the rounds after the first store a new victim
        // before damaging it.
        if (!std::filesystem::exists(file)) SaveNew("Victim", c.probeA);
        d.apply(file);
        std::vector<ErrorEventArgs> errors;
        auto o = Make(&errors);
        EXPECT_FALSE(o->Load(idx));
        // Exactly one report per failed load: none would hide the failure from the user, and two
        // would report it twice.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].Number, 0);
        EXPECT_FALSE(errors[0].Description.empty());
        std::filesystem::remove(file);
        // Runs with the data file already gone and must not raise an error, as Make() has no
        // vector. It also has to free the name "Victim", or the next SaveNew() would meet a name
        // conflict.
        Make()->Delete(idx);
    }
}

TEST_P(Protocol, NoDatabaseIsAnErrorNotACrash) {
    std::vector<ErrorEventArgs> errors;
    auto o = Make(&errors);
    // Undoes the SetDatabase() that make has already done.
    o->SetDatabase(nullptr);
    EXPECT_FALSE(o->Load(1));
    o->New();
    EXPECT_FALSE(GetParam().save(*o));
    // One error from Load() and one from the save; New() works without a database and must add
    // none.
    EXPECT_EQ(errors.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(AllItemClasses, Protocol, ::testing::ValuesIn(AllClasses()),
                         [](const auto& info) {
                             // Googletest allows only letters, digits and underscores in a
                             // parameter name, so "RateData electric" becomes "RateData_electric".
                             // The results must also be unique, so two rows may not share a name.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

}  // namespace
}  // namespace m44::items
