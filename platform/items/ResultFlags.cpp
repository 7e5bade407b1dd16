// The result flags of the calculated categories and the due rule over them.
#include "platform/items/ResultFlags.h"

#include "platform/db/Value.h"
#include "platform/items/Categories.h"

namespace m44::items {

namespace {
constexpr ResultKind kKinds[] = {
    {catAirSystem, true, {"bSized", "bDesHasChanged"}, {"bSimulated", "bSimHasChanged"}},
    {catPlant, true, {"bSized", "bDesHasChanged"}, {"bSimulated", "bSimHasChanged"}},
    {catBuilding, false, {nullptr, nullptr}, {"bSimulated", "bHasChanged"}},
};
}  // namespace

std::span<const ResultKind> ResultKinds() { return kKinds; }

const ResultKind* FindResultKind(int category) {
    for (const ResultKind& k : kKinds)
        if (k.category == category) return &k;
    return nullptr;
}

StoredFlag ReadFlag(const db::Value& v) {
    if (v.IsNull()) return StoredFlag::Null;
    return v.AsBool() ? StoredFlag::True : StoredFlag::False;
}

StageState StateOf(StoredFlag done, StoredFlag changed) {
    const bool marked = changed == StoredFlag::True;
    switch (done) {
        case StoredFlag::False:
            return StageState::NotDone;
        case StoredFlag::Null:
            return marked ? StageState::UnrecordedChanged : StageState::Unrecorded;
        case StoredFlag::True:
            break;
    }
    return marked ? StageState::Invalidated : StageState::Current;
}

StageState StateOf(const db::Value& done, const db::Value& changed) {
    return StateOf(ReadFlag(done), ReadFlag(changed));
}

const char* SizingText(StageState s) {
    switch (s) {
        case StageState::Current:
            return "Sized";
        case StageState::Invalidated:
            return "Sizing Invalidated";
        default:
            return "Not Sized";
    }
}

const char* SimulationText(StageState s) {
    switch (s) {
        case StageState::Current:
            return "Simulated";
        case StageState::Invalidated:
            return "Simulation Invalidated";
        default:
            return "Not Simulated";
    }
}

}  // namespace m44::items
