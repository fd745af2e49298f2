/*
 * Key filters and input checks for the entry fields. Each filter maps one typed UTF-16 code to
 * itself, maps a decimal sign to ".", or returns 0 to drop the key, and always lets Backspace
 * through. Each check reads TexteChamp texts and, on failure, shows a message through
 * messageSurChamp naming the first box at fault, then returns false. Where a check calls
 * champsRemplis it does so first, so an empty box is named before any range is tested;
 * dateHeureCorrectes chains the required fields, then the date alone, then the date with its time
 * parts.
 */
#include "texts/saisie.h"

#include "ephemeris/temps.h"
#include "platform/dates.h"
#include "platform/nombres.h"
#include "platform/services.h"

#include <QLocale>
#include <QRegularExpression>

#include <utility>

namespace {

const QString MESSAGE_HEURE = QStringLiteral("L'heure n'est pas correcte");

bool estChiffre(char16_t code)
{
    return code >= u'0' && code <= u'9';
}

// Backspace passes whatever the test said, so every filter lets the user delete.
char16_t garderSi(char16_t code, bool garde)
{
    return garde || code == RETOUR_ARRIERE ? code : 0;
}

void refuser(const QString& message, const QObject* champ = nullptr)
{
    messageSurChamp(message, champ);
}

// One or two digits, at most `plusGrand`: "9 " or "9h" would otherwise read as 9.
bool partieHeureLisible(const QString& texte, int plusGrand)
{
    // The pattern is anchored to the whole text, so a blank or letter next to the digits fails the
    // match before toInt can read the number; with plusGrand 23, "07" passes and "24" does not.
    static const QRegularExpression chiffres(QStringLiteral("^[0-9]{1,2}$"));
    return chiffres.match(texte).hasMatch() && texte.toInt() <= plusGrand;
}

} // namespace

bool signeDecimal(char16_t code)
{
    // The locale gives its decimal point as a string, which matches only when it is exactly this
    // one character.
    return code == u'.' || code == u',' || QLocale().decimalPoint() == QString(QChar(code));
}

char16_t filtreChiffres(char16_t code)
{
    return garderSi(code, estChiffre(code));
}

char16_t filtreHeure(char16_t code)
{
    return garderSi(code, estChiffre(code) || code == u':');
}

char16_t filtreDecimal(char16_t code)
{
    if (signeDecimal(code))
        return u'.';
    return garderSi(code, estChiffre(code));
}

char16_t filtreDateSigne(char16_t code)
{
    return garderSi(code, estChiffre(code) || code == u'/' || code == u'-');
}

char16_t filtreDate(char16_t code)
{
    bool dansLaForme = code == u'/' || code == u'-' || code == u'.';
    // Also accepts any character from the literal texts of the short date form, so a locale's own
    // separators and suffixes can be typed.
    for (const QString& texte : partiesDateCourte().textes)
        dansLaForme = dansLaForme || texte.contains(QChar(code));
    return garderSi(code, estChiffre(code) || dansLaForme);
}

char16_t filtreChiffresSigne(char16_t code)
{
    return garderSi(code, estChiffre(code) || code == u'-');
}

bool champsRemplis(std::span<const ChampExige> champs)
{
    // Stops at the first field whose trimmed text is empty, so later fields go unchecked and only
    // one message is shown.
    for (const ChampExige& exige : champs)
        if (exige.champ.texte.trimmed().isEmpty()) {
            refuser(QStringLiteral("Entrez ") + exige.nom + QLatin1Char('.'), exige.champ.champ);
            return false;
        }
    return true;
}

bool champsRemplis(std::initializer_list<ChampExige> champs)
{
    return champsRemplis(std::span<const ChampExige>(champs.begin(), champs.size()));
}

bool entierSigne(const QString& texte)
{
    // Accepts blanks around, one optional sign and at least one digit: " -12 " passes, while "3/0"
    // and "--30" fail.
    static const QRegularExpression entier(QStringLiteral(R"(^\s*[+-]?[0-9]+\s*$)"));
    return entier.match(texte).hasMatch();
}

bool heureLisible(const QString& heure, const QString& minute)
{
    return partieHeureLisible(heure, 23) && partieHeureLisible(minute, 59);
}

bool heureCorrecte(const TexteChamp& heure, const TexteChamp& minute)
{
    if (!champsRemplis({{heure, QStringLiteral("l'heure")}, {minute, QStringLiteral("les minutes de l'heure")}}))
        return false;
    // Since heureLisible has failed, a readable hour means the minute is at fault: hour "9" with
    // minute "7x" sends the keyboard to the minute box, and any other failure sends it to the hour
    // box.
    if (!heureLisible(heure.texte, minute.texte)) {
        // The box at fault takes the keyboard: the next key mends it.
        refuser(MESSAGE_HEURE, partieHeureLisible(heure.texte, 23) ? minute.champ : heure.champ);
        return false;
    }
    return true;
}

bool heureTexteCorrecte(const TexteChamp& heure)
{
    // Seconds are optional, so both "9:05" and "09:05:30" match; an hour above 23, or minutes or
    // seconds above 59, are refused after the match.
    static const QRegularExpression forme(QStringLiteral(R"(^\s*(\d{1,2})\s*:\s*(\d{1,2})(?:\s*:\s*(\d{1,2}))?\s*$)"));
    const auto m = forme.match(heure.texte);
    if (!m.hasMatch() || m.captured(1).toInt() > 23 || m.captured(2).toInt() > 59
        || (m.hasCaptured(3) && m.captured(3).toInt() > 59)) {
        refuser(MESSAGE_HEURE, heure.champ);
        return false;
    }
    return true;
}

QString formeDateCourte()
{
    // Day and month on two places (a box takes one or two digits).
    const PartiesDate parties = partiesDateCourte();
    // Expects four texts around three fields; for example, fields d, M, y with texts "", "/", "/",
    // "" give "jj/mm/aaaa".
    QString forme = parties.textes[0];
    for (int i = 0; i < 3; ++i) {
        const char16_t c = parties.champs[i];
        // Any field other than 'd' or 'M' is taken to be the year.
        forme += c == u'd' ? QStringLiteral("jj") : c == u'M' ? QStringLiteral("mm") : QStringLiteral("aaaa");
        forme += parties.textes[i + 1];
    }
    return forme;
}

QString messageDateIncorrecte(const QString& date)
{
    return QStringLiteral("  ") + date + QStringLiteral(" n'est pas une date.") + u'\r'
           + QStringLiteral("Une date est de format ") + formeDateCourte();
}

bool dateCorrecte(const TexteChamp& date)
{
    if (lireDate(date.texte))
        return true;
    refuser(messageDateIncorrecte(date.texte), date.champ);
    return false;
}

bool dateHeureCorrectes(const TexteChamp& date, const TexteChamp& heures, const TexteChamp& minutes,
                        const TexteChamp& secondes)
{
    // Read as numbers, empty boxes would make a sight at midnight.
    if (!champsRemplis({{date, QStringLiteral("la date")},
                        {heures, QStringLiteral("l'heure")},
                        {minutes, QStringLiteral("les minutes de l'heure")},
                        {secondes, QStringLiteral("les secondes de l'heure")}}))
        return false;
    // The date first, so that a refused one is quoted as it was typed.
    if (!dateCorrecte(date))
        return false;
    const auto nombre = [](const TexteChamp& champ) {
        // Each time part is read as a number and written back through texteNombre15 after a blank,
        // so stray characters after the digits are left out of the quoted text.
        return QLatin1Char(' ') + texteNombre15(lireNombre(champ.texte));
    };
    // Quoted whole; the first part out of its range takes the keyboard.
    const QString texte = date.texte + QLatin1Char(' ') + nombre(heures) + QLatin1Char(':') + nombre(minutes)
                          + QLatin1Char(':') + nombre(secondes);
    const QObject* fautive = nullptr;
    // The test !(v >= 0 && v < plafond) also catches a NaN reading, and only the first part out of
    // range is kept as the box to focus.
    for (const auto& [champ, plafond] : {std::pair{&heures, 24.0}, {&minutes, 60.0}, {&secondes, 60.0}})
        if (const double valeur = lireNombre(champ->texte); !fautive && !(valeur >= 0 && valeur < plafond))
            fautive = champ->champ;
    // `fautive` only decides which box takes the keyboard if the combined date-and-time text is
    // refused.
    return dateCorrecte(TexteChamp(texte, fautive));
}

bool coordonneesCorrectes(const TexteChamp& latitudeDegres, const TexteChamp& latitudeMinutes,
                          const TexteChamp& longitudeDegres, const TexteChamp& longitudeMinutes)
{
    if (!champsRemplis({{latitudeDegres, QStringLiteral("les degrés de la latitude")},
                        {longitudeDegres, QStringLiteral("les degrés de la longitude")}}))
        return false;
    const double latD = lireNombre(latitudeDegres.texte);
    const double latM = lireNombre(latitudeMinutes.texte);
    const double lonD = lireNombre(longitudeDegres.texte);
    const double lonM = lireNombre(longitudeMinutes.texte);
    // Minutes reach 59.99 at most; 90°30' is no latitude, 180°30' no longitude.
    // The first box at fault takes the keyboard: past 90° or 180° in all, the minutes.
    const struct
    {
        bool fausse;
        const QObject* champ;
    } parties[] = {
        {latD > 90, latitudeDegres.champ},
        {latM >= 60 || latD + latM / 60.0 > 90, latitudeMinutes.champ},
        {lonD > 180, longitudeDegres.champ},
        {lonM >= 60 || lonD + lonM / 60.0 > 180, longitudeMinutes.champ},
    };
    // The entries are checked in order: with latitude 90 and 30 minutes the degrees pass, but 90 +
    // 30/60 > 90, so the minutes box is the one refused.
    for (const auto& partie : parties)
        if (partie.fausse) {
            refuser(QStringLiteral("Vos coordonnées ne sont pas correctes"), partie.champ);
            return false;
        }
    return true;
}

