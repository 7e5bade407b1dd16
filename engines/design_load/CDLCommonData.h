// The common data of a design-load run: the project's file names and paths and the choice of
// the hour at which space results are reported.
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/Event.h"

namespace m44::designload {

class CDLCommonData {
  public:
    CDLCommonData() { Clear(); }
    ErrorSignal OnError;

#define M44DL_COMMON_TEXT(N)                       \
    const std::string& N() const { return m_##N; } \
    void Set##N(const std::string& v) { m_##N = v; }
    M44DL_COMMON_TEXT(IndexDBName)
    M44DL_COMMON_TEXT(WeatherDBName)
    M44DL_COMMON_TEXT(ErrorDBName)
    M44DL_COMMON_TEXT(DesWthFileName)
    M44DL_COMMON_TEXT(SpaceFileName)
    M44DL_COMMON_TEXT(ScheduleFileName)
    M44DL_COMMON_TEXT(ShadeFileName)
    M44DL_COMMON_TEXT(DoorFileName)
    M44DL_COMMON_TEXT(WallFileName)
    M44DL_COMMON_TEXT(WindowFileName)
    M44DL_COMMON_TEXT(RoofFileName)
    M44DL_COMMON_TEXT(TowerFileName)
    M44DL_COMMON_TEXT(BoilerFileName)
    M44DL_COMMON_TEXT(ChillerFileName)
    M44DL_COMMON_TEXT(FuelRateFileName)
    M44DL_COMMON_TEXT(ElecRateFileName)
    M44DL_COMMON_TEXT(WorkPath)
    M44DL_COMMON_TEXT(FilePrefix)
    M44DL_COMMON_TEXT(DesLoadFilePrefix)
#undef M44DL_COMMON_TEXT

    bool ForPeakHour() const { return m_ForPeakHour; }
    void SetForPeakHour(bool v) { m_ForPeakHour = v; }
    // A `Months` value kept in 16 bits; a value that does not fit raises OnError
    // ("Month [PropertyLet]") and keeps the month.
    long Month() const { return m_Month; }
    void SetMonth(long v);
    std::int16_t Hour() const { return m_Hour; }
    void SetHour(std::int16_t v) { m_Hour = v; }

    void Populate(const std::string& szIndexDBName, const std::string& szWeatherDBName,
                  const std::string& szErrorDBName, const std::string& szDesWthFileName,
                  const std::string& szSpaceFileName, const std::string& szScheduleFileName,
                  const std::string& szShadeFileName, const std::string& szDoorFileName,
                  const std::string& szWallFileName, const std::string& szWindowFileName,
                  const std::string& szRoofFileName, const std::string& szTowerFileName,
                  const std::string& szBoilerFileName, const std::string& szChillerFileName,
                  const std::string& szFuelRateFileName, const std::string& szElecRateFileName,
                  const std::string& szWorkPath, const std::string& szFilePrefix,
                  const std::string& szDesLoadFilePrefix, bool bForPeakHour, long nMonth,
                  std::int16_t nHour);
    void Clear();
    // Writes this object's values into obRef; this object is not changed.
    void CopyConstruct(CDLCommonData& obRef) const;

  private:
    std::string m_IndexDBName, m_WeatherDBName, m_ErrorDBName, m_DesWthFileName, m_SpaceFileName,
        m_ScheduleFileName, m_ShadeFileName, m_DoorFileName, m_WallFileName, m_WindowFileName,
        m_RoofFileName, m_TowerFileName, m_BoilerFileName, m_ChillerFileName, m_FuelRateFileName,
        m_ElecRateFileName, m_WorkPath, m_FilePrefix, m_DesLoadFilePrefix;
    bool m_ForPeakHour = false;
    std::int16_t m_Month = 0;
    std::int16_t m_Hour = 0;
};

}  // namespace m44::designload
