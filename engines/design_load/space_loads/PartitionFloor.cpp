// Partitions and floors: losses to unconditioned spaces and the ground, and partition and
// floor cooling loads over the design day.
#include <cmath>

#include "engines/design_load/space_loads/SpaceWork.h"

namespace m44::designload {

namespace {

constexpr float kPi = 3.141593f;
constexpr double kRs = 1.0 / 6.0;  // fixed film resistance, h.ft2.F/Btu

// The unconditioned space's temperature on its line through the two ambient points, held
// between its minimum and maximum.
struct UncondLine {
    float tMax, tMin, aMin, slope;
    float At(float to) const {
        const float t = Sng((static_cast<double>(to) - aMin) * slope + tMin);
        return SngLesserOf(SngGreaterOf(t, tMin), tMax);
    }
};

template <class Row>
UncondLine LineOf(const Row& r) {
    const float slope =
        Sng(Div(static_cast<double>(r.UnconditionedMaxTemp()) - r.UnconditionedMinTemp(),
                static_cast<double>(r.AmbientAtMaxTemp()) - r.AmbientAtMinTemp()));
    return {r.UnconditionedMaxTemp(), r.UnconditionedMinTemp(), r.AmbientAtMinTemp(), slope};
}

double Ln(double x) { return spaceload::Ln(x); }

}  // namespace

void CDesignLoad::CalcPartitionObj(const items::SpaceData& space, const items::WeatherData& w,
                                   const RoomTransferCoefficients& tf) {
    Guard("CalcPartitionObj()", [&] {
        SpaceWork& W = *m_work;
        for (const auto& used : space.UsedPartitions()) {
            const items::SpacePartition& p = *used.row;
            const float ua = Sng(static_cast<double>(p.Area()) * p.UValue());
            const UncondLine line = LineOf(p);
            const float qh = SngGreaterOf(
                Sng((static_cast<double>(m_sngZoneHtgSetpt) - line.At(w.WinterDesignDB())) * ua),
                0.0f);
            if (p.PartitionType() == PartitionType::Ceiling) {
                W.spaceHtg.CeilHtgSens = Sng(W.spaceHtg.CeilHtgSens + static_cast<double>(qh));
                W.spaceDetails.CeilingArea += p.Area();
            } else {
                W.spaceHtg.PartHtgSens = Sng(W.spaceHtg.PartHtgSens + static_cast<double>(qh));
                W.spaceDetails.PartitionArea += p.Area();
            }
            W.spaceUA = Sng(W.spaceUA + static_cast<double>(ua));
            ForCalcMonths(m_CalcMonth, [&](int m) {
                Hours24 Q, L;
                for (int h = 0; h < 24; ++h)
                    Q[static_cast<std::size_t>(h)] =
                        Sng((static_cast<double>(line.At(w.DesignDryBulb(m, h + 1))) -
                             m_sngZoneClgSetpt) *
                            ua);
                TF(Q, tf.conductionV0, tf.conductionV1, tf.w1, L);
                for (int h = 0; h < 24; ++h) {
                    CoolingLoadsRecord& c = W.spaceClg[MH(m, h)];
                    if (p.PartitionType() == PartitionType::Ceiling)
                        c.CeilClgSens = Sng(c.CeilClgSens +
                                            static_cast<double>(L[static_cast<std::size_t>(h)]));
                    else if (p.PartitionType() == PartitionType::Wall)
                        c.PartClgSens = Sng(c.PartClgSens +
                                            static_cast<double>(L[static_cast<std::size_t>(h)]));
                }
            });
        }
    });
}

void CDesignLoad::CalcFloorObj(const items::SpaceData& space, const items::WeatherData& w,
                               const RoomTransferCoefficients& tf) {
    Guard("CalcFloorObj()", [&] {
        SpaceWork& W = *m_work;
        const items::SpaceFloor* used = space.UsedFloor();
        if (used == nullptr) {
            W.spaceDetails.SlabArea = 0.0f;
            return;
        }
        const items::SpaceFloor& f = *used;
        const float area = f.Area();
        switch (f.FloorType()) {
            case FloorType::AboveUnconditioned: {
                W.spaceDetails.SlabArea = area;
                W.spaceUA = Sng(W.spaceUA + static_cast<double>(f.FloorUValue()) * area);
                if (!(area > 0.0f)) break;
                const UncondLine line = LineOf(f);
                const double ua = static_cast<double>(area) * f.FloorUValue();
                W.spaceHtg.FloorHtgSens = SngGreaterOf(
                    Sng((static_cast<double>(m_sngZoneHtgSetpt) - line.At(w.WinterDesignDB())) *
                        ua),
                    0.0f);
                ForCalcMonths(m_CalcMonth, [&](int m) {
                    Hours24 Q, L;
                    for (int h = 0; h < 24; ++h)
                        Q[static_cast<std::size_t>(h)] =
                            Sng((static_cast<double>(line.At(w.DesignDryBulb(m, h + 1))) -
                                 m_sngZoneClgSetpt) *
                                ua);
                    TF(Q, tf.conductionV0, tf.conductionV1, tf.w1, L);
                    for (int h = 0; h < 24; ++h)
                        W.spaceClg[MH(m, h)].FloorClgSens = L[static_cast<std::size_t>(h)];
                });
                break;
            }
            case FloorType::SlabOnGrade: {
                W.spaceDetails.SlabArea = area;
                const float P = f.ExposedPerimeter();
                if (!(area > 0.0f && P > 0.0f)) break;
                const double piK = Div(kPi, w.SoilConductivity());
                const double dT = static_cast<double>(m_sngZoneHtgSetpt) - w.WinterDesignDB();
                const double R = kRs + 1.64 + f.EdgeInsulationR() + Div(1.0, f.FloorUValue());
                const double q =
                    (Ln(piK * (area / static_cast<double>(P)) + R) - Ln(R)) * dT * P / piK;
                W.spaceHtg.FloorHtgSens = SngGreaterOf(Sng(q), 0.0f);
                break;
            }
            case FloorType::SlabBelowGrade: {
                W.spaceDetails.SlabArea = area;
                const float P = f.ExposedPerimeter();
                if (!(area > 0.0f && P > 0.0f)) break;
                const double piK = Div(kPi, w.SoilConductivity());
                const double dT = static_cast<double>(m_sngZoneHtgSetpt) - w.WinterDesignDB();
                const double zf = f.FloorDepth();
                const double d = SngLesserOf(f.WallInsulationDepth(), f.FloorDepth());
                const double Rw = Div(1.0, f.BasementWallUValue());
                const double Ri = f.WallInsulationR();
                const double lins = Ln(piK * d / 2.0 + kRs + Ri + Rw) - Ln(Ri + kRs + Rw);
                const double lunins = Ln(piK * zf / 2.0 + kRs + Rw) - Ln(piK * d / 2.0 + kRs + Rw);
                const double qWall = (lins + lunins) * 2.0 * dT * P / piK;
                const double Rf = Div(1.0, f.FloorUValue()) + kRs;
                const double qFloor = (Ln((zf / 2.0 + area / static_cast<double>(P)) * piK + Rf) -
                                       Ln(zf * piK / 2.0 + Rf)) *
                                      dT * P / piK;
                W.spaceHtg.FloorHtgSens = SngGreaterOf(Sng(qWall + qFloor), 0.0f);
                break;
            }
            default:
                break;
        }
    });
}

}  // namespace m44::designload
