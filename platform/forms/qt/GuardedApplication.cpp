// The last-resort guard around Qt's event delivery.
#include "platform/forms/qt/GuardedApplication.h"

#include <iostream>

#include "platform/runtime/Error.h"

namespace m44::forms::qt {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

namespace {

void WriteToStandardError(std::exception_ptr error) noexcept {
    try {
        std::rethrow_exception(error);
    } catch (const RuntimeError& e) {
        std::cerr << "Error " << e.Number() << ": " << e.Description() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "Error: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "Error of an unknown kind.\n";
    }
}

}  // namespace

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    // The last resort: the views catch at their own edge (Guarded), so only code that
    // is not wrapped there ends up here.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        Handle(std::current_exception());
        return true;
    }
}

void GuardedApplication::Handle(std::exception_ptr error) noexcept {
    ++escaped_;
    if (onEscaped) {
        try {
            onEscaped(error);
            return;
        } catch (...) {
            // The handler itself failed (its box could not be shown): say it below.
        }
    }
    WriteToStandardError(error);
}

void ReportEscaped(std::exception_ptr error) noexcept {
    if (auto* app = dynamic_cast<GuardedApplication*>(QCoreApplication::instance()))
        app->Handle(error);
    else
        WriteToStandardError(error);
}

}  // namespace m44::forms::qt
