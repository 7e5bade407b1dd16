// The common part of every control's widget: geometry, visibility, colours, font, focus.
#include "platform/forms/qt/ControlView.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QRawFont>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/forms/UiHost.h"
#include "platform/forms/qt/GuardedApplication.h"
#include "platform/forms/qt/QtFormWindow.h"

namespace m44::forms::qt {

namespace {
std::map<std::string, ViewFactory>& Registry() {
    static std::map<std::string, ViewFactory> r;
    return r;
}
}  // namespace

void RegisterBasicViews();
void RegisterCommonViews();
void RegisterGridView();
void RegisterPlainGridView();
void RegisterScheduleViews();
void RegisterChecklistViews();
void RegisterOrbascView();
void RegisterMultiplierListView();

void RegisterView(const std::string& typeName, ViewFactory factory) {
    Registry()[typeName] = std::move(factory);
}

std::unique_ptr<ControlView> MakeView(Control& control, QWidget* parent, QtFormWindow& window) {
    static const bool builtIns = [] {
        RegisterBasicViews();
        RegisterCommonViews();
        RegisterGridView();
        RegisterPlainGridView();
        RegisterScheduleViews();
        RegisterChecklistViews();
        RegisterOrbascView();
        RegisterMultiplierListView();
        return true;
    }();
    (void)builtIns;
    auto it = Registry().find(control.TypeName());
    if (it == Registry().end()) return nullptr;
    auto view = it->second(control, parent, window);
    if (view) view->Sync();
    return view;
}

QString ToQt(const std::string& s) { return QString::fromStdString(s); }
std::string FromQt(const QString& s) { return s.toStdString(); }
int ModelOffset(const QString& s, int qtPosition) {
    const int at = std::clamp(qtPosition, 0, static_cast<int>(s.size()));
    return static_cast<int>(s.left(at).toUtf8().size());
}
int QtOffset(const std::string& s, int modelPosition) {
    const auto at =
        static_cast<std::size_t>(std::clamp(modelPosition, 0, static_cast<int>(s.size())));
    return static_cast<int>(QString::fromUtf8(s.data(), static_cast<qsizetype>(at)).size());
}

QColor ToQColor(Color c) {
    Color r = ResolveColor(c);
    return QColor(RedOf(r), GreenOf(r), BlueOf(r));
}
Color FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

QColor FieldBackColor(Color c) {
    if (ResolveColor(c) == vbRed) return QColor(QRgb(kInvalidFieldRgb));
    return ToQColor(c);
}

namespace {
// Installed fonts that stand in for the classic ones, metric-compatible where one exists:
// the layouts were drawn around those fonts' widths.
struct FontStandIn {
    const char* declared;  // lower case
    const char* family;
};
constexpr FontStandIn kStandIns[] = {
    {"ms sans serif", "Tahoma"},
    {"microsoft sans serif", "Tahoma"},
    {"ms shell dlg", "Tahoma"},
    {"ms shell dlg 2", "Tahoma"},
    {"system", "Tahoma"},
    {"tahoma", "Tahoma"},
    {"arial", "Liberation Sans"},
    {"helvetica", "Liberation Sans"},
    {"times new roman", "Liberation Serif"},
    {"times", "Liberation Serif"},
    {"courier new", "Liberation Mono"},
    {"courier", "Liberation Mono"},
    // The symbol font's glyphs are shown as ordinary characters (see the label's view).
    {"marlett", "DejaVu Sans"},
};
}  // namespace

QString StandInFamily(const std::string& declared) {
    QString name = ToQt(declared).trimmed().toLower();
    if (name.isEmpty()) name = "ms sans serif";
    for (const FontStandIn& s : kStandIns)
        if (name == s.declared) {
            // Without the classic dialog font's stand-in the Arial-compatible one is the
            // nearest in width.
            if (QString(s.family) == "Tahoma" && !QFontDatabase::hasFamily("Tahoma"))
                return "Liberation Sans";
            return s.family;
        }
    return ToQt(declared);
}

QFont ToQFont(const Font& font) {
    const QString family = StandInFamily(font.Name);
    QFont f(family);
    // The layouts are in twips at 96 pixels per inch (15 twips a pixel): the font keeps the
    // same ratio, whatever the screen's own resolution says. The classic dialog font's
    // stand-in runs wider than the bitmap font the layouts were drawn with: a slightly
    // smaller size gives the same text widths.
    const double scale = family == "Tahoma" ? 0.92 : 1.0;
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.Size * 96.0 / 72.0 * scale))));
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setStrikeOut(font.Strikethrough);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

QIcon LoadIcon(const std::string& picture) {
    if (picture.empty()) return {};
    const QString p = ToQt(picture);
    if (QFileInfo::exists(p)) return QIcon(p);
    return QIcon::fromTheme(p);
}

int ClassicLineHeight(const QFont& font) {
    struct Key {
        QString family;
        int pixels;
        bool bold;
        bool operator<(const Key& o) const {
            return std::tie(family, pixels, bold) < std::tie(o.family, o.pixels, o.bold);
        }
    };
    static std::map<Key, int> known;
    const Key key{font.family(), QFontInfo(font).pixelSize(), font.bold()};
    if (auto it = known.find(key); it != known.end()) return it->second;
    int height = QFontMetrics(font).height();
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray os2 = raw.fontTable("OS/2"), head = raw.fontTable("head");
    if (raw.isValid() && os2.size() >= 78 && head.size() >= 20) {
        auto u16 = [](const QByteArray& b, int at) {
            return (static_cast<unsigned char>(b[at]) << 8) | static_cast<unsigned char>(b[at + 1]);
        };
        const int unitsPerEm = u16(head, 18);
        const int winAscent = u16(os2, 74), winDescent = u16(os2, 76);
        if (unitsPerEm > 0)
            height = std::max(height, static_cast<int>(std::lround((winAscent + winDescent) *
                                                                   raw.pixelSize() / unitsPerEm)));
    }
    known[key] = height;
    return height;
}

namespace {
class ClassicRowDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        QFont font = option.font;
        if (const QVariant f = index.data(Qt::FontRole); f.canConvert<QFont>())
            font = f.value<QFont>();
        s.setHeight(std::max(s.height(), ClassicLineHeight(font) + 1));
        return s;
    }
};
}  // namespace

void UseClassicRows(QAbstractItemView* view) {
    view->setItemDelegate(new ClassicRowDelegate(view));
}

void UseClassicRows(QComboBox* combo) {
    // Set before the box is made editable: the combo box keeps a delegate of its own kind.
    combo->setItemDelegate(new ClassicRowDelegate(combo));
}

int ShiftOf(Qt::KeyboardModifiers mods) {
    return (mods & Qt::ShiftModifier ? vbShiftMask : 0) |
           (mods & Qt::ControlModifier ? vbCtrlMask : 0) | (mods & Qt::AltModifier ? vbAltMask : 0);
}

int HeldShift() { return ShiftOf(QGuiApplication::keyboardModifiers()); }

void UseRowSelection(QAbstractItemView* view, bool several, bool extended) {
    view->setSelectionMode(!several   ? QAbstractItemView::SingleSelection
                           : extended ? QAbstractItemView::ExtendedSelection
                                      : QAbstractItemView::MultiSelection);
}

ControlView::~ControlView() {
    if (widget_) delete widget_.data();
}

void ControlView::SetWidget(QWidget* w) {
    widget_ = w;
    if (w) w->installEventFilter(this);
}

void ControlView::AddMouseSource(QWidget* w) {
    mouseSources_.emplace_back(w);
    w->installEventFilter(this);
}

void ControlView::FollowFocusLater() {
    QPointer<QtFormWindow> w = &window_;
    Form* form = control_.Parent();
    if (!form || !widget_) return;
    QTimer::singleShot(0, widget_, [w, form] {
        if (w && form->IsLoaded() && form->ActiveControl()) w->FocusControl(form->ActiveControl());
    });
}

void ControlView::Sync() {
    if (!widget_) return;
    syncing_ = true;
    const bool blocked = widget_->blockSignals(true);
    SyncCommon();
    SyncContent();
    widget_->blockSignals(blocked);
    syncing_ = false;
}

void ControlView::RestackSiblings() {
    const Control& c = control_;
    const Form* form = c.Parent();
    std::vector<const Control*> stacked;
    if (form)
        for (const Control* o : form->Controls())
            if (o->ZOrderStamp() > 0 && o->Container() == c.Container() &&
                o->ContainerTab() == c.ContainerTab())
                stacked.push_back(o);
    if (stacked.empty()) stacked.push_back(&c);
    std::sort(stacked.begin(), stacked.end(), [](const Control* a, const Control* b) {
        return a->ZOrderStamp() < b->ZOrderStamp();
    });
    for (const Control* o : stacked) {
        ControlView* v = o == &c ? this : window_.ViewOf(o);
        QWidget* w = v ? v->widget() : nullptr;
        if (!w) continue;
        if (o->ZOrderPosition() == 0)
            w->raise();
        else
            w->lower();
    }
}

void ControlView::SyncCommon() {
    Control& c = control_;
    widget_->setGeometry(Px(c.Left()), Px(c.Top()), Px(c.Width()), Px(c.Height()));
    widget_->setVisible(c.IsShown());
    widget_->setEnabled(c.Enabled());
    if (c.ZOrderStamp() != zStamp_) {
        zStamp_ = c.ZOrderStamp();
        // The siblings are stacked in the order of their requests, whatever order their
        // views are brought up to date in: two frames brought to the front one after the
        // other end with the later one on top, where it takes the clicks. Again once the
        // window has stacked the controls it is building, which would otherwise undo a
        // request made before the window was shown.
        QPointer<QWidget> self = widget_;
        auto apply = [this, self] {
            if (self) RestackSiblings();
        };
        apply();
        QTimer::singleShot(0, widget_, apply);
    }
    widget_->setToolTip(ToQt(c.ToolTipText()));
    switch (c.MousePointer()) {
        case vbDefault:
            widget_->unsetCursor();
            break;
        case vbCrosshair:
            widget_->setCursor(Qt::CrossCursor);
            break;
        case vbIbeam:
            widget_->setCursor(Qt::IBeamCursor);
            break;
        case 7:
            widget_->setCursor(Qt::SizeVerCursor);
            break;  // size N S
        case 9:     // size W E
        case 99:
            widget_->setCursor(Qt::SplitHCursor);
            break;  // custom: splitter grips
        case vbHourglass:
            widget_->setCursor(Qt::WaitCursor);
            break;
        case vbArrowHourglass:
            widget_->setCursor(Qt::BusyCursor);
            break;
        default:
            widget_->setCursor(Qt::ArrowCursor);
            break;
    }
    widget_->setFont(ToQFont(c.Font()));
    QPalette pal = widget_->palette();
    const QColor back = ToQColor(c.BackColor()), fore = ToQColor(c.ForeColor());
    pal.setColor(QPalette::Base, FieldBackColor(c.BackColor()));
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::Button, back);
    // The text colour holds only while the control is enabled: a disabled control keeps the
    // style's greyed text, or it would look exactly like one the user can use.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Text, fore);
        pal.setColor(group, QPalette::WindowText, fore);
        pal.setColor(group, QPalette::ButtonText, fore);
    }
    widget_->setPalette(pal);
}

namespace {
// Classic key codes of the non-character keys the code looks at.
int KeyCodeOf(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return vbKeyDelete;
        default:
            if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return vbKeyF1 + (qtKey - Qt::Key_F1);
            return 0;
    }
}
}  // namespace

int TypedCharOf(QKeyEvent* e) {
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return 0;
    const QString t = e->text();
    if (t.size() != 1) return 0;
    const int ch = t.at(0).unicode();
    return ch >= 32 && ch < 127 ? ch : 0;
}

std::optional<std::int64_t> KeyTimeOfEvent(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return std::nullopt;
    // A key made without a time (a synthetic one) is timed by the host's clock.
    const auto ms = static_cast<const QKeyEvent*>(event)->timestamp();
    return ms ? std::optional<std::int64_t>(static_cast<std::int64_t>(ms)) : std::nullopt;
}

namespace {
// The host of the window a control is on, nullptr when it is on none.
UiHost* HostOf(const Control& c) {
    for (const Control* p = &c; p; p = p->Container())
        if (Form* form = p->Parent(); form && form->HasHost()) return &form->Host();
    return nullptr;
}

// The keys of an open drop-down list, sent where the closed list's go.
class OpenListKeys : public QObject {
  public:
    OpenListKeys(QComboBox* combo, const Control& owner, std::function<void(QKeyEvent*)> typed,
                 std::function<void(bool)> tab)
        : QObject(combo),
          combo_(combo),
          owner_(owner),
          typed_(std::move(typed)),
          tab_(std::move(tab)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A pointer that stays where it was when a key was typed leaves the highlight on the
        // entry the keys found: the toolkit would move it to the row under the pointer at
        // the least move event (the list opened over the pointer), and Enter would take that
        // row. A move of the pointer itself leads the highlight again.
        if (event->type() == QEvent::MouseMove && combo_ && combo_->view() &&
            watched == combo_->view()->viewport()) {
            const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            if (keyedAt_ && (at - *keyedAt_).manhattanLength() <= kStillPixels) return true;
            keyedAt_.reset();
            return false;
        }
        const bool press = event->type() == QEvent::KeyPress;
        if ((!press && event->type() != QEvent::ShortcutOverride) || !combo_) return false;
        auto* ke = static_cast<QKeyEvent*>(event);
        const bool plain = !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        // Enter where what was typed names no entry (an editable list's own text): the list
        // closes on that text, as Enter takes an entry where one is highlighted.
        if (plain && (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) &&
            combo_->isEditable() && combo_->view() && !combo_->view()->currentIndex().isValid()) {
            if (press) combo_->hidePopup();
            return true;
        }
        if (!press) return false;
        if (plain && (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab)) {
            const bool back = ke->key() == Qt::Key_Backtab || (ke->modifiers() & Qt::ShiftModifier);
            combo_->hidePopup();
            Guarded([&] { tab_(back); })();
            return true;
        }
        if (!TypedCharOf(ke) && !(plain && ke->key() == Qt::Key_Backspace && combo_->isEditable()))
            return false;
        Guarded([&] {
            std::optional<UiHost::KeyTime> at;
            if (UiHost* host = HostOf(owner_)) at.emplace(*host, KeyTimeOfEvent(ke));
            typed_(ke);
        })();
        keyedAt_ = QCursor::pos();
        // The highlight of the open list follows the entry the combo shows now, and shows
        // none where what was typed names none.
        if (combo_ && combo_->view())
            combo_->view()->setCurrentIndex(
                combo_->currentIndex() >= 0
                    ? combo_->model()->index(combo_->currentIndex(), combo_->modelColumn())
                    : QModelIndex());
        return true;
    }

  private:
    static constexpr int kStillPixels = 3;
    QPointer<QComboBox> combo_;
    std::optional<QPoint> keyedAt_;  // where the pointer was at the last key typed
    const Control& owner_;
    std::function<void(QKeyEvent*)> typed_;
    std::function<void(bool)> tab_;
};
}  // namespace

void SearchOpenListByModel(QComboBox* combo, const Control& owner,
                           const std::function<void(QKeyEvent*)>& typed,
                           const std::function<void(bool)>& tab) {
    auto* keys = new OpenListKeys(combo, owner, typed, tab);
    combo->view()->installEventFilter(keys);
    combo->view()->viewport()->installEventFilter(keys);
}

bool ControlView::HandleKey(QKeyEvent* e) {
    // Keys take Shift and Ctrl only, as the classic key events report them.
    const int shift = ShiftOf(e->modifiers()) & (vbShiftMask | vbCtrlMask);
    const QString t = e->text();
    if (t.size() == 1 && t.at(0).unicode() >= 32 && t.at(0).unicode() < 127 &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return control_.UserKey(t.at(0).unicode(), shift) == 0;
    if (const int code = KeyCodeOf(e->key())) control_.UserKeyCode(code, shift);
    return false;
}

bool ControlView::eventFilter(QObject* watched, QEvent* event) {
    bool handled = false;
    Guarded([&] {
        // A key's search measures its pause from the key before by the keys' own times.
        std::optional<UiHost::KeyTime> at;
        if (UiHost* host = HostOf(control_); host && event->type() == QEvent::KeyPress)
            at.emplace(*host, KeyTimeOfEvent(event));
        handled = FilterEvent(watched, event);
    })();
    return handled;
}

bool ControlView::FilterEvent(QObject* watched, QEvent* event) {
    if (watched == widget_ && event->type() == QEvent::KeyPress && !syncing_) {
        auto* ke = static_cast<QKeyEvent*>(event);
        Form* form = control_.Parent();
        const bool plain = !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (form && (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) && plain) {
            form->TabNext(ke->key() == Qt::Key_Backtab || (ke->modifiers() & Qt::ShiftModifier));
            return true;
        }
        if (form && (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && !WantsEnter()) {
            form->PressEnter();
            return true;
        }
        if (form && ke->key() == Qt::Key_Escape) {
            form->PressEscape();
            return true;
        }
        if (form && (ke->modifiers() & Qt::AltModifier) && !ke->text().isEmpty() &&
            form->PressAccessKey(ke->text().at(0).toLatin1()))
            return true;
        if (HandleKey(ke)) return true;
    }
    const bool fromSource =
        std::find(mouseSources_.begin(), mouseSources_.end(), watched) != mouseSources_.end();
    if (widget_ && !syncing_ && (fromSource || (watched == widget_ && mouseSources_.empty()))) {
        const QEvent::Type t = event->type();
        if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
            t == QEvent::MouseMove || t == QEvent::MouseButtonDblClick) {
            auto* me = static_cast<QMouseEvent*>(event);
            const int button = (me->buttons() | me->button()) & Qt::RightButton    ? vbRightButton
                               : ((me->buttons() | me->button()) & Qt::LeftButton) ? vbLeftButton
                                                                                   : 0;
            const int shift = ShiftOf(me->modifiers());
            // Where the control's top left is the origin, as the model counts.
            const QPointF at = fromSource
                                   ? static_cast<QWidget*>(watched)->mapTo(widget_, me->position())
                                   : me->position();
            const float x = static_cast<float>(at.x() * kTwipsPerPixel);
            const float y = static_cast<float>(at.y() * kTwipsPerPixel);
            if (t == QEvent::MouseButtonPress) control_.UserMouseDown(button, shift, x, y);
            if (t == QEvent::MouseMove) control_.UserMouseMove(button, shift, x, y);
            if (t == QEvent::MouseButtonRelease) {
                control_.UserMouseUp(button, shift, x, y);
                // Kinds without a click signal of their own take the click here.
                if (ClicksFromMouse() && button == vbLeftButton &&
                    widget_->rect().contains(at.toPoint()))
                    control_.UserClick();
            }
            if (t == QEvent::MouseButtonDblClick && ClicksFromMouse()) control_.UserDblClick();
        }
    }
    if (watched == widget_ && event->type() == QEvent::FocusIn && !syncing_) {
        Form* form = control_.Parent();
        if (form && control_.CanFocus() && form->ActiveControl() != &control_ &&
            !form->MoveFocus(&control_)) {
            // Validate refused: the focus goes back where the model keeps it.
            QPointer<QtFormWindow> w = &window_;
            Control* keep = form->ActiveControl();
            QTimer::singleShot(0, [w, keep] {
                if (w) w->FocusControl(keep);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace m44::forms::qt
