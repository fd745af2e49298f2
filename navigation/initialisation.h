#pragma once
// The settings file initialisation.ini of the program folder: the program
// clock (section "temps") and the language file (section "langue").
#include <QString>
#include <QtGlobal>
#include <optional>

// Full path of the settings file.
QString fichierIni();

// Write one key, or replace a whole section by a section text (the empty text
// leaves the section without keys). A file that cannot be written is reported
// through the message service; the answer says whether the write went through.
bool ecrireIni(const QString& fichier, const QString& section, const QString& cle, const QString& valeur);
bool ecrireSectionIni(const QString& fichier, const QString& section, const QString& texte);

struct ReglagesTemps {
    qint16 fuseau = 0;
    QString lettre = QStringLiteral("Z");
    double correction = 0.0;  // days, of the computer's UTC clock (correctionHorloge)
};

// The clock settings as stored; nothing when a key is missing or empty, when
// the zone lies outside -12..12, when the correction reaches ten thousand
// years or when the stored offset is not a whole number of seconds within 18
// hours. The letter is always that of the zone number, so a file holding
// disagreeing ones cannot split display from computation.
// The file keeps the correction of the computer's local clock (`systemeLocale`,
// read to the millisecond) and the computer's offset from UTC when it was
// written, in seconds (`decalageUTC`); their sum is the correction read. A file
// without the offset (an earlier version's) is converted with the offset of
// this moment.
std::optional<ReglagesTemps> lireReglagesTemps(const QString& fichier);

// Writes the clock keys: the correction of the local clock, to its
// millisecond, on 8 decimals of a day with a point, then the offset from UTC
// of this moment.
bool ecrireReglagesTemps(const QString& fichier, const ReglagesTemps& reglages);

// Reads the clock settings into the program clock; an earlier version's file
// gets the offset it was read with, so that it is converted once. At a first
// start (or with unusable settings) sets and writes the defaults (zone Z, the
// computer's UTC time) and answers true: the caller then opens the clock
// dialog. A write that fails is said at once, or, with
// `echecEcriture`, its message is kept there for the caller to say (the first
// failure only: the start-up says it once).
bool initialiserTemps(QString* echecEcriture = nullptr);

// The sextant's index correction the navigator set last, seconds of arc, kept
// between runs (section "corrections", key "collimation") as a whole number
// that its box holds, -999 to 999. Nothing when none is kept, nor for a value
// that is no such number: `illisible` then says so, for the navigator.
std::optional<int> lireCollimation(const QString& fichier, QString* illisible = nullptr);
// A failed write is said, as for every key.
bool ecrireCollimation(const QString& fichier, int secondes);
inline constexpr int COLLIMATION_MAXIMALE = 999;

// Chooses the language file (the stored one, else Langues/English.lng of the
// program folder, else "default"), stores a new choice, then loads the
// catalogue. A failed write as above. A chosen file that is there but cannot
// be read (a FIFO, no rights) is said once; the built-in texts serve this run
// and the stored choice stays.
void initialiserLangue(QString* echecEcriture = nullptr);

// The language file a start would use for a stored value: a value naming a
// file that has gone, or a folder, counts as empty.
QString choisirLangue(const QString& valeurLue, const QString& dossier);

// The folder of the language files below a program folder.
QString dossierLangues(const QString& dossier);
// Stores the language file chosen, as valeurLangue gives it.
bool ecrireLangue(const QString& fichier, const QString& langue);

// The language key's value for a language file (a full path, or "default"):
// a file below the program folder `dossier` relative to it, so that it moves
// with the folder, any other by its full path; that text as it stands when
// the settings file gives it back unchanged (Windows-1252 letters, no blank at
// an end), else "utf-8:" followed by its UTF-8 bytes percent-encoded, which
// keeps every letter of any folder's name.
QString valeurLangue(const QString& langue, const QString& dossier);
// The language file that a stored value names, read the same ways; an
// earlier version's full Windows-1252 path reads as it stands.
QString langueDeValeur(const QString& valeur, const QString& dossier);
