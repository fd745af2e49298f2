#include "navigation/point.h"

#include "ephemeris/horizon.h"
#include "ephemeris/temps.h"
#include "ephemeris/unites.h"
#include "platform/dates.h"
#include "platform/nombres.h"
#include "series/constantes.h"
#include "texts/textes.h"

#include <algorithm>
#include <cmath>

namespace {

// Earth-fixed unit vectors: a point (φ, λ West positive) is
// (cos φ sin λ, cos φ cos λ, sin φ).
struct V3
{
    double x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(double k, V3 a) { return {k * a.x, k * a.y, k * a.z}; }
double scalaire(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 vectoriel(V3 a, V3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// C++ raises nothing on a zero divisor or the root of a negative number: every
// such step of a solver goes through here, and a failed computation is dropped.
struct Garde
{
    bool echec = false;

    double diviser(double a, double b)
    {
        if (b == 0 || !std::isfinite(b)) {
            echec = true;
            return 0;
        }
        return a / b;
    }
    double racine(double x)
    {
        if (!(x >= 0)) {
            echec = true;
            return 0;
        }
        return std::sqrt(x);
    }
    V3 unitaire(V3 v) { return diviser(1, std::sqrt(scalaire(v, v))) * v; }
};

// The ground point of a sight carried from its own estimated position to the
// reference position: along its meridian by the latitude difference, then
// about the pole to the reference longitude.
struct Cercle
{
    V3 u;      // ground point
    double s;  // sine of the true altitude
};

Cercle cercleTransporte(const TypeHauteur& h, double phi0, double lambda0)
{
    const double dec = degresEnRadians(h.declinaison);
    const double t = degresEnRadians(h.angleHoraire) - degresEnRadians(h.longitude);
    const double a = std::cos(dec) * std::sin(t);
    const double b = std::cos(dec) * std::cos(t);
    const double c = std::sin(dec);
    const double delta = phi0 - degresEnRadians(h.latitude);
    const double x = b * std::cos(delta) - c * std::sin(delta);
    return {{a * std::cos(lambda0) + x * std::sin(lambda0), x * std::cos(lambda0) - a * std::sin(lambda0),
             b * std::sin(delta) + c * std::cos(delta)},
            std::sin(degresEnRadians(h.hauteurVraie))};
}

struct Position
{
    double latitude = 0, longitude = 0;  // degrees, West positive
};

Position positionDe(V3 p, Garde& garde)
{
    const double latitude = arcSin(p.z);
    double longitude = radiansEnDegres(arcCos(garde.diviser(p.y, std::cos(latitude))));
    if (p.x < 0)
        longitude = -longitude;
    return {radiansEnDegres(latitude), longitude};
}

// Step of the iteration below which the estimate is taken (about a third of
// a nautical mile), and the most passes.
constexpr double TOLERANCE_AFFINAGE = 0.0001;
constexpr int PASSES_AFFINAGE = 1000;

struct Affinage
{
    V3 estimation;
    bool converge = false;  // the last step fell to the tolerance
};

// Gauss-Newton on the sphere, in the local East/North frame of the estimate.
Affinage affiner(const QList<Cercle>& cercles, V3 depart, Garde& garde)
{
    V3 estimation = depart;
    int passes = 0;
    double ecart = 0;
    do {
        const V3 P = estimation;
        const double rho = std::sqrt(P.x * P.x + P.y * P.y);
        const V3 est = {garde.diviser(-P.y, rho), garde.diviser(P.x, rho), 0};
        const V3 nord = {garde.diviser(-P.z * P.x, rho), garde.diviser(-P.z * P.y, rho), rho};
        double see = 0, snn = 0, sen = 0, sel = 0, snl = 0;
        for (const Cercle& c : cercles) {
            const V3 q = c.s * c.u;
            const V3 w = (1 - garde.diviser(scalaire(q, P), scalaire(q, q))) * q;
            const double rp = scalaire(w, P), re = scalaire(w, est), rn = scalaire(w, nord);
            const double l = std::sqrt(rp * rp + re * re + rn * rn);
            const double ae = l == 0 ? re : re / l;
            const double an = l == 0 ? rn : rn / l;
            see += ae * ae;
            snn += an * an;
            sen += ae * an;
            sel += ae * l;
            snl += an * l;
        }
        const double det = see * snn - sen * sen;
        const double de = garde.diviser(snn * sel - sen * snl, det);
        const double dn = garde.diviser(see * snl - sel * sen, det);
        if (garde.echec)
            return {estimation, false};
        const V3 suivante = garde.unitaire(P + de * est + dn * nord);
        const V3 pas = suivante - P;
        ecart = std::sqrt(scalaire(pas, pas));
        estimation = suivante;
        ++passes;
    } while (ecart > TOLERANCE_AFFINAGE && passes < PASSES_AFFINAGE && !garde.echec);
    return {estimation, ecart <= TOLERANCE_AFFINAGE};
}

// The angle, degrees 0 to 90, at which the lines of position of two ground
// points cross at x: that of the bodies' directions from x, a body and its
// reciprocal giving parallel lines. A body at the zenith gives a point, which
// any line crosses squarely.
double coupe(V3 x, V3 u1, V3 u2)
{
    const V3 t1 = u1 - scalaire(u1, x) * x;
    const V3 t2 = u2 - scalaire(u2, x) * x;
    const V3 n = vectoriel(t1, t2);
    const double sinus = std::sqrt(scalaire(n, n));
    const double cosinus = std::abs(scalaire(t1, t2));
    if (sinus == 0 && cosinus == 0)
        return 90;
    return radiansEnDegres(std::atan2(sinus, cosinus));
}

// The least altitude error a sight can be trusted to, degrees: half a minute
// of arc, an ordinary reading. Residuals say nothing of the error along lines
// that cross poorly, and may well be nil there.
constexpr double ERREUR_HAUTEUR_MINIMALE = 0.5 / 60;
// No point of the sphere lies farther, degrees.
constexpr double INCERTITUDE_MAXIMALE = 180;

// How far an altitude error moves the crossing of two lines cut at `angle`
// degrees, along them: erreur / sin(angle).
double incertitudeLeLongDesDroites(double erreur, double angle)
{
    const double sinus = std::sin(degresEnRadians(angle));
    if (sinus * INCERTITUDE_MAXIMALE <= erreur)
        return INCERTITUDE_MAXIMALE;
    return erreur / sinus;
}

// Distance and direction of the fix from the reference position, and its
// radius: the rms residual, or below a poor cut what that residual, half a
// minute at least, makes of the cut along the lines.
std::optional<PointCalcule> terminer(Position fix, double phi0, double lambda0, double residu,
                                     double angle, const Garde& garde)
{
    if (garde.echec)
        return std::nullopt;
    PointCalcule r;
    r.latitude = fix.latitude;
    r.longitude = fix.longitude;
    // Lines that agree tell nothing of the error along them.
    r.incertitude = angle < COUPE_MINIMALE
                        ? incertitudeLeLongDesDroites(std::max(residu, ERREUR_HAUTEUR_MINIMALE), angle)
                        : residu;
    r.coupe = angle;
    r.distance = distanceAngulaire(fix.latitude, fix.longitude, phi0, lambda0);
    r.azimut = calculerAzimut(phi0, lambda0, fix.latitude, fix.longitude, 90 - r.distance);
    for (double v : {r.latitude, r.longitude, r.distance, r.azimut, r.incertitude, r.coupe})
        if (!std::isfinite(v))
            return std::nullopt;
    return r;
}

}  // namespace

std::optional<PointCalcule> pointUneHauteur(const TypeHauteur& hauteur, double azimut,
                                            double intercept)
{
    const double phi0 = hauteur.latitude;
    const double z = degresEnRadians(azimut);
    const double dphi = intercept * std::cos(z) / 60;
    // Meridional parts, radians. With the program's π, cos 90° is not zero, so
    // an azimuth of 090 still moves the longitude.
    const double b = latitudeCroissante(phi0 + dphi);
    const double c = latitudeCroissante(phi0);
    PointCalcule r;
    r.latitude = phi0 + dphi;
    // Past a pole the step has no meaning (nor its meridional part a logarithm).
    if (!(std::abs(r.latitude) <= 90))
        return std::nullopt;
    // Across the date line the step leaves ±180°, near a pole by many turns.
    r.longitude = longitudeDans180(hauteur.longitude - DEGRES_PAR_RADIAN_MERCATOR * std::tan(z) * (b - c));
    if (!std::isfinite(r.longitude))
        return std::nullopt;
    return r;
}

std::optional<PointCalcule> pointDeuxHauteurs(const TypeHauteur& premiere, const TypeHauteur& seconde)
{
    Garde garde;
    const double phi0 = degresEnRadians(seconde.latitude);
    const double lambda0 = degresEnRadians(seconde.longitude);
    const Cercle c1 = cercleTransporte(premiere, phi0, lambda0);
    const Cercle c2 = cercleTransporte(seconde, phi0, lambda0);

    const V3 n = vectoriel(c1.u, c2.u);
    // Determinant of the columns u1, u2, n, by cofactors: |n|².
    const double d = c1.u.x * (c2.u.y * n.z - c2.u.z * n.y) - c2.u.x * (c1.u.y * n.z - c1.u.z * n.y)
                     + n.x * (c1.u.y * c2.u.z - c1.u.z * c2.u.y);
    // The point nearest the centre of the line where the two planes meet.
    const V3 somme = c1.s * vectoriel(c2.u, n) + c2.s * vectoriel(n, c1.u);
    const V3 p0 = {garde.diviser(somme.x, d), garde.diviser(somme.y, d), garde.diviser(somme.z, d)};
    const V3 nUnitaire = garde.unitaire(n);
    const double longueurP0 = std::sqrt(scalaire(p0, p0));
    // Circles that do not meet: the line passes outside the sphere.
    const double h = garde.racine(1 - longueurP0 * longueurP0);
    if (garde.echec)
        return std::nullopt;

    const V3 v1 = garde.unitaire(p0 + h * nUnitaire);
    const V3 v2 = garde.unitaire(p0 - h * nUnitaire);
    const Position x1 = positionDe(v1, garde);
    const Position x2 = positionDe(v2, garde);
    if (garde.echec)
        return std::nullopt;
    const double phi0d = radiansEnDegres(phi0);
    const double lambda0d = radiansEnDegres(lambda0);
    const double d1 = distanceAngulaire(x1.latitude, x1.longitude, phi0d, lambda0d);
    const double d2 = distanceAngulaire(x2.latitude, x2.longitude, phi0d, lambda0d);
    // The candidate nearer the estimate; the first one on a tie.
    const bool second = d1 > d2;
    // Two sights have no residual: only their geometry tells.
    return terminer(second ? x2 : x1, phi0d, lambda0d, 0, coupe(second ? v2 : v1, c1.u, c2.u), garde);
}

std::optional<PointCalcule> pointPlusieursHauteurs(const QList<TypeHauteur>& hauteurs)
{
    if (hauteurs.isEmpty())
        return std::nullopt;
    Garde garde;
    const double phi0 = degresEnRadians(hauteurs.back().latitude);
    const double lambda0 = degresEnRadians(hauteurs.back().longitude);
    QList<Cercle> cercles;
    for (const TypeHauteur& h : hauteurs)
        cercles.append(cercleTransporte(h, phi0, lambda0));

    // Start: linear least squares on u·p = s with p free in space.
    double sxx = 0, syy = 0, szz = 0, sxy = 0, sxz = 0, syz = 0, sxs = 0, sys = 0, szs = 0;
    for (const Cercle& c : cercles) {
        sxx += c.u.x * c.u.x;
        syy += c.u.y * c.u.y;
        szz += c.u.z * c.u.z;
        sxy += c.u.x * c.u.y;
        sxz += c.u.x * c.u.z;
        syz += c.u.y * c.u.z;
        sxs += c.u.x * c.s;
        sys += c.u.y * c.s;
        szs += c.u.z * c.s;
    }
    const double j = sxx * syy * szz - sxx * syz * syz - syy * sxz * sxz - szz * sxy * sxy
                     + 2 * sxy * sxz * syz;
    const double c00 = syy * szz - syz * syz, c11 = sxx * szz - sxz * sxz, c22 = sxx * syy - sxy * sxy;
    const double c01 = sxz * syz - szz * sxy, c02 = sxy * syz - syy * sxz, c12 = sxy * sxz - sxx * syz;
    const V3 p = {garde.diviser(c00 * sxs + c01 * sys + c02 * szs, j),
                  garde.diviser(c01 * sxs + c11 * sys + c12 * szs, j),
                  garde.diviser(c02 * sxs + c12 * sys + c22 * szs, j)};
    const Affinage depuisMoindresCarres = affiner(cercles, garde.unitaire(p), garde);
    if (garde.echec)
        return std::nullopt;
    V3 estimation = depuisMoindresCarres.estimation;

    // Two sights of one body moments apart make the start above nearly
    // singular: it can land far away and the iteration then settles on the
    // other crossing of the circles, thousands of miles off. Iterate from the
    // estimate as well and, as with two sights, keep the answer nearer the
    // estimate; the first one when both settle on the same point.
    const V3 reference = {std::cos(phi0) * std::sin(lambda0), std::cos(phi0) * std::cos(lambda0), std::sin(phi0)};
    Garde gardeEstime;
    const Affinage depuisEstime = affiner(cercles, reference, gardeEstime);
    if (!gardeEstime.echec && depuisEstime.converge) {
        const V3 ecart = depuisEstime.estimation - estimation;
        if (std::sqrt(scalaire(ecart, ecart)) > TOLERANCE_AFFINAGE
            && scalaire(depuisEstime.estimation, reference) > scalaire(estimation, reference))
            estimation = depuisEstime.estimation;
    }

    const Position fix = positionDe(estimation, garde);
    double somme = 0;
    for (int i = 0; i < cercles.size(); ++i) {
        const double hc = 90 - radiansEnDegres(arcCos(scalaire(estimation, cercles[i].u)));
        const double residu = hauteurs[i].hauteurVraie - hc;
        somme += residu * residu;
    }
    const double sigma = garde.racine(garde.diviser(somme, cercles.size() - 2));
    double angle = 0;
    for (int i = 0; i < cercles.size(); ++i)
        for (int j = i + 1; j < cercles.size(); ++j)
            angle = std::max(angle, coupe(estimation, cercles[i].u, cercles[j].u));
    return terminer(fix, radiansEnDegres(phi0), radiansEnDegres(lambda0), sigma, angle, garde);
}

namespace {

const QString methodeVide = QStringLiteral("La liste des hauteurs est vide ");
const QString methodeUne = QStringLiteral("Une seule hauteur ");
const QString methodeDeux = QStringLiteral("Deux hauteurs ");
const QString methodePlusieurs = QStringLiteral("Veloni ");

QString milles(double degresArc)
{
    return formatMotif(degresArc * 60, u"0.00", Separateur::Utilisateur);
}

void afficherPoint(ResultatPoint& r, const PointCalcule& p)
{
    r.lblLatitudeA = formatLatitude(p.latitude);
    r.lblLongitudeA = formatLongitude(p.longitude);
    r.cmdAjouterAuJournal = true;
}

}  // namespace

QString texteCoupe(double angle, bool plusieurs)
{
    // Cut to a tenth, never rounded up to the limit.
    const QString degres = formatMotif(std::floor(angle * 10) / 10, u"0.0", Separateur::Utilisateur);
    return QStringLiteral("Droites coupées sous %1°%2 :\npoint incertain le long\ndes droites.")
        .arg(degres, plusieurs ? QStringLiteral(" au plus") : QString());
}

ResultatPoint calculerPointAstro(const QList<Mesure>& lignes)
{
    ResultatPoint r;
    const int n = lignes.size();
    if (n == 0) {
        r.lblMethode = methodeVide;
        return r;
    }
    const Mesure& derniere = lignes.back();
    const std::optional<double> date = lireDateMesure(derniere);
    const std::optional<HeureMesure> heure = lireHeureMesure(derniere.heure);
    if (date && heure)
        r.lblHeurePA = texteDateCourte(*date) + u' ' + derniere.heure.left(8) + lettreFuseau(heure->fuseau);
    r.lblMethode = n == 1 ? methodeUne : n == 2 ? methodeDeux : methodePlusieurs;

    // The reference row is read first, then every row in order: the grid is
    // left on the row that failed, else on the last one.
    QList<TypeHauteur> hauteurs;
    r.ligneCourante = n;
    bool lisible = lireHauteur(derniere).has_value();
    for (int i = 0; lisible && i < n; ++i) {
        const std::optional<TypeHauteur> h = lireHauteur(lignes[i]);
        if (!h) {
            r.ligneCourante = i + 1;
            lisible = false;
        } else {
            hauteurs.append(*h);
        }
    }

    if (n == 1) {
        std::optional<PointCalcule> p;
        if (lisible)
            p = pointUneHauteur(hauteurs[0], lireAzimutMesure(derniere.azimut),
                                lireInterceptMesure(derniere.intercept));
        if (lisible && !p)
            r.avertissement = QStringLiteral("La droite de hauteur mène au-delà du pôle :\n"
                                             "une seule hauteur ne donne pas de position ici.");
        if (p) {
            r.lblAz = derniere.azimut;
            r.lblDist = derniere.intercept;
            // One line of position: the fix is as uncertain as the step taken
            // from the estimate, whichever way the intercept points.
            r.lblRayonDI = texteInterceptMesure(std::abs(lireInterceptMesure(derniere.intercept)));
            afficherPoint(r, *p);
        }
    } else if (n == 2) {
        const std::optional<PointCalcule> p =
            lisible ? pointDeuxHauteurs(hauteurs[0], hauteurs[1]) : std::nullopt;
        if (p) {
            r.lblDist = milles(p->distance);
            r.lblAz = texteAzimutMesure(p->azimut);
            if (p->coupe < COUPE_MINIMALE) {
                r.lblRayonDI = milles(p->incertitude);
                r.lblCoupe = texteCoupe(p->coupe, false);
            }
            afficherPoint(r, *p);
        } else {
            r.lblLatitudeA = QStringLiteral("Calcul");
            r.lblLongitudeA = QStringLiteral("impossible");
        }
    } else {
        const std::optional<PointCalcule> p = lisible ? pointPlusieursHauteurs(hauteurs) : std::nullopt;
        if (p) {
            r.lblDist = milles(p->distance);
            r.lblAz = texteAzimutMesure(p->azimut);
            r.lblRayonDI = milles(p->incertitude);
            if (p->coupe < COUPE_MINIMALE)
                r.lblCoupe = texteCoupe(p->coupe, true);
            afficherPoint(r, *p);
        }
    }
    return r;
}
