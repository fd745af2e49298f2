#pragma once
// What the dead-reckoning windows share: the eight element fields with their
// linked updates and their keys, the windows' Enter and Escape.
#include "controls/saisiedialogue.h"
#include "navigation/CalculsEstime.h"
#include "navigation/elementsFond.h"
#include "platform/fenetres.h"

#include <QString>

#include <array>
#include <optional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

// The texts inside the window's frames (their captions yellow) white again,
// once the window is built.
void textesBlancs(QWidget* fenetre);

// One column of elements: the surface ones, the current, the ground ones.
struct ChampsElements
{
    QLineEdit* capVrai = nullptr;
    QLineEdit* derive = nullptr;
    QLineEdit* routeSurface = nullptr;
    QLineEdit* vitesseSurface = nullptr;
    QLineEdit* porteAu = nullptr;
    QLineEdit* vitesseCourant = nullptr;
    QLineEdit* routeFond = nullptr;
    QLineEdit* vitesseFond = nullptr;

    // Heading first, ground speed last: the order in which the windows copy them.
    std::array<QLineEdit*, 8> tous() const;
    TextesElements textes() const;
    // The box of a field.
    QLineEdit* boite(ElementFond element) const;
    // Writes the texts field by field, in that order, so that the linked
    // updates leave the ground course and speed as given.
    void ecrire(const TextesElements& textes) const;
    // The same, but a field the navigator changed keeps his text, put back
    // over them in the same order: the fields linked to it follow from it.
    void suivre(const TextesElements& textes) const;
};

// The frames "surface", "Courant" and "Elements fond" with the new elements
// (txtCapVrai2 ... txtVitesseFond2), linked as the navigator types: heading
// and leeway give the surface course, the surface course and speed with the
// current give the ground course and speed. With `actuels`, a first column of
// the elements in force (txtCapVrai ... txtVitesseFond), grey and never typed.
struct CadresElements
{
    QGroupBox* surface = nullptr;
    QGroupBox* courant = nullptr;
    QGroupBox* fond = nullptr;
    ChampsElements nouveaux;
    ChampsElements actuels;  // empty without the first column
};
CadresElements construireElements(QWidget* parent, const QString& titreSurface, bool actuels);

// The keys of a column's element fields, ringed from `avant` (Up from the
// heading) to `apres` (Down from the ground speed).
void reglerClavierElements(ClavierSaisie& clavier, const ChampsElements& c, QWidget* avant, QWidget* apres);

// An entry window of dead reckoning: only ever hidden while the program runs
// (its close box hides it, the main window's closing unloads it); Enter
// presses its default button (or the button with the focus), Escape its
// cancel button.
class FenetreSaisieEstime : public Fenetre
{
protected:
    void definirBoutons(QPushButton* defaut, QPushButton* annulation);
    DecisionFermeture Form_QueryUnload(RaisonFermeture raison) override;
};

// The row of a start, re-fix or change: the time of the date fields, the ground
// course and speed of the column. Nothing, once the checks have said why, when
// the date or the time is not one, the column holds an element that no vessel
// sails, or a box that the ground course or speed rests on is empty.
std::optional<LigneEstime> ligneSaisie(const ChampsDate& instant, const ChampsElements& elements);

// The time key of the date fields while they hold a date and a time, without a
// word: nothing as long as they do not.
std::optional<qint32> instantChamps(const ChampsDate& instant);
