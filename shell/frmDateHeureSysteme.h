#pragma once
#include "navigation/nouvelleHeure.h"

#include "platform/fenetres.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

// The program clock dialog: sets the program clock (a correction to the system
// clock, which is never touched) and the current zone.
class frmDateHeureSysteme : public Fenetre
{
    Q_OBJECT
public:
    frmDateHeureSysteme();

    // Fills the fields from the program clock and the current zone.
    void remplir();

    void Timer1_Timer();
    void cmdDifference0_Click();
    void cmdSeconde_Click();
    void cboFuseau_Change();
    void cmdBien_Click();
    void cmdAnnuler_Click();
    void cmdAide_Click();

protected:
    void Form_Load() override;

private:
    // Takes a typed date and time into the new time; false when either box is not valid.
    bool prendreSaisie();
    void ecrireBoites();
    bool enSaisie() const;

    QLabel* lblDate_;
    QLabel* lblHeure_;
    QLabel* lblFuseau_;
    QLineEdit* txtDate_;
    QLineEdit* txtHeure_;
    QComboBox* cboFuseau_;
    QRadioButton* optTcn_;
    QRadioButton* optTco_;
    QTimer* Timer1_;

    NouvelleHeure nouvelle_;
    bool dateDonnee_ = false;  // the new time's date is one the navigator typed since the filling

    friend frmDateHeureSysteme& afficherReglageHeure();
};

// Opens the clock dialog at the top left of the main window's client area, or
// refills it when it is open; the keyboard in its date box.
frmDateHeureSysteme& afficherReglageHeure();
