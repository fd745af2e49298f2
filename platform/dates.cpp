#include "platform/dates.h"

#include "platform/nombres.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace {

constexpr qint64 msParJour = 86'400'000;

QDate origine()
{
    return QDate(1899, 12, 30);
}

// Direction marks that some locales (ar_EG) put around a date's separators:
// invisible in a box, they are no part of the date.
QString sansMarquesDeSens(QString texte)
{
    return texte.remove(QChar(0x200E)).remove(QChar(0x200F)).remove(QChar(0x061C));
}

}  // namespace

QString motifDateCourte()
{
    QString motif = sansMarquesDeSens(QLocale().dateFormat(QLocale::ShortFormat));
    // A month name (the C locale's "d MMM yyyy") could not be read back, nor
    // typed with the digit filters: such a locale gets day, month, year in digits.
    if (motif.contains(QStringLiteral("MMM")))
        return QStringLiteral("dd/MM/yyyy");
    static const QRegularExpression annee(QStringLiteral("y+"));
    return motif.replace(annee, QStringLiteral("yyyy"));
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
    const qint64 jours = origine().daysTo(date);
    const double fraction = double(heure.msecsSinceStartOfDay()) / msParJour;
    // Before the origin the time of day still counts forwards: -1.25 is 1899-12-29 06:00.
    return jours >= 0 ? jours + fraction : jours - fraction;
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
    const std::optional<qint64> jours = versEntier<qint64>(dateValeur, -joursMax, joursMax);
    if (!jours)
        return std::nullopt;
    qint64 ms = std::llround(std::fabs(dateValeur - double(*jours)) * msParJour);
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

std::optional<double> lireDateCourte(const QString& texte, int anneeProche)
{
    const QString motif = motifDateCourte();
    const qsizetype jour = motif.indexOf(u'd');
    const qsizetype mois = motif.indexOf(u'M');
    const qsizetype annee = motif.indexOf(u'y');
    if (jour < 0 || mois < 0 || annee < 0)
        return std::nullopt;

    // Three numbers in the order of the user's pattern, then an optional time
    // "h:m[:s]" whose numbers may carry blanks (" 9: 5: 7").
    static const QRegularExpression forme(QStringLiteral(
        R"(^\s*([0-9]{1,4})\s*([/.\-]|[^0-9\s:])\s*([0-9]{1,4})\s*\2\s*([0-9]{1,4})(?:\s*\2)?)"
        R"((?:\s+([0-9]{1,2})\s*:\s*([0-9]{1,2})(?:\s*:\s*([0-9]{1,2}))?)?\s*$)"));
    const QString lu = sansMarquesDeSens(texte);
    const auto m = forme.match(lu);
    if (!m.hasMatch()) {
        // A date as the program writes it, with any words of the pattern ("г.").
        const QDate date = QLocale::c().toDate(lu.trimmed(), motif);
        return date.isValid() ? std::optional<double>(valeur(date, QTime(0, 0))) : std::nullopt;
    }

    // A field's number is the capture of its rank in the pattern (groups 1, 3, 4).
    const auto champ = [&](qsizetype position) {
        const int rang = int(position > jour) + int(position > mois) + int(position > annee);
        return m.captured(rang == 0 ? 1 : rang + 2);
    };
    const QString texteAnnee = champ(annee);
    if (champ(jour).size() > 2 || champ(mois).size() > 2 || texteAnnee.size() == 3)
        return std::nullopt;
    const QDate date(anneeComplete(texteAnnee, anneeProche), champ(mois).toInt(), champ(jour).toInt());
    if (!date.isValid())
        return std::nullopt;

    QTime heure(0, 0);
    if (m.hasCaptured(5)) {
        heure = QTime(m.captured(5).toInt(), m.captured(6).toInt(), m.hasCaptured(7) ? m.captured(7).toInt() : 0);
        if (!heure.isValid())
            return std::nullopt;
    }
    return valeur(date, heure);
}
