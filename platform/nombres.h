#pragma once
// Numbers as the program reads and writes them in texts.
#include <QString>
#include <QStringView>

#include <cmath>
#include <concepts>
#include <limits>
#include <optional>

// Which decimal separator a written number uses.
enum class Separateur {
    Point,       // texts read back as numbers (minutes boxes, settings)
    Utilisateur  // display: the decimal point of QLocale()
};

// The one reading rule of every number text: blanks are skipped wherever they
// stand, then an optional sign, digits with at most one "." and an optional
// exponent; reading stops at the first character that cannot continue the
// number. A text without a number reads 0. A comma is no decimal point.
// `trouve`, when given, tells whether any digit was read.
double lireNombre(QStringView texte, bool* trouve = nullptr);

// A character typed into a date or number box as the box keeps it: a decimal
// digit of any script as its digit 0-9 ("۲" is "2"); an invisible format mark
// (the direction marks some desktops put around a date's separators, joiners,
// a byte order mark) as 0, no character at all. Any other comes back unchanged.
char16_t caractereSaisi(char16_t code);
// A typed or pasted text so, character by character.
QString texteSaisi(QStringView texte);

// A fixed pattern of '0' digits with an optional '.', as "00", "000", "0.00",
// "00.00": at least that many whole digits, exactly that many decimals,
// halves rounded away from zero, a leading '-' when negative (and not zero
// once rounded). Rounding works on the value to 15 significant digits, as
// displayed: 2.675 gives "2.68" with "0.00".
QString formatMotif(double valeur, QStringView motif, Separateur separateur = Separateur::Point);

// Whole number by rounding halves to even (2.5 -> 2, 3.5 -> 4).
double arrondiPair(double valeur);

// The general text of a double: shortest form with at most 15 significant
// digits, plain decimal from 1E-04 up to below 1E+15 ("0.1", "-2.5",
// "123456789012345"), an exponent outside ("1E-05", "-2.5E+20").
QString texteNombre15(double valeur, Separateur separateur = Separateur::Point);

// A number read from a file or a field as an integer of type T, cut toward
// zero as a cast would: nothing for NaN, the infinities and every value whose
// whole part lies outside [plusPetit, plusGrand], by default T's own range,
// outside which the cast is undefined. Given bounds stay within +-2^53, exact
// as doubles. A caller treats nothing as an unreadable value.
template <std::integral T>
std::optional<T> versEntier(double valeur, T plusPetit = std::numeric_limits<T>::min(),
                            T plusGrand = std::numeric_limits<T>::max())
{
    // T's maximum plus one: a power of two, exact as a double even for 64 bits,
    // where the maximum itself is not.
    constexpr double auDelaDeT = 2.0 * double(std::numeric_limits<T>::max() / 2 + 1);
    const double entier = std::trunc(valeur);
    const bool sousLeMaximum =
        plusGrand == std::numeric_limits<T>::max() ? entier < auDelaDeT : entier <= double(plusGrand);
    if (!(entier >= double(plusPetit) && sousLeMaximum))
        return std::nullopt;
    return static_cast<T>(entier);
}
