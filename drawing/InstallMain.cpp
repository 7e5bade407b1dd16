// drafton_install: the install step of the drawing manager; places drafton.ini beside the
// library and writes the registry values that name the desktop opener's folder.
#include <iostream>

#include "drawing/DrawService.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: drafton_install <library folder> <drafton.ini template>\n";
        return 2;
    }
    if (!m44::drawing::InstallViewerSettings(argv[1], argv[2])) {
        std::cerr << "drafton_install: the settings could not be written\n";
        return 1;
    }
    return 0;
}
