// The one place where a fault that escapes an event handler is caught.
//
// RunHandler(owner, handler) runs the handler; an ArithFault (or, as a last
// resort, any other std::exception) that leaves it is shown in a modal error
// box owned by `owner`, its message followed by a period ("Floating point
// division by zero."), and the event loop goes on. Every handler of the
// platform's controls runs through it, so no exception ever reaches Qt's
// event loop, not even from a handler nested inside pending-event processing.
#pragma once

#include <functional>

class QWidget;

void RunHandler(QWidget* owner, const std::function<void()>& handler) noexcept;
