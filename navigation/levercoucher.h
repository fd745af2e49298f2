#pragma once
// Sunrise, sunset and the limits of civil twilight for a date and a position.
// Each event is the instant at which the hour angle of the Sun's centre is the
// one of the event's altitude for the Sun's declination at that instant, found
// in a few passes from the meridian passage; the Sun's declination and
// Greenwich hour angle are interpolated to each instant between its places at
// 0 h UT of the day before the date, of the date and of the two days after.
//
// Degrees, latitude North positive, longitude West positive. Times are UT in
// hours counted from 0 h UT of the date: the events are those of the local
// mean day of the date at that longitude, from local mean midnight to the
// next, so they may lie before 0 or after 24 (the UT day before or after the
// date). On a day with two crossings of one kind (near the polar circles) the
// rise and the dawn are the first of the day, the set and the dusk the last.
//
// The Sun crosses an altitude between two culminations only when it stands
// above it at the upper one and below it at the lower one: a Sun that only
// touches it there has no event.
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

// Why an event has no time in the day.
enum class SansHeure {
    JourPolaire,         // the Sun stays above the event's altitude: already up at midnight, still up at the next
    NuitPolaire,         // the Sun stays below the event's altitude
    CrepusculeToutLaNuit // the Sun sets but does not reach 6° below the horizon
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

// The Sun's apparent declination and Greenwich hour angle at 0 h UT of the
// day before the date, of the date and of the next two days.
struct SoleilDuJour
{
    double jourJulien = 0;                 // Julian day of 0 h UT of the date
    std::array<double, 4> declinaison{};   // degrees
    std::array<double, 4> angleHoraire{};  // degrees, 0 to 360
};

// Asks the body table for the Sun of a date (a date value; its time of day is
// ignored). Writes entry 1 of the table.
SoleilDuJour soleilDuJour(double date);

LeverCoucher calculerLeverCoucher(const SoleilDuJour& soleil, double latitude, double longitude);
LeverCoucher calculerLeverCoucher(double date, double latitude, double longitude);

// Zone time "0642 Z" of a UT in hours (any day): the zone number subtracted,
// rounded to the nearest whole minute with the carry into the hour and the
// day, then the zone text after a blank.
QString texteHeureFuseau(double heureTU, qint16 fuseau, const QString& lettre);
