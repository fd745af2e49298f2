#pragma once
// Profile files (the settings file and the language files): "[section]" lines
// and "key=value" lines, 8-bit Windows-1252 text. Section and key names compare
// without regard to case; values are taken literally, one surrounding pair of
// quotes stripped. A missing file, section or key reads as empty, and so does
// a file that cannot be read: a FIFO, a device, one of more than 1 MiB.
#include <QString>

#include <optional>

// Why the file cannot be read as a profile file; nothing when it can.
std::optional<QString> profilIllisible(const QString& fichier);

// One value, cut to its first 254 characters.
QString lireValeurProfil(const QString& fichier, const QString& section, const QString& cle);
// One value whole, however long: a path that the settings keep.
QString lireValeurEntiereProfil(const QString& fichier, const QString& section, const QString& cle);

// A whole section as a section text: each entry "key=value" followed by a NUL
// (QChar(0)), the list ended by one more NUL. Missing file or section: one NUL.
// The section is read whole, however long.
QString lireSectionProfil(const QString& fichier, const QString& section);

// Writes one key, editing the file in place: the other lines keep their text,
// order, comments and line ends. Creates the file or section when missing.
// False, with the system's reason, when the file cannot be read or written,
// or would grow past the 1 MiB that the reader takes;
// the old file then stays as it was.
bool ecrireValeurProfil(const QString& fichier, const QString& section, const QString& cle,
                        const QString& valeur, QString* erreur = nullptr);

// Replaces a whole section by the entries of a section text (same form as read).
bool ecrireSectionProfil(const QString& fichier, const QString& section, const QString& texteSection,
                         QString* erreur = nullptr);
