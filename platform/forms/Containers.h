// Containers and pictures: Frame, PictureBox, Image, the 3-D panel, TabStrip and the
// tabbed dialog, whose tabs each hold their own controls.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Control.h"

namespace m44::forms {

class Frame : public ControlT<Frame> {
  public:
    explicit Frame(std::string name) : ControlT(std::move(name)) {}
    const char* TypeName() const override { return "Frame"; }
    bool IsContainer() const override { return true; }
    int BorderStyle() const { return borderStyle_; }
    Frame& BorderStyle(int v) {
        borderStyle_ = v;
        NotifyChanged();
        return *this;
    }

  private:
    int borderStyle_ = 1;
};

class PictureBox : public ControlT<PictureBox> {
  public:
    explicit PictureBox(std::string name) : ControlT(std::move(name)) {}
    const char* TypeName() const override { return "PictureBox"; }
    bool IsContainer() const override { return true; }
    bool CanFocus() const override { return true; }
    const std::string& Picture() const { return picture_; }  // image file path or icon name
    PictureBox& Picture(std::string v) {
        picture_ = std::move(v);
        NotifyChanged();
        return *this;
    }
    bool AutoRedraw() const { return autoRedraw_; }
    PictureBox& AutoRedraw(bool v) {
        autoRedraw_ = v;
        return *this;
    }
    int BorderStyle() const { return borderStyle_; }
    PictureBox& BorderStyle(int v) {
        borderStyle_ = v;
        NotifyChanged();
        return *this;
    }
    // Line width of drawings, pixels (the classic DrawWidth).
    int DrawWidth() const { return drawWidth_; }
    PictureBox& DrawWidth(int v) {
        drawWidth_ = v;
        return *this;
    }
    // A rectangle outline drawn on the picture (the classic Line ..., B), in twips.
    struct OutlineBox {
        int left, top, width, height;
        Color color;
        int lineWidth;  // pixels
    };
    // Draws an outline. The drawing is model state that the view paints, so it survives
    // repaints; an outline drawn in the picture's own back colour over an earlier one at
    // the same place erases it.
    void DrawBox(int left, int top, int width, int height, Color color);
    const std::vector<OutlineBox>& Boxes() const { return boxes_; }
    // A filled rectangle and a text drawn on the picture (the classic Line ..., BF and
    // Print at CurrentX/CurrentY), in twips; painted in the order drawn, fills first.
    struct FilledBox {
        int left, top, width, height;
        Color color;
    };
    struct DrawnText {
        int left, top;  // top left of the text
        std::string text;
        Color color;
        bool bold;
    };
    void FillBox(int left, int top, int width, int height, Color color);
    void DrawText(int left, int top, std::string text, Color color, bool bold = false);
    const std::vector<FilledBox>& Fills() const { return fills_; }
    const std::vector<DrawnText>& Texts() const { return texts_; }
    // Clears every drawing (the classic Cls).
    void Cls();
    Event<> OnPaint;
    Event<> OnResize;

  private:
    std::string picture_;
    bool autoRedraw_ = false;
    int borderStyle_ = 1;
    int drawWidth_ = 1;
    std::vector<OutlineBox> boxes_;
    std::vector<FilledBox> fills_;
    std::vector<DrawnText> texts_;
};

class Image : public ControlT<Image> {
  public:
    explicit Image(std::string name) : ControlT(std::move(name)) { SetTabStop(false); }
    const char* TypeName() const override { return "Image"; }
    const std::string& Picture() const { return picture_; }
    Image& Picture(std::string v) {
        picture_ = std::move(v);
        NotifyChanged();
        return *this;
    }
    bool Stretch() const { return stretch_; }
    Image& Stretch(bool v) {
        stretch_ = v;
        NotifyChanged();
        return *this;
    }

  private:
    std::string picture_;
    bool stretch_ = false;
};

// The 3-D panel: a container with a bevelled caption, also used as a flood (percent) bar.
class Panel3D : public ControlT<Panel3D> {
  public:
    explicit Panel3D(std::string name) : ControlT(std::move(name)) {}
    const char* TypeName() const override { return "Panel3D"; }
    bool IsContainer() const override { return true; }
    int Alignment() const { return alignment_; }  // 0..8: left/centre/right by top/middle/bottom
    Panel3D& Alignment(int v) {
        alignment_ = v;
        NotifyChanged();
        return *this;
    }
    int BevelOuter() const { return bevelOuter_; }  // 0 none, 1 inset, 2 raised
    Panel3D& BevelOuter(int v) {
        bevelOuter_ = v;
        NotifyChanged();
        return *this;
    }
    int BevelInner() const { return bevelInner_; }
    Panel3D& BevelInner(int v) {
        bevelInner_ = v;
        NotifyChanged();
        return *this;
    }
    int BevelWidth() const { return bevelWidth_; }
    Panel3D& BevelWidth(int v) {
        bevelWidth_ = v;
        NotifyChanged();
        return *this;
    }
    int FloodType() const { return floodType_; }  // 0 none, 1 left to right, ...
    Panel3D& FloodType(int v) {
        floodType_ = v;
        NotifyChanged();
        return *this;
    }
    int FloodPercent() const { return floodPercent_; }
    // 0..100; other values raise error 380.
    Panel3D& FloodPercent(int v);
    Color FloodColor() const { return floodColor_; }
    Panel3D& FloodColor(Color v) {
        floodColor_ = v;
        NotifyChanged();
        return *this;
    }

  private:
    int alignment_ = 7;  // centre middle
    int bevelOuter_ = 2;
    int bevelInner_ = 0;
    int bevelWidth_ = 1;
    int floodType_ = 0;
    int floodPercent_ = 0;
    Color floodColor_ = vbBlue;
};

// One tab of a TabStrip.
struct Tab {
    std::string Key;
    std::string Caption;
    std::string ToolTipText;
    std::string Tag;
    ImageRef Image;
};

class TabStrip : public ControlT<TabStrip> {
  public:
    explicit TabStrip(std::string name) : ControlT(std::move(name)) {}
    const char* TypeName() const override { return "TabStrip"; }
    bool CanFocus() const override { return true; }
    // Tabs are numbered from 1, as the classic collection is.
    Tab& AddTab(std::string key, std::string caption, int index = -1);
    void RemoveTab(int index);
    void ClearTabs();
    int TabCount() const { return static_cast<int>(tabs_.size()); }
    Tab& TabAt(int index);
    Tab& TabByKey(const std::string& key);
    const std::vector<Tab>& Tabs() const { return tabs_; }
    int SelectedIndex() const { return selected_; }  // 1-based, 0 none
    // Selects a tab: BeforeClick may cancel, then Click.
    void Select(int index);
    Event<bool&> OnBeforeClick;  // Cancel
    bool UserSelect(int index);

  private:
    std::vector<Tab> tabs_;
    int selected_ = 0;
};

// The tabbed dialog: tabs numbered from 0, each tab a container of its own controls
// (declare them with `.In(sstab, tabNumber)`); only the current tab's controls show.
class TabbedDialog : public ControlT<TabbedDialog> {
  public:
    explicit TabbedDialog(std::string name, int tabs = 3);
    const char* TypeName() const override { return "TabbedDialog"; }
    bool IsContainer() const override { return true; }
    bool CanFocus() const override { return true; }
    int Tabs() const { return static_cast<int>(tabs_.size()); }
    TabbedDialog& Tabs(int n);
    int TabsPerRow() const { return tabsPerRow_; }
    TabbedDialog& TabsPerRow(int v) {
        tabsPerRow_ = v;
        NotifyChanged();
        return *this;
    }
    int Tab() const { return current_; }
    // Shows tab `t`: raises Click with the previous tab when it changes. Error 380 outside.
    TabbedDialog& Tab(int t);
    const std::string& TabCaption(int t) const;
    TabbedDialog& TabCaption(int t, std::string v);
    bool TabEnabled(int t) const;
    TabbedDialog& TabEnabled(int t, bool v);
    bool TabVisible(int t) const;
    TabbedDialog& TabVisible(int t, bool v);
    Event<int> OnTabClick;  // PreviousTab; the classic Click of this control
    bool UserSelect(int t);

  private:
    struct TabInfo {
        std::string caption;
        bool enabled = true;
        bool visible = true;
    };
    void Check(int t) const;
    std::vector<TabInfo> tabs_;
    int tabsPerRow_ = 3;
    int current_ = 0;
};

}  // namespace m44::forms
