// Data definitions: the description of one field of a tag table, looked up in the
// application database's data-definition table through its index "TableField".
#include "platform/runtime/Strings.h"
#include "project_services/tags/clsTagServices.h"

namespace m44::ps {

// The new recordset is opened and given its index before the old one is let go, so a failure
// leaves rs_ as it was.
bool clsDataDef::LoadRs(LibraryState& st, const std::string& sDataDef, const DbPtr& dbApp) {
    RsPtr rs;
    if (!CreateRecordset(st, dbApp, rs, sDataDef, db::dbOpenTable)) return false;
    // Seek works only on a table-type recordset with a current index, hence dbOpenTable above and
    // the index set here, before the recordset is put to use.
    if (!TrapInto(st, [&] { rs->SetIndex("TableField"); })) {
        CloseRecordset(rs);
        ShowErrorMessage(st, "", 16, "Equipment Tags");
        return false;
    }
    CloseRecordset(rs_);
    rs_ = rs;
    return true;
}

void clsDataDef::FillFromRow() {
    // Each column is trapped by itself, so a missing one does not keep the columns after it from
    // being read.
    auto text = [&](const char* column, std::string& member) {
        try {
            member = FieldText(rs_, column);
        } catch (const RuntimeError&) {
            // A column the row lacks leaves the member at its default.
        }
    };
    auto number = [&](const char* column, long& member) {
        try {
            member = FieldLong(rs_, column);
        } catch (const RuntimeError&) {
            // A column the row lacks leaves the member at its default.
        }
    };
    text("TableName", table_);
    text("FieldName", field_);
    text("FriendlyName", friendly_);
    text("ExternalName", external_);
    text("Min", min_);
    text("Max", max_);
    text("Default", default_);
    text("UserDefault", userDefault_);
    text("Format", format_);
    text("FormatMetric", formatMetric_);
    number("Unit", units_);
    number("DisplayNever", displayNever_);
    text("User-Defined", userDefined_);
    text("GroupID", groupId_);
}

// Returns a reference to the one dataDef_ object, which the next call for another field fills
// anew; a caller who needs two definitions at once must copy the first. A reference comes back
// after a failure too, and only the message box tells of it.
clsDataDef& clsTagServices::DataDef(const std::string& sField, const std::string& sTable) {
    clsDataDef& d = dataDef_;
    std::string msg;
    bool ok = [&] {
        if (!OpenAppDb()) return false;
        // Asking again for the field already loaded costs no seek.
        if (sTable == d.Table() && sField == d.Field() && d.rsDataDef()) return true;
        const DbPtr& app = pds_.AppDB() && pds_.AppDB()->IsOpen() ? pds_.AppDB() : appDb_;
        // The recordset is kept between calls and loaded again only when it is absent, closed or
        // empty; Bof and Eof both true means it has no rows.
        if (!d.rsDataDef() || !d.rsDataDef()->IsOpen() ||
            (d.rsDataDef()->Bof() && d.rsDataDef()->Eof()))
            if (!d.LoadRs(St(), pds_.DataDefTbl(), app)) return false;
        return TrapInto(St(),
                        [&] {
                            const RsPtr& rs = d.rsDataDef();
                            // The values must stand in the order of the index's fields, table
                            // first and then field.
                            rs->Seek("=", {db::Value(sTable), db::Value(sField)});
                            if (rs->NoMatch()) {
                                msg = "An entry for field " + Bracket(sField) +
                                      " does not exist in the data definition table.";
                                // This leaves only the trapped step, which still reports success;
                                // the test of msg.empty() below turns the missing entry into a
                                // failure.
                                return;
                            }
                            d.FillFromRow();
                        }) &&
               msg.empty();
    }();
    if (!ok)
        ShowErrorMessage(St(), msg.empty() ? "Error in Load Data Definition Function" : msg, 16,
                         "Equipment Tags");
    return d;
}

}  // namespace m44::ps
