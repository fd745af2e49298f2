#pragma once
// The program clock, the nautical time zones and the time key of the logbook
// and of dead reckoning.
//
// A zone number n runs from -12 to +12 with UT = zone time + n hours; the
// letters A..M (no J) carry negative numbers, N..Y positive ones, Z is 0.
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

// Clock state, set at start-up from the settings file and by the program
// clock dialog; only read here.
extern qint16 fuseauCourant;         // current zone number, -12..12
extern QString lettreFuseauCourant;  // its letter as the zone lists show it ("Z", "A"...), no blank
extern qint16 fuseauPrecedent;       // zone last chosen in the program clock dialog
extern double correctionHorloge;     // days: program clock minus the computer's UTC clock

// Now by the program clock, a date value (days from 1899-12-30, local zone time
// of fuseauCourant): the computer's UTC date and time of day, read together
// once, plus correctionHorloge, cut to the program clock's whole second. Built
// on UTC so that neither a summer-time change nor a new zone of the computer
// moves the ship's time.
double heureBord();
// The same reading to the millisecond, for setting the clock on a signal.
double heureBordExacte();

// A correction to the whole millisecond, the program clock's step.
double correctionAuMillieme(double jours);

// The computer's offset from UTC now, in seconds (3600 for Paris in winter,
// -12600 for St John's): a correction of its local clock plus this offset is
// one of its UTC clock.
qint32 decalageUTCSysteme();

// A date typed in a field or held in a list, in the user's short date form; a
// year of one or two digits is the one nearest the program clock's year.
std::optional<double> lireDate(const QString& texte);

// One entry of every zone selector: its text and its item data.
struct EntreeFuseau
{
    QString lettre;
    qint16 numero;
};

// The 25 entries in list order: Z, A..I, K..M (numbers 0, -1..-12), N..Y (1..12).
const std::array<EntreeFuseau, 25>& listeFuseaux();

// List position of fuseauCourant: -n for n <= 0, n + 12 above. A number outside
// -12..12 counts as zone 0.
qint16 indexFuseau();

// A blank and the zone's letter (" Z", " A"); " Z" for a number outside -12..12.
QString lettreFuseau(qint16 numero);

// A zone number as read from a text (the settings file): nothing when the text
// holds no number, or one that is not a whole number from -12 to 12.
std::optional<qint16> lireNumeroFuseau(const QString& texte);

// The computer's offset from UTC in seconds as read from a text (the settings
// file): nothing unless a whole number within 18 hours.
std::optional<qint32> lireDecalageUTC(const QString& texte);

// Time key: whole minutes from 1998-01-01 00:00 UT, negative before.
//   date:    date value; only its calendar day counts, so heureBord() may be passed.
//   heure:   text ending with "hhmm" and two more characters (" Z"), as the
//            logbook's time field; the letter is not read.
//   fuseau:  the zone number of that time.
// The UT hour may fall below 0 or reach 24 and more: it carries into the day.
qint32 minutesDepuis1998(double date, const QString& heure, qint16 fuseau);
// The date value of a time key, read in the zone `fuseau` (zone time).
double dateDepuis1998(qint32 cle, qint16 fuseau);
