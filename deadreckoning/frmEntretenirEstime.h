#pragma once
#include "deadreckoning/saisieEstime.h"
#include "platform/fenetres.h"

class QPushButton;

// Records a change of course or speed of the running dead reckoning. Its
// texts are its own: it takes nothing from the language file.
class frmEntretenirEstime : public FenetreSaisieEstime
{
    Q_OBJECT
public:
    frmEntretenirEstime();

    // Dated by the program clock and shown, the keyboard in the date box;
    // shown anew, both columns hold the elements in force.
    void ouvrir();

    void cmdModifier_Click();
    void cmdQuitter_Click();

private:
    // The elements in force after the last row of the history into both
    // columns; `suivre`: the new elements the navigator changed stay.
    void prendreEnVigueur(bool suivre);

    ChampsDate instant_;
    CadresElements elements_;
    QPushButton* cmdModifier;
    QPushButton* cmdQuitter;
};

// Menu "&Entretenir" and the history's "E&ntretenir": the change window dated
// by the program clock, its elements as they stand, with the focus.
void afficherEntretenirEstime();
