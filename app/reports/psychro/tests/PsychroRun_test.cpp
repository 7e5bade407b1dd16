// The psychrometric reports through the report run.
#include "app/reports/psychro/RegisterPsychro.h"
