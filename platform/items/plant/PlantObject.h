// Plants: general data, configuration, served systems, design loads and profile, and the
// results of a simulation (hourly outputs, unmet-load hours). One data file per plant.
#pragma once

#include "platform/items/DocumentItem.h"
#include "platform/items/HourlySeries.h"
#include "platform/items/RecordItem.h"
#include "platform/items/RecordText.h"
#include "platform/items/plant/PlantParts.h"

namespace m44::items {

// The plant's change flag: design inputs changed since it was sized (the plant reports call
// it Changed, the editor LoadsChanged); and the simulation's own flag.
#define M44_PLANT_FIELDS(X)                  \
    X(DesignChanged, Boolean, 0, 0, 0, 0, 1) \
    X(SimulationChanged, Boolean, 0, 0, 0, 0, 1)

// Bits of the parts mask. The input parts are one record and always read together; the
// results of a simulation are read only when their bit is asked for.
enum PlantPart : long {
    ppGeneral = 4,
    ppData = 8,
    ppLoads = 16,
    ppOutputs = 32,
    ppUnmetLoads = 64,
    ppAll = 252,
};

class PlantObject : public DocumentItem<PlantObject>, public PerItemFiles {
    M44_RECORD_BODY(PlantObject, M44_PLANT_FIELDS)
    M44_FIELD_ALIAS(Changed, DesignChanged)
    M44_FIELD_ALIAS(LoadsChanged, DesignChanged)
    PlantObject();
    PlantObject(const PlantObject& o);

    using InputDataObject::Load;
    // The name is the general part's (see NameToParts).
    std::string Name() const { return general_.Name(); }
    bool Load(long partsMask, std::int16_t index);
    bool Save(long partsMask = ppAll, std::int16_t = 0);

    PlantGeneral& General() { return general_; }
    const PlantGeneral& General() const { return general_; }
    PlantData& Data() { return data_; }
    const PlantData& Data() const { return data_; }
    PlantSystems& Systems() { return systems_; }
    const PlantSystems& Systems() const { return systems_; }
    PlantLoads& Loads() { return loads_; }
    const PlantLoads& Loads() const { return loads_; }
    PlantLoadProfile& LoadProfile() { return profile_; }
    const PlantLoadProfile& LoadProfile() const { return profile_; }
    // Writing access to a result marks it held, so that the next save stores it.
    HourlySeries& SimulationOutputs() {
        haveOutputs_ = true;
        return outputs_;
    }
    const HourlySeries& SimulationOutputs() const { return outputs_; }
    HourlySeries& Outputs() { return SimulationOutputs(); }
    PlantUnmetLoadStatistics& UnmetLoadStatistics() {
        haveUnmet_ = true;
        return unmet_;
    }
    const PlantUnmetLoadStatistics& UnmetLoadStatistics() const { return unmet_; }
    PlantUnmetLoadStatistics& UnmetLoads() { return UnmetLoadStatistics(); }

    // The text a save stores of the plant's record, with what a run sets in it at their
    // defaults (the changed, sized and simulated flags, the output list): what a simulation
    // reads of the plant as stored (SimulationInputRecords).
    std::string SimulationInputsText() const;
    // The key of the inputs the held results were simulated from (32 bytes), stored with the
    // hourly outputs; empty when none is known. Saved whenever the outputs are.
    const std::string& SimulationInputsKey() const { return simKey_; }
    void SetSimulationInputsKey(std::string key) { simKey_ = std::move(key); }

    // The plant type (the index row holds its stored code, and the main window lists it).
    PlantType Type() const { return general_.PlantType(); }
    void SetType(PlantType t) { general_.SetPlantType(t); }

  protected:
    void ResetFields() override;
    friend DocumentItem;
    // Every field of `from`: a fully read copy takes the item's place at once.
    void TakeFields(const PlantObject& from);
    // Where each record of the stored document sits: the one table its document, its text
    // and both its readers go by (the writers only read through it).
    RecordDocument Document() const;
    std::vector<db::Value> Summary() const override {
        return {static_cast<std::int16_t>(ToStored(Type())), general_.IsSized(), DesignChanged(),
                general_.IsSimulated(), SimulationChanged()};
    }
    std::string DefaultName() const override { return "Default Plant"; }
    std::string FileOf(int index) const override { return PathOf(index); }
    void BeforeSave() override;
    void NameToParts() override { general_.SetName(name_); }
    void NameFromParts() override { name_ = general_.Name(); }
    std::vector<std::string> BlobsToLoad() const override;
    std::function<void()> StageBlobs(const std::map<std::string, std::string>& blobs,
                                     std::map<std::string, HourlySeries>& series) override;
    Blobs BlobsToSave() const override;
    std::vector<LinkRows> Links() const override;
    void ForgetBlobs() override {
        outputs_.SetCount(0);
        unmet_.Clear();
        haveOutputs_ = haveUnmet_ = false;
        simKey_.clear();
    }
    std::vector<IndexFlag> IndexFlags() override { return SizedItemFlags(*this, general_); }

  private:
    long loadParts_ = ppAll;
    PlantGeneral general_;
    PlantData data_;
    PlantSystems systems_;
    PlantLoads loads_;
    PlantLoadProfile profile_;
    HourlySeries outputs_;
    PlantUnmetLoadStatistics unmet_;
    bool haveOutputs_ = false, haveUnmet_ = false;
    std::string simKey_;
};

}  // namespace m44::items
