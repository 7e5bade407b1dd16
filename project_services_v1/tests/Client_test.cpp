// An outside client of the older library: only the public header and the shared library,
// on a root laid out by the installation tool, answering the dialogs itself.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>

#include "ClientSql.h"
#include "KVZ11.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The answers a person would give, recorded as they are asked.
struct Answers : kvz11::IClientPrompts {
    std::vector<std::string> boxes;
    std::deque<std::string> names, folders, selections, archives;
    std::map<std::string, int> byTitle;  // answers for boxes of that title
    std::string notes;
    bool retrieve = true;
    int MsgBox(const std::string& text, int buttons, const std::string& title) override {
        boxes.push_back(title + ": " + text);
        if (auto it = byTitle.find(title); it != byTitle.end()) return it->second;
        // OK for OK-only boxes, Yes where Yes is offered, OK otherwise.
        const int kind = buttons & 0x0F;
        return kind == 3 || kind == 4 ? 6 : 1;
    }
    std::string Last() const { return boxes.empty() ? "" : boxes.back(); }
    bool ChooseArchive(bool, const std::string&, std::string& file) override {
        if (archives.empty()) return false;
        file = archives.front();
        archives.pop_front();
        return true;
    }
    bool ConfirmRetrieve(const std::string& name) override {
        boxes.push_back("contents: " + name);
        return retrieve;
    }
    bool EnterName(int kind, const std::string&, std::string& name) override {
        if (kind != 1 || names.empty()) return false;
        name = names.front();
        names.pop_front();
        return true;
    }
    bool ChooseFolder(int, const std::string&, std::string& folder) override {
        if (folders.empty()) return false;
        folder = folders.front();
        folders.pop_front();
        return true;
    }
    bool SelectProject(int, std::string& name) override {
        if (selections.empty()) return false;
        name = selections.front();
        selections.pop_front();
        return true;
    }
    bool EditProperties(kvz11::clsProject& project) override {
        project.Notes(notes);
        return true;
    }
};

// A descriptor as written: every line must end in CR LF; the lines come back with LF, the
// creation date and the save's time stamp replaced by @DATE@ and @STAMP@ (kept in `stamp`).
std::string Descriptor(const fs::path& file, std::string* stamp = nullptr) {
    std::string raw = Read(file), text;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
        if (raw[i] == '\n' && (i == 0 || raw[i - 1] != '\r')) return "a line ends without CR LF";
        text += raw[i];
    }
    std::smatch m;
    const std::regex last("\nLast Modified=([^\n]*)\n");
    if (stamp) *stamp = std::regex_search(text, m, last) ? m[1].str() : "";
    text = std::regex_replace(text, last, "\nLast Modified=@STAMP@\n");
    // The digest of the index the save stored depends on the database's bytes.
    text = std::regex_replace(text, std::regex("\nQZT42INX.MDB=[0-9a-f]{64}\n"),
                              "\nQZT42INX.MDB=@INDEX@\n");
    return std::regex_replace(text, std::regex("\nProject Date=[^\n]*\n"),
                              "\nProject Date=@DATE@\n");
}

std::string Golden(const std::string& name) { return Read(fs::path(KVZ11_GOLDEN_DIR) / name); }

using kvz11_test::Sql;

class Client : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(
            kvz11_test::InstallFresh("/tmp/kvz11-client-XXXXXX", base, root, KVZ11_INSTALL_TOOL));
    }
    void TearDown() override { fs::remove_all(base); }

    fs::path base, root;
};

TEST_F(Client, ProjectLifeThroughThePublicHeader) {
    Answers answers;
    kvz11::clsProjectDataServer pds;
    pds.SetClientPrompts(&answers);
    ASSERT_EQ(pds.PDSInitialize((root / "QZT42/Code").string(), "QZT42", ""), kvz11::RETURN_OK)
        << (answers.boxes.empty() ? "" : answers.boxes.back());
    EXPECT_EQ(pds.PDSInitialize((root / "QZT42/Code").string(), "QZT42", ""), kvz11::RETURN_ERROR)
        << "a second initialisation does nothing";
    EXPECT_EQ(pds.DLLFullVersion(), "1.1.158");
    EXPECT_EQ(pds.Pdsg(), "QZT42");

    // The unit conversions as a client sees them.
    kvz11::clsUnitConversions units = pds.UnitConversions();
    ASSERT_EQ(units.Count(), 61);
    ASSERT_TRUE(units.Item(5) && units.Item("5"));
    EXPECT_EQ(units.Item(5)->Reference(), units.Item("5")->Reference());
    EXPECT_NEAR(double(*units.Item("cfm_to_lps")), 0.4719474, 1e-7);
    EXPECT_FLOAT_EQ(units.ConvertUnitValue(212.0f, kvz11::F_TO_C, kvz11::nMETRIC), 100.0f);
    EXPECT_NEAR(units.ConvertUnitValue(1.0f, kvz11::TONS_TO_KW, kvz11::nMETRIC), 3.516853f, 1e-5f);
    units.CurrentUnitOfMeasure(kvz11::nMETRIC);
    EXPECT_EQ(units.UnitStr(kvz11::FT_TO_M), "m");

    ASSERT_EQ(pds.ProjectNew(), kvz11::RETURN_OK);
    const fs::path folder = root / "Projects" / "ClientOne";
    fs::create_directories(folder);
    answers.names.push_back("Client One");
    answers.folders.push_back(folder.string());
    ASSERT_EQ(pds.ProjectSaveAs(), kvz11::RETURN_OK)
        << (answers.boxes.empty() ? "" : answers.boxes.back());
    const std::string k4j = Read(folder / "PROJECT.K4J");
    EXPECT_NE(k4j.find("[Project]\r\nProject Name=Client One\r\n"), std::string::npos) << k4j;
    EXPECT_NE(k4j.find("UnitOfMeasure=0\r\n"), std::string::npos) << k4j;
    EXPECT_NE(k4j.find("RequiredFlag=True\r\n"), std::string::npos) << k4j;
    EXPECT_TRUE(fs::exists(folder / "Project.mdb"));
    EXPECT_TRUE(fs::exists(folder / "~QZT42.PLF")) << "the open project's lock";
    EXPECT_TRUE(pds.IsAppDataRegistered("Client One"));

    {
        // A client's reference keeps the project object (and its lock) alive, as an
        // automation reference does: let go of it before the project is closed.
        kvz11::clsProject project = pds.Project();
        ASSERT_FALSE(project.IsNothing());
        EXPECT_EQ(project.JobName(), "Client One");
        project.ProjectUnitOfMeasure(kvz11::nMETRIC);
        answers.notes = "Second floor";
        ASSERT_EQ(pds.ProjectProperties(), kvz11::RETURN_OK);
        ASSERT_EQ(pds.ProjectSave(), kvz11::RETURN_OK);
    }
    EXPECT_NE(Read(folder / "PROJECT.K4J").find("UnitOfMeasure=1\r\n"), std::string::npos);

    // Another project, then the first one again by name: its unit system comes back.
    ASSERT_EQ(pds.ProjectNew(), kvz11::RETURN_OK);
    EXPECT_FALSE(fs::exists(folder / "~QZT42.PLF")) << "closing lets go of the lock";
    // The test hooks: an untitled project has no folder to lock; the search finds nothing.
    EXPECT_FALSE(pds.Test_LockAllApps());
    EXPECT_NE(answers.Last().find("Project folder not specified."), std::string::npos)
        << answers.Last();
    EXPECT_FALSE(pds.Test_Find("*.K4J", 1));
    EXPECT_FALSE(pds.Test_Find());
    ASSERT_EQ(pds.ProjectOpen("Client One"), kvz11::RETURN_OK);
    EXPECT_TRUE(pds.Test_LockAllApps());
    EXPECT_TRUE(fs::exists(folder / "~QZT42.PLF"));
    EXPECT_EQ(pds.Project().ProjectUnitOfMeasure(), kvz11::nMETRIC);
    EXPECT_EQ(pds.Project().Notes(), "Second floor");

    EXPECT_EQ(pds.ExitProgram(), kvz11::RETURN_OK);
    EXPECT_FALSE(fs::exists(folder / "~QZT42.PLF"));
}

// The older client's whole calling order on one project, with a second program (tags)
// sharing it; after each step the descriptor is compared with a golden file written from
// the descriptor's layout, and the database, catalogue, lock and work folder are checked.
// The golden sequence's project, the two programs that share it, and what its steps keep.
struct GoldenJob {
    GoldenJob(const fs::path& r, const fs::path& b)
        : root(r),
          base(b),
          catalog(r / "Vovize/Prjxy000.mdb"),
          folder(r / "Projects/Golden"),
          k4j(folder / "PROJECT.K4J"),
          mdb(folder / "Project.mdb"),
          lock(folder / "~QZT42.PLF") {}
    fs::path root, base, catalog, folder, k4j, mdb, lock;
    Answers answers, tagAnswers;
    kvz11::clsProjectDataServer pds, tga;
    std::string stamp, id;  // the last descriptor's time; the project's number in the catalogue
    fs::path untitledWork, work;  // the work folders of the first new project and of the saved
    std::string SameStamp() const { return Sql(mdb, "SELECT sLastModified FROM Properties"); }
};

// A new project saved under a name and a folder, then saved again with changed properties.
void GoldenSaveAsThenSave(GoldenJob& g) {
    [[maybe_unused]] auto& [root, base, catalog, folder, k4j, mdb, lock, answers, tagAnswers, pds,
                            tga, stamp, id, untitledWork, work] = g;
    const auto sameStamp = [&g] { return g.SameStamp(); };
    // New, then save-as: the name dialog (kind 1), then the folder.
    ASSERT_EQ(pds.ProjectNew(), kvz11::RETURN_OK);
    untitledWork = pds.Project().WorkingJobPath();
    EXPECT_TRUE(fs::is_directory(untitledWork));
    fs::create_directories(folder);
    answers.names.push_back("Golden Job");
    answers.folders.push_back(folder.string());
    ASSERT_EQ(pds.ProjectSaveAs(), kvz11::RETURN_OK) << answers.Last();
    EXPECT_EQ(Descriptor(k4j, &stamp), Golden("1-save-as.K4J"));
    EXPECT_EQ(stamp, sameStamp()) << "descriptor and database carry the same time";
    EXPECT_EQ(Sql(mdb, "SELECT sJobName || '|' || sNotes FROM Properties"), "Golden Job| ");
    EXPECT_EQ(Sql(mdb, "SELECT sValue FROM Config WHERE sPdsg='QZT42' AND sKey='UnitOfMeasure'"),
              "0");
    id = Sql(catalog, "SELECT lJobID FROM Job WHERE sJobName='Golden Job'");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(Sql(catalog, "SELECT sJobPath FROM Job WHERE lJobID=" + id), folder.string());
    EXPECT_EQ(Sql(catalog, "SELECT group_concat(sPdsg) FROM JobUsage WHERE lJobID=" + id), "QZT42");
    EXPECT_TRUE(fs::exists(lock));
    work = pds.Project().WorkingJobPath();
    EXPECT_TRUE(fs::exists(work / "QZT42INX.MDB")) << "the open project's work folder";
    EXPECT_NE(work, folder);

    // Save with changed properties and the metric system.
    {
        kvz11::clsProject project = pds.Project();
        project.JobNumber("G-7");
        project.Notes("Second floor");
        project.ProjectUnitOfMeasure(kvz11::nMETRIC);
    }
    ASSERT_EQ(pds.ProjectSave(), kvz11::RETURN_OK) << answers.Last();
    EXPECT_EQ(Descriptor(k4j, &stamp), Golden("2-save.K4J"));
    EXPECT_EQ(stamp, sameStamp());
    EXPECT_EQ(Sql(mdb, "SELECT sValue FROM Config WHERE sPdsg='QZT42' AND sKey='UnitOfMeasure'"),
              "1");
}

// The saved project archived, a new project, and the archive retrieved into it.
void GoldenArchiveThenRetrieve(GoldenJob& g) {
    [[maybe_unused]] auto& [root, base, catalog, folder, k4j, mdb, lock, answers, tagAnswers, pds,
                            tga, stamp, id, untitledWork, work] = g;
    // Archive: the descriptor in the archive is the text form of the saved project.
    const fs::path archive = root / "Archives/Golden Job.K4A";
    answers.archives.push_back(archive.string());
    ASSERT_EQ(pds.ProjectArchive(), kvz11::RETURN_OK) << answers.Last();
    ASSERT_TRUE(fs::exists(archive));
    EXPECT_EQ(Descriptor(k4j), Golden("2-save.K4J")) << "archiving changes no file";
    {
        const fs::path unpacked = base / "unpacked";
        fs::create_directories(unpacked);
        ASSERT_EQ(std::system(("unzip -q -o '" + archive.string() + "' PROJECT.K4J -d '" +
                               unpacked.string() + "'")
                                  .c_str()),
                  0);
        EXPECT_EQ(Descriptor(unpacked / "PROJECT.K4J"), Golden("archived.K4J"));
    }

    // A new project lets go of the lock; the saved project stays as it was.
    ASSERT_EQ(pds.ProjectNew(), kvz11::RETURN_OK);
    EXPECT_FALSE(fs::exists(lock));
    EXPECT_FALSE(fs::exists(work)) << "the closed project's work folder is gone";
    EXPECT_EQ(Descriptor(k4j), Golden("2-save.K4J"));

    // Retrieve the archive into the new project: it takes over the archived properties.
    answers.archives.push_back(archive.string());
    ASSERT_EQ(pds.ProjectRetrieve(), kvz11::RETURN_OK) << answers.Last();
    EXPECT_EQ(answers.boxes[answers.boxes.size() - 2], "contents: Golden Job");
    EXPECT_EQ(answers.Last(),
              "Retrieve: 'HVAC Design and Energy Analysis' data in file [Golden Job.K4A] has "
              "been successfully retrieved.");
    EXPECT_EQ(pds.Project().JobName(), "Golden Job");
    EXPECT_EQ(pds.Project().Notes(), "Second floor");
    EXPECT_TRUE(pds.Project().JobPath().empty()) << "still a project without a folder";
    EXPECT_TRUE(fs::exists(fs::path(pds.Project().WorkingJobPath()) / "QZT42INX.MDB"));
    EXPECT_EQ(Descriptor(k4j), Golden("2-save.K4J"));
}

// The saved project opened by name, and refused to a second process.
void GoldenOpenedAndHeld(GoldenJob& g) {
    [[maybe_unused]] auto& [root, base, catalog, folder, k4j, mdb, lock, answers, tagAnswers, pds,
                            tga, stamp, id, untitledWork, work] = g;
    // Open the saved project by name; the retrieved copy is not saved.
    answers.byTitle["Save Changes"] = 7;
    ASSERT_EQ(pds.ProjectOpen("Golden Job"), kvz11::RETURN_OK) << answers.Last();
    answers.byTitle.clear();
    EXPECT_EQ(pds.Project().JobPath(), folder.string());
    EXPECT_EQ(pds.Project().ProjectUnitOfMeasure(), kvz11::nMETRIC);
    EXPECT_EQ(pds.Project().JobNumber(), "G-7");
    EXPECT_TRUE(fs::exists(lock));
    EXPECT_EQ(Descriptor(k4j), Golden("2-save.K4J"));

    // A second process is refused the open project.
    {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Answers other;
            kvz11::clsProjectDataServer second;
            second.SetClientPrompts(&other);
            int code = 3;
            if (second.PDSInitialize((root / "QZT42/Code").string(), "QZT42", "") ==
                kvz11::RETURN_OK)
                code = second.ProjectOpen("Golden Job") == kvz11::RETURN_OK ? 1 : 0;
            _exit(code);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_TRUE(fs::exists(lock));
    }
}

// The tag program joins the project; the first edits its properties without a save.
void GoldenTagProgramJoins(GoldenJob& g) {
    [[maybe_unused]] auto& [root, base, catalog, folder, k4j, mdb, lock, answers, tagAnswers, pds,
                            tga, stamp, id, untitledWork, work] = g;
    const auto sameStamp = [&g] { return g.SameStamp(); };
    // The tag program joins the project: its tags, its entry, its file section.
    ASSERT_EQ(tga.ProjectOpen("Golden Job"), kvz11::RETURN_OK) << tagAnswers.Last();
    {
        std::string start, type = "TagData", name = "AHU 1";
        ASSERT_TRUE(tga.OpenTagData(start)) << tagAnswers.Last();
        EXPECT_EQ(start, "Untitled1");
        ASSERT_EQ(tga.NewTag(type, name), kvz11::RETURN_OK) << tagAnswers.Last();
    }
    ASSERT_EQ(tga.ProjectSave(), kvz11::RETURN_OK) << tagAnswers.Last();
    EXPECT_EQ(Descriptor(k4j, &stamp), Golden("3-second-program.K4J"));
    EXPECT_EQ(stamp, sameStamp());
    EXPECT_EQ(Sql(catalog,
                  "SELECT group_concat(sPdsg) FROM (SELECT sPdsg FROM JobUsage WHERE "
                  "lJobID=" +
                      id + " ORDER BY sPdsg)"),
              "QZT42,TGA10");
    // Registered now: the next save indexes the tags and links the tag table, once.
    for (int save = 0; save < 2; ++save) {
        ASSERT_EQ(tga.ProjectSave(), kvz11::RETURN_OK) << tagAnswers.Last();
        EXPECT_EQ(Sql(mdb,
                      "SELECT group_concat(sApp || sAppVer || ':' || TableName || ':' || "
                      "lLocalID || ':' || sTagName, '|') FROM (SELECT * FROM TagIndex "
                      "ORDER BY lLocalID)"),
                  "TGA10:TagData:1:Untitled1|TGA10:TagData:2:AHU 1");
        EXPECT_EQ(Sql(mdb, "SELECT group_concat(Name || ' ' || Connect) FROM MSysM44Links"),
                  "TGA10_TagData ;DATABASE=" + folder.string() + "/TGA10Tag.mdb;");
    }
    EXPECT_EQ(Sql(folder / "TGA10Tag.mdb",
                  "SELECT F1 || '|' || F298 FROM TagData WHERE "
                  "TagName='AHU 1'"),
              "1|298")
        << "the new tag has the defaults of all 300 definitions";

    // Properties edited, not saved: the descriptor stays.
    answers.notes = "Third floor";
    ASSERT_EQ(pds.ProjectProperties(), kvz11::RETURN_OK);
    EXPECT_EQ(pds.Project().Notes(), "Third floor");
    EXPECT_EQ(Descriptor(k4j), Golden("3-second-program.K4J"));
}

// Each program deletes its data: the project goes with the last.
void GoldenDeletedByBothPrograms(GoldenJob& g) {
    [[maybe_unused]] auto& [root, base, catalog, folder, k4j, mdb, lock, answers, tagAnswers, pds,
                            tga, stamp, id, untitledWork, work] = g;
    // The first program deletes its data: the tag program's stays.
    answers.selections.push_back("Golden Job");
    ASSERT_EQ(pds.ProjectDelete(), kvz11::RETURN_OK) << answers.Last();
    EXPECT_EQ(answers.Last(),
              "Delete Project: All 'HVAC Design and Energy Analysis' data has been deleted from "
              "project [Golden Job].");
    EXPECT_EQ(Descriptor(k4j), Golden("4-partial-delete.K4J"));
    EXPECT_FALSE(fs::exists(folder / "QZT42INX.MDB"));
    EXPECT_TRUE(fs::exists(mdb));
    EXPECT_FALSE(fs::exists(lock));
    EXPECT_EQ(pds.Project().JobName(), "Untitled") << "the deleted project was closed";
    EXPECT_EQ(Sql(catalog, "SELECT group_concat(sPdsg) FROM JobUsage WHERE lJobID=" + id), "TGA10");

    // The tag program deletes the rest: the whole project goes.
    tagAnswers.selections.push_back("Golden Job");
    ASSERT_EQ(tga.ProjectDelete(), kvz11::RETURN_OK) << tagAnswers.Last();
    EXPECT_EQ(tagAnswers.Last(), "Delete Project: Project [Golden Job] has been deleted.");
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(Sql(catalog, "SELECT COUNT(*) FROM Job WHERE lJobID=" + id), "0");
}

TEST_F(Client, GoldenSequence) {
    ASSERT_EQ(
        std::system((std::string(KVZ11_ADD_TAG_PROGRAM) + " '" + root.string() + "'").c_str()), 0);
    GoldenJob g(root, base);
    g.pds.SetClientPrompts(&g.answers);
    g.tga.SetClientPrompts(&g.tagAnswers);
    ASSERT_EQ(g.pds.PDSInitialize((root / "QZT42/Code").string(), "QZT42", ""), kvz11::RETURN_OK)
        << g.answers.Last();
    ASSERT_EQ(g.tga.PDSInitialize((root / "TGA10/Code").string(), "TGA10", ""), kvz11::RETURN_OK)
        << g.tagAnswers.Last();
    ASSERT_NO_FATAL_FAILURE(GoldenSaveAsThenSave(g));
    ASSERT_NO_FATAL_FAILURE(GoldenArchiveThenRetrieve(g));
    ASSERT_NO_FATAL_FAILURE(GoldenOpenedAndHeld(g));
    ASSERT_NO_FATAL_FAILURE(GoldenTagProgramJoins(g));
    ASSERT_NO_FATAL_FAILURE(GoldenDeletedByBothPrograms(g));

    EXPECT_EQ(g.pds.ExitProgram(), kvz11::RETURN_OK);
    EXPECT_EQ(g.tga.ExitProgram(), kvz11::RETURN_OK);
    EXPECT_FALSE(fs::exists(g.untitledWork));
}

// An archive written by the current library on the same root, retrieved by the older
// client: the same mark and layout are accepted (in any letter case, blanks around it),
// another version is refused, and the project's unit system stays as it was.
TEST_F(Client, RetrievesAnArchiveOfTheCurrentLibrary) {
    const fs::path archive = root / "Archives/Landed.K4A";
    const fs::path lower = base / "Lower.K4A", other = base / "Other.K4A";
    fs::create_directories(archive.parent_path());
    ASSERT_EQ(std::system((std::string(KVZ11_LANDED_ARCHIVE) + " '" + root.string() + "' '" +
                           archive.string() + "' ' ar002 ' '" + lower.string() + "' AR003 '" +
                           other.string() + "'")
                              .c_str()),
              0);
    const std::string landedData = Read(root / "Projects/Landed/QZT42A01.DAT");
    ASSERT_EQ(landedData, "landed air system");

    Answers answers;
    kvz11::clsProjectDataServer pds;
    pds.SetClientPrompts(&answers);
    ASSERT_EQ(pds.PDSInitialize((root / "QZT42/Code").string(), "QZT42", ""), kvz11::RETURN_OK)
        << answers.Last();
    ASSERT_EQ(pds.ProjectNew(), kvz11::RETURN_OK);
    auto work = [&] { return fs::path(pds.Project().WorkingJobPath()); };

    // Into the untitled project: the archived project's name and properties come over,
    // its unit system does not.
    pds.Project().ProjectUnitOfMeasure(kvz11::nMETRIC);
    answers.archives.push_back(archive.string());
    ASSERT_EQ(pds.ProjectRetrieve(), kvz11::RETURN_OK) << answers.Last();
    EXPECT_EQ(answers.boxes[answers.boxes.size() - 2], "contents: Landed Job");
    EXPECT_EQ(answers.Last(),
              "Retrieve: 'HVAC Design and Energy Analysis' data in file [Landed.K4A] has "
              "been successfully retrieved.");
    EXPECT_EQ(pds.Project().JobName(), "Landed Job");
    EXPECT_EQ(pds.Project().JobNumber(), "L-1");
    EXPECT_EQ(pds.Project().Notes(), "Saved by the current library");
    EXPECT_TRUE(pds.Project().ProjectDirty());
    EXPECT_EQ(pds.Project().ProjectUnitOfMeasure(), kvz11::nMETRIC);
    EXPECT_EQ(Read(work() / "QZT42A01.DAT"), landedData);
    EXPECT_TRUE(fs::exists(work() / "QZT42INX.MDB"));

    // Saved under its own name, an English project, then the mark in lower case with
    // blanks: the project keeps its name, properties and unit system; the data is replaced.
    const fs::path folder = root / "Projects/OlderCopy";
    fs::create_directories(folder);
    answers.names.push_back("Older Copy");
    answers.folders.push_back(folder.string());
    ASSERT_EQ(pds.ProjectSaveAs(), kvz11::RETURN_OK) << answers.Last();
    pds.Project().ProjectUnitOfMeasure(kvz11::nENGLISH);
    pds.Project().Notes("Kept");
    std::ofstream(work() / "QZT42A01.DAT", std::ios::binary | std::ios::trunc) << "edited";
    pds.AppDirty(true);
    ASSERT_EQ(pds.ProjectSave(), kvz11::RETURN_OK) << answers.Last();
    answers.archives.push_back(lower.string());
    ASSERT_EQ(pds.ProjectRetrieve(), kvz11::RETURN_OK) << answers.Last();
    EXPECT_EQ(answers.Last(),
              "Retrieve: 'HVAC Design and Energy Analysis' data in file [Lower.K4A] has been "
              "successfully retrieved.");
    EXPECT_EQ(pds.Project().JobName(), "Older Copy");
    EXPECT_EQ(pds.Project().Notes(), "Kept");
    EXPECT_EQ(pds.Project().ProjectUnitOfMeasure(), kvz11::nENGLISH);
    EXPECT_EQ(Read(work() / "QZT42A01.DAT"), landedData);
    EXPECT_EQ(Read(folder / "QZT42A01.DAT"), "edited") << "the project folder waits for a save";

    // Another version: refused naming both marks, the work folder as it was.
    std::ofstream(work() / "QZT42A01.DAT", std::ios::binary | std::ios::trunc) << "edited again";
    answers.archives.push_back(other.string());
    const size_t shown = answers.boxes.size();
    EXPECT_EQ(pds.ProjectRetrieve(), kvz11::RETURN_ERROR);
    const std::string refusal =
        "Retrieve Project: Project data was not retrieved.  Invalid master archive version.   "
        "[AR003]\r\nMaster archive version must be:  [AR002]";
    EXPECT_NE(std::find(answers.boxes.begin() + shown, answers.boxes.end(), refusal),
              answers.boxes.end())
        << answers.Last();
    EXPECT_EQ(Read(work() / "QZT42A01.DAT"), "edited again");
    EXPECT_EQ(pds.Project().JobName(), "Older Copy");
    EXPECT_EQ(pds.ExitProgram(), kvz11::RETURN_OK);
}

TEST_F(Client, SettingsThroughThePublicHeader) {
    Answers answers;
    kvz11::clsProjectDataServer pds;
    pds.SetClientPrompts(&answers);
    ASSERT_EQ(pds.PDSInitialize((root / "QZT42/Code").string(), "QZT42", ""), kvz11::RETURN_OK)
        << answers.Last();
    std::string v;
    EXPECT_EQ(pds.SetConfigValue("Colour", ""), -1);
    EXPECT_EQ(pds.GetConfigValue("Colour", v, "Yes"), -1);
    EXPECT_EQ(v, " ") << "stored as one blank";
    EXPECT_EQ(pds.SetConfigValue("Shared", "all", "XXXYY"), -1);
    EXPECT_EQ(pds.GetConfigValue("Shared", v, "", "XXXYY"), -1);
    EXPECT_EQ(v, "all");

    ASSERT_EQ(pds.ProjectNew(), kvz11::RETURN_OK);
    const fs::path folder = root / "Projects/Settings";
    fs::create_directories(folder);
    answers.names.push_back("Settings Job");
    answers.folders.push_back(folder.string());
    ASSERT_EQ(pds.ProjectSaveAs(), kvz11::RETURN_OK) << answers.Last();
    EXPECT_EQ(pds.SetProjConfigValue((folder / "Project.mdb").string(), "Colour", "Blue"), -1);
    EXPECT_EQ(pds.GetProjConfigValue("Colour", v), -1);
    EXPECT_EQ(v, "Blue");
    EXPECT_NE(Read(folder / "PROJECT.K4J").find("[Config]\r\nUnitOfMeasure=0\r\nColour=Blue\r\n"),
              std::string::npos)
        << Read(folder / "PROJECT.K4J");
    // No database path: said, and nothing stored.
    EXPECT_EQ(pds.SetProjConfigValue("", "Colour", "Red"), 0);
    EXPECT_EQ(answers.Last(), "Project Catalogue: Project database file was not specified.");
    EXPECT_EQ(pds.GetProjConfigValue("Colour", v), -1);
    EXPECT_EQ(v, "Blue");
    EXPECT_EQ(pds.ExitProgram(), kvz11::RETURN_OK);
}

TEST_F(Client, ExportNeedsTheTranslatorProgram) {
    Answers answers;
    kvz11::clsProjectDataServer pds;
    pds.SetClientPrompts(&answers);
    ASSERT_EQ(pds.PDSInitialize((root / "QZT42/Code").string(), "QZT42", ""), kvz11::RETURN_OK);
    EXPECT_EQ(pds.ProjectExportToPreviousVersion((base / "no-translator").string()),
              kvz11::RETURN_ERROR);
    ASSERT_GE(answers.boxes.size(), 2u);
    EXPECT_NE(answers.boxes[answers.boxes.size() - 2].find("translator/conversion program"),
              std::string::npos);
    EXPECT_EQ(answers.boxes.back(),
              "Export to Previous Version: Export to previous version failed.");
    pds.ExitProgram();
}

}  // namespace
