// Hit tests of a form's controls in the Qt view: the widget Qt gives a click at a control's
// centre is that control's own.
#include "app/main/tests/WindowReach.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QStackedWidget>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <string_view>

#include "controls/unitvalue/csValspin.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextControls.h"
#include "platform/forms/UiHost.h"
#include "platform/forms/qt/ControlView.h"
#include "platform/forms/qt/QtFormWindow.h"
#include "platform/forms/qt/QtView.h"
#include "platform/forms/qt/testing/TimedKeys.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt::testing {

namespace {
// The application the views need, made once for the test program (which has no main of its
// own), offscreen unless a display is asked for.
void EnsureApplication() {
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "window_reach";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
    forms::qt::LoadClassicFonts();
}
}  // namespace

std::string NameOf(const forms::Control& c) {
    return c.Index() >= 0 ? c.Name() + "(" + std::to_string(c.Index()) + ")" : c.Name();
}

std::unique_ptr<forms::qt::QtFormWindow> ViewWindow(forms::Form& form, bool shown) {
    EnsureApplication();
    auto win = std::make_unique<forms::qt::QtFormWindow>(form);
    win->FlushNow();
    if (shown) {
        win->show();
        win->activateWindow();
    }
    // The stacking a window asks for once it is built, and whatever the first showing brings.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    win->FlushNow();
    return win;
}

QWidget* WidgetOf(forms::qt::QtFormWindow& window, const forms::Control& c) {
    forms::qt::ControlView* v = window.ViewOf(&c);
    return v ? v->widget() : nullptr;
}

namespace {
// A control hidden on purpose wholly behind another of its container declared before it,
// not a frame round it (a focus trap behind a button).
bool Behind(const forms::Form& form, const forms::Control& c) {
    for (const forms::Control* o : form.Controls()) {
        if (o == &c) return false;
        if (o->Container() != c.Container() || o->IsContainer() || !o->IsShown()) continue;
        if (o->Left() <= c.Left() && o->Top() <= c.Top() &&
            o->Left() + o->Width() >= c.Left() + c.Width() &&
            o->Top() + o->Height() >= c.Top() + c.Height())
            return true;
    }
    return false;
}
// Whether `a` and `b` lie on two sibling containers (pages a window shows one at a time).
bool OnOtherPages(const forms::Control& a, const forms::Control& b) {
    for (const forms::Control* pa = &a; pa; pa = pa->Container())
        for (const forms::Control* pb = &b; pb; pb = pb->Container())
            if (pa != pb && pa->IsContainer() && pb->IsContainer() &&
                pa->Container() == pb->Container() && pa->ContainerTab() == pb->ContainerTab())
                return true;
    return false;
}
}  // namespace

std::vector<std::string> UnreachedControls(forms::Form& form, bool pagesArranged) {
    auto win = ViewWindow(form);
    QWidget* client = win->client();
    // The client area at the form's size, as the shown window lays it out.
    client->resize(form.ScaleWidth() / forms::kTwipsPerPixel,
                   form.ScaleHeight() / forms::kTwipsPerPixel);
    // The control whose widget holds `w` most closely.
    auto owner = [&](QWidget* w) -> const forms::Control* {
        for (; w && w != client; w = w->parentWidget())
            for (const forms::Control* c : form.Controls())
                if (WidgetOf(*win, *c) == w) return c;
        return nullptr;
    };
    std::vector<std::string> out;
    for (const forms::Control* c : form.Controls()) {
        QWidget* w = WidgetOf(*win, *c);
        // Labels and images draw beneath the controls that take input, as the classic
        // runtime draws its light controls, and a frame only holds or surrounds others: none
        // takes input of its own, and none is judged here.
        const std::string_view kind = c->TypeName();
        if (!w || kind == "Label" || kind == "Image" || kind == "Frame" || !c->IsShown() ||
            !c->IsUsable() || c->Width() < forms::kTwipsPerPixel ||
            c->Height() < forms::kTwipsPerPixel || Behind(form, *c))
            continue;
        bool hidden = false;
        for (QWidget* p = w; p && p != client; p = p->parentWidget())
            hidden = hidden || p->isHidden();
        if (hidden) continue;
        // A tab control is clicked on its row of tabs; its pages show other controls.
        const bool tabs = kind == "TabbedDialog" || kind == "TabStrip";
        const QPoint at =
            w->mapTo(client, tabs ? QPoint(w->width() / 2, std::min(10, w->height() / 2))
                                  : w->rect().center());
        QWidget* hit = client->childAt(at);
        if (hit == w || (hit && w->isAncestorOf(hit))) continue;
        const forms::Control* over = owner(hit);
        if (!pagesArranged && over && OnOtherPages(*c, *over)) continue;
        out.push_back(
            NameOf(*c) + " lies under " +
            (over ? NameOf(*over)
                  : std::string(hit ? "a widget of no control" : "nothing: outside its window")));
    }
    return out;
}

namespace {
// The row view a list's widget shows its entries in (a list view's stack holds two).
QAbstractItemView* RowsOf(QWidget* w) {
    if (auto* stack = qobject_cast<QStackedWidget*>(w)) w = stack->currentWidget();
    return qobject_cast<QAbstractItemView*>(w);
}
void ClickRow(QAbstractItemView* rows, int row) {
    const QRect at = rows->visualRect(rows->model()->index(row, 0));
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, at.center());
    QApplication::processEvents();
}
void Press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QTest::keyClick(w, key, mods);
    QApplication::processEvents();
}
}  // namespace

std::vector<std::string> KeysThatDoLessThanAClick(forms::Form& form, int* lists) {
    std::vector<std::string> out;
    for (forms::Control* c : std::vector<forms::Control*>(form.Controls())) {
        auto* box = dynamic_cast<forms::ListBox*>(c);
        auto* view = dynamic_cast<forms::ListView*>(c);
        if ((!box && !view) || !c->IsShown() || !c->IsUsable()) continue;
        if (box && (box->MultiSelect() != 0 || box->ListCount() < 2)) continue;
        if (view && (view->MultiSelect() || view->Count() < 2)) continue;
        const bool ticks = box && box->Style() == 1;
        // What a list shows chosen: its entry, or its entries' ticks.
        auto chosen = [&]() -> std::string {
            if (view) return view->SelectedItem() ? view->SelectedItem()->Text() : "none";
            if (!ticks) return std::to_string(box->ListIndex());
            std::string t;
            for (int i = 0; i < box->ListCount(); ++i) t += box->Selected(i) ? 'x' : '-';
            return t;
        };
        int clicks = 0;
        const auto id = c->OnClick.Connect([&] { ++clicks; });
        // One way of choosing the second entry from the first: what it shows chosen then,
        // and how many Clicks it raised; what the rest of the form shows then goes to
        // `shown` (what follows the choice: a pane of the entry, a label).
        std::map<std::string, std::string> shown;
        auto work = [&](bool byKeys) -> std::optional<std::pair<std::string, int>> {
            auto win = ViewWindow(form, true);
            QAbstractItemView* rows = RowsOf(WidgetOf(*win, *c));
            if (!rows || !c->IsShown() || !c->IsUsable() || rows->model()->rowCount() < 2)
                return std::nullopt;
            ClickRow(rows, 0);
            if (!form.IsLoaded() || !c->IsShown() || rows->model()->rowCount() < 2)
                return std::nullopt;
            const int before = clicks;
            const std::string was = chosen();
            if (byKeys) {
                Press(rows, Qt::Key_Down);
                if (ticks) Press(rows, Qt::Key_Space);
            } else {
                ClickRow(rows, 1);
            }
            win->FlushNow();
            shown = ShownValues(form);
            // A list of check boxes: which entries changed their tick.
            if (ticks) {
                std::string now = chosen(), changed;
                for (std::size_t i = 0; i < now.size() && i < was.size(); ++i)
                    if (now[i] != was[i]) changed += std::to_string(i) + " ";
                return std::make_pair("the ticks of " + changed, clicks - before);
            }
            return std::make_pair(chosen(), clicks - before);
        };
        const auto clicked = work(false);
        const auto afterClick = shown;
        const auto keyed = clicked ? work(true) : std::nullopt;
        c->OnClick.Disconnect(id);
        if (!clicked || !keyed) continue;
        if (lists) ++*lists;
        if (*clicked != *keyed)
            out.push_back(NameOf(*c) + ": a click on the second entry chooses " + clicked->first +
                          " with " + std::to_string(clicked->second) + " Click(s), the keys " +
                          keyed->first + " with " + std::to_string(keyed->second));
        else if (const std::string d = ShownDifferences(afterClick, shown); !d.empty())
            out.push_back(
                NameOf(*c) +
                ": the form shows after a click on the second entry / after the keys:" + d);
    }
    return out;
}

namespace {
// Types `name` into `target` (where Qt gives the keys when none) a key at a time, `gapMs`
// apart by the keys' own times, after a pause (a new search). The host's clock runs on by
// more than the interval a key, as on a busy machine: only the keys' times tell the pace.
void TypeName(QWidget* target, const std::string& name, forms::UiHost& host, int gapMs) {
    static std::uint64_t ms = 1000000;
    ms += 10 * static_cast<std::uint64_t>(forms::kTypingIntervalMs);
    for (std::size_t k = 0; k < name.size(); ++k) {
        if (k > 0) ms += static_cast<std::uint64_t>(gapMs);
        host.AdvanceClock(2 * forms::kTypingIntervalMs);
        forms::qt::testing::KeyAt(ms, name[k], 0, target);
    }
}
// The entry `name` is: the first equal to it, letter case aside; -1 for none.
int EntryNamed(const std::vector<std::string>& entries, const std::string& name) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (TextEquals(entries[i], name)) return static_cast<int>(i);
    return -1;
}
bool Typable(const std::string& s) {
    return !s.empty() && s.front() != ' ' &&
           std::all_of(s.begin(), s.end(), [](char ch) { return ch >= 32 && ch < 127; });
}
}  // namespace

std::vector<std::string> TypedSearchFaults(forms::Form& form, forms::UiHost& host, int gapMs,
                                           int* typed) {
    std::vector<std::string> out;
    auto win = ViewWindow(form, true);
    const std::string how = " at " + std::to_string(gapMs) + " ms a key";
    for (forms::Control* c : std::vector<forms::Control*>(form.Controls())) {
        if (!form.IsLoaded() || !c->IsShown() || !c->IsUsable()) continue;
        // The list, its entries, where the keys go and which entry it shows.
        auto* combo = dynamic_cast<forms::ComboBox*>(c);
        auto* box = dynamic_cast<forms::ListBox*>(c);
        auto* view = dynamic_cast<forms::ListView*>(c);
        auto* spin = dynamic_cast<controls::csValspin*>(c);
        if (combo && combo->Locked()) continue;
        const bool editable = combo && combo->Style() != forms::vbComboDropDownList;
        if (spin && (spin->Combo().ListCount() < 2 || !spin->Combo().IsShown() ||
                     !spin->Combo().IsUsable() || spin->Combo().Locked()))
            continue;
        if (!combo && !box && !view && !spin) continue;
        // The entries as the list holds them now (the pick taken from the list before may
        // have filled this one anew).
        auto entriesNow = [&] {
            std::vector<std::string> entries;
            if (combo)
                for (int i = 0; i < combo->ListCount(); ++i) entries.push_back(combo->List(i));
            if (box)
                for (int i = 0; i < box->ListCount(); ++i) entries.push_back(box->List(i));
            if (view)
                for (int i = 1; i <= view->Count(); ++i) entries.push_back(view->Item(i).Text());
            if (spin)
                for (int i = 0; i < spin->Combo().ListCount(); ++i)
                    entries.push_back(spin->Combo().List(i));
            return entries;
        };
        if (spin)
            spin->UserFocusCombo();
        else if (!form.MoveFocus(c))
            continue;
        if (!form.IsLoaded() || !c->IsShown() || !c->IsUsable()) continue;
        const std::vector<std::string> entries = entriesNow();
        if (entries.size() < 2) continue;
        auto shown = [&]() -> int {
            if (combo) return combo->ListIndex();
            if (box) return box->ListIndex();
            if (spin) return spin->Combo().ListIndex();
            const forms::ListItem* s = view->SelectedItem();
            for (int i = 1; s && i <= view->Count(); ++i)
                if (&view->Item(i) == s) return i - 1;
            return -1;
        };
        QWidget* w = WidgetOf(*win, *c);
        if (!w) continue;
        QComboBox* list = spin ? w->findChild<QComboBox*>() : qobject_cast<QComboBox*>(w);
        for (const bool open : {false, true}) {
            if (open && !list) continue;
            for (const std::string& name : entries) {
                if (!Typable(name) || !form.IsLoaded() || !c->IsShown() || !c->IsUsable()) continue;
                // An editable list takes no more letters than it holds.
                if (editable && combo->MaxLength() > 0 &&
                    static_cast<int>(name.size()) > combo->MaxLength())
                    continue;
                if (entriesNow() != entries) break;  // a handler filled the list anew
                const int want = EntryNamed(entries, name);
                // The keys reach the list as a click into it gives them.
                if (spin)
                    spin->UserFocusCombo();
                else if (!form.MoveFocus(c))
                    break;
                win->FlushNow();
                if (forms::qt::ControlView* v = win->ViewOf(c)) v->FocusWidget()->setFocus();
                QApplication::processEvents();
                QWidget* target = list ? static_cast<QWidget*>(list) : RowsOf(w);
                // A click into an editable list's edit line selects what it holds: the name is
                // typed over it.
                if (editable && !open && list->lineEdit()) list->lineEdit()->selectAll();
                if (open) {
                    list->showPopup();
                    QApplication::processEvents();
                    target = nullptr;  // where Qt gives the keys of the open list
                }
                TypeName(target, name, host, gapMs);
                win->FlushNow();
                const int now = shown();
                const int highlighted =
                    open && list->view() ? list->view()->currentIndex().row() : now;
                // What the list shows is the entry's own text (an editable one's edit line).
                const std::string text =
                    editable ? combo->Text()
                             : (now >= 0 ? entries[static_cast<std::size_t>(now)] : "none");
                if (open) list->hidePopup();
                QApplication::processEvents();
                if (typed) ++*typed;
                if (now != want || highlighted != want || !TextEquals(text, entries[want]))
                    out.push_back(NameOf(*c) + (open ? " (open)" : "") + ": \"" + name +
                                  "\" typed" + how + " shows \"" + text + "\"" +
                                  (now != want ? " (entry " + std::to_string(now) + ")" : "") +
                                  (open && highlighted != now
                                       ? " and highlights entry " + std::to_string(highlighted)
                                       : ""));
            }
        }
    }
    return out;
}

std::vector<forms::Control*> TypedCombos(forms::Form& form) {
    std::vector<forms::Control*> out;
    for (forms::Control* c : form.Controls())
        if (auto* combo = dynamic_cast<forms::ComboBox*>(c);
            combo && combo->Style() != forms::vbComboDropDownList && !combo->Locked() &&
            combo->ListCount() > 0 && c->IsShown() && c->IsUsable())
            out.push_back(c);
    return out;
}

std::vector<forms::Control*> Lists(forms::Form& form) {
    std::vector<forms::Control*> out;
    for (forms::Control* c : form.Controls())
        if (auto* combo = dynamic_cast<forms::ComboBox*>(c);
            combo && !combo->Locked() && combo->ListCount() > 0 && c->IsShown() && c->IsUsable())
            out.push_back(c);
    return out;
}

std::map<std::string, std::string> ShownValues(const forms::Form& form) {
    std::map<std::string, std::string> out;
    out["caption"] = form.Caption();
    for (const forms::Control* c : form.Controls()) {
        std::string v;
        if (auto* t = dynamic_cast<const forms::TextBox*>(c))
            v = t->Text();
        else if (auto* combo = dynamic_cast<const forms::ComboBox*>(c))
            v = combo->Text() + " #" + std::to_string(combo->ListIndex());
        else if (auto* list = dynamic_cast<const forms::ListBox*>(c))
            v = std::to_string(list->ListCount()) + " #" + std::to_string(list->ListIndex());
        else if (auto* check = dynamic_cast<const forms::CheckBox*>(c))
            v = std::to_string(check->Value());
        else if (auto* option = dynamic_cast<const forms::OptionButton*>(c))
            v = option->Value() ? "on" : "off";
        else if (dynamic_cast<const forms::Label*>(c))
            v = c->Caption();
        else
            continue;
        out[NameOf(*c)] = v + (c->BackColor() == forms::vbRed ? " (red)" : "");
    }
    return out;
}

std::string ShownDifferences(const std::map<std::string, std::string>& was,
                             const std::map<std::string, std::string>& now) {
    std::string out;
    for (const auto& [k, v] : was) {
        auto it = now.find(k);
        const std::string n = it == now.end() ? "(gone)" : it->second;
        if (n != v) out += "\n  " + k + ": " + v + " / " + n;
    }
    return out;
}

std::string TypeIntoCombo(forms::Form& form, forms::Control& combo, const std::string& text,
                          int key) {
    auto win = ViewWindow(form, true);
    auto* box = qobject_cast<QComboBox*>(WidgetOf(*win, combo));
    if (!box || !box->lineEdit()) return "(no edit line)";
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton, {}, box->lineEdit()->rect().center());
    QApplication::processEvents();
    Press(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::fromStdString(text));
    QApplication::processEvents();
    const std::string shown = box->lineEdit()->text().toStdString();
    Press(box, static_cast<Qt::Key>(key));
    win->FlushNow();
    return shown;
}

std::string TypeIntoList(forms::Form& form, forms::Control& combo, const std::string& text,
                         int key) {
    auto* list = dynamic_cast<forms::ComboBox*>(&combo);
    if (list && list->Style() != forms::vbComboDropDownList)
        return TypeIntoCombo(form, combo, text, key);
    auto win = ViewWindow(form, true);
    auto* box = qobject_cast<QComboBox*>(WidgetOf(*win, combo));
    if (!box || !form.MoveFocus(&combo)) return "(no focus)";
    win->FlushNow();
    QApplication::processEvents();
    QTest::keyClicks(box, QString::fromStdString(text));
    QApplication::processEvents();
    const std::string shown = box->currentText().toStdString();
    Press(box, static_cast<Qt::Key>(key));
    win->FlushNow();
    return shown;
}

namespace {
// The window's own buttons: command buttons directly on the window in the row or the column
// of its default or cancel button.
bool IsWindowButton(const forms::Form& form, const forms::Control& c) {
    if (c.Container() || !dynamic_cast<const forms::CommandButton*>(&c)) return false;
    for (const forms::Control* o : form.Controls())
        if (auto* b = dynamic_cast<const forms::CommandButton*>(o);
            b && !o->Container() && o->IsShown() && (b->Default() || b->Cancel()) &&
            (o->Top() == c.Top() || o->Left() == c.Left()))
            return true;
    return false;
}
// Two entries of one checklist column: one container, one left edge.
bool OneColumn(const forms::Control& a, const forms::Control& b) {
    return std::string_view(a.TypeName()) == "ChecklistEntry" &&
           std::string_view(b.TypeName()) == "ChecklistEntry" && a.Container() == b.Container() &&
           a.ContainerTab() == b.ContainerTab() && a.Left() == b.Left();
}
// A list of like inputs (one control array) laid out in columns is read a column at a
// time: its next column begins again at the top, to the right of the one before.
bool NextColumnOfAList(const forms::Control& before, const forms::Control& c) {
    return before.Name() == c.Name() && before.Index() >= 0 && c.Index() > before.Index() &&
           c.Left() >= before.Left() + before.Width();
}
// What the control's widget shows, as the window paints it.
QImage Look(QWidget* w) { return w ? w->grab().toImage() : QImage(); }
// The order of one round of Tab, `walked`: from the input that follows the window's
// buttons, every input, then the buttons; within a container, nothing reached after a
// control it lies wholly above. One line per fault into `out`.
void OrderFaults(const forms::Form& form, std::vector<forms::Control*> walked,
                 std::vector<std::string>& out) {
    const std::size_t n = walked.size();
    for (std::size_t k = 0; k < n; ++k)
        if (IsWindowButton(form, *walked[k]) && !IsWindowButton(form, *walked[(k + 1) % n])) {
            std::rotate(walked.begin(), walked.begin() + static_cast<std::ptrdiff_t>((k + 1) % n),
                        walked.end());
            break;
        }
    const forms::Control* button = nullptr;
    const forms::Control* before = nullptr;
    for (const forms::Control* c : walked) {
        if (IsWindowButton(form, *c)) {
            if (!button) button = c;
        } else if (button) {
            out.push_back(NameOf(*c) + " is reached after the window's button " + NameOf(*button));
        }
        // Reading order within a container: nothing reached after a control it lies wholly
        // above.
        if (before && !IsWindowButton(form, *c) && !IsWindowButton(form, *before) &&
            before->Container() == c->Container() && before->ContainerTab() == c->ContainerTab() &&
            !OneColumn(*before, *c) && !NextColumnOfAList(*before, *c) &&
            c->Top() + c->Height() <= before->Top())
            out.push_back(NameOf(*c) + " is reached after " + NameOf(*before) +
                          ", which lies below it");
        before = c;
    }
}
}  // namespace

namespace {
// A stop of Tab: a control, and the input within it that holds the keys.
using Stop = std::pair<forms::Control*, int>;
Stop StopAt(forms::Control& c) { return {&c, c.TabPart()}; }
// Every input the user can use that the round `walked` never reached, each input within a
// control of several too; a round the window's own handler closed (the focus moved on Tab
// from `closedBy`) misses them all the same.
void MissedInputs(const std::vector<const forms::Control*>& inputs, const std::vector<Stop>& walked,
                  const std::function<bool(const forms::Control&)>& reachable,
                  const forms::Control* closedBy, std::vector<std::string>& out) {
    for (const forms::Control* c : inputs) {
        // An input the walk's own moves disabled or hid (a row that needs the one above it
        // filled) is not missed.
        if (!reachable(*c)) continue;
        for (int part = 0; part < c->TabParts(); ++part) {
            const bool reached = std::any_of(walked.begin(), walked.end(), [&](const Stop& o) {
                return (o.first == c && o.second == part) || (part == 0 && OneColumn(*o.first, *c));
            });
            if (reached) continue;
            std::string went;
            for (const Stop& o : walked)
                went += " " + NameOf(*o.first) +
                        (o.first->TabParts() > 1 ? "#" + std::to_string(o.second + 1) : "");
            out.push_back(
                "Tab never reaches " +
                (part > 0 ? "input " + std::to_string(part + 1) + " of " : std::string()) +
                NameOf(*c) + " (Tab went:" + went + ")" +
                (closedBy ? ", the focus or the rows moved on Tab from " + NameOf(*closedBy)
                          : std::string()));
        }
    }
}
}  // namespace

std::vector<std::string> TabOrderFaults(forms::Form& form, int* stops, bool opened) {
    std::vector<std::string> out;
    // A window opens on its first input, before its buttons (a round of Tab is the same
    // round whichever comes first: the start is what tells).
    if (opened && form.ActiveControl() && IsWindowButton(form, *form.ActiveControl()) &&
        std::any_of(form.Controls().begin(), form.Controls().end(), [&](const forms::Control* c) {
            return c->CanFocus() && c->TabStop() && c->IsShown() && c->IsUsable() &&
                   !c->IsContainer() && !IsWindowButton(form, *c);
        }))
        out.push_back("the window opens on its button " + NameOf(*form.ActiveControl()));
    auto win = ViewWindow(form, true);
    QWidget* client = win->client();
    // Whether the user sees the control and can give it the keys.
    auto reachable = [&](const forms::Control& c) {
        QWidget* w = WidgetOf(*win, c);
        if (!w || !c.CanFocus() || !c.TabStop() || !c.IsShown() || !c.IsUsable() ||
            c.Width() < forms::kTwipsPerPixel || c.Height() < forms::kTwipsPerPixel ||
            Behind(form, c))
            return false;
        for (QWidget* p = w; p && p != client; p = p->parentWidget())
            if (p->isHidden()) return false;
        return true;
    };
    auto owner = [&](QWidget* w) -> forms::Control* {
        for (; w && w != client; w = w->parentWidget())
            for (forms::Control* c : form.Controls())
                if (WidgetOf(*win, *c) == w) return c;
        return nullptr;
    };
    // The inputs Tab is to reach: a container that takes the focus (a tab control, a
    // picture box of a page) may pass it on to what it holds.
    std::vector<const forms::Control*> inputs;
    for (const forms::Control* c : form.Controls())
        if (reachable(*c) && !c->IsContainer()) inputs.push_back(c);
    if (inputs.empty()) return out;
    // The form runs headless: what the program's view does as the focus moves, this window
    // does here (the widget of the control the form moved it to takes the keys).
    auto follow = [&] {
        win->FlushNow();
        if (form.ActiveControl()) win->FocusControl(form.ActiveControl());
        QApplication::processEvents();
    };
    // A window that opened without the focus on a control takes its first Tab as the form.
    if (!form.ActiveControl()) form.TabNext();
    follow();
    // The stops walked: each control, and each input within a control of several.
    std::vector<Stop> stopsWalked;
    if (form.ActiveControl()) stopsWalked.push_back(StopAt(*form.ActiveControl()));
    const forms::Control* closedBy = nullptr;
    // A page that moves its rows as the focus moves (a scrolled list of rows) changes the
    // order while it is walked.
    const std::vector<forms::Control*> firstOrder = form.TabOrder();
    // Enough presses for a round of every input (a page may show more as it is walked).
    const std::size_t presses = 2 * form.Controls().size() + 2;
    for (std::size_t k = 0; k < presses && form.IsLoaded() && form.Visible(); ++k) {
        forms::Control* at = form.ActiveControl();
        const int atPart = at ? at->TabPart() : 0;
        QWidget* w = at ? WidgetOf(*win, *at) : nullptr;
        // The widget of the input within the control that holds the keys.
        forms::qt::ControlView* v = at ? win->ViewOf(at) : nullptr;
        QWidget* keys = v ? v->FocusWidget() : nullptr;
        QWidget* focus = QApplication::focusWidget();
        const bool onIt = at && keys && focus && (focus == keys || keys->isAncestorOf(focus));
        // Every kind is judged: each view takes the keys on its own widget and marks the focus.
        if (at && !onIt)
            out.push_back(NameOf(*at) + " holds the focus, but the keys go to " +
                          (owner(focus) ? NameOf(*owner(focus)) : std::string("no control")));
        const QImage focused = at ? Look(w) : QImage();
        // Where the form's order sends Tab from here (a handler may send the focus elsewhere).
        const std::vector<forms::Control*> order = form.TabOrder();
        const auto here = std::find(order.begin(), order.end(), at);
        forms::Control* successor = here == order.end() || order.empty()
                                        ? nullptr
                                        : order[(here - order.begin() + 1) % order.size()];
        // Tab on the control's widget; where its widget has not the keys (a kind left out
        // above), the form's Tab as its view would give it.
        if (onIt)
            Press(focus, Qt::Key_Tab);
        else
            form.TabNext();
        if (!form.IsLoaded() || !form.Visible()) {
            closedBy = at;  // the window's own handler took it away on Tab
            break;
        }
        follow();
        forms::Control* next = form.ActiveControl();
        QWidget* now = QApplication::focusWidget();
        const bool left = !now || !w || (now != w && !w->isAncestorOf(now));
        if (onIt && left && next != at && reachable(*at) && Look(w) == focused)
            out.push_back("the focus on " + NameOf(*at) + " does not show");
        if (!next) {
            out.push_back("Tab" + (at ? " from " + NameOf(*at) : std::string()) +
                          " leaves no control with the focus");
            break;
        }
        const Stop stop = StopAt(*next);
        if (next == at && stop.second == atPart) {
            if (inputs.size() > 1) out.push_back("Tab stays on " + NameOf(*at));
            break;
        }
        if (std::find(stopsWalked.begin(), stopsWalked.end(), stop) != stopsWalked.end()) {
            // Round; but a round a handler closed (the focus sent back where it was) is no
            // round of the form's order.
            closedBy =
                (next != successor && next != at) || form.TabOrder() != firstOrder ? at : nullptr;
            break;
        }
        stopsWalked.push_back(stop);
    }
    if (stops) *stops += static_cast<int>(stopsWalked.size());
    MissedInputs(inputs, stopsWalked, reachable, closedBy, out);
    std::vector<forms::Control*> walked;
    for (const Stop& s : stopsWalked)
        if (walked.empty() || walked.back() != s.first) walked.push_back(s.first);
    OrderFaults(form, walked, out);
    return out;
}

}  // namespace m44::qzt::testing
