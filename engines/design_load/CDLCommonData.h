// The common data of a design-load run: the project's file names and paths and the choice of
// the hour at which space results are reported.
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/Event.h"

// The nineteen text values, in Populate order.
// clang-format off
#define M44DL_COMMON_TEXTS(X)                                                            \
    X(IndexDBName) X(WeatherDBName) X(ErrorDBName) X(DesWthFileName) X(SpaceFileName)    \
    X(ScheduleFileName) X(ShadeFileName) X(DoorFileName) X(WallFileName) X(WindowFileName) \
    X(RoofFileName) X(TowerFileName) X(BoilerFileName) X(ChillerFileName)                \
    X(FuelRateFileName) X(ElecRateFileName) X(WorkPath) X(FilePrefix) X(DesLoadFilePrefix)
// clang-format on
// A text's parameter of Populate.
#define M44DL_COMMON_TEXT_PARAM(N) const std::string &sz##N,

namespace m44::designload {

class CDLCommonData {
  public:
    CDLCommonData() { Clear(); }
    ErrorSignal OnError;

#define M44DL_COMMON_TEXT(N)                       \
    const std::string& N() const { return m_##N; } \
    void Set##N(const std::string& v) { m_##N = v; }
    M44DL_COMMON_TEXTS(M44DL_COMMON_TEXT)
#undef M44DL_COMMON_TEXT

    bool ForPeakHour() const { return m_ForPeakHour; }
    void SetForPeakHour(bool v) { m_ForPeakHour = v; }
    // A `Months` value kept in 16 bits; a value that does not fit raises OnError
    // ("Month [PropertyLet]") and keeps the month.
    long Month() const { return m_Month; }
    void SetMonth(long v);
    std::int16_t Hour() const { return m_Hour; }
    void SetHour(std::int16_t v) { m_Hour = v; }

    void Populate(M44DL_COMMON_TEXTS(M44DL_COMMON_TEXT_PARAM) bool bForPeakHour, long nMonth,
                  std::int16_t nHour);
    void Clear();
    // Writes this object's values into obRef; this object is not changed.
    void CopyConstruct(CDLCommonData& obRef) const;

  private:
#define M44DL_COMMON_TEXT_MEMBER(N) std::string m_##N;
    M44DL_COMMON_TEXTS(M44DL_COMMON_TEXT_MEMBER)
#undef M44DL_COMMON_TEXT_MEMBER
    bool m_ForPeakHour = false;
    std::int16_t m_Month = 0;
    std::int16_t m_Hour = 0;
};

}  // namespace m44::designload
