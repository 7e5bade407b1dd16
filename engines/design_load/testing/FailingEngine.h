// Test support: the air-system engine of the design days, failing at one hour of a run as an
// engine error would (its own OnError, then False from Calculate); every other hour is the
// real engine's.
#pragma once

#include <memory>
#include <string>

#include "engines/air_sim/CSimEngine.h"
#include "engines/design_load/CDesignLoad.h"

namespace m44::designload::testing {

// What a failing engine does and what it saw; shared with the test, which outlives the run's
// engine (the calculator releases it).
struct EngineFault {
    long failAt = 0;  // the Calculate call that fails, counted from 1; 0: none
    long number = 0;
    std::string description;
    std::string method = "Calculate()";
    long calls = 0;  // every Calculate call of the run
};

class FailingEngine : public CSimEngine {
  public:
    explicit FailingEngine(std::shared_ptr<EngineFault> fault) : fault_(std::move(fault)) {}
    bool Calculate(std::int32_t nDayType, bool bOccupiedPeriod, float fTamb, float fWamb,
                   float fTotPeople, float fSysSens, float fSysLat, float fLatUA,
                   const SimBoolArray& bSpaceHtAvail, const SimBoolArray& bReheatAvail,
                   float fQPlenum, float fVentSch) override {
        if (++fault_->calls == fault_->failAt) {
            ReportNumber(fault_->number, fault_->description.c_str(), fault_->method.c_str());
            return false;
        }
        return CSimEngine::Calculate(nDayType, bOccupiedPeriod, fTamb, fWamb, fTotPeople, fSysSens,
                                     fSysLat, fLatUA, bSpaceHtAvail, bReheatAvail, fQPlenum,
                                     fVentSch);
    }

  private:
    std::shared_ptr<EngineFault> fault_;
};

// Makes the calculator's design-day engine a FailingEngine driven by `fault`.
inline void UseFailingEngine(CDesignLoad& calc, const std::shared_ptr<EngineFault>& fault) {
    calc.SetEngineMaker([fault] { return std::make_unique<FailingEngine>(fault); });
}

}  // namespace m44::designload::testing
