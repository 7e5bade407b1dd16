// The five kinds of report options a simulation run is given, as read-only interfaces: the run
// tells the kind, and so its mode, from the interface the object implements. The report
// driver's option objects implement them; tests use small fakes.
#pragma once

#include <cstdint>

#include "platform/runtime/Event.h"

namespace m44::simcontrol {

// What every kind shares: the highest report index (page estimates loop from 0 to it) and the
// error event the controller forwards.
class ReportOptionKind {
  public:
    virtual ~ReportOptionKind() = default;
    virtual std::int16_t LastReportIndex() const = 0;
    virtual ErrorSignal& OnError() = 0;
};

// Report 4 is the space design load summary; its ForPeakHour, Month (0 the heating design
// month, 1..12) and Hour (0..23) choose the hour whose space loads the design keeps.
class SystemDesignReportOptions : public virtual ReportOptionKind {
  public:
    virtual bool TableSelected(std::int16_t index) const = 0;
    virtual bool GraphSelected(std::int16_t index) const = 0;
    virtual bool ForPeakHour(std::int16_t index) const = 0;
    virtual std::int16_t Month(std::int16_t index) const = 0;
    virtual std::int16_t EndMonth(std::int16_t index) const = 0;
    virtual std::int16_t Hour(std::int16_t index) const = 0;
};

class PlantDesignReportOptions : public virtual ReportOptionKind {
  public:
    virtual bool TableSelected(std::int16_t index) const = 0;
    virtual bool GraphSelected(std::int16_t index) const = 0;
    virtual std::int16_t Month(std::int16_t index) const = 0;
    virtual std::int16_t EndMonth(std::int16_t index) const = 0;
};

// Shared shape of the two simulation kinds; each is its own interface so a run tells them
// apart.
class SimulationReportOptionsShape : public virtual ReportOptionKind {
  public:
    virtual bool TableSelected(std::int16_t index) const = 0;
    virtual std::int16_t StartMonth(std::int16_t index) const = 0;
    virtual std::int16_t StartDay(std::int16_t index) const = 0;
    virtual std::int16_t EndMonth(std::int16_t index) const = 0;
    virtual std::int16_t EndDay(std::int16_t index) const = 0;
    virtual bool GraphSelected(std::int16_t index) const = 0;
};

class SystemSimReportOptions : public SimulationReportOptionsShape {};

class PlantSimReportOptions : public SimulationReportOptionsShape {};

// One period for every building report.
class BuildingReportOptions : public virtual ReportOptionKind {
  public:
    virtual bool ReportSelected(std::int16_t index) const = 0;
    virtual std::int16_t StartMonth() const = 0;
    virtual std::int16_t StartDay() const = 0;
    virtual std::int16_t EndMonth() const = 0;
    virtual std::int16_t EndDay() const = 0;
};

}  // namespace m44::simcontrol
