// The result records of the design-load calculation and their leaf classes: one record per
// class, every field a property of its name, whole-record SetStruct, and Save / Load of the
// packed record at a 1-based position of the result file.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engines/design_load/DLErrors.h"
#include "engines/design_load/results/RecordFields.h"
#include "engines/design_load/results/RecordIO.h"

namespace m44::designload {

// `Months`: the design heating condition and the twelve cooling months.
enum Months : long {
    DesHtg = 0,
    January = 1,
    February,
    March,
    April,
    May,
    June,
    July,
    August,
    September,
    October,
    November,
    December,
};
enum ZoneOpMode : long { Cooling = 1, Deadband = 2, Heating = 3 };

#define M44DL_RECORD(Name, ClassName, Bytes, LIST)                            \
    struct Name {                                                             \
        LIST(M44DL_DECLARE)                                                   \
        static constexpr std::size_t kBytes = Bytes;                          \
        static constexpr const char* kClass = ClassName;                      \
        static void Pack(const Name& r, RecordWriter& w) { LIST(M44DL_PACK) } \
        static void Unpack(Name& r, RecordReader& rd) { LIST(M44DL_UNPACK) }  \
    };

// The cooling loads of one month and hour (Btu/h; watts; persons; cfm).
M44DL_RECORD(CoolingLoadsRecord, "CCCoolingLoads", 120, M44DL_COOLING_LOADS_FIELDS)
// The design heating loads (Btu/h; LatUA Btu/h per lb/lb).
M44DL_RECORD(HeatingLoadsRecord, "CCHeatingLoads", 60, M44DL_HEATING_LOADS_FIELDS)
// Envelope and partition areas, ft2.
M44DL_RECORD(LoadDetailsRecord, "CCLoadDetails", 32, M44DL_LOAD_DETAILS_FIELDS)
// The sizing record of one space (loads in thousands of Btu/h, airflows cfm).
M44DL_RECORD(SpaceDesignRecord, "CCSpace", 94, M44DL_SPACE_FIELDS)
// One wall or roof exposure at the reported hour (areas ft2, U Btu/h.ft2.F, loads Btu/h).
M44DL_RECORD(WallLoadsResultRecord, "CCWallLoads", 106, M44DL_WALL_LOADS_FIELDS)
M44DL_RECORD(RoofLoadsResultRecord, "CCRoofLoads", 46, M44DL_ROOF_LOADS_FIELDS)
// System load components of one month and hour, and at design heating (Btu/h, cfm).
M44DL_RECORD(SystemClgLoadsRecord, "CCSystemClgLoads", 128, M44DL_SYSTEM_CLG_LOADS_FIELDS)
M44DL_RECORD(SystemHtgLoadsRecord, "CCSystemHtgLoads", 116, M44DL_SYSTEM_HTG_LOADS_FIELDS)
// Hourly system coil loads (thousands of Btu/h) and airflow; hourly zone state.
M44DL_RECORD(HourlyAirRecord, "CCHourlyAir", 36, M44DL_HOURLY_AIR_FIELDS)
M44DL_RECORD(HourlyZoneRecord, "CCHourlyZone", 80, M44DL_HOURLY_ZONE_FIELDS)
// Terminal sizing of one zone; the system sizing summary; system state points of an hour.
M44DL_RECORD(TerminalSizingRecord, "CCTerminalSizing", 80, M44DL_TERMINAL_SIZING_FIELDS)
M44DL_RECORD(SSAirRecord, "CCSSAir", 402, M44DL_SSAIR_FIELDS)
M44DL_RECORD(SysPsychroRecord, "CCSysPsychro", 368, M44DL_SYS_PSYCHRO_FIELDS)
M44DL_RECORD(DXXFileHeaderRecord, "CCDXXFileHeader", 32, M44DL_DXX_HEADER_FIELDS)

// The design weather summary. DB and WB are hour-major: element (m, h) is the
// (h x 12 + m - 1)-th of each table.
struct WthrRecord {
    std::array<float, 288> DB{};  // F
    std::array<float, 288> WB{};  // F
    float WinterDB = 0.0f;        // F
    float WinterWB = 0.0f;        // F
    float RhoCpK = 0.0f;          // Btu/(h cfm F)
    float RhoHfgK = 0.0f;         // Btu/(h cfm) per lb/lb
    float Altitude = 0.0f;        // ft
    static constexpr std::size_t kBytes = 2324;
    static constexpr const char* kClass = "CCWthr";
    static void Pack(const WthrRecord& r, RecordWriter& w);
    static void Unpack(WthrRecord& r, RecordReader& rd);
};

// The common part of every leaf class.
template <class Rec>
class LeafRecord {
  public:
    using Record = Rec;
    ErrorSignal OnError;

    void SetStruct(const Rec& r) { r_ = r; }
    const Rec& Struct() const { return r_; }

    bool Save(BinaryFile& file, long position) {
        return Trap(
            [&] {
                RecordWriter w(file.Scratch());
                Rec::Pack(r_, w);
                if (w.Bytes().size() != Rec::kBytes) Raise(errInvalidProcCall, "Record size");
                file.Seek(position);
                file.Write(w.Bytes());
                return true;
            },
            [&](const ErrObject& e) {
                Fail(e, "Save()");
                return false;
            });
    }
    bool Load(BinaryFile& file, long position) {
        return Trap(
            [&] {
                file.Seek(position);
                RecordReader rd(file.Read(Rec::kBytes));
                Rec r;
                Rec::Unpack(r, rd);
                r_ = std::move(r);
                return true;
            },
            [&](const ErrObject& e) {
                Fail(e, "Load()");
                return false;
            });
    }

  protected:
    void Fail(const ErrObject& e, const char* method) {
        OnError(MakeErrorArgs(e, Rec::kClass, method));
    }
    void Narrow(std::int16_t& field, long v, const char* method) {
        if (v < std::numeric_limits<std::int16_t>::min() ||
            v > std::numeric_limits<std::int16_t>::max()) {
            ErrObject e;
            e.Number = errOverflow;
            e.Description = DefaultErrorDescription(errOverflow);
            Fail(e, method);
            return;
        }
        field = static_cast<std::int16_t>(v);
    }
    static std::int16_t RoundedInteger(float v) {
        return static_cast<std::int16_t>(std::nearbyint(static_cast<double>(v)));
    }
    template <class T>
    T Element(const std::array<T, 2>& a, std::int16_t i, const char* method, T empty) {
        if (i < 0 || i > 1) {
            SubscriptFail(method);
            return empty;
        }
        return a[static_cast<std::size_t>(i)];
    }
    template <class T>
    void SetElement(std::array<T, 2>& a, std::int16_t i, const T& v, const char* method) {
        if (i < 0 || i > 1) {
            SubscriptFail(method);
            return;
        }
        a[static_cast<std::size_t>(i)] = v;
    }
    void SubscriptFail(const char* method) {
        ErrObject e;
        e.Number = errSubscript;
        e.Description = DefaultErrorDescription(errSubscript);
        Fail(e, method);
    }

    Rec r_{};
};

#define M44DL_LEAF(Class, Rec, LIST)       \
    class Class : public LeafRecord<Rec> { \
      public:                              \
        LIST(M44DL_ACCESS)                 \
    };

M44DL_LEAF(CCCoolingLoads, CoolingLoadsRecord, M44DL_COOLING_LOADS_FIELDS)
M44DL_LEAF(CCHeatingLoads, HeatingLoadsRecord, M44DL_HEATING_LOADS_FIELDS)
M44DL_LEAF(CCLoadDetails, LoadDetailsRecord, M44DL_LOAD_DETAILS_FIELDS)
M44DL_LEAF(CCSpace, SpaceDesignRecord, M44DL_SPACE_FIELDS)
M44DL_LEAF(CCWallLoads, WallLoadsResultRecord, M44DL_WALL_LOADS_FIELDS)
M44DL_LEAF(CCRoofLoads, RoofLoadsResultRecord, M44DL_ROOF_LOADS_FIELDS)
M44DL_LEAF(CCSystemClgLoads, SystemClgLoadsRecord, M44DL_SYSTEM_CLG_LOADS_FIELDS)
M44DL_LEAF(CCSystemHtgLoads, SystemHtgLoadsRecord, M44DL_SYSTEM_HTG_LOADS_FIELDS)
M44DL_LEAF(CCHourlyAir, HourlyAirRecord, M44DL_HOURLY_AIR_FIELDS)
M44DL_LEAF(CCHourlyZone, HourlyZoneRecord, M44DL_HOURLY_ZONE_FIELDS)
M44DL_LEAF(CCTerminalSizing, TerminalSizingRecord, M44DL_TERMINAL_SIZING_FIELDS)
M44DL_LEAF(CCSSAir, SSAirRecord, M44DL_SSAIR_FIELDS)
M44DL_LEAF(CCSysPsychro, SysPsychroRecord, M44DL_SYS_PSYCHRO_FIELDS)
M44DL_LEAF(CCDXXFileHeader, DXXFileHeaderRecord, M44DL_DXX_HEADER_FIELDS)

// The design weather summary: DB and WB by month 1..12 and hour 0..23.
class CCWthr : public LeafRecord<WthrRecord> {
  public:
    float DB(long nMonth, std::int16_t nHour);
    void SetDB(long nMonth, std::int16_t nHour, float v);
    // An index outside the table is passed back to the caller as error 9, without an event.
    float WB(long nMonth, std::int16_t nHour) const;
    void SetWB(long nMonth, std::int16_t nHour, float v);
    float WinterDB() const { return r_.WinterDB; }
    void SetWinterDB(float v) { r_.WinterDB = v; }
    float WinterWB() const { return r_.WinterWB; }
    void SetWinterWB(float v) { r_.WinterWB = v; }
    float RhoCpK() const { return r_.RhoCpK; }
    void SetRhoCpK(float v) { r_.RhoCpK = v; }
    float RhoHfgK() const { return r_.RhoHfgK; }
    void SetRhoHfgK(float v) { r_.RhoHfgK = v; }
    float Altitude() const { return r_.Altitude; }
    void SetAltitude(float v) { r_.Altitude = v; }
    // Position of (month, hour) in the hour-major tables; error 9 outside 1..12, 0..23.
    static std::size_t Slot(long nMonth, long nHour);
};

// Position of (month, hour) in a month-major table of 288: ((month - 1) x 24 + hour);
// error 9 outside 1..12, 0..23.
std::size_t MonthHourSlot(long nMonth, long nHour);

}  // namespace m44::designload
