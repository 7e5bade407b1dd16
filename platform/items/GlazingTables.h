// What the list positions of the glass, gap, frame and internal-shade libraries mean for a
// window's overall values. The installation's library files list these entries in this
// order; the names are those files' names (tables in platform/items/data).
#pragma once

#include <span>

namespace m44::items {

// One pane as the installation's glass library lists it. Position 0 stands for a layer
// without glass (all values 0).
struct GlassType {
    const char* nameIP;
    const char* nameSI;
    double transmittance;  // solar, normal incidence
    double reflectance;    // solar, outer face, normal incidence
    double absorptance;    // solar, normal incidence: 1 - transmittance - reflectance
    double thicknessMm;
    double conductivity;  // W/m.K
};

struct GapType {
    const char* nameIP;
    const char* nameSI;
    double widthIn;       // gap width, inches
    double conductivity;  // gas conductivity near 0 C, W/m.K
};

struct FrameType {
    const char* name;
    double uValue;    // frame U-value, Btu/h.ft2.F
    double fraction;  // part of the window's area that is frame
};

struct InternalShadeType {
    const char* name;
    double shadeMultiplier;  // shading coefficient with the shade over that without it
};

std::span<const GlassType> GlassTypes();
std::span<const GapType> GapTypes();
std::span<const FrameType> FrameTypes();
std::span<const InternalShadeType> InternalShadeTypes();

}  // namespace m44::items
