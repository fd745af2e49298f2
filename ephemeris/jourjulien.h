#pragma once
// Julian day of an instant and Greenwich sidereal time.
#include "ephemeris/nutation.h"

// Julian day (UT) of a date value taken as UT, to the whole second: 2451545 plus
// the whole seconds from 2000-01-01 12:00:00 over 86400. An instant a rounding
// error away from a whole second counts as that second.
double jourJulien(double dateValeur);

// Greenwich apparent sidereal time of a Julian day, degrees in [0, 360), with
// the nutation of that same day.
double tempsSideral(double jj, const Nutation& nutation);

// Greenwich hour angle, degrees in (0, 360], of a right ascension in hours
// (0 to 24) at a sidereal time in degrees ([0, 360)).
double angleHoraireGreenwich(double tempsSideral, double ascensionDroite);
