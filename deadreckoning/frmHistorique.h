#pragma once
#include "navigation/CalculsEstime.h"
#include "platform/fenetres.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

// Open exactly while dead reckoning runs: the reference, the history of
// changes, the estimated position by the program clock every 10 seconds, and
// the commands of a running dead reckoning. Its unloading stops it.
class frmHistorique : public Fenetre
{
    Q_OBJECT
public:
    frmHistorique();

    // The reference as the start window took it, texts as typed.
    struct Reference
    {
        ChampsPosition position;
        QString date;
        QString heure;
    };
    void afficherReference(const Reference& reference);
    // The grid from the history; a re-fix gives it room for 98 changes.
    void afficherHistorique(bool recalage = false);

    void Timer1_Timer();
    void cmdRecaler_Click();
    void cmdEntretenir_Click();
    void cmdSupprimer_Click();
    void cmdFermer_Click();
    // Asks whether to stop; stops when told so. True when dead reckoning runs on.
    bool arreterEstime();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    DecisionFermeture Form_QueryUnload(RaisonFermeture raison) override;
    void Form_Unload() override;

private:
    QLabel* lblDate;
    QLabel* lblHeure;
    QLabel* lblLatDeg;
    QLabel* lblLatMinute;
    QLabel* lblLatHem;
    QLabel* lblLongDeg;
    QLabel* lblLongMinute;
    QLabel* lblLongHem;
    QTableWidget* grdH;
    QPushButton* cmdRecaler;
    QPushButton* cmdEntretenir;
    QPushButton* cmdSupprimer;
    QPushButton* cmdFermer;
    QLabel* lbl15;
    QLabel* lbl17;
    QLabel* lbl20;
    QTimer* Timer1;

    int lignesGrille_ = 40;  // header included; never fewer than the history needs
};
