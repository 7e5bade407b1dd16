// The cPltSimController calculator's run.
#include "platform/calc/cPltSimController.h"

namespace m44::calc {

cPltSimController::cPltSimController() = default;
cPltSimController::~cPltSimController() = default;

bool cPltSimController::Calculate() {
    m_bStop = false;
    OnError(ErrorEventArgs{0, "Not built yet.", "QZT42PSC", "cPltSimController", "Calculate()"});
    return false;
}

}  // namespace m44::calc
