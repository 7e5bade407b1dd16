// Air systems: the general part, coils, ventilation, fans, ducts, sizing data, the zones with
// their sizing figures, and the results the calculators write back (hourly outputs, zone
// temperature and unmet-load statistics, equipment loads). One data file per system.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "platform/items/DocumentItem.h"
#include "platform/items/HourlySeries.h"
#include "platform/items/RecordItem.h"
#include "platform/items/RecordText.h"
#include "platform/items/airsystem/AirSystemParts.h"

namespace m44::items {

// Change flags kept with the system (the sized and simulated flags live in the general part).
#define M44_AIRSYSTEM_FIELDS(X)                  \
    X(DesignChanged, Boolean, 0, 0, 0, 0, 1)     \
    X(SimulationChanged, Boolean, 0, 0, 0, 0, 1) \
    X(EquipmentLoadsInvalid, Boolean, 0, -1, 0, 0, 1)

// Bits of the parts mask. The input parts (bits 0..21) are one record and are always read
// together; the results of a simulation are read only when their bit is asked for.
enum AirSystemPart : long {
    aspGeneral = 1L << 0,
    aspZoneTemps = 1L << 22,
    aspUnmetLoads = 1L << 23,
    aspOutputs = 1L << 24,
    // The key of the inputs the stored results were simulated from (SimulationInputsKey),
    // without the results: it is read with the outputs too.
    aspSimulationKey = 1L << 25,
    aspEditor = 0x3FFFFF,
    aspAll = 0x1FFFFFF,
};

// A field of one part of an air system's record ("CoolingCoil", "GrossCapacity").
struct SimulationOnlyField {
    const char* part;
    const char* field;
};

class AirSystemData : public DocumentItem<AirSystemData>, public PerItemFiles {
    M44_RECORD_BODY(AirSystemData, M44_AIRSYSTEM_FIELDS)
    AirSystemData();
    AirSystemData(const AirSystemData& o);

    static constexpr int kMaxZones = 100;
    // The fields whose edit makes only the system's simulations out of date: no design
    // reads them (see OnlySimulationInputsDiffer).
    static std::span<const SimulationOnlyField> SimulationOnlyFields();

    // Parts that the next Load reads (at least those; see AirSystemPart).
    void SetLoadParts(long mask) { loadParts_ = mask; }
    long LoadParts() const { return loadParts_; }
    bool Save(std::int16_t = 0) { return SaveItem(); }
    // The name is the general part's (see NameToParts).
    std::string Name() const { return general_.Name(); }

    // Replaces the data by the defaults of the system type now set, read from the program's
    // type-default file in the work folder (DataFileName names it); the name is kept.
    bool LoadTemplate();
    // Writes this system as the content of a type-default file (used by the installation):
    // `path` is a staged file, empty or not yet there, that the caller syncs and puts in
    // place when whole; it is written in one commit with no journal on disk.
    void WriteTemplate(const std::string& path);
    // A part's record by its stored name ("General", "CoolingCoil", .., "flags"); null for an
    // unknown name. Zones and their sizing are reached through Zone and ZoneSizing.
    Record* PartRecord(const std::string& part);
    // The text a save stores of the system's record, with what a run sets in it at their
    // defaults (the changed, sized and simulated flags, the output list, the coil flags and
    // the equipment loads) and so the fields no design reads, and without the zones beyond
    // those in use: what a design reads of the system as stored, whichever run saved it last
    // (DesignResultInputsKey).
    std::string DesignInputsText() const;
    // The same text with the fields only a simulation reads (SimulationOnlyFields) as stored:
    // what a simulation reads of the system's record (SimulationInputsKey).
    std::string SimulationInputsText() const;
    // The key of the inputs the held results were simulated from (32 bytes), stored with the
    // hourly outputs; empty when none is known (results of an earlier version, or results
    // written by anything but a simulation). Saved whenever the outputs are.
    const std::string& SimulationInputsKey() const { return simKey_; }
    void SetSimulationInputsKey(std::string key) { simKey_ = std::move(key); }

    AirSystemGeneral& General() { return general_; }
    const AirSystemGeneral& General() const { return general_; }
    CoolingCoilData& CoolingCoil() { return coolingCoil_; }
    const CoolingCoilData& CoolingCoil() const { return coolingCoil_; }
    HeatingCoilData& HeatingCoil() { return heatingCoil_; }
    const HeatingCoilData& HeatingCoil() const { return heatingCoil_; }
    VentilationData& Ventilation() { return ventilation_; }
    const VentilationData& Ventilation() const { return ventilation_; }
    VentReclaimData& VentReclaim() { return ventReclaim_; }
    const VentReclaimData& VentReclaim() const { return ventReclaim_; }
    EconomizerData& Economizer() { return economizer_; }
    const EconomizerData& Economizer() const { return economizer_; }
    PreconditioningCoilData& PrecoolCoil() { return precool_; }
    const PreconditioningCoilData& PrecoolCoil() const { return precool_; }
    PreconditioningCoilData& PreheatCoil() { return preheat_; }
    const PreconditioningCoilData& PreheatCoil() const { return preheat_; }
    HumidifierData& Humidifier() { return humidifier_; }
    const HumidifierData& Humidifier() const { return humidifier_; }
    DehumidifierData& Dehumidifier() { return dehumidifier_; }
    const DehumidifierData& Dehumidifier() const { return dehumidifier_; }
    FanData& SupplyFan() { return supplyFan_; }
    const FanData& SupplyFan() const { return supplyFan_; }
    FanData& ReturnFan() { return returnFan_; }
    const FanData& ReturnFan() const { return returnFan_; }
    FanData& HotDeckFan() { return hotDeckFan_; }
    const FanData& HotDeckFan() const { return hotDeckFan_; }
    SupplyDuctData& SupplyDuct() { return supplyDuct_; }
    const SupplyDuctData& SupplyDuct() const { return supplyDuct_; }
    ReturnPlenumData& ReturnPlenum() { return returnPlenum_; }
    const ReturnPlenumData& ReturnPlenum() const { return returnPlenum_; }
    SafetyFactorsData& SafetyFactors() { return safetyFactors_; }
    const SafetyFactorsData& SafetyFactors() const { return safetyFactors_; }
    SystemSizingData& SizingData() { return sizing_; }
    const SystemSizingData& SizingData() const { return sizing_; }
    ZoneComponentsData& ZoneComponents() { return zoneComponents_; }
    const ZoneComponentsData& ZoneComponents() const { return zoneComponents_; }
    EquipmentLoadSummary& EquipmentLoads() { return equipmentLoads_; }
    const EquipmentLoadSummary& EquipmentLoads() const { return equipmentLoads_; }
    MiscComponentsData& MiscComponents() { return misc_; }
    const MiscComponentsData& MiscComponents() const { return misc_; }

    // Zone i = 1..kMaxZones (zones above NumberOfZones keep their data but are not in use);
    // another i raises error 9.
    ZoneData& Zone(int i);
    const ZoneData& Zone(int i) const;
    ZoneSizingData& ZoneSizing(int i);
    const ZoneSizingData& ZoneSizing(int i) const;
    ZoneTempStatistics& ZoneTemps(int i);
    const ZoneTempStatistics& ZoneTemps(int i) const;
    // Writing access to a result marks it held, so that the next save stores it.
    UnmetLoadStatistics& UnmetLoads() {
        haveUnmet_ = true;
        return unmet_;
    }
    const UnmetLoadStatistics& UnmetLoads() const { return unmet_; }
    // One hourly series per output of the general part's output list.
    HourlySeries& Outputs() {
        haveOutputs_ = true;
        return outputs_;
    }
    const HourlySeries& Outputs() const { return outputs_; }
    // The series of output `id` (the simulation stores by id, the reports read by position);
    // error 9 when the id is not in the output list.
    HourlySeriesItem OutputItem(int id);

    // The index row's summary, as the main window lists it.
    ::m44::SystemType SystemType() const { return general_.SystemType(); }
    void SetSystemType(::m44::SystemType t) { general_.SetSystemType(t); }
    bool Sized() const { return general_.IsSized(); }
    void SetSized(bool v) { general_.SetIsSized(v); }
    bool Simulated() const { return general_.IsSimulated(); }
    void SetSimulated(bool v) { general_.SetIsSimulated(v); }
    bool DesHasChanged() const { return DesignChanged(); }
    bool SimHasChanged() const { return SimulationChanged(); }

  protected:
    void ResetFields() override;
    friend DocumentItem;
    // A read record's inputs; the results this object holds are not part of the record
    // and stay.
    void TakeFields(AirSystemData&& from);
    // Where each record of the stored document sits: the one table its document, its text
    // and both its readers go by (the writers only read through it).
    RecordDocument Document() const;
    std::vector<db::Value> Summary() const override {
        // The coil flags travel with the sized and changed flags, so that one save writes
        // every flag a design run sets.
        return {static_cast<std::int16_t>(ToStored(general_.SystemType())), Sized(),
                DesHasChanged(), Simulated(), SimHasChanged(), general_.HasChilledWaterCoils(),
                general_.HasHotWaterCoils(), general_.HasSteamCoils(),
                general_.IsSized() && general_.DesignLoadsValid(),
                // The plant editor offers an "Undefined" system (class 1) to generic plants.
                static_cast<std::int16_t>(ToStored(general_.EquipmentClass()))};
    }
    std::string DefaultName() const override { return "Default System"; }
    std::string FileOf(int index) const override { return PathOf(index); }
    void BeforeSave() override;
    void NameToParts() override { general_.SetName(name_); }
    void NameFromParts() override { name_ = general_.Name(); }
    // The system's design result file goes with it: left behind, it would be saved with the
    // project and met by the next system given the same index.
    void AfterDelete(std::int16_t index) override;
    std::vector<std::string> BlobsToLoad() const override;
    std::function<void()> StageBlobs(const std::map<std::string, std::string>& blobs,
                                     std::map<std::string, HourlySeries>& series) override;
    Blobs BlobsToSave() const override;
    std::vector<LinkRows> Links() const override;
    bool OnlySimulationInputsDiffer(const nlohmann::json& before,
                                    const nlohmann::json& after) const override;
    void ForgetBlobs() override {
        outputs_.SetCount(0);
        unmet_.Clear();
        for (auto& z : zoneTemps_) z.Clear();
        haveZoneTemps_ = haveUnmet_ = haveOutputs_ = false;
        simKey_.clear();
        // Nor its design results (the design-load file is the original's).
        general_.SetDesignLoadsValid(false);
    }
    // New inputs: the design is due again, and the simulation after it.
    std::vector<IndexFlag> IndexFlags() override { return SizedItemFlags(*this, general_); }

  private:
    // The chilled-water, hot-water and steam coil flags of the general part, from the
    // system's configuration: saved with every save, so the index lists them sized or not.
    void UpdateCoilFlags();
    void Assign(const AirSystemData& o);
    template <class Src>
    void AssignInputs(Src&& o);
    std::string TemplatePath() const;
    std::string InputsText(bool design) const;
    long loadParts_ = 0;
    AirSystemGeneral general_;
    CoolingCoilData coolingCoil_;
    HeatingCoilData heatingCoil_;
    VentilationData ventilation_;
    VentReclaimData ventReclaim_;
    EconomizerData economizer_;
    PreconditioningCoilData precool_, preheat_;
    HumidifierData humidifier_;
    DehumidifierData dehumidifier_;
    FanData supplyFan_, returnFan_, hotDeckFan_;
    SupplyDuctData supplyDuct_;
    ReturnPlenumData returnPlenum_;
    SafetyFactorsData safetyFactors_;
    SystemSizingData sizing_;
    ZoneComponentsData zoneComponents_;
    EquipmentLoadSummary equipmentLoads_;
    MiscComponentsData misc_;
    std::vector<ZoneData> zones_;
    std::vector<ZoneSizingData> zoneSizing_;
    std::vector<ZoneTempStatistics> zoneTemps_;
    UnmetLoadStatistics unmet_;
    HourlySeries outputs_;
    // Result blocks this object holds (read, or written since): a save writes only these.
    bool haveZoneTemps_ = false, haveUnmet_ = false, haveOutputs_ = false;
    std::string simKey_;
};

}  // namespace m44::items
