#include "platform/dates.h"

#include "platform/nombres.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr qint64 msParJour = 86'400'000;

QDate origine()
{
    return QDate(1899, 12, 30);
}

}  // namespace

QString motifDateCourte()
{
    QString motif = texteSaisi(QLocale().dateFormat(QLocale::ShortFormat));
    // A month name (the C locale's "d MMM yyyy") could not be read back, nor
    // typed with the digit filters: such a locale gets day, month, year in digits.
    if (motif.contains(QStringLiteral("MMM")))
        return QStringLiteral("dd/MM/yyyy");
    static const QRegularExpression annee(QStringLiteral("y+"));
    return motif.replace(annee, QStringLiteral("yyyy"));
}

PartiesDate partiesDateCourte()
{
    const QString motif = motifDateCourte();
    PartiesDate parties;
    int rang = 0;
    QString texte;
    bool cite = false;
    for (qsizetype i = 0; i < motif.size(); ++i) {
        const QChar c = motif[i];
        if (c == u'\'') {
            // Two quotes are one quote, in a quoted text or out of it.
            if (i + 1 < motif.size() && motif[i + 1] == u'\'') {
                texte += c;
                ++i;
            } else {
                cite = !cite;
            }
            continue;
        }
        if (cite || !(c == u'd' || c == u'M' || c == u'y') || rang > 2) {
            texte += c;
            continue;
        }
        while (i + 1 < motif.size() && motif[i + 1] == c)
            ++i;
        parties.textes[rang] = std::exchange(texte, QString());
        parties.champs[rang++] = c.unicode();
    }
    // Each of day, month and year once, or no pattern this reader can follow.
    if (rang < 3 || !std::is_permutation(parties.champs.begin(), parties.champs.end(), PartiesDate().champs.begin()))
        return PartiesDate();
    parties.textes[3] = texte;
    return parties;
}

namespace {

// A short year is taken in the century that brings it nearest to the
// reference: "32" typed in 2026 is 2032, not 1932.
int anneeComplete(const QString& chiffres, int anneeProche)
{
    const int annee = chiffres.toInt();
    if (chiffres.size() > 2)
        return annee;
    // Within 50 years either way; at exactly 50, the earlier.
    const int complete = anneeProche - ((anneeProche % 100) + 100) % 100 + annee;
    if (complete >= anneeProche + 50)
        return complete - 100;
    if (complete < anneeProche - 50)
        return complete + 100;
    return complete;
}

// Wall date and time, never through a zone, so no daylight-saving gap moves them.
double valeur(QDate date, QTime heure)
{
    // A plain count of days on both sides of the origin, so that hours add as
    // hours: -0.75 is 1899-12-29 06:00.
    return double(origine().daysTo(date)) + double(heure.msecsSinceStartOfDay()) / msParJour;
}

}  // namespace

double versDateValeur(const QDateTime& instant)
{
    return instant.isValid() ? valeur(instant.date(), instant.time()) : 0;
}

namespace {

struct JourHeure
{
    QDate date;
    QTime heure;
};

// The date and the time of day apart, with no QDateTime: a local one asks the
// system for its zone (tzset) each time it is made.
std::optional<JourHeure> jourHeure(double dateValeur)
{
    // Far beyond any date a QDate holds (a clock correction of 1e300 days),
    // and short of overflowing its day count.
    constexpr qint64 joursMax = qint64(1) << 53;
    // The day is the floor, before the origin too: the time of day counts forwards from it.
    const std::optional<qint64> jours = versEntier<qint64>(std::floor(dateValeur), -joursMax, joursMax);
    if (!jours)
        return std::nullopt;
    qint64 ms = std::llround((dateValeur - double(*jours)) * msParJour);
    QDate date = origine().addDays(*jours);
    if (ms >= msParJour) {
        date = date.addDays(1);
        ms -= msParJour;
    }
    if (!date.isValid())
        return std::nullopt;
    return JourHeure{date, QTime::fromMSecsSinceStartOfDay(int(ms))};
}

}  // namespace

QDateTime depuisDateValeur(double dateValeur)
{
    const std::optional<JourHeure> j = jourHeure(dateValeur);
    return j ? QDateTime(j->date, j->heure) : QDateTime();
}

QTime heureDe(double dateValeur)
{
    const std::optional<JourHeure> j = jourHeure(dateValeur);
    return j ? j->heure : QTime();
}

QString texteDateCourte(double dateValeur)
{
    const std::optional<JourHeure> j = jourHeure(dateValeur);
    // The user's order and separators, but the digits 0-9 that the boxes
    // take and the files hold, whatever the locale's own digits.
    return j ? QLocale::c().toString(j->date, motifDateCourte()) : QString();
}

int anneeDe(double dateValeur)
{
    const std::optional<JourHeure> j = jourHeure(dateValeur);
    return j ? j->date.year() : 0;
}

namespace {

// Reads a date text from its start, blanks allowed before each part.
struct Lecteur
{
    const QString& t;
    qsizetype position = 0;

    void blancs()
    {
        while (position < t.size() && t[position].isSpace())
            ++position;
    }

    // One to `plus` digits 0-9.
    bool nombre(QString& chiffres, qsizetype plus)
    {
        blancs();
        const qsizetype debut = position;
        while (position < t.size() && t[position] >= u'0' && t[position] <= u'9')
            ++position;
        chiffres = t.mid(debut, position - debut);
        return !chiffres.isEmpty() && chiffres.size() <= plus;
    }

    // The pattern's text `attendu`, its blanks optional, blanks allowed
    // before each of its other characters; the position is kept when it is
    // not there. A text of blanks alone is there when `separe` is false or a
    // blank or nothing but a number follows.
    bool texte(const QString& attendu, bool separe = false)
    {
        qsizetype p = position;
        bool lu = false;
        for (const QChar c : attendu) {
            if (c.isSpace())
                continue;
            while (p < t.size() && t[p].isSpace())
                ++p;
            if (p >= t.size() || t[p].toCaseFolded() != c.toCaseFolded())
                return false;
            ++p;
            lu = true;
        }
        if (!lu && separe && p < t.size() && !t[p].isSpace())
            return false;
        position = p;
        return true;
    }
};

}  // namespace

std::optional<double> lireDateCourte(const QString& texte, int anneeProche)
{
    const PartiesDate parties = partiesDateCourte();
    const QString t = texteSaisi(texte);
    Lecteur l{t};
    QString nombres[3];
    l.texte(parties.textes[0]);
    if (!l.nombre(nombres[0], 4))
        return std::nullopt;
    // Between the numbers, the pattern's own texts, or else any one
    // separator typed twice ("16/12/2026" under German settings too).
    const qsizetype apresPremier = l.position;
    bool propres = true;
    for (int i = 1; i < 3 && propres; ++i)
        propres = l.texte(parties.textes[i], true) && l.nombre(nombres[i], 4);
    QChar separateur;
    if (!propres) {
        l.position = apresPremier;
        l.blancs();
        separateur = l.position < t.size() ? t[l.position] : QChar();
        if (!(separateur == u'/' || separateur == u'.' || separateur == u'-'))
            return std::nullopt;
        for (int i = 1; i < 3; ++i)
            if (!l.texte(QString(separateur), true) || !l.nombre(nombres[i], 4))
                return std::nullopt;
    }
    const qsizetype apresAnnee = l.position;
    l.texte(parties.textes[3]);
    if (l.position == apresAnnee && !separateur.isNull())
        l.texte(QString(separateur));

    QTime heure(0, 0);
    const qsizetype avantHeure = l.position;
    l.blancs();
    if (l.position < t.size()) {
        QString h, m, sec;
        if (l.position == avantHeure || !l.nombre(h, 2) || !l.texte(QStringLiteral(":"), true) || !l.nombre(m, 2))
            return std::nullopt;
        if (l.texte(QStringLiteral(":"), true) && !l.nombre(sec, 2))
            return std::nullopt;
        heure = QTime(h.toInt(), m.toInt(), sec.isEmpty() ? 0 : sec.toInt());
        l.blancs();
        if (l.position < t.size() || !heure.isValid())
            return std::nullopt;
    }

    const auto champ = [&](char16_t lettre) -> const QString& {
        return nombres[std::find(parties.champs.begin(), parties.champs.end(), lettre) - parties.champs.begin()];
    };
    const QString& texteAnnee = champ(u'y');
    if (champ(u'd').size() > 2 || champ(u'M').size() > 2 || texteAnnee.size() == 3)
        return std::nullopt;
    const QDate date(anneeComplete(texteAnnee, anneeProche), champ(u'M').toInt(), champ(u'd').toInt());
    if (!date.isValid())
        return std::nullopt;
    return valeur(date, heure);
}
