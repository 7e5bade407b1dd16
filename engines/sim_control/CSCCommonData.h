// The common-data record of a simulation run: project database and data-file names, the working
// path, the file prefixes and the design-hour options handed from the report driver to the
// calculations.
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/Event.h"

namespace m44::simcontrol {

// The twenty text properties, in interface (and Populate) order.
// clang-format off
#define M44_SC_COMMON_TEXTS(X)                                                             \
    X(IndexDBName)                                                                         \
    X(WeatherDBName) X(ErrorDBName) X(DesWthFileName) X(SpaceFileName) X(ScheduleFileName) \
        X(ShadeFileName) X(DoorFileName) X(WallFileName) X(WindowFileName) X(RoofFileName) \
            X(TowerFileName) X(BoilerFileName) X(ChillerFileName) X(FuelRateFileName)      \
                X(ElecRateFileName) X(SimWeatherFileName) X(WorkPath) X(FilePrefix)        \
                    X(DesLoadFilePrefix)
// clang-format on

// Holds values only: it opens no file and checks no value. No member lets an error reach its
// caller; each raises OnError ("QZT42SCM", "CSCCommonData", its method text) and returns.
class CSCCommonData {
  public:
    CSCCommonData() { Clear(); }
    // Mutable: a const member (CopyConstruct) reports through it too.
    mutable ErrorSignal OnError;

#define M44_SC_TEXT_ACCESSORS(N)                   \
    const std::string& N() const { return m_##N; } \
    void Set##N(const std::string& v) { m_##N = v; }
    M44_SC_COMMON_TEXTS(M44_SC_TEXT_ACCESSORS)
#undef M44_SC_TEXT_ACCESSORS

    bool ForPeakHour() const { return m_ForPeakHour; }
    void SetForPeakHour(bool v) { m_ForPeakHour = v; }
    // The month crosses the interface as 32 bits and is kept in 16: a value that does not
    // fit raises OnError ("Month [PropertyLet]") and the month keeps its value.
    long Month() const { return m_Month; }
    void SetMonth(long v);
    std::int16_t Hour() const { return m_Hour; }
    void SetHour(std::int16_t v) { m_Hour = v; }

    // Sets every property, the twenty texts first; a month that does not fit raises OnError
    // ("Populate()") after the texts and ForPeakHour are stored, month and hour unchanged.
    void Populate(const std::string& szIndexDBName, const std::string& szWeatherDBName,
                  const std::string& szErrorDBName, const std::string& szDesWthFileName,
                  const std::string& szSpaceFileName, const std::string& szScheduleFileName,
                  const std::string& szShadeFileName, const std::string& szDoorFileName,
                  const std::string& szWallFileName, const std::string& szWindowFileName,
                  const std::string& szRoofFileName, const std::string& szTowerFileName,
                  const std::string& szBoilerFileName, const std::string& szChillerFileName,
                  const std::string& szFuelRateFileName, const std::string& szElecRateFileName,
                  const std::string& szSimWeatherFileName, const std::string& szWorkPath,
                  const std::string& szFilePrefix, const std::string& szDesLoadFilePrefix,
                  bool bForPeakHour, long nMonth, std::int16_t nHour);
    // Every property back to its value after creation.
    void Clear();
    // Copies this record into obRef (this one is the source); no target raises OnError
    // ("CopyConstruct()") and changes nothing.
    void CopyConstruct(CSCCommonData* obRef) const;

  private:
    void Fail(long number, const char* method) const;
    static bool FitsInteger(long v);

#define M44_SC_TEXT_MEMBER(N) std::string m_##N;
    M44_SC_COMMON_TEXTS(M44_SC_TEXT_MEMBER)
#undef M44_SC_TEXT_MEMBER
    bool m_ForPeakHour = false;
    std::int16_t m_Month = 0;
    std::int16_t m_Hour = 0;
};

}  // namespace m44::simcontrol
