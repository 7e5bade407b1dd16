// The air-system types by their stored code (`nSystemType`, `AirSystemGeneral.SystemType`)
// and the names each part of the program shows them under.
#pragma once

namespace m44::items {

inline constexpr int kAirSystemTypes = 17;

// The three wordings of one type. The system editor's list and the type-default templates
// say "CAV - Single Zone"; the main window's list says "Single Zone CAV"; the project
// statistics file says "CAV Single Zone" and has no word for type 17.
struct AirSystemTypeNames {
    const char* editor;
    const char* projectView;
    const char* statistics;
};

inline constexpr AirSystemTypeNames kAirSystemTypeNames[kAirSystemTypes] = {
    {"CAV - Single Zone", "Single Zone CAV", "CAV Single Zone"},
    {"CAV - Terminal Reheat", "CAV with Terminal Reheat", "CAV with Terminal Reheat"},
    {"CAV - 2-Deck Multizone", "2-Deck Multizone", "CAV 2-Deck Multizone"},
    {"CAV - 3-Deck Multizone", "3-Deck Multizone", "CAV 3-Deck Multizone"},
    {"CAV - Dual Duct", "Dual Duct CAV", "CAV Dual Duct"},
    {"CAV - Tempering Ventilation", "Tempering Ventilation", "Tempering Ventilation"},
    {"CAV - Four Pipe Induction", "Four Pipe Induction", "Four Pipe Induction"},
    {"VAV", "VAV", "VAV"},
    {"VAV - 1-Fan Dual Duct", "1-Fan Dual Duct VAV", "1-Fan Dual Duct VAV"},
    {"VAV - 2-Fan Dual Duct", "2-Fan Dual Duct VAV", "2-Fan Dual Duct VAV"},
    {"VVT", "VVT", "VVT"},
    {"Packaged DX Fan Coil", "Packaged DX Fan Coil", "Pkg DX Fan Coils"},
    {"Split DX Fan Coil", "Split DX Fan Coil", "Split DX Fan Coils"},
    {"Water Source Heat Pump", "Water Source Heat Pump", "Water Source Heat Pumps"},
    {"2-Pipe Fan Coil", "2-Pipe Fan Coil", "2-Pipe Fan Coils"},
    {"4-Pipe Fan Coil", "4-Pipe Fan Coil", "4-Pipe Fan Coils"},
    {"Terminal Units with Common Ventilation", "Convective Cooling & Heating", ""},
};

// The names of type `code`; nullptr for a code outside 1 to 17.
inline const AirSystemTypeNames* FindAirSystemType(int code) {
    return code >= 1 && code <= kAirSystemTypes ? &kAirSystemTypeNames[code - 1] : nullptr;
}

}  // namespace m44::items
