// The twenty-three values a simulation run hands to the plant and building calculators:
// project database and data-file names, working path, file prefixes and design-hour options.
#pragma once

#include <cstdint>
#include <string>

namespace m44::calc {

// The twenty text values, in Populate order.
// clang-format off
#define M44_CALC_COMMON_TEXTS(X)                                                           \
    X(IndexDBName)                                                                         \
    X(WeatherDBName) X(ErrorDBName) X(DesWthFileName) X(SpaceFileName) X(ScheduleFileName) \
        X(ShadeFileName) X(DoorFileName) X(WallFileName) X(WindowFileName) X(RoofFileName) \
            X(TowerFileName) X(BoilerFileName) X(ChillerFileName) X(FuelRateFileName)      \
                X(ElecRateFileName) X(SimWeatherFileName) X(WorkPath) X(FilePrefix)        \
                    X(DesLoadFilePrefix)
// clang-format on
// A text's parameter of Populate, and its argument handed on.
#define M44_CALC_TEXT_PARAM(N) const std::string &sz##N,
#define M44_CALC_TEXT_ARG(N) sz##N,

// Values only: it opens no file and checks no value. The simulation controller's record of a
// run (simcontrol::CSCCommonData) is these values with its checks and error events, so the
// controller hands them on unchanged.
class SimCommonValues {
  public:
    SimCommonValues() { Clear(); }

#define M44_CALC_TEXT_ACCESSORS(N)                 \
    const std::string& N() const { return m_##N; } \
    void Set##N(const std::string& v) { m_##N = v; }
    M44_CALC_COMMON_TEXTS(M44_CALC_TEXT_ACCESSORS)
#undef M44_CALC_TEXT_ACCESSORS

    bool ForPeakHour() const { return m_ForPeakHour; }
    void SetForPeakHour(bool v) { m_ForPeakHour = v; }
    // 0 the heating design month, 1..12 January..December.
    long Month() const { return m_Month; }
    void SetMonth(long v) { m_Month = v; }
    // 0..23.
    std::int16_t Hour() const { return m_Hour; }
    void SetHour(std::int16_t v) { m_Hour = v; }
    // The project's unit system (0 inch-pound, 1 SI): the texts a run writes for its user
    // (the quantities its checks name) are in it. Values are stored inch-pound whatever it is.
    std::int32_t UnitSystem() const { return m_UnitSystem; }
    void SetUnitSystem(std::int32_t v) { m_UnitSystem = v; }

    void Populate(M44_CALC_COMMON_TEXTS(M44_CALC_TEXT_PARAM) bool bForPeakHour, long nMonth,
                  std::int16_t nHour) {
#define M44_CALC_TEXT_SET(N) m_##N = sz##N;
        M44_CALC_COMMON_TEXTS(M44_CALC_TEXT_SET)
#undef M44_CALC_TEXT_SET
        m_ForPeakHour = bForPeakHour;
        m_Month = nMonth;
        m_Hour = nHour;
    }
    // Every value back to its value after creation (empty texts, False, 0, 0).
    void Clear() {
#define M44_CALC_TEXT_CLEAR(N) m_##N.clear();
        M44_CALC_COMMON_TEXTS(M44_CALC_TEXT_CLEAR)
#undef M44_CALC_TEXT_CLEAR
        m_ForPeakHour = false;
        m_Month = 0;
        m_Hour = 0;
        m_UnitSystem = 0;
    }

  private:
#define M44_CALC_TEXT_MEMBER(N) std::string m_##N;
    M44_CALC_COMMON_TEXTS(M44_CALC_TEXT_MEMBER)
#undef M44_CALC_TEXT_MEMBER
    bool m_ForPeakHour = false;
    long m_Month = 0;
    std::int16_t m_Hour = 0;
    std::int32_t m_UnitSystem = 0;
};

// The plant simulation controller's common data.
class PltSimCommonData : public SimCommonValues {};
// The building simulation controller's common data.
class BldSimCommonData : public SimCommonValues {};

// What the plant design reads: the design weather file, the index database, the error
// database, the working folder and the simulation's file prefix.
class PltDesignCommonData {
  public:
    const std::string& DesWthFileName() const { return m_DesWthFileName; }
    void SetDesWthFileName(const std::string& v) { m_DesWthFileName = v; }
    const std::string& IndexDBName() const { return m_IndexDBName; }
    void SetIndexDBName(const std::string& v) { m_IndexDBName = v; }
    const std::string& ErrorDBName() const { return m_ErrorDBName; }
    void SetErrorDBName(const std::string& v) { m_ErrorDBName = v; }
    const std::string& WorkPath() const { return m_WorkPath; }
    void SetWorkPath(const std::string& v) { m_WorkPath = v; }
    const std::string& FilePrefix() const { return m_FilePrefix; }
    void SetFilePrefix(const std::string& v) { m_FilePrefix = v; }

  private:
    std::string m_DesWthFileName, m_IndexDBName, m_ErrorDBName, m_WorkPath, m_FilePrefix;
};

}  // namespace m44::calc
