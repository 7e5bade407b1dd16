// Start-up of the server against an installed root: what a good installation gives, and
// each broken installation ending with its own message and result.
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/profile/KeptSeal.h"
#include "platform/win/FileOps.h"
#include "project_services/dialogs/ProjectDialogs.h"
#include "project_services/modProject.h"
#include "project_services/tests/Fixture.h"

namespace m44::ps::testing {
namespace {

// What a case may change before the start-up runs.
struct Layout {
    // appPath, pdsg and cmd go to PDSInitialize as they stand after the case has changed them.
    // root is a copy that only lets a case find the installed files; giving it another value would
    // not move the installation.
    std::string root, appPath, pdsg, cmd;
    std::string Cfg() const { return root + "/M44xycfg.mdb"; }
};

// One row breaks one thing in an otherwise good installation. The name becomes the test's suffix,
// so it has to be unique and made of letters, digits or underscores, as GoogleTest requires.
struct FailureCase {
    const char* name;
    std::function<void(Layout&)> breakIt;
    const char* message;  // a part of the one box shown
    eProjectReturnCode result;
};

class StartupFailure : public InstalledRoot, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StartupFailure, EndsWithItsMessageAndResult) {
    const FailureCase& c = GetParam();
    Layout s{root, CodeFolder(), "QZT42", ""};
    // The damage is done after the fixture has laid out the root and before a server exists, so
    // the start-up meets it as an installation that was already broken.
    c.breakIt(s);
    // The answer has to be scripted before PDSInitialize, because the box comes up inside that
    // call.
    ui->Boxes().Expect(c.message, vbOK);
    clsProjectDataServer server(*st);
    EXPECT_EQ(server.PDSInitialize(s.appPath, s.pdsg, s.cmd), c.result);
    EXPECT_EQ(st->gPDS, nullptr) << "a failed start-up leaves no server for the dialogs";
    // The pointer must be back at its default whichever step the start-up failed in, early or
    // late.
    EXPECT_EQ(ui->Host().Screen().MousePointer(), forms::vbDefault);
}

INSTANTIATE_TEST_SUITE_P(
    Installation, StartupFailure,
    ::testing::Values(
        FailureCase{"EmptyDesignation", [](Layout& s) { s.pdsg.clear(); },
                    "Invalid program designation(Pdsg) - not specified.", RETURN_ERROR},
        FailureCase{"UnknownBrand", [](Layout& s) { s.cmd = "/B:ACME"; },
                    "The Brand specified on the command line is not a valid brand.", RETURN_ERROR},
        FailureCase{"MissingVovize", [](Layout& s) { win::RmDirAll(s.root + "/Vovize"); },
                    "A required project folder was not found.", RETURN_ERROR},
        FailureCase{"MissingTemp", [](Layout& s) { win::RmDir(s.root + "/Temp"); },
                    "A required project folder was not found.", RETURN_ERROR},
        FailureCase{"CodeFolderMissing", [](Layout& s) { s.appPath += "/Nowhere/Code"; },
                    "Invalid Application Path.  Path does not exist.", RETURN_ERROR},
        FailureCase{"NotInDesignationFolder",
                    [](Layout& s) {
                        // The folder is really made, so the path exists and the start-up gets
                        // beyond the check that ends CodeFolderMissing. Only the place is wrong,
                        // and the message gives the expected place in lower case.
                        s.appPath = s.root + "/Other/Code";
                        fs::create_directories(s.appPath);
                    },
                    "Application must exist in folder \r\n[../m44-k/qzt42/code]", RETURN_ERROR},
        FailureCase{"MissingConfigurationDatabase", [](Layout& s) { fs::remove(s.Cfg()); },
                    "Configuration database file was not found.", RETURN_ERROR},
        FailureCase{"UnregisteredProgram",
                    [](Layout& s) {
                        // The designation and the folder change together, and the folder is
                        // created, so the path and folder checks are met and only the missing
                        // registration can end the start.
                        s.pdsg = "ABC12";
                        s.appPath = s.root + "/ABC12/Code";
                        fs::create_directories(s.appPath);
                    },
                    "This application (ABC12) is not registered with Kavzeron Program.",
                    RETURN_ERROR},
        FailureCase{"IncompatibleDatabaseVersion",
                    [](Layout& s) {
                        // The three columns are joined with dots in the message: 2, 1 and 40 give
                        // [2.1.40]. The row holds only while the library's own version is lower
                        // than that.
                        InstalledRoot::Sql(s.Cfg(),
                                           "UPDATE Version SET lMinDLLMajorVersion = 2, "
                                           "lMinDLLMinorVersion = 1, lMinDLLRevision = 40");
                    },
                    "is incompatible with the Kavzeron DLL.\r\n\nRequired .DLL version (or "
                    "greater):  [2.1.40]",
                    RETURN_ERROR},
        FailureCase{"MinorVersionComparedAsNumbers",
                    [](Layout& s) {
                        // Minor version 10 must count as ten, which is above 1. Read as a decimal
                        // fraction, 2.10 would equal 2.1, and with a required revision of 0 a
                        // library at 2.1 would then be let through.
                        InstalledRoot::Sql(
                            s.Cfg(),
                            "UPDATE Version SET lMinDLLMajorVersion = 2, lMinDLLMinorVersion = 10, "
                            "lMinDLLRevision = 0");
                    },
                    "is incompatible with the Kavzeron DLL.", RETURN_ERROR},
        FailureCase{"VersionRowsMissing",
                    [](Layout& s) { InstalledRoot::Sql(s.Cfg(), "DELETE FROM Version"); },
                    "is missing version information for the Kavzeron DLL.", RETURN_ERROR},
        FailureCase{"UserIdPolicyNotSet",
                    [](Layout& s) {
                        // NULL is a third state beside required and not required. It must stop the
                        // start-up and not be taken for "not required".
                        InstalledRoot::Sql(s.Cfg(), "UPDATE Config SET bUserIdRequired = NULL");
                    },
                    "Error:  Database field [bUserIdRequired] has not been set.", RETURN_ERROR},
        FailureCase{
            "BadDataSpecificationRow",
            [](Layout& s) {
                // The row itself stays in the table; the create method 3 alone is enough for the
                // start-up to refuse it, with the same message that speaks of missing data.
                InstalledRoot::Sql(s.Cfg(),
                                   "UPDATE DataSpecification SET nCreateMethod = 3 WHERE sFileName "
                                   "= 'QZT42SPC.DAT'");
            },
            "Data missing from DataSpecification table.  Please reinstall application software.",
            RETURN_ERROR},
        FailureCase{"MissingProgramFile",
                    [](Layout& s) { fs::remove(s.root + "/QZT42/Code/QZT42INX.RO"); },
                    "A required application file was not found.", RETURN_ERROR},
        FailureCase{"MissingProjectTemplate",
                    [](Layout& s) { fs::remove(s.root + "/Vovize/Project.ro"); }, "File not found.",
                    RETURN_ERROR}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstalledRoot, GoodInstallationSetsEveryFolderAndMakesTheCatalogue) {
    // This library keeps the command line's brand whatever the installation configured.
    Sql(root + "/M44xycfg.mdb", "UPDATE Config SET nBrand = 2");
    // The brand is given in lower case and in square brackets, and must still be recognised as
    // VESKO.
    clsProjectDataServer& s = StartServer("/B:[vesko] /U:user7");
    EXPECT_EQ(s.M44kPath(), root);
    EXPECT_EQ(s.VovizePath(), root + "/Vovize");
    EXPECT_EQ(s.TempPath(), root + "/Temp");
    EXPECT_EQ(s.AppExePath(), CodeFolder());
    EXPECT_EQ(s.Brand(), VESKO);
    // The logo file follows the brand in force, here the one from the command line and not the
    // configured one.
    EXPECT_EQ(s.CompanyLogo(), root + "/LOGO-V.BMP");
    EXPECT_EQ(s.NetUserID(), "user7");
    // The user from the command line is kept as the network ID, but without required user IDs
    // nobody is registered and the number stays 000. UserIdsRequired shows the other path, where
    // the number also enters the catalogue's file name.
    EXPECT_EQ(s.M44UserId(), "000");
    EXPECT_EQ(s.ProjectDb(), Catalog());
    EXPECT_EQ(s.AppVersion(), "4.2");
    EXPECT_EQ(s.AppDataStyle(), PROJECT_SUPPORT);
    EXPECT_TRUE(fs::exists(root + "/Vovize/Prjxy.def"));
    EXPECT_TRUE(fs::exists(Catalog()));
    EXPECT_EQ(st->giProjectNameLength, 50) << "the catalogue's sJobName size";
    EXPECT_EQ(st->gsDefaultProjectFolder, root + "/Projects");
    EXPECT_EQ(st->gsContactTypes.front(), "Architect");
    // Only the first entry is compared, so the order in which the specifications are loaded is
    // part of what is expected.
    EXPECT_EQ(st->gtAppFileSpecs.front().sFileName, "QZT42INX.MDB");
    EXPECT_EQ(st->gtProjectFileSpecs.size(), 1u);
    EXPECT_EQ(st->gPDS, &s);
    // An empty catalogue gives a new untitled project at once.
    ASSERT_TRUE(s.Project());
    EXPECT_EQ(s.Project()->JobName(), "Untitled");
    EXPECT_TRUE(fs::exists(s.Project()->WorkingJobPath() + "/QZT42INX.MDB"));
}

TEST_F(InstalledRoot, SecondInitialisationIsRefusedAndChangesNothing) {
    clsProjectDataServer& s = StartServer();
    std::string catalogue = s.ProjectDb();
    // The second call brings another designation and another brand, so that anything it overwrote
    // before refusing would show in the two values compared below.
    EXPECT_EQ(s.PDSInitialize(CodeFolder(), "XYZ99", "/B:KULLAR"), RETURN_ERROR);
    EXPECT_EQ(s.ProjectDb(), catalogue);
    EXPECT_EQ(s.Brand(), TARVEK);
}

TEST_F(InstalledRoot, DesignationInLowerCase) {
    clsProjectDataServer server(*st);
    ASSERT_EQ(server.PDSInitialize(root + "/qzt42/CODE", "qzt42", "/b:export"), RETURN_OK)
        << "folder names are found whatever their letter case";
    // The designation is stored in capitals and the work folder's name is built from that form,
    // while the tag database keeps the letters as the caller typed them: qzt42 gives QZT42, ~QZT42
    // and qzt42Tag.mdb.
    EXPECT_EQ(server.Pdsg(), "QZT42");
    EXPECT_EQ(server.TagDbName(), "qzt42Tag.mdb");
    EXPECT_EQ(server.ProjectWorkFolderName(), "~QZT42");
    // "export" is given through the brand switch but is no brand: it sets the export flag and
    // leaves the brand at 0.
    EXPECT_TRUE(server.gbExport());
    EXPECT_EQ(server.Brand(), 0);
}

TEST_F(InstalledRoot, DefaultProjectFolderSetting) {
    struct Case {
        const char* value;  // nullptr: no setting
        bool existing;
    };
    // The first three settings (none, a blank, a folder that does not exist) must all fall back to
    // Projects under the root; only an existing folder is taken over.
    for (Case c : {Case{nullptr, false}, Case{" ", false}, Case{"/no/such/folder", false},
                   Case{"custom", true}}) {
        SCOPED_TRACE(c.value ? c.value : "(none)");
        std::string expected = root + "/Projects";
        // Each round begins without the settings, the definition file, the catalogue and the
        // Projects folder of the round before. With Projects gone, the last check proves that the
        // start-up made the folder again.
        Sql(root + "/Vovize/Prjxy.ro", "DELETE FROM Config");
        fs::remove(root + "/Vovize/Prjxy.def");
        fs::remove(Catalog());
        fs::remove_all(root + "/Projects");
        // The server goes before the state is replaced, because it was built on that state. The
        // new state then needs its dialogs and temporary folder set again before the next start.
        pds.reset();
        st = std::make_unique<LibraryState>(ui->Host());
        InstallProjectDialogs(*st);
        st->tempFolderOverride = base + "/wintemp";
        if (c.value) {
            std::string value = c.value;
            if (c.existing) {
                // The "custom" of the table is only a marker. The stored value has two spaces on
                // either side, and the expected folder has none, so the setting must be trimmed.
                value = "  " + base + "/custom  ";
                expected = base + "/custom";
                fs::create_directories(expected);
            }
            fs::permissions(root + "/Vovize/Prjxy.ro", fs::perms::owner_write,
                            fs::perm_options::add);
            // The value is pasted into the statement as it is, so a case must not contain a single
            // quote.
            Sql(root + "/Vovize/Prjxy.ro",
                "INSERT INTO Config (sPdsg, sKey, sValue) VALUES ('XXXYY', 'DefaultProjectFolder', "
                "'" +
                    value + "')");
        }
        StartServer();
        EXPECT_EQ(st->gsDefaultProjectFolder, expected);
        EXPECT_TRUE(fs::is_directory(expected));
    }
}

TEST_F(InstalledRoot, UserIdsRequired) {
    Sql(root + "/M44xycfg.mdb", "UPDATE Config SET bUserIdRequired = -1");
    // The number is the index in hexadecimal: 25 is 1 × 16 + 9, hence 019. This row sets the
    // counter, so the next user gets 26.
    Sql(root + "/M44xycfg.mdb",
        "INSERT INTO UserRegistration (lIndex, sNetworkUserID, sM44UserID) VALUES (25, 'old', "
        "'019')");
    // The proposal is the command line's user; the user confirms another name that is not
    // registered yet and registers it.
    ui->Boxes().ExpectInput("User ID:", std::string("user7"));
    ui->Boxes().Expect("is not registered with Quorlink / M44-K software.", vbYes);
    clsProjectDataServer& s = StartServer("/U:netuser");
    EXPECT_EQ(s.NetUserID(), "user7");
    EXPECT_EQ(s.M44UserId(), "01A") << "the next counter value, 26, in three hexadecimal digits";
    // A registered user has a catalogue of their own, with the number in its name: Prjxy, then
    // 01A.
    EXPECT_EQ(s.ProjectDb(), root + "/Vovize/Prjxy01A.mdb");
    EXPECT_TRUE(fs::exists(s.ProjectDb()));
    // The database is asked directly, since the server's answer alone would not prove that the
    // registration was stored.
    EXPECT_EQ(Query(root + "/M44xycfg.mdb",
                    "SELECT sM44UserID FROM UserRegistration WHERE sNetworkUserID = 'user7'"),
              "01A");
}

TEST_F(InstalledRoot, UserIdRefusedEndsWithUserCancel) {
    Sql(root + "/M44xycfg.mdb", "UPDATE Config SET bUserIdRequired = -1");
    // No value stands for a cancelled input. The No to the box that follows ends the start as the
    // user's choice, with a result other than RETURN_ERROR.
    ui->Boxes().ExpectInput("User ID:", std::nullopt);
    ui->Boxes().Expect("A user ID must be entered to continue.", vbNo);
    clsProjectDataServer server(*st);
    EXPECT_EQ(server.PDSInitialize(CodeFolder(), "QZT42", "/U:someone"), RETURN_USER_CANCEL);
}

TEST_F(InstalledRoot, RegistrationTableFull) {
    Sql(root + "/M44xycfg.mdb", "UPDATE Config SET bUserIdRequired = -1");
    // 4094 is FFE in hexadecimal and the last index given out. The next, 4095 or FFF, would still
    // fit three digits, yet the table already counts as full.
    Sql(root + "/M44xycfg.mdb",
        "INSERT INTO UserRegistration (lIndex, sNetworkUserID, sM44UserID) VALUES (4094, 'x', "
        "'FFE')");
    ui->Boxes().ExpectInput("User ID:", std::string("late"));
    ui->Boxes().Expect("is not registered", vbYes);
    ui->Boxes().Expect("User Registration table is full.", vbOK);
    clsProjectDataServer server(*st);
    EXPECT_EQ(server.PDSInitialize(CodeFolder(), "QZT42", "/U:late"), RETURN_ERROR);
    EXPECT_EQ(Query(root + "/M44xycfg.mdb", "SELECT COUNT(*) FROM UserRegistration"), "1")
        << "the row is not stored";
}

// A damaged catalogue ends the start-up with a box of its own that names it and gives the
// reason; the reason is not left pending to be added to a later, unrelated box.
TEST_F(InstalledRoot, DamagedCatalogueIsNamedWithItsReasonAndNothingIsLeftPending) {
    fs::create_directories(root + "/Vovize");
    // The file exists but holds no database, so the start-up can neither open it nor treat the
    // catalogue as absent and make a new one.
    m44::testing::WriteBytes(Catalog(), std::string(8192, 'x'));
    ui->Boxes().Expect("The project catalogue cannot be opened.", vbOK);
    clsProjectDataServer server(*st);
    EXPECT_EQ(server.PDSInitialize(CodeFolder(), "QZT42", ""), RETURN_ERROR);
    ASSERT_EQ(ui->Boxes().History().size(), 1u);
    const auto& shown = ui->Boxes().History().front();
    const std::string text = "The project catalogue cannot be opened.\r\n[" + Catalog() +
                             "]\r\nPlease contact Wejzon Support for assistance.\r\n\n";
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix. The reason after it may have any wording, and the next check only asks that there is
    // some.
    EXPECT_EQ(shown.prompt.rfind(text, 0), 0u) << shown.prompt;
    EXPECT_GT(shown.prompt.size(), text.size()) << "no reason given: " << shown.prompt;
    EXPECT_EQ(shown.title, "Application Startup");
    EXPECT_EQ(shown.buttons, 16);
    ui->Boxes().Expect("A later box.", vbOK);
    // The prompt is compared whole below: a reason still pending from the failed start would be
    // added to it and make the comparison fail.
    ShowErrorMessage(*st, "A later box.", 48, "Later");
    EXPECT_EQ(ui->Boxes().History().back().prompt, "A later box.");
}

TEST_F(InstalledRoot, MissingLogoIsOnlyReported) {
    // StartServer is given no brand here, which means TARVEK, so this is the logo that start looks
    // for.
    fs::remove(root + "/LOGO-T.WMF");
    ui->Boxes().Expect("Manufacturer logo file was not found.", vbOK);
    StartServer();
}

// A key of the kept results the program cannot use (one open to other users, one a link) is
// told of at the start, once: the start after it, with the sound key the first one kept,
// says nothing.
TEST_F(InstalledRoot, AKeyTheProgramCannotUseIsToldOnceAtTheStart) {
    // The key's path outlives the server, so it is set back by a destructor, which also runs when
    // an ASSERT leaves the test early.
    struct Reset {
        ~Reset() { profile::UseKeptSealSecretFile(""); }
    } reset;
    // Each kind of bad key has a folder of its own, so the sound key kept in the first round
    // cannot serve the second.
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link" : "open to others");
        const std::string key = base + (link ? "/linked" : "/shared") + "/kept-year.key";
        fs::create_directories(fs::path(key).parent_path());
        if (link) {
            std::ofstream(base + "/elsewhere.key") << std::string(16, 'k');
            fs::create_symlink(base + "/elsewhere.key", key);
        } else {
            std::ofstream(key) << std::string(16, 'k');
            // Mode 0644 lets the group and others read the key. Its 16 bytes are the same as in
            // the link case, so only the access differs.
            fs::permissions(key, fs::perms(0644));
        }
        for (int start = 0; start < 2; ++start) {
            pds.reset();
            profile::UseKeptSealSecretFile(key);  // a new run
            // The history keeps growing over all the starts, so the count taken before a start is
            // also the index of the first box that start shows.
            const size_t shown = ui->Boxes().History().size();
            if (start == 0) ui->Boxes().Expect("could not be used", vbOK);
            StartServer();
            EXPECT_TRUE(ui->Boxes().AllShown());
            if (start == 0) {
                ASSERT_EQ(ui->Boxes().History().size(), shown + 1);
                EXPECT_NE(ui->Boxes().History()[shown].prompt.find("[" + key + "]"),
                          std::string::npos)
                    << ui->Boxes().History()[shown].prompt;
            } else {
                EXPECT_EQ(ui->Boxes().History().size(), shown) << "told a second time";
            }
        }
    }
}

}  // namespace
}  // namespace m44::ps::testing
