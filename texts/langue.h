#pragma once
// Language files and the lookups of window texts and keyed messages.
//
// A language file is a profile file: section `fenetres` (window name = window
// caption), section `messages` (message key = text), one section per window
// (control name = caption) and one per window followed by "TTT" (control name
// = tool tip). Nothing is cached: every lookup reads the file in use again.
#include <QString>

class QWidget;

// The language file in use: a full path, or "default" for the built-in texts.
// Empty until the start-up sets it (then no file is read).
extern QString fichierLangue;

inline const QString LANGUE_PAR_DEFAUT = QStringLiteral("default");

// One value of a profile file (settings or language file); empty when the
// file, section or key is missing; at most 254 characters.
QString lireIni(const QString& fichier, const QString& section, const QString& cle);

// The text of a message key: the language file's `messages` entry when it is
// there and not empty, else the built-in text, else the key itself. Never empty
// for a non-empty key.
QString traduireMessage(const QString& cle);

// Applies the language file to a window as it loads: its caption from
// `fenetres`, the captions of its controls from the section named `nom`, their
// tool tips from `nom` + "TTT". Entries apply in file order; entries that name
// no single control of the window, or a control without that property, are
// passed over. Nothing happens with "default" or no file.
void traduireFeuille(QWidget* fenetre, const QString& nom);

// The star catalogue loaded (chargerCatalogue), bodies 1 to 9 named in the
// language in use: their English names are message keys.
void chargerCatalogue();

// One entry of a section text ("key=value" entries each ended by a NUL, the
// list ended by one more NUL). An empty `cle` ends the list.
struct CleValeur
{
    QString cle;
    QString valeur;
};

// The entry after `position` (0 before the first), which is left just past the
// entry's NUL. The key ends at the first "=". An entry without "=" is passed
// over; an entry starting with "=" has an empty key and so ends the walk.
CleValeur lireCleValeur(int& position, const QString& texteSection);
