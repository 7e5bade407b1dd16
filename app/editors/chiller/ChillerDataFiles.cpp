// Writing the chiller type defaults and the template library from the type table.
#include "app/editors/chiller/ChillerDataFiles.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "app/editors/chiller/modChillerImport.h"
#include "engines/plant_building/ChillerCurves.h"
#include "platform/forms/UiHost.h"
#include "platform/items/plant/PlantKinds.h"
#include "platform/runtime/Csv.h"
#include "platform/runtime/Error.h"
#include "platform/win/FileGuard.h"

namespace m44::editors {

namespace {

constexpr const char* kColumns[] = {"ChillerType",
                                    "Name",
                                    "Map",
                                    "Lchwt_F",
                                    "Condenser_F",
                                    "Capacity_tons",
                                    "Efficiency",
                                    "EfficiencyUnit",
                                    "FuelType",
                                    "EngineEfficiency_pct",
                                    "SteamHeatContent_Btu_lb",
                                    "MinCondenser_F",
                                    "MinimumLoad_pct",
                                    "CoolerGpmPerTon",
                                    "CondenserGpmPerTon"};

// 1 ton of refrigeration = 12 000 Btu/h; 1 kW = 3600 / 1.05505585262 Btu(IT)/h.
constexpr double kBtuhPerTon = 12000.0;
constexpr double kBtuhPerKw = 3600.0 / 1.05505585262;

constexpr int kPoints = 4;
constexpr float kLoads[kPoints] = {100, 75, 50, 25};

// The type table's codes, read as chiller types.
bool Steam(std::int16_t type) {
    return IsSteamAbsorptionChiller(KindFromStored<ChillerType>(type));
}
bool Fuel(std::int16_t type) { return BurnsFuel(KindFromStored<ChillerType>(type)); }

// Takes the generator's message boxes as the failure they report.
class RecordingBoxes : public IMessageBoxService {
  public:
    MsgBoxResult MsgBox(const std::string& prompt, int, const std::string&) override {
        if (!first) first = prompt;
        return vbOK;
    }
    std::optional<std::string> InputBox(const std::string&, const std::string&,
                                        const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> first;
};

// Degrees Fahrenheit to Celsius, the curves' temperature scale.
double Celsius(double f) { return (f - 32.0) / 1.8; }

ChillerRecord CurveMap(const ChillerTypeRating& r) {
    const calc::ChillerCurveSet& set =
        calc::ChillerCurvesOfType(KindFromStored<ChillerType>(r.type));
    if (!set.hasTemperatureCurves)
        Raise(errInvalidPropertyValue,
              "Chiller type " + std::to_string(r.type) + " has no published temperature curves.");
    ChillerRecord c;
    c.ChillerType = r.type;
    c.FullLoadLchwt = r.lchwt;
    c.FullLoadCondenserTemp = r.condenser;
    c.FullLoadCapacity = r.capacity;
    c.FullLoadInput = static_cast<float>(FullLoadInputPerTon(r));
    c.InputUnits = 0;
    c.FuelType = r.fuelType;
    c.EngineEfficiency = r.engineEfficiency;
    c.SteamHeatContent = r.steamHeatContent;
    c.MinimumCondenserSetpoint = r.minCondenser;
    c.MinimumLoad = r.minimumLoad;
    c.MapRows = kMapRows;
    c.MapColumns = kPoints + 1;
    c.StagedMap = 0;
    c.MapCondenserTemp = TemplateRowTemperatures(r.condenser, r.minCondenser);
    c.MapLoadPoint[0] = 999;
    for (int i = 0; i < kPoints; ++i) c.MapLoadPoint[i + 1] = static_cast<std::int16_t>(kLoads[i]);
    // Capacity and EIR relative to the rating, so that the map passes through it exactly.
    const double x = Celsius(r.lchwt), rated = Celsius(r.condenser);
    const double cap0 = set.capFT(x, rated), eir0 = set.eirFT(x, rated);
    if (!(cap0 > 0.0) || !(eir0 > 0.0))
        Raise(errInvalidPropertyValue,
              std::string("Curve set ") + set.name + " is not positive at the rating.");
    for (int row = 0; row < kMapRows; ++row) {
        const double y = Celsius(c.MapCondenserTemp[static_cast<std::size_t>(row)]);
        const double available = r.capacity * set.capFT(x, y) / cap0;
        const double eir = set.eirFT(x, y) / eir0;
        for (int i = 0; i < kPoints; ++i) {
            const double load = kLoads[i] / 100.0;
            // Input per ton of the load carried: the rating's per-ton input x EIR(T) x the
            // part-load input fraction over the load ratio.
            c.CapacityMap[row][i + 1] = static_cast<float>(available * load);
            c.PerformanceMap[row][i + 1] = static_cast<float>(
                c.FullLoadInput * eir * calc::PartLoadFraction(set, load) / load);
        }
        c.CapacityMap[row][0] = c.CapacityMap[row][1];
        c.PerformanceMap[row][0] = c.PerformanceMap[row][1];
    }
    SetPwrCoeffs(r.type, c.PerfFactorA, c.PerfFactorB);
    SetCapCoeffs(r.type, c.CapFactorA, c.CapFactorB);
    return c;
}

void WriteWhole(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    const win::GuardResult r = win::WriteFileWhole(
        path.string(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!r) Raise(errPathFileAccess, "Could not write " + path.string() + ": " + r.message);
}

}  // namespace

std::vector<ChillerTypeRating> ReadChillerTypeTable(const std::string& csvPath) {
    const CsvRows rows = ReadCsvFile(csvPath);
    if (rows.empty() || rows[0].size() != std::size(kColumns))
        Raise(errTypeMismatch, csvPath + ": the header must name the fifteen chiller columns");
    for (std::size_t c = 0; c < std::size(kColumns); ++c)
        if (rows[0][c] != kColumns[c])
            Raise(errTypeMismatch,
                  csvPath + ": column " + std::to_string(c + 1) + " must be " + kColumns[c]);
    std::vector<ChillerTypeRating> out;
    for (std::size_t line = 1; line < rows.size(); ++line) {
        const auto& row = rows[line];
        const std::string where = csvPath + " line " + std::to_string(line + 1);
        if (row.size() != std::size(kColumns))
            Raise(errTypeMismatch, where + ": fifteen columns expected");
        auto number = [&](std::size_t c) {
            return CsvNumber(row[c], {csvPath, line + 1, kColumns[c]});
        };
        auto single = [&](std::size_t c) { return static_cast<float>(number(c)); };
        ChillerTypeRating r;
        r.type = static_cast<std::int16_t>(CsvLong(row[0], {csvPath, line + 1, kColumns[0]}));
        if (r.type != static_cast<std::int16_t>(out.size() + 1))
            Raise(errTypeMismatch, where + ": the types must run 1, 2, 3 ... in order");
        r.name = row[1];
        if (row[2] != "template" && row[2] != "curves")
            Raise(errTypeMismatch, where + ": Map must be template or curves");
        r.templateMap = row[2] == "template";
        r.lchwt = single(3);
        r.condenser = single(4);
        r.capacity = single(5);
        r.efficiency = number(6);
        r.efficiencyUnit = row[7];
        if (r.efficiencyUnit != "kW/ton" && r.efficiencyUnit != "EER" && r.efficiencyUnit != "COP")
            Raise(errTypeMismatch, where + ": EfficiencyUnit must be kW/ton, EER or COP");
        r.fuelType = static_cast<std::int16_t>(CsvLong(row[8], {csvPath, line + 1, kColumns[8]}));
        r.engineEfficiency = single(9);
        r.steamHeatContent = single(10);
        r.minCondenser = single(11);
        r.minimumLoad = single(12);
        r.coolerGpmPerTon = single(13);
        r.condenserGpmPerTon = single(14);
        if (!(r.efficiency > 0.0) || !(r.capacity > 0.0) || !(r.engineEfficiency > 0.0))
            Raise(errInvalidPropertyValue,
                  where + ": capacity, efficiency and engine efficiency must be above 0");
        if (Steam(r.type) && !(r.steamHeatContent > 0.0))
            Raise(errInvalidPropertyValue,
                  where + ": a steam chiller needs its steam heat content");
        out.push_back(std::move(r));
    }
    if (out.size() != 12) Raise(errTypeMismatch, csvPath + ": the twelve chiller types expected");
    return out;
}

double FullLoadInputPerTon(const ChillerTypeRating& r) {
    // Electric kW per ton of the published efficiency.
    double kwPerTon = 0.0;
    if (r.efficiencyUnit == "kW/ton") kwPerTon = r.efficiency;
    if (r.efficiencyUnit == "EER") kwPerTon = kBtuhPerTon / 1000.0 / r.efficiency;
    if (r.efficiencyUnit == "COP") kwPerTon = kBtuhPerTon / kBtuhPerKw / r.efficiency;
    if (Steam(r.type)) {
        // Heat input per ton over the heat each pound of steam gives up: lb/h per ton.
        if (r.efficiencyUnit != "COP")
            Raise(errInvalidPropertyValue, "A steam chiller is rated by its COP");
        return kBtuhPerTon / r.efficiency / r.steamHeatContent;
    }
    if (Fuel(r.type)) {
        // An absorber's COP is cooling over fuel heat; an engine drives a compressor of the
        // given kW/ton at its efficiency: MBH of fuel per ton either way.
        if (r.efficiencyUnit == "COP") return kBtuhPerTon / 1000.0 / r.efficiency;
        return kwPerTon * kBtuhPerKw / 1000.0 / (r.engineEfficiency / 100.0);
    }
    return kwPerTon;
}

ChillerTemplateRecord TypeTemplate(const ChillerTypeRating& r) {
    const calc::ChillerCurveSet& set =
        calc::ChillerCurvesOfType(KindFromStored<ChillerType>(r.type));
    ChillerTemplateRecord t;
    t.ChillerType = r.type;
    t.FLLCHWT = r.lchwt;
    t.FLECWT = r.condenser;
    t.FLCapacity = r.capacity;
    t.FLKWperTon = static_cast<float>(FullLoadInputPerTon(r));
    t.PowerUnits = 0;
    t.MinECWT = r.minCondenser;
    t.MinUnloading = r.minimumLoad;
    t.NumPoints = kPoints;
    for (int i = 0; i < kPoints; ++i) {
        const double load = kLoads[i] / 100.0;
        t.PartLoad[static_cast<std::size_t>(i)] = kLoads[i];
        t.ECWT[static_cast<std::size_t>(i)] = r.condenser;
        // Per ton of the capacity at the point: the input fraction over the load ratio.
        t.PLPower[static_cast<std::size_t>(i)] =
            static_cast<float>(t.FLKWperTon * calc::PartLoadFraction(set, load) / load);
    }
    return t;
}

ChillerRecord TypeDefaults(const ChillerTypeRating& r) {
    ChillerRecord c;
    if (r.templateMap) {
        RecordingBoxes boxes;
        forms::UiHost host(boxes);
        std::int16_t status = 0;
        if (!MakeChillerTemplate(host, c, TypeTemplate(r), status))
            Raise(errInvalidPropertyValue,
                  "The defaults of chiller type " + std::to_string(r.type) +
                      " could not be generated: " + boxes.first.value_or("no reason given"));
        c.FuelType = r.fuelType;
        c.EngineEfficiency = r.engineEfficiency;
        c.SteamHeatContent = r.steamHeatContent;
    } else {
        c = CurveMap(r);
    }
    c.Name.clear();
    c.Notes.clear();
    c.DataLock = 0;
    c.DataSource = 0;
    c.HotGasBypass = 0;
    c.CoolerFlowRate = r.coolerGpmPerTon * r.capacity;
    c.CondenserFlowRate = r.condenserGpmPerTon * r.capacity;
    c.CoolerPressureDrop = 0;
    c.CondenserPressureDrop = 0;
    CheckChillerRecord(c);
    return c;
}

void WriteChillerDataFiles(const std::string& csvPath, const std::string& folder,
                           const std::string& designation) {
    const std::vector<ChillerTypeRating> rows = ReadChillerTypeTable(csvPath);
    std::vector<std::uint8_t> defaults, templates;
    for (const ChillerTypeRating& r : rows) {
        const auto rec = WriteChillerRecord(TypeDefaults(r));
        defaults.insert(defaults.end(), rec.begin(), rec.end());
        if (HasChillerTemplate(KindFromStored<ChillerType>(r.type))) {
            const auto t = WriteChillerTemplateBytes(TypeTemplate(r));
            templates.insert(templates.end(), t.begin(), t.end());
        }
    }
    const std::filesystem::path dir(folder);
    WriteWhole(dir / (designation + "CHD.RO"), defaults);
    WriteWhole(dir / (designation + "CT.RO"), templates);
}

}  // namespace m44::editors
