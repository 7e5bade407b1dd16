// The cBldSimController calculator's run.
#include "platform/calc/cBldSimController.h"

namespace m44::calc {

cBldSimController::cBldSimController() = default;
cBldSimController::~cBldSimController() = default;

bool cBldSimController::Calculate() {
    m_bStop = false;
    OnError(ErrorEventArgs{0, "Not built yet.", "QZT42BSC", "cBldSimController", "Calculate()"});
    return false;
}

}  // namespace m44::calc
