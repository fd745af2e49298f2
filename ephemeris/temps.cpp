#include "ephemeris/temps.h"

#include "platform/dates.h"
#include "platform/nombres.h"
#include "platform/services.h"
#include "series/constantes.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <limits>

qint16 fuseauCourant = 0;
QString lettreFuseauCourant;
qint16 fuseauPrecedent = 0;
double correctionHorloge = 0.0;

namespace {

constexpr double DATE_VALEUR_1998 = 35796.0;   // 1998-01-01 as a date value
constexpr qint64 DATE_VALEUR_1970 = 25569;     // 1970-01-01, start of the system's count
constexpr qint64 SECONDES_JOUR = qint64(SECONDES_PAR_JOUR);
constexpr double MINUTES_PAR_JOUR = 1440.0;

// Quotient rounded down: instants before 1970 count back from there.
qint64 quotientBas(qint64 a, qint64 b)
{
    return a / b - (a % b < 0 ? 1 : 0);
}

// Zones reach 14 hours from UTC; more is no computer's offset.
constexpr qint32 DECALAGE_UTC_MAXIMAL = 18 * 3600;

// A whole number from minimum to maximum read from a text; nothing otherwise.
template <class T>
std::optional<T> entierLu(const QString& texte, T minimum, T maximum)
{
    bool trouve = false;
    const double valeur = lireNombre(texte, &trouve);
    if (!trouve || valeur != std::floor(valeur))
        return std::nullopt;
    return versEntier<T>(valeur, minimum, maximum);
}

bool fuseauExiste(int numero)
{
    return numero >= -12 && numero <= 12;
}

constexpr double MS_PAR_JOUR = SECONDES_PAR_JOUR * 1000.0;

// The program clock, ms from 1970-01-01 00:00 of its zone: one reading of the
// computer's clock for date and time, as two could straddle midnight.
qint64 millisecondesBord()
{
    // The settings and the dialog keep the correction within ten thousand
    // years; past that (or NaN) it would overflow the count, so it counts 0.
    const double correction = correctionHorloge * MS_PAR_JOUR;
    const qint64 ms = std::fabs(correction) < 1e15 ? std::llround(correction) : 0;
    return serviceHorloge().maintenant().toMSecsSinceEpoch() + ms;
}

double dateValeurMs(qint64 ms)
{
    const qint64 jours = quotientBas(ms, SECONDES_JOUR * 1000);
    return double(DATE_VALEUR_1970 + jours) + double(ms - jours * SECONDES_JOUR * 1000) / MS_PAR_JOUR;
}

} // namespace

double heureBord()
{
    // Cut on the program clock's own second: a correction's fraction moves
    // the instant its seconds turn.
    const qint64 ms = millisecondesBord();
    return dateValeurMs(quotientBas(ms, 1000) * 1000);
}

double heureBordExacte()
{
    return dateValeurMs(millisecondesBord());
}

double correctionAuMillieme(double jours)
{
    return std::round(jours * MS_PAR_JOUR) / MS_PAR_JOUR;
}

qint32 decalageUTCSysteme()
{
    return serviceHorloge().maintenant().toLocalTime().offsetFromUtc();
}

std::optional<double> lireDate(const QString& texte)
{
    return lireDateCourte(texte, anneeDe(heureBord()));
}

const std::array<EntreeFuseau, 25>& listeFuseaux()
{
    static const std::array<EntreeFuseau, 25> liste = [] {
        std::array<EntreeFuseau, 25> l;
        for (int position = 0; position < 25; ++position) {
            const qint16 numero = qint16(position <= 12 ? -position : position - 12);
            l[position] = {lettreFuseau(numero).mid(1), numero};
        }
        return l;
    }();
    return liste;
}

qint16 indexFuseau()
{
    const int n = fuseauExiste(fuseauCourant) ? fuseauCourant : 0;
    return qint16(n <= 0 ? -n : n + 12);
}

QString lettreFuseau(qint16 numero)
{
    char16_t lettre = u'Z';
    if (numero < 0 && numero > -10)
        lettre = char16_t(64 - numero);   // A..I
    else if (numero > -13 && numero < -9)
        lettre = char16_t(65 - numero);   // K..M: there is no J
    else if (numero > 0 && numero <= 12)
        lettre = char16_t(77 + numero);   // N..Y
    return QString(u' ') + QChar(lettre);
}

std::optional<qint16> lireNumeroFuseau(const QString& texte)
{
    return entierLu<qint16>(texte, -12, 12);
}

std::optional<qint32> lireDecalageUTC(const QString& texte)
{
    return entierLu<qint32>(texte, -DECALAGE_UTC_MAXIMAL, DECALAGE_UTC_MAXIMAL);
}

qint32 minutesDepuis1998(double date, const QString& heure, qint16 fuseau)
{
    const QString hhmm = heure.right(6);
    const double h = lireNombre(QStringView(hhmm).mid(0, 2));
    const double m = arrondiPair(lireNombre(QStringView(hhmm).mid(2, 2)));
    const double jours = std::floor(date) - DATE_VALEUR_1998;
    const double cle = arrondiPair(MINUTES_PAR_JOUR * jours + 60.0 * (h + fuseau) + m);
    // Dates the program meets stay far inside; the bounds only keep the cast
    // defined, and a date that is none (NaN, refused by every reader) gives 0.
    if (std::isnan(cle))
        return 0;
    constexpr double plusPetite = std::numeric_limits<qint32>::min();
    constexpr double plusGrande = std::numeric_limits<qint32>::max();
    return qint32(std::clamp(cle, plusPetite, plusGrande));
}

double dateDepuis1998(qint32 cle, qint16 fuseau)
{
    return DATE_VALEUR_1998 + (double(cle) - 60.0 * fuseau) / MINUTES_PAR_JOUR;
}
