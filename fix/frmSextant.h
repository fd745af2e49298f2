#pragma once
// The corrections window: the height of eye and the eccentricity tables of two
// sextants, kept in the corrections file of the data folder. The list window
// reads its fields as they stand, saved or not.
#include "navigation/fichiercorrections.h"
#include "platform/fenetres.h"

#include <QList>
#include <QString>

#include <optional>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

class frmSextant : public Fenetre
{
    Q_OBJECT

public:
    explicit frmSextant(QWidget* parent = nullptr);

    // The twenty correction texts, sextant 1 then sextant 2.
    QList<QString> corrections() const;
    bool sextant1() const;
    QString elevation() const;
    bool correctionsEnregistrees() const { return correctionsEnregistrees_; }

    // False, after its message, when a value is refused or the file cannot be written.
    bool cmdEnregistrer_Click();
    void cmdFermer_Click();

signals:
    // The fields went back to what was last loaded or saved: what other
    // windows computed from the changes no longer holds.
    void correctionsRetablies();

protected:
    // Reads the file; a missing file leaves the fields as they are.
    void Form_Load() override;
    // Asked before the window closes or hides. A closing started by the
    // program asks nothing.
    DecisionFermeture Form_QueryUnload(RaisonFermeture raison) override;
    bool Form_EnregistrerAvantFermeture() override { return cmdEnregistrer_Click(); }
    void Form_Unload() override;

private:
    void construire();
    std::optional<FichierCorrections> lireFichier();
    void afficherCorrections(const FichierCorrections& fichier);
    // The answer No: the fields as they were before the changes.
    void retablir();
    void modifie();
    void txtElevation_Change();
    void placerVsb();
    void vsb_Change();

    QLineEdit* txtElevation_ = nullptr;
    QScrollBar* vsb_ = nullptr;
    QRadioButton* option1_[2] = {};
    QLineEdit* txtExcentricite_[nombreExcentricites] = {};
    QPushButton* cmdEnregistrer_ = nullptr;
    QPushButton* cmdFermer_ = nullptr;
    bool correctionsEnregistrees_ = true;
    // What the fields held at the last load or save; nothing: the design
    // state (empty fields, "Sextant 1"), as without a file.
    std::optional<FichierCorrections> enregistrees_;
    // No answered at the close box: the unload puts the fields back first.
    bool retablirAuDechargement_ = false;
};

