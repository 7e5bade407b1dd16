// The weather editor's simulation tab: the simulation weather shown, the weekday of January
// 1st, the holiday calendar, and "Change City...", which puts another hourly weather file
// in place of the project's own (a measured EPW year converted into the installation's
// Weather folder first).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/editors/common/Try.h"
#include "app/editors/weather/frmWeather.h"
#include "app/input/Calendar.h"
#include "app/input/InputServices.h"
#include "app/input/Popup.h"
#include "platform/items/MeasuredWeather.h"
#include "platform/items/SimWeatherFile.h"
#include "platform/items/WeatherData.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"
#include "platform/win/FileGuard.h"
#include "platform/win/FileOps.h"

namespace m44::editors {

using namespace forms;
namespace fs = std::filesystem;

namespace {

constexpr long kErrCancel = 32755;  // the file dialog's Cancel with CancelError set

bool SameYear(const items::SimWeatherSite& a, const items::SimWeatherHours& ha,
              const items::SimWeatherSite& b, const items::SimWeatherHours& hb) {
    return a.city == b.city && a.location == b.location && a.dataType == b.dataType &&
           a.latitude == b.latitude && a.longitudeWest == b.longitudeWest &&
           a.meridianWest == b.meridianWest && a.elevation == b.elevation &&
           ha.dryBulb == hb.dryBulb && ha.humidityRatio == hb.humidityRatio &&
           ha.directNormal == hb.directNormal && ha.diffuseHorizontal == hb.diffuseHorizontal;
}

}  // namespace

void frmWeather::BindCalendar() {
    app::clsCalendar& cal = *oCalendar;
    cal.ClientPic(picCalendar);
    cal.ClientLbl(lblMonth);
    cal.ClientPrev(cmdPrev);
    cal.ClientNext(cmdNext);
    cal.ClientList(lstHolidays);
    constexpr float kTwipsPerPixel = 15.0f;
    picCalendar->OnPaint.Connect([this] { Try([&] { oCalendar->DrawMonth(); }); });
    picCalendar->OnMouseDown.Connect([this, kTwipsPerPixel](int, int, float x, float y) {
        Try([&] { oCalendar->MouseDown(x / kTwipsPerPixel, y / kTwipsPerPixel); });
    });
    picCalendar->OnDblClick.Connect([this] {
        Try([&] { oCalendar->KeyDown(static_cast<std::int16_t>(app::kCalendarDblClick)); });
    });
    picCalendar->OnKeyDown.Connect([this](int& key, int) {
        Try([&] { oCalendar->KeyDown(static_cast<std::int16_t>(key)); });
    });
    picCalendar->OnGotFocus.Connect([this] { Try([&] { oCalendar->GotFocus(); }); });
    picCalendar->OnLostFocus.Connect([this] {
        Try([&] { oCalendar->LostFocus(); });
        Status(app::kStatusReady);
    });
    cmdPrev->OnClick.Connect([this] { Try([&] { oCalendar->PrevMonth(); }); });
    cmdNext->OnClick.Connect([this] { Try([&] { oCalendar->NextMonth(); }); });
}

void frmWeather::LoadSimulationControls() {
    // The tab shows the simulation weather as saved, read through an object of its own.
    items::WeatherData sim;
    Try([&] {
        sim.SetDatabase(wthIO_->Database());
        sim.SetSimDataFileName(env_.simFile);
        sim.SetSimHourlyFileName(env_.hourlyFile);
        sim.Load(items::WeatherData::kSimulation, 4);
    });
    Try([&] {
        // A name kept with runs of blanks (read before they were collapsed) shows with one.
        std::string text = CollapseBlanks(sim.SimCityName());
        if (UCase(text) != "NONE")
            text += ", " + CollapseBlanks(sim.SimLocationName()) + " " + sim.SimDataType();
        txtSimCity->Text(text);
    });
    Try([&] { cmbJan1Day->ListIndex(sim.JanFirstDay()); });
    holidays_.clear();
    for (int day = 1; day <= 365; ++day)
        Try([&] {
            if (sim.IsHoliday(day)) {
                oCalendar->AddHoliday(day, true);
                holidays_.push_back(day);
            }
        });
    // Marking a day at load does not draw it: the month on show is drawn again with them.
    Try([&] { oCalendar->DrawMonth(); });
}

void frmWeather::ShowHolidayList() {
    lstHolidays->Clear();
    for (int day : holidays_) {
        lstHolidays->AddItem(app::clsCalendar::DayText(day));
        lstHolidays->SetItemData(lstHolidays->NewIndex(), day);
    }
}

void frmWeather::oCalendar_OnAddHoliday(int day) {
    holidays_.push_back(day);
    if (holidays_.size() > 1) {
        std::sort(holidays_.begin(), holidays_.end());
        ShowHolidayList();
    }
    wthIO_->SetIsHoliday(true, day);
}

void frmWeather::oCalendar_OnRemoveHoliday(int day) {
    auto it = std::find(holidays_.begin(), holidays_.end(), day);
    if (it != holidays_.end()) holidays_.erase(it);
    Try([&] { wthIO_->SetIsHoliday(false, day); });
}

void frmWeather::cmbJan1Day_Click() {
    if (!s_.g_bEventsEnabled) return;
    Try([&] { oCalendar->FirstDay(cmbJan1Day->ListIndex()); });
}

void frmWeather::Pause(double seconds) {
    if (env_.pause)
        env_.pause(seconds);
    else if (s_.Popup().pause)
        s_.Popup().pause(seconds);
}

// What a change of the simulation weather made beside the project's weather file, each by the
// record taken as it made it: the new year's stamp as put in place, and the old file's second
// name (a link to it, taken under a name its journal noted first) with its stamp. Nothing
// else beside the file is ever taken for the import's: a user's "<file>.new" or "<file>.old"
// stays as it is.
struct HourlyFileSwap {
    std::string target;
    std::optional<win::FileStamp> placed;
    std::string old;  // the old file's second name, empty when the project had none
    std::optional<win::FileStamp> oldStamp;
    std::unique_ptr<win::GuardedFolder> folder;
    std::unique_ptr<win::StageJournal> journal;

    explicit HourlyFileSwap(const std::string& file)
        : target(file),
          folder(std::make_unique<win::GuardedFolder>(fs::path(file).parent_path().string())),
          journal(std::make_unique<win::StageJournal>(*folder)) {}
    std::string Name() const { return fs::path(target).filename().string(); }
    // Keeps the old file under a second name of its own, noted before it is taken; false
    // when it cannot.
    bool KeepOld() {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name = win::StagedNameFor(Name());
            if (folder->KindOf(name) != 0) continue;
            if (journal->Note(name) != 0) return false;
            const std::string path = (fs::path(target).parent_path() / name).string();
            std::error_code ec;
            fs::create_hard_link(target, path, ec);
            if (!ec) {
                old = path;
                oldStamp = folder->StampOf(name);
                return oldStamp.has_value();
            }
            journal->Drop(name);
            if (ec != std::errc::file_exists) return false;
        }
        return false;
    }
    // The old file's second name goes (the new weather is saved, or the change failed).
    void DropOld() {
        if (!old.empty() && oldStamp)
            (void)folder->Remove(fs::path(old).filename().string(),
                                 win::WriteProof::SameFile(*oldStamp));
        old.clear();
        oldStamp.reset();
        journal->Settle();
    }
};

void frmWeather::ReplaceHourlyFile(const std::string& chosen) {
    const std::string target = wthIO_->SimHourlyFileName();
    std::error_code ec;
    // Choosing the project's own file: it already is the simulation weather, and copying it
    // over itself would destroy it.
    if (fs::exists(target, ec) && fs::equivalent(chosen, target, ec)) return;
    auto fail = [](const std::string& what) {
        Raise(errPathFileAccess, what, "frmWeather.cmdBrowse_Click");
    };
    // A complete copy is written under a fresh name beside the old file (noted in its
    // journal before it is made), checked, made writable and then put in its place in one
    // rename, so that a failure at any point leaves the old file intact.
    win::StagedFile staged(target);
    if (!staged.Message().empty()) fail("The weather file could not be copied to " + target + ".");
    ec.clear();
    if (!Trap(
            [&] {
                win::CopyFile(chosen, staged.Path(), false);
                return true;
            },
            [](const ErrObject&) { return false; }))
        ec = std::make_error_code(std::errc::io_error);
    if (!ec)
        fs::permissions(staged.Path(), fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::add, ec);
    if (ec || !wthIO_->ValidateSimFile(staged.Path()) || !staged.Seal())
        fail("The weather file could not be copied to " + target + ".");
    // The old file keeps a second name until the new weather is saved (which marks the
    // results calculated from the old one out of date): a failure before that puts it back.
    auto swap = std::make_shared<HourlyFileSwap>(target);
    if (fs::exists(fs::symlink_status(target, ec)) && !swap->KeepOld()) {
        swap->DropOld();
        fail("Unable to replace " + target + ".");
    }
    // The project's weather file is replaced only when it is a plain file of its folder.
    const win::GuardResult placed = staged.Commit(true);
    if (!placed) {
        swap->DropOld();
        fail("Unable to replace " + target + ".");
    }
    swap->placed = swap->folder->StampOf(swap->Name());
    hourlySwap_ = swap;
}

void frmWeather::PutBackHourlyFile() {
    const std::shared_ptr<HourlyFileSwap> swap = std::move(hourlySwap_);
    if (!swap) return;
    if (!swap->old.empty() && swap->oldStamp) {
        // The old file takes its name again, the very file kept under its second name.
        if (swap->folder
                ->Replace(fs::path(swap->old).filename().string(), swap->Name(),
                          win::WriteProof::SameFile(*swap->oldStamp))
                .done)
            swap->old.clear();
    } else if (swap->placed) {
        // The project had none before: the file goes when it is the one this import placed.
        (void)swap->folder->Remove(swap->Name(), win::WriteProof::SameFile(*swap->placed));
    }
    swap->DropOld();
}

bool frmWeather::ConvertEpwYear(const std::string& epw, std::string& hw1,
                                const std::function<void(const std::string&, int)>& show) {
    app::frmPopup& pop = s_.Popup();
    show("Converting " + epw + ", please wait...", 5);
    // Lets the box be drawn before the file is read.
    Pause(0.5);
    items::EpwYear year;
    try {
        year = items::ReadEpwYearFile(epw);
    } catch (const RuntimeError& e) {
        pop.CloseUp(true);
        Host().MsgBox("The weather file cannot be converted:\n" + e.Description(), vbExclamation,
                      "Error Opening City File");
        return false;
    }
    const fs::path folder =
        env_.weatherFolder.empty() ? fs::path(epw).parent_path() : fs::path(env_.weatherFolder);
    const std::string name = items::WeatherFileNameFor(year.site.city, year.site.location);
    const fs::path target = folder / name;
    std::error_code ec;
    // The file the user agrees to replace, byte for byte: only it gives way, not one another
    // import wrote meanwhile.
    std::string shown;
    if (fs::exists(fs::symlink_status(target, ec))) {
        items::SimWeatherSite site;
        items::SimWeatherHours hours;
        const bool readable = items::ReadSimWeatherFile(target.string(), site, &hours);
        {
            std::ifstream in(target, std::ios::binary);
            shown.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        if (readable && SameYear(site, hours, year.site, year.hours)) {
            // The same year converted before: it is taken as it is.
            hw1 = target.string();
            return true;
        }
        pop.CloseUp(true);
        const std::string what = readable ? " (" + Trim(site.city) + ", " + Trim(site.location) +
                                                " " + Trim(site.dataType) + ")"
                                          : "";
        if (Host().MsgBox("The Weather folder already holds another year named " + name + what +
                              ".\nReplace it with the year converted from " + epw + "?",
                          vbYesNo | vbQuestion | vbDefaultButton2, "Select City") != vbYes)
            return false;
        show("Converting " + epw + ", please wait...", 5);
    }
    try {
        fs::create_directories(folder, ec);
        // Written whole through a temporary of its own beside it: a failure leaves what was
        // there, and a year another import wrote meanwhile under the name is kept (refused
        // here) rather than silently replaced.
        if (shown.empty())
            items::WriteNewSimWeatherFile(target.string(), year.site, year.hours);
        else
            items::ReplaceSimWeatherFile(target.string(), shown, year.site, year.hours);
    } catch (const RuntimeError& e) {
        pop.CloseUp(true);
        Host().MsgBox("The converted year could not be written to " + target.string() + ":\n" +
                          e.Description(),
                      vbExclamation, "Error Opening City File");
        return false;
    }
    hw1 = target.string();
    return true;
}

std::string WeatherFileFilter() {
    std::string shown, patterns;
    for (const WeatherFileEnding& e : kWeatherFileEndings) {
        shown += (shown.empty() ? "*" : ";*") + std::string(e.ending);
        for (const std::string& ending : {LCase(e.ending), UCase(e.ending)})
            patterns += (patterns.empty() ? "*" : ";*") + ending;
    }
    return "Weather Files (" + shown + ")|" + patterns;
}

bool IsEpwPath(const std::string& path) {
    const std::string name = LCase(fs::path(path).filename().string());
    for (const WeatherFileEnding& e : kWeatherFileEndings)
        if (e.epw && name.size() > std::string_view(e.ending).size() && name.ends_with(e.ending))
            return true;
    return false;
}

void frmWeather::cmdBrowse_Click() {
    CommonDialog& dlg = *CommonDialog1;
    dlg.CancelError = true;
    dlg.DialogTitle = "Select City";
    dlg.Flags = cdlOFNFileMustExist | cdlOFNPathMustExist | cdlOFNHideReadOnly;
    dlg.FileName.clear();
    dlg.Filter = WeatherFileFilter();
    dlg.FilterIndex = 1;
    dlg.InitDir = env_.lastBrowseFolder.empty() ? env_.weatherFolder : env_.lastBrowseFolder;
    dlg.HelpContext = 40500;
    app::frmPopup& pop = s_.Popup();
    // The editor stays shown but takes no input while the command runs: hiding a modal
    // window would end its modal showing.
    SetEnabled(false);
    auto giveBack = [&] {
        m_bReloading = false;
        SetEnabled(true);
    };
    auto show = [&](const std::string& text, int progress) {
        if (!text.empty()) pop.Text(text);
        if (!pop.IsLoaded()) pop.PopUp(nullptr);
        pop.lblText().SetCaption(pop.Text());
        if (progress >= 0) {
            pop.pbBar().SetVisible(true);
            pop.pbBar().Value(progress);
        } else {
            pop.pbBar().SetVisible(false);
        }
        pop.Window().Show();
    };
    auto hide = [&] { pop.Window().Hide(); };

    std::string chosen;
    try {
        for (;;) {
            dlg.FileName.clear();
            dlg.ShowOpen();
            chosen = dlg.FileName;
            // The next dialog opens where this file was chosen.
            env_.lastBrowseFolder = fs::path(chosen).parent_path().string();
            dlg.InitDir = env_.lastBrowseFolder;
            // A measured EPW year becomes a weather file of the installation first; one
            // refused (or not to replace another) sends the user back to the dialog.
            if (IsEpwPath(chosen)) {
                std::string converted;
                if (!ConvertEpwYear(chosen, converted, show)) {
                    pop.CloseUp(true);
                    continue;
                }
                chosen = converted;
            }
            show("Validating " + chosen + ", please wait...", 15);
            if (wthIO_->ValidateSimFile(chosen)) break;
            pop.CloseUp(true);
            // Not a weather file this program reads: said, then the dialog again.
            Host().MsgBox(chosen +
                              " is not a weather file this program can read.\nChoose a "
                              "simulation weather file (.hw1) or an EPW weather year (.epw, or "
                              ".epw.gz compressed with gzip).",
                          vbExclamation, "Select City");
        }
    } catch (const RuntimeError& e) {
        pop.CloseUp(true);
        if (e.Number() != kErrCancel)
            Host().MsgBox("Unable to open city file", vbCritical, "Error Opening City File");
        giveBack();
        return;
    }

    m_bReloading = true;
    bool replaced = false;
    if (!SaveWeather()) {
        // The OK routine said why; nothing of the file was touched.
        pop.CloseUp(true);
        giveBack();
        return;
    }
    try {
        Pause(2);
        hide();
        show(chosen + " validated.", 33);
        Pause(2);
        hide();
        show("Please wait while the new Weather Simulation file is being updated...", 50);
        ReplaceHourlyFile(chosen);
        {
            std::error_code ec;
            replaced =
                hourlySwap_ != nullptr || !fs::equivalent(chosen, wthIO_->SimHourlyFileName(), ec);
        }
        hide();
        show({}, 66);
        Pause(2);
        hide();
        show("Performing calculations, please wait...", 75);
        Pause(1);
        if (!wthIO_->RecalcSimulationWeather())
            Raise(errInvalidProcCall, "The new simulation weather could not be calculated.",
                  "frmWeather.cmdBrowse_Click");
        hide();
        show({}, 90);
        Pause(2);
        hide();
        if (!wthIO_->Load(items::WeatherData::kSimulation, 4))
            Raise(errInvalidProcCall, "The simulation weather could not be read.",
                  "frmWeather.cmdBrowse_Click");
        wthIO_->SetSimCitySelected(true);
        if (!wthIO_->Save(items::WeatherData::kSimulation))
            Raise(errInvalidProcCall, "The simulation weather could not be saved.",
                  "frmWeather.cmdBrowse_Click");
        // Saved: the results of the old weather are marked out of date; its file can go.
        if (const std::shared_ptr<HourlyFileSwap> swap = std::move(hourlySwap_)) swap->DropOld();
        replaced = false;
        // Success is told only once everything above has worked.
        show("The new Weather Simulation file has been successfully updated.", 100);
        Pause(2);
        hide();
        show(
            "Please wait while the Weather form is being reloaded, this will take only a few "
            "seconds...",
            -1);
        Pause(2);
    } catch (const RuntimeError&) {
        // The old weather stays whole with the results calculated from it: its file goes
        // back, and the editor takes the stored weather again.
        if (replaced) {
            PutBackHourlyFile();
            (void)wthIO_->Load(items::WeatherData::kSimulation, 4);
        }
        pop.CloseUp(true);
        Host().MsgBox("Unable to open city file", vbCritical, "Error Opening City File");
        giveBack();
        return;
    }
    m_bReloading = false;
    m_bReloadRequested = true;
    // The rebuilt editor opens where the user was, not on its first tab.
    env_.reopenTab = SSTab1->Tab();
    SetEnabled(true);
    Unload();
    pop.CloseUp(true);
}

}  // namespace m44::editors
