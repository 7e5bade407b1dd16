// A second program process for the lock tests: starts a server on an installed root and
// opens one project by name. "try" prints the result and ends; "hold" prints HELD once
// the project is open and keeps it open until its input closes or it is killed.
#include <iostream>
#include <string>

#include "platform/forms/UiHost.h"
#include "project_services/clsProjectDataServer.h"
#include "project_services/dialogs/ProjectDialogs.h"

namespace {

// Prints every box and answers OK (or No to a save question).
class PrintedBoxes : public m44::IMessageBoxService {
  public:
    m44::MsgBoxResult MsgBox(const std::string& prompt, int, const std::string&) override {
        std::cout << "BOX " << prompt << std::endl;
        return prompt.rfind("Save changes", 0) == 0 ? m44::vbNo : m44::vbOK;
    }
    std::optional<std::string> InputBox(const std::string& prompt, const std::string&,
                                        const std::string&) override {
        std::cout << "INPUT " << prompt << std::endl;
        return std::nullopt;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: ps_project_probe <root> <temp folder> <project> try|hold\n";
        return 2;
    }
    const std::string root = argv[1], temp = argv[2], project = argv[3], mode = argv[4];
    PrintedBoxes boxes;
    m44::forms::UiHost host(boxes);
    m44::ps::LibraryState st(host);
    m44::ps::InstallProjectDialogs(st);
    st.tempFolderOverride = temp;
    st.retry.window = std::chrono::milliseconds(150);
    m44::ps::clsProjectDataServer server(st);
    if (server.PDSInitialize(root + "/QZT42/Code", "QZT42", "") != m44::ps::RETURN_OK) {
        std::cout << "INIT FAILED" << std::endl;
        return 1;
    }
    long r = server.ProjectOpen(project);
    std::cout << "RESULT " << r << std::endl;
    if (mode == "hold" && r == m44::ps::RETURN_OK) {
        std::cout << "HELD" << std::endl;
        std::string line;
        while (std::getline(std::cin, line)) {
        }
        server.ExitProgram();
    }
    return 0;
}
