/*
 * Hands out the home page address compiled in as LENSCALC_HOME_URL.
 */
#include "ui/home_page.h"

const char* HomePageAddress() noexcept { return LENSCALC_HOME_URL; }
