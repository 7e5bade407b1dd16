// The plant kinds as the program names them in its lists, captions and reports, one name for
// each member of the set (held whole by the compiler).
#pragma once

#include "platform/items/KindLabels.h"
#include "platform/items/plant/PlantKinds.h"

namespace m44 {

inline constexpr KindLabel<PlantType> kPlantTypeNames[] = {
    {PlantType::GenericChilledWater, "Generic Chilled Water"},
    {PlantType::GenericHotWater, "Generic Hot Water"},
    {PlantType::GenericSteam, "Generic Steam"},
    {PlantType::ChillerPlant, "Chiller Plant"},
    {PlantType::CoolStorage, "Cool Storage Plant"},
    {PlantType::RemoteChilledWater, "Remote Chilled Water"},
    {PlantType::HotWaterBoiler, "Hot Water Boiler Plant"},
    {PlantType::SteamBoiler, "Steam Boiler Plant"},
    {PlantType::RemoteHotWater, "Remote Hot Water"},
    {PlantType::RemoteSteam, "Remote Steam"}};
static_assert(KeysEveryMember(kPlantTypeNames));

// Where a chiller's data came from, as its editor's caption and its input report say.
inline constexpr KindLabel<ChillerDataSource> kChillerSourceNames[] = {
    {ChillerDataSource::UserInput, "User Input"},
    {ChillerDataSource::TemplateData, "Template Data"},
    {ChillerDataSource::ImportedData, "Imported Data"},
    {ChillerDataSource::ImportedMap, "Imported Data"}};
static_assert(KeysEveryMember(kChillerSourceNames));

}  // namespace m44
