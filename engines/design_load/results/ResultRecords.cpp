// Packed form of the weather summary and the month-hour positions.
#include "engines/design_load/results/ResultRecords.h"

namespace m44::designload {

std::size_t MonthHourSlot(long nMonth, long nHour) {
    if (nMonth < 1 || nMonth > 12 || nHour < 0 || nHour > 23) Raise(errSubscript);
    return static_cast<std::size_t>((nMonth - 1) * 24 + nHour);
}

std::size_t CCWthr::Slot(long nMonth, long nHour) {
    if (nMonth < 1 || nMonth > 12 || nHour < 0 || nHour > 23) Raise(errSubscript);
    return static_cast<std::size_t>(nHour * 12 + nMonth - 1);
}

void WthrRecord::Pack(const WthrRecord& r, RecordWriter& w) {
    for (float v : r.DB) w.F32(v);
    for (float v : r.WB) w.F32(v);
    w.F32(r.WinterDB);
    w.F32(r.WinterWB);
    w.F32(r.RhoCpK);
    w.F32(r.RhoHfgK);
    w.F32(r.Altitude);
}

void WthrRecord::Unpack(WthrRecord& r, RecordReader& rd) {
    for (float& v : r.DB) v = rd.F32();
    for (float& v : r.WB) v = rd.F32();
    r.WinterDB = rd.F32();
    r.WinterWB = rd.F32();
    r.RhoCpK = rd.F32();
    r.RhoHfgK = rd.F32();
    r.Altitude = rd.F32();
}

float CCWthr::DB(long nMonth, std::int16_t nHour) {
    return Trap([&] { return r_.DB[Slot(nMonth, nHour)]; },
                [&](const ErrObject& e) {
                    Fail(e, "DB [PropertyGet]");
                    return 0.0f;
                });
}
void CCWthr::SetDB(long nMonth, std::int16_t nHour, float v) {
    Trap([&] { r_.DB[Slot(nMonth, nHour)] = v; },
         [&](const ErrObject& e) { Fail(e, "DB [PropertyLet]"); });
}
float CCWthr::WB(long nMonth, std::int16_t nHour) const { return r_.WB[Slot(nMonth, nHour)]; }
void CCWthr::SetWB(long nMonth, std::int16_t nHour, float v) {
    Trap([&] { r_.WB[Slot(nMonth, nHour)] = v; },
         [&](const ErrObject& e) { Fail(e, "WB [PropertyLet]"); });
}

}  // namespace m44::designload
