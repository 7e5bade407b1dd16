// Install step: writes the verifier's file list "SETUP.CRC" for the installed programs.
//   make_setup_crc <list> <name>[=<file>] ...
#include <iostream>

#include "platform/runtime/Error.h"
#include "tools/verifier/MakeFileList.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: make_setup_crc <list> <name>[=<file>] ...\n";
        return 2;
    }
    std::vector<m44::tools::verifier::ListedFile> files;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        const size_t eq = a.find('=');
        files.push_back(eq == std::string::npos
                            ? m44::tools::verifier::ListedFile{a, {}}
                            : m44::tools::verifier::ListedFile{a.substr(0, eq), a.substr(eq + 1)});
    }
    try {
        m44::tools::verifier::WriteFileList(argv[1], files);
    } catch (const m44::RuntimeError& e) {
        std::cerr << "make_setup_crc: " << e.Description() << "\n";
        return 1;
    }
    return 0;
}
