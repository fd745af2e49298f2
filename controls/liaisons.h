#pragma once
// What a window asks of a window of another family, which it may not include.
// The main window connects every entry at its start (relierFenetres).
#include "controls/controlessaisie.h"
#include "navigation/mesure.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class Fenetre;

struct Liaisons
{
    // The list window when it is loaded (nullptr otherwise); its sights, none
    // while it is not loaded; its body chosen as the navigator's choice would;
    // shown at the top left with the keyboard in it.
    std::function<Fenetre*()> listeChargee;
    std::function<QList<Mesure>()> listeHauteurs;
    // True while a row of the list is being edited: its sights are not yet what the navigator typed.
    std::function<bool()> listeEnModification;
    std::function<bool(int numeroAstre)> choisirAstreListe;
    std::function<void()> afficherListe;
    // The list window brought back once its sight's body is chosen, the
    // keyboard on the sextant altitude that comes next.
    std::function<void()> ramenerListe;
    // The sky view, opened to choose the body of the list window's sight.
    std::function<void()> choisirAstreDansCiel;
    // The position the list window gives a view of the sky at a program
    // clock reading; nothing, after its message, when it gives none.
    std::function<std::optional<PositionDonnee>(double instant)> positionListePourCiel;
    // The fix of the list window into the logbook: the point's number, 0 when
    // none was added (ajouterPointAstroAuJournal).
    std::function<int(const Mesure& derniereVisee, const QString& latitude, const QString& longitude)>
        ajouterPointAstroAuJournal;
    // The plotting sheet drawn again, or shown and centred on a logbook point
    // (dessinerCanevas).
    std::function<void(bool afficher, int numeroPoint)> dessinerCanevas;
};

// The program's one set of links.
Liaisons& liaisons();
