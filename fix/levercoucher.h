#pragma once
// Sunrise, sunset and the limits of civil twilight for a date and a position,
// by interpolating between the Sun of 0 h UT of the date and of the next day
// the Greenwich sidereal times of its crossing of the horizon.
//
// Degrees, latitude North positive, longitude West positive. Times are UT in
// hours counted from 0 h UT of the date: the events are those of the local
// mean day of the date at that longitude, so they may lie before 0 or after
// 24 (the UT day before or after the date).
#include <QString>
#include <QtGlobal>

#include <optional>

// Why an event has no time.
enum class SansHeure {
    JourPolaire,         // the Sun stays above the event's altitude all day and never sets
    NuitPolaire,         // the Sun stays below the event's altitude all day
    CrepusculeToutLaNuit // the Sun sets but never reaches 6° below the horizon
};

// One event: its UT, or why there is none.
struct Evenement
{
    std::optional<double> heureTU;  // hours from 0 h UT of the date
    SansHeure raison = SansHeure::JourPolaire;  // read only without heureTU
};

struct LeverCoucher
{
    // The Sun's centre 50' below the horizon (refraction and semi-diameter).
    Evenement lever;
    Evenement coucher;
    double azimutLever = 0;     // from North through East, degrees; with a rise only
    double azimutCoucher = 0;
    // The Sun's centre 6° below the horizon.
    Evenement debutAube;
    Evenement finCrepuscule;
};

// The Sun's apparent place at 0 h UT of the date and of the next day, and the
// apparent sidereal time at 0 h UT of the date.
struct SoleilDuJour
{
    double jourJulien = 0;       // Julian day of 0 h UT of the date
    double ascensionDroite1 = 0; // degrees
    double declinaison1 = 0;     // degrees
    double ascensionDroite2 = 0;
    double declinaison2 = 0;
    double tempsSideral = 0;     // degrees
};

// Asks the body table for the Sun of a date (a date value; its time of day is
// ignored). Writes entries 0 and 1 of the table.
SoleilDuJour soleilDuJour(double date);

LeverCoucher calculerLeverCoucher(const SoleilDuJour& soleil, double latitude, double longitude);
LeverCoucher calculerLeverCoucher(double date, double latitude, double longitude);

// Zone time "0642 Z" of a UT in hours (any day): the zone number subtracted,
// rounded to the nearest whole minute with the carry into the hour and the
// day, then the zone text after a blank.
QString texteHeureFuseau(double heureTU, qint16 fuseau, const QString& lettre);
