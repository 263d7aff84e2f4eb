// The rules that make a name the program chooses for a file (a batch
// picture's) the same file on every system: Windows' device names, and
// names that a case-insensitive file system (Windows', macOS's, a FAT
// memory stick mounted on Linux) takes for one.
#pragma once

#include <string>
#include <string_view>

// Whether Windows takes the file name (no folder) for a device in every
// folder: CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9 (the digits ¹ ² ³
// too), CONIN$ and CONOUT$, in any case, with any extension, and with the
// spaces before the first dot ignored.
//   IsWindowsDeviceName("nul") -> true;  IsWindowsDeviceName("Com1.svg") -> true
//   IsWindowsDeviceName("CON .x.svg") -> true;  IsWindowsDeviceName("CONSOLE.svg") -> false
bool IsWindowsDeviceName(std::string_view name);

// A stem (a file name before its extension) that is a device name on
// Windows gets '_' after the device's name, so that it names a file there
// too; any other stem stays as it is. The same on every system, so that
// the same input gives the same names everywhere.
//   PortableStem("CON") -> "CON_";  PortableStem("lpt1.old") -> "lpt1_.old"
//   PortableStem("Cats") -> "Cats"
std::string PortableStem(std::string_view stem);

// The name as a case-insensitive file system compares it: every character
// by its simple upper-case mapping (one character to one, as Unicode gives
// it; "ß" stays), the text otherwise as it is. Two names with the same key
// are one file there.
//   FileNameKey("Cats") == FileNameKey("cATS") == "CATS"
//   FileNameKey("Größe") -> "GRößE"
std::string FileNameKey(std::string_view utf8);
