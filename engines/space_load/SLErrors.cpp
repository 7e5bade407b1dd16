// Out-of-line error raisers and the OnError helper of the engine's classes.
#include "engines/space_load/SLErrors.h"

namespace m44::spaceload {

void RaiseOverflow() { Raise(errOverflow); }

void RaiseInvalidCall(const char* description) { Raise(errInvalidProcCall, description); }

void RaiseOnError(ErrorSignal& signal, const RuntimeError& err, const char* className,
                  const char* methodName) {
    ErrorEventArgs e;
    e.Number = err.Number();
    e.Description = err.Description();
    e.Library = kLibraryName;
    e.ClassName = className;
    e.Method = methodName;
    signal(e);
}

}  // namespace m44::spaceload
