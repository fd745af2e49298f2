#pragma once
// The edit mode of a row of a window's list, as the list window and the
// smoothing window have it: "Bien" and "Annuler" shown in place of the
// commands they replace, the commands that would change the list disabled,
// Enter in a box presses "Bien" and Escape "Annuler". Once the mode ends, the
// keyboard goes back where it was when it began.
#include <QList>
#include <QObject>
#include <QPointer>

class Fenetre;
class QPushButton;
class QWidget;

class ModeEdition : public QObject
{
public:
    // A child of the window, outside the mode from the start: `bien` and
    // `annuler` hidden. `remplaces` are hidden during the mode, `bloques` disabled.
    ModeEdition(Fenetre& fenetre, QPushButton* bien, QPushButton* annuler, QList<QWidget*> remplaces,
                QList<QWidget*> bloques);

    // The row being edited; 0 outside the mode.
    int ligne() const { return ligne_; }
    void entrer(int ligne);
    // Ends the mode (or shows the commands as outside it); the row that was
    // edited, 0 when none was.
    int quitter();

private:
    void montrer(bool edition);

    Fenetre& fenetre_;
    QPushButton* bien_;
    QPushButton* annuler_;
    QList<QWidget*> remplaces_;
    QList<QWidget*> bloques_;
    int ligne_ = 0;
    QPointer<QWidget> clavier_;
    // The window's own keyboard buttons, given back at the end.
    QPointer<QPushButton> defaut_;
    QPointer<QPushButton> annulation_;
};

// For a command of another window that would read or replace the list of
// sights: true, after its message, while one of its rows is being edited, and
// the command waits for the edit's end.
bool listeEnModificationSignalee();
