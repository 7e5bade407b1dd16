// The flags of the calculated items (air systems, plants, buildings) in their index rows, and
// the one rule of what is due: the invalidation writes these flags, simulation control reads
// them to decide what runs, and the main window shows them.
#pragma once

#include <span>

namespace m44::db {
class Value;
}

namespace m44::items {

// One calculated stage of an item (its design or its simulation): the flag its run sets when
// the results are stored, and the flag an edit of an input sets.
struct ResultStage {
    const char* doneField;     // "bSized", "bSimulated"
    const char* changedField;  // "bDesHasChanged", "bSimHasChanged", "bHasChanged"
};

// The stages of one calculated category. A building has a simulation only (`hasDesign`
// false); a design out of date makes the simulation after it out of date too.
struct ResultKind {
    int category;
    bool hasDesign;
    ResultStage design;
    ResultStage simulation;
};

// Air systems, plants and buildings, in the order their results depend on each other.
std::span<const ResultKind> ResultKinds();
// The stages of `category`; null for a category without results.
const ResultKind* FindResultKind(int category);

// A flag as its index row holds it. Null is a flag never written (a row from before the
// column, or one a tool inserted).
enum class StoredFlag { Null, False, True };
StoredFlag ReadFlag(const db::Value& v);

// What the row says of one stage; the run (`IsDue`) and the main window (`SizingText`,
// `SimulationText`) both read it from here.
enum class StageState {
    NotDone,            // done flag False
    Invalidated,        // done, and an input changed since
    Current,            // done, nothing changed since
    Unrecorded,         // done flag Null, not marked changed: shown not done, not run
    UnrecordedChanged,  // done flag Null, marked changed: shown not done, run
};
StageState StateOf(StoredFlag done, StoredFlag changed);
StageState StateOf(const db::Value& done, const db::Value& changed);

// The stage must be calculated before its results are used.
constexpr bool IsDue(StageState s) {
    return s == StageState::NotDone || s == StageState::Invalidated ||
           s == StageState::UnrecordedChanged;
}

// The main window's words for a stage: "Sized"/"Sizing Invalidated"/"Not Sized" and
// "Simulated"/"Simulation Invalidated"/"Not Simulated".
const char* SizingText(StageState s);
const char* SimulationText(StageState s);

}  // namespace m44::items
