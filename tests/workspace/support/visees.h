#pragma once
// Sights made for the tests: a Sun sight whose true altitude is the one seen
// from a known position, listed with another dead-reckoning position.
#include "ephemeris/astres.h"
#include "fix/mesure.h"

#include <QDate>

// The date value of a day.
double valeurDate(const QDate& date);

// At hh:mm UT on `jour`; positions in degrees, longitude West positive.
Mesure viseeSoleil(const QDate& jour, int heures, int minutes, const TypePosition& vraie,
                   const TypePosition& estimee);
