// Texts of the library's own errors.
#include "engines/design_load/DLErrors.h"

namespace m44::designload {

const char* DLErrorText(int offset) {
    switch (offset) {
        case dleWeather:
            return "Cannot load weather file.";
        case dleSpace:
            return "Cannot load space file";
        case dleShade:
            return "Cannot load shading library.";
        case dleDoor:
            return "Cannot laod door library.";
        case dleWall:
            return "Cannot load wall library.";
        case dleWindow:
            return "Cannot load window library.";
        case dleRoof:
            return "Cannot load roof library.";
        case dleSkylight:
            return "Cannot load window library.";
        case dleThermostatSchedule:
            return "Cannot load thermostat schedule.";
        case dlePeopleSchedule:
            return "Cannot load people schedule.";
        case dleOverheadSchedule:
            return "Cannot load overhead lighting schedule.";
        case dleTaskSchedule:
            return "Cannot load task lighting schedule.";
        case dleEquipmentSchedule:
            return "Cannot load electric equipment schedule.";
        case dleMiscSensibleSchedule:
            return "Cannot load miscellaneous sensible schedule.";
        case dleMiscLatentSchedule:
            return "Cannot load miscellaneous latent schedule.";
        case dleVentSchedule:
            return "Unable to load ventilation schedule.";
        case dleNoZoneLoads:
            return "Airflow sizing cannot be completed: one or more zones have no design loads.";
        case dleNoAirflow:
            return "One or more zones has no airflow.";
        case dleCoolingDesignValueKind:
            return "The cooling coil's design value is an airflow, but this system type sizes its "
                   "cooling coil by its supply temperature.";
        case dleHeatingDesignValueKind:
            return "The heating coil's design value is an airflow, but every system type sizes "
                   "its heating coil by its supply temperature.";
        case dleNoPrimaryAir:
            return "An induction unit has no primary air to induce room air with: give the "
                   "spaces of every zone an outdoor-air requirement or the zone an exhaust "
                   "airflow.";
        default:
            return "";
    }
}

void RaiseDL(int offset) { Raise(ObjectError(offset), DLErrorText(offset), kLibraryName); }

ErrorEventArgs MakeErrorArgs(const ErrObject& err, const char* className,
                             const std::string& method) {
    ErrorEventArgs e;
    e.Number = err.Number;
    e.Description = err.Description;
    e.Library = kLibraryName;
    e.ClassName = className;
    e.Method = method;
    return e;
}

}  // namespace m44::designload
