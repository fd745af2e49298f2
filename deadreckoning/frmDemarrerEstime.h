#pragma once
#include "deadreckoning/saisieEstime.h"
#include "platform/fenetres.h"

struct ControlesPosition;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// Starts dead reckoning from a reference position, a time and the elements,
// or, re-captioned, re-fixes a running one ("Recaler l'estime").
class frmDemarrerEstime : public FenetreSaisieEstime
{
    Q_OBJECT
public:
    frmDemarrerEstime();

    bool enRecalage() const { return recalage_; }
    // The window's captions for a start, or for a re-fix of the running dead reckoning.
    void definirRecalage(bool recalage);
    const ChampsElements& elements() const { return elements_.nouveaux; }

    void cmdDemarrer_Click();
    void cmdAnnuler_Click();

protected:
    void Form_Load() override;

private:
    ControlesPosition controlesPosition();
    // Dated by the program clock and shown, the keyboard in the date box.
    void ouvrir();
    // A re-fix: the elements in force at the time of the date fields.
    void ecrireElementsEnVigueur();
    void suivreElementsEnVigueur();

    QGroupBox* fraDate;
    QGroupBox* fraReference;
    ChampsDate instant_;
    QLineEdit* txtLatDegre;
    QLineEdit* txtLatMinute;
    QComboBox* cboLat;
    QLineEdit* txtLongDegre;
    QLineEdit* txtLongMinute;
    QComboBox* cboLong;
    CadresElements elements_;
    QPushButton* cmdDemarrer;
    QPushButton* cmdAnnuler;

    bool recalage_ = false;
    // The elements a re-fix last wrote: while the fields still hold them, they
    // follow the time typed; typed over, they stay.
    std::optional<TextesElements> elementsEcrits_;
    // The start captions as loaded, translated or not, for the way back from a re-fix.
    QString legendes_[4];

    friend void afficherDemarrerEstime();
    friend void recalerEstime();
};

// Menu "&Démarrer": the start window in its start mode, dated by the program clock.
void afficherDemarrerEstime();
// Menu "&Recaler" and the history's "&Recaler": the start window re-fixing,
// dated by the program clock.
void recalerEstime();
