// The weather editor's city lists: region, location and city from the city design-weather
// database, the data-source descriptions, and the copy of a picked city into the weather.
#include <algorithm>

#include "app/editors/weather/frmWeather.h"
#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "app/input/UnitServices.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/CityDatabase.h"
#include "platform/items/WeatherData.h"
#include "platform/psychro/CPsychrometrics.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::editors {

using namespace forms;

namespace {

std::string Key(const std::string& name) { return UCase(Trim(name)); }

// Adds every row (Name, ID) of the recordset to the combo.
void FillCombo(ComboBox& c, db::Recordset& rs) {
    for (; !rs.Eof(); rs.MoveNext()) {
        c.AddItem(rs.Get("Name").AsText());
        c.SetItemData(c.NewIndex(), rs.Get("ID").AsLong());
    }
}

// The last entry whose trimmed, upper-cased name equals `wanted`, or -1.
int LastMatch(const ComboBox& c, const std::string& wanted) {
    int match = -1;
    for (int i = 0; i < c.ListCount(); ++i)
        if (Key(c.List(i)) == wanted) match = i;
    return match;
}

}  // namespace

std::shared_ptr<db::Database> frmWeather::OpenCityDb() {
    try {
        return db::OpenDatabase(env_.cityDb, false, true);
    } catch (const RuntimeError&) {
        Host().MsgBox("Error opening weather data", vbCritical);
        m_bLoadFailed = true;
        return nullptr;
    }
}

std::string frmWeather::DataSourceText(long id) const {
    if (id < 1 || id >= static_cast<long>(m_sDataSources.size())) return {};
    return m_sDataSources[static_cast<size_t>(id)];
}

void frmWeather::LoadDataSources() {
    auto d = OpenCityDb();
    if (!d) return;
    m_sDataSources.assign(1, std::string());
    try {
        auto rs =
            d->OpenRecordset("SELECT Description FROM Data_Sources ORDER BY ID", db::dbOpenDynaset);
        for (; !rs->Eof(); rs->MoveNext())
            m_sDataSources.push_back(rs->Get("Description").AsText());
        rs->Close();
    } catch (const RuntimeError&) {
    }
    d->Close();
}

void frmWeather::LoadCityCombos() {
    app::EventsSuppressed quiet(s_);
    auto d = OpenCityDb();
    if (!d) return;
    try {
        cmbRegion->Clear();
        cmbLocation->Clear();
        cmbCity->Clear();
        auto rs = d->OpenRecordset("SELECT * FROM Regions ORDER BY Name ASC", db::dbOpenDynaset);
        FillCombo(*cmbRegion, *rs);
        rs->Close();
        for (int i = 0; i < cmbRegion->ListCount(); ++i)
            if (cmbRegion->ItemData(i) == wthIO_->RegionId()) {
                cmbRegion->ListIndex(i);
                break;
            }
        if (cmbRegion->ListIndex() >= 0) {
            auto loc = items::OpenCityQuery(*d, "qryLocations_From_Region",
                                            cmbRegion->ItemData(cmbRegion->ListIndex()));
            FillCombo(*cmbLocation, *loc);
            loc->Close();
        }
        const int location = LastMatch(*cmbLocation, Key(wthIO_->LocationName()));
        if (location < 0) {
            // A typed location: its city is typed too.
            cmbLocation->Text(wthIO_->LocationName());
            cmbCity->Text(Trim(wthIO_->CityName()));
        } else {
            cmbLocation->ListIndex(location);
            auto cities = items::OpenCityQuery(*d, "qryCities_From_Locations",
                                               cmbLocation->ItemData(location));
            FillCombo(*cmbCity, *cities);
            cities->Close();
            const int city = LastMatch(*cmbCity, Key(wthIO_->CityName()));
            if (city >= 0)
                cmbCity->ListIndex(city);
            else
                cmbCity->Text(Trim(wthIO_->CityName()));
        }
    } catch (const RuntimeError&) {
    }
    d->Close();
}

void frmWeather::NewRegionClick() {
    MousePointerScope hourglass(Host().Screen());
    auto d = OpenCityDb();
    if (!d) return;
    try {
        auto rs = items::OpenCityQuery(*d, "qryLocations_From_Region",
                                       cmbRegion->ItemData(cmbRegion->ListIndex()));
        cmbLocation->Clear();
        FillCombo(*cmbLocation, *rs);
        rs->Close();
    } catch (const RuntimeError&) {
    }
    d->Close();
    // Selecting the first location runs its click, which loads its first city.
    if (cmbLocation->ListCount() > 0) cmbLocation->ListIndex(0);
}

void frmWeather::NewLocationClick() {
    MousePointerScope hourglass(Host().Screen());
    auto d = OpenCityDb();
    if (!d) return;
    try {
        auto rs = items::OpenCityQuery(*d, "qryCities_From_Locations",
                                       cmbLocation->ItemData(cmbLocation->ListIndex()));
        cmbCity->Clear();
        FillCombo(*cmbCity, *rs);
        rs->Close();
    } catch (const RuntimeError&) {
    }
    d->Close();
    if (cmbCity->ListCount() > 0) cmbCity->ListIndex(0);
}

void frmWeather::NewCityClick() {
    const bool saved = s_.g_bEventsEnabled;
    s_.g_bEventsEnabled = false;
    {
        MousePointerScope hourglass(Host().Screen());
        auto d = OpenCityDb();
        if (!d) {
            s_.g_bEventsEnabled = saved;
            return;
        }
        items::WeatherData& w = *wthIO_;
        const long cityId = cmbCity->ListIndex() >= 0 ? cmbCity->ItemData(cmbCity->ListIndex()) : 0;
        // Each statement stands alone: a missing field skips only its own value.
        auto step = [](auto&& f) {
            try {
                f();
            } catch (const RuntimeError&) {
            }
        };
        try {
            auto p = items::OpenCityQuery(*d, "qryCity_Params", cityId);
            if (!p->Eof()) {
                auto f = [&](const char* name) {
                    return static_cast<float>(p->Get(name).AsDouble());
                };
                step([&] {
                    w.SetLatitude(f("Latitude"));
                    app::ShowValue(s_, *txtDesLatitude, w.Latitude(), 0);
                });
                step([&] {
                    w.SetLongitude(f("Longitude"));
                    app::ShowValue(s_, *txtDesLongitude, w.Longitude(), 0);
                });
                // Shown from the stored meridian, as every other path shows it.
                step([&] { w.SetTimeZone(f("Time_Zone_Meridian")); });
                step([&] {
                    app::ShowValue(s_, *txtTimeZone,
                                   items::WeatherData::TimeZoneHours(w.TimeZone()), 0);
                });
                step([&] {
                    w.SetElevation(f("Elevation"));
                    w.SetBarometricPressure(
                        static_cast<float>(Psychrometrics().PressureFromAltitude(w.Elevation())));
                    app::ShowValue(s_, *txtDesElevation, w.Elevation(), 19);
                });
                step([&] {
                    w.SetSummerDesignDB(f("Summer_Design_DB"));
                    app::ShowValue(s_, *txtSummerDB, w.SummerDesignDB(), 38);
                });
                step([&] {
                    w.SetSummerCoincidentWB(f("Summer_Coinc_WB"));
                    app::ShowValue(s_, *txtSummerWB, w.SummerCoincidentWB(), 38);
                });
                step([&] {
                    w.SetSummerDailyRange(f("Summer_Daily_Range"));
                    app::ShowValue(s_, *txtDailyRange, w.SummerDailyRange(), 40);
                });
                step([&] {
                    w.SetWinterDesignDB(f("Winter_Design_DB"));
                    app::ShowValue(s_, *txtWinterDB, w.WinterDesignDB(), 38);
                });
                step([&] {
                    w.SetWinterCoincidentWB(f("Winter_Coinc_WB"));
                    app::ShowValue(s_, *txtWinterWB, w.WinterCoincidentWB(), 38);
                });
                step([&] {
                    w.SetAtmosphericClearness(f("Atmospheric_Clearness"));
                    app::ShowValue(s_, *txtAtmosClear, w.AtmosphericClearness(), 0);
                });
                step([&] {
                    w.SetGroundReflectance(f("Avg_Ground_Reflectivity"));
                    app::ShowValue(s_, *txtGrdReflect, w.GroundReflectance(), 0);
                });
                step([&] {
                    w.SetSoilConductivity(f("Soil_Conductivity"));
                    app::ShowValue(s_, *txtSoilConductivity, w.SoilConductivity(), 41);
                });
                step([&] {
                    w.SetDataSourceId(static_cast<std::int16_t>(p->Get("Source_ID").AsLong()));
                    w.SetDataSource(DataSourceText(w.DataSourceId()));
                    txtDataSource->Text(w.DataSource());
                });
            }
            p->Close();
            auto r = items::OpenCityQuery(*d, "qryProfiles_From_City", cityId);
            for (int i = 0; i < 12 && !r->Eof(); ++i, r->MoveNext())
                step([&] {
                    const int m = static_cast<int>(r->Get("Month").AsLong());
                    w.SetMaxCoolingDB(static_cast<float>(r->Get("MaxCoolingDB").AsDouble()), m);
                    w.SetMinCoolingDB(static_cast<float>(r->Get("MinCoolingDB").AsDouble()), m);
                    w.SetMaxCoolingWB(static_cast<float>(r->Get("MaxCoolingWB").AsDouble()), m);
                    w.SetMinCoolingWB(static_cast<float>(r->Get("MinCoolingWB").AsDouble()), m);
                });
            r->Close();
        } catch (const RuntimeError&) {
        }
        d->Close();
        ValidateTab(0);
    }
    s_.g_bEventsEnabled = true;
}

void frmWeather::cmbRegion_Click() {
    if (!s_.g_bEventsEnabled) return;
    NewRegionClick();
    try {
        wthIO_->SetRegionId(cmbRegion->ItemData(cmbRegion->ListIndex()));
    } catch (const RuntimeError&) {
    }
    AddPending(kPendHourlyTemps | kPendSolar | kPendCity);
    MarkChanged();
}

void frmWeather::cmbLocation_Click() {
    if (!s_.g_bEventsEnabled) return;
    NewLocationClick();
    try {
        wthIO_->SetLocationName(cmbLocation->Text());
    } catch (const RuntimeError&) {
    }
    AddPending(kPendHourlyTemps | kPendSolar | kPendCity);
    MarkChanged();
}

void frmWeather::cmbCity_Click() {
    if (!s_.g_bEventsEnabled) return;
    NewCityClick();
    try {
        wthIO_->SetCityName(cmbCity->Text());
    } catch (const RuntimeError&) {
    }
    SetCityCaption();
    AddPending(kPendHourlyTemps | kPendSolar | kPendCity);
    MarkChanged();
}

void frmWeather::cmbLocation_Change() {
    if (!s_.g_bEventsEnabled) return;
    // The cities stay while a name is typed: the first letters of a name complete to another
    // location, whose cities are not the user's. The location typed is taken when the box is
    // left (its Click loads its cities), or refused when it is none of the region's.
    try {
        wthIO_->SetLocationName(cmbLocation->Text());
    } catch (const RuntimeError&) {
    }
    AddPending(kPendHourlyTemps | kPendSolar | kPendCity);
    MarkChanged();
}

void frmWeather::cmbCity_Change() {
    if (!s_.g_bEventsEnabled) return;
    SetCityCaption();
    try {
        wthIO_->SetCityName(cmbCity->Text());
        wthIO_->SetDataSourceId(1);
        wthIO_->SetDataSource(DataSourceText(1));
        app::EventsSuppressed quiet(s_);
        txtDataSource->Text(wthIO_->DataSource());
    } catch (const RuntimeError&) {
    }
    AddPending(kPendHourlyTemps | kPendSolar | kPendCity);
    MarkChanged();
}

}  // namespace m44::editors
