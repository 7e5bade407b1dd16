// The old-version data translator's run: command line, settings hand-over, folder checks,
// progress window, the seven category steps, and the all-or-nothing hand-over of the result.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/items/SaveFault.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Event.h"
#include "platform/win/FileGuard.h"
#include "tools/translator/OldFiles.h"

namespace m44::forms {
class UiHost;
}
namespace m44::profile {
class SettingsStore;
}
namespace m44::items {
class DatabaseManager;
class DoorData;
class InputDataObject;
class ScheduleData;
class ShadeData;
class SpaceData;
}  // namespace m44::items

namespace m44::translator {

class frmStatus;

// The world region (1..7) of a site from its location name and coordinates, degrees with
// longitude west positive.
std::int32_t WeatherRegion(const std::string& location, float lat, float lon);

// Old item number -> index of the new item; element 0 unused, untranslated items stay 0.
struct ItemMaps {
    std::array<std::int16_t, 61> schedules{};
    std::array<std::int16_t, 11> walls{};
    std::array<std::int16_t, 11> roofs{};
    std::array<std::int16_t, 21> windows{};
    std::array<std::int16_t, 1201> spaces{};
};

class Translator {
  public:
    static constexpr std::int16_t kSuccess = -1, kFailure = 0;
    static constexpr const char* kTargetTag = "QZT42";

    Translator(forms::UiHost& host, profile::SettingsStore& settings, std::string commandLine);
    ~Translator();
    Translator(const Translator&) = delete;
    Translator& operator=(const Translator&) = delete;

    // The whole run; returns RunResult (-1 every category translated, 0 otherwise).
    std::int16_t Main();

    // The routines of the run, each -1 success, 0 failure (after its message box).
    std::int16_t ParseCommandLine(const std::string& text, std::array<std::string, 5>& groups);
    std::int16_t GetPaths(const std::string& app, const std::string& section,
                          const std::string& sourceKey, const std::string& targetKey);
    std::int16_t CheckSourcePath();
    std::int16_t CheckDestPath();
    std::int16_t CountProgressUnits(std::int16_t& units);
    void ShowError(const std::string& prompt, int buttons, const std::string& title,
                   const std::string& suffix);
    std::int16_t CheckNames(std::string& name, const std::vector<std::string>& names, int maxLength,
                            int count);

    std::int16_t TranslateWeather();
    std::int16_t TranslateSchedules(std::array<std::int16_t, 61>& map);
    std::int16_t TranslateWalls(std::array<std::int16_t, 11>& map);
    std::int16_t TranslateRoofs(std::array<std::int16_t, 11>& map);
    std::int16_t TranslateWindows(std::array<std::int16_t, 21>& map);
    std::int16_t TranslateSpaces(ItemMaps& maps);
    // The index of an equal door (shade) already in the target, else of one stored now under a
    // generated name; false after a failure, its message shown.
    bool TranslateDoor(const items::DoorData& tpl, std::int16_t& index);
    bool TranslateShade(const items::ShadeData& tpl, std::int16_t& index);
    // The eight wall rows of a space with their windows and the door (stored once), and
    // which of the three old shades they use; the old shades stored once and their new
    // indexes put in place of the old numbers. False after a failure, its message shown.
    bool TranslateWallRows(const OldSpace& o, const std::string& item, const ItemMaps& maps,
                           items::SpaceData& sp, items::DoorData& door,
                           std::array<std::int16_t, 3>& shadeUsed);
    bool TranslateSpaceShades(const OldSpace& o, const std::string& item,
                              const std::array<std::int16_t, 3>& shadeUsed, items::SpaceData& sp,
                              items::ShadeData& shade);
    std::int16_t TranslateSystems(ItemMaps& maps);
    // A fan/thermostat schedule with the calendar and the hourly values of `record`'s
    // profiles 1..4, filled into `schedule`: the index of an equal one already in the target,
    // else of the one stored now under a name unique among all the target's schedules.
    std::int16_t TranslateTstatSchedule(const OldSchedule& record, const OldCalendar& calendar,
                                        items::ScheduleData& schedule, std::int16_t& index);

    // The doors (shades) of the target with every value, ascending by index, read at the
    // first search and kept up to date with the items stored since, so that each search
    // does not reload them all.
    struct KnownItems {
        const void* db = nullptr;
        std::string file;
        std::vector<std::pair<std::int16_t, std::array<float, 11>>> items;
    };

    // State for tests and the window.
    const std::string& SourcePrefix() const { return sourcePrefix_; }
    const std::string& TargetPrefix() const { return targetPrefix_; }
    const std::string& SourceTag() const { return sourceTag_; }
    const ItemMaps& Maps() const { return maps_; }
    frmStatus* Status() { return status_.get(); }
    // Makes every item save of step `step` (1..7) run `hook` (fault injection in tests).
    void SetSaveFaultHook(int step, items::SaveFaultHook hook);
    // Replaces category step `step` (1..7); tests use it to run the chain around a step.
    void ReplaceStep(int step, std::function<std::int16_t()> body);

  private:
    std::int16_t CheckFolder(const std::string& folder, const std::string& tag,
                             const std::vector<std::string>& files, const char* routine,
                             std::string& prefix);
    std::int16_t TranslateAssemblies(bool roofs, std::array<std::int16_t, 11>& map);
    // The work of a category step: `body` returns true when every item was translated; a
    // fault raised in it is kept and told as `faulted` under `title`. The target's index
    // database is closed after either. kSuccess or kFailure.
    std::int16_t RunStep(const std::string& title, const std::string& faulted,
                         const std::function<bool()>& body);
    // Keeps what an item reports through `onError` as the pending error of the step's
    // message.
    void KeepErrors(ErrorSignal& onError);
    // Makes `item`'s name unique among the first `before` of `names` (as it is when `before`
    // is 0) and notes it at names[at]. False when no unique name could be made.
    bool UniqueName(items::InputDataObject& item, std::vector<std::string>& names, int maxLength,
                    int before, int at);
    // UniqueName, then the save; false after a failure, a failed save told as `failed`
    // under `title`.
    template <class Item>
    bool SaveUnique(Item& item, std::vector<std::string>& names, int maxLength, int before, int at,
                    const std::string& failed, const std::string& title);
    void SetTitle(const std::string& caption);
    void Advance();
    bool MakeStaging();
    bool CommitStaging();
    void DropStaging();
    items::SaveFaultHook HookFor(int step) const;
    // What tells a door translation from a shade one: the routine named in the error
    // boxes' title, the target's index table, the generated name and the three messages.
    struct ElementTexts {
        const char* routine;
        const char* indexTable;
        std::string namePrefix;
        const char* readFailed;
        const char* saveFailed;
        const char* translateFailed;
    };
    // TranslateDoor and TranslateShade: `values` gives every value of an item (equal items
    // have equal values) and `fill` sets a new item's values.
    template <class Data, class Fill>
    bool TranslateElement(const Data& tpl, std::int16_t& index, const ElementTexts& texts,
                          KnownItems& known, std::array<float, 11> (*values)(const Data&),
                          Fill fill);

    forms::UiHost& host_;
    profile::SettingsStore& settings_;
    std::string commandLine_;
    std::unique_ptr<items::DatabaseManager> dbm_;
    std::unique_ptr<frmStatus> status_;
    ErrObject err_;  // the pending error that ShowError adds to its text

    std::string sourceFolder_, targetFolder_, stagingFolder_;
    // The records that prove the run's own files and folders: the staging folder and the
    // folder its commit sets the originals aside in (their making), and the target's files
    // as the staging copied them (their stamps then). A name alone proves nothing.
    std::optional<win::FileStamp> stagingMade_, asideMade_;
    std::map<std::string, win::FileStamp> copied_;
    std::string sourcePrefix_, targetPrefix_, sourceTag_, targetTag_;
    std::int16_t runResult_ = 0;
    ItemMaps maps_;
    // The target's fan/thermostat schedules (index and the 96 hourly values of profiles
    // 1..4, ascending by index) and every schedule name, read at the first search of an air
    // step and kept up to date with the schedules it stores, so that each system's search
    // does not reload them all.
    struct FanSchedules {
        bool read = false;
        std::vector<std::pair<std::int16_t, std::array<std::int16_t, 96>>> fan;
        std::vector<std::string> names;
    };
    FanSchedules fanSchedules_;
    KnownItems knownDoors_, knownShades_;
    std::array<items::SaveFaultHook, 8> hooks_;
    std::array<std::function<std::int16_t()>, 8> replaced_;
};

}  // namespace m44::translator
