// The compass needle control.
#include "platform/forms/Orbasc.h"

#include <cmath>
#include <numbers>

namespace m44::forms {

namespace {
constexpr int kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;
}

Orbasc::Orbasc(std::string name) : ControlT(std::move(name)) {
    // A press or a drag with the left button points the needle.
    ConnectOwn([](Control& c) {
        auto& dial = static_cast<Orbasc&>(c);
        auto point = [&dial](int button, int, float x, float y) {
            if (button == 1)
                dial.Value(StepAt(x, y, static_cast<float>(dial.Width()),
                                  static_cast<float>(dial.Height())));
        };
        dial.OnMouseDown.Connect(point);
        dial.OnMouseMove.Connect(point);
    });
}

Orbasc& Orbasc::Value(int steps) {
    const int v = ((steps % kSteps) + kSteps) % kSteps;
    if (v != value_) {
        value_ = v;
        NotifyChanged();
        OnChange();
    }
    return *this;
}

int Orbasc::StepAt(float x, float y, float width, float height) {
    const double dx = x - width / 2.0, dy = height / 2.0 - y;  // y grows downwards
    if (dx == 0.0 && dy == 0.0) return 0;
    double deg = std::atan2(dx, dy) * 180.0 / std::numbers::pi;  // clockwise from north
    if (deg < 0) deg += 360.0;
    return static_cast<int>(std::lround(deg / 22.5)) % kSteps;
}

void Orbasc::AcceptKeyCode(int keyCode, int) {
    if (keyCode == kKeyRight || keyCode == kKeyUp) Value(value_ + 1);
    if (keyCode == kKeyLeft || keyCode == kKeyDown) Value(value_ - 1);
}

}  // namespace m44::forms
