#include "navigation/nouvelleHeure.h"

#include "ephemeris/temps.h"
#include "platform/dates.h"
#include "series/constantes.h"

#include <QRegularExpression>
#include <cmath>

namespace {
constexpr qint64 secondesParJour = static_cast<qint64>(SECONDES_PAR_JOUR);

// Rounded toward minus infinity: a date before the epoch counts back.
qint64 divBas(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

qint64 resteBas(qint64 a, qint64 b)
{
    return a - divBas(a, b) * b;
}
} // namespace

qint64 secondesEntieres(double dateValeur)
{
    // A hair above the cut, so that 10:20:37 stored as 10:20:36.9999999 shows 37.
    return static_cast<qint64>(std::floor(dateValeur * secondesParJour + 1e-4));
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
    return std::floor(*jour) + *fraction;
}

double NouvelleHeure::valeur(double horloge) const
{
    return horloge + static_cast<double>(decalage_) / secondesParJour;
}

QString NouvelleHeure::texteDate(double horloge) const
{
    const qint64 s = secondesEntieres(horloge) + decalage_;
    return texteDateCourte(static_cast<double>(divBas(s, secondesParJour)));
}

QString NouvelleHeure::texteHeureBoite(double horloge) const
{
    return texteHeure(static_cast<double>(secondesEntieres(horloge) + decalage_) / secondesParJour);
}

int NouvelleHeure::secondesAffichees(double horloge) const
{
    return static_cast<int>(resteBas(secondesEntieres(horloge) + decalage_, 60));
}

void NouvelleHeure::depuisSaisie(double saisie, double horloge)
{
    decalage_ = secondesEntieres(saisie) - secondesEntieres(horloge);
}

void NouvelleHeure::egaliserSecondes(double horloge)
{
    decalage_ += resteBas(secondesEntieres(horloge), 60) - secondesAffichees(horloge);
}

void NouvelleHeure::secondesAZero(double horloge)
{
    decalage_ -= secondesAffichees(horloge);
}

void NouvelleHeure::changerFuseau(qint16 ancien, qint16 nouveau)
{
    decalage_ += static_cast<qint64>(ancien - nouveau) * 3600;
}
