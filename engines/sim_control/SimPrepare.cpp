// Run preparation per mode: what is due (item lists and run status), the system design
// snapshot check, and the hand-over of the run's record to the design calculators.
#include <filesystem>

#include "engines/design_load/CDLCommonData.h"
#include "engines/sim_control/CSimControl.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/items/Categories.h"
#include "platform/items/ResultFlags.h"
#include "platform/items/SimulationInputs.h"
#include "platform/items/SystemItems.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/DesignResultFile.h"
#include "platform/items/building/BuildingObject.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/profile/KeptSeal.h"
#include "platform/runtime/Error.h"

namespace m44::simcontrol {

// Builds the name under which a system's judgement is kept for the process. The line breaks keep
// the parts apart, so that a prefix ending in 1 with index 2 cannot give the same name as a
// shorter prefix with index 12. The word in what separates the design judgement of a system from
// its simulation judgement.
std::string CSimControl::JudgementName(const char* what, long index) const {
    // The files the judgement's keys are named by (the project's work folder among them).
    return std::string("judged ") + what + '\n' + m_obCommon->WorkPath() + '\n' + ItemPrefix('A') +
           '\n' + m_obCommon->DesLoadFilePrefix() + '\n' + std::to_string(index);
}

// Three answers: true or false as judged before, or nullopt when there is nothing usable and the
// caller must judge afresh. A kept text that is not exactly one character counts as nothing kept.
std::optional<bool> CSimControl::KeptJudgement(const std::string& name) {
    const auto kept = items::KeptInputs::Process().Kept(name, std::string());
    if (!kept || kept->size() != 1) return std::nullopt;
    return *kept == "1";
}

// Ties the judgement to the generation noted in m_checkedAt for this system, not to whatever the
// item file has reached by now. Without such a note nothing is kept, which costs a new judgement
// later but no wrong answer.
void CSimControl::KeepJudgement(const std::string& name, long index, bool simulation,
                                const std::vector<std::string>& files, bool holds) {
    const auto at = m_checkedAt.find(index);
    if (at == m_checkedAt.end()) return;
    KeepJudgementAt(name, index, at->second, simulation, files, holds);
}

// Stores the judgement with the list of what it rests on: the inputs read by the key, the system's
// own record at the given generation, and the generations of the extra files. Where the key's
// inputs cannot be listed, nothing is stored, as a judgement without its dependencies could not be
// told from an outdated one.
void CSimControl::KeepJudgementAt(const std::string& name, long index, std::uint64_t generation,
                                  bool simulation, const std::vector<std::string>& files,
                                  bool holds) {
    auto depends = SimInputs().KeptKeyDepends(static_cast<int>(index), simulation);
    if (!depends) return;
    items::KeptInputs& kept = items::KeptInputs::Process();
    depends->push_back({SimInputs().ItemFileOf(items::catAirSystem, static_cast<int>(index)),
                        static_cast<int>(index), generation});
    for (const std::string& f : files) depends->push_back(kept.Generation(f));
    // A negative judgement is kept as well, so a result that failed its proof is not read again
    // while its inputs stand still.
    kept.Keep(name, std::string(), std::move(*depends), holds ? "1" : "0");
}

void CSimControl::KeepSimulationSaved(long index) {
    // The key stored is the one made of the inputs as the simulation read them, made just
    // before the save from the object saved: the results hold for the system's record as this
    // save left it (its generation now) while nothing that key read moves.
    const int i = static_cast<int>(index);
    // Asked of the store now, after the save, and not taken from m_checkedAt: a generation noted
    // before the save would not describe the record that the save left.
    const std::uint64_t generation =
        items::KeptInputs::Process()
            .Generation(SimInputs().ItemFileOf(items::catAirSystem, i), i)
            .generation;
    KeepJudgementAt(JudgementName("simulation", index), index, generation, true, {}, true);
}

// Answers whether the stored design result proves itself for the system's present inputs. It looks
// first in this object's map, then among the judgements kept for the process, and reads the result
// file last; each way the answer ends in m_keptDesigns, so a system shared by several plants is
// judged once.
bool CSimControl::KeptDesignHolds(long index) {
    if (const auto it = m_keptDesigns.find(index); it != m_keptDesigns.end()) return it->second;
    const std::string judged = JudgementName("design", index);
    if (const std::optional<bool> kept = KeptJudgement(judged)) {
        m_keptDesigns[index] = *kept;
        return *kept;
    }
    const items::AirSystemData* sys = CheckedSystem(index, ItemPrefix('A'));
    const std::string name = items::DesignResultFileName(m_obCommon->DesLoadFilePrefix(),
                                                         static_cast<std::int16_t>(index));
    // Stays true when there is no system or no result file name to judge: DueStatus then goes by
    // the row's own flags. That answer goes into the map but not into the process's store.
    bool holds = true;
    if (sys && !name.empty()) {
        const CSCCommonData& c = *m_obCommon;
        try {
            // Called inside the try, so a RuntimeError it raises is treated like unreadable
            // inputs, while another kind of exception passes through to the caller.
            if (m_designJudgeFault) m_designJudgeFault();
            const std::string path = (std::filesystem::path(c.WorkPath()) / name).string();
            // The files whose stamps the judgement depends on, taken before they are read.
            const std::string secret = profile::KeptSealSecretFile();
            const std::vector<std::string> files = {path, secret,
                                                    profile::KeptSealSecretAlternate(secret)};
            // The records the simulations' keys read too: each item file once for both.
            const items::DesignInputsKey key = SimInputs().Design().KeyOf(*sys);
            // Saved for KeptSimulationHolds, which can then skip making the same key. The system's
            // pointer goes with it, because the key may be reused only for that very object. It is
            // saved before the file is checked, so it is there even if the check fails.
            m_designKeys[index] = {sys, key};
            // Sealed is the one state accepted; a result file in another state makes the design
            // due.
            holds = items::CheckedDesignResultFile(path, items::DesignResultFileBytes(*sys),
                                                   static_cast<std::int16_t>(index),
                                                   key) == items::DesignResultState::Sealed;
            KeepJudgement(judged, index, false, files, holds);
        } catch (const RuntimeError&) {
            // Inputs that cannot be read (the item store raises the runtime's errors for a
            // file or a record it cannot read) prove no file theirs: the design reports them.
            // Any other failure is the run's error, reported as such.
            holds = false;
        }
    }
    // A false that came from unreadable inputs is remembered here alone: the exception skipped
    // KeepJudgement, so it does not outlive this map.
    m_keptDesigns[index] = holds;
    return holds;
}

// A plant's design holds when the design of each system linked to it does. A plant that cannot be
// had answers true, which leaves the decision to the row's flags.
bool CSimControl::ServedDesignsHold(long index) {
    const items::PlantObject* plant = CheckedPlant(index, ItemPrefix('P'));
    if (!plant) return true;
    // In the loop below KeptDesignHolds stands before && all on purpose: each linked system is
    // judged even after one has failed, which fills m_keptDesigns for all of them. The other order
    // would stop calling it at the first failure.
    bool all = true;
    for (const items::LinkRows& l : plant->References())
        if (std::string_view(l.table) == "Plant_System_Links")
            for (const long s : l.others)
                if (s >= 1) all = KeptDesignHolds(s) && all;
    return all;
}

// Made on first use and then shared by the design and simulation judgements, so that records read
// for one serve the other. The index database and the common record must be set before the first
// call, as the file names are worked out then.
items::SimulationInputRecords& CSimControl::SimInputs() {
    if (!m_simInputs) {
        std::string prefix = ItemPrefix('A');
        // The file list wants the prefix without its category letter, which is the last character.
        // ItemPrefix must return at least one character, since pop_back on an empty string is
        // undefined.
        prefix.pop_back();
        m_simInputs = std::make_unique<items::SimulationInputRecords>(
            m_dbIndex, items::SimulationInputFilesOf(*m_obCommon, prefix));
        m_simInputs->SetJudgeHook(m_judgeFault);
    }
    return *m_simInputs;
}

// Answers whether an item's stored simulation results still match its inputs and, for plants and
// buildings, whether those of the items they use do. It calls itself down the links, building to
// plant to system, and ends at the systems, which follow none.
bool CSimControl::KeptSimulationHolds(int category, long index) {
    // The key needs the category, since a system, a plant and a building may have the same index
    // number.
    const std::pair<int, long> at{category, index};
    if (const auto it = m_keptSimulations.find(at); it != m_keptSimulations.end())
        return it->second;
    bool holds = true;
    // The plants and buildings read the results of the systems and plants they use: results
    // of one simulated again are of other inputs.
    auto usedHold = [this](const std::vector<items::LinkRows>& links) {
        bool all = true;
        for (const items::LinkRows& l : links) {
            const std::string_view table = l.table;
            // The link table tells which category its numbers belong to. Other tables give 0, and
            // their rows are passed over below.
            const int cat = table == "Plant_System_Links" || table == "Building_System_Links"
                                ? items::catAirSystem
                            : table == "Building_Plant_Links" ? items::catPlant
                                                              : 0;
            // The recursive call comes before && all, so every used item is judged and remembered
            // even when an earlier one has failed.
            for (const long other : l.others)
                if (cat && other >= 1) all = KeptSimulationHolds(cat, other) && all;
        }
        return all;
    };
    // An item whose inputs cannot be read does not hold (ResultsHold): the simulation reports
    // them. Any other failure is the run's error, reported as such.
    if (category == items::catAirSystem) {
        const std::string judged = JudgementName("simulation", index);
        if (const std::optional<bool> kept = KeptJudgement(judged)) {
            holds = *kept;
        } else if (const items::AirSystemData* sys = CheckedSystem(index, ItemPrefix('A'))) {
            // The key made by KeptDesignHolds is reused only if it belongs to the same system
            // object. Otherwise ResultsHold is called without one.
            const auto made = m_designKeys.find(index);
            holds = made != m_designKeys.end() && made->second.first == sys
                        ? SimInputs().ResultsHold(*sys, made->second.second)
                        : SimInputs().ResultsHold(*sys);
            KeepJudgement(judged, index, true, {}, holds);
        }
    } else if (category == items::catPlant) {
        // The item's own results are tested first; if they fail, the answer is settled and the
        // used systems are not looked at from here.
        if (const items::PlantObject* plant = CheckedPlant(index, ItemPrefix('P')))
            holds = SimInputs().ResultsHold(*plant) && usedHold(plant->References());
    } else if (category == items::catBuilding) {
        // The building is loaded here into a local object, with just its general and data parts.
        // Its prefix is given the letter B explicitly, so the answer does not depend on the letter
        // the common record carries at the moment.
        items::BuildingObject b;
        b.SetWorkFolder(m_obCommon->WorkPath());
        b.SetFilePrefix(ItemPrefix('B'));
        b.SetDatabase(m_dbIndex);
        if (b.Load(items::bpGeneral | items::bpData, static_cast<std::int16_t>(index)))
            holds = SimInputs().ResultsHold(b) && usedHold(b.References());
    }
    m_keptSimulations[at] = holds;
    return holds;
}

// Turns an index row into a run status for the current mode. The row's flags are asked first, and
// the stored results are read only where the flags call a stage current, so the costly proof is
// spared for items already known to be due.
RunStatus CSimControl::DueStatus(db::Recordset& row, int category) {
    // The result is dereferenced unchecked: category must be one that has a result kind.
    const items::ResultKind& kind = *items::FindResultKind(category);
    auto due = [&row](const items::ResultStage& stage) {
        return items::IsDue(items::StateOf(row.Get(stage.doneField), row.Get(stage.changedField)));
    };
    // A simulation the row calls current is taken only on stored results that prove it,
    // judged now, as a design is.
    auto simulationDue = [&] {
        return due(kind.simulation) || !KeptSimulationHolds(category, row.Get("nIndex").AsLong());
    };
    // A category without a design stage is settled here, whatever the mode.
    if (!kind.hasDesign) return simulationDue() ? RS_SIM_DUE : RS_UP_TO_DATE;
    // A design the row calls current is taken only on a result file that proves it, judged
    // now: the file may have been put back since the open judged it.
    // A plant's design reads its systems' designs: one of a system whose kept design file
    // does not prove it (changed by another program since) is due with the system's.
    const long index = row.Get("nIndex").AsLong();
    // The left side of each && and || guards the right: a row already due reads no file, a system
    // is proved by its own design, and a plant by those of the systems it serves.
    const bool designDue = due(kind.design) ||
                           (category == items::catAirSystem && !KeptDesignHolds(index)) ||
                           (category == items::catPlant && !ServedDesignsHold(index));
    // The design modes return from this block, so a due simulation does not show in their status
    // and its results are not read.
    if (m_nMode == SM_SYSTEM_DESIGN || m_nMode == SM_PLANT_DESIGN) {
        if (designDue) return RS_DESIGN_DUE;
        // A sized system's sizing is checked against the chosen design hour next
        // (ModifySysDesStatus).
        return m_nMode == SM_SYSTEM_DESIGN && category == items::catAirSystem ? RS_SIZED_UNCHECKED
                                                                              : RS_UP_TO_DATE;
    }
    // The simulation is judged only once the design is found current, because a due design brings
    // the simulation with it.
    return designDue ? RS_DESIGN_AND_SIM_DUE : (simulationDue() ? RS_SIM_DUE : RS_UP_TO_DATE);
}

// Selects the rows of the listed items and writes a status for each. The three public list
// builders differ only in the table, list, status array and method name they use.
bool CSimControl::BuildList(const char* table, const std::shared_ptr<CItemList>& list, int category,
                            const char* method) {
    return Trap(
        [&] {
            if (!m_dbIndex) Raise(errObjectRequired, "The project index database is not open.");
            // The statement and its bound values belong together: q.params must be passed along
            // with q.sql, and text added to the statement must not disturb their order. The ORDER
            // BY below adds no values.
            BoundQuery q = BuildSelectSql(table, "nIndex", *list, " OR ", true);
            q.sql += " ORDER BY nIndex ASC";
            m_rsItems = m_dbIndex->OpenRecordset(q.sql, db::dbOpenDynaset, 0, q.params);
            if (!m_rsItems) return false;
            for (; !m_rsItems->Eof(); m_rsItems->MoveNext()) {
                const long n = m_rsItems->Get("nIndex").AsLong();
                const RunStatus status = DueStatus(*m_rsItems, category);
                // Statuses are stored by the item's own index number, not by its position in the
                // list; ModifySysDesStatus looks them up the same way. A listed item without a row
                // gets no status here.
                if (category == items::catAirSystem)
                    m_nSysStatus(n) = status;
                else if (category == items::catPlant)
                    m_nPltStatus(n) = status;
                else
                    m_nBldgStatus(n) = status;
            }
            return m_rsItems != nullptr;
        },
        [&](const ErrObject& err) {
            if (m_rsItems) {
                // Closing can fail as well, after the error that led here. ResumeNext keeps that
                // second failure in ignored, so Report still gets the first one.
                ErrObject ignored;
                ResumeNext(ignored, [&] { m_rsItems->Close(); });
                m_rsItems.reset();
            }
            Report(err, method);
            return false;
        });
}

bool CSimControl::BuildSystemList() {
    return BuildList("AirSystemIndex", m_obSysDataList, items::catAirSystem, "BuildSystemList()");
}
bool CSimControl::BuildPlantList() {
    return BuildList("PlantIndex", m_obPltDataList, items::catPlant, "BuildPlantList()");
}
bool CSimControl::BuildBldgList() {
    return BuildList("BuildingIndex", m_obBldgDataList, items::catBuilding, "BuildBldgList()");
}

// Changes the last character of the shared prefix and nothing else: a prefix ending in P ends in A
// after the letter A is given. Code that reads FilePrefix afterwards sees the new letter.
void CSimControl::SwapPrefixLetter(char letter) {
    std::string p = m_obCommon->FilePrefix();
    if (p.empty()) Raise(errInvalidProcCall, "The file prefix is empty.");
    p.back() = letter;
    m_obCommon->SetFilePrefix(p);
}

// Runs a check on the items that a plant or building uses, with the prefix turned to their letter
// for the time being. A missing list is a failure, while an empty one is a success with nothing to
// do. The check has to report its errors by returning false, as the letter is put back after it
// returns.
bool CSimControl::ServedStep(const std::shared_ptr<CItemList>& list, char letter, char own,
                             bool (CSimControl::*check)()) {
    if (!list) return false;
    if (list->Count() == 0) return true;
    SwapPrefixLetter(letter);
    // The result is held until the prefix has its own letter again, so a failed check restores it
    // too.
    const bool ok = (this->*check)();
    SwapPrefixLetter(own);
    return ok;
}

// Each step runs only if the one before succeeded. ModifySysDesStatus must follow BuildSystemList,
// which sets the statuses it settles, and comes before the checks so that they find a final
// status. CheckSpaces comes last, and its outcome does not change the answer.
bool CSimControl::RunSystemDesign() {
    return Trap(
        [&] {
            bool ok = BuildSystemList();
            if (ok) ok = ModifySysDesStatus();
            if (ok) ok = CheckSystems();
            if (ok) ok = CalcSystemReptPages();
            if (ok) CheckSpaces();
            return ok;
        },
        [&](const ErrObject& err) {
            Report(err, "RunSystemDesign()");
            return false;
        });
}

// There is no ModifySysDesStatus step here: DueStatus gives RS_SIZED_UNCHECKED in the system
// design mode alone.
bool CSimControl::RunSystemSimulation() {
    return Trap(
        [&] {
            bool ok = BuildSystemList();
            if (ok) ok = CheckSystems();
            if (ok) ok = CalcSimSystemReptPages();
            if (ok) CheckSpaces();
            return ok;
        },
        [&](const ErrObject& err) {
            Report(err, "RunSystemSimulation()");
            return false;
        });
}

bool CSimControl::RunPlantDesign() {
    return Trap(
        [&] {
            bool ok = BuildPlantList();
            if (ok) ok = CheckPlants();
            // The prefix ends in P again when this returns, which CalcPltReptPages needs, since it
            // loads the plants by the common record's prefix.
            if (ok) ok = ServedStep(m_obSysDataList, 'A', 'P', &CSimControl::CheckSystems);
            if (ok) ok = CalcPltReptPages();
            if (ok) CheckSpaces();
            return ok;
        },
        [&](const ErrObject& err) {
            Report(err, "RunPlantDesign()");
            return false;
        });
}

bool CSimControl::RunPlantSimulation() {
    return Trap(
        [&] {
            bool ok = BuildPlantList();
            if (ok) ok = CheckPlants();
            if (ok) ok = ServedStep(m_obSysDataList, 'A', 'P', &CSimControl::CheckSystems);
            if (ok) ok = CalcSimPlantReptPages();
            if (ok) CheckSpaces();
            return ok;
        },
        [&](const ErrObject& err) {
            Report(err, "RunPlantSimulation()");
            return false;
        });
}

// The building's plants and systems are checked in two separate steps, each starting from and
// returning to the letter B. An empty list of either kind passes, so a building without plants
// still goes on to its systems.
bool CSimControl::RunBuildingSimulation() {
    return Trap(
        [&] {
            bool ok = BuildBldgList();
            if (ok) ok = CheckBuildings();
            if (ok) ok = ServedStep(m_obPltDataList, 'P', 'B', &CSimControl::CheckPlants);
            if (ok) ok = ServedStep(m_obSysDataList, 'A', 'B', &CSimControl::CheckSystems);
            if (ok) ok = CalcSimBldgReptPages();
            if (ok) CheckSpaces();
            return ok;
        },
        [&](const ErrObject& err) {
            Report(err, "RunBuildingSimulation()");
            return false;
        });
}

// Settles the systems that BuildSystemList left as RS_SIZED_UNCHECKED: their design is current,
// but it may have been made for another hour than the one chosen for report 4.
bool CSimControl::ModifySysDesStatus() {
    return Trap(
        [&] {
            const long first = m_obSysDataList->FirstIndex(), last = m_obSysDataList->LastIndex();
            for (long i = first; i <= last; ++i) {
                const long n = m_obSysDataList->Item(static_cast<std::int16_t>(i));
                if (m_nSysStatus(n) != RS_SIZED_UNCHECKED) continue;
                // Without report 4 the chosen hour plays no part, so the sizing stands as it is
                // and the system need not be loaded.
                if (!m_DesSys->TableSelected(4)) {
                    m_nSysStatus(n) = RS_UP_TO_DATE;
                    continue;
                }
                const items::AirSystemData* sys = CheckedSystem(n, m_obCommon->FilePrefix());
                // The status stays RS_SIZED_UNCHECKED for a system that cannot be had; this is not
                // a failure of the step.
                if (!sys) continue;
                const auto& sz = sys->SizingData();
                bool suitable;
                // With the peak hour chosen, the flag alone is compared and month and hour are
                // left out. Otherwise both must match: month 7, hour 15 against a sizing for month
                // 7, hour 16 makes the design due again.
                if (m_DesSys->ForPeakHour(4))
                    suitable = sz.SpaceLoadsForPeakHour() == m_DesSys->ForPeakHour(4);
                else
                    suitable = m_DesSys->Month(4) == sz.SpaceLoadsMonth() &&
                               m_DesSys->Hour(4) == sz.SpaceLoadsHour();
                m_nSysStatus(n) = suitable ? RS_UP_TO_DATE : RS_DESIGN_DUE;
            }
            return true;
        },
        [&](const ErrObject& err) {
            Report(err, "ModifySysDesStatus()");
            return false;
        });
}

// Copies the run's settings one by one into the design calculator's record. Nothing is returned,
// so a failure shows only through Report.
void CSimControl::SC2DLCommon(designload::CDLCommonData& t) {
    Trap(
        [&] {
            const CSCCommonData& c = *m_obCommon;
            t.SetForPeakHour(c.ForPeakHour());
            t.SetMonth(c.Month());
            t.SetHour(c.Hour());
            t.SetDesLoadFilePrefix(c.DesLoadFilePrefix());
            t.SetDesWthFileName(c.DesWthFileName());
            t.SetDoorFileName(c.DoorFileName());
            t.SetErrorDBName(c.ErrorDBName());
            // Taken as it stands at the call, category letter included, so the prefix must already
            // have the right letter. The prefix of the design load files is a separate value,
            // copied above.
            t.SetFilePrefix(c.FilePrefix());
            t.SetIndexDBName(c.IndexDBName());
            t.SetRoofFileName(c.RoofFileName());
            t.SetTowerFileName(c.TowerFileName());
            t.SetBoilerFileName(c.BoilerFileName());
            t.SetChillerFileName(c.ChillerFileName());
            t.SetElecRateFileName(c.ElecRateFileName());
            t.SetFuelRateFileName(c.FuelRateFileName());
            t.SetScheduleFileName(c.ScheduleFileName());
            t.SetShadeFileName(c.ShadeFileName());
            t.SetSpaceFileName(c.SpaceFileName());
            t.SetWallFileName(c.WallFileName());
            t.SetWeatherDBName(c.WeatherDBName());
            t.SetWindowFileName(c.WindowFileName());
            t.SetWorkPath(c.WorkPath());
        },
        [&](const ErrObject& err) { Report(err, "SC2DLCommon()"); });
}

// The plant design takes just these five values. There is no Trap here, so an error goes on to the
// caller.
void CSimControl::SC2PDLCommon(PltDesignCommonData& t) {
    const CSCCommonData& c = *m_obCommon;
    t.ErrorDBName = c.ErrorDBName();
    t.FilePrefix = c.FilePrefix();
    t.WorkPath = c.WorkPath();
    t.IndexDBName = c.IndexDBName();
    t.DesWthFileName = c.DesWthFileName();
}

}  // namespace m44::simcontrol
