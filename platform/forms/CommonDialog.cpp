// The common dialog control's calls into the back end, and the folder browser.
#include "platform/forms/CommonDialog.h"

#include "platform/forms/Form.h"
#include "platform/forms/UiHost.h"
#include "platform/runtime/Error.h"

namespace m44::forms {

void CommonDialog::ShowOpen() { Run(CommonDialogKind::Open); }
void CommonDialog::ShowSave() { Run(CommonDialogKind::Save); }
void CommonDialog::ShowColor() { Run(CommonDialogKind::Color); }
void CommonDialog::ShowFont() { Run(CommonDialogKind::Font); }
void CommonDialog::ShowPrinter() { Run(CommonDialogKind::Printer); }
void CommonDialog::ShowHelp() { Run(CommonDialogKind::Help); }

void CommonDialog::Run(CommonDialogKind kind) {
    const bool accepted = Host().Backend().RunCommonDialog(*this, kind);
    if (accepted) {
        if (kind == CommonDialogKind::Save) FileName = WithDefaultExtension(FileName, DefaultExt);
        if (kind == CommonDialogKind::Open || kind == CommonDialogKind::Save) {
            const auto slash = FileName.find_last_of('/');
            FileTitle = slash == std::string::npos ? FileName : FileName.substr(slash + 1);
        }
        return;
    }
    if (CancelError) Raise(errCancelError, "Cancel was selected.", Name());
}

std::string WithDefaultExtension(const std::string& path, std::string_view extension) {
    // The extension is given with or without its dot (".K4A", "pdf"); a name that has an
    // extension of its own keeps it. Only the last part of the path counts: a folder with a
    // dot in its name does not make the file's.
    while (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (extension.empty() || name.empty() || name.find('.') != std::string::npos) return path;
    return path + "." + std::string(extension);
}

std::vector<std::pair<std::string, std::string>> CommonDialog::FilterPairs() const {
    std::vector<std::pair<std::string, std::string>> out;
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= Filter.size() && !Filter.empty()) {
        size_t bar = Filter.find('|', start);
        if (bar == std::string::npos) bar = Filter.size();
        parts.push_back(Filter.substr(start, bar - start));
        start = bar + 1;
    }
    for (size_t i = 0; i + 1 < parts.size(); i += 2) out.emplace_back(parts[i], parts[i + 1]);
    return out;
}

std::optional<std::string> BrowseForFolder(UiHost& host, const std::string& title,
                                           const std::string& startFolder) {
    return host.Backend().BrowseForFolder(title, startFolder);
}

}  // namespace m44::forms
