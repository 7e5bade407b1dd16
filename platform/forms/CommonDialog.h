// The common dialog control (open, save, colour, font, printer, help) and the folder
// browser. The back end shows the real dialogs; tests script the answers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/forms/UiBackend.h"

namespace m44::forms {

// Flags of the file dialogs that the code sets.
inline constexpr long cdlOFNReadOnly = 0x1;
inline constexpr long cdlOFNOverwritePrompt = 0x2;
inline constexpr long cdlOFNHideReadOnly = 0x4;
inline constexpr long cdlOFNNoChangeDir = 0x8;
inline constexpr long cdlOFNPathMustExist = 0x800;
inline constexpr long cdlOFNFileMustExist = 0x1000;
inline constexpr long cdlOFNCreatePrompt = 0x2000;
inline constexpr long cdlOFNExplorer = 0x80000;
inline constexpr long cdlCFBoth = 0x3;

class CommonDialog : public ControlT<CommonDialog> {
  public:
    explicit CommonDialog(std::string name) : ControlT(std::move(name)) {
        SetTabStop(false);
        SetVisible(false);
    }
    const char* TypeName() const override { return "CommonDialog"; }

    std::string FileName;
    std::string FileTitle;  // the name part of FileName, set when a file is chosen
    // "Description|pattern|Description|pattern", as the classic control takes it.
    std::string Filter;
    int FilterIndex = 1;
    std::string InitDir;
    std::string DialogTitle;
    std::string DefaultExt;
    long Flags = 0;
    bool CancelError = false;
    Color ChosenColor = vbBlack;  // the classic Color property
    std::string FontName = "MS Sans Serif";
    double FontSize = 8.25;
    bool FontBold = false;
    bool FontItalic = false;
    int Copies = 1;
    std::string PrinterName;
    std::string HelpFile;
    long HelpCommand = 0;
    long HelpContext = 0;

    // Each returns normally when the user accepts. On Cancel: with CancelError set, raises
    // error 32755; otherwise returns and leaves the properties as they were.
    void ShowOpen();
    void ShowSave();
    void ShowColor();
    void ShowFont();
    void ShowPrinter();
    void ShowHelp();

    // The filter's (description, patterns) pairs.
    std::vector<std::pair<std::string, std::string>> FilterPairs() const;

  private:
    void Run(CommonDialogKind kind);
};

// The path with the extension added when its file name has none (a Save dialog's
// DefaultExt, given with or without the dot).
std::string WithDefaultExtension(const std::string& path, std::string_view extension);

// The classic shell folder browser, through the host's back end.
std::optional<std::string> BrowseForFolder(UiHost& host, const std::string& title,
                                           const std::string& startFolder = {});

}  // namespace m44::forms
