// The common values of the plant and building calculators: Populate and Clear.
#include "platform/calc/SimCommonValues.h"

namespace m44::calc {

void SimCommonValues::Populate(
    const std::string& szIndexDBName, const std::string& szWeatherDBName,
    const std::string& szErrorDBName, const std::string& szDesWthFileName,
    const std::string& szSpaceFileName, const std::string& szScheduleFileName,
    const std::string& szShadeFileName, const std::string& szDoorFileName,
    const std::string& szWallFileName, const std::string& szWindowFileName,
    const std::string& szRoofFileName, const std::string& szTowerFileName,
    const std::string& szBoilerFileName, const std::string& szChillerFileName,
    const std::string& szFuelRateFileName, const std::string& szElecRateFileName,
    const std::string& szSimWeatherFileName, const std::string& szWorkPath,
    const std::string& szFilePrefix, const std::string& szDesLoadFilePrefix, bool bForPeakHour,
    long nMonth, std::int16_t nHour) {
#define M44_CALC_TEXT_SET(N) m_##N = sz##N;
    M44_CALC_COMMON_TEXTS(M44_CALC_TEXT_SET)
#undef M44_CALC_TEXT_SET
    m_ForPeakHour = bForPeakHour;
    m_Month = nMonth;
    m_Hour = nHour;
}

void SimCommonValues::Clear() {
#define M44_CALC_TEXT_CLEAR(N) m_##N.clear();
    M44_CALC_COMMON_TEXTS(M44_CALC_TEXT_CLEAR)
#undef M44_CALC_TEXT_CLEAR
    m_ForPeakHour = false;
    m_Month = 0;
    m_Hour = 0;
}

}  // namespace m44::calc
