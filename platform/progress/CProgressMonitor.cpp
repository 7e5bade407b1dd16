// Progress command codes and their sending.
#include "platform/progress/CProgressMonitor.h"

namespace m44 {

CProgressMonitor::CProgressMonitor() {
    for (size_t i = 0; i < codes_.size(); ++i)
        codes_[i] = std::string("%") + static_cast<char>(65 + static_cast<int>(i));
}

std::string CProgressMonitor::GetCommandString(long nCmd) const {
    if (nCmd < 0 || nCmd >= static_cast<long>(codes_.size())) return {};
    return codes_[static_cast<size_t>(nCmd)];
}

long CProgressMonitor::SendCommand(IProgressSink* sink, long command,
                                   const std::string& sText) const {
    if (sink == nullptr) return 0;
    return sink->SetText(GetCommandString(command) + sText);
}

}  // namespace m44
