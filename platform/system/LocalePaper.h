// The paper the user's locale prefers (LC_PAPER), as the platform's locale
// paper codes: 1 Letter, 9 A4.
#pragma once

inline constexpr int kLocalePaperLetter = 1;
inline constexpr int kLocalePaperA4 = 9;

// Letter when the locale's paper is 8.5 x 11 inches (216 x 279 mm), else A4.
int GetLocalePaperSize();
