// The classic Printer object: a page that text is placed on at explicit positions in
// twips, with a current font and print position, new pages and the end of the document.
// The pages go to a back end: Qt's printer (platform/forms/qt) in the program, a recorder
// in tests.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Types.h"

namespace m44::forms {

inline constexpr int vbPRORPortrait = 1;
inline constexpr int vbPRORLandscape = 2;

// Where the pages go. Sizes are in twips of the printable area in the current orientation.
class IPrintBackend {
  public:
    virtual ~IPrintBackend() = default;
    virtual int Orientation() const = 0;
    // May raise when the printer refuses the orientation.
    virtual void SetOrientation(int orientation) = 0;
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
    virtual int TextWidth(const Font& font, std::string_view text) const = 0;
    virtual int TextHeight(const Font& font) const = 0;
    // Draws the text with its top left at (x, y) on the current page.
    virtual void DrawText(int x, int y, const Font& font, std::string_view text) = 0;
    virtual void NewPage() = 0;
    // Ends the job: the document goes to the printer (or file).
    virtual void EndDoc() = 0;
};

class Printer {
  public:
    explicit Printer(IPrintBackend& backend) : backend_(backend) {}

    int Orientation() const { return backend_.Orientation(); }
    void SetOrientation(int o) { backend_.SetOrientation(o); }
    const Font& GetFont() const { return font_; }
    void SetFontName(std::string name) { font_.Name = std::move(name); }
    void SetFontSize(double points) { font_.Size = points; }
    void SetFontBold(bool bold) { font_.Bold = bold; }
    int CurrentX() const { return x_; }
    int CurrentY() const { return y_; }
    void SetCurrentX(int x) { x_ = x; }
    void SetCurrentY(int y) { y_ = y; }
    int ScaleWidth() const { return backend_.PageWidth(); }
    int ScaleHeight() const { return backend_.PageHeight(); }
    int TextWidth(std::string_view text) const { return backend_.TextWidth(font_, text); }
    int TextHeight() const { return backend_.TextHeight(font_); }
    // Prints at the print position; the position moves behind the text (`Print t;`).
    void PrintText(std::string_view text);
    // Prints and ends the line: x back to 0, y down one line (`Print t`).
    void PrintLine(std::string_view text);
    void NewPage();
    void EndDoc();
    int Page() const { return page_; }

  private:
    IPrintBackend& backend_;
    Font font_;
    int x_ = 0, y_ = 0;
    int page_ = 1;
};

// A back end that keeps what was printed, for tests: letter paper, the page's text by
// position, widths as TextWidthTwips measures them.
class RecordingPrintBackend : public IPrintBackend {
  public:
    struct Text {
        int page;
        int x, y;
        Font font;
        std::string text;
    };
    int Orientation() const override { return orientation_; }
    void SetOrientation(int orientation) override { orientation_ = orientation; }
    int PageWidth() const override { return orientation_ == vbPRORLandscape ? 15840 : 12240; }
    int PageHeight() const override { return orientation_ == vbPRORLandscape ? 12240 : 15840; }
    int TextWidth(const Font& font, std::string_view text) const override;
    int TextHeight(const Font& font) const override;
    void DrawText(int x, int y, const Font& font, std::string_view text) override;
    void NewPage() override { ++page_; }
    void EndDoc() override { ++documents_; }

    const std::vector<Text>& Texts() const { return texts_; }
    int Pages() const { return page_; }
    int Documents() const { return documents_; }

  private:
    int orientation_ = vbPRORPortrait;
    int page_ = 1;
    int documents_ = 0;
    std::vector<Text> texts_;
};

}  // namespace m44::forms
