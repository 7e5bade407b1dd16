// Build step: writes the default configuration database delivered beside Setmend.
#include <iostream>

#include "platform/runtime/Error.h"
#include "tools/config_repair/Setmend.h"

// Takes exactly two arguments and hands them to BuildDefaultDatabase; the exit status is 0 on
// success, 1 after a runtime error and 2 for a wrong argument count.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: setmend_make_default <source tables folder> <M44deflt.mdb>\n";
        return 2;
    }
    try {
        m44::tools::setmend::BuildDefaultDatabase(argv[1], argv[2]);
    } catch (const m44::RuntimeError& e) {
        std::cerr << "setmend_make_default: " << e.Description() << "\n";
        return 1;
    }
    return 0;
}
