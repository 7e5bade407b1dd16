// Fuzz target: the window a window manager's check property names, as the X server sends it.
#include <cstring>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/forms/qt/WindowManagerHints.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::uint32_t window = m44::forms::qt::FirstWindowOf(bytes);
    // Fewer than four bytes name no window; otherwise the first word is the one named.
    if (size < 4) {
        if (window != 0) __builtin_trap();
    } else {
        std::uint32_t first = 0;
        std::memcpy(&first, data, sizeof first);
        if (window != first) __builtin_trap();
    }
    return 0;
}
