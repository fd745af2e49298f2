#pragma once
// Sights made for the tests: a sight whose true altitude is the one seen from
// a known position, listed with another dead-reckoning position.
#include "ephemeris/astres.h"
#include "navigation/mesure.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The date value of a day.
double valeurDate(const QDate& date);

// At hh:mm UT on `jour`; positions in degrees, longitude West positive. The
// true altitude is read `erreurMinutes` minutes of arc too high (negative: too low).
Mesure viseeAstre(int numeroAstre, const QDate& jour, int heures, int minutes, const TypePosition& vraie,
                  const TypePosition& estimee, double erreurMinutes = 0);
Mesure viseeSoleil(const QDate& jour, int heures, int minutes, const TypePosition& vraie,
                   const TypePosition& estimee);

// The sights of a list file as the list window holds them, azimuth and
// intercept filled in; nothing when the file or one of its rows cannot be read.
std::optional<QList<Mesure>> listeCompletee(const QString& chemin);

// The demonstration list shipped in the source tree.
QString listeDemonstrationLivree();
