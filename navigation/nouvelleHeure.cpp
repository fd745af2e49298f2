/*
 * Keeps a time typed into a dialog running with the computer clock. NouvelleHeure stores the gap
 * in seconds between the shown time and the clock. Once a time is typed, it also holds the typed
 * minute: the seconds go on with the clock while the minute stays put, until egaliserSecondes or
 * secondesAZero releases it. Every method takes the clock as a date value and works in whole
 * seconds since the date epoch, cut by secondesEntieres with a small margin. A zone change moves
 * either the shown time (changerFuseau) or only the reference used to place a typed time on a day
 * (garderHeure).
 */
#include "navigation/nouvelleHeure.h"

#include "ephemeris/temps.h"
#include "platform/dates.h"
#include "series/constantes.h"

#include <QRegularExpression>
#include <cmath>

namespace {
constexpr qint64 secondesParJour = static_cast<qint64>(SECONDES_PAR_JOUR);
// A hair above the cut, so that 10:20:37 stored as 10:20:36.9999999 shows 37.
constexpr double FLOU_SECONDES = 1e-4;

// Rounded toward minus infinity: a date before the epoch counts back.
qint64 divBas(qint64 a, qint64 b)
{
    // E.g. divBas(−1, 86400) is −1 where / gives 0, so resteBas(−1, 86400) is 86399: one second
    // before the epoch reads 23:59:59 of the day before.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

qint64 resteBas(qint64 a, qint64 b)
{
    return a - divBas(a, b) * b;
}
} // namespace

qint64 secondesEntieres(double dateValeur)
{
    return static_cast<qint64>(std::floor(dateValeur * secondesParJour + FLOU_SECONDES));
}

QString texteHeure(double dateValeur)
{
    const qint64 s = resteBas(secondesEntieres(dateValeur), secondesParJour);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

std::optional<double> lireHeure(const QString& texte)
{
    // Hours and minutes are required and seconds optional, one or two digits each, with blanks
    // only around. E.g. "9:05" gives 32700 / 86400 of a day.
    static const QRegularExpression forme(QStringLiteral("^\\s*(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*$"));
    const QRegularExpressionMatch m = forme.match(texte);
    if (!m.hasMatch())
        return std::nullopt;
    const int h = m.captured(1).toInt();
    const int n = m.captured(2).toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    if (h > 23 || n > 59 || s > 59)
        return std::nullopt;
    return (h * 3600 + n * 60 + s) / static_cast<double>(secondesParJour);
}

std::optional<double> lireDateHeure(const QString& date, const QString& heure)
{
    const std::optional<double> jour = lireDate(date);
    const std::optional<double> fraction = lireHeure(heure);
    if (!jour || !fraction)
        return std::nullopt;
    // Any time of day held by the date value is dropped.
    return std::floor(*jour) + *fraction;
}

double NouvelleHeure::secondes(double horloge) const
{
    // The clock's seconds since the epoch, plus the offset decalage_.
    const double courant = horloge * SECONDES_PAR_JOUR + decalage_;
    if (!minuteTenue_)
        return courant;
    // The seconds run within the typed minute, cut as they are shown.
    const double s = courant + FLOU_SECONDES;
    // E.g. a minute held at 10:20:00 and a running time of 10:21:05 give 10:20:05: the seconds
    // wrap from 59 to 0 without the minute moving. The margin is added before the modulo and taken
    // off after it, so the wrap falls where the cut in secondesAffichees does.
    return static_cast<double>(*minuteTenue_) + (s - 60 * std::floor(s / 60)) - FLOU_SECONDES;
}

qint64 NouvelleHeure::secondesAffichees(double horloge) const
{
    return static_cast<qint64>(std::floor(secondes(horloge) + FLOU_SECONDES));
}

qint64 NouvelleHeure::minuteAffichee(double horloge) const
{
    const qint64 s = secondesAffichees(horloge);
    return s - resteBas(s, 60);
}

double NouvelleHeure::valeur(double horloge) const
{
    return secondes(horloge) / SECONDES_PAR_JOUR;
}

double NouvelleHeure::avance(double horloge) const
{
    if (!minuteTenue_)
        return decalage_ / SECONDES_PAR_JOUR;
    // With a held minute, the gap changes each time the seconds wrap, so it is measured at this
    // instant.
    return (secondes(horloge) - horloge * SECONDES_PAR_JOUR) / SECONDES_PAR_JOUR;
}

QString NouvelleHeure::texteDate(double horloge) const
{
    return texteDateCourte(static_cast<double>(divBas(secondesAffichees(horloge), secondesParJour)));
}

QString NouvelleHeure::texteHeureBoite(double horloge) const
{
    return texteHeure(static_cast<double>(secondesAffichees(horloge)) / secondesParJour);
}

void NouvelleHeure::depuisSaisie(double saisie, double horloge)
{
    const qint64 s = secondesEntieres(saisie);
    // Whole seconds on both sides keep the clock's fraction of a second, so the box shows exactly
    // the typed second and then ticks with the clock.
    decalage_ = static_cast<double>(s - secondesEntieres(horloge));
    // The typed minute is held. dateChoisie_ is cleared here, so a caller that sets it must do so
    // afterwards.
    minuteTenue_ = s - resteBas(s, 60);
    dateChoisie_ = false;
}

qint64 NouvelleHeure::joursVersHorloge(qint64 heure, double horloge) const
{
    // The reference is the clock moved by every zone change. E.g. a typed 23:59:00 with the
    // reference at 00:01:00 of day N gives (N − 1) × 86400 + 120 + 43200, floored to N − 1 days:
    // two minutes before.
    const qint64 reference = secondesEntieres(horloge) + decalageFuseau_;
    // A tie forwards: a signal is awaited.
    return divBas(reference - heure + secondesParJour / 2, secondesParJour);
}

void NouvelleHeure::decaler(qint64 secondes)
{
    // The held minute moves too, so a shift of whole minutes changes the shown minute, not only
    // the seconds.
    decalage_ += static_cast<double>(secondes);
    if (minuteTenue_)
        *minuteTenue_ += secondes;
}

void NouvelleHeure::depuisHeureSaisie(double saisie, double horloge)
{
    const qint64 tapee = secondesEntieres(saisie);
    const qint64 jours = joursVersHorloge(tapee, horloge);
    // dateChoisie_ is set after depuisSaisie, which clears it.
    depuisSaisie(static_cast<double>(tapee + jours * secondesParJour) / secondesParJour, horloge);
    dateChoisie_ = true;
}

void NouvelleHeure::depuisDateSaisie(double jour, double horloge)
{
    // The time box, left alone while the date was typed, may show a time
    // seconds old: the time the dialog holds is the one kept.
    const qint64 affiche = divBas(secondesAffichees(horloge), secondesParJour);
    decaler((static_cast<qint64>(std::floor(jour)) - affiche) * secondesParJour);
    dateChoisie_ = false;
}

void NouvelleHeure::egaliserSecondes(double horloge)
{
    // E.g. a clock at 10:20:37 and a shown minute of 14:05 leave an offset of 3 h 45 min: the box
    // shows 14:05:37 and runs freely.
    const qint64 minuteHorloge = secondesEntieres(horloge) - resteBas(secondesEntieres(horloge), 60);
    decalage_ = static_cast<double>(minuteAffichee(horloge) - minuteHorloge);
    minuteTenue_.reset();
}

void NouvelleHeure::secondesAZero(double horloge)
{
    qint64 minute = minuteAffichee(horloge);
    // A minute nobody typed is the nearest: a computer a fraction of a second
    // slow shows 59 s on the signal.
    if (!minuteTenue_ && secondesAffichees(horloge) - minute >= 30)
        minute += 60;
    // To the instant of the press, not to its whole second: "00" is pressed on a signal.
    decalage_ = static_cast<double>(minute) - horloge * SECONDES_PAR_JOUR;
    // The offset is set before the release: the seconds now run from 00 at the press, with the
    // clock.
    minuteTenue_.reset();
}

void NouvelleHeure::changerFuseau(qint16 ancien, qint16 nouveau)
{
    // From zone 2 to zone 5 this is −3 h. The shown time moves with the reference, so a typed time
    // keeps its day.
    const qint64 heures = static_cast<qint64>(ancien - nouveau) * 3600;
    decalageFuseau_ += heures;
    decaler(heures);
}

void NouvelleHeure::garderHeure(qint16 ancien, qint16 nouveau, double horloge)
{
    decalageFuseau_ += static_cast<qint64>(ancien - nouveau) * 3600;
    // Only a time typed without a date is moved, by whole days, back to the day nearest the new
    // reference; a typed date or a free-running time stays where it is.
    if (minuteTenue_ && dateChoisie_)
        decaler(joursVersHorloge(secondesAffichees(horloge), horloge) * secondesParJour);
}
