// Chiller import files: recognition, the checks of every value, the conversion of ".CD2"
// files, the completion by chiller type and the default LCHWT factors.
#include "app/editors/chiller/modChillerImport.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/input/ShowError.h"
#include "platform/forms/UiHost.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/plant/PlantKinds.h"
#include "platform/runtime/CodePage.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::editors {

namespace {

// A refusal: the file is not one the chiller can take.
struct Refused {
    // The failed check's short label. ImportChillerBytes returns it as the reason of a Rejected
    // result; ChillerImport shows its fixed rejection text instead.
    std::string why;
};

// Leaves the import at the first failed check. The throw ends in ImportChillerBytes, which fills
// the caller's record only after the last check, so a refused file changes nothing there.
void Need(bool ok, const std::string& why) {
    if (!ok) throw Refused{why};
}

// At least lo and not above hi; NaN fails.
bool In(double v, double lo, double hi) { return v >= lo && v <= hi; }

// Just under the largest finite float, so a range check against it turns away infinities as well
// as NaN while leaving practically every finite value alone.
constexpr float kHuge = 3.4e38f;

// Little-endian and signed: bytes FF FF give -1. There is no bounds check here, so the file's
// length must be verified before the first read.
std::int16_t I16At(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)));
}

// Assembles the bits from the highest byte down, so the result does not depend on the host's byte
// order or on alignment. Any bit pattern comes through, NaN included, so callers must range-check
// what they get.
float F32At(std::span<const std::uint8_t> b, std::size_t at) {
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | b[at + static_cast<std::size_t>(i)];
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

// Catalog types of a ".CD2" file to chiller type ids.
constexpr std::int16_t kCd2Types[11] = {0, 1, 2, 3, 4, 5, 7, 8, 10, 11, 12};

// Reads by fixed offsets and relies on the caller having checked the exact file length. Header
// values are checked here; the inputs, the extra value and the map cells are checked afterwards by
// ImportChillerBytes and CheckMapsInUse.
ChillerRecord ReadCd2(std::span<const std::uint8_t> b) {
    const std::int16_t catalog = I16At(b, 35);
    // Must come before the type lookup, since the number indexes kCd2Types. Catalog 6 becomes type
    // 7 and catalog 8 becomes type 10; types 6 and 9 cannot come from such a file.
    Need(In(catalog, 1, 10), "catalog type");
    const float lchwt = F32At(b, 294), cond = F32At(b, 298), cap = F32At(b, 302);
    Need(In(lchwt, 34, 52), "LCHWT");
    Need(In(cond, 75, 120), "condenser temperature");
    Need(In(cap, 3, 5000), "capacity");
    Need(I16At(b, 342) == 4, "number of rows");
    Need(I16At(b, 344) == 4, "number of part-load points");
    Need(I16At(b, 346) == 1, "field at 346");
    const float coolerFlow = F32At(b, 588), coolerDrop = F32At(b, 592), condFlow = F32At(b, 608);
    Need(In(coolerFlow, 5, 99999), "cooler flow");
    Need(In(coolerDrop, 0, 250), "cooler pressure drop");
    Need(In(condFlow, 0, 99999), "condenser flow");

    ChillerRecord c;
    c.Name = Cp1252ToUtf8(std::string(reinterpret_cast<const char*>(b.data()), 35));
    c.ChillerType = kCd2Types[catalog];
    // Catalog types 6 and 7, which become chiller types 7 and 8, keep their full-load input at
    // another offset than the rest.
    c.FullLoadInput = F32At(b, catalog == 6 || catalog == 7 ? 314 : 306);
    // Zero means input per ton of capacity; Complete multiplies by the capacity where it needs a
    // total.
    c.InputUnits = 0;
    c.FullLoadLchwt = lchwt;
    c.FullLoadCondenserTemp = cond;
    c.FullLoadCapacity = cap;
    // Not a fuel the import keeps: Complete turns it into 3.
    c.FuelType = 0;
    c.EngineEfficiency = 100;
    c.ElectricInput = F32At(b, 334);
    c.ExtraValue = F32At(b, 338);
    c.CoolerFlowRate = coolerFlow;
    c.CoolerPressureDrop = coolerDrop;
    c.CondenserFlowRate = condFlow;
    c.MapRows = 4;
    c.MapColumns = 5;
    c.StagedMap = 0;
    // The first column is marked 999 and takes both its capacity and its power from the file. The
    // other four are percentages of full load, so their capacities are computed: at 200 tons the
    // 75 column holds 150.
    const std::int16_t points[5] = {999, 100, 75, 50, 25};
    for (int col = 0; col < 5; ++col) c.MapLoadPoint[col] = points[col];
    for (int r = 0; r < 4; ++r) {
        c.MapCondenserTemp[r] = F32At(b, 348 + 4 * static_cast<std::size_t>(r));
        c.CapacityMap[r][0] = F32At(b, 364 + 4 * static_cast<std::size_t>(r));
        c.PerformanceMap[r][0] = F32At(b, 380 + 4 * static_cast<std::size_t>(r));
        // The part-load block at 396 holds, for each point, four rows of three floats, and the
        // first of each three is used. Row 2 at column 3 is 396 + 4 * (6 + 24) = 516.
        for (int col = 1; col < 5; ++col) {
            c.CapacityMap[r][col] =
                static_cast<float>(points[col] * static_cast<double>(cap) / 100.0);
            // Component 1 of row r at part-load point col.
            c.PerformanceMap[r][col] =
                F32At(b, 396 + 4 * static_cast<std::size_t>(3 * r + 12 * (col - 1)));
        }
    }
    return c;
}

// Runs on the raw record before anything is copied from it. The limits on rows and columns matter
// most, because the copy and CheckMapsInUse loop by those counts; the chiller type later indexes
// kTypeRules.
void CheckCd3(const ChillerRecord& c) {
    Need(In(c.ChillerType, 1, 12), "chiller type");
    Need(In(c.FullLoadLchwt, 34, 70), "LCHWT");
    Need(In(c.FullLoadCondenserTemp, 75, 125), "condenser temperature");
    Need(In(c.FullLoadCapacity, 3, 5000), "capacity");
    Need(In(c.CoolerFlowRate, 5, 99999), "cooler flow");
    Need(In(c.CoolerPressureDrop, 0, 250), "cooler pressure drop");
    Need(In(c.CondenserFlowRate, 0, 99999), "condenser flow");
    Need(In(c.MapRows, 1, 6), "map rows");
    Need(In(c.MapColumns, 1, 24), "map columns");
    Need(In(c.StagedMap, 0, 1), "staged map");
    // Beyond the header: every value that reaches the chiller must be one it can hold.
    Need(In(c.InputUnits, 0, 1), "input units");
    // Wider than what is kept: 6 and 8 pass here, but Complete replaces them with 3.
    Need(In(c.FuelType, 3, 8), "fuel type");
    Need(In(c.FullLoadInput, 0, 100000), "full-load input");
    Need(In(c.ElectricInput, 0, 100000), "electric input");
    // A minimum load of 0 or less is replaced by the type's own.
    Need(In(c.MinimumLoad, -kHuge, 100), "minimum load");
    Need(In(c.ExtraValue, -kHuge, kHuge), "extra value");
    Need(In(c.CondenserPressureDrop, 0, 1000), "condenser pressure drop");
    for (float f : {c.PerfFactorA, c.PerfFactorB, c.CapFactorA, c.CapFactorB})
        Need(In(f, -0.5, 0.5), "LCHWT factor");
}

// The cells in use of a map row list and the load points: finite, and no negative capacity
// or power.
void CheckMapsInUse(const ChillerRecord& c) {
    // Only cells within the row and column counts are judged, so leftovers in the unused part of a
    // map cannot refuse a file.
    for (int r = 0; r < c.MapRows; ++r) {
        Need(In(c.MapCondenserTemp[r], -60, 150), "map condenser temperature");
        for (int col = 0; col < c.MapColumns; ++col) {
            Need(In(c.CapacityMap[r][col], 0, kHuge), "capacity cell");
            Need(In(c.PerformanceMap[r][col], 0, kHuge), "power cell");
        }
    }
    for (int col = 0; col < c.MapColumns; ++col)
        Need(In(c.MapLoadPoint[col], 0, 999), "load point");
}

// What Complete imposes for a chiller type, whatever the file says.
struct TypeRule {
    float steam;
    // Used only when the file gives no minimum load above zero.
    float minimumLoad;
    bool clearsBypass;
    // False for types 6 to 9, which keep the electric input read from the file.
    bool clearsElectric;
};
// By chiller type id 1..12.
constexpr TypeRule kTypeRules[13] = {
    {0, 0, false, false},      {0, 12, true, true},       {0, 20, true, true},
    {0, 20, false, true},      {0, 20, false, true},      {0, 20, false, true},
    {946.2f, 10, true, false}, {869.2f, 10, true, false}, {0, 30, true, false},
    {0, 20, true, false},      {0, 20, false, true},      {0, 20, false, true},
    {0, 20, false, true}};

// Expects a type from 1 to 12 and a map that has passed CheckMapsInUse, since it indexes the rule
// table by the type and derives new cells from the last row.
void Complete(ChillerRecord& c) {
    c.Notes = kImportNote;
    c.DataLock = 2;
    c.DataSource = 3;
    if (c.FuelType != 3 && c.FuelType != 4 && c.FuelType != 5 && c.FuelType != 7) c.FuelType = 3;
    c.EngineEfficiency = 100;
    const TypeRule& rule = kTypeRules[c.ChillerType];
    const ChillerType type = KindFromStored<ChillerType>(c.ChillerType);
    c.SteamHeatContent = rule.steam;
    // Written as a negation so that zero, negative and NaN values all take the type's default.
    if (!(c.MinimumLoad > 0)) c.MinimumLoad = rule.minimumLoad;
    if (rule.clearsBypass) c.HotGasBypass = 0;
    if (rule.clearsElectric) c.ElectricInput = 0;
    // Overrides the file's factors. As A is then not zero, the default from SetPwrCoeffs further
    // down does not replace it.
    if (type == ChillerType::WCCentrifugal) {
        c.PerfFactorA = -0.025f;
        c.PerfFactorB = 0;
    }
    // The last row as read. It is fixed before a row is added, so last + 1 is the added row in
    // both blocks below.
    const int last = c.MapRows - 1;
    // A map that already reaches 60 or lower stays as it is, and so does one with all six rows
    // filled, which has no room for another.
    if (IsWaterCooledPackaged(type) && c.MapCondenserTemp[last] > 60 && c.MapRows < 6) {
        // Packaged water-cooled chillers run on down to 60 °F condenser water as at the
        // last rated row.
        ++c.MapRows;
        c.MapCondenserTemp[last + 1] = 60;
        for (int col = 0; col < c.MapColumns; ++col) {
            c.CapacityMap[last + 1][col] = c.CapacityMap[last][col];
            c.PerformanceMap[last + 1][col] = c.PerformanceMap[last][col];
        }
    }
    if (IsAirCooledChiller(type) && c.MapCondenserTemp[last] > 0 && c.MapRows < 6) {
        c.CondenserFlowRate = 0;
        // Air-cooled chillers at 0 °F outdoor air: the power falls by 6.4 % of full-load
        // power (8 % of the input times 0.8).
        const bool totals = c.InputUnits != 0;
        // Brings both kinds of input to a total, so the reduction below is an amount of power and
        // not a rate per ton.
        const double base = totals ? static_cast<double>(c.FullLoadInput)
                                   : static_cast<double>(c.FullLoadInput) * c.FullLoadCapacity;
        // One fixed amount for every column. At 100 tons and 1.2 per ton the base is 120 and x is
        // 7.68; a 50-ton cell at 1.2 per ton goes from 60 to 52.32, or 1.0464 per ton.
        const float x = static_cast<float>(base * 0.08 * 0.8);
        ++c.MapRows;
        c.MapCondenserTemp[last + 1] = 0;
        for (int col = 0; col < c.MapColumns; ++col) {
            const double cap = c.CapacityMap[last][col];
            const double p = c.PerformanceMap[last][col];
            double power;
            if (totals)
                power = p - x;
            else
                // A column without capacity has no power per ton to reduce.
                power = cap == 0 ? 0.0 : (p * cap - x) / cap;
            c.CapacityMap[last + 1][col] = static_cast<float>(cap);
            // In columns of small capacity the fixed reduction can exceed the power itself: 5 tons
            // at 1.2 is 6, less than 7.68. Such cells become zero, as a map may hold no negative
            // power.
            c.PerformanceMap[last + 1][col] = power < 0 ? 0.0f : static_cast<float>(power);
        }
    } else if (IsAirCooledChiller(type)) {
        // Air-cooled chillers whose map is not extended still lose their condenser flow.
        c.CondenserFlowRate = 0;
    }
    // Has to follow the row additions, because MapRows now counts the added row: the setpoint
    // becomes 60 or 0 when a map was extended.
    c.MinimumCondenserSetpoint = c.MapCondenserTemp[c.MapRows - 1];
    // Only a pair of zeros counts as not given; one factor other than zero keeps both.
    if (c.PerfFactorA == 0 && c.PerfFactorB == 0)
        SetPwrCoeffs(c.ChillerType, c.PerfFactorA, c.PerfFactorB);
    if (c.CapFactorA == 0 && c.CapFactorB == 0)
        SetCapCoeffs(c.ChillerType, c.CapFactorA, c.CapFactorB);
}

}  // namespace

// A type outside 1 to 12 leaves a and b as they were.
bool SetPwrCoeffs(std::int16_t type, float& a, float& b) {
    static constexpr float kA[13] = {0,        -0.0088f, -0.01f,   -0.003f,  -0.0053f,
                                     -0.0053f, -0.0088f, -0.0088f, -0.0088f, -0.01f,
                                     -0.0095f, -0.0085f, -0.0055f};
    if (type < 1 || type > 12) return true;
    a = kA[type];
    b = 0;
    return true;
}

// Gives both factors zero for each type from 1 to 12 and leaves them alone for any other.
bool SetCapCoeffs(std::int16_t type, float& a, float& b) {
    if (type < 1 || type > 12) return true;
    a = 0;
    b = 0;
    return true;
}

// Works on a local record and assigns rec only on success. Rejected means the content failed a
// check; Failed means a RuntimeError arose outside the final record check.
ImportResult ImportChillerBytes(std::string_view fileName, std::span<const std::uint8_t> bytes,
                                ChillerRecord& rec) {
    try {
        // Only the extension is used, and upper-casing lets ".cd3" pass as ".CD3".
        const std::string name = UCase(Trim(std::string(fileName)));
        // Keeps the subtraction below from wrapping around and refuses a name that is nothing but
        // an extension.
        Need(name.size() > 4, "file name");
        const std::string ext = name.substr(name.size() - 4);
        Need(ext == ".CD2" || ext == ".CD3", "extension");
        ChillerRecord c;
        if (ext == ".CD2") {
            // The exact length is what makes the fixed offsets in ReadCd2 valid.
            Need(bytes.size() == kCd2Bytes, "length");
            c = ReadCd2(bytes);
            Need(In(c.FullLoadInput, 0, 100000), "full-load input");
            Need(In(c.ElectricInput, 0, 100000), "electric input");
            Need(In(c.ExtraValue, -kHuge, kHuge), "extra value");
        } else {
            Need(bytes.size() == kChillerRecordBytes, "length");
            const ChillerRecord file = ReadChillerRecord(bytes);
            CheckCd3(file);
            // Only the fields the import takes; the rest of the record starts cleared.
            c.Name = file.Name;
            c.ChillerType = file.ChillerType;
            c.FullLoadLchwt = file.FullLoadLchwt;
            c.FullLoadCondenserTemp = file.FullLoadCondenserTemp;
            c.FullLoadCapacity = file.FullLoadCapacity;
            c.FullLoadInput = file.FullLoadInput;
            c.InputUnits = file.InputUnits;
            c.FuelType = file.FuelType;
            c.ElectricInput = file.ElectricInput;
            c.MinimumLoad = file.MinimumLoad;
            c.HotGasBypass = file.HotGasBypass;
            c.ExtraValue = file.ExtraValue;
            c.CoolerFlowRate = file.CoolerFlowRate;
            c.CoolerPressureDrop = file.CoolerPressureDrop;
            c.CondenserFlowRate = file.CondenserFlowRate;
            c.CondenserPressureDrop = file.CondenserPressureDrop;
            c.MapRows = file.MapRows;
            c.MapColumns = file.MapColumns;
            c.StagedMap = file.StagedMap;
            c.EngineEfficiency = 100;
            // Copies only the part of the maps in use, whose counts CheckCd3 has already limited.
            for (int r = 0; r < c.MapRows; ++r) {
                c.MapCondenserTemp[r] = file.MapCondenserTemp[r];
                for (int col = 0; col < c.MapColumns; ++col) {
                    c.CapacityMap[r][col] = file.CapacityMap[r][col];
                    c.PerformanceMap[r][col] = file.PerformanceMap[r][col];
                }
            }
            for (int col = 0; col < c.MapColumns; ++col)
                c.MapLoadPoint[col] = file.MapLoadPoint[col];
            c.PerfFactorA = file.PerfFactorA;
            c.PerfFactorB = file.PerfFactorB;
            c.CapFactorA = file.CapFactorA;
            c.CapFactorB = file.CapFactorB;
        }
        // Has to precede Complete, which copies the last row and calculates with its cells.
        CheckMapsInUse(c);
        Complete(c);
        // The completed record must be one the chiller object takes whole.
        try {
            CheckChillerRecord(c);
        } catch (const RuntimeError& e) {
            // Turns the error into a refusal, so a record the chiller cannot hold is reported as a
            // rejected file and not as a failure.
            throw Refused{e.Description()};
        }
        rec = std::move(c);
        return {ImportOutcome::Imported, {}};
    } catch (const Refused& r) {
        return {ImportOutcome::Rejected, r.why};
    } catch (const RuntimeError& e) {
        return {ImportOutcome::Failed, e.Description()};
    }
}

// Returns true only when rec was filled. On false, errorFlag tells the cases apart: 0 for a file
// that was refused, -1 for one that could not be opened or whose import failed.
bool ChillerImport(forms::UiHost& host, const std::string& fileName, ChillerRecord& rec,
                   std::int16_t& errorFlag) {
    errorFlag = 0;
    std::vector<std::uint8_t> bytes;
    {
        // The inner block closes the file before the import and its message boxes.
        std::ifstream in(fileName, std::ios::binary);
        if (!in) {
            errorFlag = -1;
            ErrObject err;
            err.Number = errFileNotFound;
            err.Description = "File not found";
            app::ShowError(host, err, "", vbExclamation, "ChillerImport");
            return false;
        }
        // A read that stops early just gives fewer bytes, which the length check then refuses.
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const ImportResult r = ImportChillerBytes(fileName, bytes, rec);
    if (r.outcome == ImportOutcome::Imported) return true;
    if (r.outcome == ImportOutcome::Rejected) {
        // The message-box service takes no help context: its Help button opens the help
        // file at its start rather than at the import's page.
        host.MsgBox(kImportRejected, vbOKOnly | vbMsgBoxHelpButton, "ChillerImport");
        return false;
    }
    // Only the Failed outcome gets here; its description is shown under the device error number.
    errorFlag = -1;
    ErrObject err;
    err.Number = errDeviceIO;
    err.Description = r.reason;
    app::ShowError(host, err, "", vbExclamation, "ChillerImport");
    return false;
}

}  // namespace m44::editors
