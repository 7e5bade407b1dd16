// The hand-over to the old-version translator program.
#include "project_services/archive/clsTranslator.h"

#include "platform/forms/UiHost.h"
#include "platform/profile/SettingsStore.h"
#include "platform/win/Process.h"
#include "project_services/modFiles.h"
#include "project_services/modProject.h"

namespace m44::ps {

// Runs a separate translator program and turns the code it leaves in the settings into a project
// return code. Translator stores the folders, starts the program through RunExeProgram, then reads
// the result and deletes the three settings. The command line built by Arguments carries only the
// names under which the values are stored, so those names must match the ones used in the
// SaveSetting calls.
std::vector<std::string> clsTranslator::Arguments() const {
    return {Bracket(st_.variant.name), Bracket(kSection), Bracket(kSourceKey), Bracket(kTargetKey),
            Bracket(kResultKey)};
}

void clsTranslator::Translator(const std::string& program, const std::string& source,
                               const std::string& target, eProjectReturnCode& result) {
    result = RETURN_ERROR;
    if (!FileExists(program)) {
        ShowErrorMessage(st_,
                         "The translator/conversion program necessary to retrieve this project "
                         "was not found." +
                             NewLines(2) + SupportContactText(),
                         48, "Retrieve Project");
        return;
    }
    profile::SettingsStore store;
    store.SaveSetting(st_.variant.name, kSection, kSourceKey, source);
    store.SaveSetting(st_.variant.name, kSection, kTargetKey, target);
    // Written before the start, so a code left by an interrupted earlier run is replaced and
    // cannot be taken for this run's outcome.
    store.SaveSetting(st_.variant.name, kSection, kResultKey, "");
    // Whether the program started decides nothing: only the result it wrote counts.
    RunExeProgram(program, Arguments());
    store.DeleteSetting(st_.variant.name, kSection, std::string_view(kSourceKey));
    store.DeleteSetting(st_.variant.name, kSection, std::string_view(kTargetKey));
    // The result has to be read before its key is deleted; the folder keys are no longer needed
    // once the program has ended.
    std::string code = store.GetSetting(st_.variant.name, kSection, kResultKey, "");
    store.DeleteSetting(st_.variant.name, kSection, std::string_view(kResultKey));
    // The code is compared as text: "-1" gives RETURN_OK and "-2" a cancel. With "0", or no code
    // at all, the RETURN_ERROR set at the top stands.
    if (code == "-2") {
        result = RETURN_USER_CANCEL;
    } else if (code == "-1") {
        result = RETURN_OK;
    } else {
        ShowErrorMessage(st_, "", 48, "Retrieve Project");
    }
}

bool clsTranslator::RunExeProgram(const std::string& program,
                                  const std::vector<std::string>& args) {
    // The program's own path goes first, so the five groups from Arguments make six elements.
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    try {
        // The wait sleeps on the process and runs the window events in between, so the
        // calling program stays usable; there is no time-out.
        win::RunAndWait(argv, [this] { st_.host->DoEvents(); });
        return true;
    } catch (const RuntimeError& e) {
        // Error 53 is the runtime's "file not found"; other numbers are shown with their own
        // description.
        if (e.Number() == 53) {
            st_.Trapped(RuntimeError(
                53,
                "Translator/Conversion program was not found." + NewLines(0) + SupportContactText(),
                e.Source()));
            ShowErrorMessage(st_, "", 48, "Retrieve Project");
        } else {
            ShowErrorMessage(st_,
                             "Unable to launch " + program + "." + NewLines(2) + "Error " +
                                 std::to_string(e.Number()) + "  -  " + e.Description(),
                             48, "Retrieve Project");
        }
        return false;
    }
}

}  // namespace m44::ps
