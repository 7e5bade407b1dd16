// Buildings: general data, included plants, systems, miscellaneous energy and meters, and
// the results of a simulation (annual and billing results, hourly use by meter).
#pragma once

#include "platform/items/DocumentItem.h"
#include "platform/items/HourlySeries.h"
#include "platform/items/RecordItem.h"
#include "platform/items/RecordText.h"
#include "platform/items/building/BuildingParts.h"

namespace m44::items {

// Inputs changed since the building was simulated.
#define M44_BUILDING_FIELDS(X) X(HasChanged, Boolean, 0, 0, 0, 0, 1)

// Bits of the parts mask: general and data (always read together), results, hourly profiles.
enum BuildingPart : long {
    bpGeneral = 1,
    bpData = 2,
    bpResults = 4,
    bpHourlyProfiles = 8,
    bpAll = 15,
};

class BuildingObject : public DocumentItem<BuildingObject>, public PerItemFiles {
    M44_RECORD_BODY(BuildingObject, M44_BUILDING_FIELDS)
    BuildingObject();
    BuildingObject(const BuildingObject&) = default;

    using InputDataObject::Load;
    // The name is the general part's (see NameToParts).
    std::string Name() const { return general_.Name(); }
    bool Load(long partsMask, std::int16_t index);
    // The editor passes (3, 0); the second argument is not read.
    bool Save(long partsMask = bpGeneral | bpData, long = 0);

    BuildingGeneral& General() { return general_; }
    const BuildingGeneral& General() const { return general_; }
    BuildingData& Data() { return data_; }
    const BuildingData& Data() const { return data_; }
    // Writing access to a result marks it held, so that the next save stores it.
    BuildingResults& Results() {
        haveResults_ = true;
        return results_;
    }
    const BuildingResults& Results() const { return results_; }
    // Hourly use of meter code 1..8 (hour of the year 1..8760).
    HourlySeriesItem HourlyProfile(int meter);
    float HourlyProfileValue(int meter, int hour) const;

    // Whether the last load found stored results / hourly profiles (or they were written
    // since): without them every value reads as zero.
    bool ResultsStored() const { return haveResults_; }
    bool ProfilesStored() const { return haveProfiles_; }

    bool Simulated() const { return general_.IsSimulated(); }
    void SetSimulated(bool v) { general_.SetIsSimulated(v); }

    // The text a save stores of the building's record, with what a run sets in it (the
    // changed and simulated flags) at their defaults: what its simulation reads of it as stored
    // (SimulationInputRecords).
    std::string SimulationInputsText() const;
    // The key of the inputs the held results were simulated from (32 bytes), stored with the
    // results; empty when none is known. Saved whenever the results are.
    const std::string& SimulationInputsKey() const { return simKey_; }
    void SetSimulationInputsKey(std::string key) { simKey_ = std::move(key); }

  protected:
    void ResetFields() override;
    friend DocumentItem;
    // Every field of `from`: a fully read copy takes the item's place at once.
    void TakeFields(const BuildingObject& from);
    // Where each record of the stored document sits: the one table its document, its text
    // and both its readers go by (the writers only read through it).
    RecordDocument Document() const;
    std::vector<db::Value> Summary() const override { return {Simulated(), HasChanged()}; }
    std::string DefaultName() const override { return "Default Building"; }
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
        profiles_.SetCount(0);
        results_.Clear();
        haveResults_ = haveProfiles_ = false;
        simKey_.clear();
    }
    std::vector<IndexFlag> IndexFlags() override {
        return {{"bHasChanged", [this](bool v) { SetHasChanged(v); }, true},
                {"bSimulated", [this](bool v) { general_.SetIsSimulated(v); }, false}};
    }

  private:
    long loadParts_ = bpAll;
    BuildingGeneral general_;
    BuildingData data_;
    BuildingResults results_;
    HourlySeries profiles_;  // series k: meter code k
    bool haveResults_ = false, haveProfiles_ = false;
    std::string simKey_;
};

}  // namespace m44::items
