// Conduction transfer function of one opaque surface and its hour-to-hour history.
#pragma once

#include "engines/space_load/CSLBldgMaterial.h"
#include "engines/space_load/CSLBuilding.h"
#include "engines/space_load/SLErrors.h"

namespace m44::spaceload {

// Per unit area, so that the surface's areas may change between hours. Gain(k - 1) and
// SolAir(k - 1) are the values k hours ago.
//
// The hours are held newest first in a window that slides down a doubled ring: each hour is
// written at its place and again kMaxCoeffs places on, so that the last kMaxCoeffs hours always
// lie in one ascending run from the newest. An hour moves no older value (the transfer
// function's sums read the run as they read a shifted array), and the values are kept as the
// doubles the sums multiply, converted once where each was converted on every hour it was read.
class ConductionHistory {
  public:
    static constexpr int kHours = CSLBldgMaterial::kMaxCoeffs;
    float Gain(int k) const { return static_cast<float>(m_gain[m_newest + k]); }      // Btu/h.ft2
    float SolAir(int k) const { return static_cast<float>(m_solAir[m_newest + k]); }  // deg F
    // The last kHours hours from the newest, for the sums.
    const double* Gains() const { return m_gain + m_newest; }
    const double* SolAirs() const { return m_solAir + m_newest; }
    float prevLoad = 0.0f;  // Btu/h.ft2
    // The hour's gain and sol-air temperature become the newest.
    void Push(float gain, float solAir) {
        m_newest = m_newest == 0 ? kHours - 1 : m_newest - 1;
        m_gain[m_newest] = m_gain[m_newest + kHours] = gain;
        m_solAir[m_newest] = m_solAir[m_newest + kHours] = solAir;
    }

  private:
    double m_gain[2 * kHours] = {};
    double m_solAir[2 * kHours] = {};
    int m_newest = 0;
};

// Heat gain and space load per unit area of one hour.
struct ConductionHour {
    float heatGain = 0.0f;  // q, Btu/h.ft2
    float load = 0.0f;      // Q, Btu/h.ft2
};

// q = b1 Te + sum(b_i Te(t-i+1)) - sum(d_i q(t-i+1)) - CTrans Tr, then the room transfer
// function of the conduction set. A CoeffUBound above 20 raises error 9.
// (Defined here so that the hourly loop of walls and roofs inlines it.)
inline ConductionHour ConductionTransfer(const CSLBldgMaterial& mat, const ConductionHistory& hist,
                                         float te, float tr, const CSLBuilding& bldg) {
    const int n = mat.CoeffUBound();
    if (n > CSLBldgMaterial::kMaxCoeffs) Raise(errSubscript);
    const double* b = mat.BData();
    const double* d = mat.DData();
    const double* solAir = hist.SolAirs();
    const double* gain = hist.Gains();
    // Each sum is taken term by term from the second coefficient on, as it always was; two
    // terms a step only spare the loop's count.
    double sumB = 0.0, sumD = 0.0;
    int i = 1;
    for (; i + 1 < n; i += 2) {
        sumB += b[i] * solAir[i - 1];
        sumD += d[i] * gain[i - 1];
        sumB += b[i + 1] * solAir[i];
        sumD += d[i + 1] * gain[i];
    }
    if (i < n) {
        sumB += b[i] * solAir[i - 1];
        sumD += d[i] * gain[i - 1];
    }
    ConductionHour h;
    h.heatGain = Sng(b[0] * te + sumB - sumD - static_cast<double>(mat.CTrans()) * tr);
    h.load = Sng(static_cast<double>(bldg.Conductionv1()) * gain[0] +
                 static_cast<double>(bldg.Conductionv0()) * h.heatGain -
                 static_cast<double>(bldg.W1()) * hist.prevLoad);
    return h;
}

// Moves the history one hour on after the loads are booked. A construction without
// coefficients still records its hour.
inline void ShiftHistory(ConductionHistory& hist, const ConductionHour& hour, float te) {
    hist.Push(hour.heatGain, te);
    hist.prevLoad = hour.load;
}

}  // namespace m44::spaceload
