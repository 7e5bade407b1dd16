// Air systems: parts and zones as one JSON record, results as binary blocks beside it,
// the zone and space limits checked before every write.
#include "platform/items/airsystem/AirSystemData.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <span>
#include <type_traits>

#include "platform/items/ItemDocument.h"
#include "platform/items/ItemStore.h"
#include "platform/items/OutputCatalog.h"
#include "platform/items/RecordJson.h"
#include "platform/items/RecordText.h"
#include "platform/items/SimulationInputs.h"
#include "platform/items/airsystem/DesignResultFile.h"
#include "platform/items/airsystem/HeatingUnits.h"
#include "platform/runtime/Error.h"
#include "platform/win/FileGuard.h"

namespace m44::items {

M44_RECORD_SCHEMA(AirSystemData, M44_AIRSYSTEM_FIELDS)

namespace {
constexpr const char* kZoneTempsBlob = "ZoneTemps";
constexpr const char* kUnmetBlob = "UnmetLoads";
constexpr const char* kOutputsBlob = "Outputs";
constexpr const char* kSimKeyBlob = kSimulationKeyBlob;

template <class V>
auto& ZoneAt(V& v, int i, const char* what) {
    if (i < 1 || i > static_cast<int>(v.size()))
        Raise(errSubscript, {}, std::string("AirSystemData.") + what);
    return v[static_cast<size_t>(i - 1)];
}

template <class V>
void RowsFrom(V& v, const nlohmann::json& doc, const char* key) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_array() || it->size() > v.size())
        Raise(errTypeMismatch, std::string("Bad ") + key, "AirSystemData");
    for (size_t i = 0; i < it->size(); ++i) v[i].Rec().FromJson((*it)[i]);
}

// Fan power fraction at 0, 10, .. 100 % airflow: a variable-speed supply fan
// (0.0013 + 0.1470 x + 0.9506 x^2 - 0.0998 x^3, the ASHRAE 90.1 baseline curve).
void DefaultFanCurve(FanData& fan) {
    for (int i = 1; i <= 11; ++i) {
        const double x = (i - 1) / 10.0;
        double p = 0.0013 + 0.1470 * x + 0.9506 * x * x - 0.0998 * x * x * x;
        p = std::round(p * 1000.0) / 1000.0;
        fan.SetPartLoadPower(static_cast<float>(std::min(1.0, p)), i);
    }
}
}  // namespace

const char* UnmetLoadStatistics::RoleName(int unit, bool terminalUnits) {
    static constexpr const char* kRoles[kUnits] = {
        "Precool Unit",         "Preheat Unit",          "Central Cooling Unit",
        "Central Heating Unit", "Terminal Cooling Unit", "Terminal Heating Unit"};
    if (unit < 1 || unit > kUnits) return "";
    if (terminalUnits && unit == 1) return "Vent Cooling Unit";
    if (terminalUnits && unit == 2) return "Vent Heating Unit";
    return kRoles[unit - 1];
}

bool UnmetLoadStatistics::LockoutCountsShort(int unit, const AirSystemData& sys) {
    return unit == 3 || unit == 5 || (unit == 1 && !sys.CoolingCoil().Present());
}

int UnmetLoadStatistics::At(int unit, int month) {
    if (unit < 1 || unit > kUnits || month < 1 || month > 12)
        Raise(errSubscript, {}, "UnmetLoadStatistics");
    return (unit - 1) * 12 + month;
}

AirSystemData::AirSystemData()
    : DocumentItem(catAirSystem), zones_(kMaxZones), zoneSizing_(kMaxZones), zoneTemps_(kMaxZones) {
    general_.outputs_ = &outputs_;
    general_.held_ = &haveOutputs_;
    general_.owner_ = this;
    ResetFields();
}

AirSystemData::AirSystemData(const AirSystemData& o) : DocumentItem(o), PerItemFiles(o) {
    general_.outputs_ = &outputs_;
    general_.held_ = &haveOutputs_;
    general_.owner_ = this;
    Assign(o);
}

HourlySeriesItem AirSystemData::OutputItem(int id) {
    const int pos = general_.OutputPosition(id);
    if (pos == 0)
        Raise(errSubscript, "No output " + std::to_string(id) + " in the list.", "AirSystemData");
    return Outputs().Item(pos);
}

void AirSystemData::Assign(const AirSystemData& o) {
    AssignInputs(o);
    loadParts_ = o.loadParts_;
    zoneTemps_ = o.zoneTemps_;
    unmet_ = o.unmet_;
    outputs_ = o.outputs_;
    haveZoneTemps_ = o.haveZoneTemps_;
    haveUnmet_ = o.haveUnmet_;
    haveOutputs_ = o.haveOutputs_;
    simKey_ = o.simKey_;
}

template <class Src>
void AirSystemData::AssignInputs(Src&& o) {
    rec_ = o.rec_;
    general_ = o.general_;
    coolingCoil_ = o.coolingCoil_;
    heatingCoil_ = o.heatingCoil_;
    ventilation_ = o.ventilation_;
    ventReclaim_ = o.ventReclaim_;
    economizer_ = o.economizer_;
    precool_ = o.precool_;
    preheat_ = o.preheat_;
    humidifier_ = o.humidifier_;
    dehumidifier_ = o.dehumidifier_;
    supplyFan_ = o.supplyFan_;
    returnFan_ = o.returnFan_;
    hotDeckFan_ = o.hotDeckFan_;
    supplyDuct_ = o.supplyDuct_;
    returnPlenum_ = o.returnPlenum_;
    safetyFactors_ = o.safetyFactors_;
    sizing_ = o.sizing_;
    zoneComponents_ = o.zoneComponents_;
    equipmentLoads_ = o.equipmentLoads_;
    misc_ = o.misc_;
    if constexpr (std::is_rvalue_reference_v<Src&&>) {
        zones_ = std::move(o.zones_);
        zoneSizing_ = std::move(o.zoneSizing_);
    } else {
        zones_ = o.zones_;
        zoneSizing_ = o.zoneSizing_;
    }
}

void AirSystemData::TakeFields(AirSystemData&& from) { AssignInputs(std::move(from)); }

ZoneData& AirSystemData::Zone(int i) { return ZoneAt(zones_, i, "Zone"); }
const ZoneData& AirSystemData::Zone(int i) const { return ZoneAt(zones_, i, "Zone"); }
ZoneSizingData& AirSystemData::ZoneSizing(int i) { return ZoneAt(zoneSizing_, i, "ZoneSizing"); }
const ZoneSizingData& AirSystemData::ZoneSizing(int i) const {
    return ZoneAt(zoneSizing_, i, "ZoneSizing");
}
ZoneTempStatistics& AirSystemData::ZoneTemps(int i) {
    auto& z = ZoneAt(zoneTemps_, i, "ZoneTemps");
    haveZoneTemps_ = true;
    return z;
}
const ZoneTempStatistics& AirSystemData::ZoneTemps(int i) const {
    return ZoneAt(zoneTemps_, i, "ZoneTemps");
}

void AirSystemData::ResetFields() {
    rec_.Reset();
    for (auto* r : {&general_.Rec(),        &coolingCoil_.Rec(), &heatingCoil_.Rec(),
                    &ventilation_.Rec(),    &ventReclaim_.Rec(), &economizer_.Rec(),
                    &precool_.Rec(),        &preheat_.Rec(),     &humidifier_.Rec(),
                    &dehumidifier_.Rec(),   &supplyFan_.Rec(),   &returnFan_.Rec(),
                    &hotDeckFan_.Rec(),     &supplyDuct_.Rec(),  &returnPlenum_.Rec(),
                    &safetyFactors_.Rec(),  &sizing_.Rec(),      &zoneComponents_.Rec(),
                    &equipmentLoads_.Rec(), &misc_.Rec(),        &unmet_.Rec()})
        r->Reset();
    for (auto& z : zones_) z.Rec().Reset();
    for (auto& z : zoneSizing_) z.Rec().Reset();
    for (auto& z : zoneTemps_) z.Clear();
    outputs_.SetCount(0);
    haveZoneTemps_ = haveUnmet_ = haveOutputs_ = false;
    simKey_.clear();
    // A new system of the default type: a central VAV system with a supply fan on a
    // variable-speed curve, no return or hot-deck fan, no preconditioning coils.
    general_.SetName(DefaultName());
    general_.SetEquipmentClass(EquipmentClass::ChilledWaterAirHandler);
    coolingCoil_.SetSource(CoolingSource::ChilledWater);
    heatingCoil_.SetPresent(false);  // heat comes from the zones' reheat coils
    zoneComponents_.SetTerminalHeatSource(HeatSource::HotWater);
    economizer_.SetPresent(true);
    supplyFan_.SetFanType(FanType::BIVariableFrequency);
    DefaultFanCurve(supplyFan_);
    DefaultFanCurve(returnFan_);
    DefaultFanCurve(hotDeckFan_);
    returnFan_.SetPresent(false);
    hotDeckFan_.SetPresent(false);
    for (int i = 1; i <= kMaxZones; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Zone %d", i);
        ZoneData& z = zones_[static_cast<size_t>(i - 1)];
        z.SetName(name);
        z.SetHasReheatCoil(true);
        z.SetTerminalType(SupplyTerminal::VAVBoxReheat);
        z.SetMinAirflowSpec(
            m44::MinAirflowSpec::PercentOfSupply);  // 30 % of the zone's supply airflow
        z.SetMinAirflowValue(30.0f);
    }
}

RecordDocument AirSystemData::Document() const {
    auto& a = const_cast<AirSystemData&>(*this);
    // Zones beyond the count in use are kept too, so that lowering the count and raising it
    // again in the editor loses nothing once saved.
    RecordDocument where{&a.rec_,
                         {{"General", &a.general_.Rec()},
                          {"CoolingCoil", &a.coolingCoil_.Rec()},
                          {"HeatingCoil", &a.heatingCoil_.Rec()},
                          {"Ventilation", &a.ventilation_.Rec()},
                          {"VentReclaim", &a.ventReclaim_.Rec()},
                          {"Economizer", &a.economizer_.Rec()},
                          {"PrecoolCoil", &a.precool_.Rec()},
                          {"PreheatCoil", &a.preheat_.Rec()},
                          {"Humidifier", &a.humidifier_.Rec()},
                          {"Dehumidifier", &a.dehumidifier_.Rec()},
                          {"SupplyFan", &a.supplyFan_.Rec()},
                          {"ReturnFan", &a.returnFan_.Rec()},
                          {"HotDeckFan", &a.hotDeckFan_.Rec()},
                          {"SupplyDuct", &a.supplyDuct_.Rec()},
                          {"ReturnPlenum", &a.returnPlenum_.Rec()},
                          {"SafetyFactors", &a.safetyFactors_.Rec()},
                          {"SizingData", &a.sizing_.Rec()},
                          {"ZoneComponents", &a.zoneComponents_.Rec()},
                          {"EquipmentLoads", &a.equipmentLoads_.Rec()},
                          {"MiscComponents", &a.misc_.Rec()}},
                         {{"Zones", {}}, {"ZoneSizing", {}}}};
    for (auto& z : a.zones_) where.tables[0].rows.push_back(&z.Rec());
    for (auto& z : a.zoneSizing_) where.tables[1].rows.push_back(&z.Rec());
    return where;
}

// The fields of a system that no design reads: the central coils' packaged-equipment data
// (rated capacities and powers, cut-off temperatures, performance tables), which only the
// simulation of the equipment uses. A field missing here counts as a design input.
std::span<const SimulationOnlyField> AirSystemData::SimulationOnlyFields() {
    static constexpr SimulationOnlyField kFields[] = {
        {"CoolingCoil", "GrossCapacity"},     {"CoolingCoil", "CompressorPower"},
        {"CoolingCoil", "CutoffOAT"},         {"CoolingCoil", "LowTempCutoffOAT"},
        {"CoolingCoil", "LowTempOperation"},  {"CoolingCoil", "EquipmentSetting1"},
        {"CoolingCoil", "EquipmentSetting2"}, {"CoolingCoil", "EquipmentTable1"},
        {"CoolingCoil", "EquipmentTable2"},   {"CoolingCoil", "EquipmentTable3"},
        {"CoolingCoil", "EquipmentTable4"},   {"CoolingCoil", "EquipmentTable5"},
        {"CoolingCoil", "EquipmentTable6"},   {"HeatingCoil", "GrossCapacity"},
        {"HeatingCoil", "HeatingCapacity"},   {"HeatingCoil", "CompressorPower"},
        {"HeatingCoil", "MiscElectricPower"}, {"HeatingCoil", "AuxHeatingType"},
        {"HeatingCoil", "CutoffOAT"},         {"HeatingCoil", "EquipmentSetting1"},
        {"HeatingCoil", "EquipmentSetting2"}, {"HeatingCoil", "EquipmentTable1"},
        {"HeatingCoil", "EquipmentTable2"},   {"HeatingCoil", "EquipmentTable3"},
        {"HeatingCoil", "EquipmentTable4"},   {"HeatingCoil", "EquipmentTable5"},
        {"HeatingCoil", "EquipmentTable6"},
    };
    return kFields;
}

bool AirSystemData::OnlySimulationInputsDiffer(const nlohmann::json& before,
                                               const nlohmann::json& after) const {
    const nlohmann::json patch = nlohmann::json::diff(before, after);
    if (patch.empty()) return false;
    for (const nlohmann::json& op : patch) {
        // Only values replaced: a member added or removed is another shape of record.
        if (!op.is_object() || op.value("op", "") != "replace") return false;
        const std::string path = op.value("path", "");
        bool listed = false;
        for (const SimulationOnlyField& f : SimulationOnlyFields()) {
            const std::string member = std::string("/") + f.part + "/" + f.field;
            listed = listed || path == member || path.rfind(member + "/", 0) == 0;
        }
        if (!listed) return false;
    }
    return true;
}

void AirSystemData::BeforeSave() {
    const int zones = general_.NumberOfZones();
    if (zones < 1 || zones > kMaxZones)
        Raise(errInvalidPropertyValue,
              "An air system has 1 to " + std::to_string(kMaxZones) + " zones.", "AirSystemData");
    for (int i = 1; i <= zones; ++i) {
        const ZoneData& z = zones_[static_cast<size_t>(i - 1)];
        if (z.SpaceCount() < 0 || z.SpaceCount() > ZoneData::kMaxSpaces)
            Raise(errInvalidPropertyValue,
                  "Zone " + std::to_string(i) + " has more than " +
                      std::to_string(ZoneData::kMaxSpaces) + " spaces.",
                  "AirSystemData");
    }
    // What is stored (and what a load hands on) always has contiguous slots counted by
    // SpaceCount, whichever slots the editor or a caller wrote.
    for (ZoneData& z : zones_) z.CompactSpaces();
    // No economizer is stored as control type 0, the one "none" the simulations know; older
    // records kept the control last chosen beside an economizer switched off.
    if (!economizer_.Present()) economizer_.SetControlType(EconomizerControl::None);
    UpdateCoilFlags();
    const int outputs = general_.OutputCount();
    if (haveOutputs_ && outputs_.Count() != 0 && outputs_.Count() != outputs)
        Raise(errInvalidPropertyValue, "The hourly outputs do not match the output list.",
              "AirSystemData");
}

void AirSystemData::UpdateCoilFlags() {
    // The coils a plant can serve are those whose loads the simulation hands to a plant of
    // that fluid: chilled water (central, precool, terminal cooling), hot water and steam
    // (central, preheat, terminal reheat, zone heating units).
    bool cw = false, hw = false, steam = false;
    for (int id : AirSystemOutputIds(*this)) {
        cw = cw || id == 2 || id == 12 || id == 22;
        hw = hw || id == 32 || id == 42 || id == 52 || id == 62;
        steam = steam || id == 33 || id == 43 || id == 53 || id == 63;
    }
    general_.SetHasChilledWaterCoils(cw);
    general_.SetHasHotWaterCoils(hw);
    general_.SetHasSteamCoils(steam);
}

std::vector<std::string> AirSystemData::BlobsToLoad() const {
    std::vector<std::string> b;
    if (loadParts_ & aspZoneTemps) b.emplace_back(kZoneTempsBlob);
    if (loadParts_ & aspUnmetLoads) b.emplace_back(kUnmetBlob);
    if (loadParts_ & aspOutputs) b.emplace_back(kOutputsBlob);
    if (loadParts_ & (aspOutputs | aspSimulationKey)) b.emplace_back(kSimKeyBlob);
    return b;
}

std::function<void()> AirSystemData::StageBlobs(const std::map<std::string, std::string>& blobs,
                                                std::map<std::string, HourlySeries>& series) {
    // Parse everything first; the returned step only moves the parsed values in.
    auto temps = std::make_shared<std::vector<ZoneTempStatistics>>(kMaxZones);
    for (auto& z : *temps) z.Clear();
    auto unmet = std::make_shared<UnmetLoadStatistics>();
    auto outputs = std::make_shared<HourlySeries>();
    const long mask = loadParts_;
    auto damaged = [](const char* what) {
        Raise(errDbCorrupt, std::string("The stored ") + what + " are damaged.", "AirSystemData");
    };
    if (auto it = blobs.find(kZoneTempsBlob); it != blobs.end()) {
        const auto doc = ParseRecordJsonOrDiscarded(it->second);
        if (doc.is_discarded()) damaged("zone temperatures");
        RowsFrom(*temps, doc, "Zones");
    }
    if (auto it = blobs.find(kUnmetBlob); it != blobs.end()) {
        const auto doc = ParseRecordJsonOrDiscarded(it->second);
        if (doc.is_discarded()) damaged("unmet loads");
        unmet->Rec().FromJson(doc);
    }
    if (auto it = series.find(kOutputsBlob); it != series.end())
        *outputs = std::move(it->second);
    else if (auto b = blobs.find(kOutputsBlob); b != blobs.end())
        outputs->FromBlob(b->second);
    // A key of any other length (none, or written by anything else) proves nothing.
    std::string key;
    if (auto it = blobs.find(kSimKeyBlob); it != blobs.end())
        key = SimulationKeyOfBlock(it->second);
    return [this, temps, unmet, outputs, mask, key = std::move(key)] {
        if (mask & aspZoneTemps) {
            zoneTemps_ = std::move(*temps);
            haveZoneTemps_ = true;
        }
        if (mask & aspUnmetLoads) {
            unmet_ = std::move(*unmet);
            haveUnmet_ = true;
        }
        if (mask & aspOutputs) {
            outputs_ = std::move(*outputs);
            haveOutputs_ = true;
        }
        if (mask & (aspOutputs | aspSimulationKey)) simKey_ = key;
    };
}

InputDataObject::Blobs AirSystemData::BlobsToSave() const {
    Blobs b;
    // The text of the document the blocks are read back from, written without it: the zone
    // temperatures are saved by every simulation.
    if (haveZoneTemps_) {
        JsonObjectText doc;
        doc.SetRows("Zones", std::span(zoneTemps_)
                                 .first(std::min(zoneTemps_.size(),
                                                 static_cast<size_t>(general_.NumberOfZones()))));
        std::string text;
        doc.AppendTo(text);
        b.push_back(BlobPart{kZoneTempsBlob, std::move(text)});
    }
    if (haveUnmet_) {
        std::string text;
        unmet_.Rec().AppendJson(text);
        b.push_back(BlobPart{kUnmetBlob, std::move(text)});
    }
    if (haveOutputs_) {
        // The values go to the file from the series itself.
        std::string_view values;
        std::string head = outputs_.BlobHead(values);
        b.push_back({kOutputsBlob, std::move(head), values});
        // The key goes with the outputs it proves: none for outputs of no simulation, so that
        // the key of results stored before is never left beside others.
        b.push_back(BlobPart{kSimKeyBlob, SimulationKeyBlock(simKey_)});
    }
    return b;
}

std::string AirSystemData::TemplatePath() const {
    const std::string& name = DataFileName();
    if (name.empty())
        Raise(errBadFileNameOrNumber, "No type-default file was given.", "AirSystemData");
    return InFolder(name);
}

Record* AirSystemData::PartRecord(const std::string& part) {
    if (part == "flags") return &rec_;
    for (const auto& [name, rec] : Document().parts)
        if (part == name) return rec;
    return nullptr;
}

std::string AirSystemData::DesignInputsText() const { return InputsText(true); }

std::string AirSystemData::SimulationInputsText() const { return InputsText(false); }

std::string AirSystemData::InputsText(bool design) const {
    // The system's own document, but for copies of the records a run writes in, those at
    // their defaults, and the zones in use only (those beyond the count are kept for the
    // editor, and no design reads them).
    RecordDocument where = Document();
    std::map<std::string_view, Record> copies;
    auto copyOf = [&](std::string_view part) -> Record* {
        if (part == "flags") return &copies.emplace(part, rec_).first->second;
        for (auto& [name, rec] : where.parts)
            if (name == part) {
                if (!copies.count(part)) copies.emplace(part, *rec);
                rec = &copies.at(part);
                return rec;
            }
        return nullptr;
    };
    auto atDefault = [](Record* r, const char* field) {
        const int f = r ? r->GetSchema().Find(field) : -1;
        if (f < 0) return;
        const FieldDef& d = r->GetSchema().Field(f);
        for (int i = 1; i <= d.count; ++i) r->SetNumber(f, d.defaultValue, i);
    };
    Record* flags = copyOf("flags");
    where.top = flags;
    for (const char* f : {"DesignChanged", "SimulationChanged", "EquipmentLoadsInvalid"})
        atDefault(flags, f);
    Record* general = copyOf("General");
    for (const char* f : {"DesignLoadsValid", "HasChilledWaterCoils", "HasHotWaterCoils",
                          "HasSteamCoils", "IsSimulated", "IsSized", "OutputCount", "OutputFlag"})
        atDefault(general, f);
    if (Record* loads = copyOf("EquipmentLoads")) loads->Reset();
    if (design)
        for (const SimulationOnlyField& f : SimulationOnlyFields())
            atDefault(copyOf(f.part), f.field);
    const auto zones =
        static_cast<std::size_t>(std::clamp<int>(general_.NumberOfZones(), 0, kMaxZones));
    for (RecordTable& t : where.tables)
        if (t.rows.size() > zones) t.rows.resize(zones);
    return DocumentText(where);
}

void AirSystemData::WriteTemplate(const std::string& path) {
    BeforeSave();
    NameFromParts();
    ItemStore store = Store();
    store.WriteStagedFiles();
    store.Save([&](int) { return path; }, 1, name_, FieldsToJson(), Summary());
}

void AirSystemData::AfterDelete(std::int16_t index) {
    // The result files are named like the system files, "D" in place of the system letter
    // ("QZT42A" gives "QZT42D..."): only a prefix of that form has them.
    const std::string& prefix = FilePrefix();
    if (prefix.empty() || (prefix.back() != 'A' && prefix.back() != 'a')) return;
    const std::string name = DesignResultFileName(prefix.substr(0, prefix.size() - 1) + "D", index);
    // Only the results this user's program sealed for this very system (from whatever
    // inputs), taken out as the very file whose seal was checked (its stamp before the
    // check); never a link or a folder under that name, nor a file reached through one. A
    // file of the name without that seal (a user's, or one no design finished) stays as it is.
    const std::string path = InFolder(name);
    const std::optional<win::FileStamp> before = win::StampOfFile(path);
    if (!before || before->size < kDesignResultSealBytes) return;
    const DesignResultState state =
        CheckDesignResultFile(path, before->size - kDesignResultSealBytes, index, {});
    if (state != DesignResultState::Sealed && state != DesignResultState::OtherInputs) return;
    (void)win::GuardedRemove(path, win::WriteProof::SameFile(*before));
}

bool AirSystemData::LoadTemplate() {
    return Trap(
        [&] {
            auto stored = Store().Load(TemplatePath(), 1);
            if (!stored)
                Raise(errDbNotACollectionItem,
                      "The type-default file " + TemplatePath() + " holds no system.");
            const std::string keepName = name_;
            const std::string keepGeneralName = general_.Name();
            FieldsFromJson(stored->doc);  // raises before anything changes when damaged
            name_ = keepName;
            general_.SetName(keepGeneralName);
            return true;
        },
        [&](const ErrObject& err) {
            ReportError(err, "LoadTemplate()");
            return false;
        });
}

std::vector<LinkRows> AirSystemData::Links() const {
    // Every space entry of every zone in use, filled or not: the run checks look at all of
    // them.
    LinkRows spaces{"System_Space_Links", {}};
    const int zones = std::min<int>(General().NumberOfZones(), kMaxZones);
    spaces.others.reserve(static_cast<std::size_t>(std::max(zones, 0) * ZoneData::kMaxSpaces));
    for (int z = 1; z <= zones; ++z)
        for (int k = 1; k <= ZoneData::kMaxSpaces; ++k)
            spaces.others.push_back(Zone(z).SpaceIndex(k));
    // Only these two members name schedules: the coils', reclaim's, terminals' and zone
    // units' availability members hold 12-month on/off patterns, whose values are no indexes.
    LinkRows schedules{"System_Schedule_Links",
                       {Ventilation().Schedule(), ZoneComponents().ThermostatSchedule()}};
    std::vector<LinkRows> links;
    links.reserve(4);
    links.push_back(std::move(spaces));
    links.push_back(std::move(schedules));
    links.push_back({"System_Tower_Links", {MiscComponents().CoolingTowerIndex()}});
    links.push_back({"System_Boiler_Links", {MiscComponents().AuxBoilerIndex()}});
    return links;
}

template class DocumentItem<AirSystemData>;

bool DehumidifierReheatsOnVentSide(const AirSystemData& sys) {
    return sys.General().EquipmentClass() == EquipmentClass::TerminalUnits ||
           sys.General().SystemType() == SystemType::TemperingVentilation;
}

bool CentralHeatingUnitRuns(const AirSystemData& sys) {
    return sys.HeatingCoil().Present() ||
           (sys.Dehumidifier().Present() && !DehumidifierReheatsOnVentSide(sys));
}

bool PreheatUnitRuns(const AirSystemData& sys) {
    return sys.PreheatCoil().Present() ||
           (sys.Dehumidifier().Present() && DehumidifierReheatsOnVentSide(sys));
}

}  // namespace m44::items
