// The texts the window shows, the same in every front end: its caption, the
// two texts above the controls (the problem as it reached us, and the
// formula with the method and how to use the program), and the footer with
// the home page's address.
#pragma once

#include <string>

inline constexpr const char* kCaption =
    "Finding the centres of two intersecting circles from the area of their intersection";

std::string ProblemStatementText();  // 14 lines
std::string MethodText();            // 16 lines, the last one empty

// The web address the window's footer opens, set at build time with the
// CMake cache entry LENSCALC_HOME_URL.
const char* HomePageAddress() noexcept;
// The footer's line: who wrote the program and the address a click opens.
std::string FooterText();
// The message shown when the desktop cannot open the address, with the
// address to copy: "No web browser could be opened. The home page is at ...".
std::string NoBrowserText();
