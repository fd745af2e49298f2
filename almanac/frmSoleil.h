#pragma once
// The rise and set window: sunrise, sunset and their azimuths, the beginning
// of dawn and the end of dusk for a date and a position, in the program's
// zone, and their printout.
#include "platform/fenetres.h"

class ClavierChamps;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct ControlesPosition;
struct Evenement;

class frmSoleil : public Fenetre
{
    Q_OBJECT

public:
    explicit frmSoleil(QWidget* parent = nullptr);

    void cmdBien_Click();
    void cmdEstime_Click();
    void cmdImprimer_Click();
    void cmdFermer_Click();

protected:
    void Form_Load() override;

private:
    void construire();
    QWidget* construirePosition();
    QWidget* construireResultats();
    void preparerClavier();
    void viderResultats();
    QString texteEvenement(const Evenement& evenement) const;
    ControlesPosition controlesPosition();

    QLineEdit* txtDate = nullptr;
    QLineEdit* txtLatDegres = nullptr;
    QLineEdit* txtLatMinutes = nullptr;
    QComboBox* cboLat = nullptr;
    QLineEdit* txtLongDegres = nullptr;
    QLineEdit* txtLongMinutes = nullptr;
    QComboBox* cboLong = nullptr;
    QPushButton* cmdEstime = nullptr;
    QPushButton* cmdGPS = nullptr;
    QPushButton* cmdBien = nullptr;
    QGroupBox* fraSoleil = nullptr;
    QLabel* lblLever = nullptr;
    QLabel* lblCoucher = nullptr;
    QLabel* lblAzimutLever = nullptr;
    QLabel* lblAzimutCoucher = nullptr;
    QGroupBox* fraCrepuscule = nullptr;
    QLabel* lblDebutAube = nullptr;
    QLabel* lblFinCrepuscule = nullptr;
    QPushButton* cmdImprimer = nullptr;
    QPushButton* cmdFermer = nullptr;
    // Never shown: the words of the polar cases, which the language file translates.
    QLabel* lblJourPolaire = nullptr;
    QLabel* lblNuitPolaire = nullptr;
    ClavierChamps* clavier_ = nullptr;
};
