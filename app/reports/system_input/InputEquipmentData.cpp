// Chapter 5 of an air system's input data: the DX, heat-pump and combustion units modelled
// from equipment data, the terminal unit tables and the condenser water loop.
#include "app/core/AppState.h"
#include "app/reports/system_input/InputReport.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

namespace m44::qzt {

using report::Missing;

namespace {

// What the DX and heat-pump recipes read, whichever part object holds it.
struct UnitData {
    float designTemp, grossCapacity, compressorPower, cutoffOAT, lowTempCutoffOAT;
    bool lowTempOperation;
};

template <class Part>
UnitData DxData(const Part& p) {
    return {p.DesignOAT(), p.GrossCapacity(),    p.CompressorPower(),
            p.CutoffOAT(), p.LowTempCutoffOAT(), p.LowTempOperation()};
}

}  // namespace

namespace {

// One equipment block: frame, estimated load, then the recipe's lines.
class Chapter5 {
  public:
    explicit Chapter5(InputReport& r) : r_(r), sys_(r.Sys()) {}

    bool written = false;

    void Begin(const char* heading, float load, const char* loadPattern) {
        written = true;
        r_.Doc().BeginBlock();
        r_.Heading(heading, kBlockColour);
        if (sys_.General().IsSized() && sys_.General().DesignLoadsValid())
            r_.Value("Estimated Maximum Load", load, 28, loadPattern);
    }
    void End() {
        r_.Doc().SetBlockFlags(report::kBlockKeepWithNext, true);
        r_.Doc().AddBlankLines(1);
    }
    void AirCooled(const UnitData& d) {
        r_.Value("Design OAT", d.designTemp, 38, "##0.0");
        r_.Value("Gross Cooling Capacity", d.grossCapacity, 28, "####0.0");
        r_.Value("Compressor & OD Fan Power", d.compressorPower, 29, "####0.00");
        r_.Value("Conventional Cutoff OAT", d.cutoffOAT, 38, "##0.0");
        r_.Line("Low Temperature Operation", d.lowTempOperation ? "Used" : "Not used", "");
        if (d.lowTempOperation)
            r_.Value("Low Temperature Cutoff OAT", d.lowTempCutoffOAT, 38, "##0.0");
    }
    void WaterCooled(const UnitData& d) {
        r_.Value("Design EWT", d.designTemp, 38, "##0.0");
        r_.Value("Gross Cooling Capacity", d.grossCapacity, 28, "####0.0");
        r_.Value("Compressor Power", d.compressorPower, 29, "####0.00");
    }
    template <class Part>
    void CombustionLines(const Part& p) {
        r_.Value("Heating Capacity", p.HeatingCapacity(), 28, "#####0.0");
        r_.Line("Average Efficiency", r_.Converted(p.AverageEfficiency(), 0, "##0.0"), "%");
        r_.Value("Misc. Electric", p.MiscElectricPower(), 29, "#0.000");
    }

  private:
    InputReport& r_;
    items::AirSystemData& sys_;
};

}  // namespace

// The name of tower or boiler `index`: "none" below 1, kErrorLoadingData when it cannot be
// read, else the name as stored.
template <class Item>
static std::string ItemName(Item& item, long index) {
    if (index < 1) return "none";
    bool loaded = false;
    ErrObject err;
    ResumeNext(err,
               [&] { loaded = index <= 32767 && item.Load(static_cast<std::int16_t>(index)); });
    return loaded ? item.Name() : kErrorLoadingData;
}

void InputReport::MakeInputEquipmentSection() {
    doc_.AddBlankLines(2);
    ChapterHeading("5. Equipment Data");
    Chapter5 c(*this);
    const auto& g = sys_.General();
    const auto& loads = sys_.EquipmentLoads();
    const SystemType type = g.SystemType();
    const bool terminal = g.EquipmentClass() == EquipmentClass::TerminalUnits;
    const bool ventilation = type == SystemType::TemperingVentilation ||
                             (terminal && sys_.Ventilation().CommonVentSystem());
    const bool central = type != SystemType::TemperingVentilation && !terminal;

    const auto& pc = sys_.PrecoolCoil();
    if (central && pc.Present() && pc.PrecoolSource() == CoolingSource::AirCooledDX) {
        c.Begin("Precool Unit - Air-Cooled DX", loads.PrecoolLoad(), "####0.0");
        c.AirCooled(DxData(pc));
        c.End();
    }
    if (ventilation && pc.Present() && pc.PrecoolSource() == CoolingSource::AirCooledDX) {
        c.Begin("Vent. Cooling Unit - Air-Cooled DX", loads.PrecoolLoad(), "####0.0");
        c.AirCooled(DxData(pc));
        c.End();
    }
    if (ventilation && pc.Present() && pc.PrecoolSource() == CoolingSource::WaterCooledDX) {
        c.Begin("Vent. Cooling Unit - Water-Cooled DX", loads.PrecoolLoad(), "####0.0");
        c.WaterCooled(DxData(pc));
        c.End();
    }
    const auto& ph = sys_.PreheatCoil();
    if (central && ph.Present() && IsCombustion(ph.PreheatSource())) {
        c.Begin("Preheat Unit - Combustion", loads.PreheatLoad(), "#####0.0");
        c.CombustionLines(ph);
        c.End();
    }
    if (ventilation && ph.Present() && ph.PreheatSource() == HeatSource::WaterSourceHeatPump) {
        c.Begin("Vent. Heating Unit - WSHP", loads.PreheatLoad(), "####0.0");
        Value("Design EWT", ph.DesignOAT(), 38, "##0.0");
        Value("Gross Heating Capacity", ph.GrossCapacity(), 28, "####0.0");
        Value("Compressor Power", ph.CompressorPower(), 29, "####0.00");
        c.End();
    }
    if (ventilation && ph.Present() && IsCombustion(ph.PreheatSource())) {
        c.Begin("Vent. Heating Unit - Combustion", loads.PreheatLoad(), "#####0.0");
        c.CombustionLines(ph);
        c.End();
    }
    const auto& cc = sys_.CoolingCoil();
    if (!terminal && cc.Present() && cc.Source() == CoolingSource::AirCooledDX) {
        c.Begin("Central Cooling Unit - Air-Cooled DX", loads.CentralCoolingLoad(), "####0.0");
        c.AirCooled(DxData(cc));
        c.End();
    }
    if (!terminal && cc.Present() && cc.Source() == CoolingSource::WaterCooledDX) {
        c.Begin("Central Cooling Unit - Water-Cooled DX", loads.CentralCoolingLoad(), "####0.0");
        c.WaterCooled(DxData(cc));
        c.End();
    }
    const auto& hc = sys_.HeatingCoil();
    if (!terminal && hc.Present() && hc.Source() == HeatSource::AirSourceHeatPump) {
        c.Begin("Central Heating Unit - ASHP", loads.CentralHeatingLoad(), "####0.0");
        Value("Design OAT", hc.DesignOAT(), 38, "##0.0");
        Value("Gross Heating Capacity", hc.GrossCapacity(), 28, "####0.0");
        Value("Compressor & OD Fan Power", hc.CompressorPower(), 29, "####0.00");
        Value("Cutoff OAT", hc.CutoffOAT(), 38, "##0.0");
        const HeatSource aux = hc.AuxHeatingType();
        if (aux == HeatSource::ElectricResistance) {
            LineAt("Aux. Htg. Type", Name(InputName::HeatSource, aux, "HeatingCoil.AuxHeatingType"),
                   Missing, 3.8);
        } else {
            doc_.AddParagraph("Auxiliary Heating:", Missing, 8.0, kSubBlockColour, 2, 3.8, -1,
                              0x80000000L, -1);
            LineAt("Type", Name(InputName::HeatSource, aux, "HeatingCoil.AuxHeatingType"), Missing,
                   10.8);
            LineAt("Gross Heating Capacity", Converted(hc.HeatingCapacity(), 28, "####0.0"),
                   Caption(28), 10.8);
            LineAt("Average Efficiency", Converted(hc.AverageEfficiency(), 0, "##0.0"), "%", 10.8);
            LineAt("Misc. Electric", Converted(hc.MiscElectricPower(), 29, "#0.000"), Caption(29),
                   10.8);
        }
        c.End();
    }
    if (!terminal && hc.Present() && IsCombustion(hc.Source())) {
        c.Begin("Central Heating Unit - Combustion", loads.CentralHeatingLoad(), "#####0.0");
        c.CombustionLines(hc);
        c.End();
    }

    if (terminal) {
        if (cc.Present() && cc.Source() == CoolingSource::AirCooledDX) TerminalTable(c.written, 1);
        if (cc.Present() && cc.Source() == CoolingSource::WaterCooledDX)
            TerminalTable(c.written, 2);
        if (hc.Present() && hc.Source() == HeatSource::AirSourceHeatPump)
            TerminalTable(c.written, 3);
        if (hc.Present() && hc.Source() == HeatSource::WaterSourceHeatPump)
            TerminalTable(c.written, 4);
        if (hc.Present() && IsCombustion(hc.Source())) TerminalTable(c.written, 5);
    }

    const auto& misc = sys_.MiscComponents();
    if (g.EquipmentClass() == EquipmentClass::PackagedVertical && cc.Present() &&
        cc.Source() == CoolingSource::WaterCooledDX) {
        c.written = true;
        doc_.BeginBlock();
        items::TowerData tower;
        tower.SetDataFile(s_.paths.g_szTowerFile);
        tower.SetDatabase(db_);
        Heading("Misc. Components - Water-Cooled VPAC", kBlockColour);
        Line("Cooling Tower", ItemName(tower, misc.CoolingTowerIndex()), "");
        Value("Min. Return Water Temp.", misc.LoopMinSetpoint(), 38, "#0.0");
        c.End();
    }
    if (type == SystemType::WaterSourceHeatPump) {
        c.written = true;
        doc_.BeginBlock();
        Heading("Misc. Components - WSHP", kBlockColour);
        const bool closed = misc.LoopConfiguration() == WaterLoopConfiguration::Closed;
        Line("System Configuration", closed ? "Closed Loop IWSHP" : "Open Loop WSHP", "");
        items::TowerData tower;
        tower.SetDataFile(s_.paths.g_szTowerFile);
        tower.SetDatabase(db_);
        Line("Cooling Tower", ItemName(tower, misc.CoolingTowerIndex()), "");
        if (closed) {
            items::BoilerData boiler;
            boiler.SetDatabase(db_);
            boiler.SetDataFile(s_.paths.g_szBoilerFile);
            Line("Auxiliary Boiler", ItemName(boiler, misc.AuxBoilerIndex()), "");
            Value("Closed Loop Max Setpoint", misc.LoopMaxSetpoint(), 38, "#0.0");
            Value("Closed Loop Min Setpoint", misc.LoopMinSetpoint(), 38, "#0.0");
        }
        doc_.SetBlockFlags(report::kBlockKeepWithNext, true);
    }
    if (!c.written) Heading("No Equipment Data required for this system.", kBlockColour);
}

void InputReport::TerminalTable(bool& written, int kind) {
    struct Column {
        const char* head[3];
        int unit;  // -1: the efficiency, headed "(%)"
        const char* pattern;
    };
    struct Table {
        const char* heading;
        int columns;
        bool cooling;
        Column col[5];  // columns 2 on
    };
    static const Table kTables[5] = {
        {"Terminal Cooling Units - Air-Cooled DX",
         6,
         true,
         {{{"Estimated", "Maximum", "Load"}, 28, "####0.0"},
          {{" ", "Design", "OAT"}, 38, "##0.0"},
          {{"Gross", "Cooling", "Capacity"}, 28, "####0.0"},
          {{"Compressor", "& OD Fan", "Power"}, 29, "####0.00"},
          {{" ", "Cutoff", "OAT"}, 38, "##0.0"}}},
        {"Terminal Cooling Units - WSHP",
         5,
         true,
         {{{"Estimated", "Maximum", "Load"}, 28, "####0.0"},
          {{" ", "Design", "EWT"}, 38, "##0.0"},
          {{"Gross", "Cooling", "Capacity"}, 28, "####0.0"},
          {{" ", "Compressor", "Power"}, 29, "####0.00"}}},
        {"Terminal Heating Units - ASHP",
         6,
         false,
         {{{"Estimated", "Maximum", "Load"}, 28, "####0.0"},
          {{" ", "Design", "OAT"}, 38, "##0.0"},
          {{"Gross", "Heating", "Capacity"}, 28, "####0.0"},
          {{"Compressor", "& OD Fan", "Power"}, 29, "####0.00"},
          {{" ", "Cutoff", "OAT"}, 38, "##0.0"}}},
        {"Terminal Heating Units - WSHP",
         5,
         false,
         {{{"Estimated", "Maximum", "Load"}, 28, "####0.0"},
          {{" ", "Design", "EWT"}, 38, "##0.0"},
          {{"Gross", "Heating", "Capacity"}, 28, "####0.0"},
          {{" ", "Compressor", "Power"}, 29, "####0.00"}}},
        {"Terminal Heating Units - Combustion",
         5,
         false,
         {{{"Estimated", "Maximum", "Load"}, 28, "#####0.0"},
          {{" ", "Heating", "Capacity"}, 28, "#####0.0"},
          {{" ", "Average", "Efficiency"}, -1, "##0.0"},
          {{" ", "Misc.", "Electric"}, 29, "#0.000"}}},
    };
    const Table& t = kTables[kind - 1];
    written = true;
    doc_.BeginBlock();
    Heading(t.heading, kBlockColour);
    const auto& g = sys_.General();
    const int zones = g.NumberOfZones();
    auto grid = doc_.AddGrid(zones + 4, t.columns);
    grid->Rows().SetHeight(kGridRowHeight);
    for (int row = 1; row <= 4; ++row) grid->Rows().Item(row).SetIsHeader(true);
    grid->Columns().Item(1).SetWidth(0.45);
    for (int c = 2; c <= t.columns; ++c) grid->Columns().Item(c).SetWidth(0.93);
    for (int c = 1; c <= t.columns; ++c) {
        for (int row = 1; row <= 4; ++row) {
            std::string text;
            if (c == 1)
                text = row == 4 ? "Zone" : " ";
            else if (row < 4)
                text = t.col[c - 2].head[row - 1];
            else
                text = t.col[c - 2].unit < 0 ? "(%)" : "(" + Caption(t.col[c - 2].unit) + ")";
            auto& cell = grid->Cell(row, c);
            cell.SetText(text);
            cell.SetBold(true);
            cell.SetAlignment(1);
            cell.SetVerticalAlignment(1);
            cell.SetShadeColor(kHeadingShade);
            cell.SetShadeLevel(80);
            // The four heading rows read as one band of stacked words.
            if (row < 4) cell.Borders().Item(4).SetLineStyle(0);
            if (row > 1) cell.Borders().Item(2).SetLineStyle(0);
        }
    }
    const bool loadsKnown = g.IsSized() && g.DesignLoadsValid();
    for (int i = 1; i <= zones; ++i) {
        const items::ZoneData& z = sys_.Zone(i);
        const int row = i + 4;
        auto& zc = grid->Cell(row, 1);
        zc.SetBold(true);
        zc.SetAlignment(1);
        zc.SetText(std::to_string(i));
        float values[5] = {};
        const auto& s = sys_.ZoneSizing(i);
        values[0] = t.cooling ? s.TermCoolingLoad() : s.TermHeatingLoad();
        switch (kind) {
            case 1:
            case 2:
                values[1] = z.TermCoolingDesignOAT();
                values[2] = z.TermCoolingGrossCapacity();
                values[3] = z.TermCoolingCompressorPower();
                values[4] = z.TermCoolingCutoffOAT();
                break;
            case 3:
            case 4:
                values[1] = z.TermHeatingDesignOAT();
                values[2] = z.TermHeatingGrossCapacity();
                values[3] = z.TermHeatingCompressorPower();
                values[4] = z.TermHeatingCutoffOAT();
                break;
            default:
                values[1] = z.TermCombustionCapacity();
                values[2] = z.TermCombustionEfficiency();
                values[3] = z.TermMiscElectricPower();
                break;
        }
        for (int c = 2; c <= t.columns; ++c) {
            const Column& col = t.col[c - 2];
            auto& cell = grid->Cell(row, c);
            cell.SetAlignment(2);
            if (c == 2 && !loadsKnown)
                cell.SetText("N/A");
            else
                cell.SetText(Converted(values[c - 2], col.unit < 0 ? 0 : col.unit, col.pattern));
        }
    }
    grid->SetLeftIndent(0.12);
    Commit(*grid);
    doc_.SetBlockFlags(report::kBlockKeepWithNext, true);
    doc_.AddBlankLines(1);
}

}  // namespace m44::qzt
