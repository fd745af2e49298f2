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
    double incertitude = 0;   // rms residual, degrees (three sights and more)
};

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
    // Why no fix is shown, where the labels alone cannot say it; empty otherwise.
    QString avertissement;
};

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
