// Wall and roof assemblies: layers, the defaults of a new assembly, and the overall values
// and transfer-function coefficients derived from the layers.
#include "platform/items/AssemblyData.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/heat/Ctf.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::items {

// Keeps a wall or roof as ten layers and derives its U-value, weight and transfer-function
// coefficients from them. Layer edits change only the layers. OverallUValue and TotalWeight read
// these afresh on each call, while the stored values and coefficients wait for Recalculate. Save
// runs Recalculate first and stores nothing when it fails. ResetFields fills in a default
// construction by category and recalculates it, and the JSON pair carries the fields, the header
// and the layers.
M44_RECORD_SCHEMA(AssemblyLayer, M44_ASSEMBLY_LAYER_FIELDS)
M44_RECORD_SCHEMA(AssemblyHeader, M44_ASSEMBLY_HEADER_FIELDS)
M44_RECORD_SCHEMA(AssemblyData, M44_ASSEMBLY_FIELDS)

namespace {

struct Material {
    const char* description;
    double thicknessIn, conductivity, density, specificHeat;
};

// Fills a layer from inch-pound properties after clearing it, so nothing of the former material
// remains. Thickness is in inches and conductivity per foot, hence the 12: gypsum gives R = 0.5 /
// 12 / 0.093 = 0.448 and a weight of 50 * 0.5 / 12 = 2.08 lb/ft2.
void SetMaterial(AssemblyLayer& L, const Material& m) {
    L.Rec().Reset();
    L.SetDescription(m.description);
    L.SetUsed(true);
    L.SetThickness(static_cast<float>(m.thicknessIn));
    L.SetConductivity(static_cast<float>(m.conductivity));
    L.SetDensity(static_cast<float>(m.density));
    L.SetSpecificHeat(static_cast<float>(m.specificHeat));
    L.SetRValue(static_cast<float>(m.thicknessIn / 12.0 / m.conductivity));
    L.SetWeight(static_cast<float>(m.density * m.thicknessIn / 12.0));
}

// A surface film has a resistance but no material, so thickness, density and weight stay at their
// reset values.
void SetSurface(AssemblyLayer& L, const char* description, double r) {
    L.Rec().Reset();
    L.SetDescription(description);
    L.SetUsed(true);
    L.SetRValue(static_cast<float>(r));
}

// Typical material properties of the ASHRAE Handbook of Fundamentals tables of building
// materials (inch-pound).
// The films of a new assembly, h.ft2.F/Btu.
constexpr double kInsideFilm = 0.685, kOutsideFilm = 0.333;

const Material kGypsum{"1/2 in. gypsum board", 0.5, 0.093, 50.0, 0.26};
const Material kBattInsulation{"3.5 in. mineral fiber batt", 3.5, 0.025, 0.6, 0.17};
const Material kFaceBrick{"4 in. face brick", 4.0, 0.77, 125.0, 0.22};
const Material kConcreteDeck{"4 in. heavyweight concrete", 4.0, 1.0, 140.0, 0.20};
const Material kRoofInsulation{"2 in. insulation board", 2.0, 0.025, 2.0, 0.35};
const Material kBuiltUpRoofing{"3/8 in. built-up roofing", 0.375, 0.094, 70.0, 0.35};

}  // namespace

// Cuts again although SetName has cut already, because the header's SetName writes name_ directly.
// A caller comparing names must allow for the trailing blanks.
std::string AssemblyData::Name() const {
    std::string n = LeftBytes(name_, kNameWidth);
    n.resize(kNameWidth, ' ');
    return n;
}

void AssemblyData::SetName(const std::string& name) { name_ = LeftBytes(name, kNameWidth); }

AssemblyLayer& AssemblyData::Layer(int position) {
    if (position < 1 || position > kLayerCount) Raise(errSubscript, {}, "AssemblyData.Layer");
    return layers_[static_cast<size_t>(position - 1)];
}
// Shares the range check of the other overload. The cast is harmless because that overload changes
// nothing, and the result is const again.
const AssemblyLayer& AssemblyData::Layer(int position) const {
    return const_cast<AssemblyData*>(this)->Layer(position);
}

int AssemblyData::InsertLayer(int position) {
    if (position < 2 || position > 9) Raise(errSubscript, {}, "AssemblyData.InsertLayer");
    // Runs from the outside in so that each layer is copied before it is overwritten. Inserting at
    // 3 moves 8 to 9, then 7 to 8, down to 3 to 4; the films at 1 and 10 stay put. At position 9
    // the loop does nothing and layer 9 is simply replaced.
    for (int p = 9; p > position; --p) Layer(p) = Layer(p - 1);
    Layer(position).Rec().Reset();
    Layer(position).SetUsed(true);
    return position;
}

int AssemblyData::RemoveLayer(int position) {
    if (position < 2 || position > 9) Raise(errSubscript, {}, "AssemblyData.RemoveLayer");
    // Runs the other way from InsertLayer, for the same reason. Afterwards 8 and 9 hold the same
    // layer, so 9 has to be cleared.
    for (int p = position; p < 9; ++p) Layer(p) = Layer(p + 1);
    Layer(9).Rec().Reset();
    // This position now holds the layer that was one place further out. With 2 to 4 in use,
    // removing 3 returns 3 (the former 4), and removing 4 returns 3 by the walk inwards. If
    // nothing is in use from here inwards, the position itself comes back.
    if (Layer(position).Used()) return position;
    for (int p = position - 1; p >= 2; --p)
        if (Layer(p).Used()) return p;
    return position;
}

namespace {
void CheckSurfaceResistance(float r, const char* field) {
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too. The limits 0 and 100 themselves pass.
    if (!(r >= 0.0f && r <= AssemblyData::kMaxSurfaceResistance))
        Raise(errInvalidPropertyValue, std::string("Invalid value for AssemblyData.") + field,
              std::string("AssemblyData.") + field);
}
}  // namespace

void AssemblyData::SetInsideSurfaceResistance(float r) {
    CheckSurfaceResistance(r, "InsideSurfaceResistance");
    Layer(1).SetRValue(r);
}

void AssemblyData::SetOutsideSurfaceResistance(float r) {
    CheckSurfaceResistance(r, "OutsideSurfaceResistance");
    Layer(kLayerCount).SetRValue(r);
}

void AssemblyData::ResetFields() {
    rec_.Reset();
    header_.Rec().Reset();  // keeps the link to the item's name
    for (auto& L : layers_) L.Rec().Reset();
    // The films go in after the layers are cleared and before Recalculate, which reads them as the
    // surface resistances.
    SetSurface(Layer(1), "Inside surface resistance", kInsideFilm);
    SetSurface(Layer(10), "Outside surface resistance", kOutsideFilm);
    // Materials are listed from the inside outwards. The default wall adds up to R = 0.685 + 0.448
    // + 11.667 + 0.433 + 0.333 = 13.57, a U of about 0.074; the roof comes to R = 8.35, a U of
    // about 0.12.
    if (CurrentCategory() == catRoof) {
        SetMaterial(Layer(2), kConcreteDeck);
        SetMaterial(Layer(3), kRoofInsulation);
        SetMaterial(Layer(4), kBuiltUpRoofing);
    } else {
        SetMaterial(Layer(2), kGypsum);
        SetMaterial(Layer(3), kBattInsulation);
        SetMaterial(Layer(4), kFaceBrick);
    }
    Recalculate();
}

namespace {
using heat::CtfLayer;
using heat::CtfResult;
using heat::GenerateCtf;
using heat::kMaxCtfTerms;

// A used material layer as the generator sees it, and its weight per unit area.
CtfLayer ToCtf(const AssemblyLayer& L) {
    CtfLayer c;
    c.thicknessIn = L.Thickness();
    c.conductivity = L.Conductivity();
    c.density = L.Density();
    c.specificHeat = L.SpecificHeat();
    c.rValue = L.RValue();
    // A layer with a thickness and conductivity but no heat capacity is a resistance.
    if (c.rValue <= 0 && c.thicknessIn > 0 && c.conductivity > 0)
        c.rValue = c.thicknessIn / 12.0 / c.conductivity;
    return c;
}
// A weight given on the layer wins; otherwise it follows from density and thickness, so face brick
// without one counts 125 * 4 / 12 = 41.7 lb/ft2.
double WeightOf(const AssemblyLayer& L) {
    return L.Weight() > 0 ? L.Weight() : L.Density() * L.Thickness() / 12.0;
}
// A layer that can store heat takes its resistance from thickness and conductivity, whatever its
// R-value field says. One lacking any of the four properties counts with its R-value, which ToCtf
// may have worked out.
double ResistanceOf(const CtfLayer& c) {
    const bool stores =
        c.thicknessIn > 0 && c.conductivity > 0 && c.density > 0 && c.specificHeat > 0;
    return stores ? c.thicknessIn / 12.0 / c.conductivity : c.rValue;
}
}  // namespace

float AssemblyData::OverallUValue() const {
    double r = InsideSurfaceResistance() + OutsideSurfaceResistance();
    for (int p = 2; p <= 9; ++p)
        if (Layer(p).Used()) r += ResistanceOf(ToCtf(Layer(p)));
    // An assembly with no resistance at all gives 0 instead of a division by zero.
    return r > 0 ? static_cast<float>(1.0 / r) : 0.0f;
}

float AssemblyData::TotalWeight() const {
    double w = 0.0;
    for (int p = 2; p <= 9; ++p)
        if (Layer(p).Used()) w += WeightOf(Layer(p));
    return static_cast<float>(w);
}

std::int16_t AssemblyData::Recalculate() {
    std::vector<CtfLayer> layers;
    double weight = 0.0;
    for (int p = 9; p >= 2; --p) {  // the generator takes the layers from the outside in
        const AssemblyLayer& L = Layer(p);
        // Unused positions are skipped, so gaps between the materials do not affect the result.
        if (!L.Used()) continue;
        layers.push_back(ToCtf(L));
        weight += WeightOf(L);
    }
    const CtfResult r = GenerateCtf(layers, InsideSurfaceResistance(), OutsideSurfaceResistance());
    // Leaves before the first setter, so the earlier stored values and coefficients survive a
    // failure.
    if (r.status != 0) return -3;
    SetStoredUValue(static_cast<float>(r.uValue));
    SetStoredWeight(static_cast<float>(weight));
    SetCoeffLBound(1);
    SetCoeffUBound(static_cast<std::int16_t>(r.terms));
    // Writes every term, not just those generated: if the last run gave 6 terms and this one 4,
    // terms 5 and 6 become 0 instead of keeping old numbers. The fields count from 1, the
    // generator's arrays from 0.
    for (int k = 1; k <= kMaxCtfTerms; ++k) {
        const bool in = k <= r.terms;
        SetBTrans(in ? static_cast<float>(r.b[static_cast<size_t>(k - 1)]) : 0.0f, k);
        SetDTrans(in ? static_cast<float>(r.d[static_cast<size_t>(k - 1)]) : 0.0f, k);
    }
    SetCTrans(static_cast<float>(r.cSum));
    return 0;
}

// Recalculating first means that values set through SetOverallUValue or SetTotalWeight are
// replaced by the derived ones before storing.
std::int16_t AssemblyData::Save() {
    // The editors explain -3 in a message of their own, so it raises no OnError.
    if (Recalculate() != 0) return -3;
    return SaveItem() ? 0 : -1;
}

// Writes all ten layers, used or not, in position order; FieldsFromJson refuses a list of any
// other length.
nlohmann::json AssemblyData::FieldsToJson() const {
    nlohmann::json doc = rec_.ToJson();
    doc["Header"] = header_.Rec().ToJson();
    nlohmann::json arr = nlohmann::json::array();
    for (const auto& L : layers_) arr.push_back(L.Rec().ToJson());
    doc["Layer"] = std::move(arr);
    return doc;
}

// Reads into locals first, so an error raised while parsing leaves the assembly as it was. A
// missing header or layer list gives a fresh one, not the present content.
void AssemblyData::FieldsFromJson(const nlohmann::json& doc) {
    Record rec(TheSchema());
    rec.FromJson(doc);
    AssemblyHeader header;
    if (auto it = doc.find("Header"); it != doc.end()) header.Rec().FromJson(*it);
    std::array<AssemblyLayer, kLayerCount> layers;
    if (auto it = doc.find("Layer"); it != doc.end()) {
        if (!it->is_array() || it->size() != layers.size())
            Raise(errTypeMismatch, "Bad layer list", "AssemblyData");
        for (size_t i = 0; i < layers.size(); ++i) layers[i].Rec().FromJson((*it)[i]);
    }
    rec_ = std::move(rec);
    // The local header has no owner yet. Without this link, moved along in the next step, naming
    // the header would no longer rename the item.
    header.owner_ = &name_;
    header_ = std::move(header);
    layers_ = std::move(layers);
    // Items stored while the films were fields of their own: those fields were what the
    // calculations used, so they win over the surface layers' R-values.
    for (auto [key, position] : {std::pair{"InsideSurfaceResistance", 1},
                                 std::pair{"OutsideSurfaceResistance", int{kLayerCount}}})
        if (auto it = doc.find(key); it != doc.end() && it->is_number())
            Layer(position).SetRValue(it->get<float>());
}

}  // namespace m44::items
