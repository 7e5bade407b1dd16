// Every caption of every window fits its control as declared, measured in the font the
// Qt view draws it with: labels within their box (broken at words where the box is tall
// enough for more lines), unit labels with the captions of both unit systems, check boxes
// and option buttons beside their box, command buttons within their bevels; and every scroll
// bar lies along its longer side.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/editors/plant/frmPlant.h"
#include "app/input/UnitServices.h"
#include "app/testing/MainFixture.h"
#include "app/testing/WindowRegistry.h"
#include "platform/forms/Bars.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextControls.h"
#include "platform/forms/qt/ControlView.h"
#include "platform/forms/qt/QtView.h"
#include "platform/units/FixedUnitLabels.h"
#include "platform/units/UnitTable.h"

namespace m44::qzt::testing {

namespace {

// The caption as drawn: access-key ampersands are not shown.
QString Shown(const std::string& caption) {
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return QString::fromStdString(out);
}

// Why a control's caption does not fit, or empty when it does. A label is measured with
// `caption` in place of its own when one is given (the unit caption it shows at run time).
std::string Misfit(const forms::Control& c, const std::string* caption = nullptr) {
    const int w = c.Width() / forms::kTwipsPerPixel, h = c.Height() / forms::kTwipsPerPixel;
    const QFontMetrics fm(forms::qt::ToQFont(c.Font()));
    if (auto* label = dynamic_cast<const forms::Label*>(&c)) {
        const std::string& shown = caption ? *caption : label->Caption();
        if (label->AutoSize() || shown.empty()) return {};
        const QString text = Shown(shown);
        const int lines = std::max(1, h / fm.lineSpacing());
        if (lines == 1 && fm.horizontalAdvance(text) > w)
            return "needs " + std::to_string(fm.horizontalAdvance(text)) + " px of " +
                   std::to_string(w);
        const QRect wrapped = fm.boundingRect(QRect(0, 0, w, 10000), Qt::TextWordWrap, text);
        if (wrapped.width() > w || wrapped.height() > std::max(h, fm.height()))
            return "needs " + std::to_string(wrapped.width()) + " by " +
                   std::to_string(wrapped.height()) + " px of " + std::to_string(w) + " by " +
                   std::to_string(h);
        return {};
    }
    // Check boxes and option buttons: the box or circle itself and the gap after it, as
    // the classic buttons draw them; a button taller than two lines breaks at words.
    std::string button;
    if (auto* box = dynamic_cast<const forms::CheckBox*>(&c)) button = box->Caption();
    if (auto* option = dynamic_cast<const forms::OptionButton*>(&c)) button = option->Caption();
    if (!button.empty()) {
        const int room = w - 13 - 5;
        const QString text = Shown(button);
        if (h >= 2 * fm.lineSpacing()) {
            const QRect wrapped = fm.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, text);
            if (wrapped.width() > room || wrapped.height() > h)
                return "needs " + std::to_string(wrapped.width() + 18) + " by " +
                       std::to_string(wrapped.height()) + " px of " + std::to_string(w) + " by " +
                       std::to_string(h);
            return {};
        }
        const int need = 13 + 5 + fm.horizontalAdvance(text);
        if (need > w) return "needs " + std::to_string(need) + " px of " + std::to_string(w);
    }
    // A command button's caption within its bevels (two pixels each side and one of
    // space; a single word may touch them, as the classic button draws it).
    if (auto* button = dynamic_cast<const forms::CommandButton*>(&c)) {
        if (button->Caption().empty()) return {};
        const int need = 6 + fm.horizontalAdvance(Shown(button->Caption()));
        if (need > w) return "needs " + std::to_string(need) + " px of " + std::to_string(w);
    }
    // A frame's title on its top edge, inset from the frame's corner (blanks that make room
    // for a check box on the edge count as they are drawn).
    if (auto* frame = dynamic_cast<const forms::Frame*>(&c)) {
        if (frame->Caption().find_first_not_of(' ') == std::string::npos) return {};
        const int need = 16 + fm.horizontalAdvance(Shown(frame->Caption()));
        if (need > w) return "needs " + std::to_string(need) + " px of " + std::to_string(w);
    }
    return {};
}

// A control that lies wholly under another of its container declared before it (a focus
// trap behind a button) shows no caption.
bool UnderAnother(const forms::Form& f, const forms::Control& c) {
    for (const forms::Control* other : f.Controls()) {
        if (other == &c) return false;
        if (other->Container() != c.Container() || !other->Visible()) continue;
        if (other->Left() <= c.Left() && other->Top() <= c.Top() &&
            other->Left() + other->Width() >= c.Left() + c.Width() &&
            other->Top() + other->Height() >= c.Top() + c.Height())
            return true;
    }
    return false;
}

bool Measured(const forms::Control& c) {
    return dynamic_cast<const forms::Label*>(&c) || dynamic_cast<const forms::CheckBox*>(&c) ||
           dynamic_cast<const forms::OptionButton*>(&c) ||
           dynamic_cast<const forms::CommandButton*>(&c) || dynamic_cast<const forms::Frame*>(&c);
}

}  // namespace

class CaptionFit : public MainWindowTest {};

TEST_F(CaptionFit, EveryLabelAndCheckBoxOfEveryWindowFitsItsDeclaredWidth) {
    forms::qt::InstallQtView(ui->Host());
    Start();
    WindowRegistry registry(*state, Main(), ui->Host(), base);
    int measured = 0;
    auto check = [&](const std::string& name, const forms::Form& f) {
        for (const forms::Control* c : f.Controls()) {
            // A scroll bar lies along its longer side: across it, its arrows are squashed
            // into the short side and the bar reads as no control at all.
            if (auto* bar = dynamic_cast<const forms::ScrollBar*>(c)) {
                EXPECT_EQ(bar->Vertical(), bar->Height() > bar->Width())
                    << name << "." << c->Name() << " is a " << c->TypeName() << " of " << c->Width()
                    << " by " << c->Height() << " twips";
            }
            if (!Measured(*c) || UnderAnother(f, *c)) continue;
            ++measured;
            const std::string why = Misfit(*c);
            EXPECT_TRUE(why.empty())
                << name << "." << c->Name() << " \"" << c->Caption() << "\" " << why;
            // A unit label shows the caption of the user's unit system, either of them.
            const FixedUnitLabel* unit =
                dynamic_cast<const forms::Label*>(c) ? FindFixedUnitLabel(c->Name()) : nullptr;
            if (!unit) continue;
            for (const std::string_view system : {unit->ipCaption, unit->siCaption}) {
                const std::string caption(system);
                const std::string unitWhy = Misfit(*c, &caption);
                EXPECT_TRUE(unitWhy.empty())
                    << name << "." << c->Name() << " \"" << caption << "\" " << unitWhy;
            }
        }
    };
    // Labels whose caption the window sets at run time, with every caption they may show.
    std::map<std::string, std::vector<std::string>> shownLater;
    for (PlantType type : KindMembers<PlantType>::members)
        if (const char* c = editors::frmPlant::CandidateCaption(type))
            shownLater["frmPlant.lblTitle"].push_back(c);
    shownLater["frmPlant.lblTitle"].push_back(editors::frmPlant::kNoSystemsCaption);
    for (const char* grid : {"Wall", "Roof"})
        for (const char* unit : {"ft²", "m²"})
            shownLater[std::string("frmSpace.lbl") + grid + "Heading1"].push_back(
                std::string(grid) + " Gross Area (" + unit + ")");
    // The wait box's text while a report is written, the longest title of all.
    shownLater["frmPopup.lblText"] = {
        "Please wait while the Hourly Air System Design Day Loads report is being generated. "
        "This process may take a long time depending on the amount of data to report.",
        "Please wait while the Weather form is being reloaded, this will take only a few "
        "seconds..."};
    for (const char* c : {"Translating Data From", "Translating Air System Data From",
                          "Translating Schedule Data From", "Translating Weather Data From"})
        shownLater["frmStatus (translator).lblTitle"].push_back(c);
    shownLater["frmStatus (translator).lblTitle2"] = {"Working", "to"};
    auto measure = [&](const std::string& name, const forms::Form& f) {
        check(name, f);
        for (const forms::Control* c : f.Controls()) {
            auto later = shownLater.find(name + "." + c->Name());
            if (later == shownLater.end()) continue;
            for (const std::string& caption : later->second) {
                const std::string why = Misfit(*c, &caption);
                EXPECT_TRUE(why.empty()) << later->first << " \"" << caption << "\" " << why;
            }
            later->second.clear();
        }
    };
    for (const auto& [name, make, category, show] : registry.Windows()) measure(name, *make());
    for (const auto& [control, captions] : shownLater)
        EXPECT_TRUE(captions.empty()) << control << " was not measured";
    EXPECT_GT(measured, 1000) << "the table covers the windows' captions";
}

// The kilowatt is written kW wherever a window or a unit caption names it, in either unit
// system: every caption and list entry of every window of the registry opened in SI, every
// fixed unit label and every unit of the converter ("KW" was left in a few of them).
TEST_F(CaptionFit, TheKilowattIsWrittenKwInEveryCaptionAndUnit) {
    forms::qt::InstallQtView(ui->Host());
    Start();
    state->input.UnitCaption().UnitType(1);
    WindowRegistry registry(*state, Main(), ui->Host(), base);
    const std::regex capitals(R"re(\bK[Ww]\b)re");
    int judged = 0;
    auto judge = [&](const std::string& where, std::string_view caption) {
        ++judged;
        const std::string shown = Shown(std::string(caption)).toStdString();
        EXPECT_FALSE(std::regex_search(shown, capitals)) << where << " \"" << caption << "\"";
    };
    for (const auto& [name, make, category, show] : registry.Windows()) {
        const std::shared_ptr<forms::Form> made = make();
        forms::Form& f = *made;
        judge(name, f.Caption());
        for (const forms::Control* c : f.Controls()) {
            judge(name + "." + c->Name(), c->Caption());
            if (auto* combo = dynamic_cast<const forms::ComboBox*>(c))
                for (int i = 0; i < combo->ListCount(); ++i)
                    judge(name + "." + c->Name() + " entry", combo->List(i));
            if (auto* list = dynamic_cast<const forms::ListBox*>(c))
                for (int i = 0; i < list->ListCount(); ++i)
                    judge(name + "." + c->Name() + " entry", list->List(i));
        }
    }
    for (const FixedUnitLabel& label : FixedUnitLabels())
        for (const std::string_view caption : {label.ipCaption, label.siCaption})
            judge("unit label " + std::string(label.controlName), caption);
    for (const units::UnitDefinition& unit : units::BuiltInUnits())
        for (const std::string_view caption : {unit.ipCaption, unit.siCaption})
            judge("unit", caption);
    EXPECT_GT(judged, 3000) << "the windows' captions were read";
}

}  // namespace m44::qzt::testing
