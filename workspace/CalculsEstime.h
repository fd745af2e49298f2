#pragma once
// Dead reckoning: the one answer to "where are we now" that every window asks.
#include "ephemeris/astres.h"

#include <QString>
#include <optional>

// The estimated position at a zone time: a date value (only its calendar day
// counts), a text whose last six characters are a time text ("0930 Z") and the
// zone number (UT = zone time + zone number hours). Nothing when dead
// reckoning is not running or the time lies before its reference time.
std::optional<TypePosition> positionEstimee(double date, const QString& heure, qint16 fuseau);
