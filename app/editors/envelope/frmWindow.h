// The window and skylight editor: size, and the glazing either as typed overall values or in
// detail from the glass, gap, frame and internal-shade libraries, from which the item derives
// its overall U-value and shade coefficient.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/editors/common/ModeMemory.h"
#include "app/editors/envelope/ElementEditor.h"
#include "platform/items/ElementLibraries.h"
#include "platform/runtime/Error.h"

namespace m44::items {
class WindowData;
}

namespace m44::editors {

inline constexpr const char* kNoGlassWarning =
    "The selection you just made would cause all glass types to  be set to ' Not Used '"
    ", which cannot be allowed.";

class frmWindow : public ElementEditor {
  public:
    explicit frmWindow(qzt::AppState& s);
    ~frmWindow() override;

    items::WindowData* DataObject() const;
    // The libraries as read at the first activation; index = list position.
    const std::vector<items::LibraryGlass>& GlassTypes() const { return m_GlassTypes; }
    const std::vector<items::LibraryGap>& GapTypes() const { return m_GapTypes; }
    bool ControlsReady() const { return m_bControlsReady; }

    forms::CheckBox* chkDetailedInput = nullptr;
    forms::TextBox *txtHeight = nullptr, *txtWidth = nullptr, *txtOverallUValue = nullptr,
                   *txtOverallShadeCoefficient = nullptr;
    forms::ComboBox *cboFrameType = nullptr, *cboInternalShadeType = nullptr,
                    *cboGapTypeID = nullptr;
    forms::Frame* fcGlassDetails = nullptr;

  protected:
    bool AcceptObject(std::unique_ptr<items::InputDataObject>& object) override;
    void LoadControls() override;
    int SaveItem() override;
    void TellOpener(IChildEditorCallbacks& opener, const std::string& name,
                    std::int16_t index) override;
    void StoreName(const std::string& text) override;
    std::string CaptionName() const override;
    void AfterActivation() override;

  private:
    void DeclareControls();
    void BindFields();
    void ReadGlazingLibraries();
    void ApplyInputMode();
    void RecalcOverallValues();
    void ShowOverallValues();
    bool AnyGlassLayerUsed() const;
    void ChooseGlass(int row);
    void ChooseGap();
    void ChooseFrameOrShade(bool frame);
    // Property panels of a glass row: readable, or hidden in the button face.
    void ColourGlassRow(int row, bool readable);
    bool Detailed() const;
    forms::ComboBox& GlassList(int row) const;
    template <class T>
    T& At(const char* name, int index) const {
        auto* c = dynamic_cast<T*>(Find(name, index));
        if (!c) Raise(errSubscript, {}, name);
        return *c;
    }

    // A glass layer as the item held it: what a layer chosen back to its position gets.
    struct GlassLayer {
        int position = 0;
        float absorptivity = 0, property5 = 0, reflectivity = 0, property4 = 0, transmissivity = 0;
        std::string name, nameSI;
    };
    GlassLayer LayerOf(int layer) const;
    void PutLayer(const GlassLayer& g, int layer);

    std::vector<items::LibraryGlass> m_GlassTypes;
    std::vector<items::LibraryGap> m_GapTypes;
    std::array<int, 3> m_nLastGlassPos{};
    // The layers as the window was opened, and whether it had glass then: a choice back to
    // a layer's opened position gives it back what it held, and a window opened without
    // glass (a new one) may be chosen back to none.
    std::array<GlassLayer, 3> openedLayers_{};
    bool openedWithGlass_ = true;
    float openedU_ = 0, openedSC_ = 0;
    // The frame and shade of detailed input, and the typed overall values of simple input,
    // kept when the user leaves the mode for the way back.
    ModeMemory modes_;
    bool m_bControlsReady = false;
    bool librariesRead_ = false;
};

}  // namespace m44::editors
