// The psychrometric chart: axis limits from the state points, the set-up of the x-y chart, the
// ten relative-humidity curves at the site's pressure, the chain of state points and the
// title block; the picture goes to the viewer's slot only when all of it was drawn.
#include "app/reports/psychro/PsychroChart.h"

#include <algorithm>
#include <cmath>

#include "app/core/AppState.h"
#include "app/reports/CSysReports.h"
#include "app/reports/ReportText.h"
#include "app/reports/frmReport.h"
#include "platform/items/WeatherData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/psychro/CPsychrometrics.h"
#include "platform/report/Graphs.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt {

using namespace psychro;
using report::Missing;

namespace {

// BgrColor keeps blue in the high byte and red in the low byte, so 0x0080FF reads as red 255,
// green 128, blue 0. A literal written in the usual RGB order would swap red and blue.
constexpr report::BgrColor kBlue = 0xFF0000;    // RGB(0, 0, 255)
constexpr report::BgrColor kRed = 0x0000FF;     // RGB(255, 0, 0)
constexpr report::BgrColor kOrange = 0x0080FF;  // RGB(255, 128, 0): the humidity curves
constexpr report::BgrColor kWhite = 0xFFFFFF;
constexpr double kTrue = -1;
// The saturation function holds from -148 F to 392 F; the chart's axis stays inside.
constexpr double kLowestDb = -148, kHighestDb = 392;

// The dry bulb, humidity and airflow of each of the 18 state points.
struct StateRef {
    // Pointers to members let one loop read the same three values of any state as record.*s.db,
    // record.*s.sh and record.*s.cfm.
    float PsychroRecord::*db;
    float PsychroRecord::*sh;
    float PsychroRecord::*cfm;
};
// The three pointers of a row must belong to the same state, because the airflow of a row decides
// whether its dry bulb counts. The order of the rows does not affect the limits found from them.
constexpr StateRef kStates[] = {
    {&PsychroRecord::BypassDB, &PsychroRecord::BypassSH, &PsychroRecord::BypassCFM},
    {&PsychroRecord::ColdDuctDB, &PsychroRecord::ColdDuctSH, &PsychroRecord::ColdDuctCFM},
    {&PsychroRecord::CoolCoilDB, &PsychroRecord::CoolCoilSH, &PsychroRecord::CoolCoilCFM},
    {&PsychroRecord::DirectExhaustDB, &PsychroRecord::DirectExhaustSH,
     &PsychroRecord::DirectExhaustCFM},
    {&PsychroRecord::HeatCoilDB, &PsychroRecord::HeatCoilSH, &PsychroRecord::HeatCoilCFM},
    {&PsychroRecord::HotDuctDB, &PsychroRecord::HotDuctSH, &PsychroRecord::HotDuctCFM},
    {&PsychroRecord::HumidDB, &PsychroRecord::HumidSH, &PsychroRecord::HumidCFM},
    {&PsychroRecord::MixDB, &PsychroRecord::MixSH, &PsychroRecord::MixCFM},
    {&PsychroRecord::PlenumDB, &PsychroRecord::PlenumSH, &PsychroRecord::PlenumCFM},
    {&PsychroRecord::PrecoolDB, &PsychroRecord::PrecoolSH, &PsychroRecord::PrecoolCFM},
    {&PsychroRecord::PreheatDB, &PsychroRecord::PreheatSH, &PsychroRecord::PreheatCFM},
    {&PsychroRecord::ReturnDuctDB, &PsychroRecord::ReturnDuctSH, &PsychroRecord::ReturnDuctCFM},
    {&PsychroRecord::ReturnFanDB, &PsychroRecord::ReturnFanSH, &PsychroRecord::ReturnFanCFM},
    {&PsychroRecord::SupplyFan2DB, &PsychroRecord::SupplyFan2SH, &PsychroRecord::SupplyFan2CFM},
    {&PsychroRecord::SupplyFanDB, &PsychroRecord::SupplyFanSH, &PsychroRecord::SupplyFanCFM},
    {&PsychroRecord::VentDB, &PsychroRecord::VentSH, &PsychroRecord::VentCFM},
    {&PsychroRecord::VentRecDB, &PsychroRecord::VentRecSH, &PsychroRecord::VentRecCFM},
    {&PsychroRecord::ZoneDB, &PsychroRecord::ZoneSH, &PsychroRecord::ZoneCFM},
};

// The field list expands to one std::isfinite test per listed field, so a single NaN or infinity
// makes the record fail. A field left out of that list is not tested.
bool RecordIsFinite(const PsychroRecord& r) {
// Each expansion begins with &&, which is why the return expression needs the leading true.
#define M44_PSYCHRO_FINITE(T, N) &&std::isfinite(r.N)
    return true M44DL_SYS_PSYCHRO_FIELDS(M44_PSYCHRO_FINITE);
#undef M44_PSYCHRO_FINITE
}

// Builds the chain: numbered points in air-path order with their process lines.
class ChainBuilder {
  public:
    // Both arguments are kept as references, so the record and the air system must outlive the
    // builder.
    ChainBuilder(const PsychroRecord& r, const items::AirSystemData& a) : p_(r), a_(a) {}

    // The three sides must run in air-path order, since each continues from the prev_, count_ and
    // first_ left by the one before. The steps are moved out at the end, so a builder serves one
    // call.
    std::vector<ChainStep> Build() {
        IntakeSide();
        SupplySide();
        ReturnSide();
        return std::move(steps_);
    }

  private:
    struct State {
        double db, sh;
    };
    // Record fields are float; the chain works in double from here on.
    static State Of(float db, float sh) { return {db, sh}; }
    State Room() const { return Of(p_.ZoneDB, p_.ZoneSH); }
    State Fan() const { return Of(p_.SupplyFanDB, p_.SupplyFanSH); }
    State Mix() const { return Of(p_.MixDB, p_.MixSH); }

    // A numbered point; its process line goes back to `far` (the previous point unless
    // given) when `line` is true and there is a point before it.
    void Point(const char* label, float db, float sh, bool line = true,
               report::BgrColor color = kBlue, long style = 0,
               std::optional<State> far = std::nullopt) {
        ChainStep s;
        s.label = label;
        s.db = db;
        s.sh = sh;
        // The first numbered point has nothing to connect to, so its line is dropped even when the
        // caller asks for one. Its far end then holds the initial 0, 0 of prev_ and must not be
        // read as a state.
        s.line = line && count_ > 0;
        const State f = far.value_or(prev_);
        s.farDb = f.db;
        s.farSh = f.sh;
        s.color = color;
        s.style = style;
        steps_.push_back(s);
        ++count_;
        // Updated after the far end has been taken, so that the next point connects back to this
        // one, whether or not this one had a line.
        prev_ = Of(db, sh);
        // Kept so that ReturnSide can close the loop of a system without outdoor air.
        if (count_ == 1) first_ = prev_;
    }
    // Adds a process line without a number. It leaves count_, prev_ and first_ alone, so the next
    // Point still connects to the last numbered point.
    void Line(State near, State far, report::BgrColor color = kBlue, long style = 0) {
        ChainStep s;
        s.point = false;
        s.db = near.db;
        s.sh = near.sh;
        s.line = true;
        s.farDb = far.db;
        s.farSh = far.sh;
        s.color = color;
        s.style = style;
        steps_.push_back(s);
    }
    SystemType Type() const { return a_.General().SystemType(); }

    // Plots the air from outdoors to the last preheat position. A coil whose Position() is false
    // sits in the outdoor air stream and comes before the mixed air; one whose Position() is true
    // comes after it.
    void IntakeSide() {
        const bool outdoor = p_.VentCFM > 0.0f;
        if (outdoor) Point(". Outdoor Air", p_.VentDB, p_.VentSH, false);
        // A reclaim load of either sign gives a point, unlike the coil loads below, which must be
        // above zero.
        if (outdoor && (p_.VentRecSens + p_.VentRecLat) != 0.0f && a_.VentReclaim().Present())
            Point(". Ventilation Reclaim Outlet", p_.VentRecDB, p_.VentRecSH);
        if (outdoor && p_.PreheatSens > 0.0f && !a_.PreheatCoil().Position() &&
            a_.PreheatCoil().Present())
            Point(". Preheat Coil Outlet", p_.PreheatDB, p_.PreheatSH);
        if (outdoor && (p_.PrecoolSens + p_.PrecoolLat) > 0.0f && !a_.PrecoolCoil().Position() &&
            a_.PrecoolCoil().Present())
            Point(". Precool Coil Outlet", p_.PrecoolDB, p_.PrecoolSH);
        // Mixing needs return air. With 400 of 2000 CFM from outdoors the mixed point is plotted;
        // with 2000 of 2000 there is nothing to mix and the outdoor path runs straight on. This is
        // one leg of the mixing line; ReturnSide draws the other.
        if (outdoor && p_.VentCFM < p_.MixCFM)
            Point(". Mixed Air", p_.MixDB, p_.MixSH, true, kRed, 2);
        // There is no outdoor test here, because this coil handles the mixed stream. In a system
        // without outdoor air it can be the first point of the chain.
        if (p_.PreheatSens > 0.0f && a_.PreheatCoil().Position() && a_.PreheatCoil().Present())
            Point(". Preheat Coil Outlet", p_.PreheatDB, p_.PreheatSH);
    }

    // Plots the main supply path down to the room. The two fan tests are opposites, so the supply
    // fan appears exactly once: ahead of the cooling coil, or after both coils when it draws
    // through.
    void SupplySide() {
        if ((p_.PrecoolSens + p_.PrecoolLat) > 0.0f && a_.PrecoolCoil().Present() &&
            a_.PrecoolCoil().Position())
            Point(". Precool Coil Outlet", p_.PrecoolDB, p_.PrecoolSH);
        if (a_.SupplyFan().Configuration() != FanConfiguration::DrawThrough)
            Point(". Supply Fan Outlet", p_.SupplyFanDB, p_.SupplyFanSH);
        if ((p_.CoolCoilSens + p_.CoolCoilLat) > 0.0f && a_.CoolingCoil().Present())
            Point(". Central Cooling Coil Outlet", p_.CoolCoilDB, p_.CoolCoilSH);
        // Just these types have the heating coil in the main path. The dual-deck systems get
        // theirs in ReturnSide, as a separate branch. Reheat alone is enough to plot the point.
        const auto t = Type();
        if ((t == SystemType::SingleZoneCAV || t == SystemType::CAVTerminalReheat ||
             t == SystemType::VAV) &&
            (p_.HeatCoilSens + p_.ReheatCoilSens) > 0.0f)
            Point(". Central Heating Coil Outlet", p_.HeatCoilDB, p_.HeatCoilSH);
        if (a_.SupplyFan().Configuration() == FanConfiguration::DrawThrough)
            Point(". Supply Fan Outlet", p_.SupplyFanDB, p_.SupplyFanSH);
        if (p_.HumidLat > 0.0f && a_.Humidifier().Present())
            Point(". Humidifier Outlet", p_.HumidDB, p_.HumidSH);
        if (a_.SupplyDuct().HeatGainPercent() > 0) {
            // Cold duct heat counts with either sign, while the hot duct below counts only as a
            // loss, that is, below zero. Both can be plotted for one system.
            if (p_.ColdDuctSens != 0.0f) Point(". Duct Heat", p_.ColdDuctDB, p_.ColdDuctSH);
            const auto t2 = Type();
            if ((t2 == SystemType::SingleZoneCAV || t2 == SystemType::CAVTerminalReheat ||
                 t2 == SystemType::FourPipeInduction || t2 == SystemType::VAV) &&
                p_.HotDuctSens < 0.0f)
                Point(". Duct Heat", p_.HotDuctDB, p_.HotDuctSH);
        }
        // Plotted without a condition, so a chain has at least the supply fan and the room, and
        // the return side can start from prev_.
        Point(". Room Air", p_.ZoneDB, p_.ZoneSH);
    }

    // Draws the branches that leave the main path: the hot deck of one-fan systems, then the
    // return air back to the mixing point or to the start, then the second fan's deck. Without
    // return duct airflow the method ends after the first of these.
    void ReturnSide() {
        // The hot deck of the single-fan systems with two supply paths.
        const auto t = Type();
        if (IsOneFanDualDeck(t)) {
            if (p_.HeatCoilCFM > 0.0f) {
                bool plotted = false;
                if (p_.HeatCoilSens > 0.0f) {
                    // The far end is given as the supply fan outlet because prev_ is the room at
                    // this point, while the hot deck branches off at the fan.
                    Point(". Central Heating Coil Outlet", p_.HeatCoilDB, p_.HeatCoilSH, true,
                          kBlue, 0, Fan());
                    plotted = true;
                }
                if (a_.SupplyDuct().HeatGainPercent() > 0 && p_.HotDuctSens < 0.0f) {
                    Point(". Duct Heat", p_.HotDuctDB, p_.HotDuctSH);
                    plotted = true;
                }
                // Brings the deck to the room from its last plotted point, or straight from the
                // fan when it has neither a coil nor a duct point.
                Line(Room(), plotted ? prev_ : Fan());
                // The third deck carries fan air to the room without a coil, so it is one plain
                // line.
                if (Type() == SystemType::ThreeDeckMultizone) Line(Room(), Fan());
            }
            // The hot deck points moved prev_ away from the room. Without this reset the first
            // return point would connect to the hot duct or coil.
            prev_ = Room();
        }
        // The return side.
        if (!(p_.ReturnDuctCFM > 0.0f)) return;
        if (a_.ReturnPlenum().ReturnVia())
            Point(". Return Plenum Outlet", p_.PlenumDB, p_.PlenumSH, true, kBlue, 0, Room());
        if (p_.BypassCFM > 0.0f && a_.SupplyDuct().LeakagePercent() > 0)
            Point(". Return Duct Outlet", p_.ReturnDuctDB, p_.ReturnDuctSH);
        // An unticked return fan keeps its template's type: only a fan the system has.
        if (a_.ReturnFan().Present() && a_.ReturnFan().FanType() != FanType::NotUsed)
            Point(". Return Fan Outlet", p_.ReturnFanDB, p_.ReturnFanSH);
        // With part outdoor air the return path ends in the second leg of the mixing line. Without
        // outdoor air the loop closes at the first point of the chain. With outdoor air alone,
        // VentCFM equal to MixCFM, neither line is drawn.
        if (p_.VentCFM > 0.0f && p_.VentCFM < p_.MixCFM)
            Line(Mix(), prev_, kRed, 2);
        else if (!(p_.VentCFM > 0.0f))
            Line(first_, prev_);
        // The hot deck of the 2-fan dual duct system.
        if (Type() != SystemType::TwoFanDualDuctVAV || !(p_.SupplyFan2CFM >= 1.0f)) return;
        // This deck has its own fan, so its path starts from the last return point in prev_ and
        // not from the main supply fan.
        Point(". Hot Deck Supply Fan Outlet", p_.SupplyFan2DB, p_.SupplyFan2SH);
        if (p_.HeatCoilSens > 0.0f)
            Point(". Central Heating Coil Outlet", p_.HeatCoilDB, p_.HeatCoilSH);
        if (p_.HotDuctSens != 0.0f) Point(". Duct Heat", p_.HotDuctDB, p_.HotDuctSH);
        Line(Room(), prev_);
    }

    const PsychroRecord& p_;
    const items::AirSystemData& a_;
    std::vector<ChainStep> steps_;
    // Counts numbered points, not steps, so plain lines do not disturb the test for the first
    // point.
    int count_ = 0;
    State prev_{0, 0}, first_{0, 0};
};

// Each process line takes a new subset of its own, with two points and its own color and style.
// The humidity values are passed unshifted, so these subsets belong on the right axis.
void AddProcessLine(report::Pesgo& g, double x, double y, double px, double py,
                    report::BgrColor color, long style) {
    g.SetSubsetCount(g.SubsetCount() + 1);
    const int s = g.SubsetCount() - 1;
    g.SetXValue(s, 0, x);
    g.SetYValue(s, 0, y);
    g.SetXValue(s, 1, px);
    g.SetYValue(s, 1, py);
    g.SetSubsetColor(s, color);
    g.SetSubsetLineStyle(s, style);
}

// The set-up of the chart before its curves; limits in stored units.
void SetUp(report::Pesgo& g, CSysReports& r, const PsychroAxes& ax, int points) {
    g.SetCommand(20);
    g.SetCommand(17);
    g.SetCommand(0);
    g.SetOption(3, kTrue);
    // Subset 0 must exist before Curves runs, which fills it with the white area and appends the
    // other subsets after it.
    g.SetSubsetCount(1);
    g.SetXScaleMode(3);
    g.SetYScaleMode(3);
    // The limits are held in degrees F and converted here. Whatever is plotted along x must go
    // through the same Display conversion to line up with the axis.
    g.SetXScaleMin(Display(r, static_cast<float>(ax.xmin), kTemperature));
    g.SetXScaleMax(Display(r, static_cast<float>(ax.xmax), kTemperature));
    // The left axis runs from minus the limit to 0 and the right axis from 0 to the limit, so a
    // humidity w on the right has the height of w minus the limit on the left. With a limit of
    // 0.02, 0.008 on the right lies level with -0.012 on the left.
    g.SetYScaleMin(-ax.humidityLimit);
    g.SetYScaleMax(0);
    g.SetRightYScaleMode(3);
    g.SetRightYScaleMin(0);
    g.SetRightYScaleMax(ax.humidityLimit);
    g.SetOption(42, 11);
    g.SetOption(198, 0);
    g.SetOption(200, 0);
    g.SetOption(207, 3);
    g.SetOption(208, 0);
    g.SetOption(41, 1);
    g.SetRightYAxisTitle("( Specific Humidity " + MassRatioCaption(r) + " )");
    g.SetXAxisTitle("( Temperature " + Caption(r, kTemperature) + " )");
    g.SetOption(48, 0);
    g.SetBackColor(kWhite);
    // One point per whole degree F of a curve: the count is the curves', so no point of a
    // subset is left unset inside a curve.
    g.SetPointCount(points);
    for (auto [id, v] :
         std::initializer_list<std::pair<int, double>>{{14, kTrue}, {18, kTrue}, {94, kTrue}}) {
        g.SetOption(id, v);
    }
    g.SetOption(180, 0, kTrue);
    for (auto [id, v] : std::initializer_list<std::pair<int, double>>{{66, 0},
                                                                      {154, kTrue},
                                                                      {145, 96},
                                                                      {251, 0.5},
                                                                      {253, 0.5},
                                                                      {252, 0},
                                                                      {254, 0},
                                                                      {153, 0},
                                                                      {143, kTrue},
                                                                      {210, 2},
                                                                      {43, 0},
                                                                      {227, kTrue},
                                                                      {197, kTrue},
                                                                      {248, 0},
                                                                      {217, 0},
                                                                      {13, 5},
                                                                      {397, 2},
                                                                      {277, 1000000}}) {
        g.SetOption(id, v);
    }
}

// The ten relative-humidity curves, 100 % to 10 %, each ending at its last point below the
// site's boiling point; the 100 % curve also gives the white area above saturation (subset
// 0, on the left axis).
void Curves(report::Pesgo& g, CSysReports& r, const PsychroAxes& ax, int points, double pressure) {
    const CPsychrometrics& psy = Psychrometrics();
    g.SetSubsetColor(0, kWhite);
    // The curves take subsets 1 to 10, with 100 % in subset 1.
    for (int rh = 100; rh >= 10; rh -= 10) {
        g.SetSubsetCount(g.SubsetCount() + 1);
        const int s = g.SubsetCount() - 1;
        for (int k = 0; k < points; ++k) {
            // The step is one degree F from the left edge, whatever unit the chart displays. The
            // psychrometric functions get the stored value; conversion comes last.
            const double t = ax.xmin + k;
            const double ps = psy.SaturationPressure(t);
            // From the boiling point up, saturated vapor would take the whole site pressure and
            // the humidity ratio would divide by zero or turn negative. The test does not depend
            // on rh, so all ten curves stop at the same temperature, about 212 F at sea level.
            if (ps >= pressure) break;
            const double pw = psy.VaporPressure(pressure, rh, ps);
            const double w = psy.HumidityRatio(pressure, pw);
            const double x = Display(r, static_cast<float>(t), kTemperature);
            if (rh == 100) {
                g.SetXValue(0, k, x);
                // The saturation curve is repeated in subset 0, shifted down by the limit to suit
                // the left axis.
                g.SetYValue(0, k, w - ax.humidityLimit);
            }
            g.SetXValue(s, k, x);
            g.SetYValue(s, k, w);
        }
        g.SetSubsetLineStyle(s, 0);
        g.SetSubsetColor(s, kOrange);
    }
}

// Writes the reason into the report in red, where the chart would have been. It does not stop the
// caller, which must return false itself.
void Refuse(CSysReports& r, const std::string& text) {
    r.DocumentObject()->AddParagraph(text, std::string("Arial"), 9.0, kMessageRed, 0, Missing, -1,
                                     0, -1);
}

}  // namespace

// A state counts when its airflow is above 1 CFM. The result is empty when none does, and AxesFor
// then keeps its default edge.
std::optional<double> MaxStateDryBulb(const PsychroRecord& record) {
    std::optional<double> m;
    for (const auto& s : kStates)
        if (record.*s.cfm > 1.0f) m = std::max(m.value_or(record.*s.db), double(record.*s.db));
    return m;
}

// The airflow test matters most here: an unused state left at 0 F would otherwise pull the left
// edge down to -5.
std::optional<double> MinStateDryBulb(const PsychroRecord& record) {
    std::optional<double> m;
    for (const auto& s : kStates)
        if (record.*s.cfm > 1.0f) m = std::min(m.value_or(record.*s.db), double(record.*s.db));
    return m;
}

// No airflow test is needed for a maximum, since an unused state left at zero cannot raise it.
double MaxStateHumidity(const PsychroRecord& record) {
    double m = record.*kStates[0].sh;
    for (const auto& s : kStates) m = std::max(m, double(record.*s.sh));
    return m;
}

// Widens the default axes where the states need it: 5 degrees beyond a dry bulb above 95 or below
// 35. An empty limit leaves that edge at its default.
PsychroAxes AxesFor(std::optional<double> maxDb, std::optional<double> minDb, double maxSh) {
    PsychroAxes a;
    // Single precision as the limits are kept: 95.5 gives 100.5.
    if (maxDb && *maxDb > 95) a.xmax = static_cast<float>(*maxDb + 5);
    if (minDb && *minDb < 35) a.xmin = static_cast<float>(*minDb - 5);
    // Goes up to the next step of 0.005, leaving room above the highest point: 0.0223 gives
    // floor(5.46) = 5 steps, so 0.025. A maximum of 0.012 gives 0.015, which the next line raises
    // to 0.02.
    const double c = std::floor((maxSh + 0.005) / 0.005) * 0.005;
    a.humidityLimit = c >= 0.02 ? c : 0.02;
    return a;
}

// Used both to find the axis limits and to plot, so the limits are worked out from the very points
// that are drawn.
std::vector<ChainStep> PsychroChain(const PsychroRecord& record, const items::AirSystemData& air) {
    return ChainBuilder(record, air).Build();
}

// Needs a chart already set up, because the positions of markers and legend are taken from its
// scales. It adds subsets for the process lines, so the count for the right axis must be set
// afterwards.
void PlotPsychroPoints(report::Pesgo& g, CSysReports& r, const PsychroRecord& record) {
    g.SetOption(154, kTrue);
    // This replaces the 96 from SetUp, and the next line likewise turns on option 153, so calling
    // SetUp later would undo both.
    g.SetOption(145, 75);
    g.SetOption(153, kTrue);
    const std::vector<ChainStep> chain = PsychroChain(record, r.AirSystem());
    // Legend lines keep the spacing they have on a 0.02 axis whatever the axis holds.
    const double span = g.RightYScaleMax() - g.RightYScaleMin();
    int n = 0;
    for (const ChainStep& c : chain) {
        const double x = Display(r, static_cast<float>(c.db), kTemperature);
        if (c.point) {
            ++n;
            // Markers use annotations from 0 and legend lines from 31, so the two ranges stay
            // apart for up to 31 points.
            const int i = n - 1;
            g.SetAnnotationType(i, 128);
            g.SetAnnotationOption(i, 0);
            g.SetAnnotationX(i, x);
            // Annotations are placed on the left axis, so the humidity is counted up from its
            // lower end: 0.008 on a 0.02 axis lands at -0.012.
            g.SetAnnotationY(i, g.YScaleMin() + c.sh);
            g.SetAnnotationStyle(i, 16);
            g.SetAnnotationText(i, std::to_string(n));
            const int j = n + 30;
            g.SetAnnotationType(j, 0);
            g.SetAnnotationOption(j, 0);
            g.SetAnnotationX(j, g.XScaleMin() + 0.5);
            // The left axis ends at 0. On a 0.02 axis the first line sits at -0.001 and each
            // further one 0.0005 lower, so point 3 is at -0.002.
            g.SetAnnotationY(j, g.YScaleMax() - span / 20 - (n - 1) * span / 40);
            g.SetAnnotationStyle(j, 0);
            // Labels begin with a period and a space, so the number joins on as in "3. Mixed Air".
            g.SetAnnotationText(j, "|l    " + std::to_string(n) + c.label);
        }
        if (c.line)
            AddProcessLine(g, x, c.sh, Display(r, static_cast<float>(c.farDb), kTemperature),
                           c.farSh, c.color, c.style);
    }
}

// Returns true when the picture is in the viewer's slot; otherwise the slot is empty and the
// report holds the reason. The data is checked before the chart control is touched.
bool MakePsychroChart(CSysReports& r, long month, long hour) {
    report::Pesgo& g = r.Viewer().repSciGraph;
    report::PictureClipboard& slot = r.Viewer().GraphClipboard();
    // Cleared before the first check, so that no refusal leaves the picture of an earlier chart
    // behind.
    slot.Clear();
    const std::string cannot = "The psychrometric graph cannot be generated";

    PsychroRecord rec{};
    ErrObject err;
    if (!ResumeNext(err, [&] { LoadPsychroRecord(r, rec, month, hour); })) {
        Refuse(r, cannot + ": " + err.Description);
        return false;
    }
    if (RecordIsEmpty(rec)) {
        Refuse(r, NoResultsText(r, month, hour));
        return false;
    }
    // Must come before the axes are worked out: a NaN slips through the range comparisons, and
    // turning it into a point count would be undefined.
    if (!RecordIsFinite(rec)) {
        Refuse(r, cannot + " because the design results hold a value that is not a number.");
        return false;
    }

    items::WeatherData w;
    bool loaded = false;
    // The result of ResumeNext is not needed, because loaded is assigned last: an error in any of
    // these calls leaves it false and the test below catches it.
    ResumeNext(err, [&] {
        w.SetDatabase(r.AirSystem().Database());
        w.SetDesignDataFileName(r.State().paths.g_szDesignWeatherFile);
        loaded = w.Load(items::WeatherData::kDesign, 48);
    });
    if (!loaded || !std::isfinite(w.Elevation())) {
        Refuse(r, cannot + " because the design weather data cannot be read.");
        return false;
    }

    const bool drawn = Trap(
        [&] {
            const float elevation = w.Elevation();
            // The axis covers every point the chain plots, not only the states with airflow.
            const std::vector<ChainStep> chain = PsychroChain(rec, r.AirSystem());
            std::optional<double> hi = MaxStateDryBulb(rec), lo = MinStateDryBulb(rec);
            // The loop below does not widen this one, as it already covers the humidity of all
            // states, with or without airflow.
            double sh = MaxStateHumidity(rec);
            for (const ChainStep& c : chain) {
                // The far end counts only when a line is drawn. The first point has none and holds
                // 0 as its far dry bulb, which would otherwise stretch the axis to -5.
                for (double db : {c.db, c.line ? c.farDb : c.db}) {
                    hi = std::max(hi.value_or(db), db);
                    lo = std::min(lo.value_or(db), db);
                }
            }
            const PsychroAxes ax = AxesFor(hi, lo, sh);
            if (ax.xmin < kLowestDb || ax.xmax > kHighestDb) {
                Refuse(r, cannot + " because a state point lies outside -148 to 392 F.");
                return false;
            }
            // Both ends count: 30 to 100 F gives 71 points. With a right edge of 100.5 it is still
            // 71, and the curves end at 100.
            const int points = static_cast<int>(std::floor(ax.xmax - ax.xmin)) + 1;
            // The order is fixed: SetUp resets the subsets and scales, Curves fills subset 0 and
            // adds ten, and PlotPsychroPoints reads the scales and appends its lines.
            SetUp(g, r, ax, points);
            const double pressure = Psychrometrics().PressureFromAltitude(elevation);
            Curves(g, r, ax, points, pressure);
            PlotPsychroPoints(g, r, rec);
            // Everything except subset 0 goes on the right axis. The count includes the process
            // lines, so it is taken after plotting: 1 + 10 curves + 12 lines makes 23 subsets, of
            // which 22 go right.
            g.SetRightAxisSubsetCount(g.SubsetCount() - 1);
            g.SetGraphTitle(" ");
            g.SetGraphSubtitle(" ");
            const std::string place = CityAndLocation(w.CityName(), w.LocationName());
            g.SetTitleLine(0, (place.empty() ? "" : "Location: " + place) + "||");
            g.SetTitleLine(1, "Altitude: " + Format(Display(r, elevation, kAltitude), "####0.0") +
                                  "  " + Caption(r, kAltitude) + ".||");
            // The title names the hour charted, so a peak chart is never titled as heating.
            g.SetTitleLine(2, "Data for: " + DesignConditionTitle(r, month, hour) + "||");
            // Set after the drawing, so a refusal for the temperature range leaves the document's
            // orientation as it was.
            r.DocumentObject()->SetOrientation(2);
            g.SetCommand(0);
            g.CopyToClipboard(22860, 15240);  // 9 x 6 in, hundredths of a millimetre
            g.SetCommand(0);
            return true;
        },
        [&](const ErrObject& e) {
            slot.Clear();
            Refuse(r, cannot + ": " + e.Description);
            return false;
        });
    // Covers the range refusal, which returns false without passing through the error handler
    // above.
    if (!drawn) slot.Clear();
    return drawn;
}

}  // namespace m44::qzt
