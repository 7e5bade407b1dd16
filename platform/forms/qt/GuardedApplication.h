// The program's Qt application object with a last-resort guard around event delivery.
#pragma once

#include <QApplication>
#include <concepts>
#include <exception>
#include <functional>
#include <utility>

namespace m44::forms::qt {

// An error that escapes what an event runs (a command chosen, a click, a timer) would end the
// program inside Qt's event loop. Here it goes to `onEscaped`, and the event loop goes on with
// the program as the handler left it. Without a handler the error is written to standard error.
class GuardedApplication : public QApplication {
  public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
    // What the guard does with an error it caught: the handler, else standard error.
    void Handle(std::exception_ptr error) noexcept;

    std::function<void(std::exception_ptr)> onEscaped;
    // Errors caught so far.
    long Escaped() const { return escaped_; }

  private:
    long escaped_ = 0;
};

// Gives an error caught at the edge between Qt and the forms model to the program's guarded
// application (or to standard error when there is none).
void ReportEscaped(std::exception_ptr error) noexcept;

// Wraps what a Qt signal or event runs in the model. Qt's widget code is built without
// exception cleanup, so an error must be caught before it would unwind through Qt's frames:
// letting it reach `notify` would skip Qt's destructors and leave its state half-changed.
template <class F>
auto Guarded(F f) {
    return [f = std::move(f)](
        auto&&... args) mutable requires std::invocable<F&, decltype(args)...> {
        try {
            f(std::forward<decltype(args)>(args)...);
        } catch (...) {
            ReportEscaped(std::current_exception());
        }
    };
}

// QObject::connect with the slot guarded as above.
template <class Sender, class Signal, class F>
QMetaObject::Connection ConnectGuarded(Sender* sender, Signal signal, const QObject* context,
                                       F slot) {
    return QObject::connect(sender, signal, context, Guarded(std::move(slot)));
}

}  // namespace m44::forms::qt
