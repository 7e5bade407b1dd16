// The saved project of the archive tests.
#include "project_services/tests/ArchiveFixture.h"

#include <filesystem>
#include <fstream>

#include "platform/win/Process.h"
#include "platform/zip/ZipReader.h"

namespace m44::ps::testing {

void ArchiveFixture::MakeSavedProject() {
    clsProjectDataServer& s = StartServer();
    const std::string work = s.Project()->WorkingJobPath();
    // The index database gets rows, and a few data files appear beside it; OTHER.DAT
    // belongs to no program and must stay out of the archive.
    Sql(work + "/QZT42INX.MDB", "CREATE TABLE Rooms (id INTEGER, name TEXT)");
    Sql(work + "/QZT42INX.MDB", "INSERT INTO Rooms VALUES (1, 'Lobby'), (2, 'Office 201')");
    std::ofstream(work + "/QZT42SPC.DAT", std::ios::binary) << std::string("spaces\0\x01\x02", 9);
    std::ofstream(work + "/QZT42A01.DAT", std::ios::binary) << "air system 1";
    std::ofstream(work + "/QZT42A02.DAT", std::ios::binary) << "air system 2";
    std::ofstream(work + "/OTHER.DAT", std::ios::binary) << "not ours";
    s.Project()->JobNumber("J-7");
    s.Project()->ContactName("Pat Lee");
    s.Project()->Notes("North wing");
    ui->OnModal("frmSaveProjectAs", [](forms::testing::FormDriver& d) {
        d.EnterText("txtName", "Office Tower");
        d.Click("cmdOk");
    });
    ASSERT_EQ(s.ProjectSave(), RETURN_OK);
    projectFolder = s.Project()->JobPath();
    archive = base + "/Office.K4A";
}

std::map<std::string, std::string> ArchiveFixture::Snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file()) files[e.path().filename().string()] = ReadText(e.path().string());
    return files;
}

std::vector<std::string> ArchiveFixture::EntryNames(const std::string& file) {
    std::vector<zip::ZipEntryInfo> entries;
    std::vector<std::string> names;
    if (zip::ListEntries(file, entries).ok())
        for (const auto& e : entries) names.push_back(e.name);
    return names;
}

void ArchiveFixture::PatchBytes(const std::string& file, const std::string& from,
                                const std::string& to) {
    std::string bytes = ReadText(file);
    for (size_t p = bytes.find(from); p != std::string::npos; p = bytes.find(from, p + 1))
        bytes.replace(p, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

bool ArchiveFixture::HavePython() { return !win::FindProgram("python3").empty(); }

int ArchiveFixture::Python(const std::string& script, const std::vector<std::string>& args) {
    std::string python = win::FindProgram("python3");
    if (python.empty()) return -1;
    std::vector<std::string> argv{python, "-c", script};
    argv.insert(argv.end(), args.begin(), args.end());
    return win::RunAndWait(argv, {});
}

}  // namespace m44::ps::testing
