#pragma once
// Numbers as the program reads and writes them in texts.
#include <QString>
#include <QStringView>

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

// A fixed pattern of '0' digits with an optional '.', as "00", "000", "0.00",
// "00.00": at least that many whole digits, exactly that many decimals,
// halves rounded away from zero, a leading '-' when negative (and not zero
// once rounded).
QString formatMotif(double valeur, QStringView motif, Separateur separateur = Separateur::Point);

// Whole number by rounding halves to even (2.5 -> 2, 3.5 -> 4).
double arrondiPair(double valeur);

// Shortest text of a double to 15 significant digits ("0.1", "-2.5E-05" style is
// not used: plain decimal or exponent as the value needs), with the separator chosen.
QString texteNombre15(double valeur, Separateur separateur = Separateur::Point);
