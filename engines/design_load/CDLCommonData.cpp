// The common data record of a design-load run.
#include "engines/design_load/CDLCommonData.h"

#include <limits>

#include "engines/design_load/DLErrors.h"

namespace m44::designload {

void CDLCommonData::SetMonth(long v) {
    if (v < std::numeric_limits<std::int16_t>::min() ||
        v > std::numeric_limits<std::int16_t>::max()) {
        ErrObject e;
        e.Number = errOverflow;
        e.Description = DefaultErrorDescription(errOverflow);
        OnError(MakeErrorArgs(e, "CDLCommonData", "Month [PropertyLet]"));
        return;
    }
    m_Month = static_cast<std::int16_t>(v);
}

void CDLCommonData::Populate(
    const std::string& szIndexDBName, const std::string& szWeatherDBName,
    const std::string& szErrorDBName, const std::string& szDesWthFileName,
    const std::string& szSpaceFileName, const std::string& szScheduleFileName,
    const std::string& szShadeFileName, const std::string& szDoorFileName,
    const std::string& szWallFileName, const std::string& szWindowFileName,
    const std::string& szRoofFileName, const std::string& szTowerFileName,
    const std::string& szBoilerFileName, const std::string& szChillerFileName,
    const std::string& szFuelRateFileName, const std::string& szElecRateFileName,
    const std::string& szWorkPath, const std::string& szFilePrefix,
    const std::string& szDesLoadFilePrefix, bool bForPeakHour, long nMonth, std::int16_t nHour) {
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
    m_WorkPath = szWorkPath;
    m_FilePrefix = szFilePrefix;
    m_DesLoadFilePrefix = szDesLoadFilePrefix;
    m_ForPeakHour = bForPeakHour;
    SetMonth(nMonth);
    m_Hour = nHour;
}

void CDLCommonData::Clear() {
    for (std::string* s : {&m_IndexDBName, &m_WeatherDBName, &m_ErrorDBName, &m_DesWthFileName,
                           &m_SpaceFileName, &m_ScheduleFileName, &m_ShadeFileName, &m_DoorFileName,
                           &m_WallFileName, &m_WindowFileName, &m_RoofFileName, &m_TowerFileName,
                           &m_BoilerFileName, &m_ChillerFileName, &m_FuelRateFileName,
                           &m_ElecRateFileName, &m_WorkPath, &m_FilePrefix, &m_DesLoadFilePrefix})
        s->clear();
    m_ForPeakHour = false;
    m_Month = 0;
    m_Hour = 0;
}

void CDLCommonData::CopyConstruct(CDLCommonData& obRef) const {
    obRef.SetForPeakHour(m_ForPeakHour);
    obRef.SetMonth(m_Month);
    obRef.SetHour(m_Hour);
    obRef.SetDesLoadFilePrefix(m_DesLoadFilePrefix);
    obRef.SetDesWthFileName(m_DesWthFileName);
    obRef.SetDoorFileName(m_DoorFileName);
    obRef.SetErrorDBName(m_ErrorDBName);
    obRef.SetFilePrefix(m_FilePrefix);
    obRef.SetIndexDBName(m_IndexDBName);
    obRef.SetRoofFileName(m_RoofFileName);
    obRef.SetScheduleFileName(m_ScheduleFileName);
    obRef.SetShadeFileName(m_ShadeFileName);
    obRef.SetSpaceFileName(m_SpaceFileName);
    obRef.SetWallFileName(m_WallFileName);
    obRef.SetWeatherDBName(m_WeatherDBName);
    obRef.SetWindowFileName(m_WindowFileName);
    obRef.SetTowerFileName(m_TowerFileName);
    obRef.SetBoilerFileName(m_BoilerFileName);
    obRef.SetChillerFileName(m_ChillerFileName);
    obRef.SetFuelRateFileName(m_FuelRateFileName);
    obRef.SetElecRateFileName(m_ElecRateFileName);
    obRef.SetWorkPath(m_WorkPath);
}

}  // namespace m44::designload
