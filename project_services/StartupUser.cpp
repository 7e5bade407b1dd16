// The start-up's identification of the network user and the user id that names the
// user's own catalogue.
#include <cstdio>

#include "platform/db/Types.h"
#include "platform/forms/UiHost.h"
#include "platform/runtime/Strings.h"
#include "platform/win/SystemInfo.h"
#include "project_services/clsStartupManager.h"

namespace m44::ps {

namespace {
const char* const kRegistrationQuery = "SELECT * FROM UserRegistration WHERE sNetworkUserID = ?";

std::string HexId(long index) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03lX", index);
    return buf;
}
}  // namespace

eProjectReturnCode clsStartupManager::SetM44UserID(std::string sNetUserIDTemp) {
    userId_ = "000";
    if (!userIdRequired_) return RETURN_OK;
    std::string msg;
    DbPtr db;
    RsPtr rs;
    bool ok = false;
    [&] {
        if (netUserId_.empty() && !GetNetworkUserID(netUserId_)) return;
        if (netUserId_.empty()) return;
        if (sNetUserIDTemp.empty()) {
            sNetUserIDTemp = netUserId_;
            eProjectReturnCode r = ConfirmNetworkUserID(sNetUserIDTemp);
            if (r == RETURN_USER_CANCEL) {
                ok = true;
                msg = "\x01";  // cancelled: no box, result below
                return;
            }
            if (r != RETURN_OK || sNetUserIDTemp.empty()) {
                msg = "\x02";
                return;
            }
            netUserId_ = sNetUserIDTemp;
        }
        if (OpenDbAndRecordset(st_, db, rs, ConfigDb(), kRegistrationQuery, db::dbOpenDynaset, true,
                               false, {db::Value(netUserId_)}) != 0)
            return;
        userId_.clear();
        TrapInto(st_, [&] {
            if (rs->Eof()) {
                rs->AddNew();
                rs->Set("sNetworkUserID", netUserId_);
                rs->Update();
                rs->SetBookmark(rs->LastModified());
                long index = rs->Get("lIndex").AsLong();
                if (index >= 4095) {
                    rs->Delete();
                    msg =
                        "User Registration table is full.  No additional users can be added at "
                        "this time." +
                        NewLines(2) + SupportContactText();
                    return;
                }
                userId_ = HexId(index);
                rs->Edit();
                rs->Set("sM44UserID", userId_);
                rs->Update();
                ok = true;
            } else {
                db::Value v = rs->Get("sM44UserID");
                userId_ = v.IsNull() ? std::string() : v.AsText();
                if (userId_.empty()) {
                    msg = "ERROR:  " + Bracket(netUserId_) +
                          "  was not properly registered as an M44 network user." + NewLines(2) +
                          SupportContactText();
                    return;
                }
                ok = true;
            }
        });
    }();
    CloseRecordset(rs);
    CloseDatabase(db);
    if (msg == "\x01") return RETURN_USER_CANCEL;
    if (msg == "\x02") return RETURN_ERROR;
    if (ok) return RETURN_OK;
    ShowErrorMessage(st_, msg, 16, "Application Startup");
    return RETURN_ERROR;
}

eProjectReturnCode clsStartupManager::ConfirmNetworkUserID(std::string& userId) {
    const std::string proposal = userId;
    for (;;) {
        userId = Trim(
            st_.host->Boxes().InputBox("User ID:", "Application Startup", proposal).value_or(""));
        if (userId.empty()) {
            if (st_.host->MsgBox(
                    "A user ID must be entered to continue.  Would you like to continue?" +
                        NewLines(2) + "Press Yes to continue or No to exit the program.",
                    vbYesNo | vbQuestion, "Register User ID") == vbYes)
                continue;
            userId.clear();
            return RETURN_USER_CANCEL;
        }
        DbPtr db;
        RsPtr rs;
        if (OpenDbAndRecordset(st_, db, rs, ConfigDb(), kRegistrationQuery, db::dbOpenDynaset, true,
                               true, {db::Value(userId)}) != 0) {
            CloseRecordset(rs);
            CloseDatabase(db);
            ShowErrorMessage(st_, "", 48, "Application Startup");
            return RETURN_ERROR;
        }
        bool found = !rs->Eof();
        CloseRecordset(rs);
        CloseDatabase(db);
        if (found) return RETURN_OK;
        if (st_.host->MsgBox("The user ID  " + Bracket(userId) +
                                 "  is not registered with Quorlink / M44-K software." +
                                 NewLines(2) + "Would you like to register this user ID now?",
                             vbYesNo | vbQuestion | vbDefaultButton2, "Register User ID") == vbYes)
            return RETURN_OK;
    }
}

bool clsStartupManager::GetNetworkUserID(std::string& netUserId) {
    // The login name stands in for the network user name of the program's drive.
    std::string name = StripNull(win::UserName());
    if (!name.empty()) {
        netUserId = name;
        return true;
    }
    ShowErrorMessage(st_,
                     "You are not logged onto the network." + NewLines(2) + SupportContactText(),
                     16, "Application Startup");
    return false;
}

eProjectReturnCode clsStartupManager::GetM44UserID(std::string& sM44UserID,
                                                   std::string& sNetUserID) {
    if (sNetUserID.empty() && !GetNetworkUserID(sNetUserID)) return RETURN_ERROR;
    DbPtr db;
    RsPtr rs;
    bool ok = false;
    if (!sNetUserID.empty() &&
        OpenDbAndRecordset(st_, db, rs, ConfigDb(), kRegistrationQuery, db::dbOpenDynaset, true,
                           false, {db::Value(sNetUserID)}) == 0) {
        if (rs->Eof()) {
            sM44UserID = "000";
            ok = true;
        } else {
            db::Value v = rs->Get("sM44UserID");
            sM44UserID = v.IsNull() ? std::string() : v.AsText();
            ok = !sM44UserID.empty();
        }
    }
    CloseRecordset(rs);
    CloseDatabase(db);
    if (ok) return RETURN_OK;
    ShowErrorMessage(st_, "", 16, "Application Startup");
    return RETURN_ERROR;
}

}  // namespace m44::ps
