#pragma once
// The list window: the road from a sight to a fix. The left side takes the
// position, the body, the time and the sextant reading to a true altitude;
// the right side keeps the list of sights, its file, printing and copy; the
// result frame shows the fix of the list.
#include "controls/champsvisee.h"
#include "navigation/mesure.h"
#include "controls/champs.h"
#include "platform/auteurs.h"
#include "platform/fenetres.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class ModeEdition;
struct ControlesPosition;
struct PositionDonnee;
struct ControlesTop;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;
class frmSextant;
struct DialogueFichierCommun;

class frmPointAstro : public Fenetre
{
    Q_OBJECT

public:
    explicit frmPointAstro(QWidget* parent = nullptr);
    ~frmPointAstro() override;

    // The list of sights, rows 1 to nbreHauteurs() of the grid.
    int nbreHauteurs() const { return static_cast<int>(lignes_.size()); }
    QList<Mesure> listeHauteurs() const { return lignes_; }
    bool listeEnregistree() const { return listeEnregistree_; }
    bool modeEdition() const;
    // True when the result labels show a fix of the current list.
    bool pointAffiche() const { return pointAffiche_; }

    // Writes the entry fields into row n (1 to 19) and completes it; false,
    // after its message, when the entry is refused.
    bool ajouterALaListe(int n);

    void Timer1_Timer();
    void timerLogo_Timer();

    void optEstime_Click();
    void cmdChoisir_Click();
    // Selects the body's option and list entry, as the navigator's choice
    // would; false for a number the entry cannot choose.
    bool choisirAstre(int numeroAstre);
    // Brought back once the body is chosen elsewhere: the sextant altitude
    // is what the navigator types next.
    void revenirALaHauteur();
    void cmd3_Click();
    void cmd4_Click();
    void cmdCorrection_Click();
    void cmdLissage_Click();
    // Fills the entry fields with a sight smoothed elsewhere, as if typed:
    // through the fields' filters, the true altitude left to compute.
    void saisirVisee(const SaisieVisee& visee);
    // The position a view of the sky at a program clock reading takes from
    // here: one someone gave, or in "Estime" mode the dead reckoning where
    // the navigator typed nothing; nothing, after its message, otherwise.
    std::optional<PositionDonnee> positionPourLeCiel(double instant);
    void calculerExcentricite();

    void cmdAjouter_Click();
    void cmdModifier_Click();
    void cmdBien_Click();
    void cmdAnnuler_Click();
    void cmdSupprimer_Click();
    void cmdEffacer_Click();
    void calculerPointAstro();
    // The number of the logbook point added, 0 when none was.
    int cmdAjouterAuJournal_Click();

    // False when nothing was saved (cancelled, refused or failed).
    bool cmdEnregistrer_Click();
    void cmdOuvrir_Click();
    // Replaces the list by the file's sights, without a question, and computes
    // the fix. False, with the message, when the file cannot be read.
    bool ouvrirListe(const QString& chemin);
    // Replaces the list by a file the navigator did not choose (the
    // demonstration's): an unsaved list is first offered for saving, Oui
    // saving it as "Enregistrer la liste" does, Non letting it go; Annuler,
    // or a save that does not go through, replaces nothing. Saved afterwards,
    // the list is proposed under no name. False when nothing was replaced.
    bool remplacerListe(const QString& chemin);
    void cmdImprimer_Click();
    void cmdCopier_Click();
    void cmdFermer_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    DecisionFermeture Form_QueryUnload(RaisonFermeture raison) override;
    // A save cancelled or failed keeps the window, its list and its edit.
    bool Form_EnregistrerAvantFermeture() override;
    void Form_Unload() override;

private:

    // Form (frmPointAstroForm.cpp)
    void construire();
    QWidget* construirePosition();
    QWidget* construireAstre();
    QWidget* construireTop();
    QWidget* construireHauteur();
    QWidget* construireResultat();
    QWidget* construireListe();
    void construireLogo();
    void preparerClavier();
    void remplirEntete();

    // Logic
    int numeroAstreChoisi() const;
    // The time and zone of the date fields, as numbers.
    HeureMesure heureSaisie() const;
    // The row the entry fields make, completed; nothing, after its message, when refused.
    std::optional<Mesure> mesureSaisie();
    // Asks where and writes the list there; false when nothing was written.
    bool enregistrer(const QList<Mesure>& liste);
    void afficherLigne(int n);
    void afficherListe();
    // The fix of the list into the result labels; `avertir`: its warning too.
    void montrerPointAstro(bool avertir);
    int ligneCourante() const;
    void activerAjoutAuJournal();
    void viderHauteurVraie();
    // The dead-reckoning position at a program clock reading into the position fields.
    void prendrePositionEstimee(double instant);
    // The position and time boxes, whose changes tell whether a loaded row's
    // position is still as the navigator kept it.
    std::vector<ChangementsBoite> changementsPosition() const;
    ControlesPosition controlesDePosition();
    ControlesTop controlesDeTop();
    frmSextant& sextant();
    // What changed in the corrections window since it was last taken.
    void prendreCorrections();
    // The index correction typed, kept for the next window and the next run.
    void garderCollimation();

    // What was last taken from the corrections window. Coming back to the
    // front takes again only what changed there since: what the navigator
    // typed here stays.
    struct CorrectionsPrises
    {
        QString elevation;
        QList<QString> tables;
        bool sextant1 = true;
    };
    std::optional<CorrectionsPrises> correctionsPrises_;
    QPointer<frmSextant> sextantRelie_;
    // Why the table gave no eccentricity for the altitude typed: told when
    // the true altitude is asked for, not in the middle of the typing, whose
    // next keys a message would take.
    QString excentriciteNonCalculee_;
    // The index correction as last kept or read: only a change is written.
    int collimationGardee_ = 0;

    QList<Mesure> lignes_;
    bool listeEnregistree_ = true;
    // The changes of the position and time boxes when a row of the
    // navigator's position was loaded: while none has changed, that position
    // stays his without a question.
    std::vector<ChangementsBoite> positionGardee_;
    // The row loaded by "Modifier une mesure" and its commands.
    ModeEdition* edition_ = nullptr;
    // The edited row as the close question's Oui took it, with its number:
    // written only once the close goes ahead.
    std::optional<std::pair<int, Mesure>> modificationRetenue_;
    int compteurLogo_ = 0;
    bool chargementChamps_ = false;
    bool pointAffiche_ = false;
    DialogueFichierCommun* dialogue_ = nullptr;

    // Step 1
    QRadioButton* optManuelle = nullptr;
    QRadioButton* optEstime = nullptr;
    QRadioButton* optGps = nullptr;
    QLineEdit* txtLatDegre = nullptr;
    QLineEdit* txtLatMinute = nullptr;
    QComboBox* cboLat = nullptr;
    QLineEdit* txtLongDegre = nullptr;
    QLineEdit* txtLongMinute = nullptr;
    QComboBox* cboLong = nullptr;
    // Step 2
    QRadioButton* optSoleil = nullptr;
    QRadioButton* optLune = nullptr;
    QRadioButton* optplanetes = nullptr;
    QRadioButton* optEtoiles = nullptr;
    QComboBox* cboSoleil = nullptr;
    QComboBox* cboLune = nullptr;
    QComboBox* cboPlanetes = nullptr;
    QComboBox* cboEtoiles = nullptr;
    QPushButton* cmdChoisir = nullptr;
    // Step 3
    QLineEdit* txtDate = nullptr;
    QLineEdit* txtHeures = nullptr;
    QLineEdit* txtMinutes = nullptr;
    QLineEdit* txtSecondes = nullptr;
    QComboBox* cboFuseau = nullptr;
    QLabel* lblDate = nullptr;
    QLabel* lblHeure = nullptr;
    QLabel* lblFuseau = nullptr;
    QPushButton* cmd3 = nullptr;
    // Step 4
    QLineEdit* txtHiDegres = nullptr;
    QLineEdit* txtHiMinutes = nullptr;
    QLineEdit* TxtExcentricite = nullptr;
    QLineEdit* txtCollimation = nullptr;
    QLineEdit* txtElevation = nullptr;
    QLineEdit* txtHvDegres = nullptr;
    QLineEdit* txtHvMinutes = nullptr;
    QPushButton* cmdLissage = nullptr;
    QPushButton* cmdCorrection = nullptr;
    QPushButton* cmd4 = nullptr;
    // Step 5 and the list
    QPushButton* cmdAjouter = nullptr;
    QTableWidget* GrdAstro = nullptr;
    QPushButton* cmdModifier = nullptr;
    QPushButton* cmdBien = nullptr;
    QPushButton* cmdAnnuler = nullptr;
    QPushButton* cmdSupprimer = nullptr;
    QPushButton* cmdEffacer = nullptr;
    QPushButton* cmdOuvrir = nullptr;
    QPushButton* cmdEnregistrer = nullptr;
    QPushButton* cmdImprimer = nullptr;
    QPushButton* cmdCopier = nullptr;
    QPushButton* cmdFermer = nullptr;
    // Step 6
    QLabel* lblMethode = nullptr;
    QLabel* lblHeurePA = nullptr;
    QLabel* lblLatitudeA = nullptr;
    QLabel* lblLongitudeA = nullptr;
    QLabel* lblRayonDI = nullptr;
    QLabel* lblAz = nullptr;
    QLabel* lblDist = nullptr;
    QLabel* lblCoupe = nullptr;
    QPushButton* cmdAjouterAuJournal = nullptr;
    // Logo and timers
    QLabel* logo[8] = {};
    QTimer* Timer1 = nullptr;
    QTimer* timerLogo = nullptr;

    // Key behaviour of the entry fields: filter, move on when full, arrow ring.
    ClavierChamps* clavier_ = nullptr;
};

// Menu "Point astronomique" and the logbook's "Point astro": the list window at
// the top left, the keyboard in it.
void afficherPointAstro();
