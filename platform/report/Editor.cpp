// The editor window's state (shown section, zoom, page, selection) and its functions.
#include "platform/report/Editor.h"

#include <algorithm>

#include "platform/report/ReportDocument.h"

namespace m44::report {

EditorWindow::~EditorWindow() {
    if (document_) document_->DetachWindow(this);
}

void EditorWindow::Show(const ReportSection* section) {
    shown_ = section;
    allSelected_ = false;
    page_ = section ? 1 : 0;
    pageCount_ = 0;
    if (section) Repaginate(1);
    Changed();
}

void EditorWindow::SetZoom(int percent) {
    zoom_ = std::clamp(percent, 10, 400);
    Changed();
}

void EditorWindow::SetCurrentPage(int page) {
    if (!shown_) return;
    page_ = std::clamp(page, 1, std::max(1, pageCount_));
    Changed();
}

bool EditorWindow::Command(int command) {
    lastError_.clear();
    switch (command) {
        case ID_PGUP:
            SetCurrentPage(page_ - 1);
            return true;
        case ID_PGDN:
            SetCurrentPage(page_ + 1);
            return true;
        case ID_DOC_BEGIN:
            SetCurrentPage(1);
            return true;
        case ID_DOC_END:
            SetCurrentPage(pageCount_);
            return true;
        case ID_SELECT_ALL:
            allSelected_ = shown_ != nullptr;
            Changed();
            return true;
        case ID_PRINT_OPTIONS:
            if (!backend_) {
                lastError_ = "No printer is available.";
                return false;
            }
            return backend_->PrinterSetup(lastError_);
        default:
            lastError_ = "Unknown editor command " + std::to_string(command);
            return false;
    }
}

bool EditorWindow::Repaint(bool /*flag*/) {
    ++repaints_;
    Changed();
    return true;
}

bool EditorWindow::Repaginate(int /*flag*/) {
    lastError_.clear();
    if (!shown_) return true;
    if (!backend_) {
        lastError_ = "The editor window has no page layout.";
        return false;
    }
    pageCount_ = backend_->Paginate(*shown_);
    page_ = std::clamp(page_, 1, std::max(1, pageCount_));
    Changed();
    return true;
}

bool EditorWindow::CanPrint() {
    lastError_.clear();
    if (!shown_) {
        lastError_ = "No report is shown.";
        return false;
    }
    if (!backend_) {
        lastError_ = "No printer is available.";
        return false;
    }
    return true;
}

bool EditorWindow::Print2(int showDialog, int /*noDialog*/, int, int, int) {
    if (!CanPrint()) return false;
    return backend_->Print(*shown_, showDialog != 0, lastError_) != PrintOutcome::Failed;
}

bool EditorWindow::PrintToFile(const std::string& pdfPath) {
    if (!CanPrint()) return false;
    return backend_->PrintToFile(*shown_, pdfPath, lastError_);
}

bool EditorWindow::Deselect(int /*flag*/) {
    allSelected_ = false;
    Changed();
    return true;
}

bool EditorWindow::ClearAllTabs(int /*flag*/) {
    if (document_) document_->Tabs().clear();
    return true;
}

bool EditorWindow::SetTab(int /*id*/, int position, int kind, int /*flag*/) {
    if (!document_) return false;
    // A stop set again at the same position takes the new kind.
    auto& tabs = document_->Tabs();
    double inches = static_cast<double>(position) / kEditorUnitsPerInch;
    std::erase_if(tabs, [&](const TabStop& t) { return t.position == inches; });
    tabs.push_back({inches, kind == 1});
    std::sort(tabs.begin(), tabs.end(),
              [](const TabStop& a, const TabStop& b) { return a.position < b.position; });
    return true;
}

bool TerCommand(EditorWindow* w, int command) { return w && w->Command(command); }
bool TerRepaint(EditorWindow* w, bool flag) { return w && w->Repaint(flag); }
bool TerRepaginate(EditorWindow* w, int flag) { return w && w->Repaginate(flag); }
bool TerPrint2(EditorWindow* w, int a1, int a2, int a3, int a4, int a5) {
    return w && w->Print2(a1, a2, a3, a4, a5);
}
bool DeselectTerText(EditorWindow* w, int flag) { return w && w->Deselect(flag); }
bool ClearAllTabs(EditorWindow* w, int flag) { return w && w->ClearAllTabs(flag); }
bool TerSetTab(EditorWindow* w, int id, int position, int kind, int flag) {
    return w && w->SetTab(id, position, kind, flag);
}

}  // namespace m44::report
