#include "navigation/canevas.h"

#include "ephemeris/horizon.h"
#include "ephemeris/unites.h"
#include "platform/dates.h"
#include "platform/nombres.h"

#include <algorithm>
#include <cmath>

namespace {

// Graticule lines stand about this far apart.
constexpr double ECART_QUADRILLAGE = 1200;
// A sheet that would need more lines than this has lost its scale: nothing is drawn.
constexpr double MAXIMUM_LIGNES_QUADRILLAGE = 100000;
constexpr double DEPLACEMENT_TOUCHE = 300;
constexpr double COTE_ZOOM_MINIMAL = 200;
// Labels: meridians end 20 units left of their line, 300 above the bottom;
// parallels start 110 from the left edge, 20 below their line.
constexpr double ECART_ETIQUETTE = 20;
constexpr double HAUT_ETIQUETTE_MERIDIEN = 300;
constexpr double GAUCHE_ETIQUETTE_PARALLELE = 110;
// Marker legends start 125 units right of the point; the time goes 180 below the date.
constexpr double DECALAGE_LEGENDE = 125;
constexpr double INTERLIGNE_LEGENDE = 180;

double cosDegres(double degres)
{
    return std::cos(degresEnRadians(degres));
}

// The denominator that spreads a span of longitude over the sheet's width at latitude φ.
double echelleDeLEtendue(double etendue, double latitude, double largeur)
{
    return std::floor(etendue * UNITES_PAR_DEGRE_CANEVAS * cosDegres(latitude) / largeur);
}

// "000°", "00°30'", "00°30,5'": whole degrees on `chiffres` digits, the
// minutes when not 0, rounded to the step's precision from the number itself
// (59.99' must not show as 60').
QString texteGraduation(double angle, double pas, int chiffres)
{
    const bool demiMinutes = pas < 1.0 / 60;
    const double parMinute = demiMinutes ? 2 : 1;
    const double total = std::round(std::fabs(angle) * 60 * parMinute);
    const double degres = std::floor(total / (60 * parMinute));
    const double minutes = (total - degres * 60 * parMinute) / parMinute;
    QString texte = formatMotif(degres, chiffres == 3 ? u"000" : u"00") + QStringLiteral("°");
    if (minutes != 0)
        texte += formatMotif(minutes, demiMinutes ? u"00.0" : u"00", Separateur::Utilisateur) + QLatin1Char('\'');
    return texte;
}

// The sheet moved east or west, its centre kept within 180° E and W: taken
// round the Earth, it places points and labels meridians as one that never left.
void decalerCanevas(EtatCanevas& etat, double degres)
{
    const double centre = (etat.longitudeOuest + etat.longitudeEst) / 2 + degres;
    const double tours = centre - longitudeDans180(centre);
    etat.longitudeOuest += degres - tours;
    etat.longitudeEst += degres - tours;
}

// A point of a circle: latitude and longitude in degrees as the circle gives
// them, and the whole turns that carry the longitude on along its stretch.
struct PointCourbe
{
    double latitude = 0;
    double longitude = 0;
    double tours = 0;
};

// Traces the stretches of one circle that lie on the sheet, each at the turns
// where it is drawn: a stroke goes on from the stretch before where that one
// ended at the same place, and starts afresh, named, where it comes in.
class Plume
{
public:
    explicit Plume(const EtatCanevas& etat) : etat_(etat) {}

    void lever() { stylos_.clear(); }

    // One stretch, carried by each of these whole turns onto the sheet.
    void tracer(const std::vector<PointCourbe>& points, const std::vector<double>& decalages)
    {
        std::vector<Stylo> suivants;
        for (const double decalage : decalages) {
            Stylo stylo;
            for (size_t i = 0; i < points.size(); ++i) {
                const double latitude = points[i].latitude;
                const double longitude = points[i].longitude + 360 * (points[i].tours + decalage);
                // An end that falls a hair off its edge.
                if (!dansCanevas(etat_, latitude, longitude)) {
                    stylo.trait = -1;
                    continue;
                }
                const PointCanevas p = projeterCanevas(etat_, latitude, longitude);
                if (stylo.trait < 0 && i == 0) {
                    const auto avant = std::find_if(stylos_.begin(), stylos_.end(), [&](const Stylo& s) {
                        return s.latitude == latitude && s.longitude == longitude;
                    });
                    if (avant != stylos_.end()) {
                        stylo = *avant;
                        continue;
                    }
                }
                if (stylo.trait < 0) {
                    stylo.trait = std::ptrdiff_t(trace_.traits.size());
                    trace_.traits.push_back({p});
                    trace_.etiquettes.push_back(p);
                } else {
                    trace_.traits[size_t(stylo.trait)].push_back(p);
                }
                stylo.latitude = latitude;
                stylo.longitude = longitude;
            }
            if (stylo.trait >= 0)
                suivants.push_back(stylo);
        }
        stylos_ = std::move(suivants);
    }

    TraceCourbe resultat() { return std::move(trace_); }

private:
    // A stroke still open and where it stands.
    struct Stylo
    {
        std::ptrdiff_t trait = -1;
        double latitude = 0;
        double longitude = 0;
    };

    const EtatCanevas& etat_;
    TraceCourbe trace_;
    std::vector<Stylo> stylos_;
};

} // namespace

QString texteEchelleCanevas(double echelle)
{
    QString chiffres = formatMotif(echelle, u"0");
    for (qsizetype i = chiffres.size() - 3; i > 0; i -= 3)
        chiffres.insert(i, QLatin1Char(' '));
    return QStringLiteral("1/") + chiffres;
}

EtatCanevas& etatCanevas()
{
    static EtatCanevas etat;
    return etat;
}

double ordonneeMercator(double latitude, double facteur)
{
    return DEGRES_PAR_RADIAN_MERCATOR * facteur * latitudeCroissante(latitude);
}

double latitudeMercator(double ordonnee, double facteur)
{
    return radiansEnDegres(2 * std::atan(std::exp(ordonnee / (DEGRES_PAR_RADIAN_MERCATOR * facteur))) - PI / 2);
}

PointCanevas projeterCanevas(const EtatCanevas& etat, double latitude, double longitude)
{
    const double k = etat.facteurEchelle;
    return {k * etat.longitudeOuest - k * longitude,
            etat.ordonneeCentre - ordonneeMercator(latitude, k) + etat.hauteur / 2};
}

double latitudeSous(const EtatCanevas& etat, double y)
{
    return latitudeMercator(etat.ordonneeCentre + etat.hauteur / 2 - y, etat.facteurEchelle);
}

double longitudeSous(const EtatCanevas& etat, double x)
{
    return etat.longitudeOuest - x / etat.facteurEchelle;
}

bool dansCanevas(const EtatCanevas& etat, double latitude, double longitude)
{
    return etat.latitudeSud < latitude && latitude < etat.latitudeNord && etat.longitudeEst < longitude
           && longitude < etat.longitudeOuest;
}

std::vector<double> longitudesSurCanevas(const EtatCanevas& etat, double longitude)
{
    std::vector<double> longitudes;
    const double centre = (etat.longitudeOuest + etat.longitudeEst) / 2;
    // Whole turns, so that a longitude already nearest stays the same to the last bit.
    const double proche = longitude + 360 * std::round((centre - longitude) / 360);
    if (!std::isfinite(proche) || !std::isfinite(etat.longitudeOuest - etat.longitudeEst))
        return longitudes;
    const auto dedans = [&etat](double l) { return etat.longitudeEst < l && l < etat.longitudeOuest; };
    if (!dedans(proche))
        return longitudes;
    longitudes.push_back(proche);
    for (double l = proche + 360; dedans(l); l += 360)
        longitudes.push_back(l);
    for (double l = proche - 360; dedans(l); l -= 360)
        longitudes.push_back(l);
    return longitudes;
}

void centrerCanevas(EtatCanevas& etat, double latitude, double longitude)
{
    const double k = etat.facteurEchelle;
    latitude = std::clamp(latitude, -LATITUDE_CENTRE_MAXIMALE, LATITUDE_CENTRE_MAXIMALE);
    longitude = longitudeDans180(longitude);
    etat.longitudeOuest = longitude + etat.largeur / (2 * k);
    etat.longitudeEst = longitude - etat.largeur / (2 * k);
    etat.ordonneeCentre = ordonneeMercator(latitude, k);
    etat.latitudeCentre = latitudeMercator(etat.ordonneeCentre, k);
    etat.latitudeNord = latitudeMercator(etat.ordonneeCentre + etat.hauteur / 2, k);
    etat.latitudeSud = latitudeMercator(etat.ordonneeCentre - etat.hauteur / 2, k);
}

void recentrerCanevas(EtatCanevas& etat)
{
    centrerCanevas(etat, etat.latitudeCentre, (etat.longitudeEst + etat.longitudeOuest) / 2);
}

double facteurEchelleCanevas(double echelle, double latitude)
{
    return UNITES_PAR_DEGRE_CANEVAS * cosDegres(latitude) / echelle;
}

void appliquerEchelle(EtatCanevas& etat, double echelle, double latitude)
{
    etat.echelleCanevas = echelle;
    etat.facteurEchelle = facteurEchelleCanevas(echelle, latitude);
}

void placerCanevas(EtatCanevas& etat, double echelle, double latitude, double longitude)
{
    appliquerEchelle(etat, echelle, std::clamp(latitude, -LATITUDE_CENTRE_MAXIMALE, LATITUDE_CENTRE_MAXIMALE));
    centrerCanevas(etat, latitude, longitude);
}

double arrondirPas(double pas)
{
    static const double barreaux[] = {30.0 / 3600, 1.0 / 60, 2.0 / 60, 5.0 / 60, 10.0 / 60, 20.0 / 60, 0.5,
                                      1,           2,        5,        10,       20,       30};
    constexpr int BARREAUX_SIMPLE_PRECISION = 6;
    for (int i = 0; i < int(std::size(barreaux)); ++i) {
        const bool au_dessus = i < BARREAUX_SIMPLE_PRECISION ? float(barreaux[i]) > float(pas) : barreaux[i] > pas;
        if (au_dessus)
            return barreaux[i];
    }
    return 30;
}

double pasMeridiens(double echelle, double latitudeCentre)
{
    return arrondirPas(ECART_QUADRILLAGE * echelle / (UNITES_PAR_DEGRE_CANEVAS * cosDegres(latitudeCentre)));
}

double pasParalleles(double echelle)
{
    return arrondirPas(ECART_QUADRILLAGE * echelle / UNITES_PAR_DEGRE_CANEVAS);
}

QString etiquetteMeridien(double longitude, double pas)
{
    // A sheet wider than the Earth comes round again more than once.
    longitude = longitudeDans180(longitude);
    return texteGraduation(longitude, pas, 3) + (longitude < 0 ? QStringLiteral(" E") : QStringLiteral(" W"));
}

QString etiquetteParallele(double latitude, double pas)
{
    return texteGraduation(latitude, pas, 2) + (latitude < 0 ? QStringLiteral(" S") : QStringLiteral(" N"));
}

QuadrillageCanevas quadrillageCanevas(const EtatCanevas& etat)
{
    QuadrillageCanevas q;
    const double k = etat.facteurEchelle;
    const double W = etat.largeur;
    const double H = etat.hauteur;
    auto bornes = [](double de, double a, double pas, double& premier, double& dernier) {
        premier = std::floor(de / pas);
        dernier = std::floor(a / pas);
        return std::isfinite(premier) && std::isfinite(dernier) && dernier - premier < MAXIMUM_LIGNES_QUADRILLAGE;
    };

    double premier = 0;
    double dernier = 0;
    const double pasLongitude = pasMeridiens(etat.echelleCanevas, etat.latitudeCentre);
    if (bornes(etat.longitudeEst, etat.longitudeOuest, pasLongitude, premier, dernier)) {
        for (double i = premier; i <= dernier; ++i) {
            const double longitude = pasLongitude * i;
            const double x = arrondiPair(k * etat.longitudeOuest - k * longitude);
            q.lignes.push_back({{x, H}, {x, 0}});
            q.textes.push_back({{x - ECART_ETIQUETTE, H - HAUT_ETIQUETTE_MERIDIEN},
                                etiquetteMeridien(longitude, pasLongitude),
                                true});
        }
    }
    const double pasLatitude = pasParalleles(etat.echelleCanevas);
    if (bornes(etat.latitudeSud, etat.latitudeNord, pasLatitude, premier, dernier)) {
        for (double i = premier; i <= dernier; ++i) {
            const double latitude = pasLatitude * i;
            if (std::fabs(latitude) >= LATITUDE_CENTRE_MAXIMALE)
                continue;
            const double y = etat.ordonneeCentre - ordonneeMercator(latitude, k) + H / 2;
            q.lignes.push_back({{1, y}, {W, y}});
            q.textes.push_back({{GAUCHE_ETIQUETTE_PARALLELE, y + ECART_ETIQUETTE},
                                etiquetteParallele(latitude, pasLatitude)});
        }
    }
    return q;
}

double echelleZoomAvant(double echelle)
{
    for (auto i = ECHELLES_CANEVAS.begin(); i != ECHELLES_CANEVAS.end(); ++i)
        if (echelle > *i)
            return *i;
    return ECHELLES_CANEVAS.back();
}

double echelleZoomArriere(double echelle)
{
    for (auto i = ECHELLES_CANEVAS.rbegin(); i != ECHELLES_CANEVAS.rend(); ++i)
        if (echelle < *i)
            return *i;
    return ECHELLES_CANEVAS.front();
}

std::optional<ZoomCanevas> zoomRectangle(const EtatCanevas& etat, double gauche, double haut, double largeur,
                                         double hauteur)
{
    if (!(largeur > COTE_ZOOM_MINIMAL && hauteur > COTE_ZOOM_MINIMAL))
        return std::nullopt;
    const double xc = gauche + largeur / 2;
    const double yc = haut + hauteur / 2;
    ZoomCanevas z;
    z.latitude = std::clamp(latitudeSous(etat, yc), -LATITUDE_CENTRE_MAXIMALE, LATITUDE_CENTRE_MAXIMALE);
    z.longitude = longitudeSous(etat, xc);
    const double longitudeGauche = longitudeSous(etat, gauche);
    z.echelle = echelleDeLEtendue(2 * (longitudeGauche - z.longitude), z.latitude, etat.largeur);
    // Also catches a denominator that is not a number.
    if (!(z.echelle >= ECHELLE_MINIMALE_CANEVAS))
        z.echelle = ECHELLE_MINIMALE_CANEVAS;
    return z;
}

void deplacerCanevas(EtatCanevas& etat, DirectionCanevas direction)
{
    const double k = etat.facteurEchelle;
    switch (direction) {
    case DirectionCanevas::Droite:
        decalerCanevas(etat, -DEPLACEMENT_TOUCHE / k);
        return;
    case DirectionCanevas::Gauche:
        decalerCanevas(etat, DEPLACEMENT_TOUCHE / k);
        return;
    case DirectionCanevas::Haut:
        etat.ordonneeCentre += DEPLACEMENT_TOUCHE;
        break;
    case DirectionCanevas::Bas:
        etat.ordonneeCentre -= DEPLACEMENT_TOUCHE;
        break;
    }
    etat.latitudeCentre = latitudeMercator(etat.ordonneeCentre, k);
    if (std::fabs(etat.latitudeCentre) > LATITUDE_CENTRE_MAXIMALE) {
        etat.latitudeCentre = std::copysign(LATITUDE_CENTRE_MAXIMALE, etat.latitudeCentre);
        etat.ordonneeCentre = ordonneeMercator(etat.latitudeCentre, k);
    }
    etat.latitudeNord = latitudeMercator(etat.ordonneeCentre + etat.hauteur / 2, k);
    etat.latitudeSud = latitudeMercator(etat.ordonneeCentre - etat.hauteur / 2, k);
    const double echelle =
        echelleDeLEtendue(etat.longitudeOuest - etat.longitudeEst, etat.latitudeCentre, etat.largeur);
    if (echelle >= ECHELLE_MINIMALE_CANEVAS) {
        appliquerEchelle(etat, echelle, etat.latitudeCentre);
        return;
    }
    // Held at the largest scale: the sheet narrows around its centre.
    appliquerEchelle(etat, ECHELLE_MINIMALE_CANEVAS, etat.latitudeCentre);
    recentrerCanevas(etat);
}

MarquesCanevas marquesJournal(const EtatCanevas& etat, const QList<TypePointJournal>& points,
                              const SourcesCanevas& sources)
{
    MarquesCanevas resultat;
    for (int i = 0; i < points.size(); ++i) {
        const TypePointJournal& point = points[i];
        // Counted before the place is looked at: the fortieth marker ends the plotting.
        if (int(resultat.marques.size()) == MAXIMUM_MARQUES_CANEVAS) {
            resultat.incomplet = true;
            break;
        }
        if (point.source < 0 || point.source >= int(sources.size()) || !sources[point.source])
            continue;
        if (!(etat.latitudeSud < point.latitude && point.latitude < etat.latitudeNord))
            continue;
        MarqueCanevas marque{i + 1, point.source, {}};
        for (const double longitude : longitudesSurCanevas(etat, point.longitude))
            marque.positions.push_back(projeterCanevas(etat, point.latitude, longitude));
        if (!marque.positions.empty())
            resultat.marques.push_back(std::move(marque));
    }
    return resultat;
}

std::vector<TexteCanevas> legendeMarque(const PointCanevas& position, const TypePointJournal& point, bool date,
                                        bool heure)
{
    std::vector<TexteCanevas> textes;
    PointCanevas coin{position.x + DECALAGE_LEGENDE, position.y};
    if (date) {
        textes.push_back({coin, texteDateCourte(point.date)});
        coin.y += INTERLIGNE_LEGENDE;
    }
    if (heure)
        textes.push_back({coin, point.heure});
    return textes;
}

PointSubstellaire porterPointSubstellaire(const TypeHauteur& visee, const TypeHauteur& reference)
{
    const double declinaison = degresEnRadians(visee.declinaison);
    const double angleLocal = degresEnRadians(visee.angleHoraire - visee.longitude);
    const double ecart = degresEnRadians(reference.latitude - visee.latitude);
    // A turn of `ecart` about the east-west axis of the sight's meridian, then
    // the sight's meridian onto the reference's.
    const double a = std::cos(declinaison) * std::sin(angleLocal);
    const double b = std::cos(declinaison) * std::cos(angleLocal);
    PointSubstellaire p;
    p.declinaison = arcSin(std::sin(declinaison) * std::cos(ecart) + std::sin(ecart) * b);
    const double cosDeclinaison = std::cos(p.declinaison);
    // At a pole every hour angle is the same point.
    double angle = 0;
    if (cosDeclinaison > 1e-12)
        angle = arcCos((std::cos(ecart) * b - std::sin(ecart) * std::sin(declinaison)) / cosDeclinaison);
    if (a < 0)
        angle = -angle;
    p.angleHoraire = angle + degresEnRadians(reference.longitude);
    return p;
}

namespace {

// Successive points of a curve stand at most this far apart on the sheet: a
// pixel at the usual 96 dots per inch.
constexpr double ECART_POINTS_COURBE = 15;
// A circle small on the sheet still gets a point every degree of bearing.
constexpr double PAS_AZIMUT_MAXIMAL = PI / 180;
// A step whose chord comes out longer than this is halved, at most so often.
constexpr double CORDE_MAXIMALE = 2 * ECART_POINTS_COURBE;
constexpr int DEMI_PAS_MAXIMAUX = 20;

// A circle of equal altitude, walked by the bearing θ of its points from the
// body's ground point, counted from North toward the West: θ from 0 to π
// gives the half of longitudes G + e, θ from π to 2π the half of G - e.
class CercleHauteur
{
public:
    CercleHauteur(double declinaison, double angleHoraire, double rayon)
        : sinD_(std::sin(declinaison)), cosD_(std::cos(declinaison)), sinG_(std::sin(angleHoraire)),
          cosG_(std::cos(angleHoraire)), sinZ_(std::sin(rayon)), cosZ_(std::cos(rayon)), angleHoraire_(angleHoraire)
    {
    }

    // Latitude and longitude (radians, West positive) of the point at bearing θ:
    // cos z toward the ground point, sin z toward North and West there.
    void position(double azimut, double& latitude, double& longitude) const
    {
        const double nord = sinZ_ * std::cos(azimut);
        const double ouest = sinZ_ * std::sin(azimut);
        const double x = (cosZ_ * cosD_ - nord * sinD_) * cosG_ - ouest * sinG_;
        const double y = (cosZ_ * cosD_ - nord * sinD_) * sinG_ + ouest * cosG_;
        const double z = cosZ_ * sinD_ + nord * cosD_;
        latitude = std::atan2(z, std::hypot(x, y));
        longitude = std::atan2(y, x);
    }

    // Where the circle crosses the ground point's own parallel on the first
    // half; where it does not reach it, the end of the circle nearest to it.
    double azimutParalleleAstre() const
    {
        const double denominateur = sinZ_ * cosD_;
        const double numerateur = sinD_ * (1 - cosZ_);
        if (std::fabs(denominateur) < 1e-15)
            return numerateur >= 0 ? 0 : PI;
        return std::acos(std::clamp(numerateur / denominateur, -1.0, 1.0));
    }

    // Bearings where the circle crosses the parallel φ (radians).
    void croisementsParallele(double latitude, std::vector<double>& azimuts) const
    {
        const double denominateur = sinZ_ * cosD_;
        // A circle around a pole runs along a parallel: it crosses none.
        if (std::fabs(denominateur) < 1e-15)
            return;
        const double c = (std::sin(latitude) - cosZ_ * sinD_) / denominateur;
        if (!(std::fabs(c) <= 1))
            return;
        const double a = std::acos(c);
        azimuts.push_back(a);
        azimuts.push_back(2 * PI - a);
    }

    // Bearings where it crosses the great circle of the meridian λ (radians,
    // West positive) and of its opposite.
    void croisementsMeridien(double longitude, std::vector<double>& azimuts) const
    {
        const double sinEcart = std::sin(angleHoraire_ - longitude);
        const double cosEcart = std::cos(angleHoraire_ - longitude);
        // a cos θ + b sin θ + c = 0: the point's component across that plane.
        const double a = -sinZ_ * sinD_ * sinEcart;
        const double b = sinZ_ * cosEcart;
        const double c = cosZ_ * cosD_ * sinEcart;
        const double r = std::hypot(a, b);
        if (r < 1e-15 || !(std::fabs(c) <= r))
            return;
        const double phase = std::atan2(b, a);
        const double ouverture = std::acos(-c / r);
        azimuts.push_back(phase + ouverture);
        azimuts.push_back(phase - ouverture);
    }

    // Sheet units per radian of bearing at latitude φ: the arc of sin z, which
    // Mercator stretches by 1/cos φ.
    double unitesParRadian(double facteur, double latitude) const
    {
        return DEGRES_PAR_RADIAN_MERCATOR * facteur * std::fabs(sinZ_) / std::cos(latitude);
    }

private:
    double sinD_, cosD_, sinG_, cosG_, sinZ_, cosZ_, angleHoraire_;
};

// The walk of one half of a circle by t from 0 to π: θ = t on the first half,
// 2π - t on the second. Only the stretches on the sheet are sampled, densely
// enough that no two points stand more than a pixel or two apart.
class MarcheDemiCercle
{
public:
    MarcheDemiCercle(const EtatCanevas& etat, const CercleHauteur& cercle, double sens,
                     const std::vector<double>& azimutsBords, Plume& plume)
        : etat_(etat), cercle_(cercle), sens_(sens), plume_(plume)
    {
        for (double azimut : azimutsBords) {
            azimut = std::fmod(azimut, 2 * PI);
            if (azimut < 0)
                azimut += 2 * PI;
            coupures_.push_back(sens > 0 ? azimut : 2 * PI - azimut);
        }
    }

    // From t = de to t = a, lifting the pen over the stretches off the sheet.
    void parcourir(double de, double a)
    {
        std::vector<double> etapes{de};
        for (const double t : coupures_)
            if (t > std::min(de, a) && t < std::max(de, a))
                etapes.push_back(t);
        if (de < a)
            std::sort(etapes.begin(), etapes.end());
        else
            std::sort(etapes.begin(), etapes.end(), std::greater<>());
        etapes.push_back(a);
        for (size_t i = 0; i + 1 < etapes.size(); ++i) {
            if (etapes[i] == etapes[i + 1])
                continue;
            // Between two crossings of the edges the circle is, at each turn,
            // all on the sheet or all off it: its middle tells at which.
            const Echantillon milieu = en((etapes[i] + etapes[i + 1]) / 2);
            const double latitude = radiansEnDegres(milieu.latitude);
            const double longitude = radiansEnDegres(milieu.longitude);
            std::vector<double> longitudes;
            if (etat_.latitudeSud < latitude && latitude < etat_.latitudeNord)
                longitudes = longitudesSurCanevas(etat_, longitude);
            if (longitudes.empty()) {
                plume_.lever();
                continue;
            }
            double toursMilieu = 0;
            const std::vector<PointCourbe> points = echantillonner(etapes[i], etapes[i + 1], milieu, toursMilieu);
            std::vector<double> decalages;
            for (const double l : longitudes)
                decalages.push_back(std::round((l - longitude) / 360) - toursMilieu);
            plume_.tracer(points, decalages);
        }
    }

private:
    struct Echantillon
    {
        double t, latitude, longitude;
    };

    Echantillon en(double t) const
    {
        Echantillon e{t, 0, 0};
        cercle_.position(sens_ > 0 ? t : 2 * PI - t, e.latitude, e.longitude);
        return e;
    }

    // The chord between two points near each other, in sheet units.
    double corde(const Echantillon& p, const Echantillon& q) const
    {
        const double k = etat_.facteurEchelle;
        const double dx = k * replierUneFois(radiansEnDegres(q.longitude - p.longitude));
        const double dy = ordonneeMercator(radiansEnDegres(q.latitude), k)
                          - ordonneeMercator(radiansEnDegres(p.latitude), k);
        return std::hypot(dx, dy);
    }

    // The stretch from t = de to t = a, its longitudes carried on across the
    // 180° meridian; `toursMilieu` takes the turns that carry its middle alike.
    std::vector<PointCourbe> echantillonner(double de, double a, const Echantillon& milieu,
                                            double& toursMilieu) const
    {
        const double direction = a > de ? 1 : -1;
        const double longitudeMilieu = radiansEnDegres(milieu.longitude);
        std::vector<PointCourbe> points;
        const auto garder = [&](const Echantillon& e) {
            const double longitude = radiansEnDegres(e.longitude);
            double tours = 0;
            if (!points.empty())
                tours = points.back().tours + std::round((points.back().longitude - longitude) / 360);
            if ((e.t - milieu.t) * direction <= 0)
                toursMilieu = tours + std::round((longitude - longitudeMilieu) / 360);
            points.push_back({radiansEnDegres(e.latitude), longitude, tours});
        };
        Echantillon p = en(de);
        garder(p);
        while (p.t != a) {
            double pas = std::min(ECART_POINTS_COURBE / cercle_.unitesParRadian(etat_.facteurEchelle, p.latitude),
                                  PAS_AZIMUT_MAXIMAL);
            Echantillon q = p;
            for (int essai = 0;; ++essai) {
                q = std::fabs(a - p.t) <= pas ? en(a) : en(p.t + direction * pas);
                // Toward a pole the stretch grows within the step.
                if (essai == DEMI_PAS_MAXIMAUX || !(corde(p, q) > CORDE_MAXIMALE))
                    break;
                pas /= 2;
            }
            garder(q);
            p = q;
        }
        return points;
    }

    const EtatCanevas& etat_;
    const CercleHauteur& cercle_;
    const double sens_;
    Plume& plume_;
    std::vector<double> coupures_;
};

} // namespace

TraceCourbe tracerCercleHauteur(const EtatCanevas& etat, double declinaison, double angleHoraire,
                                double hauteurVraie)
{
    const CercleHauteur cercle(declinaison, angleHoraire, PI / 2 - hauteurVraie);
    // The sheet's edges, its meridians at every turn: between two crossings
    // of them the circle is, at each turn, wholly on the sheet or off it.
    std::vector<double> bords;
    cercle.croisementsParallele(degresEnRadians(etat.latitudeSud), bords);
    cercle.croisementsParallele(degresEnRadians(etat.latitudeNord), bords);
    for (const double longitude : {etat.longitudeEst, etat.longitudeOuest})
        cercle.croisementsMeridien(degresEnRadians(longitude), bords);
    const double depart = cercle.azimutParalleleAstre();
    Plume plume(etat);
    for (const double sens : {1.0, -1.0}) {
        // Each half starts a stroke of its own: never a line from the last circle.
        plume.lever();
        MarcheDemiCercle demi(etat, cercle, sens, bords, plume);
        // From the body's own parallel to the southern end of the half, back
        // past it to the northern end, and back to it: each half passes twice
        // along its side, so the name stands at each edge where it comes in.
        demi.parcourir(depart, PI);
        demi.parcourir(PI, 0);
        demi.parcourir(0, depart);
    }
    return plume.resultat();
}
