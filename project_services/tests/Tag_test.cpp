// Tags of a tag-supporting program: the first tag of a project with the data definitions'
// defaults, creating, opening, copying, renaming and deleting tags, the name rules and
// automatic names, naming placeholder tags, and the duplicate repair at project open.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/runtime/Strings.h"
#include "project_services/tests/TagFixture.h"

namespace m44::ps::testing {
namespace {

class Tags : public TagFixture {};

TEST_F(Tags, NewProjectStartsWithFirstTagCarryingDefaults) {
    ASSERT_EQ(tags->UnitTags().Count(), 1);
    EXPECT_EQ(tags->UnitTags().Item(1)->Name(), "Untitled1");
    EXPECT_EQ(Query(WorkTagDb(),
                    "SELECT Capacity || '|' || Model || '|' || Note || '|' || "
                    "(Installed IS NOT NULL) FROM TagData"),
              "12.5|AHU-1|new|1");
}

TEST_F(Tags, CreateOpenCopyRenameDelete) {
    RsPtr rs;
    std::string type = "  TagData ", name;
    ASSERT_EQ(tags->NewTag(type, name, rs), RETURN_OK);
    EXPECT_EQ(type, "TagData");
    EXPECT_EQ(name, "Untitled2") << "the first free number";
    name = "AHU 1";
    ASSERT_EQ(tags->NewTag(type, name, rs), RETURN_OK);
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(FieldText(rs, "Model"), "AHU-1");

    // A taken name, in other letter case.
    name = "ahu 1";
    ui->Boxes().Expect("A Tag with this name already exists.  [ahu 1]", vbOK);
    EXPECT_EQ(tags->NewTag(type, name, rs), RETURN_USER_CANCEL);

    // Opening finds the stored name whatever the case asked for.
    name = "ahu 1";
    ASSERT_EQ(tags->OpenTag(type, name, rs), RETURN_OK);
    ASSERT_EQ(tags->SelectedTags().Count(), 1);
    EXPECT_EQ(tags->SelectedTags().CurrentTag()->Name(), "AHU 1");

    // Copy with a free automatic name; text values come over trimmed.
    tags->dbTag()->Execute(
        "UPDATE TagData SET Note = '  spaced  ', Capacity = 30 WHERE TagName = 'AHU 1'");
    std::string from = "AHU 1", to;
    ASSERT_EQ(tags->CopyTag(type, from, to, rs), RETURN_OK);
    EXPECT_EQ(to, "AHU 1(1)");
    EXPECT_EQ(FieldText(rs, "Note"), "spaced");
    EXPECT_EQ(FieldText(rs, "Capacity"), "30");
    EXPECT_TRUE(pds->Project()->ProjectDirty());

    // Rename, then renames onto taken names.
    from = "AHU 1(1)";
    to = "Fan";
    ASSERT_EQ(tags->RenameTag(type, from, to, rs), RETURN_OK);
    for (const char* taken : {"fan", "AHU 1"}) {
        from = "Fan";
        to = taken;
        ui->Boxes().Expect("A Tag with this name already exists:  ", vbOK);
        EXPECT_EQ(tags->RenameTag(type, from, to, rs), clsTagServices::RETURN_TAG_ALREADY_EXISTS)
            << taken;
    }
    // Rename with the name dialog, cancelled: nothing changes, no message.
    from = "Fan";
    to.clear();
    ui->OnModal("frmNew", [](FormDriver& d) { d.Click("cmdCancel"); });
    EXPECT_EQ(tags->RenameTag(type, from, to, rs), RETURN_USER_CANCEL);

    // Delete, and delete again.
    name = "Fan";
    ASSERT_EQ(tags->DeleteTag(type, name), RETURN_OK);
    EXPECT_FALSE(tags->UnitTags().Item("Fan"));
    ui->Boxes().Expect("Tag does not exist.  [Fan]", vbOK);
    EXPECT_EQ(tags->DeleteTag(type, name), clsTagServices::RETURN_NO_TAGS);
    EXPECT_EQ(TagNames(), "Untitled1|Untitled2|AHU 1");

    // Read-only: nothing is deleted or copied.
    pds->ReadOnly(true);
    name = "AHU 1";
    ui->Boxes().Expect("Database is ReadOnly,  Record Deletion not Allowed.", vbOK);
    EXPECT_EQ(tags->DeleteTag(type, name), RETURN_ERROR);
    ui->Boxes().Expect("Database is ReadOnly, Record Creation not Allowed", vbOK);
    EXPECT_EQ(tags->CopyTag(type, name, to, rs), RETURN_ERROR);
    EXPECT_EQ(TagNames(), "Untitled1|Untitled2|AHU 1");
}

TEST_F(Tags, NameRules) {
    pds->TagNameLengthLimit(10);
    pds->TagNameLengthLimit(0);  // ignored
    struct Case {
        const char* name;
        const char* message;  // empty: valid
    } cases[] = {
        {" untitled ", "Untitled is not allowed"},
        {"   ", "Please enter a longer name."},
        {"ABCDEFGHIJ", ""},
        {"ABCDEFGHIJK", "The name is too long."},
        {".AHU", "cannot begin or end with a period"},
        {"AHU.", "cannot begin or end with a period"},
        {"AHU #1", "One or more invalid characters"},
        {"Fan's", "One or more invalid characters"},
        {"A.B", ""},
        {"Pump 2-a", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.message) ui->Boxes().Expect(c.message, vbOK);
        EXPECT_EQ(tags->ValidateTagName(c.name), *c.message == 0);
    }
}

TEST_F(Tags, AutomaticNames) {
    RsPtr rs;
    for (const char* n : {"AHU7", "AHU(3)", "Pump 007", "123"}) {
        std::string type = "TagData", name = n;
        ASSERT_EQ(tags->NewTag(type, name, rs), RETURN_OK);
    }
    struct Case {
        const char* name;
        bool parens;
        const char* expected;
    } cases[] = {
        {"AHU", false, "AHU1"},          {"AHU", true, "AHU(1)"},
        {"AHU7", false, "AHU8"},         {"AHU6", false, "AHU6"},
        {"AHU(3)", false, "AHU(4)"},     {"Pump 007", false, "Pump 8"},
        {"Pump 006", false, "Pump 006"}, {"123", false, "124"},
        {"AHU(x)", false, "AHU(x(1)"},   {"Untitled", false, "Untitled2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tags->GetAutoNewTagName("TagData", c.name, c.parens), c.expected) << c.name;
}

TEST_F(Tags, PlaceholderTagIsNamedWhenSaved) {
    // A placeholder row, opened and marked changed by the client.
    tags->dbTag()->Execute("INSERT INTO TagData (TagName, lOrder) VALUES ('Untitled', 5)");
    RsPtr rs;
    std::string type = "TagData", name = "Untitled";
    ASSERT_EQ(tags->OpenTag(type, name, rs), RETURN_OK);
    tags->SelectedTags().CurrentTag()->Dirty(true);
    ui->OnModal("frmNew", [](FormDriver& d) {
        EXPECT_EQ(d.Caption("frmNew"), "Save Tag");
        d.EnterText("txtName", "Boiler Room");
        d.Click("cmdOk");
    });
    pds->AppDirty(false);
    ASSERT_EQ(tags->SaveAllTags(rs), RETURN_OK);
    EXPECT_TRUE(pds->AppDirty());
    EXPECT_EQ(TagNames(), "Untitled1|Boiler Room");
    EXPECT_TRUE(tags->UnitTags().Item("boiler room"));
}

// Three rows named alike: each project open renames one duplicate (whichever row the
// name query returns first), with a message; an unnamed row is gathered too.
TEST_F(Tags, DuplicateNamesAreRepairedAtOpen) {
    SaveAs("Plant");
    const std::string saved = pds->Project()->JobPath() + "/TGA10Tag.mdb";
    Sql(saved, "DELETE FROM TagData");
    Sql(saved,
        "INSERT INTO TagData (TagName, lOrder) VALUES ('AHU', 1), ('ahu', 2), ('AHU', 3), "
        "('Pump', 4)");
    auto sorted = [&] {
        std::string names = UCase(TagNames());
        std::vector<std::string> parts;
        for (size_t p = 0, q; p <= names.size(); p = q + 1) {
            q = names.find('|', p);
            if (q == std::string::npos) q = names.size();
            parts.push_back(names.substr(p, q - p));
        }
        std::sort(parts.begin(), parts.end());
        return parts;
    };
    using V = std::vector<std::string>;
    for (const V& expected :
         {V{"AHU", "AHU", "AHU(1)", "PUMP"}, V{"AHU", "AHU(1)", "AHU(2)", "PUMP"}}) {
        SCOPED_TRACE(expected[2]);
        ASSERT_EQ(pds->ProjectNew(), RETURN_OK);
        ui->Boxes().Expect("The duplicate Tag name has been changed:", vbOK);
        ASSERT_EQ(pds->ProjectOpen("Plant"), RETURN_OK);
        EXPECT_EQ(sorted(), expected);
        pds->Project()->ProjectDirty(false);
        pds->AppDirty(false);
        // Keep the repair for the next open, as a save would.
        tags->CloseTagDatabase();
        std::filesystem::copy_file(WorkTagDb(), saved,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // No duplicate is left: the next open shows nothing.
    ASSERT_EQ(pds->ProjectNew(), RETURN_OK);
    ASSERT_EQ(pds->ProjectOpen("Plant"), RETURN_OK);
}

}  // namespace
}  // namespace m44::ps::testing

namespace m44::ps::testing {
namespace {

class TagData : public TagFixture {};

TEST_F(TagData, DefinitionsAreLookedUpAndReplacedWhole) {
    clsDataDef& d = tags->DataDef("Capacity", "TagData");
    EXPECT_EQ(d.FriendlyName(), "Cooling capacity");
    EXPECT_EQ(d.Min(), "0");
    EXPECT_EQ(d.Units(), 7);
    // The next row replaces every value, also with empty ones.
    clsDataDef& again = tags->DataDef("Model", "TagData");
    EXPECT_EQ(&again, &d) << "one shared object";
    EXPECT_EQ(d.Field(), "Model");
    EXPECT_EQ(d.Min(), "");
    EXPECT_EQ(d.Units(), 0);
    // A missing field: the message, and the previous row stays.
    ui->Boxes().Expect("An entry for field [Nope] does not exist in the data definition table.",
                       vbOK);
    tags->DataDef("Nope", "TagData");
    EXPECT_EQ(d.Field(), "Model");
    // Empty text assigned leaves a text property; numbers always store.
    d.FriendlyName("");
    EXPECT_EQ(d.FriendlyName(), "Model");
    d.Units(0);
    EXPECT_EQ(d.Units(), 0);
}

// The tags of a tag program go into its archive with the tag database and come back
// with it; the retrieval reopens them.
TEST_F(TagData, TagsSurviveArchiveAndRetrieval) {
    RsPtr rs;
    std::string type = "TagData", name = "Cooling Tower";
    ASSERT_EQ(tags->NewTag(type, name, rs), RETURN_OK);
    CloseRecordset(rs);
    SaveAs("Campus");
    std::string archive = base + "/campus.K4A";
    ASSERT_EQ(pds->ProjectArchive(archive), RETURN_OK);
    ASSERT_EQ(pds->ProjectNew(), RETURN_OK);
    EXPECT_EQ(TagNames(), "Untitled1");
    ASSERT_EQ(pds->ProjectRetrieve(archive, false), RETURN_OK);
    EXPECT_EQ(TagNames(), "Untitled1|Cooling Tower");
    EXPECT_TRUE(tags->UnitTags().Item("cooling tower")) << "the tags are loaded again";
}

}  // namespace
}  // namespace m44::ps::testing

namespace m44::ps::testing {
namespace {

class TagQueries : public TagFixture {};

TEST_F(TagQueries, AnyTagsToSelectCountsOnlyRealTags) {
    EXPECT_EQ(tags->AnyTagsToSelect(), 1) << "Untitled1 is a real tag";
    tags->dbTag()->Execute("UPDATE TagData SET TagName = 'untitled'");
    std::string type = "TagData";
    ASSERT_TRUE(tags->ResetTagType(type));
    EXPECT_EQ(tags->AnyTagsToSelect(), 0) << "a lone placeholder, whatever its case";
    EXPECT_EQ(tags->AnyTagsToSelect(false, true), 1);
    ui->Boxes().Expect("There are no Tags to select.", vbOK);
    EXPECT_EQ(tags->AnyTagsToSelect(true), 0);
    tags->dbTag()->Execute("INSERT INTO TagData (TagName, lOrder) VALUES ('AHU', 1)");
    ASSERT_TRUE(tags->ResetTagType(type));
    EXPECT_EQ(tags->AnyTagsToSelect(), 2);
}

TEST_F(TagQueries, ReadOnlySaveAndOverwriteQuestion) {
    RsPtr rs;
    std::string type = "TagData", name = "Untitled1";
    ASSERT_EQ(tags->OpenTag(type, name, rs), RETURN_OK);
    pds->ReadOnly(true);
    ui->Boxes().Expect("Database is ReadOnly, record changes are not allowed.", vbOK);
    EXPECT_EQ(tags->SaveAllTags(rs), RETURN_ERROR);
    ui->Boxes().Expect("OK to Overwrite AHU?", vbNo);
    EXPECT_EQ(tags->ConfirmTagOverwrite("AHU", "", 51, ""), vbNo);
}

}  // namespace
}  // namespace m44::ps::testing

namespace m44::ps::testing {
namespace {

TEST_F(TagData, RefusedRetrievalKeepsTheTagsLoaded) {
    SaveAs("Campus");
    const std::string bad = base + "/bad.K4A";
    std::ofstream(bad) << "not an archive";
    EXPECT_EQ(pds->ProjectRetrieve(bad, false), RETURN_ERROR);
    EXPECT_TRUE(tags->UnitTags().Item("Untitled1"));
    EXPECT_EQ(TagNames(), "Untitled1");
}

}  // namespace
}  // namespace m44::ps::testing

namespace m44::ps::testing {
namespace {

// The program's tag index recordset is closed with the tag database whenever the library
// copies or replaces the program's files, so that nothing holds the file open.
TEST_F(TagData, TagIndexRecordsetIsClosedBeforeFilesAreCopied) {
    SaveAs("Depot");
    struct Step {
        const char* what;
        std::function<eProjectReturnCode()> run;
    };
    const Step steps[] = {
        {"save", [&] { return pds->ProjectSave(); }},
        {"new project", [&] { return pds->ProjectNew(); }},
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(tags->InitTagData()) << s.what;
        RsPtr held = tags->dbTag()->OpenRecordset("TagData", db::dbOpenDynaset);
        tags->TagIndexRs(held);
        ASSERT_EQ(tags->TagIndexRs(), held);
        EXPECT_EQ(s.run(), RETURN_OK) << s.what;
        EXPECT_FALSE(tags->TagIndexRs()) << s.what;
        EXPECT_FALSE(held->IsOpen()) << s.what;
    }
}

}  // namespace
}  // namespace m44::ps::testing
