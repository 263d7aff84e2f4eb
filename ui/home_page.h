// The web address the window's footer opens, set at build time with the
// CMake cache entry LENSCALC_HOME_URL.
#pragma once

const char* HomePageAddress() noexcept;
