#include "texts/saisie.h"

#include "ephemeris/temps.h"
#include "platform/dates.h"
#include "platform/nombres.h"
#include "platform/services.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

const QString MESSAGE_HEURE = QStringLiteral("L'heure n'est pas correcte");

bool estChiffre(char16_t code)
{
    return code >= u'0' && code <= u'9';
}

char16_t garderSi(char16_t code, bool garde)
{
    return garde || code == RETOUR_ARRIERE ? code : 0;
}

void refuser(const QString& message, const QObject* champ = nullptr)
{
    messageSurChamp(message, champ);
}

} // namespace

bool signeDecimal(char16_t code)
{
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
    static const QRegularExpression entier(QStringLiteral(R"(^\s*[+-]?[0-9]+\s*$)"));
    return entier.match(texte).hasMatch();
}

bool heureLisible(const QString& heure, const QString& minute)
{
    // Digits alone: "9 " or "9h" would otherwise read as 9.
    static const QRegularExpression chiffres(QStringLiteral("^[0-9]{1,2}$"));
    return chiffres.match(heure).hasMatch() && chiffres.match(minute).hasMatch() && heure.toInt() <= 23
           && minute.toInt() <= 59;
}

bool heureCorrecte(const TexteChamp& heure, const TexteChamp& minute)
{
    if (!champsRemplis({{heure, QStringLiteral("l'heure")}, {minute, QStringLiteral("les minutes de l'heure")}}))
        return false;
    if (!heureLisible(heure.texte, minute.texte)) {
        refuser(MESSAGE_HEURE);
        return false;
    }
    return true;
}

bool heureTexteCorrecte(const TexteChamp& heure)
{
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
    QString forme = parties.textes[0];
    for (int i = 0; i < 3; ++i) {
        const char16_t c = parties.champs[i];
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
        return QLatin1Char(' ') + texteNombre15(lireNombre(champ.texte));
    };
    // Quoted whole, it names no one box.
    const QString texte = date.texte + QLatin1Char(' ') + nombre(heures) + QLatin1Char(':') + nombre(minutes)
                          + QLatin1Char(':') + nombre(secondes);
    return dateCorrecte(texte);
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
    const bool fausse = latD > 90 || lonD > 180 || latM >= 60 || lonM >= 60 || latD + latM / 60.0 > 90
                        || lonD + lonM / 60.0 > 180;
    if (fausse) {
        refuser(QStringLiteral("Vos coordonnées ne sont pas correctes"));
        return false;
    }
    return true;
}

