/*
 * Turns angles into degree-and-minute texts and reads them back, and also writes hour-zone texts
 * and fixed-width numbers. Every angle is shown through texteDegresMinutes, which carries minutes
 * that would display as "60.00" into the degrees. The hemisphere letter or sign is chosen apart
 * from the digits, from the sign of the angle. The readers take characters at fixed places that
 * match the layout the formatters write.
 */
#include "texts/textes.h"

#include "platform/nombres.h"

#include <algorithm>
#include <cmath>

namespace {

const QString DEGRE = QStringLiteral("\u00B0");

// Whole degrees and display minutes of |angle|: "48°30.00".
QString degresMinutes(double angle, QStringView motifDegres)
{
    // Degrees are floored from the absolute value, so the sign never reaches the digits: -33.8675
    // gives 33° and 52.05'.
    return texteDegresMinutes(std::floor(std::fabs(angle)), minutesDArc(angle), motifDegres);
}

// Number read from the characters at 1-based places debut..debut+longueur-1.
double lireA(const QString& texte, int debut, int longueur)
{
    return lireNombre(QStringView(texte).mid(debut - 1, longueur));
}

double lirePosition(const QString& texte, int chiffresDegres, QChar negatif)
{
    // For a latitude (two degree digits) this reads places 1-2, 4-5 and 7-8; place 6 is never
    // read, so either separator works.
    const double v = lireA(texte, 1, chiffresDegres) + lireA(texte, chiffresDegres + 2, 2) / 60.0
                     + lireA(texte, chiffresDegres + 5, 2) / 6000.0;
    // Only an upper-case final letter counts, because endsWith is called here without a case
    // option.
    return texte.endsWith(negatif) ? -v : v;
}

// Hour or minute text on two characters.
QString deuxCaracteres(const QString& texte)
{
    const double valeur = lireNombre(texte);
    // "14" keeps its last two characters, "9" or "09" gives "09", and any value below 1, an empty
    // text included, gives "00".
    if (valeur >= 10)
        return texte.right(2);
    if (valeur < 1)
        return QStringLiteral("00");
    return u'0' + texte.right(1);
}

QString motifZeros(int chiffres)
{
    return QString(chiffres, u'0');
}

} // namespace

double minutesDArc(double angle)
{
    const double a = std::fabs(angle);
    return 60.0 * (a - std::floor(a));
}

QString formatMinutes(double angle)
{
    return formatMotif(minutesDArc(angle), u"00.00", Separateur::Utilisateur);
}

QString texteDegresMinutes(double degres, double minutes, QStringView motifDegres)
{
    // The carry test formats with the point, so it does not depend on the user's separator;
    // 45.99999° gives 59.9994', which shows as "60.00" and becomes 46°00.00.
    if (formatMotif(minutes, u"00.00") == QLatin1String("60.00")) {
        degres += 1;
        minutes = 0;
    }
    return formatMotif(degres, motifDegres) + DEGRE + formatMotif(minutes, u"00.00", Separateur::Utilisateur);
}

QString formatMinutesTronquees(double angle)
{
    const double m = minutesDArc(angle);
    const double entieres = std::floor(m);
    // Floors instead of rounding, so 59.9994' gives "59.99" and never "60.00"; the point between
    // the two parts is written literally.
    return formatMotif(entieres, u"00") + u'.' + formatMotif(std::floor((m - entieres) * 100.0), u"00");
}

QString formatLatitude(double latitude)
{
    // x differing from |x| is the test: a negative zero stays North.
    const bool sud = latitude != std::fabs(latitude);
    return degresMinutes(latitude, u"00") + (sud ? QStringLiteral(" S") : QStringLiteral(" N"));
}

QString formatLongitude(double longitude)
{
    // A positive longitude is West, and a negative one is East.
    const bool est = longitude != std::fabs(longitude);
    return degresMinutes(longitude, u"000") + (est ? QStringLiteral(" E") : QStringLiteral(" W"));
}

QString formatHauteur(double hauteur)
{
    const QString texte = degresMinutes(hauteur, u"00");
    // No sign on a text that shows zero.
    const bool zero = std::none_of(texte.begin(), texte.end(),
                                   [](QChar c) { return c >= u'1' && c <= u'9'; });
    // A value that shows only zeros, such as -0.00001, gets no minus.
    return hauteur < 0 && !zero ? u'-' + texte : texte;
}

double degresDecimaux(const QString& degres, const QString& minutes)
{
    return lireNombre(degres) + lireNombre(minutes) / 60.0;
}

double lireLatitude(const QString& texte)
{
    return lirePosition(texte, 2, u'S');
}

double lireLongitude(const QString& texte)
{
    return lirePosition(texte, 3, u'E');
}

QString formatHeureFuseau(const QString& heure, const QString& minute, const QString& fuseau)
{
    return deuxCaracteres(heure) + deuxCaracteres(minute) + u' ' + fuseau;
}

QString formatTroisChiffres(double valeur)
{
    return formatMotif(arrondiPair(valeur), u"000");
}

QString formatNombre(double valeur, qint16 entiers, qint16 decimales)
{
    const double echelle = std::pow(10.0, decimales);
    double entier = std::trunc(valeur);
    // Flooring moves a negative fraction away from zero: -0.0034722222222222 × 1e8 = -347222.2,
    // which floors to -347223.
    double fraction = std::floor((valeur - entier) * echelle);
    // A raised last decimal can reach a whole unit: carry it.
    if (std::fabs(fraction) >= echelle) {
        fraction = 0.0;
        entier += valeur < 0 ? -1.0 : 1.0;
    }
    // A whole part of zero carries no sign of its own, so the minus is added here, and only when
    // the fraction is nonzero; -0.0 therefore gets none.
    const bool signe = valeur < 0 && entier == 0.0 && fraction != 0.0;
    return (signe ? QStringLiteral("-") : QString()) + formatMotif(entier, motifZeros(entiers)) + u'.'
           + formatMotif(std::fabs(fraction), motifZeros(decimales));
}
