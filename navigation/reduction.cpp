/*
 * Turns a row of the sight list into a TypeHauteur: the date and zone time give the sight's UT,
 * the ephemeris places the body at that instant, and the row's altitude and estimated position are
 * read beside it. completerMesure writes the row's intercept and azimuth from that record.
 */
#include "navigation/reduction.h"

#include "ephemeris/astres.h"
#include "ephemeris/horizon.h"
#include "ephemeris/jourjulien.h"

std::optional<double> instantUTMesure(const Mesure& ligne)
{
    const std::optional<double> date = lireDateMesure(ligne);
    const std::optional<HeureMesure> h = lireHeureMesure(ligne.heure);
    if (!date || !h)
        return std::nullopt;
    return instantUT(*date, h->heures, h->minutes, h->secondes, h->fuseau);
}

// Example: 22 h 30 in zone +3 gives (22.5 + 3) / 24 = 1.0625, the next date at 01:30 UT.
double instantUT(double date, double heures, double minutes, double secondes, int fuseau)
{
    // Zone time plus the zone number; the day follows when the sum leaves 0-24 h.
    return date + (heures + minutes / 60 + secondes / 3600 + fuseau) / 24;
}

std::optional<TypeHauteur> lireHauteur(const Mesure& ligne)
{
    const std::optional<double> ut = instantUTMesure(ligne);
    const std::optional<int> numero = lireNumeroAstreMesure(ligne.numeroAstre);
    if (!ut || !numero || etoileAbsente(*numero))
        return std::nullopt;
    // Fills astres()[numero] for this instant; the next line reads it, so this must come first.
    calculerAstre(jourJulien(*ut), *numero);
    const Astre& astre = astres()[*numero];

    TypeHauteur h;
    // A declination of 350 is kept as -10.
    h.declinaison = astre.declinaison > 90 ? astre.declinaison - 360 : astre.declinaison;
    h.angleHoraire = astre.angleHoraire;
    h.hauteurVraie = lireHauteurMesure(ligne.hauteurVraie);
    h.latitude = lireLatitudeMesure(ligne.latitude);
    h.longitude = lireLongitudeMesure(ligne.longitude);
    return h;
}

double hauteurCalculee(const TypeHauteur& h)
{
    // The body's ground point is its declination and hour angle; the computed altitude is 90 less
    // its distance from the estimate.
    return 90 - distanceAngulaire(h.latitude, h.longitude, h.declinaison, h.angleHoraire);
}

bool completerMesure(Mesure& ligne)
{
    const std::optional<TypeHauteur> h = lireHauteur(ligne);
    if (!h)
        return false;
    const double hc = hauteurCalculee(*h);
    // Positive toward the body.
    ligne.intercept = texteInterceptMesure((h->hauteurVraie - hc) * 60);
    ligne.azimut =
        texteAzimutMesure(calculerAzimut(h->latitude, h->longitude, h->declinaison, h->angleHoraire, hc));
    return true;
}
