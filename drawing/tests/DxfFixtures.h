// Small hand-written R12 drawings and change-configuration files for the drawing tests.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace m44::drawing::testing {

using Lines = std::vector<std::string>;

// Every line followed by CR LF, as the engine reads and writes them.
inline std::string Join(const std::vector<Lines>& parts, std::string_view eol = "\r\n") {
    std::string out;
    for (const auto& part : parts)
        for (const auto& line : part) out.append(line).append(eol);
    return out;
}

// The pieces of the fixture drawing: three layers (colour lines padded as R12 writes
// them), lines, TEXT and MTEXT entities, and a section after ENTITIES.
struct R12 {
    Lines head{"  0",    "SECTION", "  2",    "HEADER", "  9",     "$ACADVER", "  1",
               "AC1009", "  0",     "ENDSEC", "  0",    "SECTION", "  2",      "TABLES",
               "  0",    "TABLE",   "  2",    "LAYER",  " 70"};
    Lines count{"     3"};
    Lines layer0{"  0", "LAYER", "  2", "0", " 70", "     0", " 62", "     7", "  6", "CONTINUOUS"};
    Lines walls{"  0",    "LAYER", "  2",    "WALLS", " 70",
                "     0", " 62",   "     3", "  6",   "CONTINUOUS"};
    Lines doors{"  0",    "LAYER", "  2",    "DOORS", " 70",
                "     0", " 62",   "     5", "  6",   "CONTINUOUS"};
    Lines tablesEnd{"  0", "ENDTAB", "  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES"};
    Lines lineWalls{"  0", "LINE", "  8", "WALLS", " 62", "     1", " 10",
                    "0.0", " 20",  "0.0", " 11",   "1.0", " 21",    "1.0"};
    Lines textWalls{"  0", "TEXT", "  8", "Walls", " 62", "     3", " 10",
                    "0.0", " 20",  "0.0", " 40",   "1.0", "  1",    "OLD"};
    Lines textDoors{"  0", "TEXT", "  8", "DOORS", " 10", "0.0",
                    " 20", "0.0",  " 40", "1.0",   "  1", " OLD"};
    Lines mtext0{"  0", "MTEXT", "  8", "0",   " 10", "0.0",
                 " 20", "0.0",   " 40", "1.0", "  1", "old"};
    Lines lineDoors{"  0", "LINE", "  8", "DOORS", " 10", "0.0",
                    " 20", "0.0",  " 11", "1.0",   " 21", "1.0"};
    Lines entitiesEnd{"  0", "ENDSEC"};
    Lines after{"  0", "SECTION", "  2", "BLOCKS", "  0", "ENDSEC"};
    Lines eof{"  0", "EOF"};

    std::string Bytes() const {
        return Join({head, count, layer0, walls, doors, tablesEnd, lineWalls, textWalls, textDoors,
                     mtext0, lineDoors, entitiesEnd, after, eof});
    }
};

inline const std::string kFilterTrailer = "0\r\nENDSEC\r\n0\r\nEOF\r\n";

}  // namespace m44::drawing::testing
