#pragma once
// An independent reference for the rise and set tests: the Sun's apparent
// centre from the body table, its altitude found by bisection, with none of
// the rise and set computation's shortcuts.
#include "ephemeris/astres.h"
#include "ephemeris/horizon.h"
#include "ephemeris/jourjulien.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

class Recherche
{
public:
    Recherche(double date, double latitude, double longitude)
        : j0_(jourJulien(std::floor(date))), latitude_(latitude), longitude_(longitude)
    {
    }

    // Altitude of the centre, degrees, at a UT in hours from 0 h UT of the date.
    double hauteur(double heureTU) const
    {
        calculerAstre(j0_ + heureTU / 24.0, ASTRE_SOLEIL);
        const Astre& soleil = astres()[ASTRE_SOLEIL];
        return 90.0 - distanceAngulaire(latitude_, longitude_, soleil.declinaison, soleil.angleHoraire);
    }

    // The crossing of that altitude, upwards or downwards, within two hours
    // of a time; nothing when none.
    std::optional<double> passage(double pres, double cible, bool montant) const
    {
        const double pas = 10.0 / 60.0;
        double a = pres - 2.0;
        double fa = hauteur(a) - cible;
        for (double b = a + pas; b <= pres + 2.0 + 1e-9; b += pas) {
            const double fb = hauteur(b) - cible;
            if ((fa < 0) != (fb < 0) && (fb > fa) == montant) {
                double gauche = a, droite = b, fg = fa;
                while (droite - gauche > 0.05 / 3600.0) {
                    const double milieu = (gauche + droite) / 2.0;
                    const double fm = hauteur(milieu) - cible;
                    if ((fg < 0) == (fm < 0)) {
                        gauche = milieu;
                        fg = fm;
                    } else {
                        droite = milieu;
                    }
                }
                return (gauche + droite) / 2.0;
            }
            a = b;
            fa = fb;
        }
        return std::nullopt;
    }

    // Azimuth of the centre at that UT, degrees from North through East.
    double azimut(double heureTU) const
    {
        calculerAstre(j0_ + heureTU / 24.0, ASTRE_SOLEIL);
        calculerHauteurAzimut({latitude_, longitude_}, ASTRE_SOLEIL);
        return astres()[ASTRE_SOLEIL].azimut;
    }

    // Lowest and highest altitude over the local mean day, every 5 minutes.
    std::pair<double, double> extremes() const
    {
        double bas = 90, haut = -90;
        const double minuit = longitude_ / 15.0;
        for (double t = minuit; t <= minuit + 24.0; t += 5.0 / 60.0) {
            const double h = hauteur(t);
            bas = std::min(bas, h);
            haut = std::max(haut, h);
        }
        return {bas, haut};
    }

private:
    double j0_;
    double latitude_;
    double longitude_;
};

