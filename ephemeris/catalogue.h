#pragma once
// The star catalogue "catalogue.txt" of the program folder: one star a line in
// fixed columns, Windows-1252 text; a line may hold its record in double quotes.
// Line k is star 9 + k whatever the other lines hold: the lists of sights and
// the sky view know a star by that number.
#include "ephemeris/astres.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

inline constexpr int NOMBRE_ETOILES = NOMBRE_ASTRES - PREMIERE_ETOILE;  // 210
inline constexpr int LARGEUR_LIGNE_CATALOGUE = 86;

// The record of one line, without its line end: leading blanks skipped, and,
// when it opens with a double quote, up to the closing one on the same line,
// which only blanks may follow. Nothing, with the reason, for a line that a
// comma or a quote cuts: "virgule en colonne 85", "guillemet en colonne 1 sans
// guillemet fermant", "texte en colonne 90 après le guillemet fermant". Two
// records on one line are refused too: each would take the next line's star.
std::optional<QString> enregistrementCatalogue(QStringView ligne, QString* raison = nullptr);

// One star from a line's record taken as 86 columns: rang, constellation, nom,
// ecliptic longitude and latitude of J2000 and magnitude; every other field
// empty. A field without a number reads 0. Nothing, with the reason, when a
// number lies outside what it means: a longitude of 0 to 360, a latitude of
// -90 to 90, a magnitude of -30 to 30.
std::optional<Astre> etoileCatalogue(const QString& enregistrement, QString* raison = nullptr);

// The stars of a catalogue text, one a line, at most 210, in line order. A
// line refused gives an empty entry, as a missing one, and its line in
// `refus`: "ligne 5 (Arcturus) : longitude 1e9 hors de 0 à 360".
std::vector<Astre> lireCatalogue(const QString& texte, QStringList* refus = nullptr);

// The name a body of the solar system takes, from its English one ("Sun").
using NommerCorps = QString (*)(const QString& nomAnglais);

// Loads the catalogue into entries 10 to 219, names bodies 1 to 9 through
// `nommer` and sets their radii. A UTF-8 byte-order mark at the start of the
// file is passed over. A missing or unreadable file shows its
// message and leaves the star entries empty; the rest is done all the same.
// Lines refused are named in one message, each by its number.
void chargerCatalogue(NommerCorps nommer);
