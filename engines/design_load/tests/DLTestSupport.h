// Test support: a design-load run over a sample project in a temporary folder, with the
// calculator's events recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engines/design_load/CDesignLoad.h"
#include "engines/design_load/testing/DesignLoadProject.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::designload::testing {

struct ProgressRecorder : IProgressSink {
    std::vector<std::string> sent;
    long SetText(const std::string& m) override {
        sent.push_back(m);
        return 1;
    }
};

class DesignRun {
  public:
    DesignRun() : project(dir.path()) {
        calc.OnError.Connect([this](const ErrorEventArgs& e) { errors.push_back(e); });
    }
    // Runs the calculator over `system` (the project's common data unless given).
    bool Calculate(std::shared_ptr<items::AirSystemData> system,
                   std::shared_ptr<CDLCommonData> common = nullptr) {
        calc.SetAirSystem(std::move(system));
        calc.Setup(common ? common : project.Common());
        return calc.Calculate();
    }
    // The space and sizing phases ran through: the one event is the run's stop before the
    // design-day simulation.
    bool SpacePhaseCompleted() const {
        return errors.size() == 1 && errors[0].Method == "Calculate()" &&
               errors[0].Number == errInvalidProcCall;
    }
    std::string Events() const {
        std::string s;
        for (const auto& e : errors)
            s += e.ClassName + " " + e.Method + " " + std::to_string(e.Number) + " " +
                 e.Description + "\n";
        return s;
    }

    m44::testing::TempDir dir;
    DesignLoadProject project;
    CDesignLoad calc;
    std::vector<ErrorEventArgs> errors;
};

}  // namespace m44::designload::testing
