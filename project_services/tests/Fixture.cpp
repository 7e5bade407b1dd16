// A freshly installed root for each test.
#include "project_services/tests/Fixture.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "install/testing/GoldenInstall.h"
#include "project_services/dialogs/ProjectDialogs.h"

namespace m44::ps::testing {

using install::testing::GoldenInstallRoot;

void InstalledRoot::SetUp() {
    root = base + "/M44-K";
    std::filesystem::copy(GoldenInstallRoot(), root, std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(base + "/wintemp");
    ui = std::make_unique<forms::testing::FormTestHost>();
    st = std::make_unique<LibraryState>(ui->Host());
    InstallProjectDialogs(*st);
    st->retry.window = std::chrono::milliseconds(150);
    st->retry.pause = std::chrono::milliseconds(10);
    st->tempFolderOverride = base + "/wintemp";
}

void InstalledRoot::TearDown() {
    pds.reset();
    st.reset();
    ui.reset();
}

std::string InstalledRoot::ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

clsProjectDataServer& InstalledRoot::StartServer(const std::string& commandLine) {
    pds = std::make_unique<clsProjectDataServer>(*st);
    EXPECT_EQ(pds->PDSInitialize(CodeFolder(), "QZT42", commandLine), RETURN_OK);
    return *pds;
}

}  // namespace m44::ps::testing
