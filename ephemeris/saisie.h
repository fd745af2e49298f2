#pragma once
// Key filters of the entry fields and the checks of typed times, dates and
// positions.
#include <QString>

class QComboBox;
class QKeyEvent;
class QLineEdit;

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

// The checks answer true when the input is acceptable; otherwise they show
// their message (OK only, no icon, the program's name as title) through the
// message service, and answer false once it is closed. They change no field.

// Hour 0..23 and minute 0..59; an empty or negative one is refused.
bool heureCorrecte(const QString& heure, const QString& minute);

// A date in the user's short date form (a time may follow); a two-digit year
// is the one nearest the program clock's.
bool dateCorrecte(const QString& date);

// The message of a refused date text.
QString messageDateIncorrecte(const QString& date);

// Degrees and minutes of a latitude and a longitude: minutes below 60, at most
// 90° of latitude and 180° of longitude in all.
bool coordonneesCorrectes(const QString& latitudeDegres, const QString& latitudeMinutes,
                          const QString& longitudeDegres, const QString& longitudeMinutes);

// Fills a zone selector with the 25 zones: the letter as text, the zone number
// as item data.
void remplirListeFuseaux(QComboBox* liste);
