// The program's registry of its windows: every form the desktop program and the tools that
// ship with it can open, each with how to make it fresh from the run state (the main
// window's dialogs, the project services' dialogs, the editors, the report dialogs, the
// bulk tools, the progress and message windows, and the tools' windows). Whatever holds a
// rule for every window walks this registry; a form class missing from it is a window no
// such walk reaches.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace m44::forms {
class Form;
class UiHost;
}  // namespace m44::forms

namespace m44::qzt {

struct AppState;
class frmMain;

class WindowRegistry {
  public:
    // A window made fresh, not yet loaded; whatever it needs lives as long as it does.
    using Make = std::function<std::shared_ptr<forms::Form>()>;
    struct Window {
        std::string name;  // its form's name, and the layout it is made in where it has several
        Make make;
        // The item category whose row of the main window opens it, as an editor of an item
        // of that category (opened so, with the item, never bare); 0 for a window made so.
        int category = 0;
        // How the program shows it once made, modeless; empty for a plain Show.
        std::function<void(forms::Form&)> show = {};
    };
    // `main` is the main window the program shows; `folder` a folder the tools' windows may
    // write their work files under.
    WindowRegistry(AppState& state, frmMain& main, forms::UiHost& host, const std::string& folder);
    ~WindowRegistry();
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    const std::vector<Window>& Windows() const { return windows_; }

  private:
    struct Context;
    std::unique_ptr<Context> context_;
    std::vector<Window> windows_;
};

// The C++ class of a made form ("frmSpace"), or the form's own name for a form made of the
// plain forms class by name ("frmPopup").
std::string FormClassName(const forms::Form& form);

}  // namespace m44::qzt
