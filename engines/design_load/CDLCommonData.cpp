// The common data record of a design-load run.
#include "engines/design_load/CDLCommonData.h"

#include <limits>

#include "engines/design_load/DLErrors.h"

namespace m44::designload {

void CDLCommonData::SetMonth(long v) {
    // The range is tested on the long, before the cast could change the value. The bounds are
    // those of 16 bits, not of the calendar: 32767 is stored, 32768 raises the error.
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

void CDLCommonData::Populate(M44DL_COMMON_TEXTS(M44DL_COMMON_TEXT_PARAM) bool bForPeakHour,
                             long nMonth, std::int16_t nHour) {
// Each name in the list becomes one assignment, so IndexDBName gives m_IndexDBName =
// szIndexDBName.
#define M44DL_COMMON_TEXT_SET(N) m_##N = sz##N;
    M44DL_COMMON_TEXTS(M44DL_COMMON_TEXT_SET)
#undef M44DL_COMMON_TEXT_SET
    m_ForPeakHour = bForPeakHour;
    // A month that does not fit leaves the old month beside the new texts, flag and hour; the
    // caller learns of it only through OnError.
    SetMonth(nMonth);
    m_Hour = nHour;
}

// The constructor starts from this state too. Handlers connected to OnError stay connected.
void CDLCommonData::Clear() {
#define M44DL_COMMON_TEXT_CLEAR(N) m_##N.clear();
    M44DL_COMMON_TEXTS(M44DL_COMMON_TEXT_CLEAR)
#undef M44DL_COMMON_TEXT_CLEAR
    m_ForPeakHour = false;
    m_Month = 0;
    m_Hour = 0;
}

// The texts are written out here, so a name added to M44DL_COMMON_TEXTS needs its own line or
// obRef keeps its old value. OnError is not copied.
void CDLCommonData::CopyConstruct(CDLCommonData& obRef) const {
    obRef.SetForPeakHour(m_ForPeakHour);
    // m_Month already fits 16 bits, so this call cannot raise obRef's error.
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
