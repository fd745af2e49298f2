#pragma once
// The date and time being entered in the program clock dialog. Left alone it
// is the program clock plus a number of seconds, advancing with it, so that
// confirming it untouched leaves the clock correction as it was. A typed time
// holds its hours and minutes, its seconds ticking, until "00" or "=" starts
// it: the time of a coming signal waits for the signal. A time nobody typed
// runs on, whatever date is typed over it.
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
    // The new time at that clock reading, a date value.
    double valeur(double horloge) const;
    // Days to add to the clock correction for the program clock to read the
    // new time now: exactly 0 when nothing was touched.
    double avance(double horloge) const;

    // Texts of the date box and the time box for the clock reading given.
    QString texteDate(double horloge) const;
    QString texteHeureBoite(double horloge) const;

    // Takes what the navigator typed as the new time at that clock reading:
    // its hours and minutes hold, its seconds tick on from those typed.
    void depuisSaisie(double saisie, double horloge);
    // The same for a time typed under the date the dialog wrote: it goes on
    // the date that puts it nearest the clock told in the boxes' zone (within
    // 12 hours), so 00:00:00 typed at 23:58 waits for the coming midnight.
    void depuisHeureSaisie(double saisie, double horloge);
    // A date typed over the time the boxes show: that time goes on the date
    // typed, running or held as it was, to the fraction of a second.
    void depuisDateSaisie(double jour, double horloge);
    // "=": the seconds become the clock's, hours and minutes stay; then the
    // whole time runs.
    void egaliserSecondes(double horloge);
    // "00": the seconds are 00 at this instant; then the whole time runs. A
    // typed minute stays; any other goes to the nearest whole minute, as a
    // watch's seconds reset does (30 s and more carry to the next).
    void secondesAZero(double horloge);
    // The same instant told in another zone (UT = zone time + zone number hours).
    void changerFuseau(qint16 ancien, qint16 nouveau);
    // The same time, now of another zone: a typed time whose date the dialog
    // chose goes again on the date nearest the clock told in that zone.
    void garderHeure(qint16 ancien, qint16 nouveau, double horloge);

private:
    double secondes(double horloge) const;  // the new time, seconds since the dates' origin
    qint64 secondesAffichees(double horloge) const;
    qint64 minuteAffichee(double horloge) const;
    // Whole days to add to a time for it to lie nearest the clock in the boxes' zone.
    qint64 joursVersHorloge(qint64 heure, double horloge) const;
    void decaler(qint64 secondes);

    double decalage_ = 0;                 // seconds ahead of the clock
    std::optional<qint64> minuteTenue_;  // a typed minute waiting for its signal
    bool dateChoisie_ = false;           // its date is the nearest, not one typed
    qint64 decalageFuseau_ = 0;          // seconds from the clock's zone to the boxes'
};
