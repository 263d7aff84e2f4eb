// The shell's "open" action on a web address: the default browser shows it.
// The outcome is not reported; an address that cannot be opened does nothing.
#pragma once

class QString;

void ShellOpen(const QString& address);
