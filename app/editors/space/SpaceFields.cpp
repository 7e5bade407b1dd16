// The space editor's fields: the numeric field table of the General, Internals,
// Infiltration, Floors and Partitions tabs, the outdoor-air requirements and the combos
// and options of those tabs.
#include <cmath>
#include <filesystem>

#include "app/core/AppState.h"
#include "app/editors/common/Try.h"
#include "app/editors/space/frmSpace.h"
#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "app/input/KindLists.h"
#include "app/input/Lists.h"
#include "app/input/TxtVal.h"
#include "app/input/UnitServices.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/KindLabels.h"
#include "platform/items/SpaceData.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/units/UnitConverter.h"

namespace m44::editors {

using namespace forms;
using items::SpaceData;

namespace {

// The four kinds of an outdoor-air requirement: unit code and range tag of the box.
struct OaKind {
    OaRequirementSpec kind;
    // Code 0 means that no unit conversion applies. The boxes take it as the sign of a fraction
    // that is shown as a percentage.
    std::int32_t unitCode;
    // Lower and upper limit, then the display format after the slash: "0,100/##0" takes 0 to 100
    // and shows no decimals.
    const char* tag;
};
// Airflow and airflow per person share unit code 13 but not their limits, so the kind, not the
// unit code, has to select the row.
constexpr OaKind kOaKinds[] = {{OaRequirementSpec::Airflow, 13, "0,9000000/#######0.0"},
                               {OaRequirementSpec::AirflowPerFloorArea, 15, "0,99/###0.00"},
                               {OaRequirementSpec::AirflowPerPerson, 13, "0,99/###0.0"},
                               {OaRequirementSpec::FractionOfSupply, 0, "0,100/##0"}};
// A requirement kind added to the enum without a row here stops the build, instead of leaving a
// box without limits.
static_assert(KeysEveryMember(kOaKinds));

// The unit and box limits of a requirement of kind k; none for a code outside the set.
const OaKind* OaKindOf(OaRequirementSpec k) { return RowOf(kOaKinds, k); }

// The upper limits in these two tags, 9000000 and 99, are also the caps WattSpecClick applies when
// it converts. Change them together, or a conversion can give a value the box refuses.
constexpr const char* kWattsTag = "0,9000000/########0.0";
constexpr const char* kWattsPerAreaTag = "0,99/##0.00";

}  // namespace

// Builds the table of numeric fields group by group. Each bind registers the field in fields_
// under its box and connects the box's events.
void frmSpace::BindFields() {
    BindGeneralFields();
    BindInternalsFields();
    BindRowFields();
    BindInfiltrationFields();
    BindFloorFields();
    BindPartitionFields();
}

// ---- General ----

void frmSpace::BindGeneralFields() {
    const items::Schema& sp = SpaceData::TheSchema();
    auto bind = [this](NumericField f) {
        // The box is the key, so binding the same box again replaces its entry in the table.
        fields_[f.box] = f;
        BindNumericField(s_.input, f);
    };
    // A field asks for its unit through a function, because some units depend on a combo. This
    // wraps a code that does not change in such a function.
    auto fixed = [](std::int32_t u) { return [u] { return u; }; };

    txtFloorArea->Tag(FieldTag(sp, SpaceData::fFloorArea, "######0.0"));
    NumericField area{txtFloorArea, fixed(FieldUnit(sp, SpaceData::fFloorArea)),
                      [this](double v) { m_SpaceStruct->SetFloorArea(static_cast<float>(v)); }};
    // The hook is set before bind, which receives the field by value; a hook added to this
    // variable afterwards would not reach the table.
    area.afterLeave = [this] { FloorAreaLimit(); };
    bind(area);
    txtAvgHeight->Tag(FieldTag(sp, SpaceData::fAvgCeilingHeight, "##0.0"));
    bind({txtAvgHeight, fixed(FieldUnit(sp, SpaceData::fAvgCeilingHeight)),
          [this](double v) { m_SpaceStruct->SetAvgCeilingHeight(static_cast<float>(v)); }});
    txtBuildingWt->Tag(FieldTag(sp, SpaceData::fBuildingWeight, "##0.0"));
    bind({txtBuildingWt, fixed(FieldUnit(sp, SpaceData::fBuildingWeight)),
          [this](double v) { m_SpaceStruct->SetBuildingWeight(static_cast<float>(v)); }});
    // The slider follows the box whatever the events flag says.
    txtBuildingWt->OnChange.Connect([this] { BuildingWeightChange(); });

    for (int which = 1; which <= 2; ++which) {
        TextBox* box = which == 1 ? txtOAReq1 : txtOAReq2;
        // The unit is asked for at each use, so the box follows the kind picked in its combo
        // without being bound again.
        NumericField f{box, [this, which] { return OaUnitCode(which); },
                       [this, which](double v) {
                           // A percentage of supply air is kept as a fraction.
                           if (OaUnitCode(which) == 0) v /= 100.0;
                           auto& vent = m_SpaceStruct->Ventilation();
                           if (which == 1)
                               vent.SetOAReq1(static_cast<float>(v));
                           else
                               vent.SetOAReq2(static_cast<float>(v));
                       }};
        bind(f);
    }
}

// The name and the caption are handled in separate steps. If the name is refused, the caption is
// still refreshed from the name the working copy holds.
void frmSpace::NameChange() {
    Try([&] { m_SpaceStruct->SetName(txtName->Text()); });
    Try([&] { Caption("Space Properties - [" + Trim(m_SpaceStruct->Name()) + "]"); });
}

// Moves the slider to the weight typed in the box, converted to stored units and rounded to a
// whole number: a stored weight of 69.6 puts it at 70.
void frmSpace::BuildingWeightChange() {
    Try([&] {
        const double v = app::ToStoredUnits(
            s_.input, static_cast<float>(app::ParseNumber(txtBuildingWt->Text())), 21);
        // A weight beyond the slider's range leaves the slider where it is, and the text in the
        // box is not touched.
        if (v >= sldBuildingWt->Min() && v <= sldBuildingWt->Max()) {
            // With events on, moving the slider would write its rounded value back over the text
            // being typed.
            app::EventsSuppressed quiet(s_.input);
            sldBuildingWt->Value(static_cast<int>(Round(v, 0)));
        }
    });
}

// Keeps the floor's area within the space's floor area once that box is left. If the space shrinks
// from 500 to 300, a floor of 400 is cut to 300; a floor of 200 stays. Enlarging the space does
// not enlarge the floor.
void frmSpace::FloorAreaLimit() {
    auto& fl = m_SpaceStruct->Floor();
    if (HasFloorLoad(fl.FloorType()) && m_SpaceStruct->FloorArea() < fl.Area()) {
        fl.SetArea(m_SpaceStruct->FloorArea());
        LoadSpaceTab(5);
    }
}

// The usages offered depend on the ventilation code of the space, so the list has to be filled
// again when that code changes.
void frmSpace::LoadSpaceUsages() {
    app::LoadSpaceUsages(s_.input, *cboSpaceUsage,
                         static_cast<std::int16_t>(m_SpaceStruct->Ventilation().VentCodeID()));
}

void frmSpace::FillOaUnitCombos() {
    app::clsUnitCaption& cap = s_.input.UnitCaption();
    for (ComboBox* c : {cboOAReq1, cboOAReq2}) {
        c->Clear();
        // The airflow caption serves twice, alone and with "/person" added, since both kinds are
        // measured in the same unit.
        const std::string airflow = cap.UnitCaption(13);
        app::AddKindEntry(*c, airflow, OaRequirementSpec::Airflow);
        app::AddKindEntry(*c, cap.UnitCaption(15), OaRequirementSpec::AirflowPerFloorArea);
        app::AddKindEntry(*c, airflow + "/person", OaRequirementSpec::AirflowPerPerson);
        app::AddKindEntry(*c, cap.UnitCaption(61) + " of supply air",
                          OaRequirementSpec::FractionOfSupply);
    }
}

// Reads the kind from the combo, not from the working copy. The result is 0 both for a fraction of
// supply air and when nothing is picked.
std::int32_t frmSpace::OaUnitCode(int which) const {
    const auto kind = app::PickedKind<OaRequirementSpec>(*(which == 1 ? cboOAReq1 : cboOAReq2));
    const OaKind* shown = kind ? OaKindOf(*kind) : nullptr;
    return shown ? shown->unitCode : 0;
}

// Shows the outdoor-air requirements of the current usage, reading them from the ventilation
// database when a usage was just picked. Returns false if the read fails, before any box is filled
// or locked, so that SpaceUsageClick can undo the pick.
bool frmSpace::ApplySpaceUsage() {
    auto& vent = m_SpaceStruct->Ventilation();
    const long usage = vent.SpaceUsageID();
    struct Row {
        double req1 = 0, req2 = 0;
        int units = 1;
    } row;
    // With events off, or with the user-defined usage 0, the values in the working copy are shown
    // as they are. This lets a stored space be displayed without its rates being replaced.
    const bool read = usage != 0 && s_.input.g_bEventsEnabled;
    if (read) {
        std::shared_ptr<db::Database> d;
        std::shared_ptr<db::Recordset> rs;
        try {
            const int ventCode = vent.VentCodeID();
            // Selects the set of rows to read. Ventilation code 1 has set 1 for unit system 0 and
            // set 2 for another system; all other codes use set 3.
            row.units = ventCode == 1 ? (s_.input.UnitCnv().UnitSystem() != 0 ? 2 : 1) : 3;
            const auto path =
                std::filesystem::path(s_.input.programFolder) / (s_.input.designation + "VNT.MDB");
            d = db::OpenDatabase(path.string(), false, true);
            rs = d->OpenRecordset(
                "SELECT OAReq1, OAReq1Units, OAReq2, OAReq2Units FROM SpaceUsage WHERE "
                "SpaceUsageID = ? AND VentCodeID = ? AND UnitsSystemID = ?",
                db::dbOpenSnapshot, 0,
                {db::Value(static_cast<int>(usage)), db::Value(ventCode), db::Value(row.units)});
            // A usage without a row is turned into an error, so it takes the same way out as a
            // database that cannot be opened.
            if (rs->Eof()) Raise(errDbNoCurrentRecord, "The space usage has no row");
            // All four columns are read before the working copy is changed, so a failed read
            // leaves the requirements untouched.
            const auto u1 = static_cast<std::int16_t>(rs->Get("OAReq1Units").AsLong());
            const auto u2 = static_cast<std::int16_t>(rs->Get("OAReq2Units").AsLong());
            row.req1 = rs->Get("OAReq1").AsDouble();
            row.req2 = rs->Get("OAReq2").AsDouble();
            rs->Close();
            d->Close();
            vent.SetOAReq1Units(KindFromStored<OaRequirementSpec>(u1));
            vent.SetOAReq2Units(KindFromStored<OaRequirementSpec>(u2));
        } catch (const RuntimeError&) {
            // Closing has its own guard: an error here must not keep the method from reporting the
            // failed read.
            Try([&] {
                if (rs && rs->IsOpen()) rs->Close();
                if (d && d->IsOpen()) d->Close();
            });
            return false;
        }
    }
    Try([&] {
        // Selecting the kinds must not pass for a pick by the user, which OaKindClick would answer
        // by starting a requirement at 0.
        app::EventsSuppressed quiet(s_.input);
        app::SelectKind(*cboOAReq1, vent.OAReq1Units());
        app::SelectKind(*cboOAReq2, vent.OAReq2Units());
    });
    for (int which = 1; which <= 2; ++which) {
        TextBox& box = which == 1 ? *txtOAReq1 : *txtOAReq2;
        const OaRequirementSpec kind = which == 1 ? vent.OAReq1Units() : vent.OAReq2Units();
        const OaKind* shown = OaKindOf(kind);
        const std::int32_t unit = shown ? shown->unitCode : 0;
        if (shown) box.Tag(shown->tag);
        Try([&] {
            if (read) {
                double v = which == 1 ? row.req1 : row.req2;
                // Rows of set 2 are in the units on display and are converted to stored units. The
                // other sets are taken as they are, and a kind with unit code 0 has nothing to
                // convert.
                if (row.units == 2 && unit != 0)
                    v = app::ToStoredUnits(s_.input, static_cast<float>(v), unit);
                // The table gives a share of supply air in percent, while the space keeps a
                // fraction: 20 is stored as 0.2, and the display step below multiplies it by 100
                // again.
                if (kind == OaRequirementSpec::FractionOfSupply) v /= 100.0;
                if (which == 1)
                    vent.SetOAReq1(static_cast<float>(v));
                else
                    vent.SetOAReq2(static_cast<float>(v));
            }
        });
        Try([&] {
            const float v = which == 1 ? vent.OAReq1() : vent.OAReq2();
            app::ShowValue(s_.input, box, unit == 0 ? v * 100.0f : v, unit);
        });
    }
    // The rates of a usage cannot be edited. With usage 0 the boxes and kind combos are open to
    // the user, and the background colour shows which state applies.
    const bool locked = usage != 0;
    for (TextBox* b : {txtOAReq1, txtOAReq2}) {
        b->SetEnabled(!locked);
        b->SetBackColor(locked ? vbButtonFace : vbWindowBackground);
    }
    cboOAReq1->SetEnabled(!locked);
    cboOAReq2->SetEnabled(!locked);
    return true;
}

// Changes the kind of one requirement when the user picks another. The number is not converted
// between kinds; each kind has its own remembered value in modes_.
void frmSpace::OaKindClick(int which) {
    if (!s_.input.g_bEventsEnabled) return;
    ComboBox& combo = which == 1 ? *cboOAReq1 : *cboOAReq2;
    TextBox& box = which == 1 ? *txtOAReq1 : *txtOAReq2;
    auto& vent = m_SpaceStruct->Ventilation();
    const auto picked = app::PickedKind<OaRequirementSpec>(combo);
    if (!picked) return;  // nothing picked changes nothing
    const OaRequirementSpec kind = *picked;
    const OaRequirementSpec was = which == 1 ? vent.OAReq1Units() : vent.OAReq2Units();
    if (kind == was) return;  // the kind it has, chosen again: nothing changes
    // A requirement in another kind of unit starts at 0; the value of the kind left is
    // kept for the way back.
    const int mode = 10 * which;
    modes_.Switch(mode + static_cast<int>(ToStored(was)), mode + static_cast<int>(ToStored(kind)),
                  {&box}, [&] {
                      // Kind and value change together, so a number entered in the old unit is not
                      // left to be read in the new one.
                      Try([&] {
                          if (which == 1) {
                              vent.SetOAReq1Units(kind);
                              vent.SetOAReq1(0);
                          } else {
                              vent.SetOAReq2Units(kind);
                              vent.SetOAReq2(0);
                          }
                      });
                      std::int32_t unit = 0;
                      // The tag goes in ahead of the value so the box already has the new kind's
                      // limits and format when the value is shown.
                      if (const OaKind* shown = OaKindOf(kind)) {
                          box.Tag(shown->tag);
                          unit = shown->unitCode;
                      }
                      Try([&] {
                          const float v = which == 1 ? vent.OAReq1() : vent.OAReq2();
                          app::ShowValue(s_.input, box, unit == 0 ? v * 100.0f : v, unit);
                      });
                  });
}

// ---- Internals ----

void frmSpace::BindInternalsFields() {
    auto bind = [this](NumericField f) {
        fields_[f.box] = f;
        BindNumericField(s_.input, f);
    };
    // The box's unit while its list shows a per-floor-area entry; none otherwise.
    auto perArea = [](ComboBox* spec, std::int32_t code) {
        // The spec list is read each time the unit is needed, so a switch from watts to watts per
        // area takes effect at once. An empty selection also gives 0.
        return [spec, code] {
            return app::PickedKind<PowerSpec>(*spec) == PowerSpec::WattsPerFloorArea ? code : 0;
        };
    };
    auto perPerson = [](ComboBox* spec, std::int32_t code) {
        return [spec, code] {
            return app::PickedKind<OccupancySpec>(*spec) == OccupancySpec::FloorAreaPerPerson ? code
                                                                                              : 0;
        };
    };
    // A value typed is the user's own: no earlier conversion of it is undone.
    bind({txtOverheadWatt, perArea(cmbOverheadSpec, 30), [this](double v) {
              // Slots 0 to 2 of converted_ belong to overhead, task and equipment power and slot 3
              // to occupancy. Clearing the slot makes the next change of unit convert the typed
              // number instead of returning an older one.
              converted_[0] = {};
              m_SpaceStruct->Lighting().SetOverheadWattage(static_cast<float>(v));
          }});
    bind({txtTaskWatt, perArea(cmbTaskSpec, 30), [this](double v) {
              converted_[1] = {};
              m_SpaceStruct->Lighting().SetTaskWattage(static_cast<float>(v));
          }});
    bind({txtElecEqptHeatGain, perArea(cmbElecEqptSpec, 30), [this](double v) {
              converted_[2] = {};
              m_SpaceStruct->Equipment().SetEquipmentWattage(static_cast<float>(v));
          }});
    bind({txtOccupancy, perPerson(cmbSpec, 1), [this](double v) {
              converted_[3] = {};
              m_SpaceStruct->People().SetOccupancy(static_cast<float>(v));
          }});
    const items::Schema& li = items::SpaceLighting::TheSchema();
    txtBallastMult->Tag(FieldTag(li, items::SpaceLighting::fBallastMultiplier, "0.00"));
    bind({txtBallastMult, [] { return 0; },
          [this](double v) {
              m_SpaceStruct->Lighting().SetBallastMultiplier(static_cast<float>(v));
          }});
    const items::Schema& pe = items::SpacePeople::TheSchema();
    // The unit of sensible heat per person is used for all four heat boxes, including the two for
    // miscellaneous equipment.
    const std::int32_t heat = FieldUnit(pe, items::SpacePeople::fSensiblePerPerson);
    txtSensHeat->Tag(FieldTag(pe, items::SpacePeople::fSensiblePerPerson, "###0.0"));
    bind({txtSensHeat, [heat] { return heat; },
          [this](double v) {
              m_SpaceStruct->People().SetSensiblePerPerson(static_cast<float>(v));
          }});
    txtLatHeat->Tag(FieldTag(pe, items::SpacePeople::fLatentPerPerson, "###0.0"));
    bind({txtLatHeat, [heat] { return heat; },
          [this](double v) { m_SpaceStruct->People().SetLatentPerPerson(static_cast<float>(v)); }});
    const items::Schema& eq = items::SpaceEquipment::TheSchema();
    txtMiscSensibleHeat->Tag(FieldTag(eq, items::SpaceEquipment::fMiscSensible, "######0"));
    bind({txtMiscSensibleHeat, [heat] { return heat; },
          [this](double v) { m_SpaceStruct->Equipment().SetMiscSensible(static_cast<float>(v)); }});
    txtMiscLatentHeat->Tag(FieldTag(eq, items::SpaceEquipment::fMiscLatent, "######0"));
    bind({txtMiscLatentHeat, [heat] { return heat; },
          [this](double v) { m_SpaceStruct->Equipment().SetMiscLatent(static_cast<float>(v)); }});

    // The order is part of the data: the stored fixture type is the position in this list plus 1.
    for (const char* name : {"Recessed, unvented", "Recessed, vented", "Free hanging"})
        cmbOverheadFixture->AddItem(name);
    // The position in this list is the activity level itself and also the index into
    // m_nActivityGain. Entry 0 has to remain the user-defined one.
    for (const char* name : {"User-defined", "Seated at Rest", "Office Work", "Sedentary Work",
                             "Medium Work", "Heavy Work", "Dancing", "Athletics"})
        cmbActLevel->AddItem(name);
}

// Shows the heat gains that belong to the picked level and locks them, or opens the boxes for the
// user's own. Going from level 0 to 3 keeps the typed gains and shows those of level 3; going back
// to 0 restores them.
void frmSpace::ActivityLevelClick() {
    const int level = cmbActLevel->ListIndex();
    if (level < 0) return;
    // The gains the user typed (User-Defined, level 0) are kept when a level replaces them
    // and put back on the way back.
    constexpr int kUserGains = 200;
    // The value stays -1 while events are off, so loading a space does not restore anything at the
    // end of this method.
    int previous = -1;
    if (s_.input.g_bEventsEnabled) Try([&] { previous = m_SpaceStruct->People().ActivityLevel(); });
    // This has to come before the boxes are filled below, or the level's gains would be kept in
    // place of the user's.
    if (IsUserDefinedActivity(previous) && !IsUserDefinedActivity(level))
        modes_.Keep(kUserGains, {txtSensHeat, txtLatHeat});
    if (level == 0) {
        txtSensHeat->SetEnabled(true);
        txtLatHeat->SetEnabled(true);
    } else {
        Try([&] {
            // Each level has a pair of gains in stored units, the first sensible and the second
            // latent.
            const auto& gain = m_nActivityGain[static_cast<size_t>(level)];
            txtSensHeat->Text(Format(app::ToDisplayUnits(s_.input, gain[0], 27), "###0.0"));
            txtLatHeat->Text(Format(app::ToDisplayUnits(s_.input, gain[1], 27), "###0.0"));
        });
        txtSensHeat->SetEnabled(false);
        txtLatHeat->SetEnabled(false);
    }
    if (s_.input.g_bEventsEnabled)
        Try([&] { m_SpaceStruct->People().SetActivityLevel(static_cast<std::int16_t>(level)); });
    // Restored last, when the boxes are enabled again and the working copy already has level 0.
    if (level == 0 && previous > 0) modes_.Restore(kUserGains);
}

// Switches occupancy between a number of people and a floor area per person. Both directions use
// the same division: with 1000 of floor, 50 per person gives 1000 / 50 = 20 people, and 20 people
// give 50 again.
void frmSpace::OccupancySpecClick() {
    const auto picked = app::PickedKind<OccupancySpec>(*cmbSpec);
    if (!picked) return;
    const OccupancySpec spec = *picked;
    const int index = ToStored(spec);
    const bool people = spec == OccupancySpec::People;
    // The limits are set even when events are off, because a space being loaded needs the tag that
    // matches its unit.
    txtOccupancy->Tag(people ? "0,10000000/######0.0" : "0.15,9999/###0.00");
    auto& p = m_SpaceStruct->People();
    // Picking the unit already in use must not convert: the value would be divided into the floor
    // area a second time.
    if (!s_.input.g_bEventsEnabled || index == ToStored(p.OccupancyUnits())) return;
    Try([&] {
        const double F = m_SpaceStruct->FloorArea();
        const double v = p.Occupancy();
        // The stored unit is still the old one here and tells ConvertedBack where the conversion
        // starts. That is why the new unit is stored only afterwards.
        p.SetOccupancy(ConvertedBack(3, ToStored(p.OccupancyUnits()), index, p.Occupancy(), [&] {
            double r = 0;
            if (people) {
                // An area of 0 per person cannot be divided by, so it becomes the largest number
                // of people the box takes. A larger result is cut to the same limit.
                r = v == 0 ? 10000000.0 : F / v;
                if (r > 10000000.0) r = 10000000.0;
                if (r < 0.15) r = 0.1;
            } else {
                // With no people the area per person is set near the top of its range instead of
                // dividing by 0.
                r = v == 0 ? 9998.9 : F / v;
                if (r > 9998.999) r = 9998.999;
                // The area per person is not taken below 1: 2000 people on 1000 of floor would
                // give 0.5 and become 1.
                if (r < 1) r = 1;
            }
            return static_cast<float>(r);
        }));
        app::ShowValue(s_.input, *txtOccupancy, p.Occupancy(), people ? 0 : 1);
    });
    Try([&] { p.SetOccupancyUnits(spec); });
}

// Converts a value to another unit, but undoes the last conversion exactly when the user switches
// straight back. With a floor of 2, 500 watts become 250 per area, cut to 99. Converting 99 back
// would give 198; the kept record gives 500.
float frmSpace::ConvertedBack(int index, int from, int to, float value,
                              const std::function<float()>& convert) {
    Converted& c = converted_[static_cast<size_t>(index)];
    // The record applies only if the direction is reversed and the value is still exactly the one
    // handed out. An edited value is converted afresh.
    if (c.from == to && c.to == from && c.now == value) {
        const float was = c.was;
        // A record is used once. The next switch converts again and leaves a new one.
        c = {};
        return was;
    }
    const float now = convert();
    // Stored after convert has succeeded; if that raises an error, no record is made for a value
    // that was not produced.
    c = {from, to, value, now};
    return now;
}

// Switches one power load between total watts and watts per floor area. With 200 of floor, 1.5 per
// area becomes 300 watts, and 300 watts become 1.5.
void frmSpace::WattSpecClick(int which) {
    ComboBox& combo = which == 0 ? *cmbOverheadSpec : which == 1 ? *cmbTaskSpec : *cmbElecEqptSpec;
    TextBox& box = which == 0 ? *txtOverheadWatt : which == 1 ? *txtTaskWatt : *txtElecEqptHeatGain;
    const auto picked = app::PickedKind<PowerSpec>(combo);
    if (!picked) return;
    const PowerSpec spec = *picked;
    const int index = ToStored(spec);
    const bool watts = spec == PowerSpec::Watts;
    box.Tag(watts ? kWattsTag : kWattsPerAreaTag);
    auto& l = m_SpaceStruct->Lighting();
    auto& e = m_SpaceStruct->Equipment();
    // The old unit is read now because the working copy gets the new one before the value is
    // converted.
    const int units = which == 0   ? ToStored(l.OverheadUnits())
                      : which == 1 ? ToStored(l.TaskUnits())
                                   : ToStored(e.EquipmentUnits());
    if (!s_.input.g_bEventsEnabled || index == units) return;
    Try([&] {
        if (which == 0) l.SetOverheadUnits(spec);
        if (which == 1) l.SetTaskUnits(spec);
        if (which == 2) e.SetEquipmentUnits(spec);
    });
    Try([&] {
        const double F = m_SpaceStruct->FloorArea();
        const float was = which == 0   ? l.OverheadWattage()
                          : which == 1 ? l.TaskWattage()
                                       : e.EquipmentWattage();
        const float f = ConvertedBack(which, units, index, was, [&] {
            double w = was;
            if (watts) {
                // Capped at the highest wattage the box accepts in this unit; the per-area branch
                // does the same with 99.
                w = std::min(w * F, 9000000.0);
            } else {
                // A space without floor area cannot give a value per area. The error leaves the
                // guarded step, so neither the stored number nor the text in the box is rewritten.
                if (F == 0) Raise(errDivByZero);
                w = std::min(w / F, 99.0);
            }
            return static_cast<float>(w);
        });
        if (which == 0) l.SetOverheadWattage(f);
        if (which == 1) l.SetTaskWattage(f);
        if (which == 2) e.SetEquipmentWattage(f);
        app::ShowValue(s_.input, box, f, watts ? 0 : 30);
    });
}

// Stores the picked schedule in the field that belongs to the combo. It returns early while events
// are off, so filling the lists does not write to the space.
void frmSpace::ScheduleComboClick(ComboBox& combo) {
    if (!s_.input.g_bEventsEnabled) return;
    const int i = combo.ListIndex();
    if (i < 0) return;
    const long data = combo.ItemData(i);
    // Item data -1 is the entry for a new schedule. It opens the editor and stores nothing;
    // ScheduleDone settles the combo when the editor ends.
    if (data == -1) {
        Try([&] { OpenChildEditor(s_, "Sche", *this, 0); });
        return;
    }
    Try([&] {
        const auto v = static_cast<std::int16_t>(data);
        auto& l = m_SpaceStruct->Lighting();
        auto& e = m_SpaceStruct->Equipment();
        if (&combo == cmbSchedule) m_SpaceStruct->People().SetSchedule(v);
        if (&combo == cmbOverheadSchedule) l.SetOverheadSchedule(v);
        if (&combo == cmbTaskSchedule) l.SetTaskSchedule(v);
        if (&combo == cmbElecEqptSchedule) e.SetEquipmentSchedule(v);
        if (&combo == cmbMiscSensibleSchedule) e.SetMiscSensibleSchedule(v);
        if (&combo == cmbMiscLatentSchedule) e.SetMiscLatentSchedule(v);
    });
}

// Colours a schedule combo when it is left. Red means that a load above 0 has no schedule or that
// the schedule is not fractional. The value is not changed, and the user can move on.
void frmSpace::ScheduleComboLostFocus(ComboBox& combo) {
    Try([&] {
        auto& l = m_SpaceStruct->Lighting();
        auto& e = m_SpaceStruct->Equipment();
        float load = 0;
        std::int16_t sched = 0;
        if (&combo == cmbSchedule) {
            load = m_SpaceStruct->People().Occupancy();
            sched = m_SpaceStruct->People().Schedule();
        } else if (&combo == cmbOverheadSchedule) {
            load = l.OverheadWattage();
            sched = l.OverheadSchedule();
        } else if (&combo == cmbTaskSchedule) {
            load = l.TaskWattage();
            sched = l.TaskSchedule();
        } else if (&combo == cmbElecEqptSchedule) {
            load = e.EquipmentWattage();
            sched = e.EquipmentSchedule();
        } else if (&combo == cmbMiscSensibleSchedule) {
            load = e.MiscSensible();
            sched = e.MiscSensibleSchedule();
        } else {
            // The one combo not tested by name is the latent one. A seventh combo wired to this
            // method would need its own branch ahead of this.
            load = e.MiscLatent();
            sched = e.MiscLatentSchedule();
        }
        // A load of 0 needs no schedule, so "(none)" is accepted for it.
        if (load > 0 && sched == 0) {
            combo.SetBackColor(vbRed);
        } else if (sched > 0 && app::GetScheduleType(s_.input, sched, {}, true) != 0) {
            combo.SetBackColor(vbRed);
            Status("Fractional Schedule required");
            // The colour and the status text appear in either case; the message box depends on the
            // warning setting.
            if (s_.input.TxtVal().Warn()) s_.host.MsgBox("Fractional Schedule required", vbOKOnly);
        } else {
            combo.SetBackColor(vbWhite);
        }
    });
}

// ---- Infiltration ----

void frmSpace::BindInfiltrationFields() {
    // The boxes form a grid: rate 0 to 2 is cooling, heating or typical, and the box index is the
    // column, which is also the code of the unit the value is in.
    for (int rate = 0; rate < 3; ++rate) {
        txtInfil[static_cast<size_t>(rate)]->ForEach([this, rate](TextBox& box) {
            const int c = box.Index();
            box.OnChange.Connect([this, rate, c] { InfilChange(rate, c); });
            box.OnGotFocus.Connect([this, &box, c] {
                Try([&] {
                    app::ShowValidRange(s_.input, box, m_nInfilUnitCode[static_cast<size_t>(c)]);
                });
            });
            box.OnLostFocus.Connect([this, rate, c] { InfilLostFocus(rate, c); });
        });
    }
}

namespace {
// Gives the column that holds the entered value of a rate. The other two columns are worked out
// from it.
std::int16_t InfilUnits(const items::SpaceInfiltration& inf, int rate) {
    return rate == 0   ? ToStored(inf.CoolingUnits())
           : rate == 1 ? ToStored(inf.HeatingUnits())
                       : ToStored(inf.TypicalUnits());
}
// Writes the value, the unit or both. InfilChange needs them apart, because it stores the value
// before its calculations and the unit only when the marker moves.
void SetInfil(items::SpaceInfiltration& inf, int rate, std::int16_t units, bool setUnits,
              float value, bool setValue) {
    if (rate == 0) {
        if (setValue) inf.SetCoolingValue(value);
        if (setUnits) inf.SetCoolingUnits(KindFromStored<InfiltrationSpec>(units));
    } else if (rate == 1) {
        if (setValue) inf.SetHeatingValue(value);
        if (setUnits) inf.SetHeatingUnits(KindFromStored<InfiltrationSpec>(units));
    } else {
        if (setValue) inf.SetTypicalValue(value);
        if (setUnits) inf.SetTypicalUnits(KindFromStored<InfiltrationSpec>(units));
    }
}
}  // namespace

// Draws a frame around a box to mark the column in use; drawing it again in the background colour
// removes it. With a draw width of 2, d is 30 twips, so the frame is 60 wider and higher than the
// box.
void frmSpace::DrawMarker(int rate, int column, Color color) {
    Try([&] {
        const TextBox& b = (*txtInfil[static_cast<size_t>(rate)])[column];
        const int d = Picture0->DrawWidth() * 15;  // pixels to twips
        Picture0->DrawBox(b.Left() - d, b.Top() - d, b.Width() + 2 * d, b.Height() + 2 * d, color);
    });
}

// Takes the number typed in one column as the infiltration rate and works out the other two. All
// three are brought to the airflow q first: column 0 is q, column 1 is q per wall area and column
// 2 is air changes per hour.
void frmSpace::InfilChange(int rate, int c) {
    auto& inf = m_SpaceStruct->Infiltration();
    // While a space is being loaded the boxes are filled from stored values, so nothing is
    // calculated and only the stored unit's box is marked.
    if (!s_.input.g_bEventsEnabled) {
        if (c == InfilUnits(inf, rate)) DrawMarker(rate, c, kHighlight3D);
        return;
    }
    bool& busy = m_bInInfil[static_cast<size_t>(rate)];
    // Filling the other two boxes raises their change events too. The flag makes those return at
    // once; without it a calculated value would be taken for a typed one. There is one flag for
    // each rate.
    if (busy) return;
    busy = true;
    auto& boxes = *txtInfil[static_cast<size_t>(rate)];
    const double W = SumWallGrossArea();
    const double F = m_SpaceStruct->FloorArea(), H = m_SpaceStruct->AvgCeilingHeight();
    const double typed = app::ParseNumber(boxes[c].Text());
    // A step whose arithmetic fails (no floor area or height) is skipped; its box keeps
    // its text.
    auto show = [&](int col, double v) {
        Try([&] {
            if (!std::isfinite(v)) Raise(errDivByZero);
            app::ShowValue(s_.input, boxes[col], static_cast<float>(v),
                           m_nInfilUnitCode[static_cast<size_t>(col)]);
        });
    };
    // Divides the airflow by the volume and goes from minutes to hours: 100 with a floor of 500
    // and a height of 10 gives 100 / 500 / 10 * 60 = 1.2 air changes.
    auto ach = [&](double q) {
        if (F == 0 || H == 0) Raise(errDivByZero);
        return q / F / H * 60.0;
    };
    Try([&] {
        if (c == 0) {
            const double q = app::ToStoredUnits(s_.input, static_cast<float>(typed), 13);
            SetInfil(inf, rate, 0, false, static_cast<float>(q), true);
            // Without wall area there is no value per wall area, and that box keeps its text.
            if (W > 0) show(1, q / W);
            Try([&] { show(2, ach(q)); });
        } else if (c == 1) {
            const double r = app::ToStoredUnits(s_.input, static_cast<float>(typed), 15);
            const double q = r * W;
            // The value is stored in the unit it was typed in, not as the airflow derived from it.
            SetInfil(inf, rate, 0, false, static_cast<float>(r), true);
            show(0, q);
            Try([&] { show(2, ach(q)); });
        } else {
            // The reverse of ach: 1.2 air changes with a floor of 500 and a height of 10 give 1.2
            // * 500 * 10 / 60 = 100. A wall area of 800 then shows 0.125 in column 1.
            const double q = typed * F * H / 60.0;
            SetInfil(inf, rate, 0, false, static_cast<float>(typed), true);
            show(0, q);
            if (W > 0) show(1, q / W);
        }
    });
    const std::int16_t units = InfilUnits(inf, rate);
    // Typing in another column makes it the one in use: its box is framed, the old frame is wiped
    // and the unit is stored. The range check keeps an unexpected stored unit from selecting a box
    // that does not exist.
    if (units != c) {
        DrawMarker(rate, c, kHighlight3D);
        if (units >= 0 && units <= 2) DrawMarker(rate, units, Picture0->BackColor());
        Try([&] { SetInfil(inf, rate, static_cast<std::int16_t>(c), true, 0, false); });
    }
    busy = false;
}

// Checks only the box in use. The other two hold calculated values, which the user did not enter
// and which may lie outside their own limits.
void frmSpace::InfilLostFocus(int rate, int c) {
    auto& inf = m_SpaceStruct->Infiltration();
    if (c != InfilUnits(inf, rate)) return;
    auto& boxes = *txtInfil[static_cast<size_t>(rate)];
    Try([&] {
        s_.input.TxtVal().ValidateFixedRange(boxes[c], m_nInfilUnitCode[static_cast<size_t>(c)]);
    });
    Try([&] { app::ShowTypedValue(s_.input, boxes[c]); });
    // Calculated boxes lose a red left from an earlier check, since the value it referred to has
    // been replaced.
    for (int o = 0; o < 3; ++o)
        if (o != c && boxes[o].BackColor() == vbRed) boxes[o].SetBackColor(vbWhite);
    Status("Ready");
}

// ---- Floors and partitions ----

void frmSpace::BindFloorFields() {
    using items::SpaceFloor;
    const items::Schema& fs = SpaceFloor::TheSchema();
    auto bind = [this](NumericField f) {
        fields_[f.box] = f;
        BindNumericField(s_.input, f);
    };
    // The code is looked up once, at binding. The function handed to the field keeps a copy and no
    // longer needs the schema.
    auto unit = [&fs](int field) {
        const std::int32_t u = FieldUnit(fs, field);
        return [u] { return u; };
    };
    // Fetches the floor at each write, so the setters do not hold a reference to a floor that may
    // since have been replaced.
    auto floor = [this]() -> SpaceFloor& { return m_SpaceStruct->Floor(); };
    // Floor types 2 to 4 each have their own area and U-value boxes on their frames, but all of
    // them write to the same floor object.
    for (int i = 2; i <= 4; ++i) {
        TextBox& a = (*txtFloorFloorArea)[i];
        a.Tag(i == 2 ? "0,/######0.0" : "0/######0.0");
        NumericField area{&a, unit(SpaceFloor::fArea),
                          [floor](double v) { floor().SetArea(static_cast<float>(v)); }};
        // The space's floor area box supplies the upper limit that the tag leaves out.
        area.related = txtFloorArea;
        area.rangeCode = 6;
        bind(area);
        TextBox& u = (*txtFloorFloorUValue)[i];
        u.Tag(FieldTag(fs, SpaceFloor::fFloorUValue, "#0.000"));
        bind({&u, unit(SpaceFloor::fFloorUValue),
              [floor](double v) { floor().SetFloorUValue(static_cast<float>(v)); }});
    }
    // Only floor types 3 and 4 have a box for the exposed perimeter.
    for (int i = 3; i <= 4; ++i) {
        TextBox& p = (*txtExposedPerimeter)[i];
        p.Tag(FieldTag(fs, SpaceFloor::fExposedPerimeter, "###0.0"));
        bind({&p, unit(SpaceFloor::fExposedPerimeter),
              [floor](double v) { floor().SetExposedPerimeter(static_cast<float>(v)); }});
    }
    // Describes the boxes that occur once and differ only in schema field, format and setter, so
    // that a single loop can bind them.
    struct Fixed {
        TextBox* box;
        int field;
        const char* format;
        // These setters take the value by reference and an index besides; the loop passes 1 for
        // it.
        void (SpaceFloor::*set)(const float&, int);
    };
    for (const Fixed& f :
         {Fixed{txtSlabInsulR, SpaceFloor::fEdgeInsulationR, "##0.00",
                &SpaceFloor::SetEdgeInsulationR},
          Fixed{txtFloorDepth, SpaceFloor::fFloorDepth, "#0.0", &SpaceFloor::SetFloorDepth},
          Fixed{txtBasementWallU, SpaceFloor::fBasementWallUValue, "#0.000",
                &SpaceFloor::SetBasementWallUValue},
          Fixed{txtWallInsulationR, SpaceFloor::fWallInsulationR, "##0.00",
                &SpaceFloor::SetWallInsulationR},
          Fixed{txtWallInsulationDepth, SpaceFloor::fWallInsulationDepth, "#0.0",
                &SpaceFloor::SetWallInsulationDepth}}) {
        f.box->Tag(FieldTag(fs, f.field, f.format));
        // The setter is copied because f refers to a temporary list, while the field keeps its
        // function after the loop.
        auto set = f.set;
        bind({f.box, unit(f.field),
              [floor, set](double v) { (floor().*set)(static_cast<float>(v), 1); }});
    }
    // The minimum temperatures take their upper bound from the maximum beside them.
    txtAdjacentMin->Tag("-60,/##0.0");
    NumericField adjMin{txtAdjacentMin, unit(SpaceFloor::fUnconditionedMinTemp), [floor](double v) {
                            floor().SetUnconditionedMinTemp(static_cast<float>(v));
                        }};
    adjMin.related = txtAdjacentMax;
    adjMin.rangeCode = 6;
    bind(adjMin);
    txtAmbientMin->Tag("-61/##0.0");
    NumericField ambMin{txtAmbientMin, unit(SpaceFloor::fAmbientAtMinTemp),
                        [floor](double v) { floor().SetAmbientAtMinTemp(static_cast<float>(v)); }};
    ambMin.related = txtAmbientMax;
    ambMin.rangeCode = 8;
    bind(ambMin);
    txtAdjacentMax->Tag(FieldTag(fs, SpaceFloor::fUnconditionedMaxTemp, "##0.0"));
    NumericField adjMax{txtAdjacentMax, unit(SpaceFloor::fUnconditionedMaxTemp), [floor](double v) {
                            floor().SetUnconditionedMaxTemp(static_cast<float>(v));
                        }};
    // A lower maximum can leave the minimum above it, so leaving the maximum checks the minimum
    // again: with a minimum of 80, a change of the maximum from 90 to 70 is caught here. The hook
    // holds a copy of adjMin, taken after its related box and range code were set.
    adjMax.afterLeave = [this, adjMin] { LeaveNumericField(s_.input, adjMin); };
    bind(adjMax);
    txtAmbientMax->Tag(FieldTag(fs, SpaceFloor::fAmbientAtMaxTemp, "##0.0"));
    NumericField ambMax{txtAmbientMax, unit(SpaceFloor::fAmbientAtMaxTemp),
                        [floor](double v) { floor().SetAmbientAtMaxTemp(static_cast<float>(v)); }};
    // The ambient pair is tied together in the same way as the adjacent one.
    ambMax.afterLeave = [this, ambMin] { LeaveNumericField(s_.input, ambMin); };
    bind(ambMax);
}

void frmSpace::BindPartitionFields() {
    using items::SpacePartition;
    const items::Schema& ps = SpacePartition::TheSchema();
    auto bind = [this](NumericField f) {
        fields_[f.box] = f;
        BindNumericField(s_.input, f);
    };
    // Both partitions get the same set of fields. The number is captured by value, so each setter
    // continues to write to its own partition.
    for (int i = 1; i <= 2; ++i) {
        auto part = [this, i]() -> SpacePartition& { return m_SpaceStruct->Partition(i); };
        auto unit = [&ps](int field) {
            const std::int32_t u = FieldUnit(ps, field);
            return [u] { return u; };
        };
        TextBox& area = (*txtPartitionArea)[i];
        area.Tag(FieldTag(ps, SpacePartition::fArea, "######0.0"));
        bind({&area, unit(SpacePartition::fArea),
              [part](double v) { part().SetArea(static_cast<float>(v)); }});
        TextBox& u = (*txtPartitionUValue)[i];
        u.Tag(FieldTag(ps, SpacePartition::fUValue, "#0.000"));
        NumericField uf{&u, unit(SpacePartition::fUValue),
                        [part](double v) { part().SetUValue(static_cast<float>(v)); }};
        bind(uf);
        TextBox& adjMinBox = (*txtPartitionAdjMin)[i];
        TextBox& adjMaxBox = (*txtPartitionAdjMax)[i];
        TextBox& ambMinBox = (*txtPartitionAmbMin)[i];
        TextBox& ambMaxBox = (*txtPartitionAmbMax)[i];
        adjMinBox.Tag("-60,/##0.0");
        NumericField adjMin{
            &adjMinBox, unit(SpacePartition::fUnconditionedMinTemp),
            [part](double v) { part().SetUnconditionedMinTemp(static_cast<float>(v)); }};
        // The maximum box of the same partition gives the upper limit that the tag leaves open.
        adjMin.related = &adjMaxBox;
        adjMin.rangeCode = 6;
        bind(adjMin);
        ambMinBox.Tag("-61,/##0.0");
        NumericField ambMin{&ambMinBox, unit(SpacePartition::fAmbientAtMinTemp), [part](double v) {
                                part().SetAmbientAtMinTemp(static_cast<float>(v));
                            }};
        ambMin.related = &ambMaxBox;
        ambMin.rangeCode = 8;
        bind(ambMin);
        adjMaxBox.Tag(FieldTag(ps, SpacePartition::fUnconditionedMaxTemp, "##0.0"));
        NumericField adjMax{
            &adjMaxBox, unit(SpacePartition::fUnconditionedMaxTemp),
            [part](double v) { part().SetUnconditionedMaxTemp(static_cast<float>(v)); }};
        // As with the floor, the minimum has to be complete before this line, because the hook
        // copies it.
        adjMax.afterLeave = [this, adjMin] { LeaveNumericField(s_.input, adjMin); };
        bind(adjMax);
        ambMaxBox.Tag(FieldTag(ps, SpacePartition::fAmbientAtMaxTemp, "##0.0"));
        NumericField ambMax{&ambMaxBox, unit(SpacePartition::fAmbientAtMaxTemp), [part](double v) {
                                part().SetAmbientAtMaxTemp(static_cast<float>(v));
                            }};
        ambMax.afterLeave = [this, ambMin] { LeaveNumericField(s_.input, ambMin); };
        bind(ambMax);
    }
}

}  // namespace m44::editors
