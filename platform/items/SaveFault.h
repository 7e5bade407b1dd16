// The kinds and fault seam of item saves, and the error numbers of the item layer.
#pragma once

#include <functional>

namespace m44::items {

// What a save writes: the item's inputs (the ordinary save, which marks changed every
// calculated item whose results depend on the item, unless it writes back the record as
// stored), the inputs written back as they were loaded (an edit that changed nothing: it
// marks nothing), or results a calculation just produced (which change no other item and
// keep the index database untouched when its row holds).
// How a save stands to what was calculated from the item: its inputs changed, its inputs
// changed where only a simulation reads them (what was designed from it stays current),
// written back as loaded, or a run's results.
enum class SaveKind { Inputs, SimulationInputs, AsLoaded, Results };

// Points inside a save at which a test may make it fail: the hook runs at each stage and
// throws to simulate a failure there (disk full, interrupted write).
enum class SaveStage { DataRowWritten, IndexRowWritten, BeforeCommit };
using SaveFaultHook = std::function<void(SaveStage)>;

// Error numbers of the item layer beyond the database engine's.
enum ItemErr : long {
    errItemNameConflict = 3022,  // another item of the category has this name
    errItemNoDatabase = 91,      // no project index database was handed over
    errItemNotItemFile = 3343,   // the data file is no database or holds another kind
};

}  // namespace m44::items
