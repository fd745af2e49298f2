#pragma once
// How the entry fields of the windows answer the keyboard, through the key
// filters of the input checks, and the zone selector they share.
#include "texts/saisie.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QComboBox;
class QEvent;
class QKeyEvent;
class QLineEdit;
class QWidget;

// The character a key press types, as the filters see it: 8 for Backspace, 0
// for a key that types no character (Tab, Shift+Tab, Delete, Return, Escape,
// arrows, shortcuts with Ctrl or Alt), which keeps its desktop meaning.
char16_t caractereTape(const QKeyEvent& evenement);

// Makes the field take what the user types through the filter, character by
// character, and what is pasted (or dropped) whole or not at all: a paste that
// the filter would cut, or that would pass the length, is refused with a
// message and the field keeps its text; the filter's own turns stay ("12,5"
// pasted into a decimal field gives "12.5"). `longueur` (0: the field's own
// maximum length, if any) limits typing and pasting, not the program's texts:
// a full field keeps its text and says why a typed character is not taken, as
// a signed field of a minus anywhere but before its digits; a signed field's
// length counts its digits, not its minus. A digit of any script is taken as
// its digit 0-9 and an invisible format mark dropped, typed or pasted, so
// neither counts against the length. Undo, redo and deletions go through.
// A double-click selects the whole text. Text set by the program is left as
// it is.
void installerFiltre(QLineEdit* champ, FiltreTouche filtre, int longueur = 0);

// A box as the message of a refused decimal sign names it ("hauteur de
// l'oeil") and, for a box of whole numbers, its unit ("mètres entiers").
struct DesignationChamp
{
    QString nom{};
    QString unite{};
};

// How one entry field of a window answers the keyboard.
struct RegleChamp
{
    FiltreTouche filtre = nullptr;  // typed characters; nullptr: no filter
    int seuil = 0;                  // characters kept beside the key that move the focus on; 0: never
    QWidget* suivant = nullptr;     // where a full field sends the focus
    QWidget* haut = nullptr;        // Up, or Left for a list
    QWidget* bas = nullptr;         // Down, or Right for a list
    bool hautBas = false;           // a list that answers Up and Down instead
    int longueur = 0;               // the most characters that typing puts in; 0: the field's maximum length
    DesignationChamp designation{};
    // `suivant` holds the next part of the same value (degrees, then minutes):
    // there a decimal sign that reaches the move goes on, as any refused key.
    bool partieSuivante = false;
};

// The key behaviour of a window's entry fields: the typed character goes
// through the field's filter, a full field then sends the focus on (the
// character still lands in it, and a refused one moves the focus just the
// same; Backspace never does), the arrows move through a fixed ring. A field
// that the focus reaches by such a move has its whole text selected, so that
// typing straight on replaces it. A typed character replaces the selection, so
// the length and the move count only the characters outside it. Keys that
// type nothing keep their desktop meaning, except a Tab pressed within half a
// second after a full field moved the focus on: the field that has just taken
// the focus keeps it.
// A decimal sign is never dropped in silence where the digits typed after it
// would make another number. In a box of whole numbers (digits, signed digits,
// a time) it is refused with a message naming the box and its unit, unless it
// moves the focus on to the value's next part; typed first into the next part
// that a full part has just moved on to, it ends that part and is dropped
// ("47,30" is 47° 30', "14.30" 14 h 30). A second decimal point in a decimal
// box is refused with a message. A full box refuses a typed character with a
// message, unless it is a part of a value typed on at its end: the key then
// begins the value's next part, as if typed there. A signed box refuses so a
// minus anywhere but before its digits (and a digit before its minus), and a
// box of numbers that takes no sign any minus, which dropped would leave the
// number positive. A box so refused keeps its text and
// the focus, and takes no key while the message is up; the messages name it.
// A signed box's minus counts neither toward its length nor toward the move
// on: a value of either sign takes as many digits, and a sign typed in front
// of a full box's digits stays there.
class ClavierChamps : public QObject
{
public:
    explicit ClavierChamps(QObject* parent) : QObject(parent) {}

    // Also judges what is pasted into a text field (installerFiltre). A list
    // that is the field, or where it sends the focus, takes the letters that
    // begin its entries, each choosing its entry, and refuses any other typed
    // character with a message naming it: a digit typed on there is never lost.
    void regle(QWidget* champ, const RegleChamp& regle);
    // Names a field that has its rule, or such a list, for the messages of its
    // refused keys and pastes.
    void designer(QWidget* champ, const DesignationChamp& designation, bool partieSuivante = false);
    // Writes a text into a field as typing it would have: each character
    // through the field's filter, within its length.
    void saisir(QLineEdit* champ, const QString& texte) const;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    bool touche(QObject* objet, QKeyEvent* evenement);
    bool toucheListe(QComboBox& liste, const QKeyEvent& evenement);
    // Gives `suivant` the focus and the key, as if typed there.
    bool continuerDans(QWidget* suivant, QKeyEvent* evenement);
    // A typed minus refused with its message, whether the filter took it
    // (`pris`) or not; false when the box takes it or says nothing of it.
    bool refuserMoins(const QLineEdit& ligne, const RegleChamp& regle, bool pris, bool plein) const;
    // The decimal sign `code` refused with its message; false when the box takes it.
    bool refuserSigneDecimal(QLineEdit* ligne, const RegleChamp& regle, char16_t code, bool passer) const;
    // The message of a key the box refuses, naming the box and `raison`.
    void refuserTouche(const RegleChamp& regle, char16_t code, const QString& raison) const;

    QHash<QObject*, RegleChamp> regles_;
    QHash<QObject*, QString> listes_;  // the lists the keyboard reaches, by the name of their messages
    // The field a full field has just sent the focus to, until it loses it or
    // takes a key, and since when.
    QPointer<QWidget> saut_;
    bool sautPartie_ = false;  // from the previous part of its value
    QElapsedTimer sautDepuis_;
    static constexpr qint64 DELAI_TAB_EN_RETARD_MS = 500;
};

// Fills a zone selector with the 25 zones: the letter as text, the zone number
// as item data.
void remplirListeFuseaux(QComboBox* liste);
