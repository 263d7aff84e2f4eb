// Modal boxes with one OK button. Both return once the user has pressed OK
// (or closed the box); the window's events go on being processed meanwhile.
//   ShowMessage(window, "No solution found")   an information box
//   ShowError(window, "Invalid floating point operation")
//     an error box reading "Invalid floating point operation."
#pragma once

class QString;
class QWidget;

void ShowMessage(QWidget* owner, const QString& text);

// The message of a fault, shown with a period added.
void ShowError(QWidget* owner, const QString& message);
