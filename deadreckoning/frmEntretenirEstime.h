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

    // Both columns from the elements in force, the new ones last.
    void prendreElements(const TextesElements& enVigueur);
    // Dated by the program clock and shown, the keyboard in the date box.
    void ouvrir();

    void cmdModifier_Click();
    void cmdQuitter_Click();

private:
    ChampsDate instant_;
    CadresElements elements_;
    QPushButton* cmdModifier;
    QPushButton* cmdQuitter;
};

// Menu "&Entretenir" and the history's "&Entretenir": the change window dated
// by the program clock, its elements as they stand, with the focus.
void afficherEntretenirEstime();
