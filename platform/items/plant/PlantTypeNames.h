// The plant types as the program names them in its lists and reports, one name for each
// member of the set (held whole by the compiler).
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

}  // namespace m44
