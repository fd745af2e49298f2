#pragma once
// The look the navigator's windows share: black windows with white texts and
// yellow frame captions, buttons coloured by what they do.
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

// The control with its name, so that language files and tests find it.
template <class T>
T* nomme(T* controle, const QString& nom)
{
    controle->setObjectName(nom);
    return controle;
}

enum class RoleBouton {
    Valider,    // accept, add, compute: green
    Abandon,    // cancel, close: orange
    Supprimer,  // delete, stop: red
    Autre       // light blue
};

// The font asked for, its face found once for the program's life: matching a
// face the system lacks ("Courier New", "MS Sans Serif") among its fonts is
// slow, and Qt forgets the match a while after the last window using it closed.
QFont policeDurable(const QFont& police);
// The grids' fixed-pitch font: "Courier New", 9 points.
QFont policeGrille();

void appliquerFondNoir(QWidget* fenetre);
void colorerBouton(QPushButton* bouton, RoleBouton role);
// A coloured button named `nom`, so language files and tests find it; Tab
// gives it the keyboard, a click does not.
QPushButton* bouton(QWidget* parent, const QString& nom, const QString& texte, RoleBouton role,
                    const QString& bulle = {});
void colorerTitre(QLabel* titre);  // yellow, as a frame caption
void colorerTexte(QWidget* controle, const QColor& couleur);
// The window's frames with their rows kept close, so that it fits a laptop
// screen, and the labels and options inside them in the window's own colours:
// only the captions keep theirs.
void presenterCadres(QWidget* fenetre);
// A label, named when a name is given.
QLabel* texteNomme(QWidget* parent, const QString& texte, const QString& nom = {});
// A named frame, its caption yellow unless told.
QGroupBox* cadreNomme(QWidget* parent, const QString& nom, const QString& titre, const QColor& couleur = Qt::yellow);
// A named entry field `largeur` pixels wide holding at most `longueur`
// characters (no limit for 0).
QLineEdit* champNomme(QWidget* parent, const QString& nom, int longueur, int largeur, const QString& bulle = {});

// A grid of text cells named `nom`, without row numbers: whole rows are
// selected one at a time and no cell is edited. Tab and Shift+Tab go on to the
// next and previous control, as from any other control; the arrows move among
// the cells.
QTableWidget* grilleNommee(QWidget* parent, const QString& nom, int lignes, int colonnes);
// A grid of text cells as the lists of sights show them: row 0 holds the
// headings (grey, never selected), whole rows are selected one at a time, no
// cell is edited, rows are as high as their text and nothing scrolls.
QTableWidget* grilleTexte(QWidget* parent, const QString& nom, int lignes, int colonnes);
// Sizes the grid to show every visible column and every row.
void ajusterTailleGrille(QTableWidget* grille);
// Writes the headings into row 0, widening a column narrower than its heading
// (a translated heading can be longer).
void ecrireEntetes(QTableWidget* grille, const QStringList& entetes);

// A box wide enough for `longueur` characters.
QLineEdit* boiteNommee(QWidget* parent, const QString& nom, int longueur, const QString& bulle = {});
QComboBox* listeNommee(QWidget* parent, const QString& nom, const QStringList& entrees);
// Characters of a date box: 10 ("jj/mm/aaaa"), or what the user's date form needs.
int longueurBoiteDate();
// A date with two-digit day and month in the user's short form, to size a
// control for any date.
QString exempleDate();
