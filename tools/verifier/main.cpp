// Sumguard32: checks installed files against a file list. With "/s", or without a display,
// it shows no window: the report is written, messages go to standard error, and the exit
// status tells the outcome (0 every file intact, 1 the run failed, 2 files not intact).
#include <QApplication>
#include <iostream>

#include "platform/forms/qt/QtPrinter.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/VersionNote.h"
#include "tools/installer_common/ConsoleBoxes.h"
#include "tools/installer_common/qt/ProgramMain.h"
#include "tools/verifier/FileInfo.h"

M44_VERSION_NOTE(1, 0, 0, 0);

int main(int argc, char** argv) {
    using namespace m44;
    using namespace m44::tools::verifier;
    tools::RegisterProgram({"Sumguard32", "File Integrity Verification"});

    std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLine cl = ParseCommandLine(args);
    VerifierContext ctx;
    ctx.programFolder = win::ExecutableFolder();
    ctx.reportFolder = cl.reportFolder;

    return tools::RunProgram(
        argc, argv, kProgramTitle, !cl.quiet && tools::HasDisplay(),
        [&](forms::UiHost& host) {
            ctx.quiet = 1;
            std::string path = cl.listPath;
            if (!cl.quiet && path.empty()) path = ctx.programFolder + "/SETUP.CRC";
            FileInfo form(host, ctx);
            form.Load();
            const bool ok = form.DoItQuiet(path);
            if (!ok) return 1;
            std::cerr << kProgramTitle << ": report " << form.LastReport() << "\n";
            return ctx.filesNotIntact ? 2 : 0;
        },
        [&](forms::UiHost& host) {
            ctx.commandLine = cl.listPath;
            ctx.makePrinter = [] { return forms::qt::MakeQtPrintBackend(); };
            FileInfo form(host, ctx);
            form.OnUnload.Connect([](int&) { QApplication::quit(); });
            SplashWindow splash(host, form);
            splash.Show();
            return QApplication::exec();
        });
}
