// The window editor's controls, library lists, input modes and validation pass.
#include "app/editors/envelope/frmWindow.h"

#include "app/core/AppState.h"
#include "app/editors/common/Try.h"
#include "app/editors/envelope/frmShade.h"
#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "app/input/TxtVal.h"
#include "app/input/UnitServices.h"
#include "platform/items/WindowData.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::editors {

using namespace forms;
using items::WindowData;

namespace {
// Runs the window form in two modes: simple input, where the overall U-value and shade coefficient
// are typed, and detailed input, where the item computes them from frame, shade, gap and glass.
// There is no working copy, so boxes and lists write straight into DataObject(). LoadControls
// fills everything with m_bControlsReady false, and ApplyInputMode then sets up the mode. After
// that a valid size or a list choice in detailed input leads through RecalcOverallValues to
// ShowOverallValues.
const ElementKind kWindowKind{
    "frmWindow",
    "Window Properties - [",
    11,
    "Wind",
    "Failed to load the Window",
    "Could not save the Window.\r\nThe most likely reason for this type of failure is a name "
    "conflict with an existing window. Try changing its name.",
    kElementValidationErrors,
    "Giving up on saving this Window",
    105000};

// The size boxes accept 0.6 ft and more, narrower than the item's own bound.
constexpr const char* kSizeTag = ".6,1000/###0.00";
// A tag holds minimum, maximum and, after the slash, the display format: here 0.010 to 5.000,
// shown with three decimals.
constexpr const char* kUTag = "0.010,5.000/#0.000";
constexpr const char* kScTag = "0.010,1.100/0.000";
// Nothing stands before the slash, so the tag gives a format without a range. It is used for
// labels, which take no input.
constexpr const char* kPropertyTag = "/0.000";

}  // namespace

// BindFields looks up the boxes and glass lists, so DeclareControls has to run before it.
frmWindow::frmWindow(qzt::AppState& s) : ElementEditor(s, kWindowKind) {
    DeclareControls();
    BindFields();
    WireFrame();
}

frmWindow::~frmWindow() = default;

WindowData* frmWindow::DataObject() const { return static_cast<WindowData*>(object_.get()); }

// Rows count from 0 here, while the item counts its glass layers from 1. A missing control, or one
// that is not a ComboBox, raises errSubscript instead of giving a null reference.
ComboBox& frmWindow::GlassList(int row) const {
    auto* c = dynamic_cast<ComboBox*>(Find("cboGlassType", row));
    if (!c) Raise(errSubscript, {}, "cboGlassType");
    return *c;
}

bool frmWindow::Detailed() const { return chkDetailedInput->Value() == vbChecked; }

void frmWindow::DeclareControls() {
    Caption("Window Properties").ClientSize(7560, 6600).BorderStyle(3);
    auto& details = Add<Frame>("fraWindow", 120, 60, 7320, 2880).Caption("Window Details");
    DeclareNameBox(&details, 240, 2160, 300, 2400, "&Name:");
    chkDetailedInput = &Add<CheckBox>("chkDetailedInput", 4800, 300, 2280, 285).In(details);
    chkDetailedInput->Caption("&Detailed Input:").Alignment(1);
    auto& ft = AddArray<Label>("lblFt");
    // Places the box 60 to the right of its label. For the height that is 240 + 1860 + 60 = 2160,
    // in line with the name box above it.
    auto box = [&](Control& in, const char* label, const char* name, int left, int top,
                   int labelWidth) -> TextBox& {
        Add<Label>(std::string("lbl") + (name + 3), left, top + 30, labelWidth, 255)
            .In(in)
            .Caption(label);
        return Add<TextBox>(name, left + labelWidth + 60, top, 900, 285).In(in);
    };
    txtHeight = &box(details, "H&eight:", "txtHeight", 240, 720, 1860);
    ft.Add(0, 3120, 750, 600, 255).In(details);
    txtWidth = &box(details, "&Width:", "txtWidth", 3840, 720, 1200);
    ft.Add(1, 6060, 750, 600, 255).In(details);
    // Holds the frame and shade lists together, so ApplyInputMode can enable or disable this one
    // container instead of each list.
    auto& pc = Add<PictureBox>("pcFrameShadeContainer", 240, 1140, 6840, 720).In(details);
    pc.BorderStyle(0);
    Add<Label>("lblFrameType", 0, 30, 1860, 255).In(pc).Caption("&Frame Type:");
    cboFrameType = &Add<ComboBox>("cboFrameType", 1920, 0, 4800, 315, vbComboDropDownList).In(pc);
    Add<Label>("lblInternalShade", 0, 420, 1860, 255).In(pc).Caption("&Internal Shade Type:");
    cboInternalShadeType =
        &Add<ComboBox>("cboInternalShadeType", 1920, 390, 4800, 315, vbComboDropDownList).In(pc);
    Add<Label>("lblOverallUValue", 240, 2010, 1860, 255).In(details).Caption("Overall &U-Value:");
    txtOverallUValue = &Add<TextBox>("txtOverallUValue", 2760, 1980, 900, 285).In(details);
    AddArray<Label>("lblBTUHrSqftF").Add(0, 3720, 2010, 1500, 255).In(details);
    Add<Label>("lblOverallShadeCoefficient", 240, 2430, 2460, 255)
        .In(details)
        .Caption("Overall Shade &Coefficient:");
    txtOverallShadeCoefficient =
        &Add<TextBox>("txtOverallShadeCoefficient", 2760, 2400, 900, 285).In(details);

    fcGlassDetails = &Add<Frame>("fcGlassDetails", 120, 3000, 7320, 2940).Caption("&Glass Details");
    auto& grid = Add<PictureBox>("pbGridLike", 120, 300, 7080, 1500).In(*fcGlassDetails);
    grid.BackColor(vbWhite);
    auto& header = AddArray<Label>("pcHeader");
    const int cols[] = {0, 1500, 3540, 4740, 5940};
    const int widths[] = {1440, 1980, 1140, 1140, 1140};
    const char* heads[] = {"Glazing", "Glass Type", "Transmissivity", "Reflectivity",
                           "Absorptivity"};
    for (int c = 0; c < 5; ++c)
        header.Add(c, cols[c], 0, widths[c], 315).In(grid).Caption(heads[c]);
    const char* rows[] = {"Outer Glazing", "Glazing #2", "Glazing #3"};
    auto& glass = AddArray<ComboBox>("cboGlassType");
    auto& tau = AddArray<Label>("lblTransmissivity");
    auto& rho = AddArray<Label>("lblReflectivity");
    auto& alpha = AddArray<Label>("lblAbsorptivity");
    // Rows lie 380 apart, at 360, 740 and 1120. Their captions take header indexes 5 to 7, after
    // the five column heads, which makes the eight that ApplyInputMode colours.
    for (int r = 0; r < 3; ++r) {
        const int top = 360 + r * 380;
        header.Add(5 + r, cols[0], top, widths[0], 315).In(grid).Caption(rows[r]);
        glass.Add(r, cols[1], top, widths[1], 315).In(grid).Style(vbComboDropDownList);
        tau.Add(r, cols[2], top, widths[2], 315).In(grid).Tag(kPropertyTag);
        rho.Add(r, cols[3], top, widths[3], 315).In(grid).Tag(kPropertyTag);
        alpha.Add(r, cols[4], top, widths[4], 315).In(grid).Tag(kPropertyTag);
    }
    Add<Label>("lblGapTypeID", 240, 2010, 1200, 255).In(*fcGlassDetails).Caption("Gap &Type:");
    cboGapTypeID = &Add<ComboBox>("cboGapTypeID", 1500, 1980, 4200, 315, vbComboDropDownList)
                        .In(*fcGlassDetails);
    DeclareButtons(1560, 6120, false);
}

void frmWindow::BindFields() {
    txtHeight->Tag(kSizeTag);
    txtWidth->Tag(kSizeTag);
    txtOverallUValue->Tag(kUTag);
    txtOverallShadeCoefficient->Tag(kScTag);
    using Setter = void (*)(WindowData&, float);
    // The boxes store what they show once the fill is over, also values the editor shows.
    auto store = [this](Setter set) {
        return [this, set](double v) {
            // Without this test the fill would write rounded text back into the item: a width of
            // 3.333 is shown with two decimals as 3.33 and would be stored as 3.33 merely by
            // opening the form.
            if (m_bControlsReady) set(*DataObject(), static_cast<float>(v));
        };
    };
    // The size feeds the computed values only in detailed input; a size that failed its range does
    // not start a calculation.
    auto recalcWhenValid = [this](bool passed) {
        if (passed && Detailed()) RecalcOverallValues();
    };
    // The unit code is the one LoadControls passes to ShowValue for this box, so that a value is
    // read back in the unit it was shown in. The other boxes follow the same rule.
    BindTagField({txtHeight,
                  19,
                  store([](WindowData& w, float v) { w.SetHeight(v); }),
                  true,
                  recalcWhenValid,
                  {}});
    BindTagField({txtWidth,
                  19,
                  store([](WindowData& w, float v) { w.SetWidth(v); }),
                  true,
                  recalcWhenValid,
                  {}});
    // Detailed input computes the overall values: OK checks them only where they are typed.
    const auto typed = [this] { return !Detailed(); };
    BindTagField({txtOverallUValue,
                  44,
                  store([](WindowData& w, float v) { w.SetOverallUValue(v); }),
                  true,
                  {},
                  {}},
                 typed);
    BindTagField({txtOverallShadeCoefficient,
                  0,
                  store([](WindowData& w, float v) { w.SetOverallShadeCoefficient(v); }),
                  true,
                  {},
                  {}},
                 typed);
    chkDetailedInput->OnClick.Connect([this] {
        // The fill sets this box from the item; that is not a change of mode by the user and must
        // not swap any kept values.
        if (!m_bControlsReady) return;
        // Simple input's typed overall values and detailed input's frame and shade belong to
        // their mode: kept as the user leaves it, given back when they return.
        const bool detailed = Detailed();
        // The box already has its new state, so the mode being left is the opposite one: now
        // detailed means the typed overall values are the ones to keep.
        const std::vector<Control*> left =
            detailed ? std::vector<Control*>{txtOverallUValue, txtOverallShadeCoefficient}
                     : std::vector<Control*>{cboFrameType, cboInternalShadeType};
        // The mode change is passed in as a callback because ApplyInputMode overwrites controls of
        // the mode being left: going to simple input sets frame and shade to position 0.
        modes_.Switch(detailed ? 0 : 1, detailed ? 1 : 0, left, [&] {
            Try([&] { DataObject()->SetDetailedInput(detailed); });
            ApplyInputMode();
        });
    });
    cboFrameType->OnClick.Connect([this] { ChooseFrameOrShade(true); });
    cboInternalShadeType->OnClick.Connect([this] { ChooseFrameOrShade(false); });
    cboGapTypeID->OnClick.Connect([this] { ChooseGap(); });
    for (int r = 0; r < 3; ++r) GlassList(r).OnClick.Connect([this, r] { ChooseGlass(r); });
}

// A refused object, null included, stays with the caller. The accepted one is edited directly, so
// there is no second object to keep in step.
bool frmWindow::AcceptObject(std::unique_ptr<items::InputDataObject>& object) {
    if (!dynamic_cast<WindowData*>(object.get())) return false;
    object_ = std::move(object);
    return true;
}

// Glass and gap records are kept because their names depend on the unit system and their data are
// needed on each choice. Frames and shades are plain names and go straight into their lists.
void frmWindow::ReadGlazingLibraries() {
    const qzt::DataFilePaths& p = s_.paths;
    m_GlassTypes = items::ReadGlassLibrary(p.g_szGlassLib);
    m_GapTypes = items::ReadGapLibrary(p.g_szGapLib);
    for (const std::string& name : items::ReadNameLibrary(p.g_szFrameLib))
        cboFrameType->AddItem(Trim(name));
    for (const std::string& name : items::ReadNameLibrary(p.g_szInternalShadeLib))
        cboInternalShadeType->AddItem(Trim(name));
}

void frmWindow::LoadControls() {
    if (!DataReady()) return;
    if (!librariesRead_) {
        // Set before the reading, so a read that raises is not tried again by a later fill.
        librariesRead_ = true;
        ReadGlazingLibraries();
    }
    MousePointerScope busy(s_.host.Screen());
    // The list handlers run during the fill as well; this flag is how they tell stored positions
    // from the user's own choices.
    m_bControlsReady = false;
    WindowData& w = *DataObject();
    const bool si = in_.UnitCaption().UnitType() == 1;
    // Each step on its own: a stored position outside its list leaves that list unselected.
    Try([&] { txtName->Text(Trim(w.Name())); });
    // Set before the lists, because their handlers ask Detailed() to decide whether to refresh the
    // item and recalculate.
    Try([&] { chkDetailedInput->Value(w.DetailedInput() ? vbChecked : vbUnchecked); });
    Try([&] { app::ShowValue(in_, *txtHeight, w.Height(), 19); });
    Try([&] { app::ShowValue(in_, *txtWidth, w.Width(), 19); });
    Try([&] { cboFrameType->ListIndex(w.FrameType()); });
    Try([&] { cboInternalShadeType->ListIndex(w.InternalShadeType()); });
    Try([&] { app::ShowValue(in_, *txtOverallUValue, w.OverallUValue(), 44); });
    Try([&] { app::ShowValue(in_, *txtOverallShadeCoefficient, w.OverallShadeCoefficient(), 0); });
    // Items are added in library order, so a list position is also the index into m_GlassTypes
    // that ChooseGlass uses. The entries must be there before a stored position can be selected.
    for (const items::LibraryGlass& g : m_GlassTypes)
        for (int r = 0; r < 3; ++r) GlassList(r).AddItem(Trim(si ? g.nameSI : g.nameIP));
    for (int r = 0; r < 3; ++r)
        Try([&] { GlassList(r).ListIndex(DataObject()->GlassType(r + 1)); });
    for (const items::LibraryGap& g : m_GapTypes)
        cboGapTypeID->AddItem(Trim(si ? g.nameSI : g.nameIP));
    Try([&] { cboGapTypeID->ListIndex(DataObject()->GapType()); });
    // Calculates once more now that all lists are in place; the handlers ran earlier with part of
    // the form still empty.
    if (Detailed()) RecalcOverallValues();
    openedWithGlass_ = false;
    // Taken after the calculation and the refresh from the library, so these opened values are
    // what the user first sees, not necessarily what was stored.
    openedU_ = w.OverallUValue();
    openedSC_ = w.OverallShadeCoefficient();
    for (int r = 0; r < 3; ++r) {
        Try([&] { openedLayers_[static_cast<size_t>(r)] = LayerOf(r + 1); });
        // One layer with a position other than 0 is enough: 3, 0, 0 counts as opened with glass
        // and 0, 0, 0 does not.
        if (openedLayers_[static_cast<size_t>(r)].position != 0) openedWithGlass_ = true;
    }
    // Comes last, since from here on changes are written to the item and treated as the user's.
    m_bControlsReady = true;
}

// Layer counts from 1. The values are listed in the member order of GlassLayer, as in the braces
// ChooseGlass fills from a library record; a new member has to be added in both places and in
// PutLayer.
frmWindow::GlassLayer frmWindow::LayerOf(int layer) const {
    const WindowData& w = *DataObject();
    return {w.GlassType(layer),         w.GlassAbsorptivity(layer), w.GlassProperty5(layer),
            w.GlassReflectivity(layer), w.GlassProperty4(layer),    w.GlassTransmissivity(layer),
            w.GlassName(layer),         w.GlassNameSI(layer)};
}

// The counterpart of LayerOf. A setter that raises leaves the later values of the layer unset, and
// the caller's Try takes the error.
void frmWindow::PutLayer(const GlassLayer& g, int layer) {
    WindowData& w = *DataObject();
    w.SetGlassType(static_cast<std::int16_t>(g.position), layer);
    w.SetGlassAbsorptivity(g.absorptivity, layer);
    w.SetGlassProperty5(g.property5, layer);
    w.SetGlassReflectivity(g.reflectivity, layer);
    w.SetGlassProperty4(g.property4, layer);
    w.SetGlassTransmissivity(g.transmissivity, layer);
    w.SetGlassName(g.name, layer);
    w.SetGlassNameSI(g.nameSI, layer);
}

// The fill leaves enabling and colours alone, so the mode is applied here for the window just
// opened.
void frmWindow::AfterActivation() { ApplyInputMode(); }

void frmWindow::ChooseFrameOrShade(bool frame) {
    ComboBox& list = frame ? *cboFrameType : *cboInternalShadeType;
    const int p = list.ListIndex();
    // An unselected list gives -1, which must not reach the item as a position.
    if (p < 0) return;
    Try([&] {
        if (frame)
            DataObject()->SetFrameType(static_cast<std::int16_t>(p));
        else
            DataObject()->SetInternalShadeType(static_cast<std::int16_t>(p));
    });
    if (Detailed()) RecalcOverallValues();
}

void frmWindow::ChooseGap() {
    const int p = cboGapTypeID->ListIndex();
    // The position indexes m_GapTypes, so both ends are checked before the record is read.
    if (p < 0 || static_cast<size_t>(p) >= m_GapTypes.size()) return;
    Try([&] {
        WindowData& w = *DataObject();
        w.SetGapType(static_cast<std::int16_t>(p));
        // Both names are stored whichever unit system is shown, so the item does not depend on the
        // current display.
        w.SetGapName(m_GapTypes[static_cast<size_t>(p)].nameIP);
        w.SetGapNameSI(m_GapTypes[static_cast<size_t>(p)].nameSI);
    });
    if (Detailed()) RecalcOverallValues();
}

bool frmWindow::AnyGlassLayerUsed() const {
    // A list without a selection counts as a layer with glass.
    int count = -1;
    for (int r = 0; r < 3; ++r) {
        const int p = GlassList(r).ListIndex();
        if (p == 0) ++count;
    }
    // Counting from -1, three lists at position 0 give 2, the one result that means no glass. Two
    // lists at 0 and one at 4 give 1, so a layer is used.
    return count != 2;
}

// Handles the fill and the user's choice alike: it may refuse the position, then shows the
// library's properties, updates the layer in the item and finally colours the row and remembers
// the position.
void frmWindow::ChooseGlass(int row) {
    ComboBox& list = GlassList(row);
    const int p = list.ListIndex();
    if (p >= 0) {
        // The fill takes the stored positions as they are (a new window has no glass yet);
        // only the user's own choice is refused.
        // A window opened without glass (a new one) may be chosen back to none: the
        // warning keeps a glazed window from losing its last glass.
        if (m_bControlsReady && !AnyGlassLayerUsed() && openedWithGlass_) {
            s_.host.MsgBox(kNoGlassWarning, vbExclamation | vbOKOnly);
            // Setting the list back runs this handler again for the old position, which passes
            // because a glass is selected once more. With 4, 0, 0 a choice of 0 in the first row
            // warns and returns to 4. The last position is still the old one, as it is updated
            // only at the end.
            Try([&] { list.ListIndex(m_nLastGlassPos[static_cast<size_t>(row)]); });
            return;
        }
        // A position beyond the library has no record to show or store, but the row is still
        // coloured and remembered below.
        if (static_cast<size_t>(p) < m_GlassTypes.size()) {
            const items::LibraryGlass& g = m_GlassTypes[static_cast<size_t>(p)];
            Try([&] {
                app::ShowValue(in_, At<Label>("lblTransmissivity", row), g.transmissivity, 0);
                app::ShowValue(in_, At<Label>("lblReflectivity", row), g.reflectivity, 0);
                app::ShowValue(in_, At<Label>("lblAbsorptivity", row), g.absorptivity, 0);
            });
            // The opening refreshes a stored glass from the library; a layer without glass
            // has no record to refresh and keeps what it holds. A layer chosen back to the
            // position it was opened at gets back what it held then.
            const GlassLayer& opened = openedLayers_[static_cast<size_t>(row)];
            // During the fill openedLayers_ is not set yet, so the test is simply whether there is
            // a glass. Later, with a row opened at 5, choosing 7 takes the library record and
            // going back to 5 restores the opened layer.
            const bool refresh = m_bControlsReady ? p != opened.position : p != 0;
            // In simple input the item's layers are left alone. A layer at position 0 during the
            // fill is passed over as well.
            if (Detailed() && (refresh || m_bControlsReady)) {
                Try([&] {
                    if (!refresh)
                        PutLayer(opened, row + 1);
                    else
                        PutLayer({p, g.absorptivity, g.property5, g.reflectivity, g.property4,
                                  g.transmissivity, g.nameIP, g.nameSI},
                                 row + 1);
                });
                RecalcOverallValues();
            }
        }
    }
    // Position 0 hides the row's properties; an unselected list, at -1, leaves them readable.
    if (Detailed()) ColourGlassRow(row, p != 0);
    m_nLastGlassPos[static_cast<size_t>(row)] = p;
}

// Hiding works by colour: with text and background both vbButtonFace the numbers are still in the
// labels but cannot be seen.
void frmWindow::ColourGlassRow(int row, bool readable) {
    for (const char* name : {"lblTransmissivity", "lblReflectivity", "lblAbsorptivity"})
        Try([&] {
            Control& c = At<Label>(name, row);
            c.SetBackColor(readable ? vbWhite : vbButtonFace);
            c.SetForeColor(readable ? vbBlack : vbButtonFace);
        });
}

void frmWindow::ShowOverallValues() {
    // The display helper holds the change events back; the boxes' own switch is whether the
    // fill is over, and from then on the item keeps the values as the boxes show them.
    WindowData& w = *DataObject();
    Try([&] { app::ShowValue(in_, *txtOverallUValue, w.OverallUValue(), 44); });
    Try([&] { app::ShowValue(in_, *txtOverallShadeCoefficient, w.OverallShadeCoefficient(), 0); });
    // During the fill the item keeps its full precision; writing back starts once the controls are
    // ready.
    if (!m_bControlsReady) return;
    Try([&] {
        // Reads the text back, so the item holds the rounded number the user sees, converted to
        // stored units. The shade coefficient below needs no conversion: 0.8764 is shown as 0.876
        // and stored as 0.876.
        w.SetOverallUValue(app::ToStoredUnits(
            in_, static_cast<float>(app::ParseNumber(txtOverallUValue->Text())), 44));
    });
    Try([&] {
        w.SetOverallShadeCoefficient(
            static_cast<float>(app::ParseNumber(txtOverallShadeCoefficient->Text())));
    });
}

// The item computes and stores its overall values, and ShowOverallValues then displays them.
// Errors of the calculation are caught here, so the handlers can call this without a Try of their
// own.
void frmWindow::RecalcOverallValues() {
    try {
        DataObject()->CalcOverallValues();
    } catch (const RuntimeError&) {
        // No glass, or a position the item does not know: nothing to compute. A window
        // chosen back to no glass, as it was opened, has its own overall values back.
        if (m_bControlsReady && !openedWithGlass_ && !AnyGlassLayerUsed()) {
            // A window opened without glass may be given one and then set back to none. The values
            // computed in between would otherwise stay in the item, so the opened pair is put back
            // and shown.
            Try([&] {
                DataObject()->SetOverallUValue(openedU_);
                DataObject()->SetOverallShadeCoefficient(openedSC_);
            });
            ShowOverallValues();
        }
        // In the other failing cases the boxes go on showing the last values.
        return;
    }
    ShowOverallValues();
}

// Brings enabling, colours and values in line with the check box. It runs after activation and on
// each change of mode by the user.
void frmWindow::ApplyInputMode() {
    const bool detailed = Detailed();
    // These controls belong to no array, hence the index -1. Each has its own Try, so one that
    // fails does not stop the others.
    for (const char* name :
         {"pcFrameShadeContainer", "lblFrameType", "lblInternalShade", "lblGapTypeID"})
        Try([&] { At<Control>(name, -1).SetEnabled(detailed); });
    auto colourList = [](ComboBox& c, bool on) {
        c.SetBackColor(on ? vbWhite : vbButtonFace);
        c.SetForeColor(on ? vbBlack : vbButtonFace);
    };
    if (detailed) {
        for (ComboBox* c : {cboFrameType, cboInternalShadeType, cboGapTypeID}) colourList(*c, true);
        fcGlassDetails->SetEnabled(true);
        At<Control>("lblOverallUValue", -1).SetEnabled(false);
        At<Control>("lblOverallShadeCoefficient", -1).SetEnabled(false);
        RecalcOverallValues();
    } else {
        // Simple input uses no frame or shade, so both lists go to position 0. A resulting click
        // runs ChooseFrameOrShade, which stores that 0 in the item.
        Try([&] { cboFrameType->ListIndex(0); });
        colourList(*cboFrameType, false);
        Try([&] { cboInternalShadeType->ListIndex(0); });
        colourList(*cboInternalShadeType, false);
        colourList(*cboGapTypeID, false);
        fcGlassDetails->SetEnabled(false);
        At<Control>("lblOverallUValue", -1).SetEnabled(true);
        At<Control>("lblOverallShadeCoefficient", -1).SetEnabled(true);
        // Nothing is computed in simple input; the item's own overall values are shown for the
        // user to edit.
        ShowOverallValues();
    }
    // The overall boxes accept typing exactly when the values are not computed, the same condition
    // under which BindFields has them checked.
    txtOverallUValue->SetEnabled(!detailed);
    txtOverallShadeCoefficient->SetEnabled(!detailed);
    for (int h = 0; h < 8; ++h)
        Try([&] { At<Label>("pcHeader", h).SetForeColor(detailed ? vbButtonText : vbGrayText); });
    for (int r = 0; r < 3; ++r) {
        // In simple input every row is hidden; in detailed input only rows at position 0 are.
        ColourGlassRow(r, detailed && GlassList(r).ListIndex() != 0);
        colourList(GlassList(r), detailed);
    }
}

// The edits are already in the item, so nothing is copied first. The result is 0 for saved and 1
// for failed.
int frmWindow::SaveItem() { return DataObject()->Save() ? 0 : 1; }

void frmWindow::TellOpener(IChildEditorCallbacks& opener, const std::string& name,
                           std::int16_t index) {
    opener.WindowDone(name, index);
}

void frmWindow::StoreName(const std::string& text) { DataObject()->SetName(text); }

// Needs an accepted object: with no working copy to prefer, the item's own name is the current
// one.
std::string frmWindow::CaptionName() const { return DataObject()->Name(); }

}  // namespace m44::editors
