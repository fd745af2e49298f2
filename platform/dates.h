#pragma once
// Date values: a plain count of days from 1899-12-30 00:00, on both sides of
// it: the calendar day is the value's floor, the time of day what lies above
// (2000-01-01 12:00 is 36526.5, 1899-12-29 06:00 is -0.75).
#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

double versDateValeur(const QDateTime& instant);   // local wall time, no zone shift
QDateTime depuisDateValeur(double dateValeur);     // to the nearest millisecond, no drift
QTime heureDe(double dateValeur);                  // its time of day alone, likewise

// The user's short date pattern (QLocale's form), its year widened to four
// digits: "dd/MM/yyyy", "dd.MM.yyyy", "yyyy. MM. dd.", "d.MM.yyyy 'г'.".
QString motifDateCourte();

// That pattern taken apart: the letters of its three numbers in order ('d',
// 'M', 'y') and the texts before, between and after them, quotes gone and no
// invisible mark ("", ".", ".", " г." for Bulgarian settings).
struct PartiesDate
{
    std::array<char16_t, 3> champs{u'd', u'M', u'y'};
    std::array<QString, 4> textes{QString(), QStringLiteral("/"), QStringLiteral("/"), QString()};
};
PartiesDate partiesDateCourte();

// Date text in the user's short date form (QLocale()), always with a four-digit year.
QString texteDateCourte(double dateValeur);
// Reads a date text in that form, day, month and year in the user's order,
// between the pattern's own texts or any one separator ("/", ".", "-") used
// twice, blanks anywhere between the parts; its closing text (" г.") may be
// left out. A year of one or two digits is the one nearest to anneeProche
// (within 50 years; the earlier one at exactly 50), and a time "h:m" or
// "h:m:s" may follow after a blank (" 9: 5: 7" too). Digits of any script
// and invisible marks are read as texteSaisi takes them. Nothing when the
// text is not a date.
std::optional<double> lireDateCourte(const QString& texte, int anneeProche);

// The calendar year of a date value (0 for a value that is no date).
int anneeDe(double dateValeur);
