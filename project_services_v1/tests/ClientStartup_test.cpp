// Start-up of the older library as an outside client sees it (public header and shared
// library only): the brand from the command line and from the installation, and the user
// ids that name each user's catalogue.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "ClientSql.h"
#include "KVZ11.h"

namespace {

namespace fs = std::filesystem;

using kvz11_test::Sql;

// A person at start-up: types `userId` into the user id box and answers Yes where asked.
struct StartupAnswers : kvz11::IClientPrompts {
    std::vector<std::string> boxes, inputDefaults;
    std::string userId;
    int MsgBox(const std::string& text, int buttons, const std::string& title) override {
        boxes.push_back(title + ": " + text);
        const int kind = buttons & 0x0F;
        return kind == 3 || kind == 4 ? 6 : 1;
    }
    bool InputBox(const std::string& prompt, const std::string& title, std::string& text) override {
        boxes.push_back(title + ": " + prompt);
        inputDefaults.push_back(text);
        text = userId;
        return true;
    }
    bool EnterName(int, const std::string&, std::string&) override { return false; }
    bool ChooseFolder(int, const std::string&, std::string&) override { return false; }
    bool SelectProject(int, std::string&) override { return false; }
    bool EditProperties(kvz11::clsProject&) override { return false; }
    std::string All() const {
        std::string all;
        for (const auto& b : boxes) all += b + "\n";
        return all;
    }
};

class ClientStartup : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(
            kvz11_test::InstallFresh("/tmp/kvz11-startup-XXXXXX", base, root, KVZ11_INSTALL_TOOL));
    }
    static void TearDownTestSuite() { fs::remove_all(base); }
    fs::path Config() const { return root / "M44xycfg.mdb"; }
    std::string Code() const { return (root / "QZT42/Code").string(); }

    static fs::path base, root;
};
fs::path ClientStartup::base, ClientStartup::root;

TEST_F(ClientStartup, BrandFromTheCommandLineAndTheInstallation) {
    struct Case {
        const char* commandLine;
        const char* configured;  // Config.nBrand ("NULL": not set)
        kvz11::eProjectReturnCode result;
        short brand;
        const char* logo;
        bool exported;
        const char* box;  // the one box shown, "" for none
    };
    const Case cases[] = {
        {"", "0", kvz11::RETURN_OK, 0, "LOGO-T.WMF", false, ""},
        // The installation's brand stands; the logo follows the command line.
        {"/B:VESKO", "2", kvz11::RETURN_OK, 2, "LOGO-V.BMP", false, ""},
        {"/b:[kullar] /U:someone", "0", kvz11::RETURN_OK, 0, "LOGO-K.BMP", false, ""},
        {"/B:[[ORNEVA]", "1", kvz11::RETURN_OK, 1, "LOGO-O.BMP", false, ""},
        {"/B:export", "3", kvz11::RETURN_OK, 3, "LOGO-T.WMF", true, ""},
        {"/B: /X:abc words", "0", kvz11::RETURN_OK, 0, "LOGO-T.WMF", false, ""},
        // Only the first brand option acts.
        {"/B:VESKO /B:NOPE", "0", kvz11::RETURN_OK, 0, "LOGO-V.BMP", false, ""},
        {"/B:NOPE", "0", kvz11::RETURN_ERROR, 0, "", false,
         "Application Startup: The Brand specified on the command line is not a valid brand.  "
         "\r\nPlease check the property settings for this application."},
        {"/B:VESKO", "NULL", kvz11::RETURN_ERROR, 0, "", false,
         "Application Startup: Error:  Database field [nBrand] has not been set.  Please "
         "reinstall Kavzeron Program."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.commandLine) + " / nBrand " + c.configured);
        Sql(Config(), std::string("UPDATE Config SET nBrand = ") + c.configured);
        StartupAnswers answers;
        kvz11::clsProjectDataServer pds;
        pds.SetClientPrompts(&answers);
        ASSERT_EQ(pds.PDSInitialize(Code(), "QZT42", c.commandLine), c.result) << answers.All();
        if (*c.box) {
            ASSERT_EQ(answers.boxes.size(), 1u) << answers.All();
            EXPECT_EQ(answers.boxes[0], c.box);
            continue;
        }
        EXPECT_TRUE(answers.boxes.empty()) << answers.All();
        EXPECT_EQ(pds.Brand(), c.brand);
        EXPECT_EQ(pds.CompanyLogo(), (root / c.logo).string());
        EXPECT_EQ(pds.gbExport(), c.exported);
        EXPECT_EQ(pds.CompanyName(), "M44-K Engineering Software");
        EXPECT_EQ(pds.ExitProgram(), kvz11::RETURN_OK);
    }
    Sql(Config(), "UPDATE Config SET nBrand = 0");
}

TEST_F(ClientStartup, UserIdsNameEachUsersCatalogue) {
    struct Case {
        const char* name;
        bool required;
        const char* seed;  // a registration row already there (lIndex, user, id), or ""
        const char* user;  // typed into the user id box
        kvz11::eProjectReturnCode result;
        const char* id;  // the user's id afterwards ("" when refused)
    };
    // The counter only grows, so the seeds come in rising order.
    const Case cases[] = {
        {"NotRequired", false, "", "", kvz11::RETURN_OK, "000"},
        {"FirstRegistration", true, "", "first", kvz11::RETURN_OK, "001"},
        {"AlreadyRegistered", true, "", "first", kvz11::RETURN_OK, "001"},
        {"CounterTen", true, "9, 'nine', '009'", "tenth", kvz11::RETURN_OK, "00A"},
        {"ApostropheInName", true, "", "o'neil", kvz11::RETURN_OK, "00B"},
        {"LastFreeCounter", true, "4093, 'late', 'FFD'", "last", kvz11::RETURN_OK, "FFE"},
        {"TableFull", true, "", "refused", kvz11::RETURN_ERROR, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sql(Config(),
            std::string("UPDATE Config SET bUserIdRequired = ") + (c.required ? "-1" : "0"));
        if (*c.seed)
            Sql(Config(), std::string("INSERT INTO UserRegistration (lIndex, sNetworkUserID, "
                                      "sM44UserID) VALUES (") +
                              c.seed + ")");
        const std::string rowsBefore = Sql(Config(), "SELECT COUNT(*) FROM UserRegistration");
        StartupAnswers answers;
        answers.userId = c.user;
        kvz11::clsProjectDataServer pds;
        pds.SetClientPrompts(&answers);
        ASSERT_EQ(pds.PDSInitialize(Code(), "QZT42", "/U:[net user]"), c.result) << answers.All();
        if (!c.required) {
            EXPECT_TRUE(answers.inputDefaults.empty()) << "no user id is asked for";
        } else {
            ASSERT_FALSE(answers.inputDefaults.empty());
            EXPECT_EQ(answers.inputDefaults.front(), "net user") << "the command line's user";
        }
        if (c.result != kvz11::RETURN_OK) {
            EXPECT_NE(
                answers.All().find("Application Startup: User Registration table is full.  No "
                                   "additional users can be added at this time."),
                std::string::npos)
                << answers.All();
            EXPECT_EQ(Sql(Config(), "SELECT COUNT(*) FROM UserRegistration"), rowsBefore)
                << "the table is unchanged";
            continue;
        }
        EXPECT_EQ(pds.M44UserId(), c.id);
        EXPECT_EQ(pds.UserIdRequired(), c.required);
        const fs::path catalogue = root / "Vovize" / ("Prjxy" + std::string(c.id) + ".mdb");
        EXPECT_EQ(pds.ProjectDb(), catalogue.string());
        ASSERT_TRUE(fs::exists(catalogue)) << "made at once";
        if (c.required) {
            EXPECT_EQ(pds.NetUserID(), c.user);
            EXPECT_EQ(
                Sql(Config(),
                    "SELECT sM44UserID FROM UserRegistration WHERE "
                    "sNetworkUserID = '" +
                        std::string(c.user == std::string("o'neil") ? "o''neil" : c.user) + "'"),
                c.id);
        }
        EXPECT_EQ(pds.ExitProgram(), kvz11::RETURN_OK);
    }
    // The refused user's catalogue was never made; a new one is a copy of Prjxy.def.
    EXPECT_FALSE(fs::exists(root / "Vovize/PrjxyFFF.mdb"));
    EXPECT_EQ(Sql(root / "Vovize/Prjxy00A.mdb", "SELECT COUNT(*) FROM Job"), "0");
    EXPECT_EQ(Sql(root / "Vovize/Prjxy00A.mdb", "SELECT lMinDLLRevision FROM Version"),
              Sql(root / "Vovize/Prjxy.def", "SELECT lMinDLLRevision FROM Version"));
}

}  // namespace
