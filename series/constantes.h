#pragma once
// Constants shared by every computation. Each literal is part of the results:
// the program's π is 3.1415926535, not the true one.

inline constexpr double PI = 3.1415926535;
inline constexpr double DEGRES_PAR_RADIAN_MERCATOR = 57.3;   // Mercator steps only

inline constexpr double J2000 = 2451545.0;                   // Julian day of 2000-01-01 12:00 UT
inline constexpr double JOURS_PAR_MILLENAIRE = 365250.0;     // Julian millennium
inline constexpr double JOURS_PAR_SIECLE = 36525.0;          // Julian century
inline constexpr double KM_PAR_UA = 149597870.691;
inline constexpr double SECONDES_PAR_MILLENAIRE = 3.15576e10;
inline constexpr double SECONDES_DARC_PAR_TOUR = 1296000.0;
inline constexpr double SECONDES_PAR_JOUR = 86400.0;
