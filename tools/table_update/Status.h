// WJZDBU10, the installer's database update utility: adds or deletes rows of one table as
// an update file (INI) says, one section per row, with names taken from the table's own
// definitions and every value passed as a parameter.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/forms/Forms.h"
#include "tools/installer_common/InstallerModules.h"

namespace m44::tools::dbupdate {

// One row statement: the SQL with "?" for each value, the values, and the text shown to
// the user with the values written in.
struct Statement {
    std::string sql;
    std::vector<db::Value> params;
    std::string readable;
    // A value that is no literal of its field's type: the statement fails with it.
    std::optional<RuntimeError> error;
};

// A value of the update file as a value of the field's type: text fields take the text
// (after the quote check), the others a literal of the engine's SQL notation (a number
// with a point, True or False, a date between "#", or Null). Raises 3075 for text that is
// no such literal.
db::Value FieldValue(forms::UiHost& host, int fieldType, const std::string& text);

// Raises 3078 when the table does not exist and 3265 when a key names no field of it.
Statement BuildInsertStatement(forms::UiHost& host, const std::vector<KeyValuePair>& row,
                               const std::string& table, db::Database& database);
Statement BuildDeleteStatement(forms::UiHost& host, const std::vector<KeyValuePair>& row,
                               const std::string& table, db::Database& database);

// The whole run over one update file.
class TableUpdate {
  public:
    TableUpdate(forms::UiHost& host, std::string updatePath,
                std::function<void(const std::string&)> showStatus = {});
    // True when every statement ran (and the changes were kept); false when the file was
    // missing or the run stopped, leaving the table as it was.
    bool UpdateTable();

  private:
    void Status(const std::string& text) {
        if (showStatus_) showStatus_(text);
    }
    // Runs one statement; false (after the message) when it failed.
    bool Run(db::Database& database, const Statement& s, long& affected);
    forms::UiHost& host_;
    std::string path_;
    std::function<void(const std::string&)> showStatus_;
};

// The status window; its first activation runs the update and closes it.
class StatusForm : public forms::Form {
  public:
    StatusForm(forms::UiHost& host, std::string updatePath);
    forms::Frame& Frame1;
    forms::Label& Label1;
    forms::Timer& Timer1;
    bool succeeded = false;
    void ShowStatus(const std::string& text);
    // Yields to window events for `seconds` (or until the clock passes midnight).
    void WaitNSeconds(double seconds);

  private:
    std::string path_;
};

}  // namespace m44::tools::dbupdate
