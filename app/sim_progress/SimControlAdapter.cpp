// The report driver's simulation-control seam over the real controller.
#include "app/sim_progress/SimControlAdapter.h"

#include <cmath>

#include "engines/sim_control/CSimCtlError.h"
#include "engines/sim_control/ItemListQuery.h"

namespace m44::qzt {

namespace {

class SimControlAdapter final : public ISimControl {
  public:
    explicit SimControlAdapter(simcontrol::SimHost host) : ctl_(std::move(host)) {
        ctl_.OnError.Connect([this](const ErrorEventArgs& e) { OnError(e); });
    }

    bool CreateSimContext(const simcontrol::CSCCommonData& record,
                          simcontrol::ReportOptionKind& options,
                          const std::vector<double>& selection) override {
        auto list = std::make_shared<simcontrol::CItemList>();
        for (double index : selection) list->Add(std::lround(index));
        // The options belong to the report driver, which outlives its controller: the
        // controller only borrows them.
        std::shared_ptr<simcontrol::ReportOptionKind> borrowed(
            &options, [](simcontrol::ReportOptionKind*) {});
        return ctl_.CreateSimContext(&record, std::move(borrowed), std::move(list));
    }

    SimCtrlResult Run() override { return static_cast<SimCtrlResult>(ctl_.Run()); }
    bool Cancelled() const override { return ctl_.Cancelled(); }

    std::vector<CSimCtlErrStruct> GetSimError() const override {
        std::vector<CSimCtlErrStruct> out;
        const std::shared_ptr<simcontrol::CSimCtlError> errors = ctl_.GetSimError();
        if (!errors) return out;
        for (const auto& e : errors->NewEnum()) {
            if (!e) continue;
            out.push_back({e->ObjectType(), e->ObjectName(), e->Number(), e->Description()});
        }
        return out;
    }

  private:
    // GetSimError of the controller is not const: reading walks its collection.
    mutable simcontrol::CSimControl ctl_;
};

}  // namespace

std::unique_ptr<ISimControl> MakeSimControl(simcontrol::SimHost host) {
    return std::make_unique<SimControlAdapter>(std::move(host));
}

}  // namespace m44::qzt
