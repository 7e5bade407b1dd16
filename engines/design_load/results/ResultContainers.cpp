// Container result classes: children, index checks and the file order of their parts.
#include "engines/design_load/results/ResultContainers.h"

namespace m44::designload {

namespace {

template <class F>
bool TrapFile(F&& body, ErrorSignal& event, const char* className, const char* method) {
    return Trap(std::forward<F>(body), [&](const ErrObject& e) {
        event(MakeErrorArgs(e, className, method));
        return false;
    });
}

// Saves (SaveParts) or loads (LoadParts) a container at `position` by its list of parts.
template <class Io, class Walk>
bool WalkAt(BinaryFile& f, long position, ErrorSignal& event, const char* className,
            const char* method, Walk&& walk) {
    return TrapFile(
        [&] {
            f.Seek(position);
            Io io{f};
            return walk(io);
        },
        event, className, method);
}

void CheckIndex(long i, long lo, long hi) {
    if (i < lo || i > hi) Raise(errSubscript);
}

}  // namespace

// ---- CCDLSpace
CCDLSpace::CCDLSpace()
    : space_(OnError, std::make_shared<CCSpace>()),
      details_(OnError, std::make_shared<CCLoadDetails>()),
      cooling_(OnError, std::make_shared<CCCoolingLoads>()),
      heating_(OnError, std::make_shared<CCHeatingLoads>()) {
    ShareOneBlock(walls_);
    ShareOneBlock(roofs_);
}

void CCDLSpace::Fail(const ErrObject& e, const char* method) {
    OnError(MakeErrorArgs(e, "CCDLSpace", method));
}

std::shared_ptr<CCWallLoads> CCDLSpace::WallLoads(std::int16_t nIndex) {
    return Trap(
        [&] {
            CheckIndex(nIndex, 1, kWallRows);
            return walls_[static_cast<std::size_t>(nIndex - 1)];
        },
        [&](const ErrObject& e) {
            Fail(e, "WallLoads [PropertyGet]");
            return std::shared_ptr<CCWallLoads>();
        });
}
void CCDLSpace::SetWallLoads(std::int16_t nIndex, std::shared_ptr<CCWallLoads> v) {
    Trap(
        [&] {
            CheckIndex(nIndex, 1, kWallRows);
            walls_[static_cast<std::size_t>(nIndex - 1)] = std::move(v);
        },
        [&](const ErrObject& e) { Fail(e, "WallLoads [PropertySet]"); });
}
std::shared_ptr<CCRoofLoads> CCDLSpace::RoofLoads(std::int16_t nIndex) {
    return Trap(
        [&] {
            CheckIndex(nIndex, 1, kRoofRows);
            return roofs_[static_cast<std::size_t>(nIndex - 1)];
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
            roofs_[static_cast<std::size_t>(nIndex - 1)] = std::move(v);
        },
        [&](const ErrObject& e) { Fail(e, "RoofLoads [PropertySet]"); });
}

template <class Io>
bool CCDLSpace::Parts(Io& io) {
    bool ok = io(space_.Get().get());
    ok = io(details_.Get().get()) && ok;
    ok = io(cooling_.Get().get()) && ok;
    ok = io(heating_.Get().get()) && ok;
    for (auto& w : walls_) ok = io(w.get()) && ok;
    for (auto& r : roofs_) ok = io(r.get()) && ok;
    return ok;
}
bool CCDLSpace::Save(BinaryFile& f, long position) {
    return WalkAt<SaveParts>(f, position, OnError, "CCDLSpace", "Save()",
                             [this](auto& io) { return Parts(io); });
}
bool CCDLSpace::Load(BinaryFile& f, long position) {
    return WalkAt<LoadParts>(f, position, OnError, "CCDLSpace", "Load()",
                             [this](auto& io) { return Parts(io); });
}

// ---- CCDLZone
CCDLZone::CCDLZone()
    : heating_(OnError, std::make_shared<CCHeatingLoads>()),
      details_(OnError, std::make_shared<CCLoadDetails>()) {}

void CCDLZone::Fail(const ErrObject& e, const char* method) {
    OnError(MakeErrorArgs(e, "CCDLZone", method));
}
void CCDLZone::SetCoolingLoads(long nMonth, std::int16_t nHour, std::shared_ptr<CCCoolingLoads> v) {
    Trap([&] { cooling_.At(nMonth, nHour) = std::move(v); },
         [&](const ErrObject& e) { Fail(e, "CoolingLoads [PropertySet]"); });
}
std::shared_ptr<CCDLSpace> CCDLZone::DLSpace(std::int16_t nIndex) {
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
    for (auto& sp : spaces_) ok = io(sp.get()) && ok;
    return ok;
}
bool CCDLZone::Save(BinaryFile& f, long position) {
    return WalkAt<SaveParts>(f, position, OnError, "CCDLZone", "Save()",
                             [this](auto& io) { return Parts(io); });
}
bool CCDLZone::Load(BinaryFile& f, long position) {
    return WalkAt<LoadParts>(f, position, OnError, "CCDLZone", "Load()",
                             [this](auto& io) { return Parts(io); });
}

// ---- CCDLAir
CCDLAir::CCDLAir()
    : heating_(OnError, std::make_shared<CCHeatingLoads>()),
      details_(OnError, std::make_shared<CCLoadDetails>()),
      sysHtg_(OnError, std::make_shared<CCSystemHtgLoads>()) {}

void CCDLAir::Fail(const ErrObject& e, const char* method) {
    OnError(MakeErrorArgs(e, "CCDLAir", method));
}
std::shared_ptr<CCCoolingLoads> CCDLAir::CoolingLoads(long nMonth, std::int16_t nHour) {
    return Trap([&] { return cooling_.At(nMonth, nHour); },
                [&](const ErrObject& e) {
                    Fail(e, "CoolingLoads [PropertyGet]");
                    return std::shared_ptr<CCCoolingLoads>();
                });
}
void CCDLAir::SetCoolingLoads(long nMonth, std::int16_t nHour, std::shared_ptr<CCCoolingLoads> v) {
    Trap([&] { cooling_.At(nMonth, nHour) = std::move(v); },
         [&](const ErrObject& e) { Fail(e, "CoolingLoads [PropertySet]        "); });
}
std::shared_ptr<CCSystemClgLoads> CCDLAir::SystemClgLoads(long nMonth, std::int16_t nHour) {
    return Trap([&] { return sysClg_.At(nMonth, nHour); },
                [&](const ErrObject& e) {
                    Fail(e, "SystemClgLoads [PropertyGet]");
                    return std::shared_ptr<CCSystemClgLoads>();
                });
}
void CCDLAir::SetSystemClgLoads(long nMonth, std::int16_t nHour,
                                std::shared_ptr<CCSystemClgLoads> v) {
    Trap([&] { sysClg_.At(nMonth, nHour) = std::move(v); },
         [&](const ErrObject& e) { Fail(e, "SystemClgLoads [PropertySet]"); });
}
template <class Io>
bool CCDLAir::Parts(Io& io) {
    bool ok = io(cooling_);
    ok = io(heating_.Get().get()) && ok;
    ok = io(details_.Get().get()) && ok;
    ok = io(sysClg_) && ok;
    ok = io(sysHtg_.Get().get()) && ok;
    return ok;
}
bool CCDLAir::Save(BinaryFile& f, long position) {
    return WalkAt<SaveParts>(f, position, OnError, "CCDLAir", "Save()",
                             [this](auto& io) { return Parts(io); });
}
bool CCDLAir::Load(BinaryFile& f, long position) {
    return WalkAt<LoadParts>(f, position, OnError, "CCDLAir", "Load()",
                             [this](auto& io) { return Parts(io); });
}

// ---- CCHLAir
void CCHLAir::Fail(const ErrObject& e, const char* method) {
    OnError(MakeErrorArgs(e, "CCHLAir", method));
}
std::shared_ptr<CCHourlyAir> CCHLAir::HourlyAir(long nMonth, std::int16_t nHour) {
    return Trap([&] { return hours_.At(nMonth, nHour); },
                [&](const ErrObject& e) {
                    Fail(e, "HourlyAir [PropertyGet]");
                    return std::shared_ptr<CCHourlyAir>();
                });
}
void CCHLAir::SetHourlyAir(long nMonth, std::int16_t nHour, std::shared_ptr<CCHourlyAir> v) {
    Trap([&] { hours_.At(nMonth, nHour) = std::move(v); },
         [&](const ErrObject& e) { Fail(e, "HourlyAir [PropertySet]"); });
}
template <class Io>
bool CCHLAir::Parts(Io& io) {
    return io(hours_);
}
bool CCHLAir::Save(BinaryFile& f, long position) {
    return WalkAt<SaveParts>(f, position, OnError, "CCHLAir", "Save()",
                             [this](auto& io) { return Parts(io); });
}
bool CCHLAir::Load(BinaryFile& f, long position) {
    return WalkAt<LoadParts>(f, position, OnError, "CCHLAir", "Load()",
                             [this](auto& io) { return Parts(io); });
}

// ---- CCHLZone
CCHLZone::CCHLZone() : htg_(OnError, std::make_shared<CCHourlyZone>()) {}
void CCHLZone::Fail(const ErrObject& e, const char* method) {
    OnError(MakeErrorArgs(e, "CCHLZone", method));
}
std::shared_ptr<CCHourlyZone> CCHLZone::HLZoneClg(long nMonth, std::int16_t nHour) {
    return Trap([&] { return clg_.At(nMonth, nHour); },
                [&](const ErrObject& e) {
                    Fail(e, "HLZoneClg [PropertyGet]    ");
                    return std::shared_ptr<CCHourlyZone>();
                });
}
void CCHLZone::SetHLZoneClg(long nMonth, std::int16_t nHour, std::shared_ptr<CCHourlyZone> v) {
    Trap([&] { clg_.At(nMonth, nHour) = std::move(v); },
         [&](const ErrObject& e) { Fail(e, "HLZoneClg [PropertySet]"); });
}
template <class Io>
bool CCHLZone::Parts(Io& io) {
    bool ok = io(clg_);
    return io(htg_.Get().get()) && ok;
}
bool CCHLZone::Save(BinaryFile& f, long position) {
    return WalkAt<SaveParts>(f, position, OnError, "CCHLZone", "Save()",
                             [this](auto& io) { return Parts(io); });
}
bool CCHLZone::Load(BinaryFile& f, long position) {
    return WalkAt<LoadParts>(f, position, OnError, "CCHLZone", "Load()",
                             [this](auto& io) { return Parts(io); });
}

// ---- CCTSZone
CCTSZone::CCTSZone() : ts_(OnError, std::make_shared<CCTerminalSizing>()) {}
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
void CCSPAir::Fail(const ErrObject& e, const char* method) {
    OnError(MakeErrorArgs(e, "CCSPAir", method));
}
std::shared_ptr<CCSysPsychro> CCSPAir::SPAirClg(long nMonth, std::int16_t nHour) {
    return Trap([&] { return clg_.At(nMonth, nHour); },
                [&](const ErrObject& e) {
                    Fail(e, "SPAirClg [PropertyGet]");
                    return std::shared_ptr<CCSysPsychro>();
                });
}
void CCSPAir::SetSPAirClg(long nMonth, std::int16_t nHour, std::shared_ptr<CCSysPsychro> v) {
    Trap([&] { clg_.At(nMonth, nHour) = std::move(v); },
         [&](const ErrObject& e) { Fail(e, "SPAirClg [PropertySet]"); });
}
template <class Io>
bool CCSPAir::Parts(Io& io) {
    bool ok = io(clg_);
    return io(htg_.Get().get()) && ok;
}
bool CCSPAir::Save(BinaryFile& f, long position) {
    return WalkAt<SaveParts>(f, position, OnError, "CCSPAir", "Save()",
                             [this](auto& io) { return Parts(io); });
}
bool CCSPAir::Load(BinaryFile& f, long position) {
    return WalkAt<LoadParts>(f, position, OnError, "CCSPAir", "Load()",
                             [this](auto& io) { return Parts(io); });
}

}  // namespace m44::designload
