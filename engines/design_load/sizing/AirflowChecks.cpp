// Airflow checks and minimum airflows of the sizing phase: the space reference number.
#include "engines/design_load/space_loads/SpaceWork.h"

namespace m44::designload {

// Spaces are numbered zone after zone: the space entries of the earlier zones, plus `space`.
std::int16_t CDesignLoad::fnSpaceRefNum(std::int16_t zone, std::int16_t space) {
    return Trap(
        [&] {
            long n = space;
            for (int z = 1; z < zone; ++z) n += m_AirSystem->Zone(z).SpaceCount();
            if (n > 32767) Raise(errOverflow);
            return static_cast<std::int16_t>(n);
        },
        [&](const ErrObject& e) {
            ProcError(e, "fnSpaceRefNum()");
            return std::int16_t{0};
        });
}

}  // namespace m44::designload
