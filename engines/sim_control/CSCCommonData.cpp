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
    SimCommonValues::SetMonth(v);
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
    // A month that does not fit keeps month and hour; the texts and ForPeakHour are stored.
    const bool fits = FitsInteger(nMonth);
    SimCommonValues::Populate(
        szIndexDBName, szWeatherDBName, szErrorDBName, szDesWthFileName, szSpaceFileName,
        szScheduleFileName, szShadeFileName, szDoorFileName, szWallFileName, szWindowFileName,
        szRoofFileName, szTowerFileName, szBoilerFileName, szChillerFileName, szFuelRateFileName,
        szElecRateFileName, szSimWeatherFileName, szWorkPath, szFilePrefix, szDesLoadFilePrefix,
        bForPeakHour, fits ? nMonth : Month(), fits ? nHour : Hour());
    if (!fits) Fail(errOverflow, "Populate()");
}

void CSCCommonData::CopyConstruct(CSCCommonData* obRef) const {
    if (obRef == nullptr) {
        Fail(errObjectVariableNotSet, "CopyConstruct()");
        return;
    }
    CSCCommonData& t = *obRef;
    t.SetForPeakHour(ForPeakHour());
    t.SetMonth(Month());
    t.SetHour(Hour());
    t.SetUnitSystem(UnitSystem());
    t.SetDesLoadFilePrefix(DesLoadFilePrefix());
    t.SetDesWthFileName(DesWthFileName());
    t.SetDoorFileName(DoorFileName());
    t.SetErrorDBName(ErrorDBName());
    t.SetFilePrefix(FilePrefix());
    t.SetIndexDBName(IndexDBName());
    t.SetRoofFileName(RoofFileName());
    t.SetTowerFileName(TowerFileName());
    t.SetBoilerFileName(BoilerFileName());
    t.SetChillerFileName(ChillerFileName());
    t.SetFuelRateFileName(FuelRateFileName());
    t.SetElecRateFileName(ElecRateFileName());
    t.SetSimWeatherFileName(SimWeatherFileName());
    t.SetScheduleFileName(ScheduleFileName());
    t.SetShadeFileName(ShadeFileName());
    t.SetSpaceFileName(SpaceFileName());
    t.SetWallFileName(WallFileName());
    t.SetWeatherDBName(WeatherDBName());
    t.SetWindowFileName(WindowFileName());
    t.SetWorkPath(WorkPath());
}

}  // namespace m44::simcontrol
