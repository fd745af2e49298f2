/*
 * Writes the cells of one sight from the entry's values and reads them back by fixed character
 * positions. A table of pointers to Mesure's QString members, in grid column order, lets one pair
 * of functions get or set any cell by its column number; the estimee flag lies outside that table.
 * The writers build fixed-width texts (a time padded to 13, degrees on two or three digits), and
 * the readers count on those widths. lireHeureMesure and heureMesureIncorrecte take the hours,
 * minutes, seconds and zone from the same positions.
 */
#include "navigation/mesure.h"

#include "platform/texte8bits.h"

#include "ephemeris/astres.h"
#include "texts/textes.h"
#include "ephemeris/temps.h"
#include "platform/dates.h"
#include "platform/nombres.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace {

// The table's order is the grid's column order, 0 to 8, and its length is NOMBRE_COLONNES_MESURE,
// so the bound checks below cover every index.
QString Mesure::*const colonnes[NOMBRE_COLONNES_MESURE] = {
    &Mesure::astre,     &Mesure::date,        &Mesure::heure,
    &Mesure::hauteurVraie, &Mesure::latitude, &Mesure::longitude,
    &Mesure::numeroAstre, &Mesure::azimut,    &Mesure::intercept,
};

// Characters a to b (counted from 1), read as the number at their start.
double nombreEntre(const QString& texte, int premier, int dernier)
{
    // E.g. premier 4 and dernier 5 take indices 3 and 4: the minutes of "09:15:02".
    return lireNombre(QStringView(texte).mid(premier - 1, dernier - premier + 1));
}

}  // namespace

QString celluleMesure(const Mesure& mesure, int colonne)
{
    if (colonne < 0 || colonne >= NOMBRE_COLONNES_MESURE)
        return {};
    return mesure.*colonnes[colonne];
}

void definirCelluleMesure(Mesure& mesure, int colonne, const QString& texte)
{
    if (colonne < 0 || colonne >= NOMBRE_COLONNES_MESURE)
        return;
    mesure.*colonnes[colonne] = texte;
}

bool hemisphereSud(const QString& texte)
{
    // Only the single letter matches: " s " is South, while "Sud" or an empty box is not.
    return texte.trimmed().compare(u"S", Qt::CaseInsensitive) == 0;
}

bool hemisphereEst(const QString& texte)
{
    return texte.trimmed().compare(u"E", Qt::CaseInsensitive) == 0;
}

Mesure ecrireMesure(const ValeursMesure& v)
{
    Mesure m;
    m.astre = texteLargeurFixe(v.nomAstre, LARGEUR_NOM);
    // Only the whole day goes into the cell; the time of day lives in column 2.
    m.date = texteDateCourte(std::floor(v.date));
    m.heure = texteHeureMesure(v.heures, v.minutes, v.secondes, v.fuseau);
    m.hauteurVraie = texteHauteurMesure(v.hvDegres, v.hvMinutes);
    m.latitude = texteLatitudeMesure(v.latDegres, v.latMinutes, v.sud);
    m.longitude = texteLongitudeMesure(v.longDegres, v.longMinutes, v.est);
    m.numeroAstre = texteNumeroAstreMesure(v.numeroAstre);
    return m;
}

QString texteHeureMesure(double heures, double minutes, double secondes, int fuseau)
{
    // Two blanks separate seconds and zone. A zone "-05" fills 13 characters; a zone "02" gives
    // 12, and the padding adds one blank, so the zone always lies within the last four characters.
    const QString texte = formatMotif(heures, u"00") + u':' + formatMotif(minutes, u"00") + u':'
                          + formatMotif(secondes, u"00") + QLatin1String("  ") + formatMotif(fuseau, u"00");
    // leftJustified pads and never cuts, so a longer text stays longer.
    return texte.leftJustified(LARGEUR_HEURE_MESURE, u' ');
}

QString texteHauteurMesure(double degres, double minutes)
{
    return texteDegresMinutes(degres, minutes, u"00");
}

QString texteLatitudeMesure(double degres, double minutes, bool sud)
{
    return texteDegresMinutes(degres, minutes, u"00") + QLatin1String(sud ? " S" : " N");
}

QString texteLongitudeMesure(double degres, double minutes, bool est)
{
    // Longitudes take three degree digits, so their minutes start one character later than a
    // latitude's.
    return texteDegresMinutes(degres, minutes, u"000") + QLatin1String(est ? " E" : " W");
}

QString texteNumeroAstreMesure(int numeroAstre)
{
    return u' ' + QString::number(numeroAstre);
}

QString texteAzimutMesure(double azimut)
{
    return formatMotif(azimut, u"000");
}

QString texteInterceptMesure(double intercept)
{
    return formatMotif(intercept, u"0.00", Separateur::Utilisateur);
}

std::optional<double> lireDateMesure(const Mesure& mesure)
{
    return lireDate(mesure.date.trimmed());
}

std::optional<HeureMesure> lireHeureMesure(const QString& heure)
{
    // The zone is read first: an unusable zone refuses the whole cell, while hours, minutes and
    // seconds are taken as read, with no range check. E.g. "09:15:02  -05" gives 9, 15, 2 and −5.
    const std::optional<qint16> fuseau = versEntier<qint16>(arrondiPair(lireNombre(QStringView(heure).right(4))));
    if (!fuseau)
        return std::nullopt;
    HeureMesure h;
    h.heures = nombreEntre(heure, 1, 2);
    h.minutes = nombreEntre(heure, 4, 5);
    h.secondes = nombreEntre(heure, 7, 8);
    h.fuseau = *fuseau;
    return h;
}

QString champHorsLimites(const QString& nom, const QString& texte, int plusPetit, int plusGrand)
{
    // Only the limits go through arg(): the text, read from a file, may hold a "%1".
    return nom + QStringLiteral(" « ") + texteCite(texte)
           + QStringLiteral(" » hors limites (de %1 à %2)").arg(plusPetit).arg(plusGrand);
}

std::optional<QString> heureMesureIncorrecte(const QString& heure)
{
    // Digits alone, as the list writes them: "1x" or "1e1" is no minute.
    static const QRegularExpression entier(QStringLiteral("^-?[0-9]{1,2}$"));
    // These are the same positions as lireHeureMesure, trimmed so that a blank-padded field still
    // matches.
    const struct
    {
        QString texte;
        int plusPetit;
        int plusGrand;
        const char* nom;
    } champs[] = {
        {heure.mid(0, 2).trimmed(), 0, 23, "heure"},
        {heure.mid(3, 2).trimmed(), 0, 59, "minutes"},
        {heure.mid(6, 2).trimmed(), 0, 59, "secondes"},
        {heure.right(4).trimmed(), -12, 12, "fuseau"},
    };
    // Fields are checked in order and the first bad one is named. toInt's 0 on a failed read never
    // passes, because the pattern is tested as well.
    for (const auto& c : champs) {
        const int valeur = c.texte.toInt();
        if (!entier.match(c.texte).hasMatch() || valeur < c.plusPetit || valeur > c.plusGrand)
            return champHorsLimites(QString::fromUtf8(c.nom), c.texte, c.plusPetit, c.plusGrand);
    }
    return std::nullopt;
}

double lireHauteurMesure(const QString& hauteurVraie)
{
    // The places of a latitude; an altitude never ends in "S".
    return lireLatitude(hauteurVraie);
}

double lireLatitudeMesure(const QString& latitude)
{
    return lireLatitude(latitude);
}

double lireLongitudeMesure(const QString& longitude)
{
    return lireLongitude(longitude);
}

std::optional<int> lireNumeroAstreMesure(const QString& numeroAstre)
{
    bool trouve = false;
    const double valeur = arrondiPair(lireNombre(numeroAstre, &trouve));
    // A foreign list file can carry any number; the body table has 220 entries.
    if (!trouve)
        return std::nullopt;
    // E.g. " 7" gives 7, " 219.4" gives 219 and " 220" gives nothing.
    return versEntier<int>(valeur, 0, NOMBRE_ASTRES - 1);
}

double lireAzimutMesure(const QString& azimut)
{
    return lireNombre(azimut);
}

double lireInterceptMesure(const QString& intercept)
{
    // Written with the user's separator: give the reader its point back.
    QString texte = intercept;
    // With a comma as separator, "1,25" becomes "1.25" before it is read; with a point, nothing
    // changes.
    const QString separateur = QLocale().decimalPoint();
    if (separateur != u".")
        texte.replace(separateur, QStringLiteral("."));
    return lireNombre(texte);
}

QString caracteresCellule(const QString& cellule, int premier, int dernier)
{
    // Positions are 1-based and inclusive: (1, 2) gives the first two characters, and past the end
    // mid returns what is left.
    return cellule.mid(premier - 1, dernier - premier + 1);
}

QString minutesCellule(const QString& cellule, int debut)
{
    // Skips the separator at debut + 2. E.g. a longitude "123°45.67 W" from 5 gives "45.67".
    return caracteresCellule(cellule, debut, debut + 1) + QLatin1Char('.')
           + caracteresCellule(cellule, debut + 3, debut + 4);
}
