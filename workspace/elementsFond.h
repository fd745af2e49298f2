#pragma once
// Ground course and speed ("route fond", "vitesse fond"): the vector of the
// ship through the water plus the vector of the current, in north and east
// components. Angles are true directions in degrees (a current's direction is
// where it sets toward); speeds are knots.
#include <QString>

// The north component of a speed along a direction: speed x cos(angle).
double composante(double vitesse, double angle);

// Ground speed, knots.
double vitesseFond(double porteAu, double routeSurface, double vitesseCourant, double vitesseSurface);

// Ground course, whole degrees from 0 to 360 (halves to even; a course that
// rounds up to 360 stays 360). No motion at all gives 90.
double routeFond(double porteAu, double routeSurface, double vitesseCourant, double vitesseSurface);

// The texts of the linked fields of the start and change windows, from the
// texts typed (each read as the number at its start, 0 when none).

// Heading plus leeway on at least three digits ("045", "-005"); not brought into 0..360.
QString texteRouteSurface(const QString& capVrai, const QString& derive);

struct TextesFond
{
    QString route;    // "045"
    QString vitesse;  // "8.5": always a point, so that dead reckoning reads it back under any locale
};
TextesFond textesFond(const QString& porteAu, const QString& routeSurface, const QString& vitesseCourant,
                      const QString& vitesseSurface);
