#pragma once
// The sextant corrections file: 22 signed 16-bit little-endian records, no
// header. Records 1-20 are the eccentricity tables of the two sextants (seconds
// of arc at the readings 0°, 15° ... 135°), 21 the height of eye in metres,
// 22 the sextant in use (0 or 1).
#include "navigation/corrections.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>

inline constexpr int nombreExcentricites = NOMBRE_CORRECTIONS_SEXTANT;
inline constexpr int tailleFichierCorrections = (nombreExcentricites + 2) * 2;  // bytes

struct FichierCorrections
{
    std::array<qint16, nombreExcentricites> excentricites{};
    qint16 elevation = 0;
    qint16 sextant = 0;
};
inline QString nomFichierCorrections() { return QStringLiteral("correct.cor"); }

QByteArray ecrireCorrections(const FichierCorrections& corrections);
// Records missing from a short file read as 0; bytes past the 22nd are ignored.
FichierCorrections lireCorrections(const QByteArray& octets);

// A stored value as its box shows it: as a navigator types it back, a minus
// before a negative one and nothing before the others ("12", "-5", "0").
QString texteCorrection(qint16 valeur);

// The values of the fields to save: each correction as correctionTable reads
// it, the height of eye as lireCorrection does (empty: 0). A value that cannot
// be read, one that is not a whole number and one outside the 16-bit range
// are refused, never rounded nor cut: nothing is returned, `refus` says
// why, naming the field, and `champ` which field it is: its index among the
// corrections, or their count for the height of eye.
std::optional<FichierCorrections> correctionsDepuisTextes(const QStringList& excentricites,
                                                          const QString& elevation, int sextant,
                                                          QString* refus = nullptr, int* champ = nullptr);

// The file is the crew's (see equipage.h): any member of the crew that
// shares the data folder reads it and saves it in turn.
// Nothing when the file does not exist, or, with the reason, when it cannot
// be read (anything but a regular file is refused at once).
std::optional<FichierCorrections> chargerCorrections(const QString& chemin, QString* erreur = nullptr);
// Replaces the file only once the new one is complete; false with the reason otherwise.
bool enregistrerCorrections(const QString& chemin, const FichierCorrections& corrections,
                            QString* erreur = nullptr);
