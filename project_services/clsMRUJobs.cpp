// The recently used projects list and its storage in the catalogue.
#include "project_services/clsMRUJobs.h"

#include <vector>

#include "platform/db/Recordset.h"
#include "platform/db/Types.h"
#include "platform/runtime/Strings.h"
#include "project_services/modFiles.h"
#include "project_services/modProject.h"

namespace m44::ps {

MRUJobPtr clsMRUJobs::Item(long index) const {
    if (index < 1 || index > Count()) return nullptr;
    return items_[static_cast<size_t>(index - 1)];
}

MRUJobPtr clsMRUJobs::Item(const std::string& name) const {
    for (const auto& j : items_)
        if (TextEquals(j->JobName(), name)) return j;
    return nullptr;
}

MRUJobPtr clsMRUJobs::Add(MRUJobPtr job, bool atFront) {
    Remove(job->JobName());
    if (atFront && !items_.empty())
        items_.insert(items_.begin(), job);
    else
        items_.push_back(job);
    while (Count() > Size()) items_.pop_back();
    return job;
}

bool clsMRUJobs::Remove(const std::string& name) {
    for (auto it = items_.begin(); it != items_.end(); ++it) {
        if (TextEquals((*it)->JobName(), name)) {
            items_.erase(it);
            return true;
        }
    }
    return false;
}

bool clsMRUJobs::Clear() {
    items_.clear();
    return true;
}

bool clsMRUJobs::SaveList(LibraryState& st, const std::string& dbPath, const std::string& pdsg) {
    HourglassScope wait(st);
    if (Trim(dbPath).empty() || !FileExists(dbPath)) return false;
    DbPtr db;
    RsPtr rs;
    bool ok = false;
    try {
        if (OpenDbAndRecordset(st, db, rs, dbPath,
                               "SELECT * FROM MRUJobNames WHERE sPdsg = ? ORDER BY lIndex",
                               db::dbOpenDynaset, true, false, {db::Value(pdsg)}) == 0) {
            // The designation's rows, in lIndex order, are reused in place.
            std::vector<db::Bookmark> rows;
            while (!rs->Eof()) {
                rows.push_back(rs->GetBookmark());
                rs->Edit();
                rs->Set("lJobID", db::Null{});
                rs->Update();
                rs->MoveNext();
            }
            for (int i = 1; i <= Size(); ++i) {
                if (i <= static_cast<int>(rows.size())) {
                    rs->SetBookmark(rows[static_cast<size_t>(i - 1)]);
                    rs->Edit();
                } else {
                    rs->AddNew();
                    rs->Set("sPdsg", pdsg);
                }
                MRUJobPtr job = Item(i);
                if (i <= Count() && job && !job->JobName().empty() && job->JobID() >= 1) {
                    rs->Set("lJobID", job->JobID());
                    rs->Update();
                } else {
                    rs->CancelUpdate();
                }
            }
            ok = true;
        }
    } catch (const RuntimeError& e) {
        st.Trapped(e);
        ShowErrorMessage(st, "", 48, "Recent Projects");
        ok = false;
    }
    CloseRecordset(rs);
    CloseDatabase(db);
    return ok;
}

}  // namespace m44::ps
