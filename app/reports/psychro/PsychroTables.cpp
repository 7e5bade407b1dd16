// The system psychrometrics tables: title, TABLE 1 from the outdoor-air intake to the return,
// the air-property notes and TABLE 2 (zone components of terminal-unit systems, zone
// conditions of the others). Each step that fails is gathered; one box says them at the end.
#include "app/reports/psychro/PsychroTables.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "app/core/AppState.h"
#include "app/reports/CSysReports.h"
#include "app/reports/ReportOptions.h"
#include "app/reports/ReportText.h"
#include "engines/design_load/CDesignLoad.h"
#include "engines/design_load/results/ResultContainers.h"
#include "platform/forms/UiHost.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/runtime/Format.h"

namespace m44::qzt {

using namespace psychro;
using report::Missing;
using report::ReportDocument;
using report::ReportTable;
using report::ReportTableCell;

namespace {

constexpr report::BgrColor kHeaderShade = 0xF5F5F5;  // RGB(245, 245, 245)
constexpr report::BgrColor kBlue = 0xFF0000;         // &HFF0000, blue in BGR order
constexpr long kFlagsHeading = static_cast<long>(0x80000000u);
constexpr double kSeaLevelSensible = 1.08;   // Btu/(h cfm F)
constexpr double kSeaLevelLatent = 4746.6;   // Btu/(h cfm) per lb/lb
constexpr double kSensibleToSI = 1.1177686;  // Btu/(h cfm F) -> W/(L/s K)
constexpr double kLatentToSI = 0.6209826;    // Btu/(h cfm) -> W/(L/s)
const std::array<const char*, 4> kModeNames = {"Off", "Cooling", "Deadband", "Heating"};

// One value cell: how to read its stored value, its unit code (0: shown as stored) and its
// pattern; or the "-" of a state point without that quantity.
struct Value {
    std::function<float()> read;
    std::int32_t unit = 0;
    const char* pattern = "";
    const char* text = nullptr;  // a literal in place of a value
};
Value Db(std::function<float()> f) { return {std::move(f), kTemperature, "##0.0"}; }
Value Sh(std::function<float()> f) { return {std::move(f), 0, "0.00000"}; }
Value Cfm(std::function<float()> f) { return {std::move(f), kAirflow, "#######0"}; }
Value Co2(std::function<float()> f) { return {std::move(f), 0, "####0"}; }
Value Heat(std::function<float()> f) { return {std::move(f), kHeatRate, "#######0"}; }
Value Literal(const char* t) { return {nullptr, 0, "", t}; }
const Value kDash = Literal("-");

// Heading row cell properties of TABLE 1 (and of TABLE 2's component form): row r of three.
void SystemHeader(ReportTable& t, CSysReports& rep, FailedSteps& steps) {
    long result = 0;
    t.AddCells(24, {}, result);
    t.MarkCell(t.Cell(1));
    t.MarkCell(t.Cell(9));
    t.MarkCell(t.Cell(17));
    const std::array<std::array<std::string, 8>, 3> texts = {
        {{" ", " ", "Dry-Bulb", "Specific", " ", " ", "Sensible", "Latent"},
         {" ", " ", "Temp", "Humidity", "Airflow", "CO2 Level", "Heat", "Heat"},
         {"Component", "Location", "", "", "", "(ppm)", "", ""}}};
    const std::array<std::vector<int>, 3> borderOff = {{{4}, {2, 4}, {2}}};
    for (int row = 0; row < 3; ++row) {
        const int n = row * 8;
        for (int k = 1; k <= 8; ++k) {
            ReportTableCell& c = t.Cell(n + k);
            if (k == 1) {
                c.SetStartsRow(true);
                c.SetIndent(0.12);
                c.SetAlignment(1024);
                c.SetWidth(1.75);
            } else {
                c.SetAlignment(2);
                c.SetWidth(k == 3 || k == 6 ? 0.7 : 0.82);
            }
            c.SetBoxed(1);
            c.SetHeight(0.125);
            c.SetShadeColor(kHeaderShade);
            c.SetBold(true);
            for (int item : borderOff[row]) c.Borders().Item(item).SetLineStyle(0);
            c.SetText(texts[row][k - 1]);
        }
    }
    // The captions of the unit row.
    steps.Run([&] { t.Cell(19).SetText("(" + Caption(rep, kTemperature) + ")"); });
    steps.Run([&] { t.Cell(20).SetText("(" + MassRatioCaption(rep) + ")"); });
    steps.Run([&] { t.Cell(21).SetText("(" + Caption(rep, kAirflow) + ")"); });
    steps.Run([&] { t.Cell(23).SetText("(" + Caption(rep, kHeatRate) + ")"); });
    steps.Run([&] { t.Cell(24).SetText("(" + Caption(rep, kHeatRate) + ")"); });
}

// The body of one call: the tables of one design condition.
class TablesBody {
  public:
    TablesBody(CSysReports& rep, FailedSteps& steps)
        : r_(rep), d_(*rep.DocumentObject()), steps_(steps) {}

    void Run(bool& ok, bool heating);

  private:
    items::AirSystemData& Air() { return r_.AirSystem(); }
    designload::CCSSAir& SSAir() {
        designload::CDesignLoad* load = r_.DesignLoad();
        if (!load || !load->SSAir()) Raise(errObjectVariableNotSet, "No design results are loaded");
        return *load->SSAir();
    }
    SystemDesignOptions& Options() {
        if (!r_.Options()) Raise(errObjectVariableNotSet, "No report options");
        return r_.Options()->SystemDesign();
    }
    ::m44::SystemType SystemType() { return Air().General().SystemType(); }
    m44::EquipmentClass EquipmentClass() { return Air().General().EquipmentClass(); }

    // Appends a row and fills its cells; a row whose cells could not be added gets no text,
    // so no text lands in another row's cells.
    void Row(std::function<std::string()> label, const std::string& location,
             const std::array<Value, 6>& values);
    void SetCell(int index, const Value& v);
    void Heading(const std::string& text);

    void IntakeRows();
    void SupplyRows();
    void ReturnRows();
    void Notes();
    void ZoneComponentRows();
    void ZoneConditionRows();
    std::shared_ptr<designload::CCHourlyZone> ZoneHour(int zone);

    CSysReports& r_;
    ReportDocument& d_;
    FailedSteps& steps_;
    std::unique_ptr<ReportTable> table_;
    long n_ = 0;
    PsychroRecord rec_{};
    long month_ = 0, hour_ = 0;
};

void TablesBody::Heading(const std::string& text) {
    steps_.Run([&] {
        d_.AddParagraph(text, std::string("Arial"), 9.0, kBlue, 2, Missing, -1, kFlagsHeading, -1);
    });
}

void TablesBody::SetCell(int index, const Value& v) {
    steps_.Run([&] {
        ReportTableCell& c = table_->Cell(index);
        if (v.text) {
            c.SetText(v.text);
            return;
        }
        const float stored = v.read();
        const float shown = v.unit ? Display(r_, stored, v.unit) : stored;
        c.SetText(Format(shown, v.pattern));
    });
}

void TablesBody::Row(std::function<std::string()> label, const std::string& location,
                     const std::array<Value, 6>& values) {
    if (!steps_.Run([&] { AddPsychroSystemRow(n_, *table_); })) return;
    const long n = n_;
    steps_.Run([&] { table_->Cell(n + 1).SetText(label()); });
    steps_.Run([&] { table_->Cell(n + 2).SetText(location); });
    for (int k = 0; k < 6; ++k) SetCell(static_cast<int>(n) + 3 + k, values[k]);
}

void TablesBody::Run(bool& ok, bool heating) {
    // Design condition: the peak of the central cooling coil, the heating design, or the
    // month and hour the options name.
    bool peak = steps_.Test([&] { return Options().ForPeakHour(7); });
    ok = true;
    if (peak && heating) {
        month_ = 0;
        hour_ = 0;
    } else if (peak) {
        steps_.Run([&] {
            month_ = SSAir().CoolCoilMonth();
            hour_ = SSAir().CoolCoilHour();
        });
        if (!(month_ > 0)) {
            ok = false;
            return;
        }
    } else {
        steps_.Run([&] {
            month_ = Options().Month(7);
            hour_ = Options().Hour(7);
        });
    }

    // The title follows the data shown, so a heating record is never titled as a cooling day.
    std::string title;
    steps_.Run([&] { title = DesignConditionTitle(r_, month_, hour_); });
    steps_.Run([&] {
        d_.AddParagraph(title, std::string("Arial"), 9.0, Missing, 2, Missing, 1, 240, -1);
    });
    steps_.Run([&] {
        d_.AddBlankLines(1);
        d_.AddBlankLines(1);
    });

    bool loaded = steps_.Run([&] { LoadPsychroRecord(r_, rec_, month_, hour_); });
    if (!loaded || RecordIsEmpty(rec_)) {
        // Zeros the calculation never wrote are not results.
        steps_.Run([&] {
            d_.AddParagraph(NoResultsText(r_, month_, hour_), std::string("Arial"), 9.0,
                            kMessageRed, 0, Missing, -1, 0, -1);
        });
        return;
    }

    Heading("TABLE  1:    SYSTEM DATA");
    table_ = std::make_unique<ReportTable>();
    table_->SetDocument(d_);
    if (!steps_.Run([&] { SystemHeader(*table_, r_, steps_); })) return;
    IntakeRows();
    SupplyRows();
    ReturnRows();
    steps_.Run([&] { table_->WriteTo(d_); });
    table_.reset();
    steps_.Run([&] { d_.AddBlankLines(1); });

    Notes();
    steps_.Run([&] {
        d_.AddBlankLines(1);
        d_.BeginBlock();
    });

    Heading("TABLE  2:    ZONE DATA");
    table_ = std::make_unique<ReportTable>();
    table_->SetDocument(d_);
    n_ = 0;
    if (steps_.Test([&] { return EquipmentClass() == EquipmentClass::TerminalUnits; }))
        ZoneComponentRows();
    else
        ZoneConditionRows();
    steps_.Run([&] { table_->WriteTo(d_); });
    steps_.Run([&] { d_.SetBlockFlags(0x8000, true); });
    table_.reset();
}

// ---- TABLE 1: intake, ventilation conditioning and mixing ----
void TablesBody::IntakeRows() {
    const PsychroRecord& p = rec_;
    Row([] { return std::string("Ventilation Air"); }, "Inlet",
        {Db([&] { return p.VentDB; }), Sh([&] { return p.VentSH; }), Cfm([&] { return p.VentCFM; }),
         Co2([&] { return p.VentCO2; }), Heat([&] { return p.VentSens; }),
         Heat([&] { return p.VentLat; })});
    if (steps_.Test([&] { return Air().VentReclaim().Present(); }))
        Row([] { return std::string("Ventilation Reclaim"); }, "Outlet",
            {Db([&] { return p.VentRecDB; }), Sh([&] { return p.VentRecSH; }),
             Cfm([&] { return p.VentRecCFM; }), Co2([&] { return p.VentRecCO2; }),
             Heat([&] { return p.VentRecSens; }), Heat([&] { return p.VentRecLat; })});

    auto precool = [&] {
        Row(
            [&] {
                return std::string(EquipmentClass() == EquipmentClass::TerminalUnits
                                       ? "Vent. Cooling Coil"
                                       : "Precool Coil");
            },
            "Outlet",
            {Db([&] { return p.PrecoolDB; }), Sh([&] { return p.PrecoolSH; }),
             Cfm([&] { return p.PrecoolCFM; }), Co2([&] { return p.PrecoolCO2; }),
             Heat([&] { return p.PrecoolSens; }), Heat([&] { return p.PrecoolLat; })});
    };
    auto preheat = [&] {
        Row(
            [&] {
                return std::string(EquipmentClass() == EquipmentClass::TerminalUnits
                                       ? "Vent. Heating Coil"
                                       : "Preheat Coil");
            },
            "Outlet",
            {Db([&] { return p.PreheatDB; }), Sh([&] { return p.PreheatSH; }),
             Cfm([&] { return p.PreheatCFM; }), Co2([&] { return p.PreheatCO2; }),
             Heat([&] { return p.PreheatSens; }), kDash});
    };
    // One side of the mixing point: the coils whose position matches, in the order of the
    // system's arrangement (ventilation units precool first, the others preheat first).
    auto side = [&](bool downstream) {
        auto precoolHere = [&] {
            if (steps_.Test([&] {
                    return Air().PrecoolCoil().Present() &&
                           Air().PrecoolCoil().Position() == downstream;
                }))
                precool();
        };
        auto preheatHere = [&] {
            if (steps_.Test([&] {
                    return SSAir().PreheatUsed() && Air().PreheatCoil().Position() == downstream;
                }))
                preheat();
        };
        const bool ventUnit = steps_.Test([&] {
            const auto t = SystemType();
            return t == SystemType::TemperingVentilation ||
                   (IsTerminalUnitSystem(t) && Air().Ventilation().CommonVentSystem());
        });
        if (ventUnit) {
            precoolHere();
            preheatHere();
        } else {
            preheatHere();
            precoolHere();
        }
    };
    side(false);
    if (steps_.Test([&] {
            const auto t = SystemType();
            return t != SystemType::TemperingVentilation && t != SystemType::FourPipeInduction;
        }))
        Row([] { return std::string("Vent - Return Mixing"); }, "Outlet",
            {Db([&] { return p.MixDB; }), Sh([&] { return p.MixSH; }),
             Cfm([&] { return p.MixCFM; }), Co2([&] { return p.MixCO2; }), kDash, kDash});
    side(true);
}

// ---- TABLE 1: central coils, fans, humidifier and supply ducts ----
void TablesBody::SupplyRows() {
    const PsychroRecord& p = rec_;
    auto label = [](const char* s) { return [s] { return std::string(s); }; };
    auto coolCoil = [&] {
        Row(label("Central Cooling Coil"), "Outlet",
            {Db([&] { return p.CoolCoilDB; }), Sh([&] { return p.CoolCoilSH; }),
             Cfm([&] { return p.CoolCoilCFM; }), Co2([&] { return p.CoolCoilCO2; }),
             Heat([&] { return p.CoolCoilSens; }), Heat([&] { return p.CoolCoilLat; })});
    };
    auto heatCoil = [&] {
        Row(label("Central Heating Coil"), "Outlet",
            {Db([&] { return p.HeatCoilDB; }), Sh([&] { return p.HeatCoilSH; }),
             Cfm([&] { return p.HeatCoilCFM; }), Co2([&] { return p.HeatCoilCO2; }),
             Heat([&] { return p.HeatCoilSens + p.ReheatCoilSens; }), kDash});
    };
    auto fan = [&](const char* name) {
        Row(label(name), "Outlet",
            {Db([&] { return p.SupplyFanDB; }), Sh([&] { return p.SupplyFanSH; }),
             Cfm([&] { return p.SupplyFanCFM; }), Co2([&] { return p.SupplyFanCO2; }),
             Heat([&] { return p.SupplyFanSens; }), kDash});
    };
    auto heatingFan = [&] {
        Row(label("Heating Supply Fan"), "Outlet",
            {Db([&] { return p.SupplyFan2DB; }), Sh([&] { return p.SupplyFan2SH; }),
             Cfm([&] { return p.SupplyFan2CFM; }), Co2([&] { return p.SupplyFan2CO2; }),
             Heat([&] { return p.SupplyFan2Sens; }), kDash});
    };
    auto humidifier = [&] {
        Row(label("Humidifier"), "Outlet",
            {Db([&] { return p.HumidDB; }), Sh([&] { return p.HumidSH; }),
             Cfm([&] { return p.HumidCFM; }), Co2([&] { return p.HumidCO2; }), kDash,
             Heat([&] { return p.HumidLat; })});
    };
    auto coldDuct = [&](bool withHeat) {
        Row(label("Cold Supply Duct"), "Outlet",
            {Db([&] { return p.ColdDuctDB; }), Sh([&] { return p.ColdDuctSH; }),
             Cfm([&] { return p.ColdDuctCFM; }), Co2([&] { return p.ColdDuctCO2; }),
             withHeat ? Heat([&] { return p.ColdDuctSens; }) : kDash, kDash});
    };
    auto hotDuct = [&] {
        Row(label("Hot Supply Duct"), "Outlet",
            {Db([&] { return p.HotDuctDB; }), Sh([&] { return p.HotDuctSH; }),
             Cfm([&] { return p.HotDuctCFM; }), Co2([&] { return p.HotDuctCO2; }),
             Heat([&] { return p.HotDuctSens; }), kDash});
    };
    auto drawThrough = [&] {
        return steps_.Test(
            [&] { return Air().SupplyFan().Configuration() == FanConfiguration::DrawThrough; });
    };
    auto blowThrough = [&] {
        return steps_.Test(
            [&] { return Air().SupplyFan().Configuration() == FanConfiguration::BlowThrough; });
    };

    if (steps_.Test([&] { return SystemType() == SystemType::TwoFanDualDuctVAV; })) {
        if (drawThrough()) coolCoil();
        fan("Supply Fan");
        if (blowThrough()) coolCoil();
        coldDuct(true);
        heatingFan();
        heatCoil();
        hotDuct();
    } else if (steps_.Test([&] { return EquipmentClass() == EquipmentClass::TerminalUnits; })) {
        fan("Ventilation Fan");
        if (p.ColdDuctCFM > 0.0f) coldDuct(true);
        if (p.HotDuctCFM > 0.0f) hotDuct();
    } else {
        auto coils = [&] {
            if (steps_.Test([&] { return Air().CoolingCoil().Present(); })) coolCoil();
            if (steps_.Test([&] { return SSAir().HeatCoilUsed(); })) heatCoil();
        };
        if (drawThrough()) coils();
        fan("Supply Fan");
        if (blowThrough()) coils();
        if (steps_.Test([&] { return Air().Humidifier().Present(); })) humidifier();
        if (p.ColdDuctCFM > 0.0f) coldDuct(false);
        if (p.HotDuctCFM > 0.0f) hotDuct();
    }
}

// ---- TABLE 1: zone, return and exhaust ----
void TablesBody::ReturnRows() {
    const PsychroRecord& p = rec_;
    Row([] { return std::string("Zone Air"); }, "-",
        {Db([&] { return p.ZoneDB; }), Sh([&] { return p.ZoneSH; }), Cfm([&] { return p.ZoneCFM; }),
         Co2([&] { return p.ZoneCO2; }), Heat([&] { return p.ZoneSens; }),
         Heat([&] { return p.ZoneLat; })});
    if (p.DirectExhaustCFM > 0.0f)
        Row([] { return std::string("Zone Direct Exhaust"); }, "Outlet",
            {Db([&] { return p.DirectExhaustDB; }), Sh([&] { return p.DirectExhaustSH; }),
             Cfm([&] { return p.DirectExhaustCFM; }), Co2([&] { return p.DirectExhaustCO2; }),
             kDash, kDash});
    Row([] { return std::string("Return Plenum"); }, "Outlet",
        {Db([&] { return p.PlenumDB; }), Sh([&] { return p.PlenumSH; }),
         Cfm([&] { return p.PlenumCFM; }), Co2([&] { return p.PlenumCO2; }),
         Heat([&] { return p.PlenumSens; }), kDash});
    const std::array<Value, 6> bypass = {Db([&] { return p.BypassDB; }),
                                         Sh([&] { return p.BypassSH; }),
                                         Cfm([&] { return p.BypassCFM; }),
                                         Co2([&] { return p.BypassCO2; }),
                                         kDash,
                                         kDash};
    bool returnDuct = false;
    if (steps_.Test([&] { return SystemType() == SystemType::VVT; })) {
        Row(
            [&] {
                return std::string(Air().SupplyDuct().LeakagePercent() > 0 ? "Bypass + Leakage Air"
                                                                           : "Bypass Air");
            },
            "Outlet", bypass);
        returnDuct = true;
    } else if (steps_.Test([&] { return Air().SupplyDuct().LeakagePercent() > 0; })) {
        Row([] { return std::string("Duct Leakage Air"); }, "Outlet", bypass);
        returnDuct = true;
    }
    if (returnDuct)
        Row([] { return std::string("Return Duct"); }, "Outlet",
            {Db([&] { return p.ReturnDuctDB; }), Sh([&] { return p.ReturnDuctSH; }),
             Cfm([&] { return p.ReturnDuctCFM; }), Co2([&] { return p.ReturnDuctCO2; }), kDash,
             kDash});
    if (steps_.Test([&] { return Air().ReturnFan().Present(); }))
        Row(
            [&] {
                return std::string(EquipmentClass() == EquipmentClass::TerminalUnits
                                       ? "Exhaust Fan"
                                       : "Return Fan");
            },
            "Outlet",
            {Db([&] { return p.ReturnFanDB; }), Sh([&] { return p.ReturnFanSH; }),
             Cfm([&] { return p.ReturnFanCFM; }), Co2([&] { return p.ReturnFanCO2; }),
             Heat([&] { return p.ReturnFanSens; }), kDash});
}

// ---- the air-property notes ----
void TablesBody::Notes() {
    designload::CCWthr* w = nullptr;
    steps_.Run([&] {
        designload::CDesignLoad* load = r_.DesignLoad();
        if (!load || !load->Weather()) Raise(errObjectVariableNotSet, "No design weather results");
        w = load->Weather().get();
    });
    auto si = [&] { return steps_.Test([&] { return UnitType(r_) == 0; }) ? false : true; };
    auto value = [&](double ip, double factor, const char* pattern) {
        const float v = static_cast<float>(si() ? ip * factor : ip);
        return Format(v, pattern);
    };
    auto note = [&](const std::string& text) {
        steps_.Run([&] {
            d_.AddParagraph(text, std::string("Arial"), 8.0, Missing, 4, 3.8, -1, kFlagsHeading,
                            -1);
        });
    };
    std::string text;
    steps_.Run([&] {
        const std::string a = value(kSeaLevelSensible, kSensibleToSI, "0.000");
        if (!w) Raise(errObjectVariableNotSet, "No design weather results");
        const std::string b = value(w->RhoCpK(), kSensibleToSI, "0.000");
        text = "Air Density x Heat Capacity x Conversion Factor: At sea level = " + a + "; " +
               "At site altitude = " + b + " " + (si() ? "W/(L/s-K)" : "BTU/(hr-CFM-F)");
    });
    note(text);
    text.clear();
    steps_.Run([&] {
        const std::string c = value(kSeaLevelLatent, kLatentToSI, "###0.0");
        if (!w) Raise(errObjectVariableNotSet, "No design weather results");
        const std::string dd = value(w->RhoHfgK(), kLatentToSI, "###0.0");
        text = "Air Density x Heat of Vaporization x Conversion Factor: At sea level = " + c +
               "; " + "At site altitude = " + dd + " " + (si() ? "W/(L/s)" : "BTU/(hr-CFM)");
    });
    note(text);
    text.clear();
    steps_.Run([&] {
        if (!w) Raise(errObjectVariableNotSet, "No design weather results");
        text = "Site Altitude = " + Format(Display(r_, w->Altitude(), kAltitude), "####0.0") + " " +
               Caption(r_, kAltitude);
    });
    note(text);
}

// ---- TABLE 2 ----
std::shared_ptr<designload::CCHourlyZone> TablesBody::ZoneHour(int zone) {
    designload::CDesignLoad* load = r_.DesignLoad();
    if (!load) Raise(errObjectVariableNotSet, "No design results are loaded");
    auto z = load->HLZone(static_cast<std::int16_t>(zone));
    if (!z) Raise(errObjectVariableNotSet, "No design results for zone " + std::to_string(zone));
    std::shared_ptr<designload::CCHourlyZone> h;
    if (month_ > 0) {
        if (month_ > 12 || hour_ < 0 || hour_ > 23) Raise(errSubscript);
        h = z->HLZoneClg(month_, static_cast<std::int16_t>(hour_));
    } else {
        h = z->HLZoneHtg();
    }
    if (!h) Raise(errObjectVariableNotSet, "No design results for zone " + std::to_string(zone));
    return h;
}

void TablesBody::ZoneComponentRows() {
    if (!steps_.Run([&] { SystemHeader(*table_, r_, steps_); })) return;
    int zones = 0;
    steps_.Run([&] { zones = Air().General().NumberOfZones(); });
    for (int i = 1; i <= zones; ++i) {
        auto z = [this, i] { return ZoneHour(i)->Struct(); };
        if (steps_.Run([&] { AddPsychroSystemRow(n_, *table_); })) {
            const long n = n_;
            steps_.Run([&] { table_->Cell(n + 1).SetBold(true); });
            std::string mode;
            steps_.Run([&] {
                const long m = static_cast<long>(z().OpMode);
                if (m < 0 || m > 3) Raise(errSubscript);
                mode = kModeNames[static_cast<std::size_t>(m)];
            });
            steps_.Run(
                [&] { table_->Cell(n + 1).SetText(Air().Zone(i).Name() + "   ( " + mode + " )"); });
            for (int k = 2; k <= 8; ++k) steps_.Run([&] { table_->Cell(n + k).SetText(" "); });
        }
        auto text = [](const char* s) { return [s] { return std::string(s); }; };
        Row(text("    Ventilation Air"), "-",
            {kDash, kDash, Cfm([&] { return z().VentCFM; }), kDash, kDash, kDash});
        Row(text("    Cooling Coil Inlet"), "-",
            {Db([&] { return z().CoolCoilDBIn; }), Sh([&] { return z().CoolCoilSHIn; }),
             Cfm([&] { return z().SupplyCFM; }), Co2([&] { return z().CoolCoilCO2Level; }), kDash,
             kDash});
        Row(text("    Cooling Coil Outlet"), "-",
            {Db([&] { return z().CoolCoilDBOut; }), Sh([&] { return z().CoolCoilSHOut; }),
             Cfm([&] { return z().SupplyCFM; }), Co2([&] { return z().CoolCoilCO2Level; }),
             Heat([&] { return z().TermCoolSens; }), Heat([&] {
                 const auto h = z();
                 return h.TermCoolTot - h.TermCoolSens;
             })});
        Row(text("    Heating Coil Inlet"), "-",
            {Db([&] { return z().HeatCoilDBIn; }), Sh([&] { return z().CoolCoilSHOut; }),
             Cfm([&] { return z().SupplyCFM; }), Co2([&] { return z().HeatCoilCO2Level; }), kDash,
             kDash});
        Row(text("    Heating Coil Outlet"), "-",
            {Db([&] { return z().HeatCoilDBOut; }), Sh([&] { return z().CoolCoilSHOut; }),
             Cfm([&] { return z().SupplyCFM; }), Co2([&] { return z().HeatCoilCO2Level; }),
             Heat([&] { return z().TermHeat; }), kDash});
        Row(text("    Zone Air"), "-",
            {Db([&] { return z().DB; }), Sh([&] { return z().SH; }),
             Cfm([&] { return z().SupplyCFM; }), Co2([&] { return z().CO2Level; }),
             Heat([&] { return z().ZoneCond; }), kDash});
    }
}

void TablesBody::ZoneConditionRows() {
    bool headerOk = steps_.Run([&] {
        long result = 0;
        table_->AddCells(36, {}, result);
        for (int first : {1, 10, 19, 28}) table_->MarkCell(table_->Cell(first));
    });
    if (!headerOk) return;
    const std::array<std::array<std::string, 9>, 4> texts = {
        {{" ", "Zone", " ", " ", " ", " ", " ", "Terminal", "Zone"},
         {" ", "Sensible", " ", "Zone", "Zone", "Zone", "CO2", "Heating", "Heating"},
         {" ", "Load", "T-stat", "Cond", "Temp", "Airflow", "Level", "Coil", "Unit"},
         {"Zone Name", "", "Mode", "", "", "", "(ppm)", "", ""}}};
    const std::array<std::vector<int>, 4> borderOff = {{{4}, {2, 4}, {2, 4}, {2}}};
    for (int row = 0; row < 4; ++row) {
        const int n = row * 9;
        for (int k = 1; k <= 9; ++k) {
            ReportTableCell& c = table_->Cell(n + k);
            if (k == 1) {
                c.SetStartsRow(true);
                c.SetIndent(0.12);
                c.SetAlignment(1024);
                c.SetWidth(1.8);
            } else {
                c.SetAlignment(2);
                c.SetWidth(k >= 4 && k <= 7 ? 0.55 : 0.8);
            }
            c.SetBoxed(1);
            c.SetHeight(0.125);
            c.SetShadeColor(kHeaderShade);
            c.SetBold(true);
            for (int item : borderOff[row]) c.Borders().Item(item).SetLineStyle(0);
            c.SetText(texts[row][k - 1]);
        }
    }
    for (int k : {2, 4, 8, 9})
        steps_.Run([&] { table_->Cell(27 + k).SetText("(" + Caption(r_, kHeatRate) + ")"); });
    steps_.Run([&] { table_->Cell(32).SetText("(" + Caption(r_, kTemperature) + ")"); });
    steps_.Run([&] { table_->Cell(33).SetText("(" + Caption(r_, kAirflow) + ")"); });

    int zones = 0;
    steps_.Run([&] { zones = Air().General().NumberOfZones(); });
    for (int i = 1; i <= zones; ++i) {
        if (!steps_.Run([&] { AddPsychroZoneRow(n_, *table_); })) continue;
        const long n = n_;
        auto z = [this, i] { return ZoneHour(i)->Struct(); };
        steps_.Run([&] { table_->Cell(n + 1).SetText(Air().Zone(i).Name()); });
        auto heat = [&](std::function<float()> f) -> Value {
            return {std::move(f), kHeatRate, "######0"};
        };
        SetCell(static_cast<int>(n) + 2, heat([&] { return z().SensLoad; }));
        steps_.Run([&] {
            const long m = static_cast<long>(z().OpMode);
            if (m < 0 || m > 3) Raise(errSubscript);
            table_->Cell(n + 3).SetText(kModeNames[static_cast<std::size_t>(m)]);
        });
        SetCell(static_cast<int>(n) + 4, heat([&] { return z().ZoneCond; }));
        SetCell(static_cast<int>(n) + 5, Db([&] { return z().DB; }));
        SetCell(static_cast<int>(n) + 6, {[&] { return z().SupplyCFM; }, kAirflow, "######0"});
        SetCell(static_cast<int>(n) + 7, Co2([&] { return z().CO2Level; }));
        SetCell(static_cast<int>(n) + 8, heat([&] { return z().TermHeat; }));
        SetCell(static_cast<int>(n) + 9, heat([&] { return z().ZoneHeat; }));
    }
}

}  // namespace

void AddPsychroSystemRow(long& n, ReportTable& table) {
    n = table.CellCount();
    long result = 0;
    table.AddCells(8, {}, result);
    for (int k = 1; k <= 8; ++k) {
        ReportTableCell& c = table.Cell(static_cast<int>(n) + k);
        if (k == 1) {
            c.SetStartsRow(true);
            c.SetIndent(0.12);
            c.SetAlignment(1024);
            c.SetWidth(1.75);
        } else {
            c.SetAlignment(2);
            c.SetWidth(k == 3 || k == 6 ? 0.7 : 0.82);
        }
        c.SetBoxed(1);
        c.SetHeight(0.15625);
    }
}

void AddPsychroZoneRow(long& n, ReportTable& table) {
    n = table.CellCount();
    long result = 0;
    table.AddCells(9, {}, result);
    for (int k = 1; k <= 9; ++k) {
        ReportTableCell& c = table.Cell(static_cast<int>(n) + k);
        if (k == 1) {
            c.SetStartsRow(true);
            c.SetIndent(0.12);
            c.SetAlignment(1024);
            c.SetWidth(1.8);
        } else {
            c.SetAlignment(2);
            c.SetWidth(k >= 4 && k <= 7 ? 0.55 : 0.8);
        }
        c.SetBoxed(1);
        c.SetHeight(0.15625);
    }
}

void MakeSystemPsychrometrics(CSysReports& r, bool& ok, bool heating) {
    ok = false;
    if (!r.DocumentObject()) return;
    FailedSteps steps;
    TablesBody body(r, steps);
    body.Run(ok, heating);
    if (steps.Count() > 0) r.State().host.MsgBox(steps.Message(), vbOKOnly);
}

}  // namespace m44::qzt
