// The ranges of equipment inputs a run accepts. The run's input checks judge by these, and
// the engines' tests walk them end to end, so that whatever the checks let through is an
// input the engines run.
#pragma once

namespace m44::calc {

// The condenser water of a water loop's tower against the 3 gpm per ton of cooling the loop's
// units reject into it: half to twice the rule's flow passes.
struct LoopTowerFlow {
    static constexpr double kGpmPerTon = 3.0;
    static constexpr double kLowShare = 0.5, kHighShare = 2.0;
    static constexpr double Rule(double tons) { return kGpmPerTon * tons; }
    static constexpr double Lowest(double tons) { return kLowShare * Rule(tons); }
    static constexpr double Highest(double tons) { return kHighShare * Rule(tons); }
    static constexpr bool Accepts(double gpm, double tons) {
        return gpm >= Lowest(tons) && gpm <= Highest(tons);
    }
};

// The tower of water-cooled chillers against their condenser water, as the plant editor
// judges them at OK: the tower of one chiller against that chiller's flow, a shared tower
// against the sum of the flows of the plant's water-cooled chillers.
struct ChillerTowerFlow {
    static constexpr double kToleranceGpm = 20.0;
    static constexpr bool Accepts(double towerGpm, double condenserGpm) {
        return towerGpm - condenserGpm <= kToleranceGpm && condenserGpm - towerGpm <= kToleranceGpm;
    }
};

}  // namespace m44::calc
