// Installation of the desktop program: a fresh root gets every data file; an older
// installation gains the missing ones and keeps what it has.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/setup/InstallationStep.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::qzt {
namespace {

namespace fs = std::filesystem;

TEST(Installation, FreshRootGetsLayoutAndProgramData) {
    m44::testing::TempDir tmp;
    const std::string root = (tmp.path() / "M44-K").string();
    EnsureInstallation(root, DefaultInstallationSources());
    const fs::path program = ProgramFolder(root);
    for (const char* name :
         {"Resource.mdb", "QZT42VNT.MDB", "QZT42WTH.MDB", "QZT42INX.RO", "QZT42A01.ro",
          "QZT42A17.ro", "QZT42GLA.RO", "QZT42GAP.RO", "QZT42MLE.RO", "QZT42MLM.RO"})
        EXPECT_TRUE(fs::is_regular_file(program / name)) << name;
    // The chiller type defaults (12 records of 1604 bytes) and templates (4 of 150).
    EXPECT_EQ(fs::file_size(program / "QZT42CHD.RO"), 12u * 1604u);
    EXPECT_EQ(fs::file_size(program / "QZT42CT.RO"), 4u * 150u);
    EXPECT_TRUE(fs::is_regular_file(fs::path(root) / "M44xycfg.mdb"));
    int samples = 0;
    for (const auto& e : fs::directory_iterator(fs::path(root) / "Weather"))
        samples += e.path().extension() == ".hw1";
    EXPECT_GT(samples, 0);
}

TEST(Installation, OlderInstallationGainsMissingFilesAndKeepsOthers) {
    m44::testing::TempDir tmp;
    const std::string root = (tmp.path() / "M44-K").string();
    EnsureInstallation(root, DefaultInstallationSources());
    const fs::path program = ProgramFolder(root);
    // The configuration database holds the user's registration: it must never be rebuilt.
    fs::remove(program / "Resource.mdb");
    const auto configTime = fs::last_write_time(fs::path(root) / "M44xycfg.mdb");
    const auto cityTime = fs::last_write_time(program / "QZT42WTH.MDB");

    EnsureInstallation(root, DefaultInstallationSources());
    EXPECT_TRUE(fs::is_regular_file(program / "Resource.mdb"));
    EXPECT_EQ(fs::last_write_time(fs::path(root) / "M44xycfg.mdb"), configTime);
    EXPECT_EQ(fs::last_write_time(program / "QZT42WTH.MDB"), cityTime);

    fs::remove(program / "QZT42WTH.MDB");
    EnsureInstallation(root, DefaultInstallationSources());
    EXPECT_TRUE(fs::is_regular_file(program / "QZT42WTH.MDB"));

    // An installation from before the glass, material and chiller data files gains them.
    for (const char* name : {"QZT42GLA.RO", "QZT42MLM.RO", "QZT42CHD.RO", "QZT42CT.RO"}) {
        fs::remove(program / name);
        EnsureInstallation(root, DefaultInstallationSources());
        EXPECT_GT(fs::file_size(program / name), 0u) << name;
    }
}

// A project's data-file list comes from the configuration database, which an installation
// keeps: rows added to the source table since must reach it, or a user who installed before
// never gets the new files saved with his projects.
TEST(Installation, OlderConfigurationGainsNewDataFileRowsOnce) {
    m44::testing::TempDir tmp;
    const std::string root = (tmp.path() / "M44-K").string();
    EnsureInstallation(root, DefaultInstallationSources());
    const std::string config = (fs::path(root) / "M44xycfg.mdb").string();
    auto count = [&](const std::string& where) {
        auto d = db::OpenDatabase(config, false, true);
        auto rs = d->OpenRecordset("SELECT COUNT(*) AS n FROM DataSpecification WHERE " + where,
                                   db::dbOpenSnapshot);
        const long n = rs->Get("n").AsLong();
        rs->Close();
        d->Close();
        return n;
    };
    const long all = count("1 = 1");
    {
        auto d = db::OpenDatabase(config);
        d->Execute("DELETE FROM DataSpecification WHERE sFileName = 'QZT42D??.DAT'");
        d->Execute(
            "UPDATE DataSpecification SET bArchiveFlag = 0 WHERE sFileName = "
            "'QZT42SPC.DAT'");
        d->Close();
    }
    EnsureInstallation(root, DefaultInstallationSources());
    EXPECT_EQ(count("1 = 1"), all);
    EXPECT_EQ(count("sPdsg = 'QZT42' AND sFileName = 'QZT42D??.DAT' AND bArchiveFlag <> 0 AND "
                    "bEraseFlag <> 0 AND bRequiredFlag = 0 AND bVerifyFlag = 0"),
              1);
    EXPECT_EQ(count("sFileName = 'QZT42SPC.DAT' AND bArchiveFlag = 0"), 1)
        << "a row the installation has is its own";
    const auto configTime = fs::last_write_time(config);
    EnsureInstallation(root, DefaultInstallationSources());
    EXPECT_EQ(count("1 = 1"), all) << "a row is added once";
    EXPECT_EQ(fs::last_write_time(config), configTime);
}

// An installation its user cannot write is named at once, even where that user cannot reach
// the source tables (a build inside another user's private folder): the folder to mend is
// the installation, not the tables. Root writes everywhere, so it asks as "nobody".
TEST(Installation, AReadOnlyInstallationIsToldBeforeItsSourcesAreRead) {
    namespace fs = std::filesystem;
    m44::testing::TempDir tmp;
    fs::permissions(tmp.path(), fs::perms::others_exec | fs::perms::others_read,
                    fs::perm_options::add);
    const std::string root = (tmp.path() / "M44-K").string();
    EnsureInstallation(root, DefaultInstallationSources());
    ASSERT_EQ(InstallationProblem(root, DefaultInstallationSources()), "") << "it starts";
    // Everything readable, nothing writable, for every user but root.
    const auto write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    const auto read = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const auto enter = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_symlink()) continue;
        fs::permissions(e.path(), write, fs::perm_options::remove);
        fs::permissions(e.path(), e.is_directory() ? read | enter : read, fs::perm_options::add);
    }
    fs::permissions(root, write, fs::perm_options::remove);
    fs::permissions(root, read | enter, fs::perm_options::add);
    // Source tables the user cannot reach, as the checkout is to "nobody" there.
    InstallationSources unreachable;
    for (std::string* f : {&unreachable.suiteData, &unreachable.inputData, &unreachable.itemsData,
                           &unreachable.measuredWeather})
        *f = (tmp.path() / "private" / "data").string();
    const std::string said = (tmp.path() / "said.txt").string();
    std::ofstream(said).flush();
    fs::permissions(said, fs::perms::all, fs::perm_options::add);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        std::ofstream(said) << InstallationProblem(root, unreachable);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not run";
    std::ifstream in(said);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text.rfind("The installation folder " + root + " cannot be written (" + root, 0), 0u)
        << text;
}

TEST(Installation, MissingSourceTablesAreReported) {
    m44::testing::TempDir tmp;
    InstallationSources sources = DefaultInstallationSources();
    sources.itemsData = (tmp.path() / "no-such-folder").string();
    try {
        EnsureInstallation((tmp.path() / "M44-K").string(), sources);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_NE(e.Number(), 0);
    }
}

// First start over damaged source tables: each ends in the runtime's error naming the file
// (and for a table row its line), no program data file is left half-built, and once the
// table is mended the next start completes the installation.
TEST(Installation, DamagedSourceTablesAreReportedWithFileAndLine) {
    struct Case {
        const char* what;
        const char* file;  // under the copied source folder
        const char* bytes;
        const char* named;  // what the message must name
    } cases[] = {
        {"font size not a number", "input/Languages.csv",
         "Language,FieldName,FontName,FontSize,TextBoxHeight\r\n"
         "English,English,MS Sans Serif,eight,285\r\n",
         "Languages.csv line 2, column FontSize"},
        {"text box height beyond a Long", "input/Languages.csv",
         "Language,FieldName,FontName,FontSize,TextBoxHeight\r\n"
         "English,English,MS Sans Serif,8,99999999999\r\n",
         "Languages.csv line 2, column TextBoxHeight"},
        {"short language row", "input/Languages.csv",
         "Language,FieldName,FontName,FontSize,TextBoxHeight\r\nEnglish\r\n",
         "Languages.csv line 2, column FieldName"},
        {"configuration number not a number", "suite/tables/config.csv",
         "sCompanyName,nBrand,bUserIdRequired\r\nM44-K,zero,False\r\n",
         "config.csv line 2, column nBrand"},
        {"installer schema not JSON", "suite/schema/M44xycfg.json", "{\"tables\": [",
         "M44xycfg.json"},
        {"installer schema without tables", "suite/schema/M44xycfg.json", "{}", "M44xycfg.json"},
    };
    const InstallationSources real = DefaultInstallationSources();
    for (const Case& c : cases) {
        m44::testing::TempDir tmp;
        const fs::path src = tmp.path() / "sources";
        fs::create_directories(src);
        fs::copy(real.suiteData, src / "suite", fs::copy_options::recursive);
        fs::copy(real.inputData, src / "input", fs::copy_options::recursive);
        std::ofstream(src / c.file, std::ios::binary | std::ios::trunc) << c.bytes;
        const InstallationSources sources{(src / "suite").string(), (src / "input").string(),
                                          real.itemsData, real.measuredWeather};
        const std::string root = (tmp.path() / "M44-K").string();
        try {
            EnsureInstallation(root, sources);
            ADD_FAILURE() << c.what << ": installed";
            continue;
        } catch (const RuntimeError& e) {
            EXPECT_NE(e.Description().find(c.named), std::string::npos)
                << c.what << ": " << e.Description();
        }
        const fs::path program = fs::path(root) / "QZT42" / "Code";
        for (const char* name : {"Resource.mdb", "Resource.mdb.building"})
            EXPECT_FALSE(fs::exists(program / name)) << c.what << ": " << name;
        EXPECT_FALSE(fs::exists(fs::path(root) / "M44xycfg.mdb") &&
                     std::string(c.file).find("M44xycfg") != std::string::npos)
            << c.what << ": a configuration database from a damaged schema";

        // Mended, the next start completes what the first left.
        const fs::path file(c.file);
        const fs::path original =
            (*file.begin() == "input" ? fs::path(real.inputData) : fs::path(real.suiteData)) /
            file.lexically_relative(*file.begin());
        fs::copy_file(original, src / file, fs::copy_options::overwrite_existing);
        EnsureInstallation(root, sources);
        EXPECT_TRUE(fs::is_regular_file(fs::path(ProgramFolder(root)) / "Resource.mdb")) << c.what;
        EXPECT_TRUE(fs::is_regular_file(fs::path(root) / "Vovize" / "Project.ro")) << c.what;
    }
}

}  // namespace
}  // namespace m44::qzt
