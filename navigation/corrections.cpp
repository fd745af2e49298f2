#include "navigation/corrections.h"

#include "ephemeris/astres.h"
#include "ephemeris/jourjulien.h"
#include "texts/saisie.h"
#include "texts/textes.h"
#include "ephemeris/unites.h"
#include "navigation/reduction.h"
#include "ephemeris/temps.h"
#include "platform/dates.h"
#include "platform/nombres.h"
#include "platform/services.h"
#include "platform/texte8bits.h"

#include <QRegularExpression>

#include <cmath>

namespace {

inline constexpr double DEPRESSION_MINUTES_PAR_RACINE_METRE = 1.77;
inline constexpr double PAS_TABLE_EXCENTRICITE = 15;   // degrees between two readings

double hauteurApresDepression(const CorrectionsHauteur& c)
{
    const double h1 = c.hauteurInstrumentale + (c.excentricite + c.collimation) / 3600;
    return h1 - DEPRESSION_MINUTES_PAR_RACINE_METRE * std::sqrt(c.elevation) / 60;
}

bool aParallaxe(int numeroAstre)
{
    return numeroAstre == ASTRE_SOLEIL || numeroAstre == ASTRE_LUNE || numeroAstre == ASTRE_VENUS
           || numeroAstre == ASTRE_MARS;
}

}  // namespace

std::optional<double> lireCorrection(const QString& texte)
{
    static const QRegularExpression nombre(QStringLiteral(R"(^\s*[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)\s*$)"));
    if (!nombre.match(texte).hasMatch())
        return std::nullopt;
    bool lu = false;
    const double valeur = QString(texte).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&lu);
    // Digits past a double's range are no number either, never 0.
    if (!lu)
        return std::nullopt;
    return valeur;
}

std::optional<double> correctionTable(const QList<QString>& corrections, int index, QString* raison)
{
    // Outside the tables (below 0°) no reading applies.
    if (index < 0 || index >= NOMBRE_CORRECTIONS_SEXTANT)
        return 0;
    const QString texte = corrections.value(index);
    if (const std::optional<double> valeur = lireCorrection(texte))
        return arrondiPair(*valeur);
    if (texte.trimmed().isEmpty()) {
        const int premiere = index / CORRECTIONS_PAR_SEXTANT * CORRECTIONS_PAR_SEXTANT;
        bool tableVide = true;
        for (int i = premiere; i < premiere + CORRECTIONS_PAR_SEXTANT; ++i)
            tableVide = tableVide && corrections.value(i).trimmed().isEmpty();
        if (tableVide)
            return 0;
        if (raison)
            *raison = QStringLiteral("Entrez la correction ") + nomCorrectionTable(index);
    } else if (raison) {
        *raison = QStringLiteral("La correction « ") + texteCite(texte.trimmed()) + QStringLiteral(" » ")
                  + nomCorrectionTable(index) + QStringLiteral(" n'est pas un nombre");
    }
    return std::nullopt;
}

QString nomCorrectionTable(int index)
{
    return QStringLiteral("du Sextant %1 à %2°")
        .arg(index / CORRECTIONS_PAR_SEXTANT + 1)
        .arg(index % CORRECTIONS_PAR_SEXTANT * PAS_TABLE_EXCENTRICITE);
}

QString messageHauteurHorsLimites()
{
    return QStringLiteral("La hauteur vraie doit être comprise entre 0° et 90°");
}

bool minutesHauteurCorrectes(const TexteChamp& hiMinutes)
{
    // 60 minutes are the next degree, not a reading below 60.
    if (!(lireNombre(hiMinutes.texte) < 60)) {
        messageSurChamp(QStringLiteral("Les minutes doivent êtres inférieures à 60"), hiMinutes.champ);
        return false;
    }
    return true;
}

std::optional<QString> calculerExcentricite(const QString& hiDegres, const QString& hiMinutes,
                                            const QList<QString>& corrections, bool sextant1,
                                            QString* tableIllisible)
{
    if (!minutesHauteurCorrectes(hiMinutes))
        return std::nullopt;
    const double a = degresDecimaux(hiDegres, hiMinutes);
    if (a > 90) {
        messageProgramme(QStringLiteral("La hauteur doit être inférieure à 90°"));
        return std::nullopt;
    }
    // Far below the table (a typed "-1e300") no reading applies, as just below it.
    const std::optional<int> rang = versEntier<int>(std::floor(a / PAS_TABLE_EXCENTRICITE));
    if (!rang)
        return formatMotif(0, u"0");
    const int k = *rang;
    const double c = PAS_TABLE_EXCENTRICITE * k;
    const double d = PAS_TABLE_EXCENTRICITE * (k + 1);
    const int decalage = sextant1 ? 0 : NOMBRE_CORRECTIONS_SEXTANT / 2;
    const std::optional<double> g1 = correctionTable(corrections, k + decalage, tableIllisible);
    if (!g1)
        return std::nullopt;
    // On a reading the next one weighs nothing, and need not be read.
    const std::optional<double> g2 = a > c ? correctionTable(corrections, k + 1 + decalage, tableIllisible) : g1;
    if (!g2)
        return std::nullopt;
    return formatMotif(*g1 + (a - c) * (*g2 - *g1) / (d - c), u"0");
}

double refractionMinutes(double hauteurApparente)
{
    // The almanacs' formula: within a tenth of a minute down to the horizon,
    // where the cotangent of the altitude alone is minutes too high.
    const double h = hauteurApparente;
    return 1 / std::tan(degresEnRadians(h + 7.31 / (h + 4.4)));
}

std::optional<double> corrigerHauteur(const CorrectionsHauteur& c)
{
    const double h2 = hauteurApresDepression(c);
    // A sight at or below the horizon once the dip is taken is no sight.
    if (!(h2 > 0))
        return std::nullopt;
    const double h3 = h2 - refractionMinutes(h2) / 60;
    double hv = h3;
    if (aParallaxe(c.numeroAstre))
        // The parallax in altitude, for the planets as for the Sun and the Moon.
        hv += c.parallaxe / 3600 * std::cos(degresEnRadians(h3));
    if (c.numeroAstre == ASTRE_SOLEIL || c.numeroAstre == ASTRE_LUNE) {
        const double sd = c.diametre / 2 / 3600;
        hv += c.limbe == 0 ? sd : -sd;
    }
    if (!(hv >= 0 && hv <= 90))
        return std::nullopt;
    return hv;
}

std::optional<HauteurVraie> calculerHauteurVraie(const EntreeHauteurVraie& e)
{
    // An empty sextant reading is no 0° (a row loaded for editing leaves it
    // empty); an eccentricity left empty by the table is no 0" either, nor an
    // emptied index correction.
    if (!champsRemplis({{e.hiDegres, QStringLiteral("les degrés de la hauteur instrumentale")},
                        {e.hiMinutes, QStringLiteral("les minutes de la hauteur instrumentale")},
                        {e.excentricite, QStringLiteral("l'excentricité")},
                        {e.collimation, QStringLiteral("la collimation")}}))
        return std::nullopt;
    if (!entierSigne(e.collimation.texte)) {
        messageSurChamp(QStringLiteral("La collimation « ") + texteCite(e.collimation.texte.trimmed())
                            + QStringLiteral(" » n'est pas un nombre entier de secondes"),
                        e.collimation.champ);
        return std::nullopt;
    }
    // An empty field is no height of eye: read as 0 it would drop the dip.
    if (e.elevation.texte.trimmed().isEmpty()) {
        messageSurChamp(QStringLiteral("Entrez l'élévation de l'oeil (0 pour un oeil au niveau de la mer)."),
                        e.elevation.champ);
        return std::nullopt;
    }
    if (!minutesHauteurCorrectes(e.hiMinutes))
        return std::nullopt;
    CorrectionsHauteur c;
    c.hauteurInstrumentale = degresDecimaux(e.hiDegres.texte, e.hiMinutes.texte);
    c.excentricite = lireNombre(e.excentricite.texte);
    c.collimation = lireNombre(e.collimation.texte);
    c.elevation = lireNombre(e.elevation.texte);
    c.numeroAstre = e.numeroAstre;
    c.limbe = e.limbe;
    if (!(hauteurApresDepression(c) > 0)) {
        messageProgramme(messageHauteurHorsLimites());
        return std::nullopt;
    }
    // The time that the list will take, checked as the list checks it: the
    // parallax of the Sun and the Moon is taken at it.
    if (!dateHeureCorrectes(e.date, e.heures, e.minutes, e.secondes))
        return std::nullopt;
    const std::optional<double> date = lireDate(e.date.texte);
    if (!date)
        return std::nullopt;

    if (aParallaxe(e.numeroAstre)) {
        const double ut = instantUT(*date, lireNombre(e.heures.texte), lireNombre(e.minutes.texte),
                                    lireNombre(e.secondes.texte), e.fuseau);
        calculerAstre(jourJulien(ut), e.numeroAstre);
        c.parallaxe = astres()[e.numeroAstre].parallaxe;
        c.diametre = astres()[e.numeroAstre].diametre;
    }
    const std::optional<double> hv = corrigerHauteur(c);
    if (!hv) {
        messageProgramme(messageHauteurHorsLimites());
        return std::nullopt;
    }
    HauteurVraie r;
    r.degres = formatMotif(std::trunc(*hv), u"00");
    r.minutes = formatMinutesTronquees(*hv);
    return r;
}
