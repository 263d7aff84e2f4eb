// The decimal symbol of the user's regional settings: the default locale's
// decimal point when that is one ASCII character, and the period otherwise.
//   German locale -> ','   C or English locale -> '.'
// Read it at start-up and again when the window receives QEvent::LocaleChange.
#pragma once

char RegionalDecimalSymbol();
