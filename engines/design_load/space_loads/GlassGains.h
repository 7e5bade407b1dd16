// Solar heat gains per ft2 of the reference glass on a design day, before the room transfer
// function: the transmitted part and the absorbed part.
#pragma once

#include <cstdint>

#include "engines/design_load/space_loads/SpaceLoadTypes.h"
#include "engines/space_load/DSAGlass.h"
#include "engines/space_load/ShadeGrid.h"

namespace m44::items {
class WeatherData;
}

namespace m44::designload {

// qt(h) = (2 Dd tau_d + Tb F(h)) M and qa(h) = (2 Dd alpha_d + Ab F(h)) M for the exposure's
// diffuse Dd and beam gains Tb, Ab of weather hour h + 1; F the sunlit fraction (Btu/h.ft2).
void ReferenceGlassGains(const items::WeatherData& w, int month, std::int16_t exposure,
                         const Hours24& F, const spaceload::DSADiffuseIntegrals& diffuse,
                         Hours24& qt, Hours24& qa);

// Sunlit share of a window (ft) under its shade for the sun at `altitude` and `solarAzimuth`
// (radians, from south, east positive) on a surface of azimuth `surfaceAzimuth`: the
// surface-solar azimuth is brought into (-pi, pi] first, as the hourly engine does.
float DesignSunlitFraction(const spaceload::CSLExtShade& shade, float height, float width,
                           float altitude, float solarAzimuth, float surfaceAzimuth,
                           spaceload::ShadeGridCache& grid);

}  // namespace m44::designload
