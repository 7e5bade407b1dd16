// Shared value types of the forms model: colours, fonts, image references, constants, events.
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/Event.h"

namespace m44::forms {

// An event of a control. Copying a control (loading a new element of a control array)
// copies its properties but never its handlers: the form connects the new element itself.
template <class... Args>
class Event : public Signal<Args...> {
  public:
    Event() = default;
    Event(const Event&) : Signal<Args...>() {}
    Event& operator=(const Event&) { return *this; }
};

// Classic colour value: 0x00BBGGRR, or a system colour 0x800000nn.
using Color = std::uint32_t;

inline constexpr Color vbBlack = 0x000000;
inline constexpr Color vbRed = 0x0000FF;
inline constexpr Color vbGreen = 0x00FF00;
inline constexpr Color vbYellow = 0x00FFFF;
inline constexpr Color vbBlue = 0xFF0000;
inline constexpr Color vbMagenta = 0xFF00FF;
inline constexpr Color vbCyan = 0xFFFF00;
inline constexpr Color vbWhite = 0xFFFFFF;
inline constexpr Color vbScrollBars = 0x80000000;
inline constexpr Color vbMenuBar = 0x80000004;
inline constexpr Color vbWindowBackground = 0x80000005;
inline constexpr Color vbWindowText = 0x80000008;
inline constexpr Color vbHighlight = 0x8000000D;
inline constexpr Color vbHighlightText = 0x8000000E;
inline constexpr Color vbButtonFace = 0x8000000F;
inline constexpr Color vbButtonShadow = 0x80000010;
inline constexpr Color vbGrayText = 0x80000011;
inline constexpr Color vbButtonText = 0x80000012;
inline constexpr Color vbInfoText = 0x80000017;
inline constexpr Color vbInfoBackground = 0x80000018;

// Builds a colour from its components, as the classic RGB function does.
constexpr Color RGB(int r, int g, int b) {
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
// Resolves a system colour to the fixed classic scheme; plain colours pass through.
Color ResolveColor(Color c);
inline constexpr int RedOf(Color c) { return static_cast<int>(c & 0xFF); }
inline constexpr int GreenOf(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
inline constexpr int BlueOf(Color c) { return static_cast<int>((c >> 16) & 0xFF); }

struct Font {
    std::string Name = "MS Sans Serif";
    double Size = 8.25;  // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
    bool operator==(const Font&) const = default;
};

// A picture reference in an image list: by 1-based index or by key (index 0 = none).
struct ImageRef {
    int index = 0;
    std::string key;
    ImageRef() = default;
    ImageRef(int i) : index(i) {}                   // NOLINT: classic code passes either form
    ImageRef(std::string k) : key(std::move(k)) {}  // NOLINT
    ImageRef(const char* k) : key(k) {}             // NOLINT
    bool Empty() const { return index == 0 && key.empty(); }
    bool operator==(const ImageRef&) const = default;
};

inline constexpr int kTwipsPerPixel = 15;

// Show modes.
inline constexpr int vbModeless = 0;
inline constexpr int vbModal = 1;

// QueryUnload modes.
inline constexpr int vbFormControlMenu = 0;
inline constexpr int vbFormCode = 1;
inline constexpr int vbAppWindows = 2;
inline constexpr int vbAppTaskManager = 3;
inline constexpr int vbFormMDIForm = 4;
inline constexpr int vbFormOwner = 5;

// Check box values.
inline constexpr int vbUnchecked = 0;
inline constexpr int vbChecked = 1;
inline constexpr int vbGrayed = 2;

// Mouse pointers.
inline constexpr int vbDefault = 0;
inline constexpr int vbArrow = 1;
inline constexpr int vbCrosshair = 2;
inline constexpr int vbIbeam = 3;
inline constexpr int vbHourglass = 11;
inline constexpr int vbArrowHourglass = 13;

// Key codes and shift state.
inline constexpr int vbKeyBack = 8;
inline constexpr int vbKeyTab = 9;
inline constexpr int vbKeyReturn = 13;
inline constexpr int vbKeyEscape = 27;
inline constexpr int vbKeySpace = 32;
inline constexpr int vbKeyDelete = 46;
inline constexpr int vbKeyF1 = 112;
inline constexpr int vbShiftMask = 1;
inline constexpr int vbCtrlMask = 2;
inline constexpr int vbAltMask = 4;
inline constexpr int vbLeftButton = 1;
inline constexpr int vbRightButton = 2;

// Alignment of aligned controls (tool bars, status bars, panels).
inline constexpr int vbAlignNone = 0;
inline constexpr int vbAlignTop = 1;
inline constexpr int vbAlignBottom = 2;
inline constexpr int vbAlignLeft = 3;
inline constexpr int vbAlignRight = 4;

// Text alignment.
inline constexpr int vbLeftJustify = 0;
inline constexpr int vbRightJustify = 1;
inline constexpr int vbCenter = 2;

// Classic error numbers raised by controls.
inline constexpr long errInvalidPropertyArrayIndex = 381;
inline constexpr long errPropertyReadOnly = 383;
inline constexpr long errFormAlreadyShown = 400;
inline constexpr long errControlArrayElementExists = 360;
inline constexpr long errControlArrayElementMissing = 340;
inline constexpr long errCantUnloadDesignControl = 362;
inline constexpr long errElementNotFound = 35601;
inline constexpr long errKeyNotUnique = 35602;
inline constexpr long errInvalidKey = 35603;
inline constexpr long errIndexOutOfBounds = 35600;

// A rectangle in twips from the control's top left.
struct TwipsRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
    bool Contains(float x, float y) const {
        return x >= static_cast<float>(left) && y >= static_cast<float>(top) &&
               x < static_cast<float>(left + width) && y < static_cast<float>(top + height);
    }
};

}  // namespace m44::forms
