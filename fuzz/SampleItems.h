// The items of the fuzz targets' saved project, written into a work folder as the editors
// save them: two spaces, an air system (its own file, with a year of results) and a weather
// year. Seeds made from such a project reach the checks of real item files at the open and at a
// retrieval.
#pragma once

#include <string>

#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/items/SimWeatherFile.h"
#include "platform/items/SpaceData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/weather/SimWeatherSample.h"
#include "platform/weather/tests/SampleClimates.h"

namespace m44::fuzz {

inline void WriteSampleItems(const std::string& work) {
    auto index = db::OpenDatabase(work + "/QZT42INX.MDB");
    for (const char* name : {"Lobby", "Office 201"}) {
        items::SpaceData space;
        space.SetDatabase(index);
        space.SetDataFile(work + "/QZT42SPC.DAT");
        if (!space.New()) __builtin_trap();
        space.SetName(name);
        if (!space.Save()) __builtin_trap();
    }
    items::AirSystemData system;
    system.SetDatabase(index);
    system.SetWorkFolder(work);
    system.SetFilePrefix("QZT42A");
    if (!system.New()) __builtin_trap();
    system.SetName("Office AHU");
    // A year of two outputs: result blocks, with their sums, for the damage to reach.
    system.General().SetOutputCount(2);
    system.Outputs().SetCount(2);
    for (int h = 1; h <= items::HourlySeries::kHours; ++h)
        system.Outputs().Item(2).SetValue(h, static_cast<float>(h) / 7.0f);
    if (!system.Save() || system.Index() != 1) __builtin_trap();
    index->Close();
    const weather::SyntheticClimate climate = weather::DesignClimate("Fuzzton", 91, 74, 18, 5);
    items::WriteSimWeatherFile(work + "/QZT42HW1.DAT", climate.site,
                               weather::MakeSyntheticWeatherYear(climate));
}

}  // namespace m44::fuzz
