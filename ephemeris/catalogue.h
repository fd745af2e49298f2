#pragma once
// The star catalogue "catalogue.txt" of the program folder: one star a line in
// fixed columns, Windows-1252 text, read item by item as comma-separated text.
#include "ephemeris/astres.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

inline constexpr int NOMBRE_ETOILES = NOMBRE_ASTRES - PREMIERE_ETOILE;  // 210
inline constexpr int LARGEUR_LIGNE_CATALOGUE = 86;

// The comma-separated items of a text, at most `maximum`: leading blanks
// skipped, each running to the next comma or line end, or, when it opens with a
// double quote, to the closing one. An empty line is an empty item.
QStringList itemsCatalogue(const QString& texte, int maximum);

// One star from an item taken as 86 columns: rang, constellation, nom,
// ecliptic longitude and latitude of J2000 and magnitude; every other field
// empty. A field without a number reads 0. Nothing, with the reason, when a
// number lies outside what it means: a longitude of 0 to 360, a latitude of
// -90 to 90, a magnitude of -30 to 30.
std::optional<Astre> etoileCatalogue(const QString& item, QString* raison = nullptr);

// The stars of a catalogue text, at most 210, in line order. A line refused
// gives an empty entry, as a missing one, and its line in `refus`: "ligne 5
// (Arcturus) : longitude 1e9 hors de 0 à 360".
std::vector<Astre> lireCatalogue(const QString& texte, QStringList* refus = nullptr);

// The name a body of the solar system takes, from its English one ("Sun").
using NommerCorps = QString (*)(const QString& nomAnglais);

// Loads the catalogue into entries 10 to 219, names bodies 1 to 9 through
// `nommer` and sets their radii. A missing or unreadable file shows its
// message and leaves the star entries empty; the rest is done all the same.
// Lines out of range are named in one message.
void chargerCatalogue(NommerCorps nommer);
