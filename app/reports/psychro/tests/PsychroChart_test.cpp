// The psychrometric chart.
#include "app/reports/psychro/PsychroChart.h"
