#pragma once
#include "deadreckoning/saisieEstime.h"
#include "platform/fenetres.h"

#include <array>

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
    // One coordinate's boxes, and the texts of a position that they take.
    struct Coordonnee
    {
        QLineEdit* degres;
        QLineEdit* minutes;
        QComboBox* hemisphere;
        QString ChampsPosition::*texteDegres;
        QString ChampsPosition::*texteMinutes;
        QString ChampsPosition::*texteHemisphere;

        bool montre(const ChampsPosition& position) const;
        bool changeeParLeNavigateur() const;
        // An empty position empties the boxes and leaves the hemisphere.
        void ecrire(const ChampsPosition& position) const;
    };
    std::array<Coordonnee, 2> coordonnees() const;
    // Dated by the program clock and shown, the keyboard in the date box.
    void ouvrir();
    // A re-fix: the elements in force and the dead-reckoning position at the
    // time of the date fields; `suivre`: what the navigator changed stays.
    void prendreEnVigueur(bool suivre);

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
