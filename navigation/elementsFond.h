#pragma once
// Ground course and speed ("route fond", "vitesse fond"): the vector of the
// ship through the water plus the vector of the current, in north and east
// components. Angles are true directions in degrees (a current's direction is
// where it sets toward); speeds are knots.
#include "texts/saisie.h"

#include <QString>

#include <optional>
#include <vector>

// The north component of a speed along a direction: speed x cos(angle).
double composante(double vitesse, double angle);

// Ground speed, knots.
double vitesseFond(double porteAu, double routeSurface, double vitesseCourant, double vitesseSurface);

// Ground course, whole degrees from 0 to 360 (halves to even; a course that
// rounds up to 360 stays 360). No motion at all gives 90.
double routeFond(double porteAu, double routeSurface, double vitesseCourant, double vitesseSurface);

// The texts of the linked fields of the start and change windows, from the
// texts typed (each read as the number at its start, 0 when none).

// Heading plus leeway on at least three digits ("045"), brought into 0..360 as
// a course is typed: 5 - 10 gives "355", 355 + 10 gives "005".
QString texteRouteSurface(const QString& capVrai, const QString& derive);

struct TextesFond
{
    QString route;    // "045"
    QString vitesse;  // "8.5": always a point, so that dead reckoning reads it back under any locale
};
TextesFond textesFond(const QString& porteAu, const QString& routeSurface, const QString& vitesseCourant,
                      const QString& vitesseSurface);

// The eight texts of a column, heading first, ground speed last.
struct TextesElements
{
    QString capVrai;
    QString derive;
    QString routeSurface;
    QString vitesseSurface;
    QString porteAu;
    QString vitesseCourant;
    QString routeFond;
    QString vitesseFond;

    bool operator==(const TextesElements&) const = default;
};

// One field of a column.
using ElementFond = QString TextesElements::*;

// Why a column cannot be sailed: the message naming its first field out of
// range, in the user's number format, and that field in `element`; nothing
// when every field can be. Courses and the current's set lie in 000..360,
// the leeway in -90..90, speeds in 0..99.9 knots; empty fields read 0. A
// surface course that heading and leeway wrote (355 + 10 shows 365) answers
// through them.
std::optional<QString> elementHorsLimites(const TextesElements& elements, ElementFond* element = nullptr);

// A field that the ground course and speed rest on, and how champsRemplis names it.
struct ElementExige
{
    ElementFond element;
    QString nom;
};
// Those fields: the ground course and speed themselves, and, unless they were
// typed over the computed ones, the heading (or a surface course typed
// instead), the speed through water and, with a current that runs, its set.
// An empty leeway or current speed is 0.
std::vector<ElementExige> elementsExiges(const TextesElements& elements);
