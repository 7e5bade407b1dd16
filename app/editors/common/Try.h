// The editors' quiet step: a step whose runtime error changes nothing the user must hear of
// (a focus move, a colour, a status text) runs, and its error is dropped.
#pragma once

#include <utility>

#include "platform/runtime/Error.h"

namespace m44::editors {

// Runs `f`; a runtime error it raises is ignored. Include it from source files only: it is
// how an editor's own code runs its steps, not part of any editor's interface.
template <class F>
void Try(F&& f) {
    ErrObject ignored;
    ResumeNext(ignored, std::forward<F>(f));
}

}  // namespace m44::editors
