// Container result classes: children, index checks and the file order of their parts.
#include "engines/design_load/results/ResultContainers.h"

#include <cstring>

namespace m44::designload {

namespace {

// Runs a file operation and turns an error raised in it into an event named after className and
// method, with false as the result. A body that merely returns false passes straight through, so
// this function raises no event for it.
template <class F>
bool TrapFile(F&& body, ErrorSignal& event, const char* className, const char* method) {
    return Trap(std::forward<F>(body), [&](const ErrObject& e) {
        event(MakeErrorArgs(e, className, method));
        return false;
    });
}

// Both bounds are inclusive. It raises instead of returning a flag, so a caller that wants an
// OnError event has to call it inside a Trap.
void CheckIndex(long i, long lo, long hi) {
    if (i < lo || i > hi) Raise(errSubscript);
}

// Compares bytes because == would call a NaN different from itself; here a NaN with the same bits
// counts as equal.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

// The leading && lets the field list expand straight after `true`, as in true && SameBits(r.a,
// fresh.a) && SameBits(r.b, fresh.b). Going field by field keeps padding between fields out of the
// comparison.
#define M44DL_SAME_BITS(K, N) &&SameBits(r.N, fresh.N)
// A field missing from the list is not compared, so a record differing only there would pass as
// fresh, and Put would report success without storing it.
bool IsFresh(const WallLoadsResultRecord& r) {
    static const WallLoadsResultRecord fresh{};
    return true M44DL_WALL_LOADS_FIELDS(M44DL_SAME_BITS);
}
bool IsFresh(const RoofLoadsResultRecord& r) {
    static const RoofLoadsResultRecord fresh{};
    return true M44DL_ROOF_LOADS_FIELDS(M44DL_SAME_BITS);
}
#undef M44DL_SAME_BITS

// ---- CCDLSpace
CCDLSpace::CCDLSpace()
    : space_(OnError, std::make_shared<CCSpace>()),
      details_(OnError, std::make_shared<CCLoadDetails>()),
      cooling_(OnError, std::make_shared<CCCoolingLoads>()),
      heating_(OnError, std::make_shared<CCHeatingLoads>()) {}

// Even a read makes the row if it was not there yet, so WallRowsHeld can grow by one. The result
// is null for a bad index, and also for a row that was given none.
std::shared_ptr<CCWallLoads> CCDLSpace::WallLoads(std::int16_t nIndex) {
    return Trap(
        [&] {
            // The check has to precede the shift to a zero-based slot: 8 becomes slot 7, but 0
            // would become -1 and wrap to a huge unsigned index.
            CheckIndex(nIndex, 1, kWallRows);
            return walls_.At(static_cast<std::size_t>(nIndex - 1));
        },
        [&](const ErrObject& e) {
            Fail(e, "WallLoads [PropertyGet]");
            return std::shared_ptr<CCWallLoads>();
        });
}
// On a bad index the row keeps its object and the one passed in is released. Events of a row's
// object are not relayed through the space, unlike those of its four single children.
void CCDLSpace::SetWallLoads(std::int16_t nIndex, std::shared_ptr<CCWallLoads> v) {
    Trap(
        [&] {
            CheckIndex(nIndex, 1, kWallRows);
            walls_.Set(static_cast<std::size_t>(nIndex - 1), std::move(v));
        },
        [&](const ErrObject& e) { Fail(e, "WallLoads [PropertySet]"); });
}
std::shared_ptr<CCRoofLoads> CCDLSpace::RoofLoads(std::int16_t nIndex) {
    return Trap(
        [&] {
            CheckIndex(nIndex, 1, kRoofRows);
            return roofs_.At(static_cast<std::size_t>(nIndex - 1));
        },
        [&](const ErrObject& e) {
            Fail(e, "RoofLoads [PropertyGet]");
            return std::shared_ptr<CCRoofLoads>();
        });
}
void CCDLSpace::SetRoofLoads(std::int16_t nIndex, std::shared_ptr<CCRoofLoads> v) {
    Trap(
        [&] {
            CheckIndex(nIndex, 1, kRoofRows);
            roofs_.Set(static_cast<std::size_t>(nIndex - 1), std::move(v));
        },
        [&](const ErrObject& e) { Fail(e, "RoofLoads [PropertySet]"); });
}

// There is no Trap here, so a bad index reaches the caller as a raised error and not as an OnError
// event.
bool CCDLSpace::PutWallRow(std::int16_t nIndex, const WallLoadsResultRecord& r) {
    CheckIndex(nIndex, 1, kWallRows);
    return walls_.Put(static_cast<std::size_t>(nIndex - 1), r);
}
bool CCDLSpace::PutRoofRow(std::int16_t nIndex, const RoofLoadsResultRecord& r) {
    CheckIndex(nIndex, 1, kRoofRows);
    return roofs_.Put(static_cast<std::size_t>(nIndex - 1), r);
}

// Each io call stands before `&& ok`, so short-circuiting cannot skip it. Every child starts where
// the previous one left the file, and a skipped part would shift all that follow. A null single
// child still raises and ends the walk.
template <class Io>
bool CCDLSpace::Parts(Io& io) {
    bool ok = io(space_.Get().get());
    ok = io(details_.Get().get()) && ok;
    ok = io(cooling_.Get().get()) && ok;
    ok = io(heating_.Get().get()) && ok;
    ok = io(walls_) && ok;
    ok = io(roofs_) && ok;
    return ok;
}

// ---- CCDLZone
CCDLZone::CCDLZone()
    : heating_(OnError, std::make_shared<CCHeatingLoads>()),
      details_(OnError, std::make_shared<CCLoadDetails>()) {}

std::shared_ptr<CCDLSpace> CCDLZone::DLSpace(std::int16_t nIndex) {
    // The index goes to the collection unshifted, since it counts from 1 itself, unlike the wall
    // and roof rows.
    return Trap([&] { return spaces_.Item(nIndex); },
                [&](const ErrObject& e) {
                    Fail(e, "DLSpaces [PropertyGet]");
                    return std::shared_ptr<CCDLSpace>();
                });
}
template <class Io>
bool CCDLZone::Parts(Io& io) {
    bool ok = io(cooling_);
    ok = io(heating_.Get().get()) && ok;
    ok = io(details_.Get().get()) && ok;
    // The file part holds no count of spaces: a load fills just those already in the collection,
    // so they must be added beforehand. With three spaces the zone takes 34652 + 3 * 1338 = 38666
    // bytes.
    for (auto& sp : spaces_) ok = io(sp.get()) && ok;
    return ok;
}

// ---- CCDLAir
CCDLAir::CCDLAir()
    : heating_(OnError, std::make_shared<CCHeatingLoads>()),
      details_(OnError, std::make_shared<CCLoadDetails>()),
      sysHtg_(OnError, std::make_shared<CCSystemHtgLoads>()) {}

template <class Io>
bool CCDLAir::Parts(Io& io) {
    bool ok = io(cooling_);
    ok = io(heating_.Get().get()) && ok;
    ok = io(details_.Get().get()) && ok;
    ok = io(sysClg_) && ok;
    ok = io(sysHtg_.Get().get()) && ok;
    return ok;
}

// ---- CCHLAir
template <class Io>
bool CCHLAir::Parts(Io& io) {
    // One grid is the whole content: 10368 bytes over 288 hours is 36 bytes an hour.
    return io(hours_);
}

// ---- CCHLZone
CCHLZone::CCHLZone() : htg_(OnError, std::make_shared<CCHourlyZone>()) {}
template <class Io>
bool CCHLZone::Parts(Io& io) {
    bool ok = io(clg_);
    // The heating condition is one more record of the same class after the 288 cooling hours: 289
    // * 80 = 23120 bytes.
    return io(htg_.Get().get()) && ok;
}

// ---- CCTSZone
CCTSZone::CCTSZone() : ts_(OnError, std::make_shared<CCTerminalSizing>()) {}
// The position goes directly to the only child, with no Seek here. In the error branch the comma
// expression supplies a bool, so both branches of the conditional have the same type.
bool CCTSZone::Save(BinaryFile& f, long position) {
    return TrapFile([&] { return ts_.Get() ? ts_.Get()->Save(f, position) : (Raise(91), false); },
                    OnError, "CCTSZone", "Save()");
}
bool CCTSZone::Load(BinaryFile& f, long position) {
    return TrapFile([&] { return ts_.Get() ? ts_.Get()->Load(f, position) : (Raise(91), false); },
                    OnError, "CCTSZone", "Load()");
}

// ---- CCSPAir
CCSPAir::CCSPAir() : htg_(OnError, std::make_shared<CCSysPsychro>()) {}
template <class Io>
bool CCSPAir::Parts(Io& io) {
    bool ok = io(clg_);
    return io(htg_.Get().get()) && ok;
}

template <class D>
void ResultContainer<D>::Fail(const ErrObject& e, const char* method) {
    OnError(MakeErrorArgs(e, D::kClassName, method));
}
// Shared by Save and Load, which differ only in the Io functor given. Parts is private in each
// container, so a container must befriend this base as well as derive from it.
template <class D>
template <class Io>
bool ResultContainer<D>::Walk(BinaryFile& f, long position, const char* method) {
    return TrapFile(
        [&] {
            // Must come before Parts, because the children take their place from the file's
            // current position and never see `position`.
            f.Seek(position);
            Io io{f};
            return static_cast<D*>(this)->Parts(io);
        },
        OnError, D::kClassName, method);
}
template <class D>
bool ResultContainer<D>::Save(BinaryFile& f, long position) {
    return Walk<SaveParts>(f, position, "Save()");
}
template <class D>
bool ResultContainer<D>::Load(BinaryFile& f, long position) {
    return Walk<LoadParts>(f, position, "Load()");
}
// Every container's Save and Load, made here where their Parts are defined.
template class ResultContainer<CCDLSpace>;
// A new container needs its own line in this list: the bodies of Save and Load stand only in this
// source file, so calls from elsewhere would not link without it.
template class ResultContainer<CCDLZone>;
template class ResultContainer<CCDLAir>;
template class ResultContainer<CCHLAir>;
template class ResultContainer<CCHLZone>;
template class ResultContainer<CCSPAir>;

}  // namespace m44::designload
