// The progress window: its controls, the run of each calculation object, the decoder of the
// thirteen progress commands and Cancel.
#include "app/sim_progress/frmProgress.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/items/KindLabels.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/items/plant/PlantKinds.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt {

using namespace forms;

namespace {
constexpr int vbFixedSingle = 1;

struct KnownClass {
    const char* name;
    const char* keyword;
};
// The five calculation classes, in the order they are tested.
constexpr KnownClass kClasses[] = {{"CDesignLoad", "SYSTEMLOADS"},
                                   {"CAirSysAnnual", "SYSTEMSIMULATION"},
                                   {"CPltDesignLoad", "PLANTLOADS"},
                                   {"cPltSimController", "PLANTSIMULATION"},
                                   {"cBldSimController", "BUILDINGSIMULATION"}};

// The payload as a 32-bit integer; none when it is not a whole number that fits.
std::optional<long> IntegerOf(const std::string& payload) {
    const std::string t = Trim(payload);
    if (t.empty()) return std::nullopt;
    std::size_t at = 0;
    if (t[0] == '-' || t[0] == '+') at = 1;
    if (at == t.size()) return std::nullopt;
    long long v = 0;
    for (std::size_t i = at; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return std::nullopt;
        v = v * 10 + (t[i] - '0');
        if (v > 2147483648LL) return std::nullopt;
    }
    if (t[0] == '-') v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<long>(v);
}
}  // namespace

long frmProgress::Sink::SetText(const std::string& message) {
    if (!form->IsLoaded()) form->Load();
    form->Text1.Text(message);
    return 1;
}

frmProgress::frmProgress(UiHost& host)
    : Form(host, "frmProgress"),
      lblStep1(Add<Label>("lblStep1", 1320, 120, 2895, 255)),
      lblStep2(Add<Label>("lblStep2", 1620, 840, 2892, 252)),
      lblStep3(Add<Label>("lblStep3", 1620, 1080, 2952, 252)),
      lblName(Add<Label>("lblName", 60, 600, 4032, 252)),
      lblType(Add<Label>("lblType", 60, 1080, 4032, 252)),
      lblClass(Add<Label>("lblClass", 60, 840, 4032, 252)),
      Label1(Add<Label>("Label1", 1800, 600, 915, 255)),
      lblCurrentNumber(Add<Label>("lblCurrentNumber", 2820, 600, 555, 255)),
      lblNumber(Add<Label>("lblNumber", 3480, 600, 675, 255)),
      lblSubObject(Add<Label>("lblSubObject", 60, 0, 3852, 252)),
      pbarObjects(Add<ProgressBar>("pbarObjects", 60, 1320, 3950, 255)),
      pbarSubObject(Add<ProgressBar>("pbarSubObject", 60, 240, 3950, 255)),
      cmdCancel(Add<CommandButton>("cmdCancel", 2100, 3360, 1452, 492)),
      Text1(Add<TextBox>("Text1", 60, 120, 975, 288)) {
    auto& optFocusTrap = Add<OptionButton>("optFocusTrap", 2460, 3480, 552, 252);
    auto& Frame1 = Add<Frame>("Frame1", 720, 1440, 4092, 1692);
    Caption("Calculation In Progress").ClientSize(5655, 3960).BorderStyle(vbFixedSingle);
    ControlBox(false);
    Frame1.Caption("");
    for (Control* c : std::initializer_list<Control*>{&lblSubObject, &pbarSubObject, &lblName,
                                                      &lblClass, &lblType, &pbarObjects})
        c->SetContainer(&Frame1);
    Text1.Text("Text1").Visible(false);
    lblStep1.Caption("Space Load Calculations").FontBold(true);
    lblStep1.Alignment(2);
    Label1.Caption("System  ");
    lblCurrentNumber.Caption("1 of");
    lblNumber.Caption("Label2");
    lblStep2.Caption("Airflow Sizing Calculations");
    lblStep3.Caption("Coil Sizing Calculations");
    lblSubObject.Caption("All Spaces in All Zones:");
    lblName.Caption("System Name:");
    lblClass.Caption("System Class:");
    lblType.Caption("System Type:");
    pbarObjects.Min(0).Max(100);
    pbarSubObject.Min(0).Max(100);
    cmdCancel.Caption("&Cancel").Cancel(true);
    optFocusTrap.Caption("Option1");
    optFocusTrap.SetTabIndex(0);
    cmdCancel.SetTabIndex(1);
    m_sink.form = this;
    OnLoad.Connect([this] { FormLoad(); });
    Text1.OnChange.Connect([this] { Text1Change(); });
    cmdCancel.OnClick.Connect([this] { CancelClick(); });
}

frmProgress::~frmProgress() = default;

void frmProgress::FormLoad() {
    Move(static_cast<int>(Host().Screen().Width() / 2.0f - Width() / 2.0f),
         static_cast<int>(Host().Screen().Height() / 2.0f - Height() / 2.0f));
    // A fresh window: every counter, flag and error from its last life is gone.
    m_nKind = m_nObjectCount = m_nItemCount = m_nObjectIndex = m_nItemIndex = 0;
    m_objToCalculate = nullptr;
    m_bCancelled = false;
    m_lErrorNumber = 0;
    m_sErrorDescription.clear();
    m_bShown = false;
    m_obMonitor = std::make_unique<CProgressMonitor>();
    KeyPreview(true);
    SetReConfigure(true);
}

std::optional<bool> frmProgress::Calculate(simcontrol::ICalculation& objToCalculate) {
    if (!IsLoaded()) Load();
    if (!m_bShown) {
        Show(vbModeless);
        m_bShown = true;
    }
    const std::string name = objToCalculate.ClassName();
    if (m_bReConfigure) {
        for (const auto& k : kClasses)
            if (name == k.name) {
                Text1.Text(m_obMonitor->GetCommandString(1) + k.keyword);
                break;
            }
        Refresh();
    }
    m_objToCalculate = &objToCalculate;
    for (const auto& k : kClasses) {
        if (name != k.name) continue;
        const auto link =
            objToCalculate.OnError().Connect([this](const ErrorEventArgs& e) { OnCalcError(e); });
        bool ok = false;
        try {
            ok = objToCalculate.Calculate();
        } catch (...) {
            objToCalculate.OnError().Disconnect(link);
            throw;
        }
        objToCalculate.OnError().Disconnect(link);
        return ok;
    }
    return std::nullopt;
}

void frmProgress::OnCalcError(const ErrorEventArgs& e) {
    m_lErrorNumber = e.Number;
    m_sErrorDescription = e.Description + " in " + e.ClassName + " " + e.Method;
}

void frmProgress::CancelClick() {
    m_bCancelled = true;
    // Before any object has run there is nothing to stop.
    if (m_objToCalculate) m_objToCalculate->StopCalculations();
    Hide();
}

void frmProgress::SetBar(ProgressBar& bar, long index, long count) {
    if (count == 0) return;
    const float v = static_cast<float>(static_cast<double>(index) / count * 100.0);
    bar.Value(static_cast<int>(std::lround(std::clamp(v, 0.0f, 100.0f))));
}

void frmProgress::Text1Change() {
    const std::string t = Text1.Text();
    if (t.empty()) return;
    const std::string code = t.substr(0, 2);
    const std::string payload = t.size() > 2 ? t.substr(2) : std::string();
    if (code.size() != 2 || code[0] != '%') return;
    const int n = static_cast<unsigned char>(code[1]) - 65;
    const auto number = IntegerOf(payload);
    const bool system = m_nKind == 0 || m_nKind == 2;
    const bool plant = m_nKind == 1 || m_nKind == 3;
    switch (n) {
        case 0:
            Caption(payload);
            Refresh();
            break;
        case 1: {
            struct KindRow {
                const char* keyword;
                long kind;
                const char* step1;
                const char* task;
                const char* word;
            };
            static const KindRow rows[] = {
                {"SYSTEMLOADS", 0, "System Design Calculations", "Task 1 of 3: Space Loads",
                 "System"},
                {"PLANTLOADS", 1, "Plant Design Calculations", "Task 1 of 1: Sizing Plant",
                 "Plant"},
                {"SYSTEMSIMULATION", 2, "Air System Simulations", "Task 1 of 2: Space Loads",
                 "System"},
                {"PLANTSIMULATION", 3, "Plant Simulations",
                 "Task 1 of 2: Assembling Coil Load Profile", "Plant"},
                {"BUILDINGSIMULATION", 4, "Building Simulations",
                 "Task 1 of 2: Assembling Energy Use Profiles", "Building"}};
            const std::string key = UCase(payload);
            for (const auto& r : rows)
                if (key == r.keyword) {
                    m_nKind = r.kind;
                    lblStep1.Caption(r.step1);
                    lblSubObject.Caption(r.task);
                    Label1.Caption(r.word);
                    lblStep2.Caption("");
                    lblStep3.Caption("");
                }
            break;
        }
        case 2:
            if (system) {
                if (number) lblType.Caption("System Type: " + SystemTypeText(*number));
            } else {
                lblType.Caption("");
            }
            lblType.Refresh();
            break;
        case 3:
            if (system) {
                if (number) lblClass.Caption("System Class: " + SystemClassText(*number));
            } else if (plant) {
                if (number) lblClass.Caption("Plant Type: " + PlantTypeText(*number));
            } else {
                lblClass.Caption("");
            }
            lblClass.Refresh();
            break;
        case 4:
            lblName.Caption(std::string(system  ? "System Name: "
                                        : plant ? "Plant Name: "
                                                : "Building Name: ") +
                            payload);
            lblName.Refresh();
            break;
        case 5:
            ShowTaskCaption(payload);
            break;
        case 6:
            Caption(Caption());
            Host().DoEvents();
            if (number) {
                m_nObjectCount = *number;
                lblNumber.Caption(Trim(payload));
                m_nObjectIndex = 0;
                pbarObjects.Visible(m_nObjectCount > 1);
            }
            break;
        case 7:
            if (number) m_nItemCount = *number;
            break;
        case 8:
            if (number) {
                m_nObjectIndex = *number;
                SetBar(pbarObjects, m_nObjectIndex, m_nObjectCount);
                lblCurrentNumber.Caption(std::to_string(m_nObjectIndex + 1) + " of ");
                lblCurrentNumber.Refresh();
                m_nItemIndex = 0;
            }
            break;
        case 9:
            if (number) {
                m_nItemIndex = *number;
                SetBar(pbarSubObject, m_nItemIndex, m_nItemCount);
            }
            break;
        case 10:
            ++m_nObjectIndex;
            if (m_nObjectIndex <= m_nObjectCount) {
                SetBar(pbarObjects, m_nObjectIndex, m_nObjectCount);
                lblCurrentNumber.Caption(std::to_string(m_nObjectIndex + 1) + " of ");
                lblCurrentNumber.Refresh();
            }
            m_nItemIndex = 0;
            break;
        case 11:
            ++m_nItemIndex;
            SetBar(pbarSubObject, m_nItemIndex, m_nItemCount);
            break;
        case 12:
            Unload();
            return;
        default:
            break;
    }
    Text1.Text("");
}

void frmProgress::ShowTaskCaption(const std::string& sText) {
    m_nItemIndex = 0;
    const char c = sText.empty() ? '\0' : sText[0];
    const char* caption = nullptr;
    switch (m_nKind) {
        case 0:
            caption = c == '1'   ? "Task 1 of 3: Space Loads"
                      : c == '2' ? "Task 2 of 3: Airflow Sizing"
                      : c == '3' ? "Task 3 of 3: Coil Sizing"
                                 : nullptr;
            break;
        case 1:
            caption = "Task 1 of 1: Plant Sizing";
            break;
        case 2:
            caption = c == '1'   ? "Task 1 of 2: Annual Space Loads"
                      : c == '2' ? "Task 2 of 2: System Simulation"
                                 : nullptr;
            break;
        case 3:
            caption = c == '1'   ? "Task 1 of 2: Assembling Coil Load Profile"
                      : c == '2' ? "Task 2 of 2: Simulating Plant"
                                 : nullptr;
            break;
        case 4:
            caption = c == '1'   ? "Task 1 of 2: Assembling Energy Use Profiles"
                      : c == '2' ? "Task 2 of 2: Calculating Energy Costs"
                                 : nullptr;
            break;
    }
    if (caption) lblSubObject.Caption(caption);
    lblSubObject.Refresh();
    lblStep1.Refresh();
    lblStep2.Refresh();
    lblStep3.Refresh();
    Refresh();
}

namespace {
// The kinds as the progress window names them; the codes come as text through the progress
// protocol, and a code outside its set is named "unknown".
constexpr KindLabel<SystemType> kSystemTypeTexts[] = {
    {SystemType::SingleZoneCAV, "Single Zone CAV"},
    {SystemType::CAVTerminalReheat, "CAV with Terminal Reheat"},
    {SystemType::TwoDeckMultizone, "2-Deck Multizone"},
    {SystemType::ThreeDeckMultizone, "3-Deck Multizone"},
    {SystemType::DualDuctCAV, "Dual Duct CAV"},
    {SystemType::TemperingVentilation, "Tempering Ventilation"},
    {SystemType::FourPipeInduction, "Four Pipe Induction"},
    {SystemType::VAV, "VAV"},
    {SystemType::OneFanDualDuctVAV, "1-Fan Dual Duct VAV"},
    {SystemType::TwoFanDualDuctVAV, "2-Fan Dual Duct VAV"},
    {SystemType::VVT, "VVT"},
    {SystemType::PackagedDXFanCoil, "Packaged DX Fan Coil"},
    {SystemType::SplitDXFanCoil, "Split DX Fan Coil"},
    {SystemType::WaterSourceHeatPump, "Water Source Heat Pump"},
    {SystemType::TwoPipeFanCoil, "2-Pipe Fan Coil"},
    {SystemType::FourPipeFanCoil, "4-Pipe Fan Coil"},
    {SystemType::ConvectiveCoolingHeating, "Convective Cooling & Heating"}};
static_assert(KeysEveryMember(kSystemTypeTexts));

constexpr KindLabel<EquipmentClass> kClassTexts[] = {
    {EquipmentClass::Undefined, "Undefined"},
    {EquipmentClass::PackagedRooftop, "Packaged Rooftop Unit"},
    {EquipmentClass::PackagedVertical, "Packaged Vertical Unit"},
    {EquipmentClass::SplitAirHandler, "Split AHU"},
    {EquipmentClass::ChilledWaterAirHandler, "Chiller Water AHU"},
    {EquipmentClass::TerminalUnits, "Terminal Units"}};
static_assert(KeysEveryMember(kClassTexts));

constexpr KindLabel<PlantType> kPlantTypeTexts[] = {
    {PlantType::GenericChilledWater, "Chilled Water Plant"},
    {PlantType::GenericHotWater, "Hot Water Plant"},
    {PlantType::GenericSteam, "Steam Plant"},
    {PlantType::ChillerPlant, "Chiller Plant"},
    {PlantType::CoolStorage, "Cool Storage"},
    {PlantType::RemoteChilledWater, "Remote Chilled Water"},
    {PlantType::HotWaterBoiler, "Hot Water Boiler Plant"},
    {PlantType::SteamBoiler, "Steam Boiler Plant"},
    {PlantType::RemoteHotWater, "Remote Hot Water"},
    {PlantType::RemoteSteam, "Remote Steam"}};
static_assert(KeysEveryMember(kPlantTypeTexts));
}  // namespace

std::string frmProgress::SystemTypeText(long nType) {
    return LabelOf(kSystemTypeTexts, KindFromStored<SystemType>(nType), "Unknown type");
}

std::string frmProgress::SystemClassText(long nClass) {
    return LabelOf(kClassTexts, KindFromStored<EquipmentClass>(nClass), "unknown equipment class");
}

std::string frmProgress::PlantTypeText(long nType) {
    return LabelOf(kPlantTypeTexts, KindFromStored<PlantType>(nType), "Unknown Type");
}

ProgressWindow::ProgressWindow(UiHost& host) : host_(host) {}

ProgressWindow::~ProgressWindow() { Unload(); }

IProgressSink* ProgressWindow::ProgressTarget() {
    if (!form_) form_ = std::make_unique<frmProgress>(host_);
    if (!form_->IsLoaded()) form_->Load();
    return &form_->Text1Sink();
}

YieldHook ProgressWindow::DoEventsHook() {
    // A test of the real program may stretch each yield of a calculation (milliseconds in
    // M44K_TEST_CALCULATION_PAUSE_MS), so that a short run lasts long enough to be cancelled
    // by a user's input; the window takes input all the while.
    static const long pauseMs = [] {
        const char* v = std::getenv("M44K_TEST_CALCULATION_PAUSE_MS");
        return v ? std::clamp(std::atol(v), 0L, 60000L) : 0L;
    }();
    if (pauseMs <= 0) return [this] { host_.DoEvents(); };
    return [this] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(pauseMs);
        do {
            host_.DoEvents();
            if (form_ && form_->Cancelled()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (std::chrono::steady_clock::now() < until);
    };
}

std::optional<bool> ProgressWindow::Calculate(simcontrol::ICalculation& object) {
    ProgressTarget();
    return form_->Calculate(object);
}

void ProgressWindow::SetReConfigure(bool doIt) {
    ProgressTarget();
    form_->SetReConfigure(doIt);
}

void ProgressWindow::Unload() {
    if (form_ && form_->IsLoaded()) form_->Unload();
}

simcontrol::SimHost DesktopSimHost(UiHost& host, std::function<void(ProgressWindow&)> created) {
    simcontrol::SimHost h;
    h.messages = &host.Boxes();
    h.calculators = simcontrol::RealCalculators();
    h.progressWindow = [&host, created] {
        auto w = std::make_unique<ProgressWindow>(host);
        if (created) created(*w);
        return std::unique_ptr<simcontrol::IProgressWindow>(std::move(w));
    };
    return h;
}

}  // namespace m44::qzt
