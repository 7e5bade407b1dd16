// The Printer object's print position and the recording back end.
#include "platform/forms/Printer.h"

#include "platform/forms/Grid.h"

namespace m44::forms {

void Printer::PrintText(std::string_view text) {
    backend_.DrawText(x_, y_, font_, text);
    x_ += backend_.TextWidth(font_, text);
}

void Printer::PrintLine(std::string_view text) {
    backend_.DrawText(x_, y_, font_, text);
    x_ = 0;
    y_ += backend_.TextHeight(font_);
}

void Printer::NewPage() {
    backend_.NewPage();
    ++page_;
    x_ = 0;
    y_ = 0;
}

void Printer::EndDoc() {
    backend_.EndDoc();
    page_ = 1;
    x_ = 0;
    y_ = 0;
}

int RecordingPrintBackend::TextWidth(const Font& font, std::string_view text) const {
    return TextWidthTwips(font, text);
}

int RecordingPrintBackend::TextHeight(const Font& font) const { return TextHeightTwips(font); }

void RecordingPrintBackend::DrawText(int x, int y, const Font& font, std::string_view text) {
    texts_.push_back({page_, x, y, font, std::string(text)});
}

}  // namespace m44::forms
