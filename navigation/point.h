#pragma once
// The astronomical fix from the list of sights, by their number: one sight by
// a Mercator step along its azimuth, two by the intersection of their circles
// of equal altitude, three and more by least squares on the sphere. Earlier
// sights are carried to the estimated position of the last one (running fix).
#include "navigation/mesure.h"
#include "navigation/reduction.h"

#include <QList>
#include <QString>

#include <optional>

// A fix, degrees. Distance and azimuth are those of the fix seen from the
// estimated position of the last sight.
struct PointCalcule
{
    double latitude = 0;
    double longitude = 0;     // West positive
    double distance = 0;      // great-circle angle, degrees
    double azimut = 0;        // initial direction, degrees from North
    // Radius, degrees: three sights and more, the rms residual; below a poor
    // cut, what the altitudes' error makes of it along the lines.
    double incertitude = 0;
    // Angle at which the lines of position cross at the fix, degrees (0 to 90,
    // a body and its reciprocal giving parallel lines); three sights and more,
    // the widest of their cuts.
    double coupe = 90;
};

// Below this cut the fix is uncertain along the lines, and said to be.
inline constexpr double COUPE_MINIMALE = 15;

// What the result frame of the list window shows.
struct ResultatPoint
{
    QString lblMethode;
    // Nothing: the label keeps its text (an empty list, an unreadable last date).
    std::optional<QString> lblHeurePA;
    QString lblLatitudeA;
    QString lblLongitudeA;
    QString lblRayonDI;
    QString lblAz;
    QString lblDist;
    bool cmdAjouterAuJournal = false;  // true exactly when the labels show a fix
    int ligneCourante = 0;             // grid row (1-based) left current; 0: unchanged
    // The poor cut of the lines, named, beside the fix; empty for a good one.
    QString lblCoupe;
    // Why no fix is shown, where the labels alone cannot say it; empty otherwise.
    QString avertissement;
};

// What the result frame says of a cut below COUPE_MINIMALE, degrees; with
// three sights and more (`plusieurs`) the cut is the widest of them.
QString texteCoupe(double angle, bool plusieurs);

// The whole fix from rows 1 to n of the list (lignes[0] is row 1).
ResultatPoint calculerPointAstro(const QList<Mesure>& lignes);

// The solvers. Nothing when the computation fails (circles that do not meet,
// a singular system, a pole); the result is always finite.
// One sight: azimuth in degrees and intercept in nautical miles, from its cells;
// the longitude within ±180°, nothing when the step passes a pole.
std::optional<PointCalcule> pointUneHauteur(const TypeHauteur& hauteur, double azimut,
                                            double intercept);
// The second sight is the reference.
std::optional<PointCalcule> pointDeuxHauteurs(const TypeHauteur& premiere,
                                              const TypeHauteur& seconde);
// The last sight is the reference; three sights at least.
std::optional<PointCalcule> pointPlusieursHauteurs(const QList<TypeHauteur>& hauteurs);
