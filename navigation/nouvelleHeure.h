#pragma once
// The date and time being entered in the program clock dialog, kept as the
// program clock plus a whole number of seconds: left alone it advances with
// the clock, and confirming it untouched leaves the clock correction as it was.
#include <QString>
#include <QtGlobal>
#include <optional>

// A date value cut to its whole second, as the dialog shows it.
qint64 secondesEntieres(double dateValeur);

// "hh:nn:ss" of a date value, and the fraction of a day of such a text.
QString texteHeure(double dateValeur);
std::optional<double> lireHeure(const QString& texte);

// Date value of a date box and a time box; nothing when either is not valid.
std::optional<double> lireDateHeure(const QString& date, const QString& heure);

class NouvelleHeure
{
public:
    qint64 decalage() const { return decalage_; }   // seconds ahead of the clock
    double valeur(double horloge) const;

    // Texts of the date box and the time box for the clock reading given.
    QString texteDate(double horloge) const;
    QString texteHeureBoite(double horloge) const;

    // Takes what the navigator typed as the new time at that clock reading.
    void depuisSaisie(double saisie, double horloge);
    // "=": the seconds become the clock's, hours and minutes stay.
    void egaliserSecondes(double horloge);
    // "00": the seconds restart at 00 now, hours and minutes stay.
    void secondesAZero(double horloge);
    // The same instant told in another zone (UT = zone time + zone number hours).
    void changerFuseau(qint16 ancien, qint16 nouveau);

private:
    int secondesAffichees(double horloge) const;
    qint64 decalage_ = 0;
};
