// Chiller template generation, the power correction models and the map range checks.
#include "app/editors/chiller/ChillerTemplate.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "app/editors/chiller/modChillerImport.h"
#include "app/input/ShowError.h"
#include "platform/forms/UiHost.h"
#include "platform/items/plant/PlantKinds.h"
#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/Error.h"

namespace m44::editors {

namespace {

float RoundEven(double v) { return static_cast<float>(std::nearbyint(v)); }

// Centrifugal-style linear model: 1.15 % of input per °F of condenser temperature below 85
// and 0.88 % per °F of chilled water above 44.
double Linear(double e, double l) {
    return (1 - 0.0115254 * (85 - e)) * (1 + 0.00881182 * (44 - l));
}

// Packaged machines: quadratic in the condenser temperature below `ref`, linear in the
// chilled water with slope `b`.
double Packaged(double e, double l, double ref, double b) {
    const double a = ref - e;
    return (1 + b * (44 - l)) * (1.00013 - 0.0168662 * a + 0.0000907403 * a * a);
}

std::int16_t I16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)));
}

float F32(std::span<const std::uint8_t> b, std::size_t at) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

}  // namespace

void PutI16(std::vector<std::uint8_t>& b, std::size_t at, std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    b[at] = static_cast<std::uint8_t>(u & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(u >> 8);
}

void PutF32(std::vector<std::uint8_t>& b, std::size_t at, float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

ChillerTemplateRecord ReadChillerTemplateBytes(std::span<const std::uint8_t> b) {
    if (b.size() < kTemplateRecordBytes) Raise(errInputPastEnd, "Input past end of file");
    ChillerTemplateRecord t;
    t.ChillerType = I16(b, 0);
    t.FLLCHWT = F32(b, 2);
    t.FLECWT = F32(b, 6);
    t.FLCapacity = F32(b, 10);
    t.FLKWperTon = F32(b, 14);
    t.PowerUnits = I16(b, 18);
    t.MinECWT = F32(b, 20);
    t.MinUnloading = F32(b, 24);
    t.NumPoints = I16(b, 28);
    for (std::size_t i = 0; i < kTemplatePoints; ++i) {
        t.PartLoad[i] = F32(b, 30 + 4 * i);
        t.ECWT[i] = F32(b, 70 + 4 * i);
        t.PLPower[i] = F32(b, 110 + 4 * i);
    }
    return t;
}

std::vector<std::uint8_t> WriteChillerTemplateBytes(const ChillerTemplateRecord& t) {
    std::vector<std::uint8_t> b(kTemplateRecordBytes, 0);
    PutI16(b, 0, t.ChillerType);
    PutF32(b, 2, t.FLLCHWT);
    PutF32(b, 6, t.FLECWT);
    PutF32(b, 10, t.FLCapacity);
    PutF32(b, 14, t.FLKWperTon);
    PutI16(b, 18, t.PowerUnits);
    PutF32(b, 20, t.MinECWT);
    PutF32(b, 24, t.MinUnloading);
    PutI16(b, 28, t.NumPoints);
    for (std::size_t i = 0; i < kTemplatePoints; ++i) {
        PutF32(b, 30 + 4 * i, t.PartLoad[i]);
        PutF32(b, 70 + 4 * i, t.ECWT[i]);
        PutF32(b, 110 + 4 * i, t.PLPower[i]);
    }
    return b;
}

void CheckChillerTemplate(const ChillerTemplateRecord& t) {
    // A damaged library can hold any bit pattern: every value must be one the generation can
    // use before it is rounded into a map's 16-bit load points or multiplied out.
    const auto check = [](const char* what, double v, double lo, double hi) {
        if (!std::isfinite(v) || v < lo || v > hi) {
            char text[160];
            std::snprintf(text, sizeof text,
                          "The chiller template is damaged: %s %g is outside %g to %g.", what, v,
                          lo, hi);
            Raise(errInvalidPropertyValue, text);
        }
    };
    check("the number of part-load points", t.NumPoints, 1, kTemplatePoints);
    check("the full-load leaving chilled water temperature", t.FLLCHWT, -100, 300);
    check("the full-load condenser temperature", t.FLECWT, -100, 300);
    check("the full-load capacity", t.FLCapacity, 0, 1e6);
    check("the full-load input", t.FLKWperTon, 0, 1e6);
    check("the minimum condenser temperature", t.MinECWT, -100, 300);
    check("the minimum unloading", t.MinUnloading, 0, 100);
    for (int i = 0; i < t.NumPoints; ++i) {
        check("a part-load value", t.PartLoad[i], 0, 100);
        check("a part-load condenser temperature", t.ECWT[i], -100, 300);
        check("a part-load input", t.PLPower[i], 0, 1e9);
    }
}

ChillerTemplateRecord ReadChillerTemplate(const std::string& path, std::int16_t n) {
    if (n < 1) Raise(errSubscript, "Template record out of range");
    std::ifstream in(path, std::ios::binary);
    if (!in) Raise(errFileNotFound, "File not found: " + path);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    const std::size_t at = static_cast<std::size_t>(n - 1) * kTemplateRecordBytes;
    // A short file has no such record: reading on would give a zero template.
    if (bytes.size() < at + kTemplateRecordBytes)
        Raise(errInputPastEnd, "Input past end of file: " + path);
    ChillerTemplateRecord t = ReadChillerTemplateBytes(
        std::span<const std::uint8_t>(bytes).subspan(at, kTemplateRecordBytes));
    try {
        CheckChillerTemplate(t);
    } catch (const RuntimeError& e) {
        Raise(e.Number(), e.Description() + " (record " + std::to_string(n) + " of " + path + ")");
    }
    return t;
}

std::optional<float> PowerCorrectionFactor(std::int16_t type, float ef, float lf, float xf,
                                           float unchanged) {
    const double e = ef, l = lf, x = xf;
    switch (KindFromStored<ChillerType>(type)) {
        case ChillerType::WCCentrifugal:
        case ChillerType::WCSingleEffectAbsorption:
        case ChillerType::WCDoubleEffectAbsorption:
        case ChillerType::WCDirectFiredAbsorption:
            return static_cast<float>(Linear(e, l));
        case ChillerType::WCRotaryScrew: {
            const double a = 85 - e, b = 44 - l;
            return static_cast<float>(0.998112 - 0.0262466 * a + 0.00671943 * b + 0.0126654 * x +
                                      0.0286701 * a * x + 0.000833507 * a * b + 0.012395 * b * x -
                                      0.00241114 * a * b * x - 0.0395944 * x * x -
                                      0.0174828 * a * x * x);
        }
        case ChillerType::WCPackagedScrew:
            return static_cast<float>(Packaged(e, l, 85, 0.003));
        case ChillerType::WCPackagedReciprocating:
            return static_cast<float>(Packaged(e, l, 85, 0.0053));
        case ChillerType::ACPackagedScrew:
            return static_cast<float>(Packaged(e, l, 95, 0.0095));
        case ChillerType::ACPackagedReciprocating:
            return static_cast<float>(Packaged(e, l, 95, 0.0085));
        case ChillerType::ACPackagedScroll:
            return static_cast<float>(Packaged(e, l, 95, 0.0055));
        case ChillerType::WCPackagedScroll:
        case ChillerType::WCEngine:
            return std::nullopt;
        default:
            return unchanged;
    }
}

bool PowerCorrection(forms::UiHost& host, std::int16_t type, float e, float l, float x,
                     float& factor) {
    const auto f = PowerCorrectionFactor(type, e, l, x, factor);
    if (!f) {
        ErrObject none;
        app::ShowError(host, none,
                       "Internal Error: Template data not available for this type of chiller",
                       vbExclamation, "PowerCorrection");
        return false;
    }
    if (!std::isfinite(*f)) {
        ErrObject err;
        err.Number = errOverflow;
        err.Description = "Overflow";
        app::ShowError(host, err, "", vbExclamation, "PowerCorrection");
        return false;
    }
    factor = *f;
    return true;
}

std::array<float, kMapRows> TemplateRowTemperatures(float e, float s) {
    std::array<float, kMapRows> t{};
    t[0] = e + 5;
    t[1] = e;
    for (int r = 3; r <= 5; ++r) t[r - 1] = RoundEven((r - 2) * (double(e) - s) / -4.0 + e);
    t[5] = s;
    return t;
}

bool MakeChillerTemplate(forms::UiHost& host, ChillerRecord& rec, const ChillerTemplateRecord& t,
                         std::int16_t& status) {
    try {
        const int n = t.NumPoints;
        if (n < 1 || n > kTemplatePoints) Raise(errSubscript, "Subscript out of range");
        CheckChillerTemplate(t);
        rec.MapCondenserTemp.fill(0);
        rec.MapLoadPoint.fill(0);
        for (auto& row : rec.CapacityMap) row.fill(0);
        for (auto& row : rec.PerformanceMap) row.fill(0);
        rec.ChillerType = t.ChillerType;
        rec.Notes = "Performance data was generated using the Chiller Template option.";
        rec.DataLock = 0;
        rec.DataSource = 1;
        rec.FullLoadLchwt = t.FLLCHWT;
        rec.FullLoadCondenserTemp = t.FLECWT;
        rec.FullLoadCapacity = t.FLCapacity;
        rec.FullLoadInput = t.FLKWperTon;
        rec.InputUnits = t.PowerUnits;
        rec.FuelType = 3;
        rec.EngineEfficiency = 100;
        const float cap = t.FLCapacity;
        const std::int16_t type = t.ChillerType;
        const ChillerType kind = KindFromStored<ChillerType>(type);
        rec.ElectricInput = IsSteamAbsorptionChiller(kind)                 ? 0.015f * cap
                            : kind == ChillerType::WCDirectFiredAbsorption ? 0.02f * cap
                                                                           : 0.0f;
        rec.SteamHeatContent = kind == ChillerType::WCSingleEffectAbsorption   ? 946.2f
                               : kind == ChillerType::WCDoubleEffectAbsorption ? 869.2f
                                                                               : 0.0f;
        rec.MinimumCondenserSetpoint = t.MinECWT;
        rec.MinimumLoad = t.MinUnloading;
        rec.HotGasBypass = 0;
        rec.ExtraValue = 0;
        rec.CoolerFlowRate = 2.4f * cap;
        rec.CoolerPressureDrop = 0;
        rec.CondenserFlowRate = IsAirCooledChiller(kind)                       ? 0.0f
                                : IsSteamAbsorptionChiller(kind)               ? 3.6f * cap
                                : kind == ChillerType::WCDirectFiredAbsorption ? 4.5f * cap
                                                                               : 3.0f * cap;
        rec.CondenserPressureDrop = 0;
        rec.MapRows = kMapRows;
        rec.MapColumns = static_cast<std::int16_t>(n + 1);
        rec.StagedMap = 0;
        const auto rows =
            TemplateRowTemperatures(rec.FullLoadCondenserTemp, rec.MinimumCondenserSetpoint);
        rec.MapCondenserTemp = rows;
        rec.MapLoadPoint[0] = 999;
        for (int i = 1; i <= n; ++i) {
            rec.MapLoadPoint[i] = static_cast<std::int16_t>(RoundEven(t.PartLoad[i - 1]));
            for (int r = 0; r < kMapRows; ++r)
                rec.CapacityMap[r][i] = static_cast<float>(rec.MapLoadPoint[i] * double(cap) / 100);
        }
        for (int r = 0; r < kMapRows; ++r) rec.CapacityMap[r][0] = rec.CapacityMap[r][1];
        if (!SetPwrCoeffs(type, rec.PerfFactorA, rec.PerfFactorB) ||
            !SetCapCoeffs(type, rec.CapFactorA, rec.CapFactorB)) {
            status = -1;
            return false;
        }
        const bool total = rec.InputUnits != 0;
        const float ptot = total ? rec.FullLoadInput : rec.FullLoadInput * cap;
        std::array<float, kTemplatePoints> v{};
        float k = 0;
        for (int i = 0; i < n; ++i) {
            const float w = total ? static_cast<float>(CheckedDiv(t.PLPower[i], ptot))
                                  : static_cast<float>(CheckedDiv(
                                        t.PLPower[i] * double(cap) * t.PartLoad[i] * 0.01, ptot));
            float f = 1;
            if (!PowerCorrection(host, type, t.ECWT[i], rec.FullLoadLchwt, t.PartLoad[i] / 100,
                                 f)) {
                status = -1;
                return false;
            }
            v[i] = static_cast<float>(CheckedDiv(w, f));
            if (i == 0) k = static_cast<float>(CheckedDiv(ptot, f));
        }
        for (int i = n - 1; i >= 0; --i) v[i] = static_cast<float>(CheckedDiv(v[i], v[0]));
        for (int i = 0; i < n; ++i) {
            const float load = rec.MapLoadPoint[i + 1];
            for (int r = 0; r < kMapRows; ++r) {
                float g = 1;
                if (!PowerCorrection(host, type, rows[r], rec.FullLoadLchwt, load / 100, g)) {
                    status = -1;
                    return false;
                }
                const float m = g * v[i] * k;
                rec.PerformanceMap[r][i + 1] =
                    total ? m : static_cast<float>(CheckedDiv(m, load * double(cap) * 0.01));
            }
        }
        for (int r = 0; r < kMapRows; ++r) rec.PerformanceMap[r][0] = rec.PerformanceMap[r][1];
        return true;
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        app::ShowError(host, err, "", vbExclamation, "MakeChillerTemplate");
        return false;
    }
}

int AllowedZeroCells(int rows, int columns) {
    return static_cast<int>(std::nearbyint(0.25 * rows * columns));
}

int CondenserRangeError(float fullLoad, float minimum, float highest, float lowest) {
    if (fullLoad > static_cast<float>(highest + 0.5f) || fullLoad < lowest) return 601;
    if (minimum > highest || minimum < static_cast<float>(lowest - 0.5f)) return 602;
    return 0;
}

}  // namespace m44::editors
