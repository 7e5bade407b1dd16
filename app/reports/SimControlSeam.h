// The report run's narrow view of simulation control: set up a run context, run it, read the
// preparation errors. The program plugs the real controller in; until then a run says that
// simulation control is not available, and tests plug in a fake.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Event.h"

namespace m44::simcontrol {
class CSCCommonData;
class ReportOptionKind;
}  // namespace m44::simcontrol

namespace m44::qzt {

// The result of a run, spelled and numbered as simulation control publishes it.
enum SimCtrlResult : int {
    SC_OK = 0,
    SC_SYSERROR = 1,
    SC_DATA_ERROR = 2,
    SC_OUPUT_TOO_LONG = 3,
};

// One preparation error of a run.
struct CSimCtlErrStruct {
    std::string ObjectType;  // "Air System", "Space", "Plant", "Building"
    std::string ObjectName;
    std::int16_t Number = 0;
    std::string Description;
};

class ISimControl {
  public:
    virtual ~ISimControl() = default;
    // Raised for every error of the controller; the driver shows the common error box.
    ErrorSignal OnError;
    // Copies the record, keeps the options part and the item indexes; false when the run
    // cannot be set up.
    virtual bool CreateSimContext(const simcontrol::CSCCommonData& record,
                                  simcontrol::ReportOptionKind& options,
                                  const std::vector<double>& selection) = 0;
    virtual SimCtrlResult Run() = 0;
    // The preparation errors of the last Run, in the order they were found.
    virtual std::vector<CSimCtlErrStruct> GetSimError() const = 0;
    // Whether the run in progress or the last one was stopped by the user's Cancel (known
    // by the time its error event is raised).
    virtual bool Cancelled() const { return false; }
};

// Makes the controller of one report run. An empty factory means this build has none.
using SimControlFactory = std::function<std::unique_ptr<ISimControl>()>;

}  // namespace m44::qzt
