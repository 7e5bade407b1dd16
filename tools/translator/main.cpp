// Qzt32240: the old-version data translator program. Started by the project services with
// five bracketed groups that name where the folders and the result live in the settings.
#include <QApplication>

#include "platform/forms/UiHost.h"
#include "platform/forms/qt/QtView.h"
#include "platform/profile/SettingsStore.h"
#include "tools/translator/Translator.h"

int main(int argc, char** argv) {
    using namespace m44;
    QApplication app(argc, argv);
    std::unique_ptr<IMessageBoxService> boxes =
        forms::qt::MakeQtMessageBoxService([] { return std::string("Qzt32240"); });
    forms::UiHost host(*boxes);
    forms::qt::InstallQtView(host);
    // The command-line text is the arguments joined by single blanks.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
    profile::SettingsStore settings;
    translator::Translator run(host, settings, std::move(commandLine));
    run.Main();
    return 0;
}
