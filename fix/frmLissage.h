#pragma once
// The smoothing window: several sextant altitudes of one body taken in quick
// succession, the least-squares line through them on a small plot, and the
// altitude of that line at the first measurement's time, handed with that
// time and the window's position (when its boxes hold one) to the list
// window's entry fields. Its own short list is never saved and goes with the
// window.
#include "navigation/CalculsEstime.h"
#include "navigation/lissage.h"
#include "platform/fenetres.h"

#include <QList>

#include <optional>

class ClavierChamps;
struct ControlesPosition;
struct ControlesTop;
class ModeEdition;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;
class TraceLissage;

class frmLissage : public Fenetre
{
    Q_OBJECT

public:
    explicit frmLissage(QWidget* parent = nullptr);

    int nbreHi() const { return static_cast<int>(lignes_.size()); }
    QList<LigneLissage> mesures() const { return lignes_; }
    bool modeEdition() const;

    // Writes the entry fields into row n of the grid (1 to nbreHi() + 1); false,
    // after its message, when the entry is refused.
    bool ajouterALaListe(int n);

    void Timer1_Timer();
    void optEstime_Click();
    void cmd3_Click();
    void cmdAjouter_Click();
    void cmdModifier_Click();
    void cmdBien_Click();
    void cmdAnnuler_Click();
    void cmdSupprimer_Click();
    void cmdAccepter_Click();
    void cmdQuitter_Click();
    void GrdAstro_Click(int ligne);
    void imgHauteur_Click(int ligne);

protected:
    void Form_Load() override;

private:
    // Form (frmLissageForm.cpp)
    void construire();
    QGroupBox* construirePosition();
    QGroupBox* construireTop();
    QGroupBox* construireHauteur();
    QWidget* construireListe();
    QWidget* construireTrace();
    QWidget* construireResultat();
    void preparerClavier();

    // Logic
    void calculerLissage();
    void afficherLigne(int n);
    int ligneCourante() const;
    // The dead-reckoning position at a program clock reading into the position fields.
    void remplirPositionEstimee(double instant);
    ControlesPosition controlesDePosition();
    ControlesTop controlesDeTop();

    QList<LigneLissage> lignes_;
    int selection_ = 1;   // the row the selection circle marks
    // The row loaded by "Modifier" and its commands.
    ModeEdition* edition_ = nullptr;
    ClavierChamps* clavier_ = nullptr;

    // 1- Position
    QRadioButton* optManuelle = nullptr;
    QRadioButton* optEstime = nullptr;
    QRadioButton* optGps = nullptr;
    QLineEdit* txtLatDegre = nullptr;
    QLineEdit* txtLatMinute = nullptr;
    QComboBox* cboLat = nullptr;
    QLineEdit* txtLongDegre = nullptr;
    QLineEdit* txtLongMinute = nullptr;
    QComboBox* cboLong = nullptr;
    // 2- Top mesure
    QPushButton* cmd3 = nullptr;
    QLabel* lblDate = nullptr;
    QLabel* lblHeure = nullptr;
    QLabel* lblFuseau = nullptr;
    QLineEdit* txtDate = nullptr;
    QLineEdit* txtHeures = nullptr;
    QLineEdit* txtMinutes = nullptr;
    QLineEdit* txtSecondes = nullptr;
    QComboBox* cboFuseau = nullptr;
    // 3- Hauteur instrumentale
    QLineEdit* txtHiDegre = nullptr;
    QLineEdit* txtHiMinute = nullptr;
    // Commands and the list
    QPushButton* cmdAjouter = nullptr;
    QPushButton* cmdAccepter = nullptr;
    QPushButton* cmdModifier = nullptr;
    QPushButton* cmdSupprimer = nullptr;
    QPushButton* cmdBien = nullptr;
    QPushButton* cmdAnnuler = nullptr;
    QPushButton* cmdQuitter = nullptr;
    QTableWidget* GrdAstro = nullptr;
    // The plot and the result
    TraceLissage* Picture1 = nullptr;
    QLabel* lblHPremiere = nullptr;
    QLabel* lblHDerniere = nullptr;
    QLabel* lblHiMax = nullptr;
    QLabel* lblHiMin = nullptr;
    QLabel* lblDateLissee = nullptr;
    QLabel* lblHeureLissee = nullptr;
    QLabel* lblHauteurLissee = nullptr;
    QTimer* Timer1 = nullptr;
};
