#pragma once
// What a sight does with the position its window's boxes hold, by who gave
// each box: a position nobody gave is never taken for the ship's; the
// navigator's own is his, replaced by the dead reckoning only when he says
// so; the program's gives way to the dead reckoning of the sight's time.
#include "controls/controlessaisie.h"

#include <QString>

#include <optional>

struct HeureMesure;

// The navigator gave at least one of the six boxes.
bool positionTapee(const ControlesPosition& c);
// No degrees or minutes box holds a value anyone gave: each is empty or as
// its window opened.
bool positionVide(const ControlesPosition& c);
// The whole position given: no box empty, no hemisphere blank, and each
// coordinate given by someone. Else false, after a message naming what is
// missing, `contexte` before it when given.
bool positionDonnee(const ControlesPosition& c, const QString& contexte = {});
// The position the boxes show, the navigator's when he gave any of it, else
// the program's, with the minute of the dead reckoning it wrote there.
PositionDonnee positionDesBoites(const ControlesPosition& c);

// A sight in "Estime" mode takes the dead reckoning of its own time,
// whenever it is entered: into the fields, which then show the position
// used. Boxes the navigator gave nothing in take it at once; a position he
// typed must be whole, and is replaced only if he says so, unless
// `gardee`: he kept it already for this sight. False, after its message,
// when the sight is not to be listed: a position he partly typed, no
// position of his and no dead reckoning at the sight's time (not running,
// or before its start), or the question cancelled.
bool prendreEstimeDeLaMesure(const ControlesPosition& c, double date, const HeureMesure& heure,
                             const ClavierChamps& clavier, bool gardee = false);
// A sight in typed entry: a position the program wrote as the dead reckoning
// of another minute gives way to that of the sight's time, into the fields.
// False, after its message naming both times, where there is none.
bool suivreEstimeALaMesure(const ControlesPosition& c, double date, const HeureMesure& heure,
                           const ClavierChamps& clavier);
// The fields hold the program's dead reckoning of the sight's own minute.
bool estimeDeLaMesure(const ControlesPosition& c, double date, const HeureMesure& heure);
// "Estime" chosen, or "TOP MESURE" in "Estime" mode: the dead reckoning at a
// program clock reading into the fields. Before its start, said with both
// times; boxes holding nothing of the navigator's are emptied, so that no
// value stands there as a position, each sight taking the dead reckoning of
// its own time.
void prendreEstimeBord(const ControlesPosition& c, double instant, const ClavierChamps& clavier);

// The position a view of the sky at a program clock reading takes from a
// window of sights (`estime`: its "Estime" mode): the one someone gave there,
// whole; in "Estime" mode, where the navigator typed nothing, the dead
// reckoning of that reading. Nothing, after a message naming what is missing.
std::optional<PositionDonnee> positionPourLaVue(const ControlesPosition& c, bool estime, double instant);
