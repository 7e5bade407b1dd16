// Default error texts of the classic runtime and the database engine.
#include "platform/runtime/Error.h"

namespace m44 {

std::string DefaultErrorDescription(long number) {
    switch (number) {
        case errReturnWithoutGosub:
            return "Return without GoSub";
        case errInvalidProcCall:
            return "Invalid procedure call or argument";
        case errOverflow:
            return "Overflow";
        case errOutOfMemory:
            return "Out of memory";
        case errSubscript:
            return "Subscript out of range";
        case errDivByZero:
            return "Division by zero";
        case errTypeMismatch:
            return "Type mismatch";
        case errBadFileNameOrNumber:
            return "Bad file name or number";
        case errFileNotFound:
            return "File not found";
        case errBadFileMode:
            return "Bad file mode";
        case errFileAlreadyOpen:
            return "File already open";
        case errDeviceIO:
            return "Device I/O error";
        case errFileExists:
            return "File already exists";
        case errDiskFull:
            return "Disk full";
        case errInputPastEnd:
            return "Input past end of file";
        case errPermissionDenied:
            return "Permission denied";
        case errPathFileAccess:
            return "Path/File access error";
        case errPathNotFound:
            return "Path not found";
        case errObjectVariableNotSet:
            return "Object variable or With block variable not set";
        case errInvalidUseOfNull:
            return "Invalid use of Null";
        case errInvalidPropertyValue:
            return "Invalid property value";
        case errObjectRequired:
            return "Object required";
        case errKeyAlreadyAssociated:
            return "This key is already associated with an element of this collection";
        case errCancelError:
            return "Cancel was selected.";
        case errDbInvalidArgument:
            return "Invalid argument.";
        case errDbCouldNotLock:
            return "The table is already opened exclusively by another user.";
        case errDbTableExists:
            return "Table already exists.";
        case errDbObjectNotFound:
            return "Could not find object.";
        case errDbUpdateWithoutAddNewOrEdit:
            return "Update or CancelUpdate without AddNew or Edit.";
        case errDbNoCurrentRecord:
            return "No current record.";
        case errDbDuplicateKey:
            return "The changes you requested to the table were not successful because they "
                   "would create duplicate values in the index, primary key, or relationship.";
        case errDbFileNotFound:
            return "Could not find file.";
        case errDbNotUpdatable:
            return "Cannot update. Database or object is read-only.";
        case errDbInvalidPath:
            return "Not a valid path.";
        case errDbExclusiveLocked:
            return "Could not use; file already in use.";
        case errDbCorrupt:
            return "Cannot open database. It may not be a database that your application "
                   "recognizes, or the file may be corrupt.";
        case errDbTooFewParameters:
            return "Too few parameters.";
        case errDbSyntax:
            return "Syntax error in query expression.";
        case errDbNoSuchTableOrQuery:
            return "Cannot find the input table or query.";
        case errDbNameConflict:
            return "Cannot define field more than once.";
        case errDbNotACollectionItem:
            return "Item not found in this collection.";
        case errDbNotADatabase:
            return "Unrecognized database format.";
        case errDbExclusiveByOtherUser:
            return "You attempted to open a database that is already opened exclusively by "
                   "another user.";
        default:
            return "Application-defined or object-defined error";
    }
}

RuntimeError::RuntimeError(long number, std::string description, std::string source)
    : std::runtime_error(description.empty() ? DefaultErrorDescription(number) : description),
      number_(number),
      description_(description.empty() ? DefaultErrorDescription(number) : std::move(description)),
      source_(std::move(source)) {}

void Raise(long number, std::string description, std::string source) {
    throw RuntimeError(number, std::move(description), std::move(source));
}

}  // namespace m44
