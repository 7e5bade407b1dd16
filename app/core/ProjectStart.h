// Starting the project services of a run, apart from the windows that show the start: the
// project data server over the installation, and the project a start opens.
#pragma once

#include <string>
#include <vector>

#include "project_services/clsProjectDataServer.h"

namespace m44::qzt {

struct AppState;

// The program's databases among its data files: the index and the project database
// (".MDB"), the item file of every category ("<designation>SPC.DAT", ...) and the file of
// each air system, plant and building ("<designation>A01.DAT", "P01", "B01"). The hourly
// weather, report options and design result files are no databases of this kind.
bool IsProgramDatabase(const std::string& pdsg, const std::string& fileName);

// The item files that the index database in project folder `folder` says the project
// holds, by file name: the category file ("<designation>SPC.DAT", ...) of every category
// with an item, and the file of every air system, plant and building listed. Empty when
// the index cannot be read (its own check at open names it). Design result files are
// results, not items: a system without one is shown not sized, and is not listed here.
std::vector<std::string> ListedItemFiles(const std::string& pdsg, const std::string& folder);

// The data files of project folder `folder` that do not hold what the folder's index says
// they hold, by file name: a listed item file that is not marked as an item file of its
// category or lacks a listed item (another project's database copied over it, an empty
// database), and an hourly weather file ("<designation>HW1.DAT") that does not read whole.
std::vector<std::string> UnfitDataFiles(const std::string& pdsg, const std::string& folder);

// What the item files of project folder `folder` hold that its index does not say, from one
// reading of the index and of each item file, both empty when the index cannot be read:
// - `unlisted`: the item files that hold items the index does not list, each named with those
//   items' numbers ("QZT42SPC.DAT (2, 3)"): an index put back from an earlier save, or emptied
//   by hand, would not show them;
// - `misnamed`: the item files that hold, at a number the index lists, an item the index names
//   otherwise (names compare as item names do: without regard to case or trailing blanks),
//   each named with the items, the file's name and the index's ("QZT42SPC.DAT (1 \"Lobby\",
//   listed as \"Kitchen\")"): another project's index of as many items, or names swapped or
//   changed in the index alone. A record without a name says nothing, and an index whose
//   names cannot be read names no item otherwise.
// An item file that cannot be read is named by neither (the open's own check of it tells that);
// one whose names alone cannot be read (no name column) is judged by its numbers.
ps::clsProjectDataServer::ItemRecordFindings ItemRecords(const std::string& pdsg,
                                                         const std::string& folder);

// Makes the run's project data server for the program designation `pdsg` and initializes it
// over the program folder and command line; returns the server's result code.
long StartProjectServices(AppState& s, const std::string& pdsg);

// Opens the project a start begins with: the project chosen from the list when there are
// projects (a new one when the choice is cancelled or fails), else a new project. Returns
// the server's result code: an error when not even a new project could be made.
long OpenStartupProject(AppState& s, const std::string& pdsg);

}  // namespace m44::qzt
