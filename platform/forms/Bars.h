// Bars and ranges: Toolbar, StatusBar, ProgressBar, Slider, UpDown and the scroll bars.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Control.h"

namespace m44::forms {

class ImageList;

inline constexpr int tbrDefault = 0;
inline constexpr int tbrCheck = 1;
inline constexpr int tbrButtonGroup = 2;
inline constexpr int tbrSeparator = 3;
inline constexpr int tbrPlaceholder = 4;

struct ToolButton {
    std::string Key;
    std::string Caption;
    std::string ToolTipText;
    std::string Tag;
    ImageRef Image;
    int Style = tbrDefault;
    bool Enabled = true;
    bool Visible = true;
    bool Value = false;  // pressed (check and group styles)
    int Index = 0;       // 1-based
};

class Toolbar : public ControlT<Toolbar> {
  public:
    explicit Toolbar(std::string name) : ControlT(std::move(name)) { SetTabStop(false); }
    const char* TypeName() const override { return "Toolbar"; }
    ToolButton& AddButton(std::string key, std::string caption = {}, int style = tbrDefault,
                          ImageRef image = {}, int index = -1);
    void RemoveButton(int index);
    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    ToolButton& Button(int index);  // 1-based
    ToolButton& Button(const std::string& key);
    const std::vector<ToolButton>& Buttons() const { return buttons_; }
    void SetButtonEnabled(const std::string& key, bool v);
    void SetButtonVisible(const std::string& key, bool v);
    void SetButtonValue(const std::string& key, bool v);
    void SetButtonToolTip(const std::string& key, std::string v);
    // Call after changing a button through Button(); the view then repaints.
    void ButtonsChanged() { NotifyChanged(); }
    ImageList* ImageListRef() const { return imageList_; }
    Toolbar& UseImageList(forms::ImageList& il) {
        imageList_ = &il;
        NotifyChanged();
        return *this;
    }
    bool ShowTips() const { return showTips_; }
    Toolbar& ShowTips(bool v) {
        showTips_ = v;
        NotifyChanged();
        return *this;
    }
    Event<ToolButton&> OnButtonClick;
    // The user pressed a button: check buttons toggle, group buttons press; ButtonClick.
    bool UserClickButton(const std::string& key);

  private:
    std::vector<ToolButton> buttons_;
    forms::ImageList* imageList_ = nullptr;
    bool showTips_ = true;
};

inline constexpr int sbrText = 0;
inline constexpr int sbrCaps = 1;
inline constexpr int sbrNum = 2;
inline constexpr int sbrIns = 3;
inline constexpr int sbrScrl = 4;
inline constexpr int sbrTime = 5;
inline constexpr int sbrDate = 6;
inline constexpr int sbrNormal = 0;
inline constexpr int sbrSimple = 1;
inline constexpr int sbrNoAutoSize = 0;
inline constexpr int sbrSpring = 1;
inline constexpr int sbrContents = 2;

struct StatusPanel {
    std::string Key;
    std::string Text;
    std::string ToolTipText;
    int Style = sbrText;
    int Width = 1440;  // twips
    int MinWidth = 0;
    int AutoSize = sbrNoAutoSize;
    int Alignment = 0;
    bool Visible = true;
    int Index = 0;
};

class StatusBar : public ControlT<StatusBar> {
  public:
    explicit StatusBar(std::string name) : ControlT(std::move(name)) { SetTabStop(false); }
    const char* TypeName() const override { return "StatusBar"; }
    StatusPanel& AddPanel(std::string key = {}, std::string text = {}, int style = sbrText,
                          int index = -1);
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    StatusPanel& Panel(int index);  // 1-based
    StatusPanel& Panel(const std::string& key);
    const std::vector<StatusPanel>& Panels() const { return panels_; }
    void SetPanelText(int index, std::string text);
    void SetPanelVisible(int index, bool v);
    void PanelsChanged() { NotifyChanged(); }
    int Style() const { return style_; }
    StatusBar& Style(int v) {
        style_ = v;
        NotifyChanged();
        return *this;
    }
    const std::string& SimpleText() const { return simpleText_; }
    StatusBar& SimpleText(std::string v) {
        simpleText_ = std::move(v);
        NotifyChanged();
        return *this;
    }
    // What a panel shows: its text, or the time/date/key state for those styles.
    std::string PanelDisplayText(int index) const;
    Event<StatusPanel&> OnPanelClick;

  private:
    std::vector<StatusPanel> panels_;
    int style_ = sbrNormal;
    std::string simpleText_;
};

// Min, Max and Value shared by the range controls. Values outside raise error 380.
class RangeValue {
  public:
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Value() const { return value_; }

  protected:
    bool SetRangeValue(int v);  // true when it changed
    // A value the user moved the control to, held to the range (the user cannot go past
    // either end, and is not told off for trying); true when it changed.
    bool TakeUserValue(int v);
    void SetRange(int mn, int mx);
    int min_ = 0, max_ = 100, value_ = 0;
};

class ProgressBar : public ControlT<ProgressBar>, public RangeValue {
  public:
    explicit ProgressBar(std::string name) : ControlT(std::move(name)) { SetTabStop(false); }
    const char* TypeName() const override { return "ProgressBar"; }
    ProgressBar& Min(int v) {
        SetRange(v, max_);
        return *this;
    }
    ProgressBar& Max(int v) {
        SetRange(min_, v);
        return *this;
    }
    ProgressBar& Value(int v) {
        SetRangeValue(v);
        return *this;
    }
    using RangeValue::Max;
    using RangeValue::Min;
    using RangeValue::Value;
};

class Slider : public ControlT<Slider>, public RangeValue {
  public:
    explicit Slider(std::string name) : ControlT(std::move(name)) { max_ = 10; }
    const char* TypeName() const override { return "Slider"; }
    bool CanFocus() const override { return true; }
    Slider& Min(int v) {
        SetRange(v, max_);
        return *this;
    }
    Slider& Max(int v) {
        SetRange(min_, v);
        return *this;
    }
    // A change from code raises Change.
    Slider& Value(int v);
    using RangeValue::Max;
    using RangeValue::Min;
    using RangeValue::Value;
    int SmallChange() const { return smallChange_; }
    Slider& SmallChange(int v) {
        smallChange_ = v;
        return *this;
    }
    int LargeChange() const { return largeChange_; }
    Slider& LargeChange(int v) {
        largeChange_ = v;
        return *this;
    }
    int TickFrequency() const { return tickFrequency_; }
    Slider& TickFrequency(int v) {
        tickFrequency_ = v;
        NotifyChanged();
        return *this;
    }
    int Orientation() const { return orientation_; }  // 0 horizontal, 1 vertical
    Slider& Orientation(int v) {
        orientation_ = v;
        NotifyChanged();
        return *this;
    }
    Event<> OnChange;
    Event<> OnScroll;
    // The user dragged the thumb to `v` (Scroll, then Change).
    bool UserSlide(int v);

  private:
    int smallChange_ = 1, largeChange_ = 5, tickFrequency_ = 1, orientation_ = 0;
};

class UpDown : public ControlT<UpDown>, public RangeValue {
  public:
    explicit UpDown(std::string name) : ControlT(std::move(name)) { max_ = 10; }
    const char* TypeName() const override { return "UpDown"; }
    UpDown& Min(int v) {
        SetRange(v, max_);
        return *this;
    }
    UpDown& Max(int v) {
        SetRange(min_, v);
        return *this;
    }
    UpDown& Value(int v);
    using RangeValue::Max;
    using RangeValue::Min;
    using RangeValue::Value;
    int Increment() const { return increment_; }
    UpDown& Increment(int v) {
        increment_ = v;
        return *this;
    }
    bool Wrap() const { return wrap_; }
    UpDown& Wrap(bool v) {
        wrap_ = v;
        return *this;
    }
    // The buddy text box shows the value (the classic SyncBuddy).
    UpDown& Buddy(Control& buddy) {
        buddy_ = &buddy;
        return *this;
    }
    Control* Buddy() const { return buddy_; }
    Event<> OnChange;
    Event<> OnUpClick;
    Event<> OnDownClick;
    bool UserUp();
    bool UserDown();

  private:
    void Step(int delta);
    int increment_ = 1;
    bool wrap_ = false;
    Control* buddy_ = nullptr;
};

class ScrollBar : public ControlT<ScrollBar>, public RangeValue {
  public:
    // Vertical or horizontal scroll bar control.
    explicit ScrollBar(std::string name, bool vertical = true)
        : ControlT(std::move(name)), vertical_(vertical) {
        max_ = 32767;
    }
    const char* TypeName() const override { return vertical_ ? "VScrollBar" : "HScrollBar"; }
    bool CanFocus() const override { return true; }
    bool Vertical() const { return vertical_; }
    ScrollBar& Min(int v) {
        SetRange(v, max_);
        return *this;
    }
    ScrollBar& Max(int v) {
        SetRange(min_, v);
        return *this;
    }
    ScrollBar& Value(int v);
    using RangeValue::Max;
    using RangeValue::Min;
    using RangeValue::Value;
    int SmallChange() const { return smallChange_; }
    ScrollBar& SmallChange(int v) {
        smallChange_ = v;
        return *this;
    }
    int LargeChange() const { return largeChange_; }
    ScrollBar& LargeChange(int v) {
        largeChange_ = v;
        return *this;
    }
    Event<> OnChange;
    Event<> OnScroll;
    bool UserScroll(int v);

  private:
    bool vertical_;
    int smallChange_ = 1, largeChange_ = 1;
};

}  // namespace m44::forms
