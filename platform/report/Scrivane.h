// The document window control of the report viewer: a custom control whose window is the
// editor window the report document shows its loaded section in.
#pragma once

#include "platform/forms/UserControl.h"
#include "platform/report/Editor.h"

namespace m44::report {

class Scrivane : public forms::ControlT<Scrivane, forms::UserControl> {
  public:
    explicit Scrivane(std::string name) : ControlT(std::move(name)) {
        editor_.Changed.Connect([this] { ContentChanged(); });
    }
    Scrivane(const Scrivane&) = delete;
    const char* TypeName() const override { return "Scrivane"; }
    // The editor window (the classic hWnd): every editor call of the viewer is made on it.
    EditorWindow* hWnd() { return &editor_; }
    EditorWindow& Editor() { return editor_; }

  private:
    EditorWindow editor_;
};

}  // namespace m44::report
