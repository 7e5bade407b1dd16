// The wall and roof exposure rows of the space editor: exposures and their defaults, the
// construction types of the current row, the row boxes and their spinners.
#include "app/core/AppState.h"
#include "app/editors/common/Try.h"
#include "app/editors/space/frmSpace.h"
#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "app/input/Lists.h"
#include "app/input/UnitServices.h"
#include "platform/items/SpaceData.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace m44::editors {

using namespace forms;

namespace {
constexpr int kKeyUp = 38, kKeyDown = 40;
}  // namespace

// Each box is registered twice: in fields_, keyed by its address, where ValidateBox later finds
// its rule, and with BindNumericField, which gets the same settings. The handlers stored here run
// long after the loops have ended, so they hold the row number by value and reach the form through
// this.
void frmSpace::BindRowFields() {
    auto bind = [this](NumericField f) {
        // The field arrives by value and is copied here, so onFocus, afterLeave and the flags have
        // to be set before bind is called; a later change to the caller's variable would not reach
        // the copies.
        fields_[f.box] = f;
        BindNumericField(s_.input, f);
    };
    auto none = [] { return 0; };
    for (int r = 1; r <= 8; ++r) {
        NumericField gross{
            &(*txtGrossArea)[r], [] { return 1; },
            [this](double v) {
                // The area is written to the current row, not to r, so the ShowWallRow(r) call in
                // onFocus has to come before any value is stored. Otherwise the number would land
                // in the row shown before.
                m_SpaceStruct->WallExposure(m_nCurrentWallRow).SetGrossArea(static_cast<float>(v));
            }};
        gross.onFocus = [this, r] {
            ShowWallRow(r);
            HideSpinner(*UpDown1);
        };
        bind(gross);
        // The quantities write the current row, which the box's focus has made row r.
        auto quantity = [&](TextBox& box, std::function<void(std::int16_t)> set) {
            NumericField q{&box, none, [set](double v) { set(static_cast<std::int16_t>(v)); }};
            q.whole = true;
            q.storeOnLeave = false;
            // Capturing box by reference binds to the text box itself rather than to the lambda's
            // parameter, so the handler stays usable after quantity has returned.
            q.onFocus = [this, r, &box] {
                ShowWallRow(r);
                AttachSpinner(box);
            };
            q.afterLeave = [&box] {
                box.SetSelStart(0);
                box.SetSelLength(0);
            };
            bind(q);
            box.OnKeyDown.Connect([this](int& key, int) { StepSpinnerByKey(*UpDown1, key); });
        };
        quantity((*txtWindowQty1)[r], [this](std::int16_t v) {
            m_SpaceStruct->WallExposure(m_nCurrentWallRow).SetWindowQuantity(v, 1);
        });
        quantity((*txtWindowQty2)[r], [this](std::int16_t v) {
            m_SpaceStruct->WallExposure(m_nCurrentWallRow).SetWindowQuantity(v, 2);
        });
        quantity((*txtDoorQty)[r], [this](std::int16_t v) {
            m_SpaceStruct->WallExposure(m_nCurrentWallRow).SetDoorQuantity(v);
        });
    }
    for (int r = 1; r <= 4; ++r) {
        NumericField area{&(*txtRoofArea)[r], [] { return 1; },
                          [this, r](double v) {
                              // Unlike the wall setters, the roof setters address row r directly
                              // and do not depend on which roof row is current.
                              m_SpaceStruct->RoofExposure(r).SetGrossArea(static_cast<float>(v));
                          }};
        area.onFocus = [this, r] {
            ShowRoofRow(r);
            HideSpinner(*UpDown2);
        };
        bind(area);
        TextBox& slope = (*txtSlope)[r];
        NumericField sf{&slope, none, [this, r](double v) {
                            m_SpaceStruct->RoofExposure(r).SetSlope(static_cast<std::int16_t>(v));
                        }};
        sf.whole = true;
        sf.keepNonNumber = true;
        sf.storeOnLeave = false;
        sf.onFocus = [this, r, &slope] {
            ShowRoofRow(r);
            AttachSpinner(slope);
            // UpDown2 serves both the slope and the skylight quantity boxes, so each one's focus
            // sets its own limits: 5 to 85 here, 0 to 9999 for the quantity.
            UpDown2->Min(5).Max(85);
        };
        sf.afterLeave = [&slope] {
            slope.SetSelStart(0);
            slope.SetSelLength(0);
        };
        bind(sf);
        TextBox& sky = (*txtSkylightQty)[r];
        NumericField kf{
            &sky, none, [this, r](double v) {
                m_SpaceStruct->RoofExposure(r).SetSkylightQuantity(static_cast<std::int16_t>(v));
            }};
        kf.whole = true;
        kf.keepNonNumber = true;
        kf.storeOnLeave = false;
        kf.onFocus = [this, r, &sky] {
            ShowRoofRow(r);
            // The limits are set first because AttachSpinner takes over the box's number only if
            // it lies within them. With the slope's maximum of 85 still in force, a quantity of
            // 120 would not reach the spinner.
            UpDown2->Min(0).Max(9999);
            AttachSpinner(sky);
        };
        kf.afterLeave = [&sky] {
            sky.SetSelStart(0);
            sky.SetSelLength(0);
        };
        bind(kf);
        for (TextBox* b : {&slope, &sky})
            b->OnKeyDown.Connect([this](int& key, int) { StepSpinnerByKey(*UpDown2, key); });
    }
}

// Hiding also forgets the attached box: slot 0 of spinnerBox_ belongs to UpDown1 and slot 1 to
// UpDown2. With the slot empty, StepSpinnerByKey has no text to read or overwrite.
void frmSpace::HideSpinner(UpDown& spinner) {
    spinner.SetVisible(false);
    if (&spinner == UpDown1) spinnerBox_[0] = nullptr;
    if (&spinner == UpDown2) spinnerBox_[1] = nullptr;
}

// The spinner is chosen by the selected tab, not by the box: tab 2 uses UpDown1, tab 3 uses
// UpDown2, and on another tab nothing happens. The box passed in must therefore lie on the tab now
// showing.
void frmSpace::AttachSpinner(TextBox& box) {
    UpDown* spinner = SSTab1->Tab() == 2 ? UpDown1 : SSTab1->Tab() == 3 ? UpDown2 : nullptr;
    if (!spinner) return;
    Try([&] {
        spinner->SetTop(box.Top());
        // This lines up the right edges. A box at 1000 that is 600 wide, with a spinner 240 wide,
        // puts the spinner at 1360, so both end at 1600.
        spinner->SetLeft(box.Left() + box.Width() - spinner->Width());
    });
    Try([&] {
        spinner->Buddy(box);
        // The slot is filled after Buddy has returned; if that call throws, the slot keeps its
        // earlier entry.
        spinnerBox_[spinner == UpDown1 ? 0 : 1] = &box;
    });
    spinner->SetVisible(true);
    Try([&] {
        const double n = app::ParseNumber(box.Text());
        // The spinner starts from the number in the box, rounded to a whole one: 12.4 gives 12. A
        // number outside the limits leaves the spinner's value as it was.
        if (n >= spinner->Min() && n <= spinner->Max())
            spinner->Value(static_cast<int>(Round(n, 0)));
    });
}

// An arrow key moves the value by one within the limits and writes the result to the attached box.
// With limits 0 to 9999 and "12" in the box, Up first sets the spinner to 12, then both become 13.
// If the limits are 5 to 85, the value is 40 and the user typed 90, the 90 is not taken over, so
// Up gives 41 and replaces the typed text.
void frmSpace::StepSpinnerByKey(UpDown& spinner, int& keyCode) {
    if (keyCode != kKeyUp && keyCode != kKeyDown) return;
    Try([&] {
        // The spinner follows what was typed into its box since it was attached, as a
        // buddy kept in step does; a number outside its bounds leaves its value.
        if (TextBox* buddy = spinnerBox_[&spinner == UpDown1 ? 0 : 1]) {
            const double n = app::ParseNumber(buddy->Text());
            if (n >= spinner.Min() && n <= spinner.Max())
                spinner.Value(static_cast<int>(Round(n, 0)));
        }
        const int v = spinner.Value();
        int next = v;
        if (keyCode == kKeyUp && v < spinner.Max()) next = v + 1;
        if (keyCode == kKeyDown && v > spinner.Min()) next = v - 1;
        if (next != v) {
            spinner.Value(next);
            // The spinner keeps its buddy's text equal to its value.
            TextBox* buddy = spinnerBox_[&spinner == UpDown1 ? 0 : 1];
            if (buddy) buddy->Text(std::to_string(next));
        }
    });
    // The key code goes back to the caller as zero through the reference, even when the value
    // stood at a limit and nothing moved. Other keys returned above with their code unchanged.
    keyCode = 0;
}

// Handles a choice in the exposure list of wall row i. m_nWallExposure still holds the list index
// from before the click, and comparing it with the new index tells a new row, a removed row and a
// changed exposure apart. With g_bEventsEnabled off, the boxes and the remembered index are
// brought up to date and the method returns before it reaches the row's setters.
void frmSpace::WallExposureClick(int i) {
    ComboBox& combo = (*cmbExposure)[i];
    const int L = combo.ListIndex();
    if (L == -1) return;
    const int wasL = m_nWallExposure[static_cast<size_t>(i)];
    const bool switched = s_.input.g_bEventsEnabled && wasL != L;
    // The row is saved under its old list index before anything below changes it. If row 3 goes
    // from index 2 to 5 and back to 2, the first click saves {3, 2}, and the second saves {3, 5}
    // and copies {3, 2} back.
    if (switched) Try([&] { keptWallRows_[{i, wasL}] = m_SpaceStruct->WallExposure(i); });
    TextBox* boxes[] = {&(*txtGrossArea)[i], &(*txtWindowQty1)[i], &(*txtWindowQty2)[i],
                        &(*txtDoorQty)[i]};
    auto& rows = *m_SpaceStruct;
    if (L == 0) {
        for (TextBox* b : boxes) {
            Try([&] { b->Text(""); });
            b->SetEnabled(false);
            b->SetBackColor(vbButtonFace);
        }
        // These lists are shared by all wall rows and may still be red from ValidateWallRows. A
        // row without an exposure needs no types, so the marks are taken off.
        for (ComboBox* c : {cmbWallType, cmbWindowType1, cmbWindowType2, cmbShadeType1,
                            cmbShadeType2, cmbDoorType})
            c->SetBackColor(vbWhite);
    } else {
        for (TextBox* b : boxes) {
            b->SetEnabled(true);
            b->SetBackColor(vbWhite);
        }
        if (!s_.input.g_bEventsEnabled) {
            m_nWallExposure[static_cast<size_t>(i)] = static_cast<std::int16_t>(L);
            return;
        }
        // An old index of 0 means the row is just coming into use, so its boxes start at zero and
        // missing types are filled in. The test needs the previous index, which is why
        // m_nWallExposure is updated further down and not at the start.
        if (m_nWallExposure[static_cast<size_t>(i)] == 0) {
            for (TextBox* b : boxes) Try([&] { b->Text("0"); });
            Try([&] {
                auto& row = rows.WallExposure(i);
                if (i == 1) {
                    if (row.WallType() == 0) row.SetWallType(app::GetFirstItemIndex(s_.input, 9));
                    // The first window type decides for both columns: if it is 0, the window and
                    // shade types of column 2 are replaced as well, whatever they held.
                    if (row.WindowType(1) == 0) {
                        const std::int16_t window = app::GetFirstItemIndex(s_.input, 11);
                        const std::int16_t shade = app::GetFirstItemIndex(s_.input, 13);
                        row.SetWindowType(window, 1);
                        row.SetWindowType(window, 2);
                        row.SetShadeType(shade, 1);
                        row.SetShadeType(shade, 2);
                    }
                } else {
                    // A later row takes its missing types from the row directly above, whether or
                    // not that row has an exposure. If the type above is 0, it stays 0 here too,
                    // and ValidateWallRows will ask for a wall type.
                    const auto& above = rows.WallExposure(i - 1);
                    if (row.WallType() == 0) row.SetWallType(above.WallType());
                    if (row.WindowType(1) == 0)
                        for (int c = 1; c <= 2; ++c) {
                            row.SetWindowType(above.WindowType(c), c);
                            row.SetShadeType(above.ShadeType(c), c);
                        }
                }
            });
        }
    }
    m_nWallExposure[static_cast<size_t>(i)] = static_cast<std::int16_t>(combo.ListIndex());
    if (!s_.input.g_bEventsEnabled) return;
    Try([&] { rows.WallExposure(i).SetExposure(static_cast<std::int16_t>(L)); });
    // The saved copy replaces the whole row, including the defaults and the exposure just written,
    // so it has to come after them. ShowWallRow follows so that it works on the restored row.
    if (switched)
        if (auto kept = keptWallRows_.find({i, L}); kept != keptWallRows_.end())
            Try([&] { rows.WallExposure(i) = kept->second; });
    ShowWallRow(i);
    // One row still in use is enough to leave the infiltration alone.
    for (int r = 1; r <= 8; ++r)
        if (m_nWallExposure[static_cast<size_t>(r)] != 0) return;
    // No wall row is left: a rate per wall area would mean nothing.
    auto& inf = rows.Infiltration();
    // The three rates are tested one by one. If cooling is given per wall area and heating as
    // plain airflow, cooling becomes an airflow of 0 and heating keeps its value. The old number
    // is dropped because it was a rate per area, not an airflow.
    Try([&] {
        if (inf.CoolingUnits() == InfiltrationSpec::AirflowPerWallArea) {
            inf.SetCoolingUnits(m44::InfiltrationSpec::Airflow);
            inf.SetCoolingValue(0);
            Status("Infiltration set to zero (you removed all exposures)");
        }
        if (inf.HeatingUnits() == InfiltrationSpec::AirflowPerWallArea) {
            inf.SetHeatingUnits(m44::InfiltrationSpec::Airflow);
            inf.SetHeatingValue(0);
            Status("Infiltration set to zero (you removed all exposures)");
        }
        if (inf.TypicalUnits() == InfiltrationSpec::AirflowPerWallArea) {
            inf.SetTypicalUnits(m44::InfiltrationSpec::Airflow);
            inf.SetTypicalValue(0);
            Status("Infiltration set to zero (you removed all exposures)");
        }
    });
}

// Follows the same steps as WallExposureClick for roof rows 1 to 4: save the row under its old
// index, set up the boxes, fill in defaults, store the exposure, restore a saved copy. What
// differs is the slope, which a horizontal roof does not have.
void frmSpace::RoofExposureClick(int i) {
    ComboBox& combo = (*cmbRoofExposure)[i];
    const int L = combo.ListIndex();
    if (L == -1) return;
    const int wasL = m_nRoofExposure[static_cast<size_t>(i)];
    const bool switched = s_.input.g_bEventsEnabled && wasL != L;
    if (switched) Try([&] { keptRoofRows_[{i, wasL}] = m_SpaceStruct->RoofExposure(i); });
    TextBox& area = (*txtRoofArea)[i];
    TextBox& slope = (*txtSlope)[i];
    TextBox& sky = (*txtSkylightQty)[i];
    auto& rows = *m_SpaceStruct;
    // For a horizontal roof the stored slope is set to 0 as well as the text being emptied. That 0
    // is what the slope code further down recognises when the row is given a sloped exposure
    // again.
    auto disableSlope = [&] {
        Try([&] { slope.Text(""); });
        Try([&] { rows.RoofExposure(i).SetSlope(0); });
        slope.SetEnabled(false);
        slope.SetBackColor(vbButtonFace);
    };
    if (L == 0) {
        for (TextBox* b : {&area, &slope, &sky}) {
            Try([&] { b->Text(""); });
            b->SetEnabled(false);
            b->SetBackColor(vbButtonFace);
        }
        cmbRoofType->SetBackColor(vbWhite);
        cmbSkylightType->SetBackColor(vbWhite);
    } else {
        for (TextBox* b : {&area, &sky}) {
            b->SetEnabled(true);
            b->SetBackColor(vbWhite);
        }
        const bool horizontal = combo.Text() == "H";
        if (m_nRoofExposure[static_cast<size_t>(i)] == 0) {
            // A new roof row is offered the floor area as its area.
            Try([&] { area.Text(txtFloorArea->Text()); });
            Try([&] { sky.Text("0"); });
            if (horizontal) {
                disableSlope();
            } else {
                Try([&] { slope.Text("5"); });
                slope.SetEnabled(true);
                slope.SetBackColor(vbWhite);
            }
            Try([&] {
                auto& row = rows.RoofExposure(i);
                // Row 1 gets a roof type from the list and keeps its skylight type. A later row
                // copies both from the row above, but only if its own roof type is 0. A missing
                // skylight type is acceptable while the skylight quantity is 0.
                if (i == 1) {
                    if (row.RoofType() == 0) row.SetRoofType(app::GetFirstItemIndex(s_.input, 10));
                } else if (row.RoofType() == 0) {
                    const auto& above = rows.RoofExposure(i - 1);
                    row.SetRoofType(above.RoofType());
                    row.SetSkylightType(above.SkylightType());
                }
            });
        }
        // This also covers a row that was already in use, which the block above skips. Going from
        // horizontal to sloped finds a stored slope of 0 and shows 5; a stored slope of 30 is
        // shown as 30.
        if (horizontal) {
            disableSlope();
        } else {
            slope.SetEnabled(true);
            slope.SetBackColor(vbWhite);
            Try([&] {
                const std::int16_t s = rows.RoofExposure(i).Slope();
                slope.Text(s != 0 ? std::to_string(s) : std::string("5"));
            });
        }
    }
    m_nRoofExposure[static_cast<size_t>(i)] = static_cast<std::int16_t>(combo.ListIndex());
    if (!s_.input.g_bEventsEnabled) return;
    // The exposure stored in the row is the list item's data, whereas m_nRoofExposure and the keys
    // of keptRoofRows_ use the item's position in the list. The two must not be mixed up.
    Try([&] { rows.RoofExposure(i).SetExposure(static_cast<std::int16_t>(combo.ItemData(L))); });
    // The row as it was when this exposure was left, for a switch and back.
    if (switched)
        if (auto kept = keptRoofRows_.find({i, L}); kept != keptRoofRows_.end())
            Try([&] { rows.RoofExposure(i) = kept->second; });
    ShowRoofRow(i);
}

void frmSpace::TypeComboClick(ComboBox& combo) {
    if (!s_.input.g_bEventsEnabled) return;
    const int i = combo.ListIndex();
    if (i < 0) return;
    // The column is noted before the test for -1 below, so it is also up to date when the click
    // opens a child editor.
    if (&combo == cmbWindowType1 || &combo == cmbShadeType1) m_nWindowColumn = 1;
    if (&combo == cmbWindowType2 || &combo == cmbShadeType2) m_nWindowColumn = 2;
    const long data = combo.ItemData(i);
    // An item whose data is -1 opens an editor and is not a type. Returning here keeps -1 out of
    // the row. Both window lists and the skylight list share the last prefix, since skylights are
    // window items.
    if (data == -1) {
        const char* prefix = &combo == cmbWallType                                ? "Wall"
                             : &combo == cmbDoorType                              ? "Door"
                             : &combo == cmbRoofType                              ? "Roof"
                             : &combo == cmbShadeType1 || &combo == cmbShadeType2 ? "Shad"
                                                                                  : "Wind";
        Try([&] { OpenChildEditor(s_, prefix, *this, 0); });
        return;
    }
    Try([&] {
        const auto v = static_cast<std::int16_t>(data);
        // The two roof lists write to the current roof row and return; the remaining lists belong
        // to the current wall row, which is kept separately.
        if (&combo == cmbRoofType) {
            m_SpaceStruct->RoofExposure(m_nCurrentRoofRow).SetRoofType(v);
            return;
        }
        if (&combo == cmbSkylightType) {
            m_SpaceStruct->RoofExposure(m_nCurrentRoofRow).SetSkylightType(v);
            return;
        }
        auto& row = m_SpaceStruct->WallExposure(m_nCurrentWallRow);
        if (&combo == cmbWallType) row.SetWallType(v);
        if (&combo == cmbWindowType1) row.SetWindowType(v, 1);
        if (&combo == cmbWindowType2) row.SetWindowType(v, 2);
        if (&combo == cmbShadeType1) row.SetShadeType(v, 1);
        if (&combo == cmbShadeType2) row.SetShadeType(v, 2);
        if (&combo == cmbDoorType) row.SetDoorType(v);
    });
}

}  // namespace m44::editors
