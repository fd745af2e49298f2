#pragma once
// Dead reckoning: a reference position carried forward along the ground
// course and speed of each leg, and the one answer to "where are we now" that
// every window asks.
#include "ephemeris/astres.h"
#include "navigation/elementsFond.h"
#include "navigation/mesure.h"

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

// One row of the history: the reference time, or a change of course or speed,
// with the ground course and speed sailed from it.
struct LigneEstime
{
    double date = 0;    // date value; only its calendar day counts
    QString heure;      // time text "0930 Z"
    qint16 fuseau = 0;  // zone number of that time (UT = zone time + fuseau hours)
    QString route;      // ground course, degrees ("045"); read as the rounded number at its start
    QString vitesse;    // ground speed, knots, "." as separator ("10.5"); empty: no movement
    // The elements as the navigator gave them, to be offered again while they
    // are in force; the ground course and speed sailed are `route` and `vitesse`.
    TextesElements elements{};
};

struct HistoriqueEstime
{
    double latitudeReference = 0;   // degrees, North positive
    double longitudeReference = 0;  // degrees, West positive
    // The reference row first, then the changes in time order; empty while stopped.
    QList<LigneEstime> lignes;
};

// Time key of a row: whole minutes from 1998-01-01 00:00 UT (minutesDepuis1998).
qint32 instantLigneHistorique(const LigneEstime& ligne);

// One leg on a rhumb line, on the Mercator chart of the program (57.3 degrees to
// the radian): from `depart`, `minutes` long, at the course and speed texts of
// a row. A leg that would pass a pole ends at the pole, its longitude unchanged.
TypePosition etapeEstime(TypePosition depart, const QString& route, const QString& vitesse, double minutes);

// The position at a time key: full legs from row to row, then the last one up
// to `instant` (the leg from the reference alone is capped at 50000 minutes).
// The longitude lies in -180..180. Nothing when the history is empty or the
// instant lies before the reference time.
std::optional<TypePosition> calculerPositionEstimee(const HistoriqueEstime& historique, qint32 instant);

// A re-fix at the time key of the new reference: keeps only the changes
// strictly after it (one at the same minute counts as earlier). True when a
// change is kept. The reference row and position are the caller's to replace.
bool recalerHistorique(HistoriqueEstime& historique, qint32 instant);

// The row whose elements are in force at a time key: the last change at or
// before it, else the reference row. Nothing when the history is empty.
const LigneEstime* ligneEnVigueur(const HistoriqueEstime& historique, qint32 instant);

// The elements of a row, its ground course and speed those it sails.
TextesElements elementsLigne(const LigneEstime& ligne);

// The running dead reckoning, shared by its windows.
HistoriqueEstime& historiqueEstime();

// Whoever changes the history (a start, a re-fix, a change recorded or
// deleted, a stop) says so here, and the windows that show it read it again.
class ModificationsHistorique : public QObject
{
    Q_OBJECT
signals:
    void modifie();
};
ModificationsHistorique& modificationsHistorique();

// The estimated position at a zone time: a date value (only its calendar day
// counts), a text whose last six characters are a time text ("0930 Z") and the
// zone number (UT = zone time + zone number hours). Nothing when dead
// reckoning is not running or the time lies before its reference time.
std::optional<TypePosition> positionEstimee(double date, const QString& heure, qint16 fuseau);

// The time text of an instant of the program clock (a heureBord() reading)
// in the current zone, to its whole minute ("0930 Z").
QString heureFuseauBord(double instant);

// The estimated position at such an instant, at its whole minute.
std::optional<TypePosition> positionEstimeeBord(double instant);

// The time key of a program clock reading, to its whole minute.
qint32 cleBord(double instant);
// The estimated position at a time key; nothing when dead reckoning is not
// running or the key lies before its reference time.
std::optional<TypePosition> positionEstimeeCle(qint32 cle);
// An instant as the messages of dead reckoning name it, "04/03/2026 à 0930 Z":
// a date value and a time text, or a time key read in a zone.
QString texteInstantEstime(double date, const QString& heure);
QString texteCleEstime(qint32 cle, qint16 fuseau);
// The start of the dead reckoning running, so named.
QString texteDepartEstime();

// What a window shows for an instant before the start of dead reckoning.
QString texteAvantEstime();

// A sight's zone time as the history writes times: "0930 Z".
QString heureFuseauMesure(const HeureMesure& heure);
// The dead reckoning at a sight's date (a date value), zone time and zone,
// to the minute; nothing when it is not running or starts later.
std::optional<TypePosition> positionEstimeeMesure(double date, const HeureMesure& heure);
// The time key of a sight's date and zone time, to its whole minute.
qint32 cleMesure(double date, const HeureMesure& heure);
// A row read back says not who gave its position: the dead reckoning of its
// time when it lies within the hundredth of a minute that the cells keep,
// else the navigator.
bool positionDeLEstime(const Mesure& mesure);

// A position as the entry boxes take it: whole degrees on two (latitude) or
// three (longitude) digits, minutes cut to the hundredth with a point, and the
// hemisphere letter (S only below 0, E only below 0: 0° is N and W).
struct ChampsPosition
{
    QString latitudeDegres;
    QString latitudeMinutes;
    QString latitudeHemisphere;
    QString longitudeDegres;
    QString longitudeMinutes;
    QString longitudeHemisphere;

    bool operator==(const ChampsPosition&) const = default;
};
ChampsPosition champsPosition(const TypePosition& position);
