// Keys typed into a shown window as the window system hands them to the program: each with
// its own time (the moment it was pressed), to the widget Qt gives a typed key to (the open
// drop-down or pop-up's focus widget while one is up, else the focus widget). A test types
// at a user's pace by the keys' times, however long the program takes over each.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <cstdint>
#include <string>

namespace m44::forms::qt::testing {

// The widget a key typed now goes to.
inline QWidget* KeyReceiver() {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

// A key pressed and let go at `ms` (the key's own time): a printable character `ch`, or the
// Qt key `key` without text when `ch` is 0; to `to`, or where Qt gives a typed key.
inline void KeyAt(std::uint64_t ms, char ch, int key = 0, QWidget* to = nullptr) {
    const QString text = ch ? QString(QChar(ch)) : QString();
    const int code = ch ? (ch == ' ' ? int(Qt::Key_Space) : QChar(ch).toUpper().unicode()) : key;
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QWidget* receiver = to ? to : KeyReceiver();
        if (!receiver) return;
        QKeyEvent e(type, code, Qt::NoModifier, text);
        e.setTimestamp(ms);
        QApplication::sendEvent(receiver, &e);
        QApplication::processEvents();
    }
}

// `text` typed a key every `gapMs` from `startMs` (the keys' own times), to `to` or where Qt
// gives each; the time of the last key.
inline std::uint64_t TypeAt(std::uint64_t startMs, const std::string& text, int gapMs,
                            QWidget* to = nullptr) {
    std::uint64_t ms = startMs;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (k > 0) ms += static_cast<std::uint64_t>(gapMs);
        KeyAt(ms, text[k], 0, to);
    }
    return ms;
}

}  // namespace m44::forms::qt::testing
