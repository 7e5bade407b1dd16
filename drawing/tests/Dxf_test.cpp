// Tests of the DXF rewrite job: change lists, the change-configuration reader and the
// rewrite of small R12 drawings, with the refusals of layouts the engine cannot read.
#include "drawing/Dxf.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "drawing/tests/DxfFixtures.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::drawing {
namespace {

using m44::testing::ReadBytes;
using m44::testing::TempDir;
using m44::testing::WriteBytes;
using testing::Join;
using testing::Lines;
using testing::R12;

long ErrorOf(const std::function<void()>& f, std::string* text = nullptr) {
    try {
        f();
    } catch (const RuntimeError& e) {
        if (text) *text = e.Description();
        return e.Number();
    }
    return 0;
}

// Replaces the value line after code " 62" in a piece.
Lines WithColour(Lines piece, const std::string& colour) {
    for (std::size_t i = 0; i + 1 < piece.size(); ++i)
        if (piece[i] == " 62") piece[i + 1] = colour;
    return piece;
}
Lines WithValue(Lines piece, const std::string& code, const std::string& value) {
    for (std::size_t i = 0; i + 1 < piece.size(); i += 2)
        if (piece[i] == code) piece[i + 1] = value;
    return piece;
}

// ---- change lists ----

TEST(CDxfLists, AddLayerSkipsBlankNamesAndDefaultsColour) {
    CDxf job;
    job.AddLayerToChange("   ");
    EXPECT_EQ(job.LayerCount, 0);
    job.AddLayerToChange("Walls");
    job.AddLayerToChange("Walls", 3);
    ASSERT_EQ(job.LayerCount, 2);
    EXPECT_EQ(job.Colors()[0], 999);
    EXPECT_EQ(job.Colors()[1], 3);
    EXPECT_EQ(ErrorOf([&] { job.AddLayerToChange("X", 40000); }), errOverflow);
}

TEST(CDxfLists, AddTextIgnoresDuplicatesAndBlankReplacements) {
    CDxf job;
    job.AddTextToChange("ABC", "X");
    job.AddTextToChange("abc", "Y");
    job.AddTextToChange("DEF", " ");
    ASSERT_EQ(job.TextCount, 1);
    EXPECT_EQ(job.Replacements()[0], "X");
    job.ClearTextToChange();
    EXPECT_EQ(job.TextCount, 0);
    job.AddTextToChange("abc", "Y");
    EXPECT_EQ(job.TextCount, 1);
}

TEST(CDxfLists, BoundsMismatchNamesBothArrays) {
    CDxf job;
    std::string text;
    const std::vector<double> colours{1, 2, 3};
    EXPECT_EQ(ErrorOf(
                  [&] {
                      job.AddAllLayersToChange({"A", "B", "C"}, 0, &colours, 1);
                  },
                  &text),
              errInvalidProcCall);
    EXPECT_EQ(text,
              "Array bounds do not match\r\n\r\nLayers array is bound from 0 to 2\r\nColors array "
              "is bound "
              "from 1 to 3");
    EXPECT_EQ(job.LayerCount, 0);
    EXPECT_EQ(ErrorOf(
                  [&] {
                      job.AddAllTextToChange({"A"}, 0, {"B", "C"}, 0);
                  },
                  &text),
              errInvalidProcCall);
    EXPECT_EQ(
        text,
        "Array bounds do not match\r\n\r\nSearch array is bound from 0 to 0\r\nReplacment array is "
        "bound from 0 to 1");
    job.AddAllLayersToChange({"A", "B"}, 5);
    EXPECT_EQ(job.LayerCount, 2);
    EXPECT_EQ(job.Colors()[1], 999);
}

// ---- change-configuration file ----

TEST(CDxfConfig, ReadsTheNineLineFile) {
    CDxf job;
    job.ReadChangeConfig(Join({{"[CONFIG]", "DxfIn=a.dxf", "DxfOut=b.dxf", "LayerAction=3",
                                "[LAYERS]", "WALLS,1", "DOORS", "[REPLACE]", "OLD=NEW"}}));
    EXPECT_EQ(job.DxfInputFile, "a.dxf");
    EXPECT_EQ(job.DxfOutputFile, "b.dxf");
    EXPECT_EQ(job.LayerAction, 3);
    ASSERT_EQ(job.LayerCount, 2);
    EXPECT_EQ(job.Layers()[0], "WALLS");
    EXPECT_EQ(job.Colors()[0], 1);
    EXPECT_EQ(job.Layers()[1], "DOORS");
    EXPECT_EQ(job.Colors()[1], 999);
    ASSERT_EQ(job.TextCount, 1);
    EXPECT_EQ(job.SearchTexts()[0], "OLD");
    EXPECT_EQ(job.Replacements()[0], "NEW");
}

TEST(CDxfConfig, KeysAreExactAndTheLastValueStays) {
    CDxf job;
    job.ReadChangeConfig(Join({{"[CONFIG]", "DxfIn=a.dxf", "DxfIn=c.dxf", "dxfout=x.dxf",
                                "DxfOut = y.dxf", "DxfOut=p=q.dxf", "[LAYERS]"}}));
    EXPECT_EQ(job.DxfInputFile, "c.dxf");
    EXPECT_EQ(job.DxfOutputFile, "p=q.dxf");
}

TEST(CDxfConfig, ReplaceLinesAndLastLineWithoutLineEnd) {
    CDxf job;
    job.ReadChangeConfig(
        Join({{"[CONFIG]", "[LAYERS]", "[REPLACE]", "ABC=", "DEF", "=X", "GHI=1"}}) + "JKL=2");
    ASSERT_EQ(job.TextCount, 2);
    EXPECT_EQ(job.SearchTexts()[0], "ABC");
    EXPECT_EQ(job.Replacements()[0], "");
    EXPECT_EQ(job.SearchTexts()[1], "GHI");
}

TEST(CDxfConfig, NoReplaceSectionKeepsTextsButChangesNone) {
    CDxf job;
    job.AddTextToChange("OLD", "NEW");
    job.AddLayerToChange("EARLIER");
    job.ReadChangeConfig(Join({{"[CONFIG]", "DxfIn=a.dxf", "[LAYERS]", "WALLS"}}));
    EXPECT_EQ(job.TextCount, 0);
    EXPECT_EQ(job.LayerCount, 1);
    EXPECT_EQ(job.Layers()[0], "WALLS");
    job.AddTextToChange("old", "X");  // still a duplicate
    EXPECT_EQ(job.TextCount, 0);
}

TEST(CDxfConfig, MissingHeadersReadAsEmptySections) {
    CDxf job;
    job.AddLayerToChange("EARLIER");
    // No [LAYERS]: the settings are read up to the end, and no line is taken as a layer.
    job.ReadChangeConfig(Join({{"[CONFIG]", "DxfIn=a.dxf", "WALLS,1"}}));
    EXPECT_EQ(job.DxfInputFile, "a.dxf");
    EXPECT_EQ(job.LayerCount, 0);
    // No [CONFIG]: nothing from fixed offsets is taken as a setting.
    CDxf other;
    other.ReadChangeConfig(Join({{"DxfIn=zz.dxf", "DxfOut=yy.dxf", "[LAYERS]", "WALLS"}}));
    EXPECT_EQ(other.DxfInputFile, "");
    EXPECT_EQ(other.DxfOutputFile, "");
    EXPECT_EQ(other.LayerCount, 1);
}

TEST(CDxfConfig, BadNumbersAreTypeMismatchOrOverflow) {
    struct Case {
        const char* line;
        const char* section;
        long error;
    } cases[] = {{"WALLS,abc", "[LAYERS]", errTypeMismatch},
                 {"WALLS,", "[LAYERS]", errTypeMismatch},
                 {"WALLS,40000", "[LAYERS]", errOverflow},
                 {"LayerAction=", "[CONFIG]", errTypeMismatch},
                 {"LayerAction=x", "[CONFIG]", errTypeMismatch}};
    for (const auto& c : cases) {
        CDxf job;
        const std::string file = std::string(c.section) == "[LAYERS]"
                                     ? Join({{"[CONFIG]", "[LAYERS]", c.line}})
                                     : Join({{"[CONFIG]", c.line, "[LAYERS]"}});
        EXPECT_EQ(ErrorOf([&] { job.ReadChangeConfig(file); }), c.error) << c.line;
    }
}

// ---- the rewrite ----

std::string Rewrite(CDxf& job, const std::string& in) { return job.RewriteDrawing(in); }

TEST(CDxfRewrite, NoChangesIsAByteCopy) {
    CDxf job;
    const std::string in = R12().Bytes();
    EXPECT_EQ(Rewrite(job, in), in);
    // Also for LF drawings, which only a run with changes refuses.
    const std::string lf = Join({R12().head, R12().count, R12().tablesEnd, R12().eof}, "\n");
    EXPECT_EQ(Rewrite(job, lf), lf);
}

TEST(CDxfRewrite, HideListedLayerDropsPaddingAndSwitchesItOff) {
    R12 d;
    CDxf job;
    job.LayerAction = 2;
    job.AddLayerToChange("WALLS");
    const std::string out = Rewrite(job, d.Bytes());
    R12 e = d;
    e.layer0 = WithColour(d.layer0, "7");
    e.walls = WithColour(d.walls, "-3");
    e.doors = WithColour(d.doors, "5");
    EXPECT_EQ(out, e.Bytes());
    EXPECT_EQ(out.size(), d.Bytes().size() - 14);  // 5 + 4 + 5 padding blanks
}

TEST(CDxfRewrite, ShowListedLayerWithColourAndOthersOff) {
    R12 d;
    d.doors = WithColour(d.doors, "    -5");
    CDxf job;
    job.LayerAction = 1;
    job.AddLayerToChange("  walls ", 1);
    R12 e = d;
    e.layer0 = WithColour(d.layer0, "-7");
    e.walls = WithColour(d.walls, "1");
    e.doors = WithColour(d.doors, "-5");
    EXPECT_EQ(Rewrite(job, d.Bytes()), e.Bytes());
}

TEST(CDxfRewrite, RecolourReplacesTextAndMTextValuesByCase) {
    R12 d;
    CDxf job;
    job.LayerAction = 2;
    job.AddLayerToChange("NOTHERE");
    job.AddTextToChange("OLD", "NEW TEXT");
    R12 e = d;
    e.layer0 = WithColour(d.layer0, "7");
    e.walls = WithColour(d.walls, "3");
    e.doors = WithColour(d.doors, "5");
    e.textWalls = WithValue(d.textWalls, "  1", "NEW TEXT");
    e.mtext0 = WithValue(d.mtext0, "  1", "NEW TEXT");
    // " OLD" keeps its leading space and is no match; the section after ENTITIES stays.
    EXPECT_EQ(Rewrite(job, d.Bytes()), e.Bytes());
}

TEST(CDxfRewrite, KeepListedLayerCountsKeptEntriesAndDropsLaterSections) {
    R12 d;
    CDxf job;
    job.LayerAction = 3;
    job.AddLayerToChange("Walls");
    const std::string expected =
        Join({d.head, {"1"}, d.walls, d.tablesEnd, d.lineWalls, d.textWalls}) +
        testing::kFilterTrailer;
    EXPECT_EQ(Rewrite(job, d.Bytes()), expected);
}

TEST(CDxfRewrite, DeleteListedLayerWithTextsCountsWhatIsKept) {
    R12 d;
    CDxf job;
    job.LayerAction = 4;
    job.AddLayerToChange("WALLS");
    job.AddLayerToChange("NOTHERE");
    job.AddTextToChange("OLD", "NEW");
    // Two entries are kept although two layers are listed; only the exact type TEXT
    // is relabelled, never MTEXT.
    const std::string expected =
        Join({d.head, {"2"}, d.layer0, d.doors, d.tablesEnd, d.textDoors, d.mtext0, d.lineDoors}) +
        testing::kFilterTrailer;
    EXPECT_EQ(Rewrite(job, d.Bytes()), expected);

    CDxf keepText;
    keepText.LayerAction = 3;
    keepText.AddLayerToChange("WALLS");
    keepText.AddTextToChange("old", "");
    keepText.ReadChangeConfig(Join({{"[LAYERS]", "WALLS", "[REPLACE]", "old="}}));
    EXPECT_EQ(
        Rewrite(keepText, d.Bytes()),
        Join(
            {d.head, {"1"}, d.walls, d.tablesEnd, d.lineWalls, WithValue(d.textWalls, "  1", "")}) +
            testing::kFilterTrailer);
}

TEST(CDxfRewrite, KeepWithListColourWritesItPaddedInTableAndEntities) {
    R12 d;
    CDxf job;
    job.LayerAction = 3;
    job.AddLayerToChange("WALLS", 12);
    const std::string expected = Join({d.head,
                                       {"1"},
                                       WithColour(d.walls, "    12"),
                                       d.tablesEnd,
                                       WithColour(d.lineWalls, "    12"),
                                       WithColour(d.textWalls, "    12")}) +
                                 testing::kFilterTrailer;
    EXPECT_EQ(Rewrite(job, d.Bytes()), expected);

    d.walls = WithColour(d.walls, "7");
    EXPECT_EQ(ErrorOf([&] { Rewrite(job, d.Bytes()); }), errInvalidProcCall);
}

TEST(CDxfRewrite, RefusesLayoutsItCannotRead) {
    R12 d;
    struct Case {
        const char* name;
        std::string bytes;
        long error;
        std::string_view text;
    };
    R12 r13 = d;
    r13.head = {"  0", "SECTION",         "  2", "HEADER", "  0", "ENDSEC", "  0", "SECTION",
                "  2", "TABLES",          "  0", "TABLE",  "  2", "LAYER",  "  5", "2",
                "100", "AcDbSymbolTable", " 70"};
    R12 r13Entry = d;
    r13Entry.walls = {"  0", "LAYER", "  5", "10", "100", "AcDbSymbolTableRecord",
                      "  2", "WALLS", " 62", "3"};
    R12 noColour = d;
    noColour.walls = {"  0", "LAYER", "  2", "WALLS", " 70", "     0", "  6", "CONTINUOUS"};
    R12 tooMany = d;
    tooMany.count = {"     4"};
    R12 badCount = d;
    badCount.count = {"abc"};
    const std::string full = d.Bytes();
    const std::string cutInTable = full.substr(0, full.find("DOORS"));
    const std::string cutInEntities = full.substr(0, full.find("MTEXT"));
    const std::string lf = Join(
        {d.head, d.count, d.layer0, d.walls, d.doors, d.tablesEnd, d.entitiesEnd, d.eof}, "\n");
    const Case cases[] = {
        {"R13 table", r13.Bytes(), kErrDrawingLayout, "group 70"},
        {"R13 entry", r13Entry.Bytes(), kErrDrawingLayout, "group 2"},
        {"no 62", noColour.Bytes(), kErrDrawingLayout, "no group 62"},
        {"more announced", tooMany.Bytes(), kErrDrawingLayout, "holds fewer"},
        {"count", badCount.Bytes(), errTypeMismatch, "not a number"},
        {"cut in table", cutInTable, kErrDrawingLayout, "cut short"},
        {"cut in entities", cutInEntities, kErrDrawingLayout, "cut short"},
        {"binary", std::string("AutoCAD Binary DXF\r\n\x1a\0", 23), kErrDrawingLayout, "binary"},
        {"no dxf", "hello\r\nworld\r\n", kErrDrawingLayout, "no ASCII DXF"},
        {"LF", lf, kErrDrawingLayout, "CR LF"},
    };
    for (const auto& c : cases) {
        CDxf job;
        job.LayerAction = 2;
        job.AddLayerToChange("WALLS");
        std::string text;
        EXPECT_EQ(ErrorOf([&] { job.RewriteDrawing(c.bytes); }, &text), c.error) << c.name;
        EXPECT_NE(text.find(c.text), std::string::npos) << c.name << ": " << text;
    }
    CDxf bad;
    bad.LayerAction = 7;
    bad.AddLayerToChange("WALLS");
    EXPECT_EQ(ErrorOf([&] { bad.RewriteDrawing(full); }), errInvalidProcCall);
}

// ---- files ----

TEST(CDxfFiles, ConfigFileDrivesTheRunAndOutputReplacesOlderOne) {
    TempDir dir;
    R12 d;
    WriteBytes(dir / "in.dxf", d.Bytes());
    WriteBytes(dir / "out.dxf", std::string(10000, 'x'));
    WriteBytes(dir / "job.cfg", Join({{"[CONFIG]", "DxfIn=" + (dir / "in.dxf").string(),
                                       "DxfOut=" + (dir / "out.dxf").string(), "LayerAction=3",
                                       "[LAYERS]", "WALLS"}}));
    CDxf job;
    job.DxfConfigFile = (dir / "job.cfg").string();
    job.MakeNewDXF();
    EXPECT_EQ(ReadBytes(dir / "out.dxf"),
              Join({d.head, {"1"}, d.walls, d.tablesEnd, d.lineWalls, d.textWalls}) +
                  testing::kFilterTrailer);
    EXPECT_EQ(ReadBytes(dir / "in.dxf"), d.Bytes());
    // No changes: a byte copy of the input's length over the longer older output.
    CDxf copy;
    copy.DxfInputFile = (dir / "in.dxf").string();
    copy.DxfOutputFile = (dir / "out.dxf").string();
    copy.MakeNewDXF();
    EXPECT_EQ(ReadBytes(dir / "out.dxf"), d.Bytes());
}

TEST(CDxfFiles, OutputEqualToInputReplacesIt) {
    TempDir dir;
    R12 d;
    WriteBytes(dir / "a.dxf", d.Bytes());
    CDxf job;
    job.DxfInputFile = job.DxfOutputFile = (dir / "a.dxf").string();
    job.AddLayerToChange("WALLS");
    job.MakeNewDXF();
    R12 e = d;
    e.layer0 = WithColour(d.layer0, "7");
    e.walls = WithColour(d.walls, "-3");
    e.doors = WithColour(d.doors, "5");
    EXPECT_EQ(ReadBytes(dir / "a.dxf"), e.Bytes());
}

TEST(CDxfFiles, RefusalsWriteNothingAndKeepTheOlderOutput) {
    TempDir dir;
    R12 d;
    const std::string cut = d.Bytes().substr(0, 300);
    WriteBytes(dir / "cut.dxf", cut);
    WriteBytes(dir / "out.dxf", "older");
    const std::string in = (dir / "cut.dxf").string(), out = (dir / "out.dxf").string();
    struct Case {
        const char* name;
        std::string config;
        long error;
    } cases[] = {
        {"cut drawing", Join({{"[CONFIG]", "DxfIn=" + in, "DxfOut=" + out, "[LAYERS]", "WALLS"}}),
         kErrDrawingLayout},
        {"bad colour",
         Join({{"[CONFIG]", "DxfIn=" + in, "DxfOut=" + out, "[LAYERS]", "WALLS,abc"}}),
         errTypeMismatch},
        {"empty colour", Join({{"[CONFIG]", "DxfIn=" + in, "DxfOut=" + out, "[LAYERS]", "WALLS,"}}),
         errTypeMismatch},
    };
    for (const auto& c : cases) {
        WriteBytes(dir / "job.cfg", c.config);
        CDxf job;
        job.DxfConfigFile = (dir / "job.cfg").string();
        EXPECT_EQ(ErrorOf([&] { job.MakeNewDXF(); }), c.error) << c.name;
        EXPECT_EQ(ReadBytes(dir / "out.dxf"), "older") << c.name;
        EXPECT_EQ(ReadBytes(dir / "cut.dxf"), cut) << c.name;
    }
    // A missing configuration is an error and is not created.
    CDxf missing;
    missing.DxfConfigFile = (dir / "none.cfg").string();
    EXPECT_EQ(ErrorOf([&] { missing.MakeNewDXF(); }), errFileNotFound);
    EXPECT_FALSE(std::filesystem::exists(dir / "none.cfg"));
    // Oversized input: refused from its size, before it is read.
    { std::ofstream big(dir / "big.dxf"); }
    std::filesystem::resize_file(dir / "big.dxf", kMaxDrawingBytes + 1);
    CDxf big;
    big.DxfInputFile = (dir / "big.dxf").string();
    big.DxfOutputFile = out;
    std::string text;
    EXPECT_EQ(ErrorOf([&] { big.MakeNewDXF(); }, &text), kErrDrawingLayout);
    EXPECT_NE(text.find("256 MB"), std::string::npos);
    EXPECT_EQ(ReadBytes(dir / "out.dxf"), "older");
    // Nothing but the files written by the test lies in the folder.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        files += e.is_regular_file();
    EXPECT_EQ(files, 4);
}

}  // namespace
}  // namespace m44::drawing
