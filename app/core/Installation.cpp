// Access to the desktop program's installation.
#include "app/core/Installation.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "install/Installer.h"
#include "platform/win/FileGuard.h"
#include "platform/win/WinPath.h"

#ifndef M44_INPUT_DATA_DIR
// A value the build defines takes precedence; this fallback only lets the file compile without
// one.
#define M44_INPUT_DATA_DIR ""
#endif
#ifndef M44_ITEMS_DATA_DIR
#define M44_ITEMS_DATA_DIR ""
#endif
#ifndef M44_MEASURED_WEATHER_DIR
#define M44_MEASURED_WEATHER_DIR ""
#endif

namespace m44::qzt {

InstallationSources DefaultInstallationSources() {
    // The values follow the field order of InstallationSources. All four fields are strings, so
    // two swapped values would still compile.
    return {install::DefaultDataDir(), M44_INPUT_DATA_DIR, M44_ITEMS_DATA_DIR,
            M44_MEASURED_WEATHER_DIR};
}

UnwritableFolder FindUnwritableFolder(const std::string& root) {
    // The empty entry stands for the root itself, which is tried before its subfolders.
    for (const char* sub : {"", "Vovize", "Projects", "Temp", "Archives"}) {
        const std::string folder = *sub ? win::CombinePath(root, sub) : root;
        std::error_code ec;
        // A folder that does not exist is passed over, not reported. The error_code form keeps a
        // failed lookup from throwing.
        if (!std::filesystem::is_directory(folder, ec)) continue;
        std::string probe = win::CombinePath(folder, ".m44-write-probe-XXXXXX");
        // mkstemp writes the final name over the X's in probe's own buffer, so probe then names
        // the file really made. It creates a new file and never opens an existing one.
        const int fd = ::mkstemp(probe.data());
        if (fd < 0) return {folder, std::strerror(errno)};
        ::close(fd);
        // The probe is the very file just made: its stamp proves it.
        if (const auto stamp = win::StampOfFile(probe))
            (void)win::GuardedRemove(probe, win::WriteProof::SameFile(*stamp));
    }
    // An empty folder name tells the caller that no probe failed.
    return {};
}

std::string UnwritableInstallationText(const std::string& root, const UnwritableFolder& where) {
    return "The installation folder " + root + " cannot be written (" + where.folder + ": " +
           where.reason +
           ").\r\nThe program keeps its project catalogue, projects and work files there.  "
           "Give your user write access to it, or set M44K_ROOT to a folder of your own.";
}

std::string ProgramFolder(const std::string& root) {
    return win::ResolveNoCase(win::CombinePath(root, "QZT42/Code"));
}

}  // namespace m44::qzt
