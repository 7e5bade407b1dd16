// The wall and roof editors' controls: assembly choice, outside surface, the surface and
// material rows of the layer grid, their derived values and totals, and saving with the
// transfer-function generation.
#include "app/editors/envelope/frmAssembly.h"

#include <algorithm>
#include <cmath>

#include "app/core/AppState.h"
#include "app/editors/common/Try.h"
#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "app/input/Popup.h"
#include "app/input/TxtVal.h"
#include "app/input/UnitServices.h"
#include "platform/items/AssemblyData.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::editors {

using namespace forms;
using items::AssemblyData;

namespace {
// Absorptivity of the colours Light, Medium and Dark.
constexpr float kColorAbsorptivity[3] = {0.45f, 0.675f, 0.9f};
constexpr const char* kRTag = "0.00006,99.99999/#0.00000";
constexpr int kKeyInsert = 45;  // key code of Ins
constexpr const char* kLastLayer =
    "Layer could not be removed. The Assembly must consist of more than inside and outside "
    "surface resistances.";

const ElementKind kWallFrame{"frmWall",
                             "Wall Properties - [",
                             9,
                             "Wall",
                             "Failed to load the Wall",
                             "Could not save the Wall.\r\nThe most likely reason for this type of "
                             "failure is a name conflict with an existing wall. Try changing its "
                             "name.",
                             kAssemblyValidationErrors,
                             "Giving up on saving this wall",
                             103000};
const ElementKind kRoofFrame{"frmRoof",
                             "Roof Properties - [",
                             10,
                             "Roof",
                             "Failed to load the Roof",
                             "Could not save the Roof.\r\nThe most likely reason for this type of "
                             "failure is a name conflict with an existing roof. Try changing its "
                             "name.",
                             kAssemblyValidationErrors,
                             "Giving up on saving this Roof",
                             104000};
const AssemblyKind kWall{"Wall", "cboWallAssemblyName", "Wall Assembly &Name:", false};
const AssemblyKind kRoof{"Roof", "cboRoofAssemblyName", "Roof Assembly &Name:", true};

// A row header shows the current-row marker, a glyph of the classic symbol font.
Label& RowHeader(Label& l) {
    l.FontName("Marlett").FontSize(13.5).Alignment(vbCenter);
    return l;
}

int FindEntry(const ComboBox& c, const std::string& text) {
    for (int i = 0; i < c.ListCount(); ++i)
        if (StrComp(c.List(i), text, vbTextCompare) == 0) return i;
    return -1;
}
}  // namespace

frmAssembly::frmAssembly(qzt::AppState& s, const ElementKind& frame, const AssemblyKind& kind)
    : ElementEditor(s, frame), akind_(kind) {
    DeclareControls();
    BindFields();
    WireFrame();
}

AssemblyData* frmAssembly::DataObject() const { return static_cast<AssemblyData*>(object_.get()); }

void frmAssembly::DeclareControls() {
    Caption(std::string(akind_.noun) + " Properties").ClientSize(10800, 6700).BorderStyle(3);
    Add<Label>("lblAssemblyName", 120, 150, 2200, 255).Caption(akind_.comboLabel);
    cboAssemblyName = &Add<ComboBox>(akind_.comboName, 2400, 120, 5400, 315);
    cboAssemblyName->SetToolTipText(std::string("Type in ") + akind_.noun +
                                    " Assembly Name here or pick one from the list. Maximum input "
                                    "is 48 chars.");
    Add<Label>("lblColor", 120, 570, 2200, 255).Caption("Outside Surface &Color:");
    cboOutsideSurfaceColor =
        &Add<ComboBox>("cboOutsideSurfaceColor", 2400, 540, 1800, 315, vbComboDropDownList);
    Add<Label>("lblAbsorptivity", 4500, 570, 1400, 255).Caption("&Absorptivity:");
    txtAbsorptivity = &Add<TextBox>("txtAbsorptivity", 6000, 540, 1000, 285);
    txtAbsorptivity->Tag("0,1.000/0.000");
    // Column heads.
    const int cols[] = {120, 3600, 4800, 6000, 7200, 8400};
    const char* heads[] = {"Layer", "Thickness", "Density", "Specific Heat", "R-Value", "Weight"};
    for (int c = 0; c < 6; ++c)
        Add<Label>("lblHead" + std::to_string(c), cols[c], c == 0 ? 1080 : 870, 1150, 210)
            .Caption(heads[c]);
    // Each value column's unit under its head; the form's load puts the captions of the
    // user's unit system in.
    const char* units[][2] = {{"lblInch", "(in.)"},
                              {"lblLbPerCuFt", "(lb/cuft)"},
                              {"lblBTULbF", "(BTU/lbm - F)"},
                              {"lblHrSqftFPerBTU", "(hr-sqft-F/BTU)"},
                              {"lblLbsPerSqFt", "(lb/sqft)"}};
    for (int c = 1; c < 6; ++c)
        Add<Label>(units[c - 1][0], cols[c], 1080, 1150, 225).Caption(units[c - 1][1]);
    auto& srCaption = AddArray<Label>("lblSRCaption");
    auto& srThick = AddArray<Label>("lblSRThickness");
    auto& srDensity = AddArray<Label>("lblSRDensity");
    auto& srSpec = AddArray<Label>("lblSRSpecHeat");
    auto& srR = AddArray<TextBox>("txtSRRValue");
    auto& srWeight = AddArray<Label>("lblSRWeight");
    auto surfaceRow = [&](int i, int top, const char* caption) {
        srCaption.Add(i, cols[0], top, 3400, 285).Caption(caption);
        srThick.Add(i, cols[1], top, 1100, 285).Tag(i == 0 ? "/####0.000" : "/##0.000");
        srDensity.Add(i, cols[2], top, 1100, 285).Tag("/###0.0");
        srSpec.Add(i, cols[3], top, 1100, 285).Tag("/0.00");
        srR.Add(i, cols[4], top, 1100, 285).Tag(kRTag);
        srWeight.Add(i, cols[5], top, 1100, 285).Tag("/###0.0");
    };
    OSRpanel = &RowHeader(Add<Label>("OSRpanel", 0, 1320, 120, 285));
    auto& headers = AddArray<Label>("pcRowHeader");
    surfaceRow(0, 1320, "Inside surface resistance");
    auto& desc = AddArray<ComboBox>("cboLayerDescription");
    auto& thick = AddArray<TextBox>("txtThickness");
    auto& density = AddArray<TextBox>("txtDensity");
    auto& spec = AddArray<TextBox>("txtSpecHeat");
    auto& rv = AddArray<TextBox>("txtRValue");
    auto& weight = AddArray<Label>("lblWeight");
    for (int r = 0; r < kRows; ++r) {
        const int top = 1680 + r * 360;
        RowHeader(headers.Add(r, 0, top, 120, 285));
        desc.Add(r, cols[0], top, 3400, 315);
        thick.Add(r, cols[1], top, 1100, 285).Tag("0.00,36.00/##0.000");
        density.Add(r, cols[2], top, 1100, 285).Tag("0.00,600.00/###0.0");
        spec.Add(r, cols[3], top, 1100, 285).Tag("0.00,2.00/0.00");
        rv.Add(r, cols[4], top, 1100, 285).Tag(kRTag);
        weight.Add(r, cols[5], top, 1100, 285).Tag("/###0.0");
    }
    RowHeader(headers.Add(kRows, 0, 1680 + kRows * 360, 120, 285));
    surfaceRow(1, 1680 + kRows * 360, "Outside surface resistance");
    const int totalsTop = 1680 + (kRows + 1) * 360;
    Add<Label>("lblTotalsCaption", cols[0], totalsTop, 3400, 285).Caption("Totals");
    auto& totals = AddArray<Label>("lblTotal");
    totals.Add(0, cols[1], totalsTop, 1100, 285).Tag("/####0.000");
    totals.Add(1, cols[4], totalsTop, 1100, 285).Tag("/##0.00");
    totals.Add(2, cols[5], totalsTop, 1100, 285).Tag("/####0.0");
    // The row headers' pop-up menu, never shown in a menu bar.
    mnuLayer = &Add<Menu>("mnuLayer", 0, 0, 0, 0).Caption("Layer");
    mnuLayer->SetVisible(false);
    mnuLayerInsert = &Add<Menu>("mnuLayerInsert", 0, 0, 0, 0).Caption("Insert").In(*mnuLayer);
    mnuLayerDelete = &Add<Menu>("mnuLayerDelete", 0, 0, 0, 0).Caption("Remove").In(*mnuLayer);
    for (int r = 0; r <= kRows; ++r)
        At<Label>("pcRowHeader", r).SetToolTipText("Right click here to insert or remove a layer");
    Timer1 = &Add<forms::Timer>("Timer1", 0, 0, 0, 0);
    Timer1->Interval(400);
    KeyPreview(true);
    Add<Label>("lblUCaption", 120, 6100, 1800, 255).Caption("Overall U-Value:");
    lblOverallUValue = &Add<Label>("lblOverallUValue", 2000, 6100, 1100, 285);
    lblOverallUValue->Tag("/#0.000");
    Add<Label>("lblBTUHrSqftF", 3180, 6100, 1800, 255).Caption("BTU/hr-sqft-F");
    DeclareButtons(9600, 1320, true);
}

template <class Fn>
void frmAssembly::Scratch(Fn&& change) {
    std::unique_ptr<AssemblyData> copy;
    if (akind_.roof)
        copy = static_cast<items::RoofData&>(*DataObject()).Clone();
    else
        copy = static_cast<items::WallData&>(*DataObject()).Clone();
    change(*copy);
    ConnectEvents(*copy);
    object_ = std::move(copy);
}

void frmAssembly::BindFields() {
    BindLayerMenu();
    BindNameAndSurface();
    BindSurfaceResistances();
    BindLayerRows();
}

// The marker's blink, the keys, and the layer menu on the row headers and the panel.
void frmAssembly::BindLayerMenu() {
    Timer1->OnTimer.Connect([this] { BlinkMarker(); });
    OnKeyDown.Connect([this](int& key, int shift) { KeyDown(key, shift); });
    OSRpanel->OnMouseDown.Connect([this](int button, int, float, float) {
        SetCurrentRow(-1);
        if (button == vbRightButton) {
            mnuLayerInsert->SetEnabled(false);
            mnuLayerDelete->SetEnabled(false);
            PopupMenu(*mnuLayer);
        }
        m_nCurrentRow = -1;
    });
    for (int r = 0; r <= kRows; ++r)
        At<Label>("pcRowHeader", r).OnMouseDown.Connect([this, r](int button, int, float, float) {
            SetCurrentRow(r);
            if (button != vbRightButton) return;
            mnuLayerDelete->SetEnabled(r < kRows &&
                                       At<ComboBox>("cboLayerDescription", r).Enabled());
            // With eight layers in use an insert would push the outermost out.
            mnuLayerInsert->SetEnabled(CanInsert());
            PopupMenu(*mnuLayer);
        });
    mnuLayerInsert->OnClick.Connect([this] { Try([&] { InsertCommand(); }); });
    mnuLayerDelete->OnClick.Connect([this] { Try([&] { RemoveCommand(); }); });
}

// The assembly's name (a library name loads that assembly), the outside surface colour and
// the absorptivity.
void frmAssembly::BindNameAndSurface() {
    cboOutsideSurfaceColor->AddItem("Light");
    cboOutsideSurfaceColor->AddItem("Medium");
    cboOutsideSurfaceColor->AddItem("Dark");
    // The name combo: a library name, in any letter case, loads that assembly when the box
    // is left or picked from the list; typing only renames.
    cboAssemblyName->OnChange.Connect([this] {
        if (!m_bAllowEvents || !DataReady()) return;
        Try([&] {
            DataObject()->SetName(cboAssemblyName->Text());
            UpdateCaption();
        });
    });
    cboAssemblyName->OnClick.Connect([this] {
        if (!m_bAllowEvents) return;
        Try([&] { ChooseAssembly(cboAssemblyName->ListIndex()); });
    });
    cboAssemblyName->OnKeyPress.Connect([this](int& key) {
        if (key >= 32 && cboAssemblyName->SelLength() == 0 &&
            cboAssemblyName->Text().size() + 1 > DataObject()->Name().size()) {
            key = 0;
            s_.host.Beep();
        }
    });
    cboAssemblyName->OnGotFocus.Connect([this] {
        Status("Input Range: 1 to " + std::to_string(DataObject()->Name().size()) + " char(s).");
    });
    cboAssemblyName->OnLostFocus.Connect([this] {
        if (LeavingToCancel()) return;
        Try([&] {
            if (Trim(cboAssemblyName->Text()).empty()) cboAssemblyName->Text(DataObject()->Name());
            const int found = FindEntry(*cboAssemblyName, cboAssemblyName->Text());
            if (found >= 0) ChooseAssembly(found);
            in_.TxtVal().ValidateFixedRangeString(*cboAssemblyName, true);
        });
        Status("Ready");
    });
    cboOutsideSurfaceColor->OnClick.Connect([this] {
        if (!m_bAllowEvents) return;
        const int c = cboOutsideSurfaceColor->ListIndex();
        if (c < 0 || c > 2) return;
        Try([&] {
            // The colour's absorptivity is stored as the box shows it.
            app::ShowValue(in_, *txtAbsorptivity, kColorAbsorptivity[c], 0);
            const float shown = static_cast<float>(app::ParseNumber(txtAbsorptivity->Text()));
            Scratch([&](AssemblyData& a) {
                a.SetOutsideSurfaceColor(static_cast<std::int16_t>(c));
                a.SetAbsorptivity(shown);
            });
        });
    });
    BindTagField({txtAbsorptivity,
                  0,
                  [this](double v) {
                      Scratch([&](AssemblyData& a) { a.SetAbsorptivity(static_cast<float>(v)); });
                  },
                  true,
                  [this](bool) { AbsorptivityLeft(); },
                  {}});
}

// The inside and outside surface resistances.
void frmAssembly::BindSurfaceResistances() {
    for (int i = 0; i < 2; ++i) {
        auto& box = At<TextBox>("txtSRRValue", i);
        BindTagField({&box,
                      42,
                      [this, i](double v) {
                          const float r = static_cast<float>(v);
                          Scratch([&](AssemblyData& a) {
                              if (i == 0)
                                  a.SetInsideSurfaceResistance(r);
                              else
                                  a.SetOutsideSurfaceResistance(r);
                          });
                      },
                      true,
                      [this, i](bool passed) { SurfaceLeft(i, passed); },
                      {}});
    }
    At<TextBox>("txtSRRValue", 0).OnGotFocus.Connect([this] {
        SetCurrentRow(-1);
        m_nCurrentRow = -1;
    });
    At<TextBox>("txtSRRValue", 1).OnGotFocus.Connect([this] { SetCurrentRow(kRows); });
}

// Each layer row's description, thickness, density, specific heat and R-value.
void frmAssembly::BindLayerRows() {
    using LayerSetter = void (*)(items::AssemblyLayer&, float);
    auto layerStore = [this](int row, LayerSetter set) {
        return [this, row, set](double v) {
            Scratch([&](AssemblyData& a) { set(a.Layer(row + 2), static_cast<float>(v)); });
        };
    };
    for (int r = 0; r < kRows; ++r) {
        // OK checks a layer's boxes only while the layer is in the assembly.
        const auto used = [this, r] { return LayerUsed(r); };
        BindTagField({&At<TextBox>("txtThickness", r),
                      18,
                      layerStore(r, [](items::AssemblyLayer& L, float v) { L.SetThickness(v); }),
                      true,
                      [this, r](bool passed) { ThicknessLeft(r, passed); },
                      {}},
                     used);
        BindTagField({&At<TextBox>("txtDensity", r),
                      23,
                      layerStore(r, [](items::AssemblyLayer& L, float v) { L.SetDensity(v); }),
                      true,
                      [this, r](bool passed) { DensityLeft(r, passed); },
                      {}},
                     used);
        BindTagField({&At<TextBox>("txtSpecHeat", r),
                      37,
                      layerStore(r, [](items::AssemblyLayer& L, float v) { L.SetSpecificHeat(v); }),
                      true,
                      {},
                      {}},
                     used);
        BindTagField({&At<TextBox>("txtRValue", r),
                      42,
                      layerStore(r, [](items::AssemblyLayer& L, float v) { L.SetRValue(v); }),
                      true,
                      [this, r](bool passed) { RValueLeft(r, passed); },
                      {}},
                     used);
        for (const char* box : {"txtThickness", "txtDensity", "txtSpecHeat", "txtRValue"})
            At<TextBox>(box, r).OnGotFocus.Connect([this, r] { SetCurrentRow(r); });
        auto& combo = At<ComboBox>("cboLayerDescription", r);
        combo.OnGotFocus.Connect([this, r] {
            SetCurrentRow(r);
            remembered_[r] = At<ComboBox>("cboLayerDescription", r).ListIndex();
            Status("Input Range: 1 to " +
                   std::to_string(DataObject()->Layer(1).Description().size()) + " char(s).");
        });
        combo.OnKeyPress.Connect([this, r](int& key) {
            auto& c = At<ComboBox>("cboLayerDescription", r);
            if (key >= 32 && c.SelLength() == 0 &&
                c.Text().size() + 1 > DataObject()->Layer(r + 2).Description().size()) {
                key = 0;
                s_.host.Beep();
            }
        });
        combo.OnChange.Connect([this, r] {
            if (!m_bAllowEvents) return;
            const std::string text = At<ComboBox>("cboLayerDescription", r).Text();
            Try([&] { Scratch([&](AssemblyData& a) { a.Layer(r + 2).SetDescription(text); }); });
        });
        combo.OnClick.Connect([this, r] {
            Try([&] { ChooseMaterial(r, At<ComboBox>("cboLayerDescription", r).ListIndex()); });
        });
        combo.OnLostFocus.Connect([this, r] {
            if (LeavingToCancel()) return;
            Try([&] {
                auto& c = At<ComboBox>("cboLayerDescription", r);
                const int found = FindEntry(c, c.Text());
                if (found >= 0 && found != c.ListIndex())
                    c.ListIndex(found);
                else if (found >= 0)
                    ChooseMaterial(r, found);
            });
            Status("Ready");
        });
    }
}

void frmAssembly::ReadAssemblyLibrary() {
    const qzt::DataFilePaths& p = s_.paths;
    const bool si = in_.UnitCaption().UnitType() == 1;
    const std::string& lib = akind_.roof ? (si ? p.g_szRoofLibSI : p.g_szRoofLibIP)
                                         : (si ? p.g_szWallLibSI : p.g_szWallLibIP);
    m_LibAssemblies = items::ReadAssemblyLibrary(lib);
    for (const auto& a : m_LibAssemblies) cboAssemblyName->AddItem(Trim(a.name));
    m_LibMaterials = items::ReadMaterialLibrary(si ? p.g_szMaterialLibSI : p.g_szMaterialLibIP);
    for (const auto& m : m_LibMaterials)
        for (int r = 0; r < kRows; ++r)
            At<ComboBox>("cboLayerDescription", r).AddItem(Trim(m.name));
}

bool frmAssembly::AcceptObject(std::unique_ptr<items::InputDataObject>& object) {
    auto* a = dynamic_cast<AssemblyData*>(object.get());
    if (!a || a->CategoryNumber() != Kind().category) return false;
    object_ = std::move(object);
    ReadAssemblyLibrary();
    return true;
}

void frmAssembly::ShowLayer(int position) {
    const int r = position - 2;
    const items::AssemblyLayer& L = DataObject()->Layer(position);
    auto& c = At<ComboBox>("cboLayerDescription", r);
    c.Text(Trim(L.Description()));
    app::ShowValue(in_, At<TextBox>("txtThickness", r), L.Thickness(), 18);
    app::ShowValue(in_, At<TextBox>("txtDensity", r), L.Density(), 23);
    app::ShowValue(in_, At<TextBox>("txtSpecHeat", r), L.SpecificHeat(), 37);
    app::ShowValue(in_, At<TextBox>("txtRValue", r), L.RValue(), 42);
    app::ShowValue(in_, At<Label>("lblWeight", r), L.Weight(), 21);
    ShowLayerRow(r, L.Used());
}

void frmAssembly::ShowLayerRow(int row, bool show) {
    At<Label>("pcRowHeader", row).SetVisible(show);
    At<Label>("lblWeight", row).SetVisible(show);
    for (const char* name :
         {"cboLayerDescription", "txtThickness", "txtDensity", "txtSpecHeat", "txtRValue"}) {
        Control& c = At<Control>(name, row);
        c.SetVisible(show);
        c.SetEnabled(show);
    }
    ArrangeLayerGrid();
}

void frmAssembly::ArrangeLayerGrid() {
    constexpr int kPixel = 15;  // twips
    int hidden = 0;
    for (int r = 0; r < kRows; ++r)
        if (!At<ComboBox>("cboLayerDescription", r).Visible()) ++hidden;
    const int last = kRows - 1 - hidden;
    // The bottom surface row sits right under the last row shown (or the top surface row).
    const Control& above =
        last >= 0 ? static_cast<const Control&>(At<ComboBox>("cboLayerDescription", last))
                  : At<TextBox>("txtSRRValue", 0);
    const int top = above.Top() + above.Height() + kPixel;
    At<Label>("pcRowHeader", kRows).SetTop(top);
    for (const char* name : {"lblSRCaption", "lblSRThickness", "lblSRDensity", "lblSRSpecHeat"})
        At<Label>(name, 1).SetTop(top);
    At<TextBox>("txtSRRValue", 1).SetTop(top + 2 * kPixel);
    At<Label>("lblSRWeight", 1)
        .SetTop(last >= 0
                    ? At<Label>("lblWeight", last).Top() + At<Label>("lblWeight", last).Height()
                    : top);
    // The totals row follows, under the lower of the row's header and its R box, and the
    // U-value under it.
    const Control& header = At<Label>("pcRowHeader", kRows);
    const Control& rBox = At<TextBox>("txtSRRValue", 1);
    const int totals =
        std::max(header.Top() + header.Height(), rBox.Top() + rBox.Height() + kPixel);
    At<Label>("lblTotalsCaption", -1).SetTop(totals);
    for (int i = 0; i < 3; ++i) At<Label>("lblTotal", i).SetTop(totals);
    const int u = totals + 285 + 180;
    At<Label>("lblUCaption", -1).SetTop(u);
    lblOverallUValue->SetTop(u);
    At<Label>("lblBTUHrSqftF", -1).SetTop(u);
}

void frmAssembly::LoadControls() {
    if (!DataReady()) return;
    MousePointerScope busy(s_.host.Screen());
    m_bAllowEvents = false;
    in_.g_bEventsEnabled = false;
    try {
        const AssemblyData& a = *DataObject();
        cboAssemblyName->Text(Trim(a.Name()));
        cboOutsideSurfaceColor->ListIndex(a.OutsideSurfaceColor());
        app::ShowValue(in_, *txtAbsorptivity, a.Absorptivity(), 0);
        for (int i = 0; i < 2; ++i) {
            const items::AssemblyLayer& L = a.Layer(i == 0 ? 1 : a.LayerCount());
            app::ShowValue(in_, At<Label>("lblSRThickness", i), L.Thickness(), 18);
            app::ShowValue(in_, At<Label>("lblSRDensity", i), L.Density(), 23);
            app::ShowValue(in_, At<TextBox>("txtSRRValue", i), L.RValue(), 42);
            app::ShowValue(in_, At<Label>("lblSRSpecHeat", i), L.SpecificHeat(), 37);
            app::ShowValue(in_, At<Label>("lblSRWeight", i), L.Weight(), 21);
        }
        for (int p = 2; p <= 9; ++p) ShowLayer(p);
        app::ShowValue(in_, *lblOverallUValue, a.OverallUValue(), 44);
        RecalcAssemblyTotals();
    } catch (const RuntimeError&) {
    }
    in_.g_bEventsEnabled = true;
    m_bAllowEvents = true;
}

void frmAssembly::ChooseAssembly(int index) {
    if (index < 0 || index >= static_cast<int>(m_LibAssemblies.size())) return;
    const items::LibraryAssembly& rec = m_LibAssemblies[static_cast<size_t>(index)];
    AssemblyData& a = *DataObject();
    items::AssemblyHeader& h = a.Header();
    h.SetValue1(rec.value1);
    for (int k = 1; k <= 12; ++k) h.SetSeriesA(rec.seriesA[static_cast<size_t>(k - 1)], k);
    h.SetIntValue(rec.intValue);
    h.SetValue6(rec.value6);
    for (int k = 1; k <= 12; ++k) h.SetSeriesB(rec.seriesB[static_cast<size_t>(k - 1)], k);
    h.SetValue2(rec.value2);
    h.SetName(rec.name);
    h.SetValue3(rec.value3);
    h.SetValue4(rec.value4);
    h.SetValue5(rec.value5);
    for (int i = 1; i <= a.LayerCount(); ++i) {
        const items::LibraryMaterial& m = rec.layers[static_cast<size_t>(i - 1)];
        items::AssemblyLayer& L = a.Layer(i);
        L.SetConductivity(m.conductivity);
        L.SetDensity(m.density);
        L.SetUsed(m.used != 0);
        L.SetDescription(m.name);
        L.SetSpecificHeat(m.specificHeat);
        L.SetRValue(m.rValue);
        L.SetThickness(m.thickness);
        L.SetWeight(m.weight);
    }
    LoadControls();
    UpdateCaption();
    RecalcAssemblyTotals();
}

void frmAssembly::ChooseMaterial(int row, int index) {
    auto& c = At<ComboBox>("cboLayerDescription", row);
    if (index < 0) return;
    if (m_bAllowEvents && index != remembered_[row] &&
        index < static_cast<int>(m_LibMaterials.size())) {
        const items::LibraryMaterial& m = m_LibMaterials[static_cast<size_t>(index)];
        items::AssemblyLayer& L = DataObject()->Layer(row + 2);
        L.SetConductivity(m.conductivity);
        L.SetDensity(m.density);
        L.SetUsed(m.used != 0);
        L.SetDescription(m.name);
        L.SetSpecificHeat(m.specificHeat);
        L.SetRValue(m.rValue);
        L.SetThickness(m.thickness);
        L.SetWeight(m.weight);
        LoadControls();
        RecalcAssemblyTotals();
    } else if (m_bAllowEvents) {
        const std::string text = c.List(index);
        Scratch([&](AssemblyData& a) { a.Layer(row + 2).SetDescription(text); });
    }
    remembered_[row] = index;
}

void frmAssembly::ThicknessLeft(int row, bool passed) {
    if (!passed) return;
    // A density that is no number gives no weight: the layer keeps the one it had.
    const std::optional<double> density = app::TypedValue(At<TextBox>("txtDensity", row));
    const float densityTyped =
        density ? app::ToStoredUnits(in_, static_cast<float>(*density), 23) : 0.0f;
    Scratch([&](AssemblyData& a) {
        items::AssemblyLayer& L = a.Layer(row + 2);
        const double t = L.Thickness(), k = L.Conductivity();
        // An R beyond its box's range is shown as it is, so that the box refuses it; the
        // material's conductivity is never worked back from a capped R.
        if (k > 0) L.SetRValue(static_cast<float>(t / 12.0 / k));
        if (density) L.SetWeight(static_cast<float>(densityTyped * t / 12.0));
    });
    const items::AssemblyLayer& L = DataObject()->Layer(row + 2);
    m_bAllowEvents = false;
    in_.g_bEventsEnabled = false;
    app::ShowValue(in_, At<TextBox>("txtRValue", row), L.RValue(), 42);
    app::ShowValue(in_, At<Label>("lblWeight", row), L.Weight(), 21);
    in_.g_bEventsEnabled = true;
    m_bAllowEvents = true;
    // The R the thickness gives is judged at once: red with its limits when beyond them.
    Try([&] { in_.TxtVal().ValidateFixedRange(At<TextBox>("txtRValue", row), 42); });
    RecalcAssemblyTotals();
}

void frmAssembly::DensityLeft(int row, bool passed) {
    if (!passed) return;
    const std::optional<double> density = app::TypedValue(At<TextBox>("txtDensity", row));
    if (!density) return;  // no number: nothing derived from it; the check marks the box
    const float rho = app::ToStoredUnits(in_, static_cast<float>(*density), 23);
    Scratch([&](AssemblyData& a) {
        items::AssemblyLayer& L = a.Layer(row + 2);
        L.SetWeight(static_cast<float>(rho * L.Thickness() / 12.0));
    });
    app::ShowValue(in_, At<Label>("lblWeight", row), DataObject()->Layer(row + 2).Weight(), 21);
    RecalcAssemblyTotals();
}

void frmAssembly::RValueLeft(int row, bool passed) {
    if (!passed) return;
    Scratch([&](AssemblyData& a) {
        items::AssemblyLayer& L = a.Layer(row + 2);
        const double r = L.RValue();
        L.SetConductivity(r > 0 ? static_cast<float>(L.Thickness() / 12.0 / r) : 0.0f);
    });
    RecalcAssemblyTotals();
}

void frmAssembly::AbsorptivityLeft() {
    const float v = static_cast<float>(app::ParseNumber(txtAbsorptivity->Text()));
    int colour = -1;
    for (int c = 0; c < 3; ++c)
        if (v == kColorAbsorptivity[c]) colour = c;
    m_bAllowEvents = false;
    cboOutsideSurfaceColor->ListIndex(colour);
    DataObject()->SetOutsideSurfaceColor(static_cast<std::int16_t>(colour));
    m_bAllowEvents = true;
}

void frmAssembly::SurfaceLeft(int index, bool passed) {
    if (!passed) return;
    const int position = index == 0 ? 1 : AssemblyData::kLayerCount;
    Scratch([&](AssemblyData& a) {
        items::AssemblyLayer& L = a.Layer(position);
        const double r = L.RValue();
        // A film has no thickness, so no conductivity to work back: it keeps its own.
        if (L.Thickness() > 0)
            L.SetConductivity(r > 0 ? static_cast<float>(L.Thickness() / 12.0 / r) : 0.0f);
    });
    RecalcAssemblyTotals();
}

// Totals of the rows in use and both films: thickness and R as displayed, weight from the
// item; U = 1/R is shown. Hidden rows keep values of removed layers, so they are left out.
void frmAssembly::RecalcAssemblyTotals() {
    const AssemblyData& a = *DataObject();
    double thickness = 0, r = 0, weight = 0;
    for (int i = 0; i < 2; ++i) {
        thickness += app::ParseNumber(At<Label>("lblSRThickness", i).Caption());
        r += app::ToStoredUnits(
            in_, static_cast<float>(app::ParseNumber(At<TextBox>("txtSRRValue", i).Text())), 42);
        weight += a.Layer(i == 0 ? 1 : a.LayerCount()).Weight();
    }
    for (int row = 0; row < kRows; ++row) {
        if (!a.Layer(row + 2).Used()) continue;
        thickness += app::ParseNumber(At<TextBox>("txtThickness", row).Text());
        r += app::ToStoredUnits(
            in_, static_cast<float>(app::ParseNumber(At<TextBox>("txtRValue", row).Text())), 42);
        weight += a.Layer(row + 2).Weight();
    }
    app::ShowValue(in_, At<Label>("lblTotal", 0), static_cast<float>(thickness), 0);
    app::ShowValue(in_, At<Label>("lblTotal", 1), static_cast<float>(r), 42);
    app::ShowValue(in_, At<Label>("lblTotal", 2), static_cast<float>(weight), 21);
    if (r != 0) app::ShowValue(in_, *lblOverallUValue, static_cast<float>(1.0 / r), 44);
}

// One row shows the marker: the row taken has it at once, and the row that had it (a layer
// row, or the top surface row's panel) loses it at once, not at the blink's next tick.
void frmAssembly::SetCurrentRow(int row) {
    if (m_nMarkedRow >= 0 && m_nMarkedRow != row)
        At<Label>("pcRowHeader", m_nMarkedRow).Caption("");
    if (row == -1) {
        OSRpanel->Caption(kMarker);
    } else {
        At<Label>("pcRowHeader", row).Caption(kMarker);
        OSRpanel->Caption("");
    }
    m_nCurrentRow = row;
    m_nMarkedRow = row;  // -1: the top surface row's panel
}

void frmAssembly::BlinkMarker() {
    auto toggle = [](Label& l) {
        if (l.Caption() == kMarker)
            l.Caption("");
        else if (l.Caption().empty())
            l.Caption(kMarker);
    };
    if (m_nCurrentRow == -1) {
        toggle(*OSRpanel);
        if (m_nMarkedRow >= 0) At<Label>("pcRowHeader", m_nMarkedRow).Caption("");
    } else {
        toggle(At<Label>("pcRowHeader", m_nCurrentRow));
    }
}

void frmAssembly::KeyDown(int& key, int shift) {
    if (shift != vbAltMask || (key != kKeyInsert && key != vbKeyDelete)) return;
    const int k = key;
    key = 0;  // swallowed whether or not the command runs
    Try([&] {
        if (k == kKeyInsert && m_nCurrentRow >= 0 && CanInsert()) InsertCommand();
        if (k == vbKeyDelete && m_nCurrentRow >= 0 && m_nCurrentRow <= 6) RemoveCommand();
    });
}

bool frmAssembly::CanInsert() const {
    for (int p = 2; p <= 9; ++p)
        if (!DataObject()->Layer(p).Used()) return true;
    return false;
}

void frmAssembly::InsertCommand() {
    if (!CanInsert() || m_nCurrentRow < 0) return;
    const int row = m_nCurrentRow > kRows - 1 ? kRows - 1 : m_nCurrentRow;
    const int k = DataObject()->InsertLayer(row + 2);
    m_bAllowEvents = false;
    in_.g_bEventsEnabled = false;
    for (int p = k; p <= 9; ++p) ShowLayer(p);
    in_.g_bEventsEnabled = true;
    m_bAllowEvents = true;
    RecalcAssemblyTotals();
    At<ComboBox>("cboLayerDescription", k - 2).SetFocus();
    SetCurrentRow(k - 2);
}

void frmAssembly::RemoveCommand() {
    const int r = m_nCurrentRow;
    if (r < 0 || r >= kRows) return;
    int inUse = 0;
    for (int p = 2; p <= 9; ++p)
        if (p != r + 2 && DataObject()->Layer(p).Used()) ++inUse;
    if (inUse == 0) {
        s_.host.MsgBox(kLastLayer, vbExclamation | vbOKOnly);
        return;
    }
    const int k = DataObject()->RemoveLayer(r + 2);
    m_bAllowEvents = false;
    in_.g_bEventsEnabled = false;
    for (int p = k; p <= 9; ++p) ShowLayer(p);
    in_.g_bEventsEnabled = true;
    m_bAllowEvents = true;
    RecalcAssemblyTotals();
    if (r <= 0) return;
    const int target = DataObject()->Layer(r + 2).Used() ? r : r - 1;
    At<ComboBox>("cboLayerDescription", target).SetFocus();
    SetCurrentRow(target);
}

bool frmAssembly::LayerUsed(int r) const { return DataObject()->Layer(r + 2).Used(); }

bool frmAssembly::CheckBetweenFields() {
    bool ok = !Trim(cboAssemblyName->Text()).empty();
    for (int r = 0; r < kRows; ++r)
        if (LayerUsed(r)) ok &= !At<ComboBox>("cboLayerDescription", r).Text().empty();
    return ok;
}

int frmAssembly::SaveItem() {
    app::frmPopup& popup = in_.Popup();
    popup.Text(std::string("Saving ") + akind_.noun + " '" + Trim(DataObject()->Name()) + "'.\r\n" +
               "Please wait while Transfer function coefficients are being generated...");
    popup.PopUp(this);
    const int status = DataObject()->Save();
    popup.CloseUp(status != 0);
    return status;
}

void frmAssembly::SaveFailed(int status) {
    s_.host.Screen().SetMousePointer(vbDefault);
    if (status == -3) s_.host.MsgBox(kTransferFunctionFailure, vbInformation | vbOKOnly);
    for (int r = 0; r < kRows; ++r) ShowLayerRow(r, DataObject()->Layer(r + 2).Used());
}

// The marker's timer runs while the editor is open; set on the loaded form, it starts.
void frmAssembly::AfterActivation() {
    Timer1->Interval(400);
    mnuLayerInsert->Caption(mnuLayerInsert->Caption() + "\tAlt + Ins");
    mnuLayerDelete->Caption(mnuLayerDelete->Caption() + "\tAlt + Del");
}

void frmAssembly::StoreName(const std::string& text) { DataObject()->SetName(text); }

std::string frmAssembly::CaptionName() const { return DataObject()->Name(); }

frmWall::frmWall(qzt::AppState& s) : frmAssembly(s, kWallFrame, kWall) {}
void frmWall::TellOpener(IChildEditorCallbacks& opener, const std::string& name,
                         std::int16_t index) {
    opener.WallDone(name, index);
}

frmRoof::frmRoof(qzt::AppState& s) : frmAssembly(s, kRoofFrame, kRoof) {}
void frmRoof::TellOpener(IChildEditorCallbacks& opener, const std::string& name,
                         std::int16_t index) {
    opener.RoofDone(name, index);
}

}  // namespace m44::editors
