/*
 * Works out ground course and speed by adding the ship's surface vector to the current's vector in
 * north and east components, and links the texts of a column's eight fields. textesFond reads the
 * four inputs and formats what routeFond and vitesseFond compute, both starting from vecteurFond.
 * elementHorsLimites walks the fields in column order and names the first one out of range.
 * elementsExiges compares the typed ground texts with those textesFond recomputes, and both
 * functions use routeSurfaceTapee to tell a hand-typed surface course from one that
 * texteRouteSurface wrote.
 */
#include "navigation/elementsFond.h"

#include "ephemeris/unites.h"
#include "platform/nombres.h"

#include <cmath>

namespace {

// North and east components of the ground vector.
struct Vecteur
{
    // Knots toward true north, negative toward south; est likewise counts toward east, since a
    // direction's sine is positive from 000 to 180.
    double nord;
    double est;
};

// Each direction in degrees gives its cosine for north and its sine for east: a surface course of
// 090 at 6 knots with a current setting 000 at 2 knots gives nord ≈ 2, est 6.
Vecteur vecteurFond(double porteAu, double routeSurface, double vitesseCourant, double vitesseSurface)
{
    return {composante(vitesseSurface, routeSurface) + composante(vitesseCourant, porteAu),
            vitesseSurface * std::sin(degresEnRadians(routeSurface))
                + vitesseCourant * std::sin(degresEnRadians(porteAu))};
}

// How the messages name the fields.
const QString NOM_CAP_VRAI = QStringLiteral("le cap vrai");
const QString NOM_DERIVE = QStringLiteral("la dérive");
const QString NOM_ROUTE_SURFACE = QStringLiteral("la route surface");
const QString NOM_VITESSE_SURFACE = QStringLiteral("la vitesse surface");
const QString NOM_PORTE_AU = QStringLiteral("la direction du courant (porte au)");
const QString NOM_VITESSE_COURANT = QStringLiteral("la vitesse du courant");
const QString NOM_ROUTE_FOND = QStringLiteral("la route fond");
const QString NOM_VITESSE_FOND = QStringLiteral("la vitesse fond");

// A surface course that heading and leeway wrote (or none yet) answers through them.
bool routeSurfaceTapee(const TextesElements& e)
{
    // Heading "045" with leeway "-5" writes "040", so a box showing "040" belongs to them, while
    // "050" counts as typed.
    return !e.routeSurface.isEmpty() && e.routeSurface != texteRouteSurface(e.capVrai, e.derive);
}

} // namespace

double composante(double vitesse, double angle)
{
    return vitesse * std::cos(degresEnRadians(angle));
}

double vitesseFond(double porteAu, double routeSurface, double vitesseCourant, double vitesseSurface)
{
    const Vecteur v = vecteurFond(porteAu, routeSurface, vitesseCourant, vitesseSurface);
    // Length of the summed vector: nord 2, est 6 gives √40 ≈ 6.3 knots.
    return std::sqrt(v.nord * v.nord + v.est * v.est);
}

double routeFond(double porteAu, double routeSurface, double vitesseCourant, double vitesseSurface)
{
    const Vecteur v = vecteurFond(porteAu, routeSurface, vitesseCourant, vitesseSurface);
    double route;
    if (v.nord != 0) {
        // atan only spans -90..90, so the sign of nord picks the half: nord -2, est 6 gives
        // atan(-3) ≈ -71.6, plus 180 = 108.4; nord 2, est -2 gives -45, plus 360 = 315.
        const double t = radiansEnDegres(std::atan(v.est / v.nord));
        if (v.nord < 0)
            route = t + 180;
        else
            route = t < 0 ? t + 360 : t;
    } else {
        // Pure east-west motion, where the tangent is undefined.
        route = v.est < 0 ? 270 : 90;
    }
    return arrondiPair(route);
}

QString texteRouteSurface(const QString& capVrai, const QString& derive)
{
    // "-005" is no course a navigator could type back into the box.
    double route = lireNombre(capVrai) + lireNombre(derive);
    // Only values outside 0..360 are folded, so 360 itself stays; fmod keeps the dividend's sign,
    // hence the second step: -725 gives -5, then 355.
    if (!(route >= 0 && route <= 360)) {
        route = std::fmod(route, 360);
        if (route < 0)
            route += 360;
    }
    return formatMotif(route, u"000");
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

std::optional<QString> elementHorsLimites(const TextesElements& e, ElementFond* element)
{
    constexpr double VITESSE_MAXIMALE = 99.9;  // knots
    const QString cap = QStringLiteral(" de 000 à 360.");
    const QString vitesse = QStringLiteral(" de 0 à ") + formatMotif(VITESSE_MAXIMALE, u"0.0", Separateur::Utilisateur)
                            + QStringLiteral(" noeuds.");
    const QString limitesDerive = QStringLiteral(" de -90 à 90.");
    // Its box lets a sign and a slash in anywhere, and read from its start
    // "1-2" would be a leeway of 1°.
    const auto refus = [element](ElementFond champ, const QString& nom, const QString& limites) {
        // The field is reported only to a caller that passed a pointer.
        if (element)
            *element = champ;
        return QStringLiteral("Entrez ") + nom + limites;
    };
    // A blank leeway skips this test and reads 0 below; any other text must be a whole signed
    // number before its value is range-checked.
    if (!e.derive.trimmed().isEmpty() && !entierSigne(e.derive))
        return refus(&TextesElements::derive, NOM_DERIVE, limitesDerive);
    // Listed in column order, so the loop reports the topmost failing field; a surface course that
    // was not typed is not checked itself, since its heading and leeway are.
    const struct
    {
        ElementFond champ;
        double plusPetit;
        double plusGrand;
        bool verifie;
        QString nom;
        QString limites;
    } champs[] = {
        {&TextesElements::capVrai, 0, 360, true, NOM_CAP_VRAI, cap},
        {&TextesElements::derive, -90, 90, true, NOM_DERIVE, limitesDerive},
        {&TextesElements::routeSurface, 0, 360, routeSurfaceTapee(e), NOM_ROUTE_SURFACE, cap},
        {&TextesElements::vitesseSurface, 0, VITESSE_MAXIMALE, true, NOM_VITESSE_SURFACE, vitesse},
        {&TextesElements::porteAu, 0, 360, true, NOM_PORTE_AU, cap},
        {&TextesElements::vitesseCourant, 0, VITESSE_MAXIMALE, true, NOM_VITESSE_COURANT, vitesse},
        {&TextesElements::routeFond, 0, 360, true, NOM_ROUTE_FOND, cap},
        {&TextesElements::vitesseFond, 0, VITESSE_MAXIMALE, true, NOM_VITESSE_FOND, vitesse},
    };
    for (const auto& c : champs) {
        // Reads the field through its member pointer; an empty box reads 0, which every range here
        // admits.
        const double valeur = lireNombre(e.*c.champ);
        // Written so that a NaN is refused too.
        if (c.verifie && !(valeur >= c.plusPetit && valeur <= c.plusGrand))
            return refus(c.champ, c.nom, c.limites);
    }
    return std::nullopt;
}

std::vector<ElementExige> elementsExiges(const TextesElements& e)
{
    std::vector<ElementExige> exiges;
    const TextesFond calcules = textesFond(e.porteAu, e.routeSurface, e.vitesseCourant, e.vitesseSurface);
    // An exact text match with what the surface and current give now, so ground elements typed to
    // other values stand alone.
    const bool fondCalcule = e.routeFond == calcules.route && e.vitesseFond == calcules.vitesse;
    // Ground elements typed over the computed ones stand alone; otherwise they
    // come from the surface and the current, where an empty box is no 0.
    if (fondCalcule || (e.routeFond.isEmpty() && e.vitesseFond.isEmpty())) {
        // A typed surface course takes the heading's place in the list.
        if (routeSurfaceTapee(e))
            exiges.push_back({&TextesElements::routeSurface, NOM_ROUTE_SURFACE});
        else
            exiges.push_back({&TextesElements::capVrai, NOM_CAP_VRAI});
        exiges.push_back({&TextesElements::vitesseSurface, NOM_VITESSE_SURFACE});
        // With no running current (an empty box reads 0), its set adds nothing to the sum, so it
        // is not required.
        if (lireNombre(e.vitesseCourant) != 0)
            exiges.push_back({&TextesElements::porteAu, NOM_PORTE_AU});
    }
    exiges.push_back({&TextesElements::routeFond, NOM_ROUTE_FOND});
    exiges.push_back({&TextesElements::vitesseFond, NOM_VITESSE_FOND});
    return exiges;
}
