#pragma once
// Key filters of the entry fields and the checks of typed times, dates and
// positions.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <initializer_list>

class QComboBox;
class QEvent;
class QKeyEvent;
class QLineEdit;
class QWidget;

// A key filter takes a typed character and gives the one to keep, or 0 to
// drop it. Backspace (8) always passes.
using FiltreTouche = char16_t (*)(char16_t code);

char16_t filtreChiffres(char16_t code);   // digits
char16_t filtreHeure(char16_t code);      // digits and ":"
char16_t filtreDecimal(char16_t code);    // digits; "." and "," both give "."
char16_t filtreDateSigne(char16_t code);  // digits, "/" and "-"

// The character a key press types, as the filters see it: 8 for Backspace, 0
// for a key that types no character (Tab, Shift+Tab, Delete, Return, Escape,
// arrows, shortcuts with Ctrl or Alt), which keeps its desktop meaning.
char16_t caractereTape(const QKeyEvent& evenement);

// Makes the field take what the user types or pastes through the filter,
// character by character ("12,5" pasted into a decimal field gives "12.5").
// Text set by the program is left as it is.
void installerFiltre(QLineEdit* champ, FiltreTouche filtre);

// Makes the field select its whole text when it gets the focus, so that typing
// replaces it.
void selectionnerAuFocus(QLineEdit* champ);

// How one entry field of a window answers the keyboard.
struct RegleChamp
{
    FiltreTouche filtre = nullptr;  // typed characters; nullptr: no filter
    int seuil = 0;                  // characters kept beside the key that move the focus on; 0: never
    QWidget* suivant = nullptr;     // where a full field sends the focus
    QWidget* haut = nullptr;        // Up, or Left for a list
    QWidget* bas = nullptr;         // Down, or Right for a list
    bool selectionAuFocus = false;  // selects its whole text when it gets the focus
    int longueur = 0;               // the most characters that typing puts in; 0: no limit
    bool hautBas = false;           // a list that answers Up and Down instead
};

// The key behaviour of a window's entry fields: the typed character goes
// through the field's filter, a full field then sends the focus on (the
// character still lands in it, and a refused one moves the focus just the
// same; Backspace never does), the arrows move through a fixed ring. A typed
// character replaces the selection, so the length and the move count only the
// characters outside it. Keys that type nothing keep their desktop meaning,
// except a Tab pressed right after a full field moved the focus on: the field
// that has just taken the focus keeps it.
class ClavierChamps : public QObject
{
public:
    explicit ClavierChamps(QObject* parent) : QObject(parent) {}

    // Also filters what is pasted into a text field.
    void regle(QWidget* champ, const RegleChamp& regle);
    // Writes a text into a field as typing it would have: each character
    // through the field's filter, within its length.
    void saisir(QLineEdit* champ, const QString& texte) const;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    bool touche(QObject* objet, QKeyEvent* evenement);

    QHash<QObject*, RegleChamp> regles_;
    // The field a full field has just sent the focus to, until it loses it or
    // takes a key.
    QPointer<QWidget> saut_;
};

// The checks answer true when the input is acceptable; otherwise they show
// their message (OK only, no icon, the program's name as title) through the
// message service, and answer false once it is closed. They change no field.

// A field that a position or a time cannot do without, and how the message
// names it ("les degrés de la latitude").
struct ChampExige
{
    QString texte;
    QString nom;
};
// False, after "Entrez " and the name, for the first field left empty or blank:
// an empty box is no 0.
bool champsRemplis(std::initializer_list<ChampExige> champs);

// Hour 0..23 and minute 0..59, each one or two digits and nothing else: an
// empty one is refused by champsRemplis, "9 " or "9h" with the time message.
bool heureCorrecte(const QString& heure, const QString& minute);

// A time of day "h:m" or "h:m:s" (hour 0..23, minutes and seconds 0..59),
// refused with the message of heureCorrecte.
bool heureTexteCorrecte(const QString& heure);

// A date in the user's short date form (a time may follow); a two-digit year
// is the one nearest the program clock's.
bool dateCorrecte(const QString& date);

// The date and time of a sight as its four fields hold them: none of them
// empty (champsRemplis names the first), then the date with the numbers at
// the start of the hours, minutes and seconds must be a date and time, then
// the date alone a date; a refusal shows the message of dateCorrecte naming
// the text refused.
bool dateHeureCorrectes(const QString& date, const QString& heures, const QString& minutes,
                        const QString& secondes);

// The message of a refused date text.
QString messageDateIncorrecte(const QString& date);

// Degrees and minutes of a latitude and a longitude: minutes below 60, at most
// 90° of latitude and 180° of longitude in all. Empty degrees are refused by
// champsRemplis; empty minutes beside them are 0.
bool coordonneesCorrectes(const QString& latitudeDegres, const QString& latitudeMinutes,
                          const QString& longitudeDegres, const QString& longitudeMinutes);

// Fills a zone selector with the 25 zones: the letter as text, the zone number
// as item data.
void remplirListeFuseaux(QComboBox* liste);
