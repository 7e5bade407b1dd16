// Retrieval from the previous version: the hand-over to the translator program through
// the per-user settings, its result, the wait that keeps events running, and the guard
// against a second call while the translator runs.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/profile/SettingsStore.h"
#include "platform/runtime/testing/ScopedEnv.h"
#include "platform/win/FileGuard.h"
#include "project_services/tests/ArchiveFixture.h"

namespace m44::ps::testing {
namespace {

class Translator : public ArchiveFixture {
  protected:
    void SetUp() override {
        ArchiveFixture::SetUp();
        config.emplace("XDG_CONFIG_HOME", base + "/config");
        MakeSavedProject();
        work = pds->Project()->WorkingJobPath();
        before = Snapshot(work);
        source = root + "/QZT32";
        fs::create_directories(source);
    }
    void TearDown() override {
        config.reset();
        ArchiveFixture::TearDown();
    }
    void Behaviour(const std::string& b) { std::ofstream(source + "/behaviour") << b; }
    void PickSourceFolder() {
        ui->OnModal("frmFolder", [](FormDriver& d) {
            EXPECT_EQ(d.Caption("frmFolder"), "Retrieve Previous Version");
            d.Click("cmdOk");
        });
    }
    std::vector<profile::ProfileEntry> HandOverSettings() {
        return profile::SettingsStore(base + "/config").GetAllSettings("KVZ21", "Translator");
    }
    std::optional<m44::testing::ScopedEnv> config;
    std::string work, source;
    std::map<std::string, std::string> before;
};

TEST_F(Translator, ResultDecidesTheOutcomeAndSettingsAreRemoved) {
    struct Case {
        const char* behaviour;
        eProjectReturnCode expected;
    };
    for (const Case& c : {Case{"ok", RETURN_OK}, Case{"cancel", RETURN_USER_CANCEL},
                          Case{"fail", RETURN_ERROR}, Case{"silent", RETURN_ERROR}}) {
        SCOPED_TRACE(c.behaviour);
        Behaviour(c.behaviour);
        PickSourceFolder();
        if (c.expected == RETURN_ERROR)
            ui->Boxes().Expect("Retrieve from previous version failed.", vbOK);
        EXPECT_EQ(pds->ProjectRetrieveFromPreviousVersion(M44_PS_TRANSLATOR), c.expected);
        EXPECT_EQ(ReadText(source + "/arguments"),
                  " [KVZ21] [Translator] [SourceFolder] [TargetFolder] [ResultCode]");
        EXPECT_TRUE(HandOverSettings().empty()) << "all three settings are deleted";
        auto now = Snapshot(work);
        if (c.expected == RETURN_OK) {
            EXPECT_EQ(now["QZT42WTD.DAT"], "translated from " + source);
            EXPECT_TRUE(pds->AppDirty());
            EXPECT_EQ(now.count("QZT42SPC.DAT"), 0u) << "the work folder starts empty";
        } else if (c.expected == RETURN_ERROR) {
            EXPECT_EQ(now, before) << "a failure puts the project's own files back";
        }
        // Leave the next case a clean, saved project again.
        pds->AppDirty(false);
        pds->Project()->ProjectDirty(false);
        ASSERT_EQ(pds->ProjectOpen("Office Tower"), RETURN_OK) << c.behaviour;
        fs::remove(source + "/arguments");
    }
}

TEST_F(Translator, SecondCallWhileRunningIsRefused) {
    Behaviour("ok");
    PickSourceFolder();
    std::vector<eProjectReturnCode> nested;
    // Runs from the event pump while the translator works.
    ui->Host().Post([&] {
        nested.push_back(pds->ProjectRetrieveFromPreviousVersion(M44_PS_TRANSLATOR));
        nested.push_back(pds->ProjectRetrieveFromPreviousVersion(M44_PS_TRANSLATOR));
    });
    EXPECT_EQ(pds->ProjectRetrieveFromPreviousVersion(M44_PS_TRANSLATOR), RETURN_OK);
    EXPECT_EQ(nested, (std::vector<eProjectReturnCode>{RETURN_USER_CANCEL, RETURN_USER_CANCEL}));
}

TEST_F(Translator, MissingProgramAndCancelledPickerChangeNothing) {
    ui->Boxes().Expect(
        "The conversion program necessary to retrieve the selected project was not found.", vbOK);
    ui->Boxes().Expect("Retrieve from previous version failed.", vbOK);
    EXPECT_EQ(pds->ProjectRetrieveFromPreviousVersion(base + "/no-translator"), RETURN_ERROR);
    ui->OnModal("frmFolder", [](FormDriver& d) { d.Click("cmdCancel"); });
    EXPECT_EQ(pds->ProjectRetrieveFromPreviousVersion(M44_PS_TRANSLATOR), RETURN_USER_CANCEL);
    EXPECT_EQ(Snapshot(work), before);
    EXPECT_TRUE(HandOverSettings().empty());
}

// Every operation that empties a work folder of a saved project (its open, the retrieval from
// the previous version, the retrieval of an archive) does so by one rule: the program's own
// files and what its cut-short writes left go, and a file of the user's there stays.
TEST_F(Translator, EveryOperationSweepsTheWorkFolderByOneRule) {
    ASSERT_EQ(pds->ProjectArchive(archive), RETURN_OK);
    Behaviour("ok");
    // Of the staged shape, but no journal names it: the user's.
    const std::string usersOwn = win::StagedNameFor(win::StagedNameFor("QZT42SPC.DAT"));
    const std::pair<const char*, std::function<eProjectReturnCode()>> operations[] = {
        {"open", [&] { return pds->ProjectOpen("Office Tower"); }},
        {"retrieve previous version",
         [&] {
             PickSourceFolder();
             return pds->ProjectRetrieveFromPreviousVersion(M44_PS_TRANSLATOR);
         }},
        {"retrieve archive", [&] { return pds->ProjectRetrieve(archive, false); }},
    };
    for (const auto& [what, operation] : operations) {
        SCOPED_TRACE(what);
        work = pds->Project()->WorkingJobPath();
        std::ofstream(work + "/notes.txt") << "the user's notes";
        std::ofstream(work + "/.profile") << "the user's profile";
        std::ofstream(work + "/QZT42A77.DAT") << "a data file no save of the project holds";
        std::ofstream(work + "/" + usersOwn) << "the user's own";
        // What a copy into the work folder killed halfway leaves, its journal naming it.
        const std::string litter = KillInsideStagedWrite(work + "/QZT42SPC.DAT");
        pds->AppDirty(false);
        pds->Project()->ProjectDirty(false);
        ASSERT_EQ(operation(), RETURN_OK);
        work = pds->Project()->WorkingJobPath();
        EXPECT_EQ(ReadText(work + "/notes.txt"), "the user's notes");
        EXPECT_EQ(ReadText(work + "/.profile"), "the user's profile");
        EXPECT_FALSE(fs::exists(work + "/QZT42A77.DAT"));
        EXPECT_FALSE(fs::exists(litter)) << litter;
        EXPECT_EQ(ReadText(work + "/" + usersOwn), "the user's own");
        fs::remove(source + "/arguments");
    }
}

}  // namespace
}  // namespace m44::ps::testing
