// The report options: range-checked choices, their saved file (an INI text, so a user can read
// it) and the dialog call.
#include "app/reports/ReportOptions.h"

#include <charconv>
#include <optional>

#include "platform/profile/AtomicFile.h"
#include "platform/profile/IniDocument.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Error.h"

namespace m44::qzt {

namespace {

// A whole number of the saved file; nullopt for anything else (blanks, signs only, text,
// out of 16 bits).
std::optional<std::int16_t> ParseShort(const std::optional<std::string>& text) {
    // A missing entry and an empty one give the same result here; ReadEntry tells them apart by
    // testing for the missing one first.
    if (!text || text->empty()) return std::nullopt;
    int v = 0;
    const char* b = text->data();
    const char* e = b + text->size();
    auto [p, ec] = std::from_chars(b, e, v);
    // from_chars skips no blanks and stops at the first character that is no digit, so p != e
    // refuses "12 " and "3x". The 16-bit test comes before the cast: 70000 fits an int but would
    // otherwise be stored as 4464.
    if (ec != std::errc() || p != e || v < -32768 || v > 32767) return std::nullopt;
    return static_cast<std::int16_t>(v);
}

std::string Key(const char* name, int index) { return std::string(name) + std::to_string(index); }

// Reads one entry through `apply`, which may raise for a value out of its range; a missing
// entry keeps the default silently, a damaged one keeps it and counts.
template <class F>
void ReadEntry(const profile::IniDocument& doc, const char* section, const std::string& key,
               int& refused, F&& apply) {
    // The setters called through `apply` check before they store, so a refused value leaves the
    // current one in place and reading goes on with the next entry.
    auto text = doc.Get(section, key);
    if (!text) return;
    auto v = ParseShort(text);
    if (!v) {
        ++refused;
        return;
    }
    try {
        // Only RuntimeError counts as a refusal; any other exception leaves the read.
        apply(*v);
    } catch (const RuntimeError&) {
        ++refused;
    }
}

// `low` is 0 just for the start month of a system design report, where 0 stands for the heating
// design month; the other callers pass 1.
void CheckMonth(std::int16_t month, int low) {
    if (month < low || month > 12) Raise(errInvalidProcCall, "Month out of range");
}

bool Flag(std::int16_t v) {
    // Strictly 0 or 1, as Put writes a bool. A saved 2 is refused, not taken as true.
    if (v != 0 && v != 1) Raise(errInvalidProcCall, "Flag out of range");
    return v == 1;
}

}  // namespace

// Raises for a month outside 1..12, where ValidDate answers false for the same month.
int DaysInMonth(int month) {
    if (month < 1 || month > 12) Raise(errSubscript);
    return kMonthLengths[month - 1];
}

bool ValidDate(int month, int day) {
    // The month test must stay in front: && stops there, so month 0 or 13 never reaches the table.
    // In the 365-day year 28 February is valid and 29 February is not.
    return month >= 1 && month <= 12 && day >= 1 && day <= kMonthLengths[month - 1];
}

void OutputList::Add(std::int16_t flag, const std::string& label, std::int16_t monthUnits,
                     std::int16_t hourUnits) {
    // Appends without looking for an equal flag, so duplicates are kept. Growing the vector can
    // move its entries, so a reference obtained from Item() must not be held across an Add.
    OutputEntry& e = items_.emplace_back();
    e.flag = flag;
    e.label = label;
    e.monthUnits = monthUnits;
    e.hourUnits = hourUnits;
}

const OutputEntry& OutputList::Item(int index) const {
    // Item(1) is items_[0]. On an empty list Count() is 0, so every index raises.
    if (index < 1 || index > Count()) Raise(errSubscript);
    return items_[static_cast<std::size_t>(index - 1)];
}

std::size_t OptionsPart::Check(std::int16_t index, std::int16_t last) {
    // `last` is itself a valid index. The negative test has to precede the cast, since -1 would
    // turn into a huge unsigned index.
    if (index < 0 || index > last) Raise(errSubscript);
    return static_cast<std::size_t>(index);
}

void SystemDesignOptions::SetMonth(std::int16_t i, std::int16_t month) {
    // Value and index are both checked before the assignment, so a raise from either leaves the
    // stored month as it was. The other setters of the design options keep the same rule.
    CheckMonth(month, 0);
    month_[Check(i, kLast)] = month;
}
void SystemDesignOptions::SetEndMonth(std::int16_t i, std::int16_t month) {
    CheckMonth(month, 1);
    endMonth_[Check(i, kLast)] = month;
}
void SystemDesignOptions::SetHour(std::int16_t i, std::int16_t hour) {
    if (hour < 0 || hour > 23) Raise(errInvalidProcCall, "Hour out of range");
    hour_[Check(i, kLast)] = hour;
}
void PlantDesignOptions::SetMonth(std::int16_t i, std::int16_t month) {
    CheckMonth(month, 1);
    month_[Check(i, kLast)] = month;
}
void PlantDesignOptions::SetEndMonth(std::int16_t i, std::int16_t month) {
    CheckMonth(month, 1);
    endMonth_[Check(i, kLast)] = month;
}

static ReportDate CheckedDate(std::int16_t month, std::int16_t day) {
    // Month and day are judged together, which is why the date setters take both: going from 31
    // January to 28 February in separate steps would pass through 31 February.
    if (!ValidDate(month, day)) Raise(errInvalidProcCall, "The day is beyond its month");
    return {month, day};
}

void SimulationOptionsBase::SetStart(std::int16_t i, std::int16_t month, std::int16_t day) {
    // The index is checked as well as the date, and either failure leaves the old date. Start and
    // end are checked separately; their order is not compared.
    start_[Check(i, lastTable_)] = CheckedDate(month, day);
}
void SimulationOptionsBase::SetEnd(std::int16_t i, std::int16_t month, std::int16_t day) {
    end_[Check(i, lastTable_)] = CheckedDate(month, day);
}
void SimulationOptionsBase::ClearOutputs(std::int16_t flag, std::int16_t /*placeholder*/) {
    outputs_.Clear();
    // The graph lines hold ids of outputs from the list just emptied, so they are reset along with
    // it. Selected tables, graphs and dates stay as chosen.
    graphOutput_.fill(flag);
}

void BuildingOptions::SetStart(std::int16_t month, std::int16_t day) {
    start_ = CheckedDate(month, day);
}
void BuildingOptions::SetEnd(std::int16_t month, std::int16_t day) {
    end_ = CheckedDate(month, day);
}
void BuildingOptions::SetBillingEnergyType(std::int16_t v) {
    if (v < 0 || v > 9) Raise(errInvalidProcCall, "Energy type out of range");
    billing_ = v;
}
void BuildingOptions::SetProfileEnergyType(std::int16_t v) {
    if (v < 0 || v > 9) Raise(errInvalidProcCall, "Energy type out of range");
    profile_ = v;
}
void WeatherOptions::SetStart(std::int16_t month, std::int16_t day) {
    start_ = CheckedDate(month, day);
}
void WeatherOptions::SetEnd(std::int16_t month, std::int16_t day) {
    end_ = CheckedDate(month, day);
}

ReportOptions::ReportOptions() = default;

void ReportOptions::SetReportKind(int kind) {
    // kind_ indexes printWithoutPreview_ without a further check, so this test is what keeps
    // PrintWithoutPreview() and its setter inside the array.
    if (kind < rokWeather || kind > rokBuilding) Raise(errInvalidProcCall, "Unknown report kind");
    kind_ = kind;
}

// Returns a pointer into this object, valid as long as the object lives and not to be deleted. The
// weather kind and unknown numbers give null, so the caller has to test for it.
simcontrol::ReportOptionKind* ReportOptions::PartOfKind(int kind) {
    switch (kind) {
        case rokSystemDesign:
            return &systemDesign_;
        case rokPlantDesign:
            return &plantDesign_;
        case rokSystemSimulation:
            // The simulation classes reach ReportOptionKind through OptionsPart as well as through
            // their interface; the cast takes the interface's path.
            return static_cast<simcontrol::SystemSimReportOptions*>(&systemSim_);
        case rokPlantSimulation:
            return static_cast<simcontrol::PlantSimReportOptions*>(&plantSim_);
        case rokBuilding:
            return &building_;
        default:
            return nullptr;
    }
}

// ---- the saved file ----
//
// [Weather] Report0..7, StartMonth, StartDay, EndMonth, EndDay
// [SystemDesign] Table0..8, Graph0..8, PeakHour0..8, Month0..8, EndMonth0..8, Hour0..8
// [PlantDesign] Table0..2, Graph0..2, Month0..2, EndMonth0..2
// [SystemSimulation] / [PlantSimulation] Table*, Graph0..2, Text0..2, StartMonth*, StartDay*,
//   EndMonth*, EndDay*, GraphOutput0..2
// [Building] Report0..14, BillingEnergyType, ProfileEnergyType, StartMonth .. EndDay
// PrintWithoutPreview in each of the six sections; the single [General] PrintWithoutPreview
// of earlier files stands for every kind that has none of its own.

namespace {

// The file's section of each report kind.
const char* KindSection(int kind) {
    // Indexed by the kind itself, with an empty name filling the unused place 0; `kind` is not
    // checked and must be 1..6. The names must match the section literals in Write and Read, or a
    // kind's PrintWithoutPreview would land in a section apart from its other choices.
    static const char* const names[] = {
        "",        "Weather", "SystemDesign", "PlantDesign", "SystemSimulation", "PlantSimulation",
        "Building"};
    return names[kind];
}

void Put(profile::IniDocument& doc, const char* section, const std::string& key, long v) {
    // The long parameter lets bools and 16-bit numbers share this one path; a bool is saved as 0
    // or 1, the form Flag accepts.
    doc.Set(section, key, std::to_string(v));
}

void WriteSim(profile::IniDocument& doc, const char* s, const SimulationOptionsBase& o) {
    // The number of tables comes from the object: Table0..4 for systems, Table0..3 for plants. The
    // dates run along with the tables, while graphs, texts and graph outputs have their own
    // shorter range below.
    for (std::int16_t i = 0; i <= o.LastTableIndex(); ++i) {
        Put(doc, s, Key("Table", i), o.Table(i));
        Put(doc, s, Key("StartMonth", i), o.StartMonthOf(i));
        Put(doc, s, Key("StartDay", i), o.StartDayOf(i));
        Put(doc, s, Key("EndMonth", i), o.EndMonthOf(i));
        Put(doc, s, Key("EndDay", i), o.EndDayOf(i));
    }
    for (std::int16_t i = 0; i <= SimulationOptionsBase::kLastGraph; ++i) {
        Put(doc, s, Key("Graph", i), o.Graph(i));
        Put(doc, s, Key("Text", i), o.Text(i));
        Put(doc, s, Key("GraphOutput", i), o.GraphOutput(i));
    }
}

// A date is read as a pair, so that a saved day that fits only the saved month is kept.
template <class Setter>
void ReadDate(const profile::IniDocument& doc, const char* s, const std::string& monthKey,
              const std::string& dayKey, std::int16_t curMonth, std::int16_t curDay, int& refused,
              Setter&& set) {
    auto mt = doc.Get(s, monthKey), dt = doc.Get(s, dayKey);
    if (!mt && !dt) return;
    // A half that is absent is filled from the current date: with 1/1 in force, a file holding
    // only StartDay=31 gives 31 January.
    auto m = mt ? ParseShort(mt) : std::optional<std::int16_t>(curMonth);
    auto d = dt ? ParseShort(dt) : std::optional<std::int16_t>(curDay);
    // A pair that fails counts once and changes neither half. StartMonth=2 with StartDay=30 leaves
    // the whole current date, not 1 February.
    if (!m || !d || !ValidDate(*m, *d)) {
        ++refused;
        return;
    }
    set(*m, *d);
}

int ReadSim(const profile::IniDocument& doc, const char* s, SimulationOptionsBase& o) {
    // The same loops as WriteSim; a key added to one must be added to the other, or the choice is
    // not carried over between runs.
    int refused = 0;
    for (std::int16_t i = 0; i <= o.LastTableIndex(); ++i) {
        ReadEntry(doc, s, Key("Table", i), refused,
                  [&](std::int16_t v) { o.SetTableSelected(i, Flag(v)); });
        ReadDate(doc, s, Key("StartMonth", i), Key("StartDay", i), o.StartMonthOf(i),
                 o.StartDayOf(i), refused,
                 [&](std::int16_t m, std::int16_t d) { o.SetStart(i, m, d); });
        ReadDate(doc, s, Key("EndMonth", i), Key("EndDay", i), o.EndMonthOf(i), o.EndDayOf(i),
                 refused, [&](std::int16_t m, std::int16_t d) { o.SetEnd(i, m, d); });
    }
    for (std::int16_t i = 0; i <= SimulationOptionsBase::kLastGraph; ++i) {
        ReadEntry(doc, s, Key("Graph", i), refused,
                  [&](std::int16_t v) { o.SetGraphSelected(i, Flag(v)); });
        ReadEntry(doc, s, Key("Text", i), refused,
                  [&](std::int16_t v) { o.SetTextSelected(i, Flag(v)); });
        ReadEntry(doc, s, Key("GraphOutput", i), refused, [&](std::int16_t v) {
            // SetGraphOutput checks only the index, so a negative id is refused here. 0 means no
            // output for that line.
            if (v < 0) Raise(errInvalidProcCall);
            o.SetGraphOutput(i, v);
        });
    }
    return refused;
}

}  // namespace

void ReportOptions::Write(profile::IniDocument& doc) const {
    // Writes every choice, also those still at their default. Load depends on that to reset the
    // object, and because keys are set in a fixed order, equal choices give equal text, which
    // ShowDialog compares. Report kind, program mode and the output lists are not written.
    const char* s = "Weather";
    for (std::int16_t i = 0; i <= WeatherOptions::kLast; ++i)
        Put(doc, s, Key("Report", i), weather_.ReportSelected(i));
    Put(doc, s, "StartMonth", weather_.StartMonth());
    Put(doc, s, "StartDay", weather_.StartDay());
    Put(doc, s, "EndMonth", weather_.EndMonth());
    Put(doc, s, "EndDay", weather_.EndDay());

    s = "SystemDesign";
    for (std::int16_t i = 0; i <= SystemDesignOptions::kLast; ++i) {
        Put(doc, s, Key("Table", i), systemDesign_.TableSelected(i));
        Put(doc, s, Key("Graph", i), systemDesign_.GraphSelected(i));
        Put(doc, s, Key("PeakHour", i), systemDesign_.ForPeakHour(i));
        Put(doc, s, Key("Month", i), systemDesign_.Month(i));
        Put(doc, s, Key("EndMonth", i), systemDesign_.EndMonth(i));
        Put(doc, s, Key("Hour", i), systemDesign_.Hour(i));
    }
    s = "PlantDesign";
    for (std::int16_t i = 0; i <= PlantDesignOptions::kLast; ++i) {
        Put(doc, s, Key("Table", i), plantDesign_.TableSelected(i));
        Put(doc, s, Key("Graph", i), plantDesign_.GraphSelected(i));
        Put(doc, s, Key("Month", i), plantDesign_.Month(i));
        Put(doc, s, Key("EndMonth", i), plantDesign_.EndMonth(i));
    }
    WriteSim(doc, "SystemSimulation", systemSim_);
    WriteSim(doc, "PlantSimulation", plantSim_);
    s = "Building";
    for (std::int16_t i = 0; i <= BuildingOptions::kLast; ++i)
        Put(doc, s, Key("Report", i), building_.ReportSelected(i));
    Put(doc, s, "BillingEnergyType", building_.BillingEnergyType());
    Put(doc, s, "ProfileEnergyType", building_.ProfileEnergyType());
    Put(doc, s, "StartMonth", building_.StartMonth());
    Put(doc, s, "StartDay", building_.StartDay());
    Put(doc, s, "EndMonth", building_.EndMonth());
    Put(doc, s, "EndDay", building_.EndDay());
    // One entry per kind, added to the sections filled above. The shared [General] entry is read
    // but not written, so a saved file gives each kind its own value.
    for (int k = rokWeather; k <= rokBuilding; ++k)
        Put(doc, KindSection(k), "PrintWithoutPreview",
            printWithoutPreview_[static_cast<size_t>(k)]);
}

// Applies the entries over the choices in force: an absent one keeps its current value, a refused
// one does too and adds to the count returned. One damaged entry does not stop the rest.
int ReportOptions::Read(const profile::IniDocument& doc) {
    int refused = 0;
    const char* s = "Weather";
    for (std::int16_t i = 0; i <= WeatherOptions::kLast; ++i)
        ReadEntry(doc, s, Key("Report", i), refused,
                  [&](std::int16_t v) { weather_.SetReportSelected(i, Flag(v)); });
    ReadDate(doc, s, "StartMonth", "StartDay", weather_.StartMonth(), weather_.StartDay(), refused,
             [&](std::int16_t m, std::int16_t d) { weather_.SetStart(m, d); });
    ReadDate(doc, s, "EndMonth", "EndDay", weather_.EndMonth(), weather_.EndDay(), refused,
             [&](std::int16_t m, std::int16_t d) { weather_.SetEnd(m, d); });

    s = "SystemDesign";
    auto& sd = systemDesign_;
    for (std::int16_t i = 0; i <= SystemDesignOptions::kLast; ++i) {
        ReadEntry(doc, s, Key("Table", i), refused,
                  [&](std::int16_t v) { sd.SetTableSelected(i, Flag(v)); });
        ReadEntry(doc, s, Key("Graph", i), refused,
                  [&](std::int16_t v) { sd.SetGraphSelected(i, Flag(v)); });
        ReadEntry(doc, s, Key("PeakHour", i), refused,
                  [&](std::int16_t v) { sd.SetForPeakHour(i, Flag(v)); });
        ReadEntry(doc, s, Key("Month", i), refused, [&](std::int16_t v) { sd.SetMonth(i, v); });
        ReadEntry(doc, s, Key("EndMonth", i), refused,
                  [&](std::int16_t v) { sd.SetEndMonth(i, v); });
        ReadEntry(doc, s, Key("Hour", i), refused, [&](std::int16_t v) { sd.SetHour(i, v); });
    }
    s = "PlantDesign";
    auto& pd = plantDesign_;
    for (std::int16_t i = 0; i <= PlantDesignOptions::kLast; ++i) {
        ReadEntry(doc, s, Key("Table", i), refused,
                  [&](std::int16_t v) { pd.SetTableSelected(i, Flag(v)); });
        ReadEntry(doc, s, Key("Graph", i), refused,
                  [&](std::int16_t v) { pd.SetGraphSelected(i, Flag(v)); });
        ReadEntry(doc, s, Key("Month", i), refused, [&](std::int16_t v) { pd.SetMonth(i, v); });
        ReadEntry(doc, s, Key("EndMonth", i), refused,
                  [&](std::int16_t v) { pd.SetEndMonth(i, v); });
    }
    refused += ReadSim(doc, "SystemSimulation", systemSim_);
    refused += ReadSim(doc, "PlantSimulation", plantSim_);
    s = "Building";
    for (std::int16_t i = 0; i <= BuildingOptions::kLast; ++i)
        ReadEntry(doc, s, Key("Report", i), refused,
                  [&](std::int16_t v) { building_.SetReportSelected(i, Flag(v)); });
    ReadEntry(doc, s, "BillingEnergyType", refused,
              [&](std::int16_t v) { building_.SetBillingEnergyType(v); });
    ReadEntry(doc, s, "ProfileEnergyType", refused,
              [&](std::int16_t v) { building_.SetProfileEnergyType(v); });
    ReadDate(doc, s, "StartMonth", "StartDay", building_.StartMonth(), building_.StartDay(),
             refused, [&](std::int16_t m, std::int16_t d) { building_.SetStart(m, d); });
    ReadDate(doc, s, "EndMonth", "EndDay", building_.EndMonth(), building_.EndDay(), refused,
             [&](std::int16_t m, std::int16_t d) { building_.SetEnd(m, d); });
    // Empty until a good [General] entry is read, so an absent or damaged one is not mistaken for
    // a saved 0.
    std::optional<bool> shared;
    ReadEntry(doc, "General", "PrintWithoutPreview", refused,
              [&](std::int16_t v) { shared = Flag(v); });
    for (int k = rokWeather; k <= rokBuilding; ++k) {
        bool& tick = printWithoutPreview_[static_cast<size_t>(k)];
        // The kind's own entry wins by being present, even if damaged; then the tick keeps its
        // value and the shared one is not used. With 1 in [General] and 0 in [Building], building
        // gets false and a kind without an entry gets true.
        if (doc.Get(KindSection(k), "PrintWithoutPreview"))
            ReadEntry(doc, KindSection(k), "PrintWithoutPreview", refused,
                      [&](std::int16_t v) { tick = Flag(v); });
        else if (shared)
            tick = *shared;
    }
    return refused;
}

int ReportOptions::LoadText(const std::string& text) {
    // Merges into the current choices and does not reset first; Load calls this twice for that
    // reason, with the defaults and then with the file's text.
    return Read(profile::IniDocument::Parse(text));
}

std::string ReportOptions::SaveText() const {
    profile::IniDocument doc;
    Write(doc);
    return doc.Serialize();
}

void ReportOptions::Load(const std::string& path) {
    // Kept before the file is read, so a project without a file yet still has a place for Save to
    // write.
    path_ = path;
    // Each load starts from the defaults: what the file does not hold (all of it for a
    // project with no saved choices yet) is not left as the project before it chose. The
    // dialog of a new project showed the last job's reports ticked, and a click meant to
    // tick one unticked it ("No report was selected.").
    static const std::string defaults = ReportOptions().SaveText();
    // The defaults text names every key that Write knows, the six PrintWithoutPreview entries
    // included, so this pass overwrites each saved choice. It is built once, on the first Load.
    LoadText(defaults);
    std::string bytes;
    // A missing or unreadable file leaves the defaults: the first run of a project has none.
    if (!profile::ReadWholeFile(path, bytes)) LoadText(bytes);
    // As the save would write them: a file holding the defaults, or none, are the same choices.
    stored_ = SaveText();
}

bool ReportOptions::Save() {
    // Without a path from Load there is nowhere to write; this returns false without raising
    // OnError, unlike a failed write below.
    if (path_.empty()) return false;
    // The error code converts to true only on failure, so the block reports the failed write and
    // success falls through to the end.
    if (auto ec = profile::WriteFileAtomically(path_, SaveText())) {
        OnError(ErrorEventArgs{errPathFileAccess,
                               "Could not save the report options: " + ec.message(), "QZT42RPO",
                               "ReportOptions", "Save()"});
        return false;
    }
    return true;
}

void ReportOptions::PrepareSimulation(bool& flag) { flag = true; }

void ReportOptions::ShowDialog(int& result) {
    // With no dialog set the result is 0, a cancel. The dialog works on this object directly, and
    // after any result but 1 nothing is saved or compared here.
    result = dialog_ ? dialog_(*this) : 0;
    if (result == 1) {
        // Printing itself changes nothing in the project; choices it keeps that changed do.
        const bool changed = SaveText() != stored_;
        // stored_ moves on only after a successful save. If the write fails, the same choices
        // still count as changed at the next confirmed dialog. `changed` is taken beforehand
        // because this line overwrites what it compares with.
        if (Save()) stored_ = SaveText();
        // The tick read is that of the kind in force after the dialog. The event follows the save
        // attempt and does not depend on its success.
        if (PrintWithoutPreview() && changed) OnBeforePrint();
    }
}

}  // namespace m44::qzt
