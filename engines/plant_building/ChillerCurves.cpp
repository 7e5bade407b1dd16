// The chiller type to curve set table and the normalised part-load input fraction.
#include "engines/plant_building/ChillerCurves.h"

#include <algorithm>
#include <string>

#include "platform/runtime/Error.h"

namespace m44::calc {

const ChillerCurveSet& ChillerCurvesOfType(ChillerType type) {
    switch (type) {
        case ChillerType::WCCentrifugal:
            return kDoe2Centrifugal;
        case ChillerType::WCRotaryScrew:
            return kAppJWaterPositiveDisplacementE;
        case ChillerType::WCPackagedScrew:
            return kAppJWaterPositiveDisplacementD;
        case ChillerType::WCPackagedReciprocating:
            return kDoe2Reciprocating;
        case ChillerType::WCPackagedScroll:
            return kAppJWaterPositiveDisplacementC;
        case ChillerType::WCSingleEffectAbsorption:
        case ChillerType::WCDoubleEffectAbsorption:
            return kSteamAbsorption;
        case ChillerType::WCDirectFiredAbsorption:
            return kDirectFiredAbsorption;
        case ChillerType::WCEngine:
            return kAppJWaterCentrifugalH;
        case ChillerType::ACPackagedScrew:
        case ChillerType::ACPackagedReciprocating:
        case ChillerType::ACPackagedScroll:
            return kAppJAirCooledA;
        default:
            Raise(errInvalidPropertyValue,
                  "Unknown chiller type " + std::to_string(ToStored(type)) + ".");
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
