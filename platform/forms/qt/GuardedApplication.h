// The program's Qt application object with a last-resort guard around event delivery.
#pragma once

#include <QApplication>
#include <exception>
#include <functional>

namespace m44::forms::qt {

// An error that escapes what an event runs (a command chosen, a click, a timer) would end the
// program inside Qt's event loop. Here it goes to `onEscaped`, and the event loop goes on with
// the program as the handler left it. Without a handler the error is written to standard error.
class GuardedApplication : public QApplication {
  public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    std::function<void(std::exception_ptr)> onEscaped;
    // Errors caught so far.
    long Escaped() const { return escaped_; }

  private:
    long escaped_ = 0;
};

}  // namespace m44::forms::qt
