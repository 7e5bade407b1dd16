// The external shade editor's controls, fields and validation pass.
#include "app/editors/envelope/frmShade.h"

#include <array>

#include "app/core/AppState.h"
#include "app/editors/common/NumericField.h"
#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "app/input/TxtVal.h"
#include "platform/items/ShadeData.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::editors {

using namespace forms;
using items::ShadeData;

namespace {
// Runs the shade form from one table, kLengths, whose entries tie a box to its label, schema
// field, getter and setter. DeclareControls walks the table to build and bind the boxes, and
// LoadControls walks it again to fill them from the item in object_. Typed lengths go into the
// clone m_ShadeStruct, and SaveItem puts a clone of that back into object_ before saving.
const ElementKind kShadeKind{
    "frmShade",
    "Shading Geometry Properties - [",
    13,
    "Shad",
    "Failed to load the Shade",
    "Could not save the Shading Geometry.\r\nThe most likely reason for this type of failure is "
    "a name conflict with an existing shading geometry. Try changing its name.",
    kElementValidationErrors,
    "Giving up on saving this Shade",
    107000};

// One length: its box, label, member and the order the fill shows it in.
struct Length {
    // A pointer to the form's member, not to a box: the table is shared by all instances of the
    // form, and each applies it to itself with this->*.
    TextBox* frmShade::*box;
    const char* name;
    const char* label;
    // Index into the ShadeData schema, from which the box's tag and unit are taken.
    int field;
    float (*get)(const ShadeData&);
    void (*set)(ShadeData&, float);
};

// F must exist in ShadeData in three forms: RevealDepth gives the field fRevealDepth, the getter
// RevealDepth() and the setter SetRevealDepth(v). Box serves both as the member and, turned into
// text, as the control's name.
#define M44_SHADE_LENGTH(Box, Label, F)                                   \
    {                                                                     \
        &frmShade::Box, #Box, Label, ShadeData::f##F,                     \
            [](const ShadeData& d) { return static_cast<float>(d.F()); }, \
            [](ShadeData& d, float v) { d.Set##F(v); }                    \
    }

// In the fill's order.
const std::array<Length, 11> kLengths{{
    M44_SHADE_LENGTH(txtRevealDepth, "Reveal &Depth:", RevealDepth),
    M44_SHADE_LENGTH(txtProjectionFromSurface, "&Projection from surface:", OverhangProjection),
    M44_SHADE_LENGTH(txtHeightAboveWindow, "Hei&ght above window:", OverhangHeight),
    M44_SHADE_LENGTH(txtExtPastRHSideOfWindow,
                     "Ext. past &RH side of window:", OverhangExtensionRight),
    M44_SHADE_LENGTH(txtExtPastLHSideOfWindow,
                     "Ext. past &LH side of window:", OverhangExtensionLeft),
    M44_SHADE_LENGTH(txtRFDistFromEdgeOfWindow, "Dist. fr&om edge of window:", RightFinSeparation),
    M44_SHADE_LENGTH(txtRFProjectionFromSurface, "Projection from s&urface:", RightFinProjection),
    M44_SHADE_LENGTH(txtRFHeightAboveWindow, "Height above w&indow:", RightFinHeight),
    M44_SHADE_LENGTH(txtLFDistFromEdgeOfWindow, "Dist. from &edge of window:", LeftFinSeparation),
    M44_SHADE_LENGTH(txtLFProjectionFromSurface, "Projection from &surface:", LeftFinProjection),
    M44_SHADE_LENGTH(txtLFHeightAboveWindow, "Height above &window:", LeftFinHeight),
}};
#undef M44_SHADE_LENGTH
}  // namespace

// There is no separate binding step here, as DeclareControls binds each box while creating it.
frmShade::frmShade(qzt::AppState& s) : ElementEditor(s, kShadeKind) {
    DeclareControls();
    WireFrame();
}

frmShade::~frmShade() = default;

ShadeData* frmShade::DataObject() const { return static_cast<ShadeData*>(object_.get()); }

void frmShade::DeclareControls() {
    Caption("Shading Geometry Properties").ClientSize(9000, 4320).BorderStyle(3);
    auto& top = Add<Frame>("fraGeneral", 120, 60, 4320, 1800);
    DeclareNameBox(&top, 120, 1500, 300, 2640, "&Name:");
    auto& over = Add<Frame>("fraOverhang", 4560, 60, 4320, 1800).Caption("Overhang");
    auto& left = Add<Frame>("fraLeftFin", 120, 1920, 4320, 1560).Caption("Left Fin");
    auto& right = Add<Frame>("fraRightFin", 4560, 1920, 4320, 1560).Caption("Right Fin");
    auto& inch = AddArray<Label>("lblInch");
    const items::Schema& sc = ShadeData::TheSchema();
    // Rows within their frames, in the fill's order of kLengths.
    struct Place {
        Frame* frame;
        int top;
    };
    // Paired with kLengths by index, so the two must be changed together. Index 5 is
    // txtRFDistFromEdgeOfWindow and goes to the bottom row of the right fin at 1020, while indexes
    // 6 and 7 sit above it at 300 and 660: the fill's order is not the order on screen.
    const Place places[11] = {{&top, 720},   {&over, 300},   {&over, 660},  {&over, 1020},
                              {&over, 1380}, {&right, 1020}, {&right, 300}, {&right, 660},
                              {&left, 1020}, {&left, 300},   {&left, 660}};
    for (size_t i = 0; i < kLengths.size(); ++i) {
        const Length& l = kLengths[i];
        const Place& p = places[i];
        // Skipping three letters turns txtRevealDepth into lblRevealDepth.
        Add<Label>(std::string("lbl") + (l.name + 3), 120, p.top + 30, 2460, 255)
            .In(*p.frame)
            .Caption(l.label);
        TextBox& box = Add<TextBox>(l.name, 2640, p.top, 960, 285).In(*p.frame);
        box.Tag(FieldTag(sc, l.field, "#####0.0"));
        // Sets the form's own pointer, such as txtRevealDepth, which LoadControls later
        // dereferences for every entry of the table.
        this->*l.box = &box;
        inch.Add(static_cast<int>(i), 3660, p.top + 30, 600, 255).In(*p.frame);
        // The lambda below keeps the setter and this, and finds m_ShadeStruct only when a value
        // arrives, because no copy exists while the form is being constructed.
        const auto set = l.set;
        BindTagField({&box,
                      FieldUnit(sc, l.field),
                      [this, set](double v) { set(*m_ShadeStruct, static_cast<float>(v)); },
                      true,
                      {},
                      {}});
    }
    DeclareButtons(4560, 3720, false);
}

// A null or differently typed object is refused and stays with the caller; this check is what the
// static_cast in DataObject depends on.
bool frmShade::AcceptObject(std::unique_ptr<items::InputDataObject>& object) {
    if (!dynamic_cast<ShadeData*>(object.get())) return false;
    object_ = std::move(object);
    return true;
}

// Separates editing from the item: the setters bound above dereference m_ShadeStruct unchecked, so
// this has to run before a box stores a value.
void frmShade::MakeWorkingCopy() {
    m_ShadeStruct = DataObject()->Clone();
    ConnectEvents(*m_ShadeStruct);
}

void frmShade::LoadControls() {
    if (!DataReady()) return;
    MousePointerScope busy(s_.host.Screen());
    in_.g_bEventsEnabled = false;
    try {
        const ShadeData& d = *DataObject();
        txtName->Text(Trim(d.Name()));
        // A RuntimeError at one length ends the loop, leaving the later boxes of the table as they
        // were; events are switched on again all the same.
        for (const Length& l : kLengths) app::ShowValue(in_, *(this->*l.box), l.get(d), 18);
    } catch (const RuntimeError&) {
    }
    in_.g_bEventsEnabled = true;
}

// Clones the copy again instead of moving it, so m_ShadeStruct is still there for editing after a
// failed save. The result is 0 for saved and 1 for not saved.
int frmShade::SaveItem() {
    auto copy = m_ShadeStruct->Clone();
    ConnectEvents(*copy);
    object_ = std::move(copy);
    return DataObject()->Save() ? 0 : 1;
}

void frmShade::TellOpener(IChildEditorCallbacks& opener, const std::string& name,
                          std::int16_t index) {
    opener.ShadeDone(name, index);
}

// Blanks around the name are removed before it is stored, matching the trimmed name that the fill
// shows.
void frmShade::StoreName(const std::string& text) { m_ShadeStruct->SetName(Trim(text)); }

// Takes the item's name as long as no working copy has been made.
std::string frmShade::CaptionName() const {
    return m_ShadeStruct ? m_ShadeStruct->Name() : DataObject()->Name();
}

}  // namespace m44::editors
