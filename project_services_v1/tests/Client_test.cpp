// An outside client of the older library: only the public header and the shared library,
// on a root laid out by the installation tool, answering the dialogs itself.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>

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
    std::deque<std::string> names, folders;
    std::string notes;
    int MsgBox(const std::string& text, int buttons, const std::string& title) override {
        boxes.push_back(title + ": " + text);
        // OK for OK-only boxes, Yes where Yes is offered, OK otherwise.
        const int kind = buttons & 0x0F;
        return kind == 3 || kind == 4 ? 6 : 1;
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
    bool SelectProject(int, std::string&) override { return false; }
    bool EditProperties(kvz11::clsProject& project) override {
        project.Notes(notes);
        return true;
    }
};

class Client : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/kvz11-client-XXXXXX";
        base = mkdtemp(pattern);
        root = base / "M44-K";
        fs::create_directories(base / "config");
        setenv("XDG_CONFIG_HOME", (base / "config").c_str(), 1);
        const std::string command =
            std::string(KVZ11_INSTALL_TOOL) + " --root '" + root.string() + "' > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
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
    ASSERT_EQ(pds.ProjectOpen("Client One"), kvz11::RETURN_OK);
    EXPECT_EQ(pds.Project().ProjectUnitOfMeasure(), kvz11::nMETRIC);
    EXPECT_EQ(pds.Project().Notes(), "Second floor");

    EXPECT_EQ(pds.ExitProgram(), kvz11::RETURN_OK);
    EXPECT_FALSE(fs::exists(folder / "~QZT42.PLF"));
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
              "ProjectExportToPreviousVersion(): Export to previous version failed.");
    pds.ExitProgram();
}

}  // namespace
