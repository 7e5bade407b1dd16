// Chapter 4 of an air system's input data: system sizing, hydronic sizing, safety factors and
// zone sizing; and the order of chapters 3 and 4.
#include "app/reports/system_input/InputReport.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt {

// Writes chapters 3 and 4 into the report document in the order the calls below set. Tempering
// ventilation systems go from the space assignments straight to sizing and skip the thermostat,
// terminal and heating unit sections. SizingData writes the chapter heading, the system values,
// the hydronic values and the safety factors; ZoneSizingData then adds the sizing methods and a
// grid with a row per zone. Both read the same sys_, and both hold back the sized airflows until
// the data is user-modified or the system has been sized.
void InputReport::MakeInputZoneSection() {
    SpaceAssignments();
    if (sys_.General().SystemType() != SystemType::TemperingVentilation) {
        Thermostats();
        CommonTerminalData();
        SupplyTerminals();
        ZoneHeatingUnits();
    }
    SizingData();
    ZoneSizingData();
}

void InputReport::SizingData() {
    const auto& g = sys_.General();
    const auto& sz = sys_.SizingData();
    doc_.AddBlankLines(1);
    doc_.BeginBlock();
    ChapterHeading(sz.SizingDataMode() == SizingDataMode::UserModified
                       ? "4. Sizing Data (User-Modified):"
                       : "4. Sizing Data (Computer-Generated):");
    Heading("System Sizing Data:", kBlockColour);
    SystemType type = g.SystemType();
    if (type == SystemType::ConvectiveCoolingHeating) {
        Heading("System Sizing Data is not available.", kBlockColour, 0);
        BlockEnd();
    } else if (sz.SizingDataMode() == SizingDataMode::UserModified || g.IsSized()) {
        // Replaces just the local copy of the kind. An unknown kind is reported as VAV, so it gets
        // a cooling supply temperature and a supply fan airflow, while ZoneSizingData still sees
        // the stored kind.
        if (!IsKnownKind(type)) type = SystemType::VAV;
        const bool cooling = sys_.CoolingCoil().Present();
        const bool heating = sys_.HeatingCoil().Present();
        const bool fanCoil = IsTerminalUnitSystem(type);
        const bool decks =
            type == SystemType::TwoDeckMultizone || type == SystemType::ThreeDeckMultizone ||
            type == SystemType::DualDuctCAV || type == SystemType::OneFanDualDuctVAV ||
            type == SystemType::TwoFanDualDuctVAV;
        // The coil test binds to single-zone CAV and terminal-unit systems alone. The other four
        // kinds print the temperature whether or not a cooling coil is present.
        if (((type == SystemType::SingleZoneCAV || fanCoil) && cooling) ||
            type == SystemType::CAVTerminalReheat || type == SystemType::FourPipeInduction ||
            type == SystemType::VAV || type == SystemType::VVT)
            Value("Cooling Supply Temperature", sz.CoolingSupplyTemp(), 38, "##0.0");
        if (decks) Value("Cold Deck Supply Temperature", sz.CoolingSupplyTemp(), 38, "##0.0");
        if (HasConstantZoneAirflow(type) || type == SystemType::VAV ||
            type == SystemType::OneFanDualDuctVAV || type == SystemType::VVT)
            Value("Supply Fan Airflow", sz.SupplyAirflow(), 13, "######0.0");
        // Same stored airflow as the supply fan line above, under another label: with two fans it
        // belongs to the cold deck, and the hot deck fan has its own value further down.
        if (type == SystemType::TwoFanDualDuctVAV)
            Value("Cold Deck Supply Fan Airflow", sz.SupplyAirflow(), 13, "######0.0");
        // A tempering system's only fan is its ventilation fan.
        if (type == SystemType::TemperingVentilation)
            Value("Ventilation Fan Airflow", sz.SupplyAirflow(), 13, "######0.0");
        if (IsMixedAirCentralSystem(type))
            Value("Ventilation Fan Airflow", sz.VentilationAirflow(), 13, "######0.0");
        if (decks) Value("Hot Deck Supply Temperature", sz.HeatingSupplyTemp(), 38, "##0.0");
        if ((type == SystemType::SingleZoneCAV || type == SystemType::VVT || fanCoil) && heating)
            Value("Heating Supply Temperature", sz.HeatingSupplyTemp(), 38, "##0.0");
        if (type == SystemType::TwoFanDualDuctVAV)
            Value("Hot Deck Supply Fan Airflow", sz.HotDeckAirflow(), 13, "######0.0");
        doc_.AddBlankLines(1);
    }
    doc_.SetBlockFlags(report::kBlockKeepTogether, true);
    doc_.BeginBlock();
    SubHeading("Hydronic Sizing Data:");
    // The two differences use unit 40, as the throttling range in chapter 3 does, and not the 38
    // of the supply temperatures: a difference must not pick up a temperature scale's offset.
    Value("Chilled Water Delta-T", sz.ChilledWaterDeltaT(), 40, "#0.0");
    Value("Hot Water Delta-T", sz.HotWaterDeltaT(), 40, "#0.0");
    BlockEnd();
    doc_.BeginBlock();
    SubHeading("Safety Factors:");
    const auto& sf = sys_.SafetyFactors();
    Percent("Cooling Sensible", sf.CoolingSensiblePercent());
    Percent("Cooling Latent", sf.CoolingLatentPercent());
    Percent("Heating", sf.HeatingPercent());
    BlockEnd();
}

void InputReport::ZoneSizingData() {
    const auto& g = sys_.General();
    const auto& sz = sys_.SizingData();
    doc_.BeginBlock();
    Heading("Zone Sizing Data:", kBlockColour);
    if (g.SystemType() == SystemType::TemperingVentilation ||
        g.SystemType() == SystemType::ConvectiveCoolingHeating) {
        Heading("Zone Data is not available.", 0x80L, 0);
        doc_.SetBlockFlags(report::kBlockKeepTogether, true);
        return;
    }
    // One stored method answers both questions. The same number is looked up in two name tables,
    // one worded for zones and one for spaces.
    const long method = ToStored(sz.AirflowSizingMethod());
    Line("Zone Airflow Sizing Method",
         Name(InputName::ZoneAirflowSizing, method, "SizingData.AirflowSizingMethod"));
    Line("Space Airflow Sizing Method",
         Name(InputName::SpaceAirflowSizing, method, "SizingData.AirflowSizingMethod"));
    BlockEnd();
    // The same condition as in SizingData, negated. A computer-generated system that isn't sized
    // stops here with its two methods printed; a user-modified one gets the grid even when
    // unsized.
    if (sz.SizingDataMode() != SizingDataMode::UserModified && !g.IsSized()) return;
    const int zones = g.NumberOfZones();
    const bool terminal = g.EquipmentClass() == EquipmentClass::TerminalUnits;
    // Two header rows, captions and units, come before the zones, so zone i sits in row i + 2:
    // three zones make five rows, the last zone in row 5.
    auto grid = doc_.AddGrid(zones + 2, 5);
    grid->Rows().SetHeight(kGridRowHeight);
    grid->Rows().Item(1).SetIsHeader(true);
    grid->Rows().Item(2).SetIsHeader(true);
    static constexpr double kWidths[5] = {0.5, 1.5, 1.5, 1.5, 1.5};
    const std::string heads[5] = {"Zone", "Supply Airflow", "Zone Htg Unit", "Reheat Coil",
                                  terminal ? "Ventilation" : "FPMBX Fan"};
    // Runs parallel to heads and kWidths, read at c - 1 because grid columns count from 1. The
    // leading 0 is a placeholder: column 1 gets no unit text, so it never reaches Caption.
    const int units[5] = {0, 13, 28, 28, 13};
    for (int c = 1; c <= 5; ++c) {
        grid->Columns().Item(c).SetWidth(kWidths[c - 1]);
        GridHeadCell(*grid, 1, c, heads[c - 1], 60);
        GridHeadCell(*grid, 2, c, c == 1 ? "" : "(" + Caption(units[c - 1]) + ")", 80);
    }
    for (int i = 1; i <= zones; ++i) {
        const items::ZoneData& z = sys_.Zone(i);
        const items::ZoneSizingData& s = sys_.ZoneSizing(i);
        const int row = i + 2;
        auto cell = [&](int c, long align, const std::string& text) {
            auto& x = grid->Cell(row, c);
            x.SetText(text);
            x.SetAlignment(align);
        };
        cell(1, 1, std::to_string(i));
        grid->Cell(row, 1).SetBold(true);
        cell(2, 2, Converted(s.SupplyAirflow(), 13, "######0.0"));
        // The dash depends on the unit type in the zone's input, not on the sized capacity, so a
        // unit sized at zero still shows a number.
        if (z.HeatingUnitType() != ZoneHeatingUnit::None)
            cell(3, 2, Converted(s.HeatingUnitCapacity(), 28, "######0.0"));
        else
            cell(3, 1, "-");
        if (z.HasReheatCoil())
            cell(4, 2, Converted(s.ReheatCoilCapacity(), 28, "######0.0"));
        else
            cell(4, 1, "-");
        // Column 5 holds the terminal fan airflow in both layouts; for terminal units it is headed
        // "Ventilation" and filled for each zone, otherwise just for fan-powered boxes.
        if (terminal || IsFanPoweredBox(z.TerminalType()))
            cell(5, 2, Converted(s.TerminalFanAirflow(), 13, "######0.0"));
        else
            cell(5, 1, "-");
    }
    grid->SetLeftIndent(0.12);
    Commit(*grid);
    doc_.AddBlankLines(1);
}

}  // namespace m44::qzt
