#include "navigation/elementsFond.h"

#include "ephemeris/unites.h"
#include "platform/nombres.h"

#include <QLocale>

#include <cmath>

namespace {

// North and east components of the ground vector.
struct Vecteur
{
    double nord;
    double est;
};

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
    if (v.nord != 0) {
        const double t = radiansEnDegres(std::atan(v.est / v.nord));
        if (v.nord < 0)
            route = t + 180;
        else
            route = t < 0 ? t + 360 : t;
    } else {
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

std::optional<QString> elementHorsLimites(const TextesElements& e)
{
    constexpr double VITESSE_MAXIMALE = 99.9;  // knots
    const QString cap = QStringLiteral(" de 000 à 360.");
    const QString vitesse = QStringLiteral(" de 0 à ") + QLocale().toString(VITESSE_MAXIMALE, 'f', 1)
                            + QStringLiteral(" noeuds.");
    const bool routeSurfaceTapee = e.routeSurface != texteRouteSurface(e.capVrai, e.derive);
    const struct
    {
        QString texte;
        double plusPetit;
        double plusGrand;
        bool verifie;
        const char* nom;
        QString limites;
    } champs[] = {
        {e.capVrai, 0, 360, true, "le cap vrai", cap},
        {e.derive, -90, 90, true, "la dérive", QStringLiteral(" de -90 à 90.")},
        {e.routeSurface, 0, 360, routeSurfaceTapee, "la route surface", cap},
        {e.vitesseSurface, 0, VITESSE_MAXIMALE, true, "la vitesse surface", vitesse},
        {e.porteAu, 0, 360, true, "la direction du courant (porte au)", cap},
        {e.vitesseCourant, 0, VITESSE_MAXIMALE, true, "la vitesse du courant", vitesse},
        {e.routeFond, 0, 360, true, "la route fond", cap},
        {e.vitesseFond, 0, VITESSE_MAXIMALE, true, "la vitesse fond", vitesse},
    };
    for (const auto& c : champs) {
        const double valeur = lireNombre(c.texte);
        // Written so that a NaN is refused too.
        if (c.verifie && !(valeur >= c.plusPetit && valeur <= c.plusGrand))
            return QStringLiteral("Entrez ") + QString::fromUtf8(c.nom) + c.limites;
    }
    return std::nullopt;
}
