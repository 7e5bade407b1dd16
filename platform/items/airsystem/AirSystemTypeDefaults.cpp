// Building the air-system type-default files from their source table.
#include "platform/items/airsystem/AirSystemTypeDefaults.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/PlainSql.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/win/FileGuard.h"

namespace m44::items {

namespace {
void SetMember(Record& r, const std::string& member, int index, const std::string& value,
               const std::string& where) {
    const int f = r.GetSchema().Find(member);
    if (f < 0) Raise(errInvalidPropertyValue, "Unknown member " + where, "AirSystemTypeDefaults");
    if (r.GetSchema().Field(f).type == FieldType::Text) {
        r.SetText(f, value, index);
        return;
    }
    const std::optional<double> v = FiniteDecimal(value);
    if (!v)
        Raise(errTypeMismatch, "Not a number: " + where + " = " + value, "AirSystemTypeDefaults");
    r.SetNumber(f, *v, index);
}
}  // namespace

std::string AirSystemTypeDefaultsFile(const std::string& prefix, int type) {
    char num[8];
    std::snprintf(num, sizeof num, "%02d", type);
    return prefix + num + ".ro";
}

void ApplyTypeDefaults(AirSystemData& a, const CsvRows& table, int type) {
    const AirSystemTypeNames* names = FindAirSystemType(type);
    if (!names)
        Raise(errSubscript, "No air-system type " + std::to_string(type), "AirSystemTypeDefaults");
    a.New();
    a.General().SetSystemType(KindFromStored<SystemType>(type));
    a.General().SetName(names->editor);
    for (size_t i = 1; i < table.size(); ++i) {  // row 0: the column names
        const auto& row = table[i];
        if (row.size() != 5)
            Raise(errTypeMismatch, "Row " + std::to_string(i + 1) + " needs five columns.",
                  "AirSystemTypeDefaults");
        if (std::atoi(row[0].c_str()) != type) continue;
        const std::string where = row[1] + "." + row[2];
        const int index = std::atoi(row[3].c_str());
        if (row[1] == "Zones") {
            for (int z = 1; z <= AirSystemData::kMaxZones; ++z)
                SetMember(a.Zone(z).Rec(), row[2], index, row[4], where);
            continue;
        }
        Record* r = a.PartRecord(row[1]);
        if (!r) Raise(errInvalidPropertyValue, "Unknown part " + row[1], "AirSystemTypeDefaults");
        SetMember(*r, row[2], index, row[4], where);
    }
    // Terminal heating units start at their heat source's design point (a water-source heat
    // pump's entering water), which no row of the table need repeat.
    StartTerminalHeatingDesign(a);
    // Single-zone types keep one zone whatever the table says.
    if (IsSingleZoneType(a.General().SystemType())) a.General().SetNumberOfZones(1);
}

void StartTerminalHeatingDesign(AirSystemData& a) {
    if (!IsTerminalUnitClass(a.General().EquipmentClass())) return;
    const float design = TerminalHeatingDesignTemperature(a.HeatingCoil().Source());
    for (int z = 1; z <= AirSystemData::kMaxZones; ++z) a.Zone(z).SetTermHeatingDesignOAT(design);
}

void BuildAirSystemTypeDefaults(const std::string& csvPath, const std::string& folder,
                                const std::string& prefix) {
    const CsvRows table = ReadCsvFile(csvPath);
    // The item store keeps an index row with every item: a scratch index database takes it.
    std::string tmpl = (std::filesystem::temp_directory_path() / "m44types-XXXXXX").string();
    int err = 0;
    const std::optional<win::FileStamp> made = win::MakeFreshOwnFolder(tmpl, err);
    if (!made) Raise(errPathFileAccess, "No scratch folder", "AirSystemTypeDefaults");
    const std::filesystem::path scratch = tmpl;
    // The scratch folder goes by the record of its making, whatever is under its name then.
    struct Cleanup {
        std::filesystem::path dir;
        win::FileStamp made;
        ~Cleanup() { (void)win::RemoveOwnFolder(dir.string(), win::WriteProof::MadeHere(made)); }
    } cleanup{scratch, *made};
    auto db = db::CreateDatabase((scratch / "TYPES.MDB").string());
    // The scratch index is thrown away with its folder: no journal or sync of its own.
    db::ExecSql(*db, "PRAGMA journal_mode = MEMORY");
    db::ExecSql(*db, "PRAGMA synchronous = OFF");
    std::filesystem::create_directories(folder);
    for (int type = 1; type <= kAirSystemTypes; ++type) {
        const std::filesystem::path out =
            std::filesystem::path(folder) / AirSystemTypeDefaultsFile(prefix, type);
        AirSystemData a;
        a.SetDatabase(db);
        ApplyTypeDefaults(a, table, type);
        a.SetName(kAirSystemTypeNames[type - 1].editor);
        // A rebuild replaces the file, but only with a whole one. The staged file is made
        // empty here, so the save gives it its tables in its one commit, and synced once
        // through the descriptor kept open until the file is written.
        win::StagedFile staged(out.string());
        const int fd = staged.Create();
        if (fd < 0)
            Raise(errPathFileAccess, "Unable to write " + out.string(), "AirSystemTypeDefaults");
        bool synced = false;
        try {
            a.WriteTemplate(staged.Path());
            synced = ::fdatasync(fd) == 0;
        } catch (...) {
            ::close(fd);
            throw;  // the staged file goes with `staged`
        }
        if (::close(fd) != 0 || !synced || !staged.Seal() || !staged.Commit())
            Raise(errPathFileAccess, "Unable to write " + out.string(), "AirSystemTypeDefaults");
    }
    db->Close();
}

}  // namespace m44::items
