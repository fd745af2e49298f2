#pragma once
// What the windows that enter sights share: the texts they write into their
// fields from the program clock, the sight one hands to the list window, and
// the question before a row is deleted.
#include "controls/controlessaisie.h"

#include <QString>

#include <optional>

// The program clock read once: the reading, its date in the user's short date
// form and its hours, minutes and seconds on two digits each (24-hour).
struct TextesInstant
{
    double valeur = 0;  // the heureBord() reading
    QString date;
    QString heures, minutes, secondes;
    QString heure() const;  // "hh:nn:ss"
};
TextesInstant textesHeureBord();

// A sight handed to the list window's entry fields by another window, in the
// texts of those fields. Without a position the list window keeps the one the
// navigator gave it.
struct SaisieVisee
{
    QString hiDegres, hiMinutes;  // instrumental altitude, minutes with a point
    std::optional<PositionDonnee> position;
    QString date, heures, minutes, secondes;
    int fuseau = 0;               // zone number of the time
};

// Asks before a measurement row goes: false, after its message, when no row
// is selected (`ligne` 0) or when the navigator answers No.
bool suppressionConfirmee(int ligne);
