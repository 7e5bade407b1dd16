// The common-data record of a simulation run: project database and data-file names, the working
// path, the file prefixes and the design-hour options handed from the report driver to the
// calculations.
#pragma once

#include <cstdint>
#include <string>

#include "engines/plant_building/SimCommonValues.h"
#include "platform/runtime/Event.h"

namespace m44::simcontrol {

// The twenty text properties, in interface (and Populate) order: the calculators' list.
#define M44_SC_COMMON_TEXTS M44_CALC_COMMON_TEXTS

// The calculators' common values (one home: calc::SimCommonValues) with the checks of the
// run's record. Holds values only: it opens no file and checks no value but the month. No
// member lets an error reach its caller; each raises OnError ("QZT42SCM", "CSCCommonData", its
// method text) and returns.
class CSCCommonData : public calc::SimCommonValues {
  public:
    // Mutable: a const member (CopyConstruct) reports through it too.
    mutable ErrorSignal OnError;

    // The month crosses the interface as 32 bits and is kept in 16: a value that does not
    // fit raises OnError ("Month [PropertyLet]") and the month keeps its value.
    void SetMonth(long v);

    // Sets every property, the twenty texts first; a month that does not fit raises OnError
    // ("Populate()") after the texts and ForPeakHour are stored, month and hour unchanged.
    void Populate(M44_CALC_COMMON_TEXTS(M44_CALC_TEXT_PARAM) bool bForPeakHour, long nMonth,
                  std::int16_t nHour);
    // Copies this record into obRef (this one is the source); no target raises OnError
    // ("CopyConstruct()") and changes nothing.
    void CopyConstruct(CSCCommonData* obRef) const;

  private:
    void Fail(long number, const char* method) const;
    static bool FitsInteger(long v);
};

}  // namespace m44::simcontrol
