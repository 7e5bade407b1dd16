// The tag services of a tag-supporting program: its tag database in the project's work
// folder, the tags of the current tag type, and the operations on tags (create, open,
// copy, rename, delete, save, name rules, duplicate repair, tag index, data definitions).
// A program makes one for its server: pds.SetTagServices(std::make_unique<clsTagServices>(pds)).
#pragma once

#include <memory>
#include <string>

#include "project_services/clsProjectDataServer.h"
#include "project_services/tags/clsDataDef.h"
#include "project_services/tags/clsUnitTags.h"

namespace m44::ps {

class clsTagServices : public ITagServices {
  public:
    explicit clsTagServices(clsProjectDataServer& pds);
    ~clsTagServices() override;

    static constexpr long RETURN_NO_TAGS = clsProjectDataServer::RETURN_NO_TAGS;
    static constexpr long RETURN_TAG_ALREADY_EXISTS =
        clsProjectDataServer::RETURN_TAG_ALREADY_EXISTS;

    // ---- what the server calls during the project life cycle ----
    bool ResetTagType(std::string& tagType) override;
    bool CheckRenameDuplicateTags(const std::string& tagType) override;
    void ClearTagCollections() override;
    void CloseTagDatabase() override;
    void NewFirstTag(const std::string& tagType) override;
    bool IndexTags(clsProject& project) override;
    // The older index: rows inserted or updated by their identity, the tag table linked
    // into the project database as "<designation>_<table>".
    bool IndexTagsKeepingRows(clsProject& project);
    bool LinkTagTable(const DbPtr& projectDb, const std::string& type, const std::string& tagDb);
    bool ValidateTagName(const std::string& name) override;
    bool DoesTagExist(const std::string& name) override;

    // ---- tag database ----
    const DbPtr& dbTag() const { return dbTag_; }
    // A tag index recordset that the program keeps; the library closes and releases it
    // together with the tag database, before the program's files are copied or replaced.
    const RsPtr& TagIndexRs() const { return tagIndexRs_; }
    void TagIndexRs(RsPtr rs) { tagIndexRs_ = std::move(rs); }
    bool InitTagData();
    bool GetTempDbName(std::string& path);
    bool GetMainDbName(std::string& path);
    bool OpenTagData(std::string& sStartTag);
    bool OpenTagData() {
        std::string s = "Untitled";
        return OpenTagData(s);
    }
    long SaveAllTags(RsPtr& rsTag);
    long SaveTag(RsPtr& rsTag, std::string& sTagName);
    long PromptForNewTagName(std::string& sTagName, const std::string& sCaption,
                             bool bAllowOverwrite);
    long DeleteTagRecord(const std::string& sTagType, const std::string& sTagName, bool bShowMsgs);
    int ConfirmTagOverwrite(const std::string& sTagName, std::string sPrompt, long lButtons,
                            std::string sTitle);

    // ---- names and collections ----
    clsUnitTags& UnitTags() { return unitTags_; }
    clsSelectedTags& SelectedTags() { return selectedTags_; }
    long AnyTagsToSelect(bool bShowNoTagsMsg = false, bool bUntitledOK = false);
    std::string GetAutoNewTagName(const std::string& sTagType, const std::string& sTagName,
                                  bool bIncludeParens = false);
    static bool DoesTagExist(const clsUnitTags* tags, const std::string& sTagName);
    static bool ValidTag(const UnitTagPtr& tag) { return tag != nullptr; }
    bool LoadUnitTagsCollection(const std::string& sTagType, clsUnitTags& tags);

    // ---- creation and opening ----
    bool CreateTagRecordset(const std::string& sTagType, const std::string& sTagName, RsPtr& rsTag);
    long NewTag(std::string& sTagType, std::string& sNewTagName, RsPtr& rsTag,
                bool bShowMsgs = true);
    long CreateNewTagRecord(const std::string& sTagType, const std::string& sTagName, RsPtr& rsTag,
                            bool bShowMsgs);
    long OpenTag(std::string& sTagType, std::string& sTagName, RsPtr& rsTag, bool bShowMsgs = true);

    // ---- copy, rename, delete, duplicates ----
    long DeleteTag(std::string& sTagType, std::string& sTagName, bool bShowMsgs = true);
    long CopyTag(std::string& sTagType, std::string& sTagName, std::string& sNewTagName,
                 RsPtr& rsTag, bool bShowMsgs = true);
    long RenameTag(std::string& sTagType, std::string& sTagName, std::string& sNewTagName,
                   RsPtr& rsTag, bool bShowMsgs = true);
    long SaveTagAs(std::string& sTagType, std::string sTagName, std::string& sNewTagName,
                   RsPtr& rsTag, bool bShowMsgs = true);
    bool RenameDuplicateTags(clsUnitTags* DuplicateTags);

    // ---- data definitions ----
    // The definition of one field; always the same object, loaded with the row asked for
    // last (a failed lookup leaves the previous row and shows why).
    clsDataDef& DataDef(const std::string& sField, const std::string& sTable = {});

  private:
    LibraryState& St() const { return pds_.State(); }
    bool OpenAppDb();
    void MarkProjectDirty();

    clsProjectDataServer& pds_;
    DbPtr dbTag_;
    RsPtr tagIndexRs_;
    DbPtr appDb_;  // opened here only when the server has none open
    clsUnitTags unitTags_;
    clsSelectedTags selectedTags_;
    clsDataDef dataDef_;
};

// A tag table name as a quoted identifier; false for a name that cannot be quoted safely
// (empty, or holding a square bracket or a control character).
bool QuoteTagTable(const std::string& type, std::string& quoted);

}  // namespace m44::ps
