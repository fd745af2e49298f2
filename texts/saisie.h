#pragma once
// Key filters of the entry fields and the checks of typed times, dates and
// positions.
#include <QObject>
#include <QString>

#include <concepts>
#include <initializer_list>
#include <span>

// A key filter takes a typed character and gives the one to keep, or 0 to
// drop it. Backspace (8) always passes.
using FiltreTouche = char16_t (*)(char16_t code);
inline constexpr char16_t RETOUR_ARRIERE = 8;  // Backspace, as the filters see it

// ".", "," or the user's own decimal sign ("٫" under Pashto settings).
bool signeDecimal(char16_t code);

char16_t filtreChiffres(char16_t code);   // digits
char16_t filtreHeure(char16_t code);      // digits and ":"
char16_t filtreDecimal(char16_t code);    // digits; a decimal sign gives "."
char16_t filtreDateSigne(char16_t code);  // digits, "/" and "-"
// A date box: digits, "/", "-", "." and the characters of the texts of the
// user's short date form (the blank of "2026. 12. 28.", the "г" of
// "28.12.2026 г."), which lireDate reads alike.
char16_t filtreDate(char16_t code);
// Digits and "-": a whole number of either sign (the field takes the minus in
// front only).
char16_t filtreChiffresSigne(char16_t code);

// The checks answer true when the input is acceptable; otherwise they show
// their message (OK only, no icon, the program's name as title) through the
// message service, and answer false once it is closed. They change no field;
// the box whose value a message refuses (the first at fault) takes the
// keyboard, so that the navigator's next key mends it.

// A box's text as a check reads it, and the box (or list) it comes from, if
// any: refused, that box takes the keyboard once the message is closed.
struct TexteChamp
{
    TexteChamp(const QString& texte = {}, const QObject* champ = nullptr) : texte(texte), champ(champ) {}
    // What the box holds as it stands, and the box.
    template <class Boite>
        requires requires(const Boite& boite) {
            { boite.text() } -> std::convertible_to<QString>;
        }
    TexteChamp(const Boite* boite) : texte(boite->text()), champ(boite)
    {
    }

    QString texte;
    const QObject* champ = nullptr;
};

// A field that a position or a time cannot do without, and how the message
// names it ("les degrés de la latitude").
struct ChampExige
{
    TexteChamp champ;
    QString nom;
};
// False, after "Entrez " and the name, for the first field left empty or blank:
// an empty box is no 0.
bool champsRemplis(std::span<const ChampExige> champs);
bool champsRemplis(std::initializer_list<ChampExige> champs);

// A whole number, a sign before its digits at most, blanks around: what a
// signed box must hold before it is read, since its filter lets a sign and a
// slash in anywhere and read from its start "3/0" would be 3, "--30" 0.
bool entierSigne(const QString& texte);

// Hour 0..23 and minute 0..59, each one or two digits and nothing else,
// without a word.
bool heureLisible(const QString& heure, const QString& minute);
// The same, said: an empty one is refused by champsRemplis, "9 " or "9h" with
// the time message.
bool heureCorrecte(const TexteChamp& heure, const TexteChamp& minute);

// A time of day "h:m" or "h:m:s" (hour 0..23, minutes and seconds 0..59),
// refused with the message of heureCorrecte.
bool heureTexteCorrecte(const TexteChamp& heure);

// A date in the user's short date form (a time may follow); a two-digit year
// is the one nearest the program clock's.
bool dateCorrecte(const TexteChamp& date);

// The date and time of a sight as its four fields hold them: none of them
// empty (champsRemplis names the first), then the date alone a date (its
// message quotes the box), then the date with the numbers at the start of the
// hours, minutes and seconds a date and time (its message quotes that text,
// the first of them out of its range taking the keyboard).
bool dateHeureCorrectes(const TexteChamp& date, const TexteChamp& heures, const TexteChamp& minutes,
                        const TexteChamp& secondes);

// The form that a date box reads under the user's settings, in the words of
// the messages: "jj/mm/aaaa", "jj.mm.aaaa", "aaaa. mm. jj.".
QString formeDateCourte();

// The message of a refused date text, naming that form.
QString messageDateIncorrecte(const QString& date);

// Degrees and minutes of a latitude and a longitude: minutes below 60, at most
// 90° of latitude and 180° of longitude in all. Empty degrees are refused by
// champsRemplis; empty minutes beside them are 0.
bool coordonneesCorrectes(const TexteChamp& latitudeDegres, const TexteChamp& latitudeMinutes,
                          const TexteChamp& longitudeDegres, const TexteChamp& longitudeMinutes);

