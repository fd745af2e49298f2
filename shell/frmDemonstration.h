#pragma once
// The demonstration: four steps, one per click on "Bien", that take the
// demonstration list of sights through the list window, the fix, the logbook
// and the plotting sheet with those windows' own commands.
#include "navigation/fichierjournal.h"
#include "platform/fenetres.h"

#include <optional>

class QLabel;
class QPushButton;

inline constexpr int ETAPES_DEMONSTRATION = 4;

class frmDemonstration : public Fenetre
{
    Q_OBJECT

public:
    frmDemonstration();

    void cmdBien_Click();
    void cmdFermer_Click();

    // The first step still to do, ETAPES_DEMONSTRATION when all are done.
    int etapeSuivante() const;

private:
    bool ouvrirListeDemonstration();
    bool ajouterPointAuJournal();
    bool afficherCanevasSurLePoint();
    void afficherCourbes();
    // Every step to do again, and the window hidden.
    void recommencer();
    // Takes the focus back after a step that brought another window forward.
    void reprendreFocus();

    // The point step 1 added: the sheet is centred on it, wherever later
    // points of the logbook put it.
    std::optional<TypePointJournal> pointAjoute_;

    QLabel* lblEtape[ETAPES_DEMONSTRATION] = {};
    QLabel* lblEtapeFranchie[ETAPES_DEMONSTRATION] = {};
    QPushButton* cmdBien = nullptr;
    QPushButton* cmdFermer = nullptr;
};

// The list of sights the demonstration opens, in the program folder.
QString cheminListeDemonstration();

// The main menu's "Démonstration": shown at the top right of the main window's area.
void afficherDemonstration();
