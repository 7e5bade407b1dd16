// The last-resort guard around Qt's event delivery.
#include "platform/forms/qt/GuardedApplication.h"

#include <iostream>

#include "platform/runtime/Error.h"

namespace m44::forms::qt {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ++escaped_;
        const std::exception_ptr error = std::current_exception();
        if (onEscaped) {
            try {
                onEscaped(error);
                return true;
            } catch (...) {
                // The handler itself failed (its box could not be shown): say it below.
            }
        }
        try {
            std::rethrow_exception(error);
        } catch (const RuntimeError& e) {
            std::cerr << "Error " << e.Number() << ": " << e.Description() << "\n";
        } catch (const std::exception& e) {
            std::cerr << "Error: " << e.what() << "\n";
        } catch (...) {
            std::cerr << "Error of an unknown kind.\n";
        }
        return true;
    }
}

}  // namespace m44::forms::qt
