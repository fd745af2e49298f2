/*
 * Adds a ship's motion through the water to a current's set and drift as north and east
 * components, then takes the length and direction of the sum as ground speed and course.
 * textesFond reads the four typed texts and formats both results for the ground fields.
 */
#include "workspace/elementsFond.h"

#include "ephemeris/unites.h"
#include "platform/nombres.h"

#include <cmath>

namespace {

// North and east components of the ground vector.
struct Vecteur
{
    double nord;
    double est;
};

// Six knots on 000 plus six knots setting 090 gives north 6 and east 6, so a ground speed of about
// 8.5 and a course of 45.
Vecteur vecteurFond(double porteAu, double routeSurface, double vitesseCourant, double vitesseSurface)
{
    return {composante(vitesseSurface, routeSurface) + composante(vitesseCourant, porteAu),
            vitesseSurface * std::sin(degresEnRadians(routeSurface))
                + vitesseCourant * std::sin(degresEnRadians(porteAu))};
}

} // namespace

double composante(double vitesse, double angle)
{
    return vitesse * std::cos(degresEnRadians(angle));
}

double vitesseFond(double porteAu, double routeSurface, double vitesseCourant, double vitesseSurface)
{
    const Vecteur v = vecteurFond(porteAu, routeSurface, vitesseCourant, vitesseSurface);
    return std::sqrt(v.nord * v.nord + v.est * v.est);
}

double routeFond(double porteAu, double routeSurface, double vitesseCourant, double vitesseSurface)
{
    const Vecteur v = vecteurFond(porteAu, routeSurface, vitesseCourant, vitesseSurface);
    double route;
    // atan alone spans -90 to 90, so the sign of north picks the half. North -1, east -1 gives 45
    // plus 180, which is 225. North 1, east -1 gives -45 plus 360, which is 315.
    if (v.nord != 0) {
        const double t = radiansEnDegres(std::atan(v.est / v.nord));
        if (v.nord < 0)
            route = t + 180;
        else
            route = t < 0 ? t + 360 : t;
    } else {
        // Due east or west. With no motion at all, east is 0 as well, which gives 90.
        route = v.est < 0 ? 270 : 90;
    }
    return arrondiPair(route);
}

QString texteRouteSurface(const QString& capVrai, const QString& derive)
{
    return formatMotif(lireNombre(capVrai) + lireNombre(derive), u"000");
}

TextesFond textesFond(const QString& porteAu, const QString& routeSurface, const QString& vitesseCourant,
                      const QString& vitesseSurface)
{
    const double pa = lireNombre(porteAu);
    const double rs = lireNombre(routeSurface);
    const double vc = lireNombre(vitesseCourant);
    const double vs = lireNombre(vitesseSurface);
    return {formatMotif(routeFond(pa, rs, vc, vs), u"000"),
            formatMotif(vitesseFond(pa, rs, vc, vs), u"0.0", Separateur::Point)};
}
