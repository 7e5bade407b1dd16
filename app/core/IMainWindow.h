// What the shared services, the editors and the reports use of the main window: the window
// itself (to place an editor over its list), its item list and its category tree. The main
// window implements it; AppState::mainForm points at it while the window exists.
#pragma once

namespace m44::forms {
class Form;
class ListView;
class TreeView;
}  // namespace m44::forms

namespace m44::qzt {

class IMainWindow {
  public:
    virtual forms::Form& Window() = 0;
    virtual forms::ListView& ItemList() = 0;
    virtual forms::TreeView& CategoryTree() = 0;

  protected:
    ~IMainWindow() = default;
};

}  // namespace m44::qzt
