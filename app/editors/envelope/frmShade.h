// The external shade editor: the reveal of a window, the overhang above it and a fin on
// each side, as lengths in inches.
#pragma once

#include <memory>

#include "app/editors/envelope/ElementEditor.h"

namespace m44::items {
// Declares a form that edits a clone of its shade item and hands the changes over on saving.
class ShadeData;
}

namespace m44::editors {

// The window editor uses this text too, so a change here shows in both forms.
inline constexpr const char* kElementValidationErrors =
    "Validation Error(s). You must correct all data highlighted in red before exiting.";

class frmShade : public ElementEditor {
  public:
    explicit frmShade(qzt::AppState& s);
    // Defined in the source file, where ShadeData is complete and unique_ptr can delete it.
    ~frmShade() override;

    items::ShadeData* DataObject() const;
    // Valid only once MakeWorkingCopy has run, as the pointer is not checked.
    items::ShadeData& WorkingCopy() const { return *m_ShadeStruct; }

    // Set through the kLengths table during construction; a box added here also needs an entry and
    // a place there.
    forms::TextBox *txtRevealDepth = nullptr, *txtProjectionFromSurface = nullptr,
                   *txtHeightAboveWindow = nullptr, *txtExtPastRHSideOfWindow = nullptr,
                   *txtExtPastLHSideOfWindow = nullptr, *txtRFProjectionFromSurface = nullptr,
                   *txtRFHeightAboveWindow = nullptr, *txtRFDistFromEdgeOfWindow = nullptr,
                   *txtLFProjectionFromSurface = nullptr, *txtLFHeightAboveWindow = nullptr,
                   *txtLFDistFromEdgeOfWindow = nullptr;

  protected:
    bool AcceptObject(std::unique_ptr<items::InputDataObject>& object) override;
    void MakeWorkingCopy() override;
    void LoadControls() override;
    int SaveItem() override;
    void TellOpener(IChildEditorCallbacks& opener, const std::string& name,
                    std::int16_t index) override;
    void StoreName(const std::string& text) override;
    std::string CaptionName() const override;

  private:
    void DeclareControls();

    // The clone that receives typed values, separate from the item DataObject returns.
    std::unique_ptr<items::ShadeData> m_ShadeStruct;
};

}  // namespace m44::editors
