// The replace tool's checks of a new value: alone against the range of the space editor's box
// for the field, and in each space with the space's own data around it, through the hidden
// space editor (its boxes, its range tags, its area checks).
#include <optional>

#include "app/bulk/frmReplace.h"
#include "app/core/AppState.h"
#include "app/editors/space/frmSpace.h"
#include "app/input/InputServices.h"
#include "app/input/KindLists.h"
#include "app/input/Lists.h"
#include "app/input/TxtVal.h"
#include "app/input/UnitServices.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextControls.h"
#include "platform/forms/UiHost.h"
#include "platform/items/SpaceData.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Strings.h"

namespace m44::bulk {

using namespace forms;

namespace {

// The power entry of a wattage replaced: per floor area for the wattage density fields.
PowerSpec PerAreaIf(bool perArea) {
    return perArea ? PowerSpec::WattsPerFloorArea : PowerSpec::Watts;
}

// Range tags the tool puts on an outdoor-air box, by the field's unit code.
const char* OaTag(std::int32_t code) {
    // Each tag gives the lowest and highest value in display units and then the number format.
    // Code 0 is the percentage, so its range is 0 to 100 as typed, not the stored fraction.
    switch (code) {
        case 0:
            return "0,100/##0";
        case 13:
            return "0,9000000/#######0.0";
        case 15:
            return "0,99/###0.00";
        default:
            return "0,99/###0.0";  // 63, airflow per person
    }
}

// The editor's entry for a list: the item's own, or none when the list does not hold it.
void SelectType(app::InputServices& in, ComboBox& combo, std::int16_t index,
                const std::function<void()>& none) {
    if (!app::SelectComboByItemData(in, combo, index, false)) {
        // A type missing from the list counts as none, never as the previous row's type.
        combo.ListIndex(-1);
        // The callback sets the type to 0 in the editor's working copy too, so that the empty list
        // and the data behind it agree when the areas are checked.
        none();
    }
}

}  // namespace

// Checks a stored value the way the editor would check typing: converts it to display units,
// writes it into the box and lets the box's range tag decide. The box keeps the value afterwards,
// which the pair checks rely on. On refusal the reason is read from TxtVal().Msg().
bool frmReplace::CheckBox(TextBox& box, float value, std::int32_t unitCode) {
    const std::int32_t code = unitCode == 63 ? 13 : unitCode;
    const float shown = code == 0 ? value : app::ToDisplayUnits(s_.input, value, code);
    box.Text(CStr(shown));
    return s_.input.TxtVal().ValidateFixedRange(box, code);
}

// Checks a minimum and a maximum against each other as they stand in the boxes, so both must be
// filled first. The code names the pair: 6 for the adjacent space temperatures, 8 for the ambient
// ones.
bool frmReplace::CheckRelated(TextBox& minBox, TextBox& maxBox, int code) {
    return s_.input.TxtVal().ValidateSpecialRange(minBox, maxBox, code, 38);
}

void frmReplace::ShowInvalid(bool red) {
    // Both entry controls are coloured, since a field uses either the text box or the list and
    // this method is not told which.
    const Color c = red ? vbRed : vbWhite;
    txtNewValue->SetBackColor(c);
    cmbNewValue->SetBackColor(c);
}

void frmReplace::FailPlace(const std::string& msg) {
    ShowInvalid(true);
    // OK goes on with the next place and leaves the entry red. Cancel clears the colour and sets
    // stop_, which ends the run after the present space.
    if (s_.host.MsgBox(msg, vbCritical | vbOKCancel, qzt::kAppTitle) == vbCancel) {
        stop_ = true;
        ShowInvalid(false);
    }
}

// The check that needs no space. Where the answer depends on a space's own data, the field is only
// passed on here and ValidateInSpace decides later for each place. `value` is in stored units.
bool frmReplace::ValidateNewValue(float value, int field, int tab, std::string& msg) {
    // Starts as false, so a tab or field that no branch knows is refused.
    bool ok = false;
    try {
        // The raised error is caught below and becomes the message, so a missing editor ends as an
        // ordinary refusal and no space is opened.
        if (!validator_ || !validator_->IsLoaded())
            Raise(errObjectRequired, "Failed to load the space", "frmReplace");
        editors::frmSpace& ed = *validator_;
        const std::int32_t code = ReplaceCatalogue(tab).at(static_cast<size_t>(field)).unitCode;
        switch (tab) {
            case 0:
                if (field == 0) ok = CheckBox(*ed.txtAvgHeight, value, 19);
                if (field == 1) ok = CheckBox(*ed.txtBuildingWt, value, 21);
                if (field == 2) ok = true;
                if (field >= 3 && field <= 10) {
                    // Fields 3 to 6 use the first box and 7 to 10 the second. The allowed range
                    // depends on the units of the field, so the tag has to be set before CheckBox
                    // reads it.
                    TextBox& box = field <= 6 ? *ed.txtOAReq1 : *ed.txtOAReq2;
                    box.Tag(OaTag(code));
                    ok = CheckBox(box, value, code);
                }
                break;
            case 1:
                // Only ballast multiplier, activity level and the two gains per person are settled
                // here. The other fields need the space's load or schedule beside them, so any
                // valid field number passes.
                if (field == 2)
                    ok = CheckBox(*ed.txtBallastMult, value, 0);
                else if (field == 16)
                    ok = cmbNewValue->ListIndex() >= 0;
                else if (field == 17)
                    ok = CheckBox(*ed.txtSensHeat, value, 27);
                else if (field == 18)
                    ok = CheckBox(*ed.txtLatHeat, value, 27);
                else
                    ok = field >= 0 && field <= 19;
                break;
            case 2:
            case 3:
                // The value is the index of a library item or 0; whether its size fits the wall or
                // roof is found out in each space.
                ok = value >= 0;
                break;
            case 4:
                // Field 9 is the on/off switch. The other nine borrow the boxes of one rate,
                // picked by units alone: field 7 gives 7 % 3 = 1, so box 1 with code 15, whichever
                // rate it belongs to.
                if (field == 9)
                    ok = value == 0 || value == -1;
                else if (field >= 0 && field < 9)
                    ok = CheckBox((*ed.txtInfil[0])[field % 3], value,
                                  field % 3 == 0   ? 13
                                  : field % 3 == 1 ? 15
                                                   : 0);
                break;
            case 5:
                // Which box applies depends on the floor type, so these wait for
                // ValidateFloorPlace, which ReplaceFloor reaches only for spaces of the right
                // type.
                ok = true;
                break;
            case 6:
                // A partition's U-value stands alone, so its range check here is the final one.
                // The temperatures are checked in each partition against their partner.
                if (field == 0) ok = CheckBox((*ed.txtPartitionUValue)[1], value, 44);
                if (field >= 1 && field <= 4) ok = true;
                break;
            default:
                break;
        }
    } catch (const RuntimeError& e) {
        // A control that refuses the value (380 and the like) refuses the field.
        if (msg.empty()) msg = e.Description();
        ok = false;
    }
    if (ok) return true;
    // An empty text means that a box refused the value without an exception; the reason is then
    // with the range checker.
    if (msg.empty()) msg = s_.input.TxtVal().Msg();
    ShowInvalid(true);
    // No run is under way yet, so both buttons refuse the value; Cancel only takes the red colour
    // away again.
    if (s_.host.MsgBox(msg, vbCritical | vbOKCancel, qzt::kAppTitle) == vbCancel)
        ShowInvalid(false);
    return false;
}

// Lets the user pick the schedule a load lacks. On a choice it returns true with `schedule` set
// and msg empty; without one, msg stays filled for ValidateInSpace to show. `missing` must end
// just before the space name, which is added here in quotes.
bool frmReplace::SchedulePrompt(const std::string& missing, std::int16_t& schedule,
                                std::string& msg) {
    msg = missing + "\"" + Trim(work_->Name()) + "\".";
    // Each prompt starts without an answer; closing the picker by its box is Cancel.
    newSchedule_ = 0;
    {
        // The picker hands its choice back through newSchedule_. It lives in its own block so that
        // the form is unloaded and gone before the answer is read.
        frmReplace2 picker(s_, newSchedule_);
        picker.Msg(msg);
        picker.Show(vbModal, this);
        if (picker.IsLoaded()) picker.Unload();
    }
    if (newSchedule_ != 0) {
        schedule = newSchedule_;
        msg.clear();
        return true;
    }
    msg += "\r\nNo change made in this space.";
    return false;
}

// Uses the hidden editor as the table of gains: selecting a level fills its two gain boxes, which
// are read back and converted to stored units. The editor must be loaded, which ValidateNewValue
// has made sure of before a run starts.
void frmReplace::ActivityGains(std::int16_t level, float& sensible, float& latent) {
    editors::frmSpace& ed = *validator_;
    // Choosing the level again makes the editor show its gains even when it already shows it.
    ed.cmbActLevel->ListIndex(-1);
    ed.cmbActLevel->ListIndex(level);
    sensible = app::ToStoredUnits(s_.input,
                                  static_cast<float>(app::ParseNumber(ed.txtSensHeat->Text())), 27);
    latent = app::ToStoredUnits(s_.input,
                                static_cast<float>(app::ParseNumber(ed.txtLatHeat->Text())), 27);
}

void frmReplace::ShowStored(TextBox& box, float v, std::int32_t code) {
    // Fills a box with a value that is only context for a check. Unlike CheckBox it tests nothing,
    // so a stored value is not itself judged.
    box.Text(CStr(code == 0 ? v : app::ToDisplayUnits(s_.input, v, code)));
}

// The new value at the Internal Loads tab: a load against its box and the schedule it needs, or a
// schedule against the load it drives.
bool frmReplace::ValidateLoadPlace(float value, int field, const std::string& name,
                                   std::string& msg) {
    items::SpaceData& work = *work_;
    editors::frmSpace& ed = *validator_;
    bool ok = false;
    auto& l = work.Lighting();
    auto& e = work.Equipment();
    auto& p = work.People();
    // What a load field needs for its check. At most one of the two unit entries is set, and the
    // miscellaneous heat gains set neither because they have no units list.
    struct Load {
        ComboBox* spec;
        // The units entry of the value replaced, in its list's own kind.
        std::optional<PowerSpec> power;
        std::optional<OccupancySpec> occupancy;
        TextBox* box;
        std::int32_t code;
        const char* missing;
    };
    const char* kOverhead = "No Overhead Lighting Schedule defined in space ";
    const char* kTask = "No Task Lighting Schedule defined in space ";
    const char* kEquip = "No Electrical Equipment Schedule defined in space ";
    const char* kOcc = "No Occupancy Schedule defined in space ";
    // Starts empty, so `box` stays null for the schedule fields; that null is what later separates
    // the two kinds of check.
    Load load{};
    std::int16_t schedule = 0;
    // Writes a schedule chosen in the prompt into the space being changed. It holds references to
    // this method's locals and must not outlive the call.
    std::function<void(std::int16_t)> setSchedule;
    switch (field) {
        case 0:
        case 1:
            // The density field is checked with code 30, the total in watts with code 0, that is
            // without conversion. The task lighting and equipment pairs follow the same pattern.
            load = {ed.cmbOverheadSpec, PerAreaIf(field == 0), {},
                    ed.txtOverheadWatt, field == 0 ? 30 : 0,   kOverhead};
            schedule = l.OverheadSchedule();
            setSchedule = [&](std::int16_t v) { l.SetOverheadSchedule(v); };
            break;
        case 4:
        case 5:
            load = {ed.cmbTaskSpec, PerAreaIf(field == 4), {},
                    ed.txtTaskWatt, field == 4 ? 30 : 0,   kTask};
            schedule = l.TaskSchedule();
            setSchedule = [&](std::int16_t v) { l.SetTaskSchedule(v); };
            break;
        case 7:
        case 8:
            load = {ed.cmbElecEqptSpec,     PerAreaIf(field == 7), {},
                    ed.txtElecEqptHeatGain, field == 7 ? 30 : 0,   kEquip};
            schedule = e.EquipmentSchedule();
            setSchedule = [&](std::int16_t v) { e.SetEquipmentSchedule(v); };
            break;
        case 10:
            load = {nullptr, {},
                    {},      ed.txtMiscSensibleHeat,
                    27,      "No Misc. Sensible Heat Gain Schedule defined in space "};
            schedule = e.MiscSensibleSchedule();
            setSchedule = [&](std::int16_t v) { e.SetMiscSensibleSchedule(v); };
            break;
        case 12:
            load = {nullptr, {},
                    {},      ed.txtMiscLatentHeat,
                    27,      "No Misc. Latent Heat Gain Schedule defined in space "};
            schedule = e.MiscLatentSchedule();
            setSchedule = [&](std::int16_t v) { e.SetMiscLatentSchedule(v); };
            break;
        case 14:
        case 15:
            load = {ed.cmbSpec,
                    {},
                    field == 14 ? OccupancySpec::People : OccupancySpec::FloorAreaPerPerson,
                    ed.txtOccupancy,
                    field == 14 ? 0 : 1,
                    kOcc};
            schedule = p.Schedule();
            setSchedule = [&](std::int16_t v) { p.SetSchedule(v); };
            break;
        default:
            break;
    }
    if (load.box) {
        // The units entry makes the editor put the matching range on the box.
        if (load.spec && load.power) app::SelectKind(*load.spec, *load.power);
        if (load.spec && load.occupancy) app::SelectKind(*load.spec, *load.occupancy);
        // Comes after the units entry, or the value would be judged by the range of the units
        // selected before.
        ok = CheckBox(*load.box, value, load.code);
        // A load in range still needs a schedule. The chosen one goes into the space at once, and
        // the caller sets the load after this returns true; without a choice neither is changed.
        if (ok && schedule == 0) {
            std::int16_t chosen = 0;
            ok = SchedulePrompt(load.missing, chosen, msg);
            if (ok) setSchedule(chosen);
        }
        return ok;
    }
    // A schedule needs the load it drives, and must be fractional.
    double driven = 0;
    const char* zero = nullptr;
    switch (field) {
        case 3:
            driven = l.OverheadWattage();
            zero = "No Overhead Lighting Watts defined in space ";
            break;
        case 6:
            driven = l.TaskWattage();
            zero = "No Task Lighting Watts defined in space ";
            break;
        case 9:
            driven = e.EquipmentWattage();
            zero = "No Electrical Equipment Heat Gain defined in space ";
            break;
        case 11:
            driven = e.MiscSensible();
            zero = "No Misc. Sensible Heat Gain defined in space ";
            break;
        case 13:
            driven = e.MiscLatent();
            zero = "No Misc. Latent Heat Gain defined in space ";
            break;
        case 19:
            // No text is set for occupancy, so `zero` stays null; the message below takes its
            // other branch for field 19 and does not build a string from it.
            driven = p.Occupancy();
            break;
        default:
            // Caught in ValidateInSpace, which turns it into a message for this space and leaves
            // the space as it was.
            Raise(errInvalidProcCall, "No such field", "ValidateInSpace");
    }
    // A schedule for a load of 0 would drive nothing and is refused first. With a load present,
    // only schedule type 0, the fractional one, passes.
    if (driven == 0) {
        msg = field == 19 ? "Space " + name + "\r\nhas zero occupancy."
                          : std::string(zero) + name + ".";
        msg += "\r\nNo change made in this space.";
        ok = false;
    } else if (app::GetScheduleType(s_.input, static_cast<std::int16_t>(value), {}, true) != 0) {
        if (field == 19) msg = "Only Fractional Schedules allowed.";
        ok = false;
    } else {
        ok = true;
    }
    return ok;
}

// The new value at a wall exposure: the door and window areas within the wall's.
bool frmReplace::ValidateWallPlace(float value, int field, int row, int column,
                                   const std::string& name, std::string& msg) {
    items::SpaceData& work = *work_;
    editors::frmSpace& ed = *validator_;
    bool ok = false;
    const auto& w = work.WallExposure(row);
    // `w` is the space being changed and `mine` the same row in the editor's own copy. The check
    // builds the row in the editor with the new type in it, so `w` is only read.
    auto& mine = ed.WorkingCopy().WallExposure(row);
    (*ed.cmbExposure)[row].ListIndex(1);
    // The type lists are shared by all rows, so the row has to be the current one before its types
    // are selected. The quantities come from the space, as the editor may still show another
    // space's numbers.
    ed.ShowWallRow(row);
    (*ed.txtDoorQty)[row].Text(std::to_string(w.DoorQuantity()));
    (*ed.txtWindowQty1)[row].Text(std::to_string(w.WindowQuantity(1)));
    (*ed.txtWindowQty2)[row].Text(std::to_string(w.WindowQuantity(2)));
    const auto i16 = static_cast<std::int16_t>(value);
    SelectType(s_.input, *ed.cmbWallType, w.WallType(), [&] { mine.SetWallType(0); });
    // Only the type being replaced gets the new value. For field 3 and column 2, window 1 keeps
    // the type it has and window 2 takes the new one, so the areas are summed as they would be
    // after the change.
    for (int c = 1; c <= 2; ++c)
        SelectType(s_.input, c == 1 ? *ed.cmbWindowType1 : *ed.cmbWindowType2,
                   field == 3 && column == c ? i16 : w.WindowType(c),
                   [&] { mine.SetWindowType(0, c); });
    SelectType(s_.input, *ed.cmbDoorType, field == 0 ? i16 : w.DoorType(),
               [&] { mine.SetDoorType(0); });
    ShowStored((*ed.txtGrossArea)[row], w.GrossArea(), 1);
    // Comes last because it judges the complete row: quantities, types and gross area must all be
    // in place.
    ok = ed.ValidateWallAreas(row);
    if (!ok) {
        // For a door the column is -1 and would make no sense in the text, so the window number is
        // named only for window types.
        msg = "On exposure " + std::to_string(row) + " of space " + name +
              "\r\nthe door and window areas would exceed the wall area.\r\n" +
              (field == 0 ? std::string("No change made to that exposure.")
                          : "No change made to window type " + std::to_string(column) +
                                " on that exposure.");
    }
    return ok;
}

// The new value at a roof exposure: the skylight area within the roof's.
bool frmReplace::ValidateRoofPlace(float value, int row, const std::string& name,
                                   std::string& msg) {
    items::SpaceData& work = *work_;
    editors::frmSpace& ed = *validator_;
    bool ok = false;
    const auto& r = work.RoofExposure(row);
    auto& mine = ed.WorkingCopy().RoofExposure(row);
    (*ed.cmbRoofExposure)[row].ListIndex(r.Exposure());
    ed.ShowRoofRow(row);
    SelectType(s_.input, *ed.cmbRoofType, r.RoofType(), [&] { mine.SetRoofType(0); });
    // ReplaceRoofs asks for a place check only for skylights, so the value here is a skylight type
    // and the roof type is context.
    SelectType(s_.input, *ed.cmbSkylightType, static_cast<std::int16_t>(value),
               [&] { mine.SetSkylightType(0); });
    (*ed.txtSkylightQty)[row].Text(std::to_string(r.SkylightQuantity()));
    // The gross area is shown after the types and quantity and before the check, which compares
    // the skylight area with it.
    ShowStored((*ed.txtRoofArea)[row], r.GrossArea(), 1);
    ok = ed.ValidateRoofAreas(row);
    if (!ok)
        msg = "On roof exposure " + std::to_string(row) + " of space " + name +
              "\r\nthe skylight area would exceed the roof area.\r\nNo change made "
              "to that roof exposure.";
    return ok;
}

// The new value at the floor: the box of the input, and a temperature against its pair.
bool frmReplace::ValidateFloorPlace(float value, int field) {
    items::SpaceData& work = *work_;
    editors::frmSpace& ed = *validator_;
    bool ok = false;
    const auto& fl = work.Floor();
    // The three U-value fields share one array of boxes with an element per floor type: 3 for slab
    // on grade, 4 for slab below grade, 2 for a floor above unconditioned space.
    switch (field) {
        case 0:
            ok = CheckBox((*ed.txtFloorFloorUValue)[3], value, 44);
            break;
        case 2:
            ok = CheckBox((*ed.txtFloorFloorUValue)[4], value, 44);
            break;
        case 7:
            ok = CheckBox((*ed.txtFloorFloorUValue)[2], value, 44);
            break;
        case 1:
            ok = CheckBox(*ed.txtSlabInsulR, value, 42);
            break;
        case 3:
            ok = CheckBox(*ed.txtFloorDepth, value, 19);
            break;
        case 4:
            ok = CheckBox(*ed.txtBasementWallU, value, 44);
            break;
        case 5:
            ok = CheckBox(*ed.txtWallInsulationR, value, 42);
            break;
        case 6:
            ok = CheckBox(*ed.txtWallInsulationDepth, value, 19);
            break;
        case 8:
            // The stored minimum is shown first so that the pair check has both sides. The &&
            // skips that check when the new maximum is already out of range, so the message then
            // speaks of the range.
            ShowStored(*ed.txtAdjacentMin, fl.UnconditionedMinTemp(), 38);
            ok = CheckBox(*ed.txtAdjacentMax, value, 38) &&
                 CheckRelated(*ed.txtAdjacentMin, *ed.txtAdjacentMax, 6);
            break;
        case 9:
            ShowStored(*ed.txtAmbientMin, fl.AmbientAtMinTemp(), 38);
            ok = CheckBox(*ed.txtAmbientMax, value, 38) &&
                 CheckRelated(*ed.txtAmbientMin, *ed.txtAmbientMax, 8);
            break;
        case 10:
            // For a new minimum the stored maximum is the context, and the comparison of the pair
            // gives the result.
            ShowStored(*ed.txtAdjacentMax, fl.UnconditionedMaxTemp(), 38);
            ShowStored(*ed.txtAdjacentMin, value, 38);
            ok = CheckRelated(*ed.txtAdjacentMin, *ed.txtAdjacentMax, 6);
            break;
        case 11:
            ShowStored(*ed.txtAmbientMax, fl.AmbientAtMaxTemp(), 38);
            ShowStored(*ed.txtAmbientMin, value, 38);
            ok = CheckRelated(*ed.txtAmbientMin, *ed.txtAmbientMax, 8);
            break;
        default:
            break;
    }
    return ok;
}

// The new value at a partition: a temperature against its box and its pair.
bool frmReplace::ValidatePartitionPlace(float value, int field, int tab, int column,
                                        const std::string& name, std::string& msg) {
    items::SpaceData& work = *work_;
    editors::frmSpace& ed = *validator_;
    bool ok = false;
    const auto& pt = work.Partition(column);
    // The first set of boxes serves as a scratch area for whichever partition is checked, so both
    // boxes of a pair must be filled anew each time. `column` carries the partition's number.
    TextBox& adjMax = (*ed.txtPartitionAdjMax)[1];
    TextBox& adjMin = (*ed.txtPartitionAdjMin)[1];
    TextBox& ambMax = (*ed.txtPartitionAmbMax)[1];
    TextBox& ambMin = (*ed.txtPartitionAmbMin)[1];
    // Explains a maximum that is fine by itself but clashes with the stored minimum. The range
    // checker's text would not name the other field.
    auto related = [&](const char* what) {
        msg = "Validation error in space " + name + ":\r\nThe specified value for " +
              EntryText(tab, field) + "\r\n" + what + "\r\nValue not changed.";
    };
    switch (field) {
        case 1:
            ShowStored(adjMin, pt.UnconditionedMinTemp(), 38);
            ok = CheckBox(adjMax, value, 38);
            // Kept apart from the range check so that each failure gets its own text: out of range
            // leaves msg empty for the general message, a clash fills it here.
            if (ok && !CheckRelated(adjMin, adjMax, 6)) {
                ok = false;
                related("would invalidate the Unconditioned Space Min. Temp. value.");
            }
            break;
        case 2:
            ShowStored(ambMin, pt.AmbientAtMinTemp(), 38);
            ok = CheckBox(ambMax, value, 38);
            if (ok && !CheckRelated(ambMin, ambMax, 8)) {
                ok = false;
                related("would invalidate the Ambient at Space Min. Temp. value.");
            }
            break;
        case 3:
            // The new minimum is compared with the stored maximum. On refusal msg stays empty, and
            // ValidateInSpace adds the checker's text.
            ShowStored(adjMax, pt.UnconditionedMaxTemp(), 38);
            ShowStored(adjMin, value, 38);
            ok = CheckRelated(adjMin, adjMax, 6);
            break;
        case 4:
            ShowStored(ambMax, pt.AmbientAtMaxTemp(), 38);
            ShowStored(ambMin, value, 38);
            ok = CheckRelated(ambMin, ambMax, 8);
            break;
        default:
            break;
    }
    return ok;
}

// Checks the new value at one place of the space in work_, which must be set. Row and column name
// the wall, window, roof or partition and are -1 where they do not apply. Tabs 0 and 4 have no
// place check and would be refused. A failure is shown here, so callers just skip the place.
bool frmReplace::ValidateInSpace(float value, int field, int tab, std::string& msg, int row,
                                 int column) {
    items::SpaceData& work = *work_;
    const std::string name = "\"" + Trim(work.Name()) + "\"";
    bool ok = false;
    try {
        if (!validator_ || !validator_->IsLoaded())
            Raise(errObjectRequired, "Failed to load the space", "frmReplace");
        switch (tab) {
            case 1:
                ok = ValidateLoadPlace(value, field, name, msg);
                break;
            case 2:
                ok = ValidateWallPlace(value, field, row, column, name, msg);
                break;
            case 3:
                ok = ValidateRoofPlace(value, row, name, msg);
                break;
            case 5:
                ok = ValidateFloorPlace(value, field);
                break;
            case 6:
                ok = ValidatePartitionPlace(value, field, tab, column, name, msg);
                break;
            default:
                break;
        }
    } catch (const RuntimeError& e) {
        // A control or setter that refuses the value (380 and the like) refuses the place.
        if (msg.empty()) msg = "Validation error in space " + name + ":\r\n" + e.Description();
        ok = false;
    }
    if (ok) return true;
    // Reached with an empty text when a box or pair check refused the value without an exception;
    // the space's name is added so that the user can tell which one it was.
    if (msg.empty()) msg = "Validation error in space " + name + ":\r\n" + s_.input.TxtVal().Msg();
    FailPlace(msg);
    // The message has been shown by FailPlace, so it is cleared to keep a caller from showing it
    // twice.
    msg.clear();
    return false;
}

}  // namespace m44::bulk
