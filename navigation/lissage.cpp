/*
 * Turns the rows of the smoothing grid into a least-squares line of altitude against time, and
 * into a plot of it. calculerLissage reads each row through lireMesureLissage into a time in days
 * from jourOrigine and an altitude in degrees. It then finds the extreme rows for the axis labels,
 * scales every measurement into drawing units and hands the measurements to ajusterDroite. The
 * smoothed altitude is the line's value at the first row's time. Zero rows and one row are
 * answered without a fit; an unreadable row, or times with no spread, give the "Impossible"
 * result.
 */
#include "navigation/lissage.h"

#include "ephemeris/temps.h"
#include "navigation/mesure.h"
#include "platform/dates.h"
#include "texts/textes.h"

#include <cmath>

namespace {

// Where the plot puts things: the points' tops run from 80 (highest altitude)
// down to 1780 (lowest), their lefts from 0 (earliest) to 3055 (latest).
constexpr double HAUT_TRACE = 80;
constexpr double ETENDUE_HAUTEUR = 1700;
constexpr double ETENDUE_TEMPS = 3055;
constexpr double MILIEU_HAUT = 850;      // top of a point when every altitude is the same
constexpr double MILIEU_GAUCHE = 1527.5; // left of a point when every time is the same
// The line's ends sit on the points' centres.
constexpr double DECALAGE_DROITE = 70;
// FIN_DROITE is 3055 + 70: the horizontal ends are the earliest and latest points' lefts, moved by
// the same 70 as the heights.
constexpr double DEBUT_DROITE = 70;
constexpr double FIN_DROITE = 3125;
// (255 − 135) / 2 = 60: moving a point's top left 60 up and 60 left centres the larger selection
// circle on it.
constexpr double DECALAGE_CERCLE = (TAILLE_CERCLE_LISSAGE - TAILLE_POINT_LISSAGE) / 2;

// Day zero of MesureLissage::t, as a date value.
double jourOrigine()
{
    return versDateValeur(QDateTime(QDate(2002, 1, 1), QTime(0, 0)));
}

QString texteHauteurNulle()
{
    return formatHauteur(0);
}

} // namespace

LigneLissage ecrireLigneLissage(double date, double heures, double minutes, double secondes, int fuseau,
                                double degres, double minutesArc)
{
    return {texteDateCourte(std::floor(date)), texteHeureMesure(heures, minutes, secondes, fuseau),
            texteHauteurMesure(degres, minutesArc)};
}

std::optional<MesureLissage> lireMesureLissage(const LigneLissage& ligne)
{
    const std::optional<double> date = lireDate(ligne.date.trimmed());
    const std::optional<HeureMesure> heure = lireHeureMesure(ligne.heure);
    if (!date || !heure)
        return std::nullopt;
    MesureLissage m;
    // The zone number is added to the zone time to give UT. E.g. 2002-01-02 at 09:15:00 with zone
    // 2 gives 1 + 11.25 / 24 = 1.46875 days.
    m.t = (std::floor(*date) - jourOrigine())
          + (heure->heures + heure->minutes / 60 + heure->secondes / 3600 + heure->fuseau) / 24;
    // Only the date and the zone can refuse the row; the altitude is taken as read.
    m.h = lireHauteurMesure(ligne.hauteur);
    return m;
}

std::optional<DroiteLissage> ajusterDroite(const QList<MesureLissage>& mesures)
{
    const qsizetype n = mesures.size();
    if (n < 2)
        return std::nullopt;
    // Times from the first measurement: equal times give exactly 0, and the
    // sums keep every digit of a few minutes' spread.
    const double t1 = mesures.front().t;
    double sommeT = 0;
    double sommeH = 0;
    for (const MesureLissage& m : mesures) {
        sommeT += m.t - t1;
        sommeH += m.h;
    }
    const double moyenneT = sommeT / double(n);
    const double moyenneH = sommeH / double(n);
    double sommeTT = 0;
    double sommeTH = 0;
    for (const MesureLissage& m : mesures) {
        const double dt = (m.t - t1) - moyenneT;
        sommeTT += dt * dt;
        sommeTH += dt * (m.h - moyenneH);
    }
    // Also refuses a NaN sum. Equal times give exactly 0, because every dt is then 0 − 0.
    if (!(sommeTT > 0))
        return std::nullopt;
    DroiteLissage d;
    // E.g. two sights 0.001 day apart at 10° and 10.5° give moyenneT 0.0005, dt ±0.0005, sommeTT
    // 5e-7 and sommeTH 2.5e-4, so pente is 500°/day.
    d.pente = sommeTH / sommeTT;
    // moyenneT is counted from t1, so this is the line's height at t1; in the example, 10.25 − 500
    // × 0.0005 = 10°.
    d.hauteur = moyenneH - d.pente * moyenneT;
    return d;
}

ResultatLissage calculerLissage(const QList<LigneLissage>& lignes, int selection)
{
    ResultatLissage r;
    const qsizetype n = lignes.size();
    // No rows: zero texts in every label and no points, circle, marker or line.
    if (n == 0) {
        r.hiMax = r.hiMin = r.hauteurLissee = texteHauteurNulle();
        r.hPremiere = r.hDerniere = r.heureLissee = QStringLiteral("00:00:00 00");
        r.dateLissee = QStringLiteral("00/00/00");
        return r;
    }
    const LigneLissage& premiere = lignes.front();
    r.dateLissee = premiere.date;
    r.heureLissee = premiere.heure;
    if (n == 1) {
        // One measurement is its own smoothed altitude, shown as it was entered.
        r.hPremiere = r.hDerniere = premiere.heure;
        r.hiMin = r.hiMax = r.hauteurLissee = premiere.hauteur;
        r.selection = 1;
        // The marker takes the middle position that equal times and equal altitudes would give,
        // and the circle surrounds it.
        r.lissee = QPointF(MILIEU_GAUCHE, MILIEU_HAUT);
        r.cercle = QPointF(MILIEU_GAUCHE - DECALAGE_CERCLE, MILIEU_HAUT - DECALAGE_CERCLE);
        // An unreadable lone row keeps its texts and leaves hauteur empty, without being marked
        // impossible.
        if (const std::optional<MesureLissage> m = lireMesureLissage(premiere))
            r.hauteur = m->h;
        return r;
    }

    QList<MesureLissage> mesures;
    for (const LigneLissage& ligne : lignes) {
        const std::optional<MesureLissage> m = lireMesureLissage(ligne);
        // One unreadable row stops everything: the axis labels stay empty and no point is drawn.
        if (!m) {
            r.impossible = true;
            r.hauteurLissee = QStringLiteral("Impossible");
            return r;
        }
        mesures.append(*m);
    }
    // Extremes, each at the first row that reaches it.
    qsizetype iHMin = 0, iHMax = 0, iTMin = 0, iTMax = 0;
    for (qsizetype i = 1; i < n; ++i) {
        if (mesures[i].h < mesures[iHMin].h)
            iHMin = i;
        if (mesures[i].h > mesures[iHMax].h)
            iHMax = i;
        if (mesures[i].t < mesures[iTMin].t)
            iTMin = i;
        if (mesures[i].t > mesures[iTMax].t)
            iTMax = i;
    }
    // The axis labels are the cells' own texts, not numbers formatted again.
    r.hPremiere = lignes[iTMin].heure;
    r.hDerniere = lignes[iTMax].heure;
    r.hiMin = lignes[iHMin].hauteur;
    r.hiMax = lignes[iHMax].hauteur;

    const double hMin = mesures[iHMin].h, hMax = mesures[iHMax].h;
    const double tMin = mesures[iTMin].t, tMax = mesures[iTMax].t;
    const bool hauteursEgales = hMax == hMin;
    const bool tempsEgaux = tMax == tMin;
    // Higher altitudes get smaller tops. E.g. with altitudes from 10° to 12°, 11° maps to 80 + 1 ×
    // 1700 / 2 = 930.
    const auto y = [&](double h) {
        return hauteursEgales ? MILIEU_HAUT : HAUT_TRACE + (hMax - h) * ETENDUE_HAUTEUR / (hMax - hMin);
    };
    const auto x = [&](double t) {
        return tempsEgaux ? MILIEU_GAUCHE : (t - tMin) * ETENDUE_TEMPS / (tMax - tMin);
    };
    for (const MesureLissage& m : mesures)
        r.points.append(QPointF(x(m.t), y(m.h)));
    // E.g. a selection of 0 or −3 selects row 1; a selection of 25 with 5 rows selects row 5.
    r.selection = int(std::clamp<qsizetype>(selection, 1, n));
    r.cercle = r.points[r.selection - 1] - QPointF(DECALAGE_CERCLE, DECALAGE_CERCLE);

    const std::optional<DroiteLissage> droite = ajusterDroite(mesures);
    // Reached when the times have no spread; the points and the circle are already set and stay in
    // the result.
    if (!droite) {
        r.impossible = true;
        r.hauteurLissee = QStringLiteral("Impossible");
        return r;
    }
    const double t1 = mesures.front().t;
    r.hauteur = droite->hauteur;
    r.hauteurLissee = formatHauteur(droite->hauteur);
    // The marker sits at the first row's time, which need not be the earliest.
    r.lissee = QPointF(x(t1), y(droite->hauteur));
    const auto surDroite = [&](double t) { return droite->hauteur + droite->pente * (t - t1); };
    // A fit implies tMin ≠ tMax, so x(tMin) is 0 and x(tMax) is 3055; both ends shift by the same
    // 70.
    r.droite = QLineF(DEBUT_DROITE, y(surDroite(tMin)) + DECALAGE_DROITE, FIN_DROITE,
                      y(surDroite(tMax)) + DECALAGE_DROITE);
    return r;
}

bool hauteurTransmissible(const QString& texte)
{
    // The character at index 5 is the separator and may be anything. E.g. "45°10,25" and
    // "45°10.25" pass, while "5°10,25" does not.
    if (texte.size() != 8 || texte[2] != QChar(0x00B0))
        return false;
    for (const int i : {0, 1, 3, 4, 6, 7})
        if (!texte[i].isDigit())
            return false;
    return true;
}
