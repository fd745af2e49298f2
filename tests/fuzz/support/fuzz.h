#pragma once
// What every fuzz target shares: a headless application with the locale of the
// tests, a fixed program clock, message boxes that answer at once, and ways to
// take the input apart.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

// Once per process, before the first input; the catalogue is loaded from the
// program's own data folder.
void preparerFuzz();

QByteArray octetsEntree(const uint8_t* donnees, size_t taille);

// The input as the program reads a file: Windows-1252 text.
QString texteEntree(const uint8_t* donnees, size_t taille);

// The text cut into at most `nombre` fields at each `separateur` (the last
// field keeps the rest), padded with empty fields to `nombre`.
QStringList champsEntree(const QString& texte, QChar separateur, int nombre);

// The input written whole to a file of a private folder (in memory where the
// system has one, so that a save costs little); its path.
QString fichierEntree(const QByteArray& octets, const QString& nom);

// A property that must hold: reports what failed and aborts, so that the
// fuzzer keeps the input.
void verifier(bool condition, const char* propriete);
