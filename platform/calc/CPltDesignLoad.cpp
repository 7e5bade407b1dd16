// The CPltDesignLoad calculator's run.
#include "platform/calc/CPltDesignLoad.h"

namespace m44::calc {

CPltDesignLoad::CPltDesignLoad() = default;
CPltDesignLoad::~CPltDesignLoad() = default;

bool CPltDesignLoad::Calculate() {
    m_bStop = false;
    OnError(ErrorEventArgs{0, "Not built yet.", "QZT42PSD", "CPltDesignLoad", "Calculate()"});
    return false;
}

}  // namespace m44::calc
