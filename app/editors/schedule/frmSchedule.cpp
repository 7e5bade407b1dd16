// The schedule editor's controls, tabs, profiles, assignment palette and the copy of the
// controls into the item on OK.
#include "app/editors/schedule/frmSchedule.h"

#include <utility>

#include "app/core/AppState.h"
#include "app/editors/common/Try.h"
#include "app/editors/envelope/frmShade.h"
#include "app/input/InputServices.h"
#include "app/input/UnitServices.h"
#include "platform/forms/ScheduleControls.h"
#include "platform/items/ScheduleData.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::editors {

using namespace forms;
using items::ScheduleData;

namespace {
const ElementKind kScheduleKind{
    "frmSchedule",
    "Schedule Properties - [",
    8,
    "Sche",
    "Failed to load the schedule",
    "Could not save the Schedule.\r\nThe most likely reason for this type of failure is a name "
    "conflict with an existing schedule. Try changing its name.",
    kScheduleGridIncomplete,
    "Giving up on saving this schedule",
    102000};

// Profile names are limited to the width of an item name.
constexpr size_t kProfileNameWidth = 30;

}  // namespace

frmSchedule::frmSchedule(qzt::AppState& s) : ElementEditor(s, kScheduleKind) {
    DeclareControls();
    WireFrame();
    WireEvents();
}

frmSchedule::~frmSchedule() = default;

ScheduleData* frmSchedule::DataObject() const { return static_cast<ScheduleData*>(object_.get()); }

void frmSchedule::DeclareControls() {
    Caption("Schedules").ClientSize(7620, 5580).BorderStyle(3);
    SSTab1 = &Add<TabbedDialog>("SSTab1", 60, 60, 7500, 4920, 3);
    SSTab1->TabsPerRow(3);
    SSTab1->TabCaption(0, "&Schedule Type");
    SSTab1->TabCaption(1, " &Hourly Profiles");
    SSTab1->TabCaption(2, "&Assignments");
    // The frames lie over the tab control rather than on its pages: the assignments tab
    // shows the profiles' frame together with the grid's.
    Frame0 = &Add<Frame>("Frame0", 120, 360, 7380, 4560);
    Frame1 = &Add<Frame>("Frame1", 120, 360, 7380, 4560);
    Frame2 = &Add<Frame>("Frame2", 120, 360, 4440, 4560);
    for (Frame* f : {Frame0, Frame1, Frame2}) f->BorderStyle(0);

    Add<Label>("lblName", 240, 360, 1800, 255).In(*Frame0).Caption("Schedule Name:");
    txtName = &Add<TextBox>("txtName", 2100, 330, 3600, 285).In(*Frame0);
    txtName->MaxLength(30);
    Add<Label>("lblType", 240, 900, 1800, 255).In(*Frame0).Caption("Schedule Type:");
    optType = &AddArray<OptionButton>("optType");
    const char* types[] = {"Fractional ", "Fan/Thermostat", "Utility Rate Time-of-Day"};
    for (int k = 0; k < 3; ++k)
        optType->Add(k, 2100, 900 + 420 * k, 2700, 300).In(*Frame0).Caption(types[k]);
    Add<Label>("lblFractionalNote", 4860, 900, 2400, 1800)
        .In(*Frame0)
        .Caption(
            "(People, Lighting, Equipment, Misc. Sensible, Misc. Latent, Ventilation "
            "Airflow, Domestic Hot Water, Misc. Electric, Misc Fuel)")
        .WordWrap(true);

    Add<Label>("lblProfile", 120, 120, 720, 255).In(*Frame1).Caption("Profile:");
    cmbProfile = &Add<ComboBox>("cmbProfile", 900, 90, 3300, 315).In(*Frame1);
    for (int i = 1; i <= 8; ++i) cmbProfile->AddItem("Profile" + std::to_string(i));
    Add<Label>("lblProfileNote", 120, 1200, 4200, 2000)
        .In(*Frame1)
        .Caption(
            "Choose a profile from the dropdown list and edit it by dragging the bars with "
            "the mouse, by using the arrow keys, or by entering data in the text fields "
            "directly.  Navigate between profiles with the Tab key: navigate within a "
            "profile with the arrow keys.")
        .WordWrap(true);
    Profile1 = &AddArray<TirvelX>("Profile1");
    for (int i = 0; i < 8; ++i) {
        const int left = i % 2 == 0 ? 4560 : 6000;
        const int top = 240 + 1080 * (i / 2);
        TirvelX& p = Profile1->Add(i, left, top, TirvelX::kThumbWidth, TirvelX::kThumbHeight);
        p.In(*Frame1);
        p.Caption("Profile" + std::to_string(i + 1));
    }

    Mavrel1 = &Add<MavrelX>("Mavrel1", 120, 120, 4212, 3372).In(*Frame2);
    Add<Label>("lblGridNote", 120, 3600, 4200, 840)
        .In(*Frame2)
        .Caption(
            "Use the mouse or the arrow keys to select a block of cells and press a number "
            "key or click a profile to assign it to those days/months.")
        .WordWrap(true);
    DeclareButtons(3360, 5100, false);
}

void frmSchedule::WireEvents() {
    OnLoad.Connect([this] {
        for (Frame* f : {Frame0, Frame1, Frame2}) f->Move(120, 360);
    });
    SSTab1->OnTabClick.Connect([this](int) { TabChange(); });
    for (int k = 0; k < 3; ++k) {
        OptionButton& o = (*optType)[k];
        o.OnClick.Connect([this, k] { TypeClick(k); });
        o.OnGotFocus.Connect([this] { Status("Ready"); });
    }
    cmbProfile->OnDropDown.Connect([this] { FillProfileList(); });
    cmbProfile->OnGotFocus.Connect([this] {
        leftListByKey_ = false;
        renamed_ = -1;
    });
    cmbProfile->OnLostFocus.Connect([this] {
        renamed_ = -1;
        leftListByKey_ = TabMovingFocus() || ShiftTabMovingFocus();
        ProfileListLeft();
    });
    cmbProfile->OnClick.Connect([this] {
        if (pickingProfile_ || ActiveControl() != cmbProfile || cmbProfile->ListIndex() < 0) return;
        UndoRenameTo(cmbProfile->ListIndex());
        Try([&] { (*Profile1)[cmbProfile->ListIndex()].Enlarge(); });
    });
    cmbProfile->OnKeyPress.Connect([this](int& key) { ProfileNameKey(key); });
    cmbProfile->OnChange.Connect([this] { ProfileNameChange(); });
    for (int i = 0; i < 8; ++i) {
        TirvelX& p = (*Profile1)[i];
        p.OnGotFocus.Connect([this, i] {
            const bool fromList = std::exchange(leftListByKey_, false);
            if (SSTab1->Tab() != 1) return;
            const bool byKey = TabMovingFocus() || ShiftTabMovingFocus();
            // Tab out of the list goes into the profile it names (the one enlarged), so that
            // a profile picked there, by a click or by its name typed, is the one edited.
            if (fromList && byKey && m_nCurrentProfile >= 0 && m_nCurrentProfile != i) {
                TirvelX& named = (*Profile1)[m_nCurrentProfile];
                if (named.DisplayState() == 0) {
                    MoveFocus(&named);
                    return;
                }
            }
            // Selected in code: its Click enlarges nothing, since the list has no focus.
            Try([&] { cmbProfile->ListIndex(i); });
            // Tab moves the enlarged profile along: the large chart shows the profile the
            // list names, not the one left behind. (A click enlarges what it clicks.)
            for (int j = 0; byKey && j < 8; ++j) {
                TirvelX& other = (*Profile1)[j];
                if (j == i || other.DisplayState() != 0) continue;
                Try([&] {
                    other.Shrink();
                    (*Profile1)[i].Enlarge();
                });
                break;
            }
            m_nCurrentProfile = i;
        });
        p.ThumbnailClicked.Connect([this, i] {
            TirvelX& q = (*Profile1)[i];
            if (SSTab1->Tab() == 1 && q.DisplayState() == 1) q.Enlarge();
        });
        p.SizeChanged.Connect([this, i](bool small) { SizeChanged(i, small); });
        p.PlaceRequest.Connect([this, i] { PlaceEnlarged(i); });
        p.Resizing.Connect([this, i] {
            TirvelX& q = (*Profile1)[i];
            if (q.DisplayState() == 0) {
                m_nZoomWidth = q.Width();
                m_nZoomHeight = q.Height();
            }
        });
        p.Resized.Connect([this, i](int, int) {
            m_nZoomWidth = (*Profile1)[i].Width();
            m_nZoomHeight = (*Profile1)[i].Height();
        });
        p.ProfileClicked.Connect([this, i] {
            if (SSTab1->Tab() == 2) Try([&] { Mavrel1->CurrentProfile(i + 1); });
        });
    }
}

void frmSchedule::BeforeActivation() {
    TabChange();
    Status("Ready");
    for (int i = 0; i < 8; ++i) {
        m_ThumbPlace[static_cast<size_t>(i)] = 4560 + (i % 2) * 1440;
        m_ThumbPlace[static_cast<size_t>(i + 8)] = 240 + 1080 * (i / 2);
    }
    // The places recorded are those of the small profiles.
    for (int i = 0; i < 8; ++i) {
        TirvelX& p = (*Profile1)[i];
        if (p.DisplayState() == 1) {
            m_ThumbPlace[static_cast<size_t>(i)] = p.Left();
            m_ThumbPlace[static_cast<size_t>(i + 8)] = p.Top();
        }
    }
    m_nZoomWidth = 4300;
    m_nZoomHeight = 3500;
}

void frmSchedule::AfterActivation() { m_nCurrentProfile = -1; }

bool frmSchedule::AcceptObject(std::unique_ptr<items::InputDataObject>& object) {
    if (!dynamic_cast<ScheduleData*>(object.get())) return false;
    object_ = std::move(object);
    return true;
}

void frmSchedule::MakeWorkingCopy() {
    m_ScheduleStruct = DataObject()->Clone();
    ConnectEvents(*m_ScheduleStruct);
}

void frmSchedule::LoadControls(int tab) {
    if (!DataReady()) return;
    MousePointerScope busy(s_.host.Screen());
    if (m_nTabFilled[0] == 0) {
        const ScheduleData& item = *DataObject();
        const ScheduleData& w = *m_ScheduleStruct;
        txtName->Text(Trim(item.Name()));
        shownType_ = -1;
        keptValues_ = {};
        // The periods by the names the rates and their bills give them.
        for (int i = 0; i < 8; ++i)
            (*Profile1)[i].PeriodNames({"Peak", "Mid-Peak", "Normal Peak", "Off-Peak"});
        // The type's option and the profiles' modes are indexed by its code.
        const int type = static_cast<int>(ToStored(item.ScheduleType()));
        (*optType)[type].Value(true);
        TypeClick(type);
        for (int i = 0; i < 8; ++i) {
            TirvelX& p = (*Profile1)[i];
            p.Caption(w.ProfileName(i + 1));
            p.ScheduleType(type);
            for (int h = 0; h < 24; ++h) p.HourValue(h, w.HourlyValue(i + 1, h));
        }
        FillProfileList();
        if (s_.QZTMode != -1) Mavrel1->EnergyAnalysisMode(false);
        for (int m = 1; m <= 12; ++m)
            for (int d = 0; d <= 8; ++d) Mavrel1->Cell(d, m, w.Assignment(m, d));
    }
    m_nTabFilled[static_cast<size_t>(tab)] = 128;
}

void frmSchedule::TabChange() {
    const int t = SSTab1->Tab();
    Try([&] { LoadControls(t); });
    long help = 0;
    switch (t) {
        case 0:
            Frame1->SetVisible(false);
            Frame2->SetVisible(false);
            Frame0->SetVisible(true);
            // The frames lie over the tab control: the shown one must be in front of it,
            // or the tab control takes its clicks.
            Frame0->ZOrder(0);
            SSTab1->SetHelpContextID(102100);
            return;
        case 1:
            Frame0->SetVisible(false);
            Frame1->SetVisible(true);
            Frame2->SetVisible(false);
            Frame1->ZOrder(0);
            ShowProfileListControls(true);
            cmbProfile->SetEnabled(true);
            for (int i = 0; i < 8; ++i) {
                TirvelX& p = (*Profile1)[i];
                p.BeginEditing();
                p.ThumbnailMode(true);
                p.Shrink();
            }
            help = 102200;
            break;
        case 2:
            Frame0->SetVisible(false);
            Frame1->SetVisible(true);
            Frame2->SetVisible(true);
            // The grid lies over the left half of the profiles' frame, whose list and notes
            // belong to the profiles tab alone.
            Frame1->ZOrder(0);
            Frame2->ZOrder(0);
            ShowProfileListControls(false);
            cmbProfile->SetEnabled(false);
            for (int i = 0; i < 8; ++i) {
                TirvelX& p = (*Profile1)[i];
                p.EndEditing();
                p.ThumbnailMode(false);
                if (p.DisplayState() != 1) p.Shrink();
            }
            help = 102300;
            break;
        default:
            return;
    }
    SSTab1->SetHelpContextID(help);
    Frame1->SetHelpContextID(help);
}

void frmSchedule::ShowProfileListControls(bool show) {
    for (const char* name : {"lblProfile", "cmbProfile", "lblProfileNote"})
        if (Control* c = Find(name)) c->SetVisible(show);
}

void frmSchedule::TypeClick(int k) {
    // The item receives the type at OK only.
    const int was = shownType_;
    shownType_ = k;
    if (was < 0 || was == k) {
        for (int i = 0; i < 8; ++i) (*Profile1)[i].ScheduleType(k);
    } else {
        // The user's switch: the type left keeps its values for the way back.
        auto& left = keptValues_[static_cast<size_t>(was)].emplace();
        for (int i = 0; i < 8; ++i)
            for (int h = 0; h < 24; ++h)
                left[static_cast<size_t>(i)][static_cast<size_t>(h)] = (*Profile1)[i].HourValue(h);
        const auto& back = keptValues_[static_cast<size_t>(k)];
        // A new schedule made time-of-day bills nothing at a peak price until the user draws
        // the peak hours: every hour of every profile starts off-peak. (A stored schedule's
        // hours keep the nearest value the type allows.)
        const bool newTimeOfDay = k == 2 && !back && DataObject()->Index() == 0;
        for (int i = 0; i < 8; ++i) {
            TirvelX& p = (*Profile1)[i];
            p.ScheduleType(k);
            for (int h = 0; h < 24; ++h) {
                if (back)
                    p.HourValue(h, (*back)[static_cast<size_t>(i)][static_cast<size_t>(h)]);
                else if (newTimeOfDay)
                    p.HourValue(h, 4);
            }
        }
    }
    // The list of fractional uses belongs beside the fractional type only.
    if (Control* note = Find("lblFractionalNote")) note->SetVisible(k == 0);
}

std::string frmSchedule::ProfileEntry(int i) const {
    std::string c = Trim((*Profile1)[i].Caption());
    if (c != "Profile" + std::to_string(i + 1)) c = c.size() > 2 ? c.substr(2) : std::string();
    return c;
}

void frmSchedule::FillProfileList() {
    // The list still names the profile shown once refilled, whether it was picked or typed.
    const int keep = cmbProfile->ListIndex();
    cmbProfile->Clear();
    for (int i = 0; i < 8; ++i) cmbProfile->AddItem(ProfileEntry(i));
    if (keep >= 0 && keep == m_nCurrentProfile) {
        pickingProfile_ = true;
        Try([&] { cmbProfile->ListIndex(keep); });
        pickingProfile_ = false;
    }
}

// The profile whose name `typed` is (without regard to case), -1 none; with `whole` false, a
// name that another profile's longer name begins with is not yet that profile, as its user
// may still be typing the longer one.
int frmSchedule::ProfileNamed(const std::string& typed, bool whole) const {
    int named = -1;
    for (int i = 0; i < 8; ++i) {
        const std::string entry = ProfileEntry(i);
        if (TextEquals(entry, typed)) {
            if (named < 0) named = i;
        } else if (!whole && entry.size() > typed.size() &&
                   TextEquals(entry.substr(0, typed.size()), typed)) {
            return -1;
        }
    }
    return named;
}

bool frmSchedule::AProfileBeginsWith(const std::string& typed) const {
    for (int i = 0; i < 8; ++i) {
        const std::string entry = ProfileEntry(i);
        if (entry.size() >= typed.size() && TextEquals(entry.substr(0, typed.size()), typed))
            return true;
    }
    return false;
}

// Picks profile `i` as a click on its entry does: the list shows its name as it is written
// and the profile is enlarged, its name unchanged.
void frmSchedule::PickProfile(int i) {
    pickingProfile_ = true;
    Try([&] {
        cmbProfile->Text(ProfileEntry(i));
        cmbProfile->ListIndex(i);
        // The caret stays after the name, where the typing left it.
        cmbProfile->SetSelStart(static_cast<int>(cmbProfile->Text().size()));
    });
    pickingProfile_ = false;
    if (m_nCurrentProfile != i) Try([&] { (*Profile1)[i].Enlarge(); });
}

// Leaving the list with no profile chosen: a part of a name, which named none, is taken
// away.
void frmSchedule::ProfileListLeft() {
    if (m_nCurrentProfile == -1 && ProfileNamed(cmbProfile->Text(), true) < 0) cmbProfile->Text("");
    FillProfileList();
}

void frmSchedule::ProfileNameKey(int& keyAscii) {
    if (keyAscii < 32 || cmbProfile->SelLength() > 0) return;
    if (cmbProfile->Text().size() + 1 > kProfileNameWidth) {
        keyAscii = 0;
        s_.host.Beep();
    }
}

void frmSchedule::ProfileNameChange() {
    if (pickingProfile_) return;
    const std::string text = cmbProfile->Text();
    if (m_nCurrentProfile == -1) {
        if (text.empty()) return;
        // With no profile chosen, typing names one: the keys of a profile's name lead to it
        // and its whole name picks it, as a click on its entry would.
        if (const int named = ProfileNamed(text, false); named >= 0) {
            PickProfile(named);
            return;
        }
        if (AProfileBeginsWith(text)) return;
        s_.host.MsgBox(kChooseProfileFirst, vbExclamation);
        cmbProfile->Text("");
        return;
    }
    const int k = m_nCurrentProfile;
    TirvelX& p = (*Profile1)[k];
    if (renamed_ != k) {
        renamed_ = k;
        renamedFrom_ = p.Caption();
    }
    const double first = text.empty() ? 0 : app::ParseNumber(text.substr(0, 1));
    if (first == k + 1)
        p.Caption(text);
    else
        p.Caption(std::to_string(k + 1) + ":" + text);
}

// Profile `picked`, taken from the list by its name typed: the profile the typing renamed on
// the way, which now bears that name too, gets its own name back (a typed name of another
// profile goes to that profile and renames nothing).
void frmSchedule::UndoRenameTo(int picked) {
    if (renamed_ < 0 || renamed_ == picked) return;
    if (TextEquals(ProfileEntry(renamed_), ProfileEntry(picked)))
        (*Profile1)[renamed_].Caption(renamedFrom_);
    renamed_ = -1;
}

void frmSchedule::SizeChanged(int i, bool small) {
    TirvelX& p = (*Profile1)[i];
    if (!small) {
        // One profile is enlarged at a time: the one enlarged before goes back to its small
        // place (taking what was typed into it), or it would lie hidden under this one with
        // its thumbnail gone.
        for (int j = 0; j < 8; ++j) {
            TirvelX& other = (*Profile1)[j];
            if (j != i && other.DisplayState() == 0) other.Shrink();
        }
        m_nCurrentProfile = i;
        p.ZOrder(0);
        p.Move(0, 610, m_nZoomWidth, m_nZoomHeight);
        return;
    }
    m_nCurrentProfile = -1;
    if (p.DisplayState() == 0) {
        m_nZoomWidth = p.Width();
        m_nZoomHeight = p.Height();
    }
    p.Move(m_ThumbPlace[static_cast<size_t>(i)], m_ThumbPlace[static_cast<size_t>(i + 8)],
           p.ThumbnailWidth(), p.ThumbnailHeight());
}

void frmSchedule::PlaceEnlarged(int i) { (*Profile1)[i].Move(0, 610, m_nZoomWidth, m_nZoomHeight); }

bool frmSchedule::CheckBetweenFields() { return Mavrel1->AllCellsFilled(); }

void frmSchedule::StoreControls() {
    ScheduleData& w = *m_ScheduleStruct;
    w.SetName(txtName->Text());
    for (int k = 0; k < 3; ++k)
        if ((*optType)[k].Value()) {
            w.SetScheduleType(KindFromStored<ScheduleKind>(k));
            break;
        }
    for (int i = 0; i < 8; ++i) {
        TirvelX& p = (*Profile1)[i];
        // OK takes an hour's value still being typed, as leaving the profile does.
        p.TakeEntry();
        w.SetProfileName(i + 1, p.Caption());
        for (int h = 0; h < 24; ++h)
            w.SetHourlyValue(i + 1, h, static_cast<std::int16_t>(p.HourValue(h)));
    }
    for (int d = 0; d <= 8; ++d)
        for (int m = 1; m <= 12; ++m) w.SetAssignment(m, d, Mavrel1->Cell(d, m));
    auto copy = w.Clone();
    ConnectEvents(*copy);
    object_ = std::move(copy);
}

int frmSchedule::SaveItem() { return DataObject()->Save() ? 0 : 1; }

void frmSchedule::TellOpener(IChildEditorCallbacks& opener, const std::string& name,
                             std::int16_t /*index*/) {
    opener.ScheduleDone(name, name.empty());
}

void frmSchedule::StoreName(const std::string& text) {
    if (in_.g_bEventsEnabled) DataObject()->SetName(text);
}

std::string frmSchedule::CaptionName() const {
    return m_nTabFilled[0] != 0 ? txtName->Text() : DataObject()->Name();
}

}  // namespace m44::editors
