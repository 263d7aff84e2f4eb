/*
 * Processes pending events with AllEvents, so user input is not held back.
 */
#include "platform/event_processing.h"

#include <QCoreApplication>
#include <QEventLoop>

void ProcessPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }
