#pragma once
// Nutation of a Julian day (UT) and the obliquity of the ecliptic built on it.

struct Nutation
{
    double dPsi = 0;      // in longitude, arcseconds
    double dEpsilon = 0;  // in obliquity, arcseconds
};

// The 1980 IAU series plus the smaller series of 156 terms, over the
// fundamental arguments of the Julian day taken as dynamical time.
Nutation calculerNutation(double jj);

// Mean obliquity of the date, arcseconds (IAU 1976, written for millennia).
double obliquiteMoyenne(double jj);
// True obliquity of the date, radians: mean obliquity plus the nutation in obliquity.
double obliquiteVraie(double jj, const Nutation& nutation);
