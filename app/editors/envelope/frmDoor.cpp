// The door editor's controls, fields and validation pass.
#include "app/editors/envelope/frmDoor.h"

#include "app/core/AppState.h"
#include "app/editors/common/NumericField.h"
#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "app/input/TxtVal.h"
#include "app/input/UnitServices.h"
#include "platform/items/DoorData.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::editors {

using namespace forms;
using items::DoorData;

namespace {
// Runs the door form: the constructor builds the controls, then ties each numeric box to a tag and
// a setter. Typed values go into m_DoorStruct, a clone of the item held in object_, so the item
// itself stays as it was until SaveItem puts a fresh clone of the copy in its place. The fill goes
// the other way, from object_ to the boxes. The glass area is checked against the gross area when
// either box is left and again in CheckBetweenFields.
const ElementKind kDoorKind{
    "frmDoor",
    "Door Properties - [",
    12,
    "Door",
    "Failed to load the Door",
    "Could not save the Door.\r\nThe most likely reason for this type of failure is a name "
    "conflict with an existing door. Try changing its name.",
    kDoorValidationErrors,
    "Giving up on saving this Door",
    106000};
}  // namespace

// BindFields dereferences the box pointers that DeclareControls sets, so the controls have to come
// first.
frmDoor::frmDoor(qzt::AppState& s) : ElementEditor(s, kDoorKind) {
    DeclareControls();
    BindFields();
    WireFrame();
}

// Defined here because deleting m_DoorStruct needs the complete DoorData, which the header only
// forward-declares.
frmDoor::~frmDoor() = default;

// The static_cast relies on AcceptObject having let in nothing but a DoorData. SaveItem replaces
// object_, so a pointer taken before a save must not be used after it.
DoorData* frmDoor::DataObject() const { return static_cast<DoorData*>(object_.get()); }

void frmDoor::DeclareControls() {
    Caption("Door Properties").ClientSize(5280, 4560).BorderStyle(3);
    auto& details = Add<Frame>("fraDoor", 120, 60, 5040, 3840).Caption("Door Details");
    DeclareNameBox(&details, 240, 2520, 300, 2280, "&Name:");
    auto& sqft = AddArray<Label>("lblSqFt");
    auto& uunit = AddArray<Label>("lblBTUHrSqftF");
    // Adds a label and its box as a pair. The label's name drops the first three letters of the
    // box's name, so txtGrossArea gets lblGrossArea; a box name therefore needs a three-letter
    // prefix.
    auto row = [&](Control& in, const char* label, const char* name, int top) -> TextBox& {
        Add<Label>(std::string("lbl") + (name + 3), 240, top + 30, 2220, 255).In(in).Caption(label);
        return Add<TextBox>(name, 2520, top, 1080, 285).In(in);
    };
    txtGrossArea = &row(details, "Gross &Area:", "txtGrossArea", 720);
    sqft.Add(0, 3660, 750, 1200, 255).In(details);
    txtOpaqueUValue = &row(details, "Door &U-Value:", "txtOpaqueUValue", 1140);
    uunit.Add(0, 3660, 1170, 1300, 255).In(details);
    // The tops start again at 300 below, because the rows that follow are placed inside this frame
    // and no longer in the outer one.
    auto& glass =
        Add<Frame>("fraGlass", 120, 1620, 4800, 2040).In(details).Caption("Glass Details");
    txtGlassArea = &row(glass, "Glass A&rea:", "txtGlassArea", 300);
    sqft.Add(1, 3660, 330, 1080, 255).In(glass);
    txtGlassUValue = &row(glass, "Glass U-&Value:", "txtGlassUValue", 720);
    uunit.Add(1, 3660, 750, 1100, 255).In(glass);
    txtShadeCoefficient = &row(glass, "Glass &Shade Coefficient:", "txtShadeCoefficient", 1140);
    chkShadedAllDay = &Add<CheckBox>("chkShadedAllDay", 240, 1560, 2640, 255).In(glass);
    chkShadedAllDay->Caption("Glass Shaded All Da&y:").Alignment(1);
    DeclareButtons(1260, 4020, false);
}

void frmDoor::BindFields() {
    const items::Schema& sc = DoorData::TheSchema();
    txtGrossArea->Tag(FieldTag(sc, DoorData::fGrossArea, "######0.0"));
    txtOpaqueUValue->Tag(FieldTag(sc, DoorData::fDoorUValue, "#0.000"));
    txtGlassArea->Tag(FieldTag(sc, DoorData::fGlassArea, "######0.0"));
    txtGlassUValue->Tag(FieldTag(sc, DoorData::fGlassUValue, "#0.000"));
    txtShadeCoefficient->Tag(FieldTag(sc, DoorData::fGlassShadeCoefficient, "0.000"));
    using Setter = void (*)(DoorData&, float);
    auto store = [this](Setter set) {
        // m_DoorStruct is looked up when a value is stored, not when the box is bound: in the
        // constructor the copy does not exist yet, and MakeWorkingCopy may replace it later.
        return [this, set](double v) { set(*m_DoorStruct, static_cast<float>(v)); };
    };
    // Leaving either area checks the glass against the gross area once its own range passed.
    auto recheck = [this](bool passed) {
        if (passed) CheckGlassAgainstGross();
    };
    BindTagField({txtGrossArea,
                  FieldUnit(sc, DoorData::fGrossArea),
                  store([](DoorData& d, float v) { d.SetGrossArea(v); }),
                  true,
                  recheck,
                  {}});
    BindTagField({txtOpaqueUValue,
                  FieldUnit(sc, DoorData::fDoorUValue),
                  store([](DoorData& d, float v) { d.SetDoorUValue(v); }),
                  true,
                  {},
                  {}});
    TagField glassArea{txtGlassArea,
                       FieldUnit(sc, DoorData::fGlassArea),
                       store([](DoorData& d, float v) { d.SetGlassArea(v); }),
                       true,
                       recheck,
                       {}};
    // The upper bound is the gross area box's text as it stands.
    glassArea.showRange = [this] {
        double max = 0, min = 0;
        // ParseTag yields both ends of the tag's range, but only the minimum is shown. With 20.0
        // in the gross area box the status line begins with Maximum: 20.0, whatever maximum the
        // tag carries.
        in_.TxtVal().ParseTag(txtGlassArea->Tag(), max, min, 1);
        Status("Maximum: " + txtGrossArea->Text() +
               ", Minimum: " + Format(min, app::GetTagFormat(*txtGlassArea)));
    };
    BindTagField(glassArea);
    BindTagField({txtGlassUValue,
                  FieldUnit(sc, DoorData::fGlassUValue),
                  store([](DoorData& d, float v) { d.SetGlassUValue(v); }),
                  true,
                  {},
                  {}});
    BindTagField({txtShadeCoefficient,
                  0,
                  store([](DoorData& d, float v) { d.SetGlassShadeCoefficient(v); }),
                  true,
                  {},
                  {}});
    chkShadedAllDay->OnClick.Connect([this] {
        // Until MakeWorkingCopy has run there is no copy to write to, and the click is dropped.
        if (m_DoorStruct)
            m_DoorStruct->SetGlassShadedAllDay(chkShadedAllDay->Value() != vbUnchecked);
    });
}

bool frmDoor::CheckGlassAgainstGross() {
    return in_.TxtVal().ValidateSpecialRange(*txtGlassArea, *txtGrossArea, 6, 1);
}

// Ownership moves only on success. A null pointer or another item type fails the dynamic_cast, and
// the caller then still owns its object.
bool frmDoor::AcceptObject(std::unique_ptr<items::InputDataObject>& object) {
    if (!dynamic_cast<DoorData*>(object.get())) return false;
    object_ = std::move(object);
    return true;
}

// Needs an accepted object, since it clones DataObject() without a check.
void frmDoor::MakeWorkingCopy() {
    m_DoorStruct = DataObject()->Clone();
    ConnectEvents(*m_DoorStruct);
}

void frmDoor::LoadControls() {
    if (!DataReady()) return;
    MousePointerScope busy(s_.host.Screen());
    // Events stay off during the fill. They are switched on again after the catch, so a
    // RuntimeError halfway leaves the remaining boxes unfilled but the form still reacting.
    in_.g_bEventsEnabled = false;
    try {
        const DoorData& d = *DataObject();
        txtName->Text(Trim(d.Name()));
        app::ShowValue(in_, *txtGrossArea, d.GrossArea(), 1);
        app::ShowValue(in_, *txtOpaqueUValue, d.DoorUValue(), 44);
        app::ShowValue(in_, *txtGlassArea, d.GlassArea(), 1);
        app::ShowValue(in_, *txtGlassUValue, d.GlassUValue(), 44);
        app::ShowValue(in_, *txtShadeCoefficient, d.GlassShadeCoefficient(), 0);
        chkShadedAllDay->Value(d.GlassShadedAllDay() ? vbChecked : vbUnchecked);
    } catch (const RuntimeError&) {
    }
    in_.g_bEventsEnabled = true;
}

// The glass within the gross area; the boxes' own ranges and the name are their rules.
bool frmDoor::CheckBetweenFields() {
    const bool ok = CheckGlassAgainstGross();
    // The displayed numbers are compared, both areas being shown with the same unit code. Glass
    // 25.0 in a gross area of 20.0 fails, while 20.0 in 20.0 passes.
    return ok && app::ParseNumber(txtGlassArea->Text()) <= app::ParseNumber(txtGrossArea->Text());
}

// Saves a second clone, so that m_DoorStruct remains a separate object the user can go on editing
// if the save fails. Returns 0 when saved and 1 when not.
int frmDoor::SaveItem() {
    auto copy = m_DoorStruct->Clone();
    ConnectEvents(*copy);
    object_ = std::move(copy);
    return DataObject()->Save() ? 0 : 1;
}

void frmDoor::TellOpener(IChildEditorCallbacks& opener, const std::string& name,
                         std::int16_t index) {
    opener.DoorDone(name, index);
}

void frmDoor::StoreName(const std::string& text) { m_DoorStruct->SetName(text); }

// Before the working copy exists the name comes from the item itself; afterwards it follows what
// StoreName has put into the copy.
std::string frmDoor::CaptionName() const {
    return m_DoorStruct ? m_DoorStruct->Name() : DataObject()->Name();
}

}  // namespace m44::editors
