// Shared pieces of the psychrometric reports: units through the report class, month names,
// design condition texts, the empty-record test and the record loader.
#include "app/reports/psychro/PsychroCommon.h"

#include <memory>

#include "app/core/AppState.h"
#include "app/input/UnitServices.h"
#include "app/reports/CSysReports.h"
#include "engines/design_load/CDesignLoad.h"
#include "engines/design_load/results/ResultContainers.h"
#include "platform/runtime/Format.h"

namespace m44::qzt::psychro {

namespace {

app::clsUnitCaption& Units(CSysReports& r) {
    app::clsUnitCaption* u = r.Lemvor();
    if (!u) Raise(errObjectVariableNotSet, "The unit captions are not available");
    return *u;
}

}  // namespace

float Display(CSysReports& r, float value, std::int32_t unitCode) {
    return app::ToDisplayUnits(r.State().input, value, unitCode);
}

std::string Caption(CSysReports& r, std::int32_t unitCode) {
    return Units(r).UnitCaption(unitCode);
}

std::string MassRatioCaption(CSysReports& r) { return Caption(r, r.State().g_nUnitMassRatio); }

std::int32_t UnitType(CSysReports& r) { return Units(r).UnitType(); }

std::string DesignConditionTitle(CSysReports& r, long month, long hour) {
    if (month == 0) return "WINTER DESIGN HEATING";
    return r.MonthNames()(static_cast<int>(month)) + " DESIGN COOLING DAY, " +
           Format(static_cast<double>(hour), "00") + "00";
}

std::string NoResultsText(CSysReports& r, long month, long hour) {
    std::string when = "the winter heating design";
    if (month != 0) {
        // A month outside the name table still gets its line, by number.
        std::string name = "month " + std::to_string(month);
        ErrObject ignored;
        ResumeNext(ignored, [&] { name = r.MonthNames()(static_cast<int>(month)); });
        when = name + " " + Format(static_cast<double>(hour), "00") + "00";
    }
    return "No design results are available for " + when + ".";
}

bool RecordIsEmpty(const PsychroRecord& r) {
#define M44_PSYCHRO_ZERO(T, N) &&r.N == 0.0f
    return true M44DL_SYS_PSYCHRO_FIELDS(M44_PSYCHRO_ZERO);
#undef M44_PSYCHRO_ZERO
}

void LoadPsychroRecord(CSysReports& r, PsychroRecord& record, long month, long hour) {
    designload::CDesignLoad* load = r.DesignLoad();
    if (!load) Raise(errObjectVariableNotSet, "No design results are loaded");
    auto sp = load->SPAir();
    if (!sp) Raise(errObjectVariableNotSet, "No system psychrometrics are loaded");
    std::shared_ptr<designload::CCSysPsychro> state;
    if (month != 0) {
        if (month < 1 || month > 12 || hour < 0 || hour > 23) Raise(errSubscript);
        state = sp->SPAirClg(month, static_cast<std::int16_t>(hour));
    } else {
        state = sp->SPAirHtg();
    }
    if (!state) Raise(errObjectVariableNotSet, "No system psychrometrics are loaded");
    record = state->Struct();
}

std::string FailedSteps::Message() const {
    if (count_ <= 1) return first_;
    return first_ + "\n\n(" + std::to_string(count_) + " steps of this report failed.)";
}

}  // namespace m44::qzt::psychro
