// The Qt side of one control: a widget kept in step with the model both ways. Each control
// kind has a factory, found by the model's TypeName; custom controls register their own.
#pragma once

#include <QFont>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>
#include <vector>

class QAbstractItemView;
class QComboBox;
class QKeyEvent;
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/forms/Control.h"

namespace m44::forms::qt {

class QtFormWindow;

class ControlView : public QObject {
  public:
    ControlView(Control& control, QtFormWindow& window) : control_(control), window_(window) {}
    ~ControlView() override;

    Control& control() const { return control_; }
    QtFormWindow& window() const { return window_; }
    // The widget shown for the control, or nullptr for kinds without one (timers, lists of
    // images, dialogs, menus).
    QWidget* widget() const { return widget_; }
    // Where the controls this one contains are placed (a frame's inside, a tab's page).
    virtual QWidget* childParent() const { return widget_; }
    // The widget that takes the keys when the control has the focus: of a control of several
    // inputs, the one its model holds the keys on (Control::TabPart).
    virtual QWidget* FocusWidget() const { return widget_; }
    // Copies the model's state into the widget (signals blocked, so nothing echoes back).
    void Sync();
    // Once the events under way are done (a closing drop-down hands the keys back to its
    // combo), the keys go to the control the form holds the focus on.
    void FollowFocusLater();

  protected:
    // Kind-specific part of Sync.
    virtual void SyncContent() {}
    // Call from a kind's constructor with its widget; watches focus for the model.
    void SetWidget(QWidget* w);
    // Mouse events of `w` (a scroll area's viewport inside the widget) reach the model as the
    // control's own, in twips from the control's top left; the widget's own mouse events
    // are then left out, so a press that the viewport passes up is not seen twice.
    void AddMouseSource(QWidget* w);
    // True while the view itself writes the widget: user-action slots return early then.
    bool syncing() const { return syncing_; }
    // Qt's entry: runs FilterEvent with errors caught before they reach Qt's frames.
    bool eventFilter(QObject* watched, QEvent* event) final;
    virtual bool FilterEvent(QObject* watched, QEvent* event);
    // A key pressed in the widget: return true when the model consumed it. By default the
    // model's key events run and the widget then does its own navigation, unless KeyPress
    // rejected the character.
    virtual bool HandleKey(QKeyEvent* e);
    // Whether Enter belongs to the widget (a multi-line text) rather than the form.
    virtual bool WantsEnter() const { return false; }
    // Whether the control's Click comes from raw mouse releases (labels, pictures, frames).
    virtual bool ClicksFromMouse() const { return false; }

  private:
    void SyncCommon();
    // Stacks this control and its siblings (same container and tab) that asked for a place
    // in the stack, in the order they asked.
    void RestackSiblings();
    Control& control_;
    QtFormWindow& window_;
    QPointer<QWidget> widget_;
    std::vector<QPointer<QWidget>> mouseSources_;
    bool syncing_ = false;
    long zStamp_ = 0;  // the last ZOrder request carried out
};

using ViewFactory =
    std::function<std::unique_ptr<ControlView>(Control&, QWidget* parent, QtFormWindow&)>;

// Registers (or replaces) the view of a control kind.
void RegisterView(const std::string& typeName, ViewFactory factory);
// Registers view class V (made from the control, the parent widget and the window) for a
// control kind.
template <class V>
void RegisterViewOf(const std::string& typeName) {
    RegisterView(typeName,
                 [](Control& c, QWidget* parent, QtFormWindow& w) -> std::unique_ptr<ControlView> {
                     return std::make_unique<V>(c, parent, w);
                 });
}
// Builds the view of a control, or nullptr when its kind has none.
std::unique_ptr<ControlView> MakeView(Control& control, QWidget* parent, QtFormWindow& window);

// Helpers shared by the kinds.
QString ToQt(const std::string& s);
std::string FromQt(const QString& s);
// The model keeps a text as UTF-8 and its caret and selection in bytes; a Qt widget counts
// UTF-16 units. A position crosses between them only through these, so that a caret after
// a "¥" or a selection of a "€" never falls inside the character's bytes.
int ModelOffset(const QString& s, int qtPosition);
int QtOffset(const std::string& s, int modelPosition);
QColor ToQColor(Color c);
Color FromQColor(const QColor& c);
// The colour an entry field's background is painted with. The pure red that marks an
// invalid entry is drawn as a lighter red, on which the field's dark text stays readable
// (a saturated red under black or white text is hard to read); every other colour as it is.
QColor FieldBackColor(Color c);
// The lighter red of an invalid entry.
inline constexpr unsigned kInvalidFieldRgb = 0xFF9A9A;
// Twips to pixels.
inline int Px(int twips) { return twips / kTwipsPerPixel; }
// The installed family shown for a declared font name ("MS Sans Serif" and the other
// classic dialog fonts map to a metric-compatible stand-in).
QString StandInFamily(const std::string& declared);
// The Qt font for a declared font, sized so that layouts in twips keep their proportions.
QFont ToQFont(const Font& font);
// Loads a picture: an image file, or else a named theme icon.
QIcon LoadIcon(const std::string& picture);
// The height of a line of text as the classic runtime measures it: the font's full ascent
// and descent for the Windows raster (usWinAscent + usWinDescent at its pixel size). Qt
// takes the metrics of the embedded bitmaps where a font has them, which for the classic
// dialog font's stand-in are two pixels shorter than the glyphs' room.
int ClassicLineHeight(const QFont& font);
// Draws the style's focus frame round `r` of `w` on `p`, whichever way the focus came.
inline void DrawFocusFrame(QPainter& p, const QWidget& w, const QRect& r) {
    QStyleOptionFocusRect f;
    f.initFrom(&w);
    f.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
    f.rect = r;
    w.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &f, &p, &w);
}

// A widget that holds other widgets for one control (the month buttons, the multiplier
// list's table and its row) and takes the focus for them: it frames its inside while it
// has the focus, since none of what it holds shows it.
template <class Base>
class FocusFramed : public Base {
  public:
    using Base::Base;

  protected:
    void paintEvent(QPaintEvent* e) override {
        Base::paintEvent(e);
        if (!this->hasFocus()) return;
        QPainter p(this);
        DrawFocusFrame(p, *this, this->rect().adjusted(1, 1, -1, -1));
    }
    void focusInEvent(QFocusEvent* e) override {
        Base::focusInEvent(e);
        this->update();
    }
    void focusOutEvent(QFocusEvent* e) override {
        Base::focusOutEvent(e);
        this->update();
    }
};

// A list widget (`View`: a list or tree widget) that shows its focus when no row of it can:
// an empty list, or one without a current row, frames its inside with the style's focus
// frame while it has the focus.
template <class View>
class FocusFramedView : public View {
  public:
    using View::View;

  protected:
    void paintEvent(QPaintEvent* e) override {
        View::paintEvent(e);
        if (!this->hasFocus() || this->currentIndex().isValid()) return;
        QPainter p(this->viewport());
        DrawFocusFrame(p, *this->viewport(), this->viewport()->rect().adjusted(1, 1, -1, -1));
    }
    void focusInEvent(QFocusEvent* e) override {
        View::focusInEvent(e);
        this->viewport()->update();
    }
    void focusOutEvent(QFocusEvent* e) override {
        View::focusOutEvent(e);
        this->viewport()->update();
    }
};

// Lists, and the drop-down lists of combo boxes, give every row the classic line height
// and a pixel to spare, so rows are not narrower than their text.
void UseClassicRows(QAbstractItemView* view);
void UseClassicRows(QComboBox* combo);
// The character a key types into a list (printable, without Ctrl or Alt), or 0.
int TypedCharOf(QKeyEvent* e);
// The keys typed into the open drop-down of `combo` go where the closed list's go: `typed`
// gets each key with a text (the model's search of the open list), and the open list's
// highlight then follows the entry the combo shows (none where the text typed into an
// editable list names none, and Enter then closes the list on that text); Tab (Shift+Tab:
// `tab(true)`) closes the drop-down and moves on as Tab from the closed list does. Qt's own search
// of the open list, with its own interval and its own rule, never runs. The key times the search of
// `owner` (the control whose window's host it asks).
void SearchOpenListByModel(QComboBox* combo, const Control& owner,
                           const std::function<void(QKeyEvent*)>& typed,
                           const std::function<void(bool)>& tab);
// When a key was pressed, as its event tells (nothing for an event of another kind or a key
// made without a time): what a list's typed search measures its pauses by.
std::optional<std::int64_t> KeyTimeOfEvent(const QEvent* event);
// Modifier keys as the classic Shift argument (Shift, Ctrl and Alt masks); HeldShift the
// keys held now.
int ShiftOf(Qt::KeyboardModifiers mods);
int HeldShift();
// A list that selects several rows selects them as every list of the desktop does: a
// click selects the row alone, Ctrl+click adds or removes one, Shift+click a range
// (`extended`); a simple multi-select list turns over each row clicked.
void UseRowSelection(QAbstractItemView* view, bool several, bool extended = true);

}  // namespace m44::forms::qt
