// The unit-value entry control: one number in a text box with a drop-down list of the units
// allowed for it, each unit with its own limits, number patterns and default value.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/unitvalue/UnitEntryControl.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextControls.h"
#include "platform/forms/UserControl.h"
#include "platform/runtime/Collection.h"

namespace m44 {
class UnitConverter;
}

namespace m44::controls {

struct CUnitData;  // one allowed unit with its limits, patterns and default (library only)

// What a unit switch does to the value. Any other 32-bit value is accepted and leaves the
// value alone without validating it.
enum eOnUnitsChange : std::int32_t {
    KEEP_VALUE = 0,
    USE_DEFAULT = 1,
    MULTIPLY_VALUE_BY_DEFAULT = 2,
};

// Every member and handler stops silently at its first failure (a missing unit item, no
// converter yet, a failing constituent), keeps what it did before, reports nothing, and a
// get then gives its type's zero value. Only Validate reports failure, by its result.
// Values are kept in stored (inch-pound) terms of the current unit; lengths in twips.
class csValspin : public forms::ControlT<csValspin, forms::UserControl>, public IUnitEntryControl {
  public:
    explicit csValspin(std::string name);
    ~csValspin() override;
    const char* TypeName() const override { return "csValspin"; }

    // ---- members, in interface order ----
    // There are no window handles: the text box stands for its own.
    forms::TextBox& hWnd() { return text1_; }
    // Keeps the host's converter (null detaches), then refills the list.
    void UnitCnv(UnitConverter* obj);
    forms::ComboBox& Combo() { return combo1_; }
    forms::TextBox& TextBox() { return text1_; }
    const forms::ComboBox& Combo() const { return combo1_; }
    const forms::TextBox& TextBox() const { return text1_; }
    bool Blanked() const { return blanked_; }
    void Blanked(bool bValue);
    // The member's own state; the surface is disabled as well while blanked.
    bool Enabled() const { return enabled_; }
    void Enabled(bool bValue);
    void SetEnabled(bool v) override { Enabled(v); }
    std::int32_t OnUnitsChange() const { return onUnitsChange_; }
    void OnUnitsChange(std::int32_t behavior);
    std::string FormatString(std::int32_t units) const override;
    void FormatString(std::int32_t units, const std::string& newFormatString);
    std::string FormatStringMetric(std::int32_t units) const override;
    void FormatStringMetric(std::int32_t units, const std::string& newFormatStringMetric);
    std::int32_t LabelSpace() const { return labelSpace_; }  // twips
    void LabelSpace(std::int32_t newLabelSpace);
    std::int32_t LabelWidth() const { return labelWidth_; }  // twips
    void LabelWidth(std::int32_t newLabelWidth);
    bool Locked() const { return locked_; }
    void Locked(bool bValue);
    double Min(std::int32_t nUnits) const;
    void Min(std::int32_t nUnits, double newMin);
    std::int32_t TextBoxWidth() const { return textBoxWidth_; }  // twips
    void TextBoxWidth(std::int32_t newTextWidth);
    double Value() const { return value_; }
    void Value(double newValue);
    // Shows value and unit list again in the converter's present unit system, without
    // raising Change.
    void Refresh();
    bool Validate();
    void AddItem(std::int32_t units, std::optional<double> fMax = {},
                 std::optional<double> fMin = {},
                 std::optional<std::string> formatStringEnglish = {},
                 std::optional<std::string> formatStringMetric = {},
                 std::optional<double> defaultValue = {});
    // The drop-down keeps the entry until the list is next refilled.
    void RemoveItem(std::int32_t nUnits);
    void Clear();
    double Max(std::int32_t nUnits) const;
    void Max(std::int32_t nUnits, double newMax);
    double Default(std::int32_t units) const;
    void Default(std::int32_t units, double newDefault);
    std::int32_t Units() const override { return units_; }
    void Units(std::int32_t nUnits);
    // The unit codes in item order; empty when there are none. Used by the property pages.
    std::vector<std::int32_t> AllUnits() const;
    // Replaces every item by one per code with zero limits and default and no patterns.
    void AllUnits(const std::vector<std::int32_t>& units);
    // Max label, min label, no-limits, too-high, too-low, invalid-input texts, in this
    // order. A shorter list replaces what it holds and leaves the tool tip as it was.
    void TranslationStrings(const std::vector<std::string>& saStrings);

    forms::Event<> Change;
    forms::Event<> UnitsChange;
    forms::Event<> ValueLostFocus;

    // ---- the input services' view of the control ----
    void SetUnitCnv(UnitConverter* converter) override { UnitCnv(converter); }
    void RefreshUnits() override { Refresh(); }
    void SetTranslationStrings(const std::array<std::string, 6>& texts) override {
        TranslationStrings(std::vector<std::string>(texts.begin(), texts.end()));
    }

    // ---- container protocol ----
    void InitProperties() override;
    void ReadProperties(const forms::PropertyBag& bag) override;
    void WriteProperties(forms::PropertyBag& bag) const override;
    std::vector<std::string> PropertyPages() const override {
        return {"ppgUnitsAllowed", "ppgGrid"};
    }

    // ---- user input (test driver and Qt view) ----
    // The user clicks into the text box, or the drop-down, moving the focus there.
    bool UserFocusText();
    bool UserFocusCombo();
    // The user picks entry `entry` of the drop-down.
    bool UserPickUnit(int entry);
    // Which constituent holds the focus inside the control (nullptr: none).
    const forms::Control* InnerFocus() const { return innerFocus_; }
    // Tab reaches the value, then the unit list where it offers another unit; a unit typed
    // into the list is taken as a pick of it (Enter, Tab, another control).
    Typed TakeTyped(bool tell) override;
    int TabParts() const override { return static_cast<int>(TabInputs().size()); }
    int TabPart() const override;
    bool TabWithin(bool backwards) override;
    void TabEntering(bool backwards) override;
    // The converter in use (the host's, or the control's own at design time).
    UnitConverter* Converter() const { return cnv_; }

  protected:
    // Keys typed while the control has the focus reach the constituent that holds it.
    void AcceptChar(int keyAscii) override;
    void AcceptKeyCode(int keyCode, int shift) override;

  private:
    // ---- private operations ----
    void SetupControls();
    void FillUnitList();
    std::string FormatValue(double value) const;
    std::string LimitsText() const;
    UnitConverter& Cnv() const;
    CUnitData* FindItem(std::int32_t units) const;
    std::int32_t ItemNumber(std::int32_t units) const;  // 1-based, -1 when absent
    bool Editable() const { return !blanked_ && enabled_ && !locked_; }
    int PixelTwips() const;
    void ResetState();

    // ---- handlers ----
    void Text1Change();
    void MarkMalformed(bool malformed);
    void Text1KeyPress(int& keyAscii);
    void Text1GotFocus();
    void Text1LostFocus();
    void Text1MouseMove();
    void Combo1Click();
    void SurfaceGotFocus();
    void SurfaceLostFocus();
    void SurfaceChanged();
    void Resize();
    void MoveInnerFocus(forms::Control* target);
    // The constituents the user reaches by Tab now, in order.
    std::vector<forms::Control*> TabInputs() const;
    bool FocusFromUser(forms::Control* target);

    forms::TextBox text1_;
    forms::ComboBox combo1_;
    UnitConverter* cnv_ = nullptr;
    std::unique_ptr<UnitConverter> ownCnv_;  // design time only
    std::unique_ptr<Collection<CUnitData>> items_;

    std::int32_t units_ = 0;
    double value_ = 0;  // stored terms of the current unit
    double min_ = 0, max_ = 0, default_ = 0;
    std::string formatString_, formatStringMetric_;
    bool blanked_ = false;
    bool enabled_ = true;
    bool locked_ = false;
    std::int32_t onUnitsChange_ = KEEP_VALUE;
    std::int32_t labelSpace_ = 60;      // twips
    std::int32_t labelWidth_ = 1370;    // twips
    std::int32_t textBoxWidth_ = 1000;  // twips
    bool unitsReady_ = false;
    bool ignoreChange_ = false;
    bool selectAllPending_ = false;
    bool markedMalformed_ = false;  // red for a text that is no number, set while typing
    std::array<std::string, 6> texts_;
    bool resizing_ = false;
    int lastWidth_ = -1, lastHeight_ = -1;  // twips, the surface size the layout last saw

    forms::Control* innerFocus_ = nullptr;
    forms::Control* focusTarget_ = nullptr;  // where a focus gain from the user goes
};

}  // namespace m44::controls
