// Tag names and the tag collections: loading the tags of a type, the name rules, the
// automatic numbering of new names, and the small queries on tags.
#include <cctype>

#include "platform/forms/UiHost.h"
#include "platform/runtime/Strings.h"
#include "project_services/tags/clsTagServices.h"

namespace m44::ps {

bool clsTagServices::LoadUnitTagsCollection(const std::string& sTagType, clsUnitTags& tags) {
    tags.Clear();
    std::string type = Trim(sTagType);
    if (type.empty()) type = pds_.DefTagType();
    if (type.empty()) {
        ShowErrorMessage(St(), "Default Tag Table was not specified.", 16, "Equipment Tags");
        return false;
    }
    std::string table;
    if (!QuoteTagTable(type, table)) {
        ShowErrorMessage(St(), "Invalid Tag type:  " + Bracket(type), 16, "Equipment Tags");
        return false;
    }
    if (!InitTagData()) return false;
    RsPtr rs;
    if (!CreateRecordset(St(), dbTag_, rs, "SELECT * FROM " + table + " ORDER BY lOrder",
                         db::dbOpenDynaset))
        return false;
    tags.Recordset(rs);
    bool ok = TrapInto(St(), [&] {
        for (; !rs->Eof(); rs->MoveNext()) {
            std::string name = FieldText(rs, "TagName");
            if (name.empty()) continue;
            tags.Add(name, FieldLong(rs, "lTagId"))->Table(type);
        }
        if (rs->RecordCount() > 0) rs->MoveFirst();
    });
    if (!ok) ShowErrorMessage(St(), "", 16, "Equipment Tags");
    return ok;
}

bool clsTagServices::ResetTagType(std::string& sTagType) {
    sTagType = Trim(sTagType);
    if (!sTagType.empty()) {
        std::string t = sTagType;
        pds_.DefTagType(t);
    }
    if (pds_.DefTagType().empty()) {
        ShowErrorMessage(St(), "Tag type is not set.", 16, "Equipment Tags");
        return false;
    }
    selectedTags_.Clear();
    return LoadUnitTagsCollection(pds_.DefTagType(), unitTags_);
}

long clsTagServices::AnyTagsToSelect(bool bShowNoTagsMsg, bool bUntitledOK) {
    long n = unitTags_.Count();
    if (n == 1 && !bUntitledOK && unitTags_.Item("Untitled")) n = 0;
    if (n == 0 && bShowNoTagsMsg)
        St().host->MsgBox("There are no Tags to select.", vbInformation, "Select Tag");
    return n;
}

bool clsTagServices::ValidateTagName(const std::string& sTagName) {
    const std::string name = Trim(sTagName);
    static const std::string kInvalid = "\"<>:/|\\#!()[]{}'";
    std::string msg;
    if (SameText(name, "Untitled"))
        msg = "Invalid Tag name.  Untitled is not allowed as a Tag name.";
    else if (name.empty())
        msg = "Invalid Tag name.  Please enter a longer name.";
    else if (static_cast<long>(name.size()) > pds_.TagNameLengthLimit())
        msg = "Invalid Tag name.  The name is too long.  Please enter a shorter name.";
    else if (name.front() == '.' || name.back() == '.')
        msg = "Invalid Tag name.  A Tag name cannot begin or end with a period(.).";
    else if (name.find_first_of(kInvalid) != std::string::npos)
        msg =
            "Invalid Tag name.  One or more invalid characters were used.  \r\n\r\n"
            "The following are invalid characters:  " +
            kInvalid;
    SetPointer(St(), forms::vbDefault);
    if (msg.empty()) return true;
    ShowErrorMessage(St(), msg, 48, "Tag Name");
    return false;
}

std::string clsTagServices::GetAutoNewTagName(const std::string& sTagType,
                                              const std::string& sTagName, bool bIncludeParens) {
    std::string type = Trim(sTagType);
    if (type.empty()) type = pds_.DefTagType();
    if (type.empty()) return sTagName;
    std::string name = Trim(sTagName);
    if (name.empty()) return sTagName;
    if (name.back() == ')') {
        name.pop_back();
        bIncludeParens = true;
    } else if (bIncludeParens) {
        name += "(1";
    }
    std::string digits;
    while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) {
        digits.insert(digits.begin(), name.back());
        name.pop_back();
    }
    if (!name.empty() && name.back() == '(') name.pop_back();
    const std::string open = bIncludeParens ? "(" : "", close = bIncludeParens ? ")" : "";
    std::string candidate = name + open + (digits.empty() ? "1" : digits) + close;
    // Very long digit runs keep their last 18 digits for counting.
    long long number =
        digits.empty() ? 1 : std::stoll(digits.substr(digits.size() > 18 ? digits.size() - 18 : 0));
    clsUnitTags existing;
    if (!LoadUnitTagsCollection(type, existing)) return sTagName;
    while (existing.Item(candidate)) candidate = name + open + std::to_string(++number) + close;
    existing.Clear();
    return candidate;
}

bool clsTagServices::DoesTagExist(const clsUnitTags* tags, const std::string& sTagName) {
    return tags && tags->Item(sTagName) != nullptr;
}

bool clsTagServices::DoesTagExist(const std::string& name) {
    return DoesTagExist(&unitTags_, name);
}

}  // namespace m44::ps
