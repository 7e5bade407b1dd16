// Every caption of every window fits its control as declared, measured in the font the
// Qt view draws it with: labels within their box (broken at words where the box is tall
// enough for more lines), check boxes beside their box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <functional>
#include <memory>

#include "app/editors/space/frmSpace.h"
#include "app/editors/weather/WeatherEditor.h"
#include "app/editors/weather/frmWeather.h"
#include "app/main/frmOptions.h"
#include "app/main/frmSplash.h"
#include "app/main/tests/MainFixture.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/TextControls.h"
#include "platform/forms/qt/ControlView.h"
#include "platform/forms/qt/QtView.h"
#include "project_services/archive/frmArchive.h"
#include "project_services/archive/frmProject.h"
#include "project_services/dialogs/frmEdit.h"
#include "project_services/dialogs/frmFolder.h"
#include "project_services/dialogs/frmNew.h"
#include "project_services/dialogs/frmProjectNotFound.h"
#include "project_services/dialogs/frmProjectSearch.h"
#include "project_services/dialogs/frmSaveProjectAs.h"
#include "project_services/dialogs/frmSelect.h"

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

// Why a control's caption does not fit, or empty when it does.
std::string Misfit(const forms::Control& c) {
    const int w = c.Width() / forms::kTwipsPerPixel, h = c.Height() / forms::kTwipsPerPixel;
    const QFontMetrics fm(forms::qt::ToQFont(c.Font()));
    if (auto* label = dynamic_cast<const forms::Label*>(&c)) {
        if (label->AutoSize() || label->Caption().empty()) return {};
        const QString text = Shown(label->Caption());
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
    if (auto* box = dynamic_cast<const forms::CheckBox*>(&c)) {
        if (box->Caption().empty()) return {};
        // The box itself and the gap after it, as the classic check box draws them.
        const int need = 13 + 5 + fm.horizontalAdvance(Shown(box->Caption()));
        if (need > w) return "needs " + std::to_string(need) + " px of " + std::to_string(w);
    }
    return {};
}

}  // namespace

class CaptionFit : public MainWindowTest {};

TEST_F(CaptionFit, EveryLabelAndCheckBoxOfEveryWindowFitsItsDeclaredWidth) {
    forms::qt::InstallQtView(ui->Host());
    Start();
    forms::UiHost& host = ui->Host();
    ps::LibraryState& st = *state->psState;
    editors::WeatherEditorEnv weatherEnv;
    editors::FillWeatherEditorEnv(*state, weatherEnv);
    using Make = std::function<std::unique_ptr<forms::Form>()>;
    const std::vector<std::pair<const char*, Make>> windows = {
        {"frmSplash", [&] { return std::make_unique<frmSplash>(*state); }},
        {"frmOptions", [&] { return std::make_unique<frmOptions>(*state, Main()); }},
        {"frmEdit", [&] { return std::make_unique<ps::frmEdit>(host, st); }},
        {"frmNew", [&] { return std::make_unique<ps::frmNew>(host, st); }},
        {"frmSelect", [&] { return std::make_unique<ps::frmSelect>(host, st); }},
        {"frmSaveProjectAs", [&] { return std::make_unique<ps::frmSaveProjectAs>(host, st); }},
        {"frmFolder", [&] { return std::make_unique<ps::frmFolder>(host, st); }},
        {"frmProjectNotFound", [&] { return std::make_unique<ps::frmProjectNotFound>(host, st); }},
        {"frmProjectSearch", [&] { return std::make_unique<ps::frmProjectSearch>(host, st); }},
        {"frmArchive", [&] { return std::make_unique<ps::frmArchive>(host, st); }},
        {"frmProject", [&] { return std::make_unique<ps::frmProject>(host, st); }},
        {"frmSpace", [&] { return std::make_unique<editors::frmSpace>(*state); }},
        {"frmWeather", [&] { return std::make_unique<editors::frmWeather>(weatherEnv); }},
    };
    int measured = 0;
    auto check = [&](const char* name, const forms::Form& f) {
        for (const forms::Control* c : f.Controls()) {
            if (!dynamic_cast<const forms::Label*>(c) && !dynamic_cast<const forms::CheckBox*>(c))
                continue;
            ++measured;
            const std::string why = Misfit(*c);
            EXPECT_TRUE(why.empty())
                << name << "." << c->Name() << " \"" << c->Caption() << "\" " << why;
        }
    };
    check("frmMain", Main());
    for (const auto& [name, make] : windows) {
        std::unique_ptr<forms::Form> f = make();
        check(name, *f);
    }
    EXPECT_GT(measured, 100) << "the table covers the windows' captions";
}

}  // namespace m44::qzt::testing
