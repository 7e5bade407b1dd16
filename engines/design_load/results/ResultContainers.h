// The container result classes: a space's results, a zone's and the system's design loads,
// the hourly system and zone results, terminal sizing and system psychrometrics. They own
// their children (an assignment replaces one), raise again the events of their single
// children, and save or load their children in file order from a position.
#pragma once

#include <array>
#include <memory>

#include "engines/design_load/results/ResultRecords.h"
#include "platform/runtime/Collection.h"

namespace m44::designload {

// A child object whose OnError the holder raises again as its own.
template <class T>
class RelayedChild {
  public:
    RelayedChild(ErrorSignal& holderEvent, std::shared_ptr<T> child) : event_(holderEvent) {
        Set(std::move(child));
    }
    ~RelayedChild() { Unhook(); }
    RelayedChild(const RelayedChild&) = delete;
    RelayedChild& operator=(const RelayedChild&) = delete;
    void Set(std::shared_ptr<T> child) {
        Unhook();
        child_ = std::move(child);
        if (child_) conn_ = child_->OnError.Connect([this](const ErrorEventArgs& e) { event_(e); });
    }
    const std::shared_ptr<T>& Get() const { return child_; }

  private:
    void Unhook() {
        if (child_) child_->OnError.Disconnect(conn_);
    }
    ErrorSignal& event_;
    std::shared_ptr<T> child_;
    ErrorSignal::Connection conn_ = 0;
};

// 288 children by month 1..12 and hour 0..23, in file order (month by month). They live in one
// block and are reached through it (a child got shares the block's ownership); a child given
// in place of one is held apart, in a table made at the first such gift, so that a zone's
// table costs the block and two pointers, not 288 more.
template <class T>
class MonthHourChildren {
  public:
    MonthHourChildren() : block_(std::make_shared<std::array<T, 288>>()) {}
    // Raises error 9 for a month or hour outside the table.
    std::shared_ptr<T> At(long nMonth, long nHour) const {
        const std::size_t i = MonthHourSlot(nMonth, nHour);
        if (given_ && (*given_).set[i]) return (*given_).child[i];
        return std::shared_ptr<T>(block_, &(*block_)[i]);
    }
    void Set(long nMonth, long nHour, std::shared_ptr<T> v) {
        const std::size_t i = MonthHourSlot(nMonth, nHour);
        if (!given_) given_ = std::make_unique<Given>();
        given_->child[i] = std::move(v);
        given_->set[i] = true;
    }
    bool Save(BinaryFile& f) {
        bool ok = true;
        for (std::size_t i = 0; i < 288; ++i) ok = SaveChild(Child(i), f) && ok;
        return ok;
    }
    bool Load(BinaryFile& f) {
        bool ok = true;
        for (std::size_t i = 0; i < 288; ++i) ok = LoadChild(Child(i), f) && ok;
        return ok;
    }

  private:
    struct Given {
        std::array<std::shared_ptr<T>, 288> child;
        std::array<bool, 288> set{};
    };
    T* Child(std::size_t i) {
        if (given_ && given_->set[i]) return given_->child[i].get();
        return &(*block_)[i];
    }
    std::shared_ptr<std::array<T, 288>> block_;
    std::unique_ptr<Given> given_;
};

// Rows 1..N of one kind, each made when first asked for (or given): a space has as many wall
// and roof rows as its exposures, most one or two of the eight and four the file has room for.
// A row never asked for is written as the empty row a fresh child writes, so the file's bytes
// are those of a space that held every row; a load makes every row it reads.
// A wall's or roof's result record as a fresh row holds it, bit for bit (-0.0 is not 0.0).
bool IsFresh(const WallLoadsResultRecord& r);
bool IsFresh(const RoofLoadsResultRecord& r);

template <class T, std::size_t N>
class RowsOnDemand {
  public:
    std::shared_ptr<T>& At(std::size_t i) {
        if (!made_[i]) {
            items_[i] = std::make_shared<T>();
            made_[i] = true;
        }
        return items_[i];
    }
    // A row given none stays none (its save fails, as a child's of none does).
    void Set(std::size_t i, std::shared_ptr<T> v) {
        items_[i] = std::move(v);
        made_[i] = true;
    }
    // Row i's record `r`, unless the row was never made and `r` is, bit for bit, the record
    // a fresh row holds (the row writes itself so already); false when the row holds none.
    bool Put(std::size_t i, const typename T::Record& r) {
        if (!made_[i] && IsFresh(r)) return true;
        const std::shared_ptr<T>& row = At(i);
        if (!row) return false;
        row->SetStruct(r);
        return true;
    }
    std::size_t Held() const {
        std::size_t n = 0;
        for (const bool m : made_) n += m ? 1 : 0;
        return n;
    }
    bool Save(BinaryFile& f);
    bool Load(BinaryFile& f);

  private:
    std::array<std::shared_ptr<T>, N> items_;
    std::array<bool, N> made_{};
};

template <class T>
bool SaveChild(T* child, BinaryFile& f) {
    if (!child) Raise(errObjectVariableNotSet);
    return child->Save(f, f.Position());
}
template <class T>
bool SaveChild(T& child, BinaryFile& f) {
    return child.Save(f, f.Position());
}
template <class T>
bool LoadChild(T* child, BinaryFile& f) {
    if (!child) Raise(errObjectVariableNotSet);
    return child->Load(f, f.Position());
}
template <class T>
bool LoadChild(T& child, BinaryFile& f) {
    return child.Load(f, f.Position());
}

template <class T, std::size_t N>
bool RowsOnDemand<T, N>::Save(BinaryFile& f) {
    bool ok = true;
    for (std::size_t i = 0; i < N; ++i) {
        if (made_[i]) {
            ok = SaveChild(items_[i].get(), f) && ok;
        } else {
            T empty;
            ok = SaveChild(empty, f) && ok;
        }
    }
    return ok;
}
template <class T, std::size_t N>
bool RowsOnDemand<T, N>::Load(BinaryFile& f) {
    bool ok = true;
    for (std::size_t i = 0; i < N; ++i) ok = LoadChild(At(i).get(), f) && ok;
    return ok;
}

// The two ways through a container's parts: each container lists its parts in file order once
// (its Parts) and saves and loads by that list.
struct SaveParts {
    BinaryFile& f;
    template <class T>
    bool operator()(T* child) {
        return SaveChild(child, f);
    }
    template <class T>
    bool operator()(MonthHourChildren<T>& grid) {
        return grid.Save(f);
    }
    template <class T, std::size_t N>
    bool operator()(RowsOnDemand<T, N>& rows) {
        return rows.Save(f);
    }
};
struct LoadParts {
    BinaryFile& f;
    template <class T>
    bool operator()(T* child) {
        return LoadChild(child, f);
    }
    template <class T>
    bool operator()(MonthHourChildren<T>& grid) {
        return grid.Load(f);
    }
    template <class T, std::size_t N>
    bool operator()(RowsOnDemand<T, N>& rows) {
        return rows.Load(f);
    }
};

// What the containers below share: their OnError; Save and Load at a position through the
// parts the container lists once, in file order (its Parts; every part is visited, also
// after one fails); and the month-hour accessors, whose bad index raises OnError and gives
// no object. The error's source is the container's class, `D::kClassName`.
template <class D>
class ResultContainer {
  public:
    ResultContainer() = default;
    ResultContainer(const ResultContainer&) = delete;
    ResultContainer& operator=(const ResultContainer&) = delete;
    ErrorSignal OnError;
    bool Save(BinaryFile& f, long position);
    bool Load(BinaryFile& f, long position);

  protected:
    void Fail(const ErrObject& e, const char* method);
    template <class T>
    std::shared_ptr<T> GetAt(MonthHourChildren<T>& grid, long nMonth, std::int16_t nHour,
                             const char* method) {
        return Trap([&] { return grid.At(nMonth, nHour); },
                    [&](const ErrObject& e) {
                        Fail(e, method);
                        return std::shared_ptr<T>();
                    });
    }
    template <class T>
    void SetAt(MonthHourChildren<T>& grid, long nMonth, std::int16_t nHour, std::shared_ptr<T> v,
               const char* method) {
        Trap([&] { grid.Set(nMonth, nHour, std::move(v)); },
             [&](const ErrObject& e) { Fail(e, method); });
    }

  private:
    template <class Io>
    bool Walk(BinaryFile& f, long position, const char* method);
};

// The results of one space: 1338 bytes in the file.
class CCDLSpace : public ResultContainer<CCDLSpace> {
  public:
    static constexpr const char* kClassName = "CCDLSpace";
    static constexpr std::int16_t kWallRows = 8, kRoofRows = 4;
    static constexpr long kBytes = 1338;
    CCDLSpace();

    std::shared_ptr<CCSpace> Space() const { return space_.Get(); }
    void SetSpace(std::shared_ptr<CCSpace> v) { space_.Set(std::move(v)); }
    std::shared_ptr<CCLoadDetails> LoadDetails() const { return details_.Get(); }
    void SetLoadDetails(std::shared_ptr<CCLoadDetails> v) { details_.Set(std::move(v)); }
    std::shared_ptr<CCCoolingLoads> CoolingLoads() const { return cooling_.Get(); }
    void SetCoolingLoads(std::shared_ptr<CCCoolingLoads> v) { cooling_.Set(std::move(v)); }
    std::shared_ptr<CCHeatingLoads> HeatingLoads() const { return heating_.Get(); }
    void SetHeatingLoads(std::shared_ptr<CCHeatingLoads> v) { heating_.Set(std::move(v)); }
    // Rows 1..8 and 1..4; another index raises OnError and gives no object.
    std::shared_ptr<CCWallLoads> WallLoads(std::int16_t nIndex);
    void SetWallLoads(std::int16_t nIndex, std::shared_ptr<CCWallLoads> v);
    std::shared_ptr<CCRoofLoads> RoofLoads(std::int16_t nIndex);
    void SetRoofLoads(std::int16_t nIndex, std::shared_ptr<CCRoofLoads> v);
    // Row nIndex's record, as the calculation writes it: a row the space has no exposure in
    // (its record the empty one) is not made for it. False when the row holds none.
    bool PutWallRow(std::int16_t nIndex, const WallLoadsResultRecord& r);
    bool PutRoofRow(std::int16_t nIndex, const RoofLoadsResultRecord& r);
    // The wall and roof rows that hold an object: those asked for, given or loaded (the
    // others are written as empty rows).
    std::int16_t WallRowsHeld() const { return static_cast<std::int16_t>(walls_.Held()); }
    std::int16_t RoofRowsHeld() const { return static_cast<std::int16_t>(roofs_.Held()); }

  private:
    friend ResultContainer;
    template <class Io>
    bool Parts(Io& io);
    RelayedChild<CCSpace> space_;
    RelayedChild<CCLoadDetails> details_;
    RelayedChild<CCCoolingLoads> cooling_;
    RelayedChild<CCHeatingLoads> heating_;
    RowsOnDemand<CCWallLoads, kWallRows> walls_;
    RowsOnDemand<CCRoofLoads, kRoofRows> roofs_;
};

// The design loads of one zone: 34652 bytes plus 1338 per space.
class CCDLZone : public ResultContainer<CCDLZone> {
  public:
    static constexpr const char* kClassName = "CCDLZone";
    static constexpr long kBytes = 34652;
    CCDLZone();

    // A month or hour outside the table is passed back as error 9, without an event.
    std::shared_ptr<CCCoolingLoads> CoolingLoads(long nMonth, std::int16_t nHour) {
        return cooling_.At(nMonth, nHour);
    }
    void SetCoolingLoads(long nMonth, std::int16_t nHour, std::shared_ptr<CCCoolingLoads> v) {
        SetAt(cooling_, nMonth, nHour, std::move(v), "CoolingLoads [PropertySet]");
    }
    std::shared_ptr<CCHeatingLoads> HeatingLoads() const { return heating_.Get(); }
    void SetHeatingLoads(std::shared_ptr<CCHeatingLoads> v) { heating_.Set(std::move(v)); }
    std::shared_ptr<CCLoadDetails> LoadDetails() const { return details_.Get(); }
    void SetLoadDetails(std::shared_ptr<CCLoadDetails> v) { details_.Set(std::move(v)); }
    Collection<std::shared_ptr<CCDLSpace>>& DLSpaces() { return spaces_; }
    // Space nIndex of the zone; another index raises OnError and gives no object.
    std::shared_ptr<CCDLSpace> DLSpace(std::int16_t nIndex);

  private:
    friend ResultContainer;
    template <class Io>
    bool Parts(Io& io);
    MonthHourChildren<CCCoolingLoads> cooling_;
    RelayedChild<CCHeatingLoads> heating_;
    RelayedChild<CCLoadDetails> details_;
    Collection<std::shared_ptr<CCDLSpace>> spaces_;
};

// The design loads of the system: 71632 bytes.
class CCDLAir : public ResultContainer<CCDLAir> {
  public:
    static constexpr const char* kClassName = "CCDLAir";
    static constexpr long kBytes = 71632;
    CCDLAir();

    std::shared_ptr<CCCoolingLoads> CoolingLoads(long nMonth, std::int16_t nHour) {
        return GetAt(cooling_, nMonth, nHour, "CoolingLoads [PropertyGet]");
    }
    void SetCoolingLoads(long nMonth, std::int16_t nHour, std::shared_ptr<CCCoolingLoads> v) {
        SetAt(cooling_, nMonth, nHour, std::move(v), "CoolingLoads [PropertySet]        ");
    }
    std::shared_ptr<CCHeatingLoads> HeatingLoads() const { return heating_.Get(); }
    void SetHeatingLoads(std::shared_ptr<CCHeatingLoads> v) { heating_.Set(std::move(v)); }
    std::shared_ptr<CCLoadDetails> LoadDetails() const { return details_.Get(); }
    void SetLoadDetails(std::shared_ptr<CCLoadDetails> v) { details_.Set(std::move(v)); }
    std::shared_ptr<CCSystemClgLoads> SystemClgLoads(long nMonth, std::int16_t nHour) {
        return GetAt(sysClg_, nMonth, nHour, "SystemClgLoads [PropertyGet]");
    }
    void SetSystemClgLoads(long nMonth, std::int16_t nHour, std::shared_ptr<CCSystemClgLoads> v) {
        SetAt(sysClg_, nMonth, nHour, std::move(v), "SystemClgLoads [PropertySet]");
    }
    std::shared_ptr<CCSystemHtgLoads> SystemHtgLoads() const { return sysHtg_.Get(); }
    void SetSystemHtgLoads(std::shared_ptr<CCSystemHtgLoads> v) { sysHtg_.Set(std::move(v)); }

  private:
    friend ResultContainer;
    template <class Io>
    bool Parts(Io& io);
    MonthHourChildren<CCCoolingLoads> cooling_;
    RelayedChild<CCHeatingLoads> heating_;
    RelayedChild<CCLoadDetails> details_;
    MonthHourChildren<CCSystemClgLoads> sysClg_;
    RelayedChild<CCSystemHtgLoads> sysHtg_;
};

// Hourly system results of the design days: 10368 bytes.
class CCHLAir : public ResultContainer<CCHLAir> {
  public:
    static constexpr const char* kClassName = "CCHLAir";
    static constexpr long kBytes = 10368;
    std::shared_ptr<CCHourlyAir> HourlyAir(long nMonth, std::int16_t nHour) {
        return GetAt(hours_, nMonth, nHour, "HourlyAir [PropertyGet]");
    }
    void SetHourlyAir(long nMonth, std::int16_t nHour, std::shared_ptr<CCHourlyAir> v) {
        SetAt(hours_, nMonth, nHour, std::move(v), "HourlyAir [PropertySet]");
    }
    // Bounds of dimension 1 (months 1..12) and 2 (hours 0..23); 0 for any other.
    std::int16_t LowerBound(std::int16_t nDimension = 1) const { return nDimension == 1 ? 1 : 0; }
    std::int16_t UpperBound(std::int16_t nDimension = 1) const {
        return nDimension == 1 ? 12 : nDimension == 2 ? 23 : 0;
    }

  private:
    friend ResultContainer;
    template <class Io>
    bool Parts(Io& io);
    MonthHourChildren<CCHourlyAir> hours_;
};

// Hourly results of one zone: 288 cooling hours and the heating condition, 23120 bytes.
class CCHLZone : public ResultContainer<CCHLZone> {
  public:
    static constexpr const char* kClassName = "CCHLZone";
    static constexpr long kBytes = 23120;
    CCHLZone();
    std::shared_ptr<CCHourlyZone> HLZoneClg(long nMonth, std::int16_t nHour) {
        return GetAt(clg_, nMonth, nHour, "HLZoneClg [PropertyGet]    ");
    }
    void SetHLZoneClg(long nMonth, std::int16_t nHour, std::shared_ptr<CCHourlyZone> v) {
        SetAt(clg_, nMonth, nHour, std::move(v), "HLZoneClg [PropertySet]");
    }
    std::shared_ptr<CCHourlyZone> HLZoneHtg() const { return htg_.Get(); }
    void SetHLZoneHtg(std::shared_ptr<CCHourlyZone> v) { htg_.Set(std::move(v)); }

  private:
    friend ResultContainer;
    template <class Io>
    bool Parts(Io& io);
    MonthHourChildren<CCHourlyZone> clg_;
    RelayedChild<CCHourlyZone> htg_;
};

// Terminal sizing of one zone: its child's 80 bytes.
class CCTSZone {
  public:
    CCTSZone();
    CCTSZone(const CCTSZone&) = delete;
    CCTSZone& operator=(const CCTSZone&) = delete;
    ErrorSignal OnError;
    std::shared_ptr<CCTerminalSizing> TerminalSizing() const { return ts_.Get(); }
    void SetTerminalSizing(std::shared_ptr<CCTerminalSizing> v) { ts_.Set(std::move(v)); }
    bool Save(BinaryFile& f, long position);
    bool Load(BinaryFile& f, long position);

  private:
    RelayedChild<CCTerminalSizing> ts_;
};

// System psychrometrics of the design days: 106352 bytes.
class CCSPAir : public ResultContainer<CCSPAir> {
  public:
    static constexpr const char* kClassName = "CCSPAir";
    static constexpr long kBytes = 106352;
    CCSPAir();
    std::shared_ptr<CCSysPsychro> SPAirClg(long nMonth, std::int16_t nHour) {
        return GetAt(clg_, nMonth, nHour, "SPAirClg [PropertyGet]");
    }
    void SetSPAirClg(long nMonth, std::int16_t nHour, std::shared_ptr<CCSysPsychro> v) {
        SetAt(clg_, nMonth, nHour, std::move(v), "SPAirClg [PropertySet]");
    }
    std::shared_ptr<CCSysPsychro> SPAirHtg() const { return htg_.Get(); }

  private:
    friend ResultContainer;
    template <class Io>
    bool Parts(Io& io);
    MonthHourChildren<CCSysPsychro> clg_;
    RelayedChild<CCSysPsychro> htg_;
};

}  // namespace m44::designload
