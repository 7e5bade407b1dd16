// The classic runtime's error object: numbered errors raised as exceptions, and the
// helpers that let a procedure trap them or resume past them.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace m44 {

// Error numbers the code raises or tests for. Values are those of the classic runtime
// and of the Jet database engine, because stored files and callers compare them.
enum ErrNum : long {
    errNone = 0,
    errReturnWithoutGosub = 3,
    errInvalidProcCall = 5,
    errOverflow = 6,
    errOutOfMemory = 7,
    errSubscript = 9,
    errDivByZero = 11,
    errTypeMismatch = 13,
    errBadFileNameOrNumber = 52,
    errFileNotFound = 53,
    errBadFileMode = 54,
    errFileAlreadyOpen = 55,
    errDeviceIO = 57,
    errFileExists = 58,
    errDiskFull = 61,
    errInputPastEnd = 62,
    errPermissionDenied = 70,
    errPathFileAccess = 75,
    errPathNotFound = 76,
    errObjectVariableNotSet = 91,
    errInvalidPropertyValue = 380,
    errInvalidUseOfNull = 94,
    errObjectRequired = 424,
    errKeyAlreadyAssociated = 457,
    errCancelError = 32755,  // common dialog: the user pressed Cancel with CancelError set
    // Database engine
    errDbReservedError = 3000,
    errDbInvalidArgument = 3001,
    errDbCantStartSession = 3002,
    errDbTableExists = 3010,
    errDbObjectNotFound = 3011,
    errDbNotUpdatable = 3027,
    errDbNoCurrentRecord = 3021,
    errDbCouldNotLock = 3008,
    errDbFileNotFound = 3024,
    errDbSyntax = 3075,
    errDbExclusiveLocked = 3045,  // "could not use; file already in use"
    errDbInvalidPath = 3044,
    errDbNoSuchTableOrQuery = 3078,
    errDbTooFewParameters = 3061,
    errDbUpdateWithoutAddNewOrEdit = 3020,
    errDbDuplicateKey = 3022,
    errDbNameConflict = 3191,        // field defined more than once
    errDbNotACollectionItem = 3265,  // item not found in this collection
    errDbExclusiveByOtherUser = 3356,
    errDbCorrupt = 3049,
    errDbNotADatabase = 3343,
};

// The text the classic runtime gives for a number when the raiser supplies none.
std::string DefaultErrorDescription(long number);

// A raised runtime error. Number, description and source travel together, as the
// classic Err object holds them.
class RuntimeError : public std::runtime_error {
  public:
    explicit RuntimeError(long number, std::string description = {}, std::string source = {});

    long Number() const noexcept { return number_; }
    const std::string& Description() const noexcept { return description_; }
    const std::string& Source() const noexcept { return source_; }

  private:
    long number_;
    std::string description_;
    std::string source_;
};

// Raises error `number`; an empty description takes the runtime's default text.
[[noreturn]] void Raise(long number, std::string description = {}, std::string source = {});

// The Err object of one procedure: what the last trapped error was.
struct ErrObject {
    long Number = 0;
    std::string Description;
    std::string Source;

    void Clear() {
        Number = 0;
        Description.clear();
        Source.clear();
    }
    void Set(const RuntimeError& e) {
        Number = e.Number();
        Description = e.Description();
        Source = e.Source();
    }
    explicit operator bool() const noexcept { return Number != 0; }
    // Raises the held error again (the classic `Err.Raise Err.Number`).
    [[noreturn]] void Raise() const { m44::Raise(Number, Description, Source); }
};

// "On Error Resume Next" for one statement: runs `f`; a runtime error is recorded in
// `err` instead of propagating. Returns true when `f` completed. Any other exception
// type is a programming fault and propagates.
template <class F>
bool ResumeNext(ErrObject& err, F&& f) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (const RuntimeError& e) {
        err.Set(e);
        return false;
    }
}

// "On Error GoTo handler" for a whole procedure: runs `body`; when it raises, `handler`
// receives the error object and produces the procedure's result.
template <class Body, class Handler>
auto Trap(Body&& body, Handler&& handler) -> decltype(body()) {
    try {
        return std::forward<Body>(body)();
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        return std::forward<Handler>(handler)(err);
    }
}

// How a procedure states its error handling, in one line at its top:
//
//   "On Error GoTo handler" -- the whole body runs inside Trap; the handler reports
//   the error (OnError event, error box) and gives the procedure's failure result:
//
//     bool clsProject::Save() {
//         return Trap([&] { WriteIndex(); WriteItems(); return true; },
//                     [&](const ErrObject& err) { ReportError(err, "Save()"); return false; });
//     }
//
//   "On Error Resume Next" -- each statement that may fail runs inside ResumeNext with
//   the procedure's ErrObject; the procedure goes on and may test `err` afterwards:
//
//     ErrObject err;
//     ResumeNext(err, [&] { RemoveFile(scratch); });
//     ResumeNext(err, [&] { form.Repaint(); });
//     if (err) ...   // the last error met, as the classic Err.Number
//
//   No statement -- errors pass to the caller, as in a classic procedure without an
//   error handler. An error number a procedure raises itself goes through Raise.

}  // namespace m44
