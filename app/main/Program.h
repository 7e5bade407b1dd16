// The program entry of the main program: one instance, splash, project services, settings
// and the main window, in the order the start-up needs them.
#pragma once

#include <functional>
#include <memory>

namespace m44::qzt {

struct AppState;
class frmMain;
class frmSplash;

class Program {
  public:
    explicit Program(AppState& s);
    ~Program();

    // True when another copy of the program already runs; that copy has then been asked
    // to come to the front. Empty: no check.
    std::function<bool()> previousInstance;

    // The start-up up to the splash waiting for OK. False when this process should end
    // now: a second instance, or a failed or cancelled initialisation.
    bool Main();
    bool InitializeProgram();

    frmMain& MainWindow() const { return *main_; }
    frmSplash* Splash() const { return splash_.get(); }

  private:
    AppState& s_;
    std::unique_ptr<frmMain> main_;
    std::unique_ptr<frmSplash> splash_;
};

}  // namespace m44::qzt
