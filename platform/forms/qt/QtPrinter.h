// The Printer object's back end over Qt's printer: the default printer, or a PDF file.
#pragma once

#include <memory>
#include <string>

#include "platform/forms/Printer.h"

namespace m44::forms::qt {

// Pages go to the system's default printer, or into `pdfFile` when one is given. A
// QApplication (or QGuiApplication) must exist.
std::unique_ptr<IPrintBackend> MakeQtPrintBackend(const std::string& pdfFile = {});

}  // namespace m44::forms::qt
