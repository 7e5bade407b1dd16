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

void CSCCommonData::Populate(M44_CALC_COMMON_TEXTS(M44_CALC_TEXT_PARAM) bool bForPeakHour,
                             long nMonth, std::int16_t nHour) {
    // A month that does not fit keeps month and hour; the texts and ForPeakHour are stored.
    const bool fits = FitsInteger(nMonth);
    SimCommonValues::Populate(M44_CALC_COMMON_TEXTS(M44_CALC_TEXT_ARG) bForPeakHour,
                              fits ? nMonth : Month(), fits ? nHour : Hour());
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
