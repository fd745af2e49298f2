#pragma once
// The corrections window: the height of eye and the eccentricity tables of two
// sextants, kept in the corrections file of the data folder. The list window
// reads its fields as they stand, saved or not.
#include "navigation/fichiercorrections.h"
#include "platform/fenetres.h"

#include <QList>
#include <QString>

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

protected:
    // Reads the file; a missing file leaves the fields as they are.
    void Form_Load() override;
    // Asked before the window closes or hides. A closing started by the
    // program asks nothing.
    DecisionFermeture Form_QueryUnload(RaisonFermeture raison) override;
    bool Form_EnregistrerAvantFermeture() override { return cmdEnregistrer_Click(); }

private:
    void construire();
    void lireFichier();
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
};

