// Wall and roof data objects: layers, overall values and the transfer functions they store.
#include "platform/items/AssemblyData.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/items/tests/ItemTestSupport.h"
#include "platform/runtime/Error.h"

namespace m44::items {
namespace {

TEST(AssemblyData, SaveGeneratesCoefficientsFromTheLayers) {
    WallData w;
    w.New();
    // Layers inside to outside: gypsum, batt, brick (the default), then change the brick.
    w.Layer(4).SetThickness(8.0f);
    w.Layer(4).SetWeight(125.0f * 8 / 12);
    ASSERT_EQ(w.Recalculate(), 0);
    const double u = 1.0 / (0.685 + 0.333 + 0.5 / 12 / 0.093 + 3.5 / 12 / 0.025 + 8.0 / 12 / 0.77);
    EXPECT_NEAR(w.OverallUValue(), u, 0.005 * u);
    EXPECT_EQ(w.CoeffLBound(), 1);
    const int n = w.CoeffUBound();
    ASSERT_GE(n, 2);
    double sb = 0, sd = 0;
    for (int k = 1; k <= n; ++k) {
        sb += w.BTrans(k);
        sd += w.DTrans(k);
    }
    EXPECT_NEAR(sb / sd, u, 0.005 * u);
    EXPECT_NEAR(w.CTrans() / sd, u, 0.005 * u);
    for (int k = n + 1; k <= 20; ++k) EXPECT_EQ(w.BTrans(k), 0.0f);
    EXPECT_NEAR(w.TotalWeight(), 0.5 / 12 * 50 + 3.5 / 12 * 0.6 + 125.0 * 8 / 12, 1e-3);
    EXPECT_THROW(w.BTrans(21), RuntimeError);
}

TEST(AssemblyData, InsertAndRemoveShiftTheMaterialLayers) {
    RoofData r;
    r.New();
    const std::string second = r.Layer(3).Description();
    // The inserted layer is in use, so a grid reloading from the returned position shows it.
    EXPECT_EQ(r.InsertLayer(3), 3);
    EXPECT_EQ(r.Layer(3).Description(), std::string(32, ' '));
    EXPECT_TRUE(r.Layer(3).Used());
    EXPECT_EQ(r.Layer(3).RValue(), 0.0f);
    EXPECT_EQ(r.Layer(4).Description(), second);
    EXPECT_EQ(r.RemoveLayer(3), 3) << "a layer in use moved into the removed one's place";
    EXPECT_EQ(r.Layer(3).Description(), second);
    // Removing the outermost material layer in use gives the one inside it.
    ASSERT_TRUE(r.Layer(4).Used());
    ASSERT_FALSE(r.Layer(5).Used());
    EXPECT_EQ(r.RemoveLayer(4), 3);
    EXPECT_FALSE(r.Layer(4).Used());
    EXPECT_EQ(r.Layer(10).Description(), "Outside surface resistance      ");
    EXPECT_THROW(r.InsertLayer(10), RuntimeError);
    EXPECT_THROW(r.Layer(11), RuntimeError);
}

TEST(AssemblyData, ChoosingALibraryAssemblyNamesTheItem) {
    WallData w;
    w.New();
    w.Header().SetName("8 in. block, 1 in. insulation                   ");  // full 48 characters
    EXPECT_EQ(w.Name(), w.Header().Name());
    EXPECT_EQ(w.Name().size(), 48u);
    auto c = w.Clone();
    c->Header().SetName("Clone's assembly");
    EXPECT_EQ(c->Name(), "Clone's assembly" + std::string(48 - 16, ' '));
    EXPECT_EQ(w.Name().substr(0, 8), "8 in. bl");
}

TEST(AssemblyData, AnAssemblyOutsideTheMethodIsNotStored) {
    testing::TempProject p;
    WallData w;
    p.Bind(w, "QZT42WAL.DAT");
    w.New();
    int errors = 0;
    w.OnError.Connect([&](const ErrorEventArgs&) { ++errors; });
    w.Layer(4).SetThickness(120.0f);  // ten feet of brick
    EXPECT_EQ(w.Save(), -3);
    EXPECT_EQ(w.Index(), 0);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(testing::Dump(p.Path("QZT42INX.MDB"), "Wallindex"), "<no table>");
    w.Layer(4).SetThickness(4.0f);
    EXPECT_EQ(w.Save(), 0);
    EXPECT_EQ(w.Index(), 1);
}

TEST(AssemblyData, OverallValuesFollowEveryLayerChange) {
    RoofData r;
    r.New();
    const float before = r.OverallUValue();
    const float weight = r.TotalWeight();
    // Doubling the insulation board (2 in., k 0.025) adds 6.67 h.ft2.F/Btu.
    r.Layer(3).SetThickness(4.0f);
    r.Layer(3).SetWeight(0.0f);  // then the weight follows density x thickness
    EXPECT_NEAR(r.OverallUValue(), 1.0 / (1.0 / before + 2.0 / 12 / 0.025), 1e-5);
    EXPECT_NEAR(r.TotalWeight(), weight - 2.0 * 2 / 12 + 2.0 * 4 / 12, 1e-4);
    r.Layer(3).SetUsed(false);
    EXPECT_NEAR(r.OverallUValue(), 1.0 / (1.0 / before - 2.0 / 12 / 0.025), 1e-5);
}

}  // namespace
}  // namespace m44::items

namespace m44::items {
namespace {

TEST(AssemblyData, SurfaceResistancesAreTheRValuesOfTheOuterLayers) {
    WallData w;
    w.New();
    EXPECT_FLOAT_EQ(w.InsideSurfaceResistance(), 0.685f);
    EXPECT_FLOAT_EQ(w.Layer(1).RValue(), 0.685f);
    EXPECT_FLOAT_EQ(w.OutsideSurfaceResistance(), 0.333f);
    w.SetInsideSurfaceResistance(0.68f);
    w.Layer(10).SetRValue(0.17f);  // a library choice replaces the layers only
    EXPECT_FLOAT_EQ(w.Layer(1).RValue(), 0.68f);
    EXPECT_FLOAT_EQ(w.OutsideSurfaceResistance(), 0.17f);
    // U by hand: series sum of the films and the three default layers (R = t/12/k).
    const double r = 0.68 + 0.17 + 0.5 / 12 / 0.093 + 3.5 / 12 / 0.025 + 4.0 / 12 / 0.77;
    EXPECT_NEAR(w.OverallUValue(), 1.0 / r, 0.005 / r);
    EXPECT_THROW(w.SetOutsideSurfaceResistance(-0.1f), RuntimeError);
    EXPECT_THROW(w.SetInsideSurfaceResistance(101.0f), RuntimeError);
    EXPECT_FLOAT_EQ(w.InsideSurfaceResistance(), 0.68f) << "a refused value changes nothing";
}

// Opens the stored form of an item to the test.
struct OpenWall : WallData {
    using WallData::FieldsFromJson;
    using WallData::FieldsToJson;
};

TEST(AssemblyData, FilmsStoredAsFieldsOfTheirOwnStillLoad) {
    OpenWall w;
    w.New();
    nlohmann::json doc = w.FieldsToJson();
    EXPECT_FALSE(doc.contains("InsideSurfaceResistance")) << "one stored value each";
    doc["InsideSurfaceResistance"] = 0.5;
    doc["OutsideSurfaceResistance"] = 0.25;
    OpenWall back;
    back.New();
    back.FieldsFromJson(doc);
    EXPECT_FLOAT_EQ(back.InsideSurfaceResistance(), 0.5f);
    EXPECT_FLOAT_EQ(back.Layer(10).RValue(), 0.25f);
}

}  // namespace
}  // namespace m44::items
