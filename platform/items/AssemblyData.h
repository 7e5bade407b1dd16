// Wall and roof assemblies: ten layer positions (1 inside surface, 2..9 materials from the
// inside outwards, 10 outside surface), the outside surface, overall values and the
// conduction transfer-function coefficients that Save generates.
#pragma once

#include <array>

#include "platform/items/RecordItem.h"

namespace m44::items {

// Thickness in, conductivity Btu/h.ft.F, density lb/ft3, specific heat Btu/lb.F,
// R-value h.ft2.F/Btu, weight lb/ft2. The description is a fixed-length text of 32: the
// editors take the longest description a user may type from its length.
#define M44_ASSEMBLY_LAYER_FIELDS(X)                 \
    X(Description, Text, 0, 0, 1, 32, 1)             \
    X(Used, Boolean, 0, 0, 0, 0, 1)                  \
    X(Thickness, Single, 18, 0.0, 0.0, 1000.0, 1)    \
    X(Conductivity, Single, 41, 1.0, 0.0, 1000.0, 1) \
    X(Density, Single, 23, 0.0, 0.0, 1000.0, 1)      \
    X(SpecificHeat, Single, 37, 0.0, 0.0, 10.0, 1)   \
    X(RValue, Single, 42, 0.0, 0.0, 1000.0, 1)       \
    X(Weight, Single, 21, 0.0, 0.0, 10000.0, 1)

// The values of the library record an assembly was chosen from, kept as handed over.
#define M44_ASSEMBLY_HEADER_FIELDS(X)            \
    X(HeaderName, Text, 0, 0, 1, 48, 1)          \
    X(Value1, Single, 0, 0.0, -1e30, 1e30, 1)    \
    X(Value2, Single, 0, 0.0, -1e30, 1e30, 1)    \
    X(Value3, Single, 0, 0.0, -1e30, 1e30, 1)    \
    X(Value4, Single, 0, 0.0, -1e30, 1e30, 1)    \
    X(Value5, Single, 0, 0.0, -1e30, 1e30, 1)    \
    X(Value6, Single, 0, 0.0, -1e30, 1e30, 1)    \
    X(IntValue, Integer, 0, 0, -32768, 32767, 1) \
    X(SeriesA, Single, 0, 0.0, -1e30, 1e30, 12)  \
    X(SeriesB, Single, 0, 0.0, -1e30, 1e30, 12)

class AssemblyLayer {
    M44_RECORD_BODY(AssemblyLayer, M44_ASSEMBLY_LAYER_FIELDS)
};
// Choosing an assembly from the library names the item after it: the header's name is the
// item's name too.
class AssemblyHeader {
    M44_RECORD_BODY(AssemblyHeader, M44_ASSEMBLY_HEADER_FIELDS)
    std::string Name() const { return HeaderName(); }
    void SetName(const std::string& name) {
        SetHeaderName(name);
        if (owner_) *owner_ = HeaderName();
    }

  private:
    friend class AssemblyData;
    std::string* owner_ = nullptr;
};

// OutsideSurfaceColor 0 light, 1 medium, 2 dark, -1 typed absorptivity. U Btu/h.ft2.F;
// weight lb/ft2. The coefficients are indexed 1..20 and used from CoeffLBound to CoeffUBound.
// The surface resistances are no fields of their own: they are the R-values of layers 1 and
// 10, so that a library choice, which replaces the layers, brings its films with it.
#define M44_ASSEMBLY_FIELDS(X)                         \
    X(Absorptivity, Single, 0, 0.9, 0.0, 1.0, 1)       \
    X(OutsideSurfaceColor, Integer, 0, 2, -1, 2, 1)    \
    X(StoredUValue, Single, 44, 0.0, 0.0, 1000.0, 1)   \
    X(StoredWeight, Single, 21, 0.0, 0.0, 100000.0, 1) \
    X(CoeffLBound, Integer, 0, 1, 1, 20, 1)            \
    X(CoeffUBound, Integer, 0, 1, 0, 20, 1)            \
    X(CTrans, Single, 44, 0.0, -1e30, 1e30, 1)         \
    X(BTrans, Single, 44, 0.0, -1e30, 1e30, 20)        \
    X(DTrans, Single, 0, 0.0, -1e30, 1e30, 20)

// The wall and roof classes differ only in their category.
class AssemblyData : public InputDataObject {
    M44_RECORD_BODY(AssemblyData, M44_ASSEMBLY_FIELDS)
    static constexpr std::int16_t kLayerCount = 10;
    static constexpr size_t kNameWidth = 48;
    // The name is a fixed-length text of 48 characters: it reads back padded with blanks,
    // since the editors take the longest name a user may type from its length.
    std::string Name() const;
    void SetName(const std::string& name);
    // Overall U of the layers as they stand, films included, and their weight, so that an
    // editor shows them after every layer change. The setters keep a value for callers that
    // fill an assembly field by field; Save stores the values derived from the layers.
    float OverallUValue() const;
    void SetOverallUValue(float u) { SetStoredUValue(u); }
    float TotalWeight() const;
    void SetTotalWeight(float w) { SetStoredWeight(w); }
    std::int16_t LayerCount() const { return kLayerCount; }
    // Inside and outside surface resistance, h.ft2.F/Btu (0 to 100): the R-values of layer
    // positions 1 and 10.
    static constexpr float kMaxSurfaceResistance = 100.0f;
    float InsideSurfaceResistance() const { return Layer(1).RValue(); }
    void SetInsideSurfaceResistance(float r);
    float OutsideSurfaceResistance() const { return Layer(kLayerCount).RValue(); }
    void SetOutsideSurfaceResistance(float r);
    AssemblyLayer& Layer(int position);
    const AssemblyLayer& Layer(int position) const;
    AssemblyHeader& Header() { return header_; }
    const AssemblyHeader& Header() const { return header_; }
    // Moves the material layers from `position` (2..9) one place outwards, the one at 9
    // dropping out, and puts a cleared layer in use at `position`; returns `position`, the
    // layer a grid shows next. RemoveLayer moves the layers outside `position` back inwards
    // and returns the position to show next: `position`, or the last layer in use inside it
    // when no layer in use follows.
    int InsertLayer(int position);
    int RemoveLayer(int position);

    // Overall U, total weight and the coefficients from the layers; 0, or -3 when the
    // assembly is outside what the coefficient generation handles (nothing changes then).
    std::int16_t Recalculate();
    // 0 stored; -3 the coefficients could not be generated (not stored, no OnError: the
    // caller words that case itself); -1 not stored for another reason (OnError raised).
    std::int16_t Save();

  protected:
    explicit AssemblyData(int category) : InputDataObject(category) { header_.owner_ = &name_; }
    AssemblyData(const AssemblyData& other)
        : InputDataObject(other), rec_(other.rec_), layers_(other.layers_), header_(other.header_) {
        header_.owner_ = &name_;
    }
    void ResetFields() override;
    nlohmann::json FieldsToJson() const override;
    void FieldsFromJson(const nlohmann::json& doc) override;
    std::vector<db::Value> Summary() const override { return {OverallUValue(), TotalWeight()}; }

  private:
    std::array<AssemblyLayer, kLayerCount> layers_;
    AssemblyHeader header_;
};

// Clone, Copy and the save's twin of each assembly class.
template <class D>
class AssemblyItem : public AssemblyData {
  public:
    std::unique_ptr<D> Clone() const { return std::make_unique<D>(static_cast<const D&>(*this)); }
    std::unique_ptr<D> Copy(std::int16_t index) const {
        auto copy = Clone();
        if (!CopyInto(*copy, index)) return nullptr;
        return copy;
    }

  protected:
    using AssemblyData::AssemblyData;
    std::unique_ptr<InputDataObject> Twin() const override { return Clone(); }
};

class WallData : public AssemblyItem<WallData> {
  public:
    WallData() : AssemblyItem(catWall) {}

  protected:
    std::string DefaultName() const override { return "Default Wall"; }
};

class RoofData : public AssemblyItem<RoofData> {
  public:
    RoofData() : AssemblyItem(catRoof) {}

  protected:
    std::string DefaultName() const override { return "Default Roof"; }
};

}  // namespace m44::items
