// Test set-up tool: the current project services library (not the older one) saves a
// project "Landed Job" with one data file on an installed root and archives it, then
// writes copies of the archive whose descriptor carries other version marks. Usage:
//   kvz11_landed_archive <root> <archive> [<mark> <copy>]...
// The message boxes the library shows go to stderr and are answered OK.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/forms/UiHost.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "platform/zip/ZipReader.h"
#include "platform/zip/ZipWriter.h"
#include "project_services/LibraryState.h"
#include "project_services/clsProjectDataServer.h"
#include "project_services/dialogs/ProjectDialogs.h"

namespace {

namespace fs = std::filesystem;
namespace ps = m44::ps;

class LoggedBoxes : public m44::IMessageBoxService {
  public:
    m44::MsgBoxResult MsgBox(const std::string& prompt, int, const std::string& title) override {
        std::cerr << title << ": " << prompt << "\n";
        return m44::vbOK;
    }
    std::optional<std::string> InputBox(const std::string&, const std::string&,
                                        const std::string&) override {
        return std::nullopt;
    }
};

bool Fail(const std::string& what) {
    std::cerr << "kvz11_landed_archive: " << what << "\n";
    return false;
}

// Unpacks `archive`, sets the descriptor's "Master Archive Version" line to `mark` as it
// stands (blanks kept), and packs the same members into `copy`.
bool CopyWithMark(const std::string& archive, const std::string& mark, const std::string& copy) {
    const fs::path dir = fs::path(copy).parent_path() / (fs::path(copy).stem().string() + ".d");
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (!m44::zip::UnzipFiles(archive, dir, "*.*").ok()) return Fail("cannot unpack " + archive);
    const fs::path k4j = dir / "PROJECT.K4J";
    std::ifstream in(k4j, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    const std::string key = "Master Archive Version=";
    const size_t at = text.find(key);
    if (at == std::string::npos) return Fail("no version mark in the archived descriptor");
    const size_t end = text.find("\r\n", at);
    text.replace(at + key.size(), end - at - key.size(), mark);
    std::ofstream(k4j, std::ios::binary | std::ios::trunc) << text;
    std::vector<std::string> items{k4j.string()};
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename() != "PROJECT.K4J") items.push_back(e.path().string());
    const bool ok = m44::zip::ZipFiles(copy, items).ok();
    fs::remove_all(dir);
    return ok || Fail("cannot write " + copy);
}

bool Run(const std::string& root, const std::string& archive) {
    LoggedBoxes boxes;
    m44::forms::UiHost host(boxes);
    ps::LibraryState st(host);  // the current library's record
    ps::InstallProjectDialogs(st);
    ps::clsProjectDataServer pds(st);
    if (pds.PDSInitialize(root + "/QZT42/Code", "QZT42", "") != ps::RETURN_OK)
        return Fail("the current library did not start");
    const std::string work = pds.Project()->WorkingJobPath();
    std::ofstream(work + "/QZT42A01.DAT", std::ios::binary) << "landed air system";
    pds.Project()->JobNumber("L-1");
    pds.Project()->Notes("Saved by the current library");
    std::string folder = root + "/Projects/Landed", name = "Landed Job";
    fs::create_directories(folder);
    if (pds.ProjectSaveAs(folder, name) != ps::RETURN_OK) return Fail("save-as failed");
    std::string dest = archive;
    if (pds.ProjectArchive(dest) != ps::RETURN_OK) return Fail("archive failed");
    return pds.ExitProgram() == ps::RETURN_OK || Fail("exit failed");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc % 2 == 0) {
        std::cerr << "usage: kvz11_landed_archive <root> <archive> [<mark> <copy>]...\n";
        return 2;
    }
    try {
        if (!Run(argv[1], argv[2])) return 1;
        for (int i = 3; i + 1 < argc; i += 2)
            if (!CopyWithMark(argv[2], argv[i], argv[i + 1])) return 1;
    } catch (const m44::RuntimeError& e) {
        std::cerr << e.Number() << ": " << e.Description() << "\n";
        return 1;
    }
    return 0;
}
