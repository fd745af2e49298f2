#pragma once
// Logbook files (*.jou) and the working copy: no header, records of 38 bytes,
// little-endian, packed without gaps:
//   0  source     16-bit signed (0 keyed, 1 dead reckoning, 2 astro fix, 3 GPS)
//   2  latitude   IEEE double, degrees, North positive
//  10  longitude  IEEE double, degrees, West positive
//  18  date       IEEE double, days from 1899-12-30
//  26  heure      6 Windows-1252 characters, "hhmm Z": zone time and zone letter
//  32  fuseau     16-bit signed zone number (UT = zone time + fuseau hours)
//  34  cleTemps   32-bit signed, minutes from 1998-01-01 00:00 UT
// Records stand in the logbook's order, ascending time keys.
#include "platform/remplacerfichier.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

struct stat;

enum SourcePoint : qint16 { SourceSaisi = 0, SourceEstime = 1, SourceAstro = 2, SourceGPS = 3 };

struct TypePointJournal
{
    qint16 source = SourceSaisi;
    double latitude = 0;
    double longitude = 0;
    double date = 0;
    QString heure;  // "1405 E"
    qint16 fuseau = 0;
    qint32 cleTemps = 0;

    bool operator==(const TypePointJournal&) const = default;
};

inline constexpr int longueurPointJournal = 38;
// A point every ten minutes for nineteen years: more than any logbook holds.
// The reader refuses a longer file, so nothing makes one.
inline constexpr int nombreMaxPointsJournal = 1'000'000;

// A point with its time key: the date is taken to its day, the time text is
// the hour and minute on two digits, a blank and the zone's letter.
TypePointJournal pointJournal(qint16 source, double latitude, double longitude, double date, int heures,
                              int minutes, qint16 fuseau);

QByteArray ecrirePointJournal(const TypePointJournal& point);
QByteArray ecrireJournal(const QList<TypePointJournal>& points);

// Nothing, with the reason, when the bytes are not a logbook: a length that is
// not a whole number of records, or a record with a field out of range (source
// 0 to 3, latitude within ±90°, longitude within ±180°, a date of the years
// 100 to 9999, a time "hhmm" of 00:00 to 23:59 followed by a blank and the
// letter of its zone, a zone of -12 to 12).
std::optional<QList<TypePointJournal>> lireJournal(const QByteArray& octets, QString* raison = nullptr);

// The field of a point that lireJournal would refuse ("date", "latitude"...),
// or nothing when a logbook file can hold the point.
std::optional<QString> champIllisible(const TypePointJournal& point);
// A date value of the years a logbook file holds, 100 to 9999.
bool dateJournalLisible(double date);

// --- Order -----------------------------------------------------------------------
// Places are counted from 1, as the logbook numbers its points.

// Inserts the point before the points of the same key or later; its place.
int insererPointJournal(QList<TypePointJournal>& points, const TypePointJournal& point);

// Puts a changed point n where its key goes and gives its new place. A point
// whose key passed the next one's (and the first point, always) moves forward
// past the points of the same key; any other moves back before them.
int replacerPointJournal(QList<TypePointJournal>& points, int n, const TypePointJournal& point);

// --- Files -----------------------------------------------------------------------

// Nothing, with the reason, when the file cannot be read or is no logbook:
// anything but a regular file is refused at once, and so is a file of more
// than nombreMaxPointsJournal points. `lu` receives the print of the bytes
// read, `auteur` who wrote the file they were read from.
std::optional<QList<TypePointJournal>> chargerJournal(const QString& chemin, QString* raison = nullptr,
                                                      EmpreinteFichier* lu = nullptr, AuteurFichier* auteur = nullptr);
// Replaces the file only once the new one is complete; false with the reason
// otherwise. `ecrit` receives the print of the bytes written; `erreur`, after
// a success, what the system could not confirm on the disk (see
// remplacerFichier, which writes it as `ecriture` and `lecteurs` say).
bool ecrireFichierJournal(const QString& chemin, const QList<TypePointJournal>& points, QString* erreur = nullptr,
                          EmpreinteFichier* ecrit = nullptr, Ecriture ecriture = Ecriture::Ordinaire,
                          const LecteursPermis* lecteurs = nullptr);
