#pragma once
#include "platform/fenetres.h"

#include <functional>

class QLabel;
class QTimer;

// The about box: modal at every start, where it closes itself after 10 s;
// opened from the menu it waits for a key or a click on "Close - Fermer".
class frmPresentation : public Fenetre
{
    Q_OBJECT
public:
    // `auDemarrage` tells, when the timer ticks, whether the start-up is on.
    explicit frmPresentation(std::function<bool()> auDemarrage = {});

signals:
    // The box asks to be closed (timer at start-up, a key, the label); the main
    // window answers with fermerPresentation.
    void fermeture();

protected:
    void Form_Load() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void Timer1_Timer();

    std::function<bool()> auDemarrage_;
    QTimer* Timer1_;
    QLabel* Label6_;
};

// Our own pictures of the box, drawn at run time.
QPixmap dessinerBandeau(const QSize& taille);
QPixmap dessinerImageCarree(int cote);

// "Version <n> du <date of the build>".
QString ligneVersion();
