// The importer: both projects' item lists, the copy of the chosen items with unique names,
// weather files and the schedules that imported rates use.
#include "app/bulk/CDataImport.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/bulk/frmImportData.h"
#include "app/core/AppState.h"
#include "app/input/Popup.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/PlainSql.h"
#include "platform/forms/Bars.h"
#include "platform/forms/TextControls.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/Categories.h"
#include "platform/items/DoorData.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/RateData.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/ShadeData.h"
#include "platform/items/UniqueNames.h"
#include "platform/items/WeatherData.h"
#include "platform/items/WindowData.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"
#include "platform/win/FileOps.h"

namespace m44::bulk {

namespace fs = std::filesystem;

namespace {

// Copies chosen library items, rates and weather from a source project into the open one.
// PreProcessData must run first: it sets last_ and sizes the lists that the other steps index by
// category number, 0 to last_. Source and project lists hold a name and an index joined by
// kListSeparator; the import lists use the same layout for the source index and the new index.
// Import walks the categories in ascending order, so schedules (1) are copied before the rates (10
// and 11) that may refer to them. Failures end in Fail, which keeps the first one in LastError.
// This table, kKinds and kImportTexts share one order, and a category number is a position in
// each.
const char* const kCategoryNames[CDataImport::kCategoryCount] = {
    "Weather",         "Schedules", "Walls",          "Roofs",   "Windows",        "Doors",
    "External Shades", "Chillers",  "Cooling Towers", "Boilers", "Electric Rates", "Fuel Rates"};

// Item category, data file suffix and name width of import categories 1 to 11.
struct ItemKind {
    int itemCategory;
    const char* suffix;
    // MakeUniqueItemName receives this as the limit for the variants it tries, so a renamed wall
    // may use 48 characters but a renamed door only 30.
    int width;  // characters a name may have in this category
};
constexpr ItemKind kKinds[CDataImport::kCategoryCount] = {
    {items::catWeather, "WTD.DAT", 40},      {items::catSchedule, "SCH.DAT", 30},
    {items::catWall, "WAL.DAT", 48},         {items::catRoof, "ROF.DAT", 48},
    {items::catWindow, "WIN.DAT", 30},       {items::catDoor, "DOR.DAT", 30},
    {items::catShade, "SHD.DAT", 30},        {items::catChiller, "CHL.DAT", 30},
    {items::catTower, "TWR.DAT", 30},        {items::catBoiler, "BLR.DAT", 30},
    {items::catElectricRate, "ERT.DAT", 30}, {items::catFuelRate, "FRT.DAT", 30}};

const char* const kImportTexts[CDataImport::kCategoryCount] = {
    "Importing Weather data...",       "Importing Schedule Data...",
    "Importing Wall Data...",          "Importing Roof Data...",
    "Importing Window Data...",        "Importing Door Data...",
    "Importing Shade Data...",         "Importing Chiller Data...",
    "Importing Cooling Tower Data...", "Importing Boiler Data...",
    "Importing Electric Rate data...", "Importing Fuel Rate data..."};

// Maps an import category to the item category first, because the two numberings are separate;
// kKinds is the one place that joins them.
std::string IndexTable(int category) {
    return items::Category(kKinds[category].itemCategory).indexTable;
}

// The name is compared without regard to case, as SQLite itself does for table names, so a table
// created in another spelling is still found.
bool TableExists(db::Database& d, const std::string& table) {
    db::SqlStatement q(d,
                       "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? "
                       "COLLATE NOCASE");
    q.Bind(1, db::Value(table));
    return q.Step();
}

// The rows of an index table as list entries; a project that never saved an item of the
// category has no table, which is a category without items.
void ReadIndexTable(db::Database& d, const std::string& table, CItemList& list) {
    if (!TableExists(d, table)) return;
    // A table name cannot be a bound parameter, so it is quoted into the text. An item "Lobby"
    // with index 7 becomes "Lobby", the separator and "7"; GetListItemData takes the two parts
    // apart again.
    db::SqlStatement q(d, "SELECT nIndex, szName FROM \"" + table + "\"");
    while (q.Step()) list.Add(q.Text(1) + kListSeparator + std::to_string(q.Int(0)));
}

bool HasColumn(db::Database& d, const std::string& table, const std::string& column) {
    if (!TableExists(d, table)) return false;
    db::SqlStatement q(d, "SELECT 1 FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE");
    q.Bind(1, db::Value(table)).Bind(2, db::Value(column));
    return q.Step();
}

// The city of the first weather row; nothing when the project never saved that weather
// (a new project's table may not even have the city column yet).
bool FirstCity(db::Database& d, const char* table, const char* field, std::string& city) {
    // Without this check the SELECT below would fail on a table that lacks the column. On every
    // false return city keeps its old value, so callers must test the result before they use it.
    if (!HasColumn(d, table, field)) return false;
    db::SqlStatement q(d, std::string("SELECT ") + field + " FROM " + table);
    if (!q.Step()) return false;
    city = q.Text(0);
    return true;
}

// The object's save stored the item (assemblies answer a status, the others a Boolean).
template <class T>
bool SaveStored(T& o) {
    // The choice is made at compile time, so each class needs only its own form of Save. For an
    // assembly 0 means stored; read as a Boolean it would turn success into failure.
    if constexpr (std::is_base_of_v<items::AssemblyData, T>)
        return o.Save() == 0;
    else
        return o.Save();
}

// The reporting class goes into Source only for the time being: Fail later replaces Source with
// the text that names the failed step or item.
ErrObject FromEvent(const ErrorEventArgs& a) {
    ErrObject e;
    e.Number = a.Number;
    e.Description = a.Description;
    e.Source = a.ClassName;
    return e;
}

}  // namespace

CDataImport::CDataImport(qzt::AppState& s) : s_(s) {
    // The wait is a replaceable callable, and Pause skips it when it is empty, so a caller can run
    // the import without the delays.
    pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
}

CDataImport::~CDataImport() {
    // The dialog is destroyed before the lock is released, so the lock is still held while the
    // dialog goes away.
    lists_.clear();
    dialog_.reset();
    LockHandle.Release();
}

int CDataImport::Check(int category) const {
    // The limit is the number of lists PreProcessData made, not kCategoryCount. Before that call
    // every category is out of range, and with QZTMode 0 only 0 to 6 are valid.
    if (category < 0 || category >= static_cast<int>(lists_.size()))
        Raise(errSubscript, {}, "CDataImport");
    return category;
}

const std::string& CDataImport::CategoryName(int category) const {
    static const std::vector<std::string> names(std::begin(kCategoryNames),
                                                std::end(kCategoryNames));
    // Checked against the full table, unlike Check, so categories 7 to 11 have a name even when
    // the lists stop at 6.
    if (category < 0 || category >= kCategoryCount) Raise(errSubscript, {}, "CDataImport");
    return names[static_cast<size_t>(category)];
}

// Splits an entry at the first separator: type 0 gives the part before it, type 1 the part after
// it, any other type an empty string. For "Lobby", separator, "7" these are "Lobby" and "7". In an
// import list the same types give the source index and the new index.
std::string CDataImport::GetListItemData(const CItemList& list, long position, int dataType) {
    const std::string& entry = list.Text(position);
    const size_t at = entry.find(kListSeparator);
    // With no separator, at is npos and substr returns the whole entry, so a plain name still
    // comes back complete.
    if (dataType == 0) return entry.substr(0, at);
    if (dataType == 1)
        return at == std::string::npos ? std::string()
                                       : entry.substr(at + std::string(kListSeparator).size());
    return {};
}

std::string CDataImport::GetSourceItemData(int category, long position, int dataType) {
    return GetListItemData(SourceList(category), position, dataType);
}

std::string CDataImport::GetProjectItemData(int category, long position, int dataType) {
    return GetListItemData(ProjectList(category), position, dataType);
}

void CDataImport::Fail(const std::string& what, const ErrObject& err) {
    if (LastError) return;  // the first failure is the one the user is told
    LastError = err;
    // Some failures arrive with a description and no number, such as the one TakeFreeName fills
    // in; they get a general number here so that LastError does not carry 0.
    if (!LastError.Number) LastError.Number = errInvalidProcCall;
    LastError.Source = what;
}

// For failures without an error object; the number is always errInvalidProcCall, and the
// first-failure rule of the other overload still applies.
void CDataImport::Fail(const std::string& what, const std::string& description) {
    ErrObject e;
    e.Number = errInvalidProcCall;
    e.Description = description;
    Fail(what, e);
}

void CDataImport::Pause(int ms) {
    if (pause) pause(ms);
}

void CDataImport::Say(const std::string& text) {
    app::frmPopup& pop = s_.input.Popup();
    // The popup may not be open when an item is imported outside Import, and then there is no
    // caption to set.
    if (!pop.IsLoaded()) return;
    pop.lblText().Caption(text);
    // The import keeps this thread busy, so the new caption is drawn at once instead of waiting
    // for the next repaint.
    pop.Window().Refresh();
}

std::string CDataImport::SourceFile(const std::string& suffix) const {
    // The prefix is the current project's Pdsg(), not one read from the source folder, so the
    // source files must already carry that same prefix. The suffix completes the name, as in
    // Pdsg() followed by "WAL.DAT".
    return (fs::path(SourcePath) / (s_.PDS().Pdsg() + suffix)).string();
}

std::shared_ptr<db::Database> CDataImport::OpenSource() const {
    // Read-only: loading the source's items must leave its folder as it was.
    return db::OpenDatabase(SourceFile("INX.MDB"), false, true);
}

std::shared_ptr<db::Database> CDataImport::OpenDestination() const {
    return db::OpenDatabase(s_.paths.g_szIndexDb);
}

bool CDataImport::PreProcessData() {
    // Last category number, inclusive: 11 brings in plant equipment and rates, 6 ends at external
    // shades. Import uses the same value, so both runs cover the same categories.
    last_ = s_.QZTMode != 0 ? 11 : 6;
    // Replaces the lists of all categories, so whatever an earlier run had put in them is gone;
    // the size is last_ + 1 because category 0 counts too.
    lists_.assign(static_cast<size_t>(last_ + 1), Lists{});
    app::frmPopup& pop = s_.input.Popup();
    pop.Text("Please wait while reading project contents...");
    pop.PopUp(s_.mainWindow);
    // One step for each category: 12 with last_ 11, or 7 with last_ 6. Setting the bar to c + 1
    // after each one fills it exactly at the last.
    pop.pbBar().Max(last_ + 1);
    bool ok = Trap(
        [&] {
            auto src = OpenSource();
            auto dst = OpenDestination();
            for (int c = 0; c <= last_; ++c) {
                Lists& l = lists_[static_cast<size_t>(c)];
                l.source.Clear();
                l.project.Clear();
                if (c == 0) {
                    std::string city;
                    // The second part is a weather part, not a row index: "1" stands for design
                    // weather and "2" for simulation weather. Import compares the selected number
                    // with 1 to choose the part.
                    if (FirstCity(*src, "DesWeatherIndex", "szDesCityName", city))
                        l.source.Add(city + kListSeparator + "1");
                    if (FirstCity(*dst, "DesWeatherIndex", "szDesCityName", city))
                        l.project.Add(city + kListSeparator + "1");
                    if (s_.QZTMode != 0) {
                        // A simulation city of "NONE" in any case means that no weather was
                        // chosen, so it is not listed. The test on city runs only when FirstCity
                        // succeeded; otherwise city would still hold the design city.
                        if (FirstCity(*src, "SimWeatherIndex", "szSimCityName", city) &&
                            UCase(city) != "NONE")
                            l.source.Add(city + kListSeparator + "2");
                        if (FirstCity(*dst, "SimWeatherIndex", "szSimCityName", city) &&
                            UCase(city) != "NONE")
                            l.project.Add(city + kListSeparator + "2");
                    }
                } else {
                    ReadIndexTable(*src, IndexTable(c), l.source);
                    ReadIndexTable(*dst, IndexTable(c), l.project);
                }
                pop.pbBar().Value(c + 1);
                pop.Window().Refresh();
            }
            src->Close();
            dst->Close();
            return true;
        },
        [&](const ErrObject& e) {
            // Control goes on below after a failure too, so the popup is closed on both paths.
            Fail("Reading the item lists of both projects", e);
            return false;
        });
    if (ok) Pause(500);
    pop.CloseUp(true);
    return ok;
}

long CDataImport::ShowUI() {
    return Trap(
        [&]() -> long {
            dialog_ = std::make_unique<frmImportData>(s_);
            // Set before Run, which lasts as long as the selection, so the flag is already true
            // while the dialog is in use. QueryDestructor clears it.
            dialogHeld_ = true;
            return dialog_->Run(*this);
        },
        [&](const ErrObject& e) -> long {
            Fail("Import selection", e);
            return 0;
        });
}

void CDataImport::QueryDestructor() {
    // Makes the dialog let go of the importer but keeps the dialog object itself; that lives until
    // ShowUI replaces it or the destructor resets it.
    if (dialog_) dialog_->ReleaseImporter();
    dialogHeld_ = false;
}

void CDataImport::ShowImportList() {
    // The list can be shown without an earlier ShowUI; an existing dialog is used again.
    if (!dialog_) dialog_ = std::make_unique<frmImportData>(s_);
    dialog_->ImportMsgBox(*this, 1);
}

bool CDataImport::Import() {
    app::frmPopup& pop = s_.input.Popup();
    pop.Text("Please wait while processing import list...");
    pop.PopUp(s_.mainWindow);
    pop.pbBar().Max(last_ + 1);
    pop.Window().Refresh();
    Pause(500);
    // Remembers a failure anywhere in the run. lastOk alone would lose it when a later item of the
    // same category succeeds, and the final result needs both overall and finished.
    bool overall = true;
    const bool finished = Trap(
        [&] {
            for (int c = 0; c <= last_; ++c) {
                CItemList& sel = SelectionList(c);
                bool lastOk = true;
                if (c == 0) {
                    if (sel.Count() == 0) Say(kImportTexts[0]);
                    // There are two weather parts at most, so the loop stops after two entries
                    // whatever the list holds.
                    for (long i = 1; i <= sel.Count() && i <= 2; ++i) {
                        const long part = sel.Item(i);
                        Say(part == 1 ? "Importing Design Weather data..."
                                      : "Importing Simulation Weather data...");
                        lastOk = ImportWeatherData(part == 1 ? 1 : 2);
                        overall = overall && lastOk;
                        Pause(500);
                    }
                } else if (c == 10 || c == 11) {
                    Say(kImportTexts[c]);
                    // ImportRateData walks the whole selection of its category itself, so it is
                    // called once here, while library items are imported one call at a time.
                    if (sel.Count() > 0) {
                        lastOk = ImportRateData(c);
                        overall = overall && lastOk;
                        Pause(500);
                    }
                } else {
                    Say(kImportTexts[c]);
                    for (long i = 1; i <= sel.Count(); ++i) {
                        lastOk = ImportLibraryItem(c, sel.Item(i));
                        overall = overall && lastOk;
                    }
                    if (sel.Count() > 0) Pause(500);
                }
                pop.pbBar().Value(c + 1);
                pop.Window().Refresh();
                // A failure stops the run before the next category, after the bar has moved. Items
                // already saved stay in the project; nothing here takes them back.
                if (!lastOk) return false;
            }
            return true;
        },
        [&](const ErrObject& e) {
            Fail("Import", e);
            return false;
        });
    if (finished) Pause(500);
    pop.CloseUp(true);
    return finished && overall;
}

// Looks name up in the index table and replaces it with the next variant until no row has it. The
// result comes back through name, which is changed even when the method returns false. If "Lobby"
// is taken and its first variant is not, the second pass returns true with that variant.
bool CDataImport::MakeUniqueItemName(db::Database& database, std::string& name,
                                     const std::string& indexTable, int width) {
    const bool hasTable = TableExists(database, indexTable);
    // Each pass finds a different variant; the width bounds how many there can be before
    // NextUniqueName gives up, and this bound stops a table full of variants.
    for (int pass = 0; pass < 100000; ++pass) {
        // A category that was never saved has no index table, so there is nothing to collide with
        // and the name stays as it is.
        if (!hasTable) return true;
        db::SqlStatement q(database, "SELECT COUNT(*) FROM \"" + indexTable +
                                         "\" WHERE rtrim(szName) = ? COLLATE NOCASE");
        // Trailing blanks are removed on both sides and case is ignored, so "LOBBY" and a stored
        // "Lobby  " count as the same name.
        q.Bind(1, db::Value(RTrim(name)));
        if (!q.Step()) return false;
        if (q.Int(0) == 0) return true;
        const std::string next = items::NextUniqueName(name, width);
        // An unchanged name means that no further variant fits the width; going on would repeat
        // the same query until the bound.
        if (next == name) return false;
        name = next;
    }
    return false;
}

namespace {

// Keeps the first error an item reports in `err`.
void KeepFirstError(ErrorSignal& onError, ErrObject& err) {
    // The handler holds err by reference, so err must outlive the connected item. The callers
    // declare it outside the block in which the items live.
    onError.Connect([&err](const ErrorEventArgs& a) {
        if (!err) err = FromEvent(a);
    });
}

// Gives `item` a name free in the destination's `indexTable` (at most `width` characters);
// false, with the reason in `err`, when none is free. `sourceName` is the item's own name.
template <class T>
bool TakeFreeName(T& item, db::Database& dst, const std::string& indexTable, int width,
                  const std::string& sourceName, ErrObject& err) {
    std::string name = item.Name();
    const bool unique = CDataImport::MakeUniqueItemName(dst, name, indexTable, width);
    // Set whether or not the name is free. It changes only the item in memory, and since the
    // source item is not saved, the source project keeps its own name.
    item.SetName(name);
    if (unique) return true;
    err.Description = "No free name was found for \"" + RTrim(sourceName) + "\".";
    return false;
}

// Copies one item of a library class from the source to the destination under a free name.
template <class T>
bool CopyItem(CDataImport& imp, int category, long sourceIndex,
              const std::shared_ptr<db::Database>& src, const std::shared_ptr<db::Database>& dst,
              const std::string& sourceFile, const std::string& destFile, int width, ErrObject& err,
              std::string& sourceName, long& newIndex) {
    T obj;
    KeepFirstError(obj.OnError, err);
    obj.SetDatabase(src);
    obj.SetDataFile(sourceFile);
    // Item indexes are 16-bit, so the list's long is narrowed here.
    if (!obj.Load(static_cast<std::int16_t>(sourceIndex))) return false;
    // Taken before TakeFreeName changes the item, so that messages show the name the user knows
    // from the source.
    sourceName = obj.Name();
    if (!TakeFreeName(obj, *dst, items::Category(obj.CategoryNumber()).indexTable, width,
                      sourceName, err))
        return false;
    // Cloned after the renaming, so the copy already carries the free name; obj keeps the source
    // index that the import list needs.
    auto copy = obj.Clone();
    // The clone reports through its own signal. Without this connection the reason for a failed
    // save would not reach err.
    KeepFirstError(copy->OnError, err);
    // Clears the source's index, which has no meaning in the destination; the save then assigns
    // the one read below.
    copy->SetIndex(0);
    copy->SetDatabase(dst);
    copy->SetDataFile(destFile);
    if (!SaveStored(*copy)) return false;
    // Added only after a successful save. Source item 7 stored as 31 gives "7", separator, "31",
    // which FindMappedIndex searches when a rate needs its schedule.
    imp.ImportList(category).Add(std::to_string(obj.Index()) + kListSeparator +
                                 std::to_string(copy->Index()));
    newIndex = copy->Index();
    return true;
}

}  // namespace

std::string CDataImport::SourceNameOf(int category, long sourceIndex) {
    // The name as the source's list shows it: an item that cannot be loaded is named too.
    CItemList& l = SourceList(category);
    for (long i = 1; i <= l.Count(); ++i)
        if (static_cast<long>(ParseNumber(GetListItemData(l, i, 1))) == sourceIndex)
            return GetListItemData(l, i, 0);
    // Used when the index is not in the list, so a message still identifies the item, for example
    // as "item 7".
    return "item " + std::to_string(sourceIndex);
}

bool CDataImport::ImportLibraryItem(int category, long sourceIndex) {
    ErrObject err;
    // Looked up before anything is opened, so a failure to open or load can still name the item;
    // CopyItem replaces it with the loaded name.
    std::string sourceName = SourceNameOf(category, sourceIndex);
    long newIndex = 0;
    const qzt::DataFilePaths& p = s_.paths;
    // Declared outside the trapped block so that both can be closed below whether the copy
    // succeeded, failed or raised an error.
    std::shared_ptr<db::Database> src, dst;
    const bool ok = Trap(
        [&] {
            src = OpenSource();
            dst = OpenDestination();
            const std::string from = SourceFile(kKinds[category].suffix);
            const int w = kKinds[category].width;
            // The cases differ only in the item class and the destination file; category numbers
            // follow kKinds. Weather and rates have their own methods and end in the default
            // branch.
            switch (category) {
                case 1:
                    return CopyItem<items::ScheduleData>(*this, category, sourceIndex, src, dst,
                                                         from, p.g_szScheduleFile, w, err,
                                                         sourceName, newIndex);
                case 2:
                    return CopyItem<items::WallData>(*this, category, sourceIndex, src, dst, from,
                                                     p.g_szWallFile, w, err, sourceName, newIndex);
                case 3:
                    return CopyItem<items::RoofData>(*this, category, sourceIndex, src, dst, from,
                                                     p.g_szRoofFile, w, err, sourceName, newIndex);
                case 4:
                    return CopyItem<items::WindowData>(*this, category, sourceIndex, src, dst, from,
                                                       p.g_szWindowFile, w, err, sourceName,
                                                       newIndex);
                case 5:
                    return CopyItem<items::DoorData>(*this, category, sourceIndex, src, dst, from,
                                                     p.g_szDoorFile, w, err, sourceName, newIndex);
                case 6:
                    return CopyItem<items::ShadeData>(*this, category, sourceIndex, src, dst, from,
                                                      p.g_szShadeFile, w, err, sourceName,
                                                      newIndex);
                case 7:
                    return CopyItem<items::ChillerData>(*this, category, sourceIndex, src, dst,
                                                        from, p.g_szChillerFile, w, err, sourceName,
                                                        newIndex);
                case 8:
                    return CopyItem<items::TowerData>(*this, category, sourceIndex, src, dst, from,
                                                      p.g_szTowerFile, w, err, sourceName,
                                                      newIndex);
                case 9:
                    return CopyItem<items::BoilerData>(*this, category, sourceIndex, src, dst, from,
                                                       p.g_szBoilerFile, w, err, sourceName,
                                                       newIndex);
                default:
                    Raise(errInvalidProcCall,
                          "No library item category " + std::to_string(category) + ".");
            }
        },
        [&](const ErrObject& e) {
            // An error the item reported itself comes first, since it is closer to the cause than
            // the one that ended the block.
            if (!err) err = e;
            return false;
        });
    if (src && src->IsOpen()) src->Close();
    if (dst && dst->IsOpen()) dst->Close();
    if (!ok) Fail(CategoryName(category) + ": \"" + RTrim(sourceName) + "\"", err);
    return ok;
}

// Returns a position in the import list, not the new index; positions start at 1, so 0 means not
// imported. With "7", separator, "31" as second entry, a search for 7 returns 2, and the caller
// then reads 31 from that entry.
long CDataImport::FindMappedIndex(int category, long sourceIndex) {
    CItemList& l = ImportList(category);
    for (long i = 1; i <= l.Count(); ++i)
        if (static_cast<long>(ParseNumber(GetListItemData(l, i, 0))) == sourceIndex) return i;
    return 0;
}

bool CDataImport::ImportRateData(int category) {
    ErrObject err;
    std::string sourceName;
    const qzt::DataFilePaths& p = s_.paths;
    std::shared_ptr<db::Database> src, dst;
    const bool ok = Trap(
        [&] {
            src = OpenSource();
            dst = OpenDestination();
            items::RateData rate;
            KeepFirstError(rate.OnError, err);
            rate.SetDatabase(src);
            // One RateData class serves both kinds, so the kind is set before any rate is loaded.
            rate.SetRateKind(category == 10 ? m44::RateKind::Electric : m44::RateKind::Fuel);
            rate.SetDataFile(SourceFile(kKinds[category].suffix));
            const std::string table = IndexTable(category);
            CItemList& sel = SelectionList(category);
            for (long i = 1; i <= sel.Count(); ++i) {
                sourceName = SourceNameOf(category, sel.Item(i));
                if (!rate.Load(static_cast<std::int16_t>(sel.Item(i)))) return false;
                sourceName = rate.Name();
                // Each copy is saved before the next pass, so this check also sees the names taken
                // by rates imported earlier in the same loop.
                if (!TakeFreeName(rate, *dst, table, kKinds[category].width, sourceName, err))
                    return false;
                auto copy = rate.Clone();
                KeepFirstError(copy->OnError, err);
                copy->SetIndex(0);
                // Only a rate that uses time-of-day scheduling and names a schedule needs its
                // reference changed; otherwise the cloned value stays.
                if (rate.TODScheduling() && rate.TODSchedule() > 0) {
                    const long from = rate.TODSchedule();
                    // Finds a schedule that the user selected or that an earlier rate brought
                    // along, so one shared by several rates is copied only once.
                    long at = FindMappedIndex(1, from);
                    if (at == 0) {
                        // The schedule comes along: the rate must not point into the source.
                        if (!ImportLibraryItem(1, from)) {
                            // The nested import has already called Fail, so LastError names the
                            // schedule, and the Fail at the end of this method does not replace it
                            // with the rate.
                            err = LastError;
                            return false;
                        }
                        at = FindMappedIndex(1, from);
                    }
                    const long to =
                        at == 0
                            ? 0
                            : static_cast<long>(ParseNumber(GetListItemData(ImportList(1), at, 1)));
                    // Replaces the source's schedule index with the destination's, for example 7
                    // with 31. It must come before the save.
                    copy->SetTODSchedule(static_cast<std::int16_t>(to));
                }
                copy->SetDatabase(dst);
                copy->SetDataFile(category == 10 ? p.g_szElectricRateFile : p.g_szFuelRateFile);
                if (!copy->Save()) return false;
                ImportList(rate.RateKind() == m44::RateKind::Electric ? 10 : 11)
                    .Add(std::to_string(rate.Index()) + kListSeparator +
                         std::to_string(copy->Index()));
            }
            return true;
        },
        [&](const ErrObject& e) {
            if (!err) err = e;
            return false;
        });
    if (src && src->IsOpen()) src->Close();
    if (dst && dst->IsOpen()) dst->Close();
    if (!ok) Fail(CategoryName(category) + ": \"" + RTrim(sourceName) + "\"", err);
    return ok;
}

bool CDataImport::ImportWeatherData(int part) {
    ErrObject err;
    const qzt::DataFilePaths& p = s_.paths;
    const std::string what = part == 1 ? "Design Weather" : "Simulation Weather";
    const bool ok = Trap(
        [&] {
            // Pairs of source suffix and destination path. Design weather is one file; simulation
            // weather needs two, and both must be copied before the data is loaded below.
            const std::vector<std::pair<std::string, std::string>> files =
                part == 1
                    ? std::vector<std::pair<std::string, std::string>>{{"WTD.DAT",
                                                                        p.g_szDesignWeatherFile}}
                    : std::vector<std::pair<std::string, std::string>>{
                          {"WTA.DAT", p.g_szSimWeatherFile}, {"HW1.DAT", p.g_szHourlyWeatherFile}};
            for (const auto& [suffix, target] : files) {
                // Never through a link or over a folder standing under the project's name.
                std::string why;
                const std::string from = SourceFile(suffix), to = target;
                // Trapped separately so that the message can name the file that failed; the outer
                // handler would see only the bare error.
                const bool copied = Trap(
                    [&] {
                        win::CopyFile(from, to, true);
                        return true;
                    },
                    [&](const ErrObject& e) {
                        why = e.Description;
                        return false;
                    });
                if (!copied) {
                    err.Number = errPathFileAccess;
                    err.Description =
                        "The file " + s_.PDS().Pdsg() + suffix + " could not be copied: " + why;
                    return false;
                }
            }
            const char* table = part == 1 ? "DesWeatherIndex" : "SimWeatherIndex";
            const char* field = part == 1 ? "szDesCityName" : "szSimCityName";
            std::string city;
            {
                auto src = OpenSource();
                const bool found = FirstCity(*src, table, field, city);
                src->Close();
                if (!found) {
                    err.Description = std::string("The source project has no ") +
                                      (part == 1 ? "design" : "simulation") + " weather.";
                    return false;
                }
            }
            {
                auto dst = OpenDestination();
                // A new project's table may lack the city column, and then the update is left out
                // instead of failing.
                if (HasColumn(*dst, table, field)) {
                    // There is no WHERE, so every row takes the source's city. The statement ends
                    // with this inner block, before the database is closed.
                    db::SqlStatement u(*dst,
                                       std::string("UPDATE ") + table + " SET " + field + " = ?");
                    u.Bind(1, db::Value(city));
                    u.Step();
                }
                dst->Close();
            }
            items::WeatherData w;
            KeepFirstError(w.OnError, err);
            auto dst = OpenDestination();
            w.SetDatabase(dst);
            w.SetDesignDataFileName(p.g_szDesignWeatherFile);
            bool done;
            if (part == 1) {
                // The copied file is loaded and then saved through the destination's database; the
                // save runs only if the load succeeded.
                done =
                    w.Load(items::WeatherData::kDesign, 48) && w.Save(items::WeatherData::kDesign);
            } else {
                // The sun of the simulation weather takes the design weather's ground
                // reflectance, so that is read first; mask 12 reads the hours, so a damaged
                // hourly file fails here rather than in the next simulation.
                w.SetSimDataFileName(p.g_szSimWeatherFile);
                w.SetSimHourlyFileName(p.g_szHourlyWeatherFile);
                done = w.Load(items::WeatherData::kDesign, 48) &&
                       w.Load(items::WeatherData::kSimulation, 12) &&
                       w.Save(items::WeatherData::kSimulation);
            }
            dst->Close();
            return done;
        },
        [&](const ErrObject& e) {
            if (!err) err = e;
            return false;
        });
    // The part is named in the text, as in "Weather: Design Weather", because both parts belong to
    // category 0 and its name alone would not tell them apart.
    if (!ok) Fail("Weather: " + what, err);
    return ok;
}

}  // namespace m44::bulk
