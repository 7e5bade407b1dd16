// The chiller type to curve set table and the normalised part-load input fraction.
#include "engines/plant_building/ChillerCurves.h"

#include <algorithm>
#include <string>

#include "platform/runtime/Error.h"

namespace m44::calc {

const ChillerCurveSet& ChillerCurvesOfType(int type) {
    switch (type) {
        case 1:
            return kDoe2Centrifugal;
        case 2:
            return kAppJWaterPositiveDisplacementE;
        case 3:
            return kAppJWaterPositiveDisplacementD;
        case 4:
            return kDoe2Reciprocating;
        case 5:
            return kAppJWaterPositiveDisplacementC;
        case 6:
        case 7:
            return kSteamAbsorption;
        case 8:
            return kDirectFiredAbsorption;
        case 9:
            return kAppJWaterCentrifugalH;
        case 10:
        case 11:
        case 12:
            return kAppJAirCooledA;
        default:
            Raise(errInvalidPropertyValue, "Unknown chiller type " + std::to_string(type) + ".");
    }
}

double PartLoadFraction(const ChillerCurveSet& set, double plr) {
    // The published sets pass within a few tenths of a percent of 1 at full load; scaling
    // by their full-load value keeps a chiller at its rating exactly at full load.
    const double full = set.eirFPLR(1.0);
    if (!(full > 0.0))
        Raise(errDivByZero, std::string("Curve ") + set.name + " is 0 at full load.");
    return set.eirFPLR(std::clamp(plr, 0.0, 1.0)) / full;
}

}  // namespace m44::calc
