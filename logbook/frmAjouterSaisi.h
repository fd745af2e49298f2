#pragma once
// The logbook's point dialog: a point keyed in, or a point of the logbook
// changed ("Ajouter un point" / "Modifier un point").
#include "logbook/dialoguemodal.h"

struct ControlesPosition;
class QComboBox;
class QLineEdit;
class QRadioButton;

class frmAjouterSaisi : public DialogueModal
{
    Q_OBJECT

public:
    frmAjouterSaisi();

    // A new point: the program clock's date and time, the current zone, the
    // source "Autre"; the coordinates stay as last entered, with their
    // hemispheres (N and E at the first use). Shows the dialog modally and
    // returns when it is hidden.
    void preparerAjoutPoint();
    // The point to change, shown in the fields; modal as above.
    void preparerModificationPoint(const TypePointJournal& point);
    // The point of the fields, once "&Bien" has accepted them.
    TypePointJournal recupererLesInfo();

    void cmdOK_Click();
    void cmdAnnuler_Click() { annuler(); }

protected:
    void Form_Load() override;

private:
    ControlesPosition controlesPosition();

    QRadioButton* optAstro_;
    QRadioButton* optEstime_;
    QRadioButton* optSaisi_;
    QRadioButton* optGPS_;
    QLineEdit* txtLatDegre_;
    QLineEdit* txtLatMinute_;
    QComboBox* cboLat_;
    QLineEdit* txtLongDegre_;
    QLineEdit* txtLongMinute_;
    QComboBox* cboLong_;
    ChampsDate instant_;
};
