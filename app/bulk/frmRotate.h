// The rotation dialog ("Rotate Space(s)"): turns the used wall and roof exposures of the
// selected spaces clockwise by 22.5-degree steps set with a compass needle.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/Form.h"

namespace m44::forms {
class ListView;
class Label;
class Orbasc;
}  // namespace m44::forms
namespace m44::qzt {
struct AppState;
}

namespace m44::bulk {

// The exposure `steps` sixteenths of a turn clockwise from `exposure` (1 to 16).
std::int16_t RotateExposure(std::int16_t exposure, int steps);

class frmRotate : public forms::Form {
  public:
    explicit frmRotate(qzt::AppState& s);
    void SetListObject(forms::ListView* list) { list_ = list; }
    const std::vector<std::int16_t>& Indexes() const { return indexes_; }
    forms::Orbasc& Needle() { return *needle_; }
    // Rotates the listed spaces by the needle's steps; the text the OK box shows.
    std::string RotateSelectedSpaces();

  private:
    void Activate();
    void OkClick();

    qzt::AppState& s_;
    forms::ListView* list_ = nullptr;
    std::vector<std::int16_t> indexes_;
    std::vector<std::string> listTexts_;  // the list's trimmed text of each index
    forms::Orbasc* needle_ = nullptr;
    forms::Label* label1_ = nullptr;
};

}  // namespace m44::bulk
