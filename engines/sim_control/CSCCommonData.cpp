// The common-data record of a simulation run.
#include "engines/sim_control/CSCCommonData.h"

#include <limits>

#include "platform/runtime/Error.h"

namespace m44::simcontrol {

bool CSCCommonData::FitsInteger(long v) {
    return v >= std::numeric_limits<std::int16_t>::min() &&
           v <= std::numeric_limits<std::int16_t>::max();
}

void CSCCommonData::Fail(long number, const char* method) const {
    ErrorEventArgs e;
    e.Number = number;
    e.Description = DefaultErrorDescription(number);
    e.Library = "QZT42SCM";
    e.ClassName = "CSCCommonData";
    e.Method = method;
    OnError(e);
}

void CSCCommonData::SetMonth(long v) {
    if (!FitsInteger(v)) {
        Fail(errOverflow, "Month [PropertyLet]");
        return;
    }
    m_Month = static_cast<std::int16_t>(v);
}

void CSCCommonData::Populate(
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
    m_IndexDBName = szIndexDBName;
    m_WeatherDBName = szWeatherDBName;
    m_ErrorDBName = szErrorDBName;
    m_DesWthFileName = szDesWthFileName;
    m_SpaceFileName = szSpaceFileName;
    m_ScheduleFileName = szScheduleFileName;
    m_ShadeFileName = szShadeFileName;
    m_DoorFileName = szDoorFileName;
    m_WallFileName = szWallFileName;
    m_WindowFileName = szWindowFileName;
    m_RoofFileName = szRoofFileName;
    m_TowerFileName = szTowerFileName;
    m_BoilerFileName = szBoilerFileName;
    m_ChillerFileName = szChillerFileName;
    m_FuelRateFileName = szFuelRateFileName;
    m_ElecRateFileName = szElecRateFileName;
    m_SimWeatherFileName = szSimWeatherFileName;
    m_WorkPath = szWorkPath;
    m_FilePrefix = szFilePrefix;
    m_DesLoadFilePrefix = szDesLoadFilePrefix;
    m_ForPeakHour = bForPeakHour;
    if (!FitsInteger(nMonth)) {
        Fail(errOverflow, "Populate()");
        return;
    }
    m_Month = static_cast<std::int16_t>(nMonth);
    m_Hour = nHour;
}

void CSCCommonData::Clear() {
#define M44_SC_CLEAR(N) m_##N.clear();
    M44_SC_COMMON_TEXTS(M44_SC_CLEAR)
#undef M44_SC_CLEAR
    m_ForPeakHour = false;
    m_Month = 0;
    m_Hour = 0;
}

void CSCCommonData::CopyConstruct(CSCCommonData* obRef) const {
    if (obRef == nullptr) {
        Fail(errObjectVariableNotSet, "CopyConstruct()");
        return;
    }
    CSCCommonData& t = *obRef;
    t.SetForPeakHour(m_ForPeakHour);
    t.SetMonth(m_Month);
    t.SetHour(m_Hour);
    t.SetDesLoadFilePrefix(m_DesLoadFilePrefix);
    t.SetDesWthFileName(m_DesWthFileName);
    t.SetDoorFileName(m_DoorFileName);
    t.SetErrorDBName(m_ErrorDBName);
    t.SetFilePrefix(m_FilePrefix);
    t.SetIndexDBName(m_IndexDBName);
    t.SetRoofFileName(m_RoofFileName);
    t.SetTowerFileName(m_TowerFileName);
    t.SetBoilerFileName(m_BoilerFileName);
    t.SetChillerFileName(m_ChillerFileName);
    t.SetFuelRateFileName(m_FuelRateFileName);
    t.SetElecRateFileName(m_ElecRateFileName);
    t.SetSimWeatherFileName(m_SimWeatherFileName);
    t.SetScheduleFileName(m_ScheduleFileName);
    t.SetShadeFileName(m_ShadeFileName);
    t.SetSpaceFileName(m_SpaceFileName);
    t.SetWallFileName(m_WallFileName);
    t.SetWeatherDBName(m_WeatherDBName);
    t.SetWindowFileName(m_WindowFileName);
    t.SetWorkPath(m_WorkPath);
}

}  // namespace m44::simcontrol
