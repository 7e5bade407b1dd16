// Lays out an installation: folders, configuration database, templates and logos.
#include "install/Installer.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

#include "install/InstallRecord.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/db/TableBatch.h"
#include "platform/db/Types.h"
#include "platform/runtime/Csv.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"
#include "platform/win/FileGuard.h"
#include "platform/win/FileInfo.h"
#include "platform/win/FileOps.h"
#include "platform/win/WinPath.h"

#ifndef M44_INSTALL_DATA_DIR
#define M44_INSTALL_DATA_DIR ""
#endif

namespace m44::install {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const char* const kSource = "m44_install";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Raise(errFileNotFound, "Source table not found: " + path, kSource);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int TypeOf(const std::string& name) {
    static const std::pair<const char*, int> types[] = {
        {"Boolean", db::dbBoolean}, {"Byte", db::dbByte},     {"Integer", db::dbInteger},
        {"Long", db::dbLong},       {"Single", db::dbSingle}, {"Double", db::dbDouble},
        {"Date", db::dbDate},       {"Text", db::dbText},     {"Memo", db::dbMemo}};
    for (const auto& [n, t] : types)
        if (name == n) return t;
    Raise(errInvalidPropertyValue, "Unknown field type " + name, kSource);
}

db::Value ValueFor(int type, const std::string& text, const CsvPlace& where) {
    if (text.empty() && type != db::dbText && type != db::dbMemo) return db::Value();
    switch (type) {
        case db::dbBoolean:
            return db::Value(text == "True" || text == "-1" || text == "1");
        case db::dbByte:
        case db::dbInteger:
        case db::dbLong:
            return db::Value(static_cast<long>(CsvLong(text, where)));
        case db::dbSingle:
        case db::dbDouble:
            return db::Value(CsvNumber(text, where));
        case db::dbDate: {
            db::Date d;
            if (!db::Date::Parse(text, d))
                Raise(errTypeMismatch,
                      std::string(where.file) + " line " + std::to_string(where.line) +
                          ", column " + std::string(where.column) + ": bad date " + text,
                      kSource);
            return db::Value(d);
        }
        default:
            return db::Value(text);
    }
}

void AddTable(db::Database& database, const json& t, const std::string& dataDir) {
    const std::string name = t.at("name");
    auto td = database.CreateTableDef(name);
    std::vector<std::pair<std::string, int>> columns;
    for (const auto& f : t.at("fields")) {
        int type = TypeOf(f.at("type"));
        auto field = td->CreateField(f.at("name"), type, f.value("size", 0L));
        if (f.value("autoIncrement", false))
            field->SetAttributes(field->Attributes() | db::dbAutoIncrField);
        if (f.value("allowZeroLength", false)) field->SetAllowZeroLength(true);
        td->Fields().Append(field);
        columns.emplace_back(f.at("name"), type);
    }
    if (t.contains("indexes")) {
        for (const auto& i : t.at("indexes")) {
            auto ix = td->CreateIndex(i.at("name"));
            for (const auto& fn : i.at("fields"))
                ix->Fields().Append(ix->CreateField(fn.get<std::string>()));
            ix->SetPrimary(i.value("primary", false));
            td->Indexes().Append(ix);
        }
    }
    database.TableDefs().Append(td);
    if (!t.contains("rows")) return;
    const std::string rowsFile = (fs::path(dataDir) / t.at("rows").get<std::string>()).string();
    auto rows = ParseCsv(ReadFile(rowsFile));
    if (rows.empty()) return;
    const auto& header = rows.front();
    auto rs = database.OpenRecordset(name, db::dbOpenDynaset);
    for (size_t r = 1; r < rows.size(); ++r) {
        rs->AddNew();
        for (size_t c = 0; c < header.size() && c < rows[r].size(); ++c) {
            int type = db::dbText;
            for (const auto& [n, ty] : columns)
                if (n == header[c]) type = ty;
            rs->Set(header[c], ValueFor(type, rows[r][c], {rowsFile, r + 1, header[c]}));
        }
        rs->Update();
    }
    rs->Close();
}

void MakeReadOnly(const std::string& path) { ::chmod(path.c_str(), 0444); }

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) Raise(errPathFileAccess, "Cannot write " + path, kSource);
}

void Put16(std::vector<std::uint8_t>& b, unsigned v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// A 2 by 2 pixel, 24-bit bitmap in one colour: enough for a brand's logo placeholder.
std::vector<std::uint8_t> SolidBitmap(std::uint8_t r, std::uint8_t g, std::uint8_t bl) {
    std::vector<std::uint8_t> b;
    const std::uint32_t rowBytes = 8, pixels = rowBytes * 2, offset = 54;
    b.push_back('B');
    b.push_back('M');
    Put32(b, offset + pixels);
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, 40);
    Put32(b, 2);
    Put32(b, 2);
    Put16(b, 1);
    Put16(b, 24);
    Put32(b, 0);
    Put32(b, pixels);
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, 0);
    Put32(b, 0);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            b.push_back(bl);
            b.push_back(g);
            b.push_back(r);
        }
        b.push_back(0);
        b.push_back(0);
    }
    return b;
}

// The smallest valid Windows metafile: its header and the end-of-file record.
std::vector<std::uint8_t> EmptyMetafile() {
    std::vector<std::uint8_t> b;
    Put16(b, 1);       // in a file
    Put16(b, 9);       // header size in words
    Put16(b, 0x0300);  // version
    Put32(b, 12);      // file size in words
    Put16(b, 0);       // objects
    Put32(b, 3);       // largest record in words
    Put16(b, 0);
    Put32(b, 3);  // end-of-file record: size 3 words, function 0
    Put16(b, 0);
    return b;
}

std::string Join(const std::string& a, const std::string& b) { return (fs::path(a) / b).string(); }

void EnsureFolder(const std::string& path) {
    if (!win::FolderExists(path)) win::MkDirAll(path);
}

// The files this installation builds, proven by the record an earlier one kept of them: a
// file is built again only while it is still the very file built then; anything else under
// its name (a file of the user's, one put there since, one no installation recorded) is left
// as it is and the installation stops, naming it.
class BuiltFiles {
  public:
    explicit BuiltFiles(std::string root) : root_(std::move(root)) {
        // A record is a few kilobytes: anything much larger is none.
        constexpr std::streamsize kMaxRecord = 1 << 20;
        std::ifstream in(Join(root_, kInstallRecordName), std::ios::binary);
        std::string text(static_cast<size_t>(kMaxRecord) + 1, '\0');
        in.read(text.data(), kMaxRecord + 1);
        text.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
        if (text.size() > static_cast<size_t>(kMaxRecord) || !ParseInstallRecord(text, record_))
            record_ = InstallRecord();
    }
    // Takes out the file `relative` (below the root) so that it can be built again. A file
    // the programs write into (`written`) is proven by its making (its device, inode and
    // birth time), any other by its whole stamp as the build left it.
    void Clear(const std::string& relative, bool written) {
        const std::string path = Join(root_, relative);
        if (!win::PathExists(path)) return;
        const auto it = record_.built.find(relative);
        if (it == record_.built.end())
            Raise(errPathFileAccess,
                  path + " was left as it is: no installation of this program recorded " +
                      "building it." + kMoveAside,
                  kSource);
        // A file written into since is the one built while it has the device, inode and
        // birth time recorded (a file system that keeps no birth time proves none such).
        const BuiltFile& was = it->second;
        if (written && (was.bornSec == 0 || BirthOf(path) != std::pair{was.bornSec, was.bornNsec}))
            Raise(errPathFileAccess,
                  path + " was left as it is: it is not the file an installation of this " +
                      "program built there (it was replaced since)." + kMoveAside,
                  kSource);
        const win::GuardResult r =
            win::GuardedRemove(path, written ? win::WriteProof::MadeHere(was.stamp)
                                             : win::WriteProof::SameFile(was.stamp));
        if (!r) Raise(errPathFileAccess, r.message + kMoveAside, kSource);
        record_.built.erase(it);
    }
    // Records the file `relative` as built, and keeps the record.
    void Built(const std::string& relative) {
        const std::string path = Join(root_, relative);
        const std::optional<win::FileStamp> stamp = win::StampOfFile(path);
        if (!stamp) Raise(errPathFileAccess, path + " is not there once built.", kSource);
        BuiltFile& f = record_.built[relative];
        f.stamp = *stamp;
        const auto born = BirthOf(path);
        f.bornSec = born ? born->first : 0;
        f.bornNsec = born ? born->second : 0;
        const win::GuardResult r =
            win::WriteFileWhole(Join(root_, kInstallRecordName), InstallRecordText(record_));
        if (!r) Raise(errPathFileAccess, r.message, kSource);
    }
    const std::string& Root() const { return root_; }

  private:
    static constexpr const char* kMoveAside = " Move it elsewhere and run the installation again.";
    std::string root_;
    InstallRecord record_;
};

// Builds the database `relative` (below the root) from `schema`, in place of the one an
// earlier installation built there.
void Rebuild(BuiltFiles& built, const std::string& schema, const std::string& dataDir,
             const std::string& relative, bool readOnly, bool written = false) {
    built.Clear(relative, written);
    const std::string dest = Join(built.Root(), relative);
    BuildDatabase(Join(Join(dataDir, "schema"), schema), dataDir, dest);
    if (readOnly) MakeReadOnly(dest);
    built.Built(relative);
}

}  // namespace

std::string DefaultDataDir() { return M44_INSTALL_DATA_DIR; }

void BuildDatabase(const std::string& schemaFile, const std::string& dataDir,
                   const std::string& destination) {
    json schema;
    try {
        schema = json::parse(ReadFile(schemaFile));
    } catch (const json::exception& e) {
        Raise(errInvalidPropertyValue, schemaFile + ": " + e.what(), kSource);
    }
    // The file this build made is known by the stamp the guard took as it made it: a failed
    // build takes out that file only, never one put under its name meanwhile.
    std::optional<win::FileStamp> made;
    auto database = db::CreateDatabase(destination, made);
    const auto removeMade = [&] {
        if (made) (void)win::GuardedRemove(destination, win::WriteProof::MadeHere(*made));
    };
    try {
        // One transaction for the whole new file: a commit per row made the first start wait
        // on nearly two thousand disk flushes. A failure removes the file below.
        database->BeginTrans();
        // Each table makes its own triggers as it is made, and the set is made whole once at
        // the end: making every table's again after each table cost most of the build.
        db::TableBatch batch(*database);
        for (const auto& t : schema.at("tables")) AddTable(*database, t, dataDir);
        if (schema.contains("indexTables")) {
            for (const auto& n : schema.at("indexTables")) {
                json t = {
                    {"name", n},
                    {"fields", json::array({{{"name", "nIndex"}, {"type", "Integer"}},
                                            {{"name", "szName"}, {"type", "Text"}, {"size", 50}}})},
                    {"indexes",
                     json::array(
                         {{{"name", "PrimaryKey"}, {"primary", true}, {"fields", {"nIndex"}}}})}};
                AddTable(*database, t, dataDir);
            }
        }
        batch.Finish();
        database->CommitTrans();
        database->Close();
    } catch (const json::exception& e) {
        // A schema that parses but lacks a member, or holds one of the wrong kind.
        if (database->InTransaction()) database->Rollback();
        database->Close();
        removeMade();
        Raise(errInvalidPropertyValue, schemaFile + ": " + e.what(), kSource);
    } catch (...) {
        if (database->InTransaction()) database->Rollback();
        database->Close();
        removeMade();
        throw;
    }
}

int AddMissingDataSpecifications(const std::string& configFile, const std::string& dataDir) {
    const std::string rowsFile = Join(Join(dataDir, "tables"), "data_files.csv");
    const auto rows = ParseCsv(ReadFile(rowsFile));
    if (rows.size() < 2) return 0;
    const auto& header = rows.front();
    auto column = [&](const char* name) {
        for (size_t c = 0; c < header.size(); ++c)
            if (TextEquals(header[c], name)) return c;
        Raise(errInvalidPropertyValue, rowsFile + " lacks the column " + name, kSource);
    };
    const size_t pdsgAt = column("sPdsg"), nameAt = column("sFileName");
    // Read first without writing: an installation that lacks nothing is left untouched (a
    // read-only one is then reported by the program's own check, not by a lock file here).
    auto database = db::OpenDatabase(configFile, false, true);
    // The rows the installation already has, by designation and file name.
    std::vector<std::pair<std::string, std::string>> have;
    {
        auto rs = database->OpenRecordset("SELECT sPdsg, sFileName FROM DataSpecification",
                                          db::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            have.emplace_back(rs->Get("sPdsg").AsText(), rs->Get("sFileName").AsText());
        rs->Close();
    }
    std::vector<size_t> missing;
    for (size_t r = 1; r < rows.size(); ++r) {
        if (rows[r].size() <= std::max(pdsgAt, nameAt)) continue;
        const bool known = std::any_of(have.begin(), have.end(), [&](const auto& h) {
            return TextEquals(h.first, rows[r][pdsgAt]) && TextEquals(h.second, rows[r][nameAt]);
        });
        if (!known) missing.push_back(r);
    }
    database->Close();
    if (missing.empty()) return 0;
    database = db::OpenDatabase(configFile);
    // The schema's field types decide how a cell is read, as at a first installation.
    std::vector<int> types(header.size(), db::dbText);
    try {
        const json schema = json::parse(ReadFile(Join(Join(dataDir, "schema"), "M44xycfg.json")));
        for (const auto& t : schema.at("tables"))
            if (t.at("name") == "DataSpecification")
                for (const auto& f : t.at("fields"))
                    for (size_t c = 0; c < header.size(); ++c)
                        if (f.at("name") == header[c]) types[c] = TypeOf(f.at("type"));
    } catch (const json::exception& e) {
        database->Close();
        Raise(errInvalidPropertyValue, std::string("M44xycfg.json: ") + e.what(), kSource);
    }
    try {
        database->BeginTrans();
        auto rs = database->OpenRecordset("DataSpecification", db::dbOpenDynaset);
        for (size_t r : missing) {
            rs->AddNew();
            for (size_t c = 0; c < header.size() && c < rows[r].size(); ++c)
                rs->Set(header[c], ValueFor(types[c], rows[r][c], {rowsFile, r + 1, header[c]}));
            rs->Update();
        }
        rs->Close();
        database->CommitTrans();
    } catch (...) {
        if (database->InTransaction()) database->Rollback();
        database->Close();
        throw;
    }
    database->Close();
    return static_cast<int>(missing.size());
}

void InstallSuite(const InstallOptions& options) {
    const std::string root = options.root.empty() ? win::InstallRoot() : options.root;
    const std::string data = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    if (data.empty() || !win::FolderExists(data))
        Raise(errPathNotFound, "Source tables not found: " + data, kSource);
    EnsureFolder(root);
    for (const char* f : {"Vovize", "Temp", "Projects", "Archives"}) EnsureFolder(Join(root, f));

    BuiltFiles built(root);
    const std::string config = Join(root, "M44xycfg.mdb");
    if (options.replaceConfig || !win::PathExists(config))
        Rebuild(built, "M44xycfg.json", data, "M44xycfg.mdb", false, true);
    else
        AddMissingDataSpecifications(config, data);

    // One folder per installed program with its "Code" folder and its templates.
    auto installed = ParseCsv(ReadFile(Join(Join(data, "tables"), "installed.csv")));
    for (size_t r = 1; r < installed.size(); ++r) {
        const std::string pdsg = installed[r][0];
        const std::string code = Join(pdsg, "Code");
        EnsureFolder(Join(root, code));
        if (win::FileExists(Join(Join(data, "schema"), pdsg + "INX.json")))
            Rebuild(built, pdsg + "INX.json", data, Join(code, pdsg + "INX.RO"), true);
        // The run-error texts the simulation checks look up; rebuilt so a new install brings
        // new texts.
        Rebuild(built, "RPTERR42.json", data, Join(code, "RPTERR42.MDB"), false);
    }

    Rebuild(built, "Project.json", data, Join("Vovize", "Project.ro"), true);
    Rebuild(built, "Prjxy.json", data, Join("Vovize", "Prjxy.ro"), true);

    WriteBytes(Join(root, "LOGO-T.WMF"), EmptyMetafile());
    WriteBytes(Join(root, "LOGO-V.BMP"), SolidBitmap(0, 70, 140));
    WriteBytes(Join(root, "LOGO-O.BMP"), SolidBitmap(200, 110, 0));
    WriteBytes(Join(root, "LOGO-K.BMP"), SolidBitmap(20, 120, 40));
}

}  // namespace m44::install
