// Colour resolution of the controls: system colours to RGB.
#include "platform/forms/Types.h"

namespace m44::forms {

Color ResolveColor(Color c) {
    if ((c & 0x80000000u) == 0) return c & 0xFFFFFF;
    switch (c & 0xFF) {
        case 0x00:
            return RGB(200, 200, 200);  // scroll bars
        case 0x04:
            return RGB(240, 240, 240);  // menu bar
        case 0x05:
            return RGB(255, 255, 255);  // window background
        case 0x08:
            return RGB(0, 0, 0);  // window text
        case 0x0D:
            return RGB(0, 120, 215);  // highlight
        case 0x0E:
            return RGB(255, 255, 255);  // highlight text
        case 0x0F:
            return RGB(240, 240, 240);  // button face
        case 0x10:
            return RGB(160, 160, 160);  // button shadow
        case 0x11:
            return RGB(109, 109, 109);  // gray text
        case 0x12:
            return RGB(0, 0, 0);  // button text
        case 0x14:
            return RGB(255, 255, 255);  // 3-D highlight
        case 0x17:
            return RGB(0, 0, 0);  // info text
        case 0x18:
            return RGB(255, 255, 225);  // info background
        default:
            return RGB(240, 240, 240);
    }
}

}  // namespace m44::forms
