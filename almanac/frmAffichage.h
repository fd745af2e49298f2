#pragma once
// The ephemerides table: the raw values of the ephemeris chain for the Sun,
// the Moon and the five classical planets at a typed instant taken as UT. A
// window of its own outside the main window; its texts are never translated.
#include "ephemeris/astres.h"
#include "platform/fenetres.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;

class frmAffichage : public Fenetre
{
    Q_OBJECT

public:
    explicit frmAffichage(QWidget* parent = nullptr);

    // Checks the date and time, then writes every result label.
    void cmdCalculer_Click();
    void Command1_Click();
    // The labels of body i from its record, with the sidereal time in degrees.
    void afficherLigneAstre(const Astre& astre, int i, double tempsSideral);
    const QStringList& lignesImprimees() const { return lignesImprimees_; }

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    void construire();
    QLabel* valeur(const QString& nom);
    void ecrire(const QString& nom, double nombre);

    QLineEdit* txtDate = nullptr;
    QLineEdit* txtHeure = nullptr;
    QPushButton* cmdCalculer = nullptr;
    QPushButton* Command1 = nullptr;
    int largeurValeur_ = 0;
    // Lines that "Disponible" wrote on the window, top down.
    QStringList lignesImprimees_;
};
