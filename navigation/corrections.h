#pragma once
// From the instrumental altitude read on the sextant to the true altitude:
// eccentricity and collimation, dip, refraction, then parallax and
// semi-diameter for the bodies that have them.
#include "texts/saisie.h"

#include <QList>
#include <QString>

#include <optional>

inline constexpr int NOMBRE_CORRECTIONS_SEXTANT = 20;  // 10 readings (0°, 15°, ... 135°) per sextant
inline constexpr int CORRECTIONS_PAR_SEXTANT = NOMBRE_CORRECTIONS_SEXTANT / 2;

// False, after its message, when the minutes of an instrumental altitude are
// above 60: they would not fit the cells read back by character position.
bool minutesHauteurCorrectes(const TexteChamp& hiMinutes);

// A correction of the sextants' tables as its box holds it: blanks around an
// optional sign and digits, with a point or a comma as the decimal sign, as
// every other box takes them. Nothing for any other text, the empty one too.
std::optional<double> lireCorrection(const QString& texte);

// Entry `index` (0 to 19: sextant 1 at 0°, 15° ... 135°, then sextant 2) of the
// 20 field texts, in whole arcseconds (halves to even). A table left wholly
// empty is no table yet and reads 0; an empty entry among filled ones is no
// 0. Nothing then, or for a text that is no number, with in `raison` why,
// naming the sextant and the reading ("Entrez la correction du Sextant 1 à 30°").
std::optional<double> correctionTable(const QList<QString>& corrections, int index, QString* raison = nullptr);
// How the messages name entry `index`: "du Sextant 2 à 90°".
QString nomCorrectionTable(int index);

// The eccentricity correction (arcseconds, text "0") interpolated for the
// instrumental altitude in the selected sextant's table (`corrections` holds
// the 20 field texts: sextant 1 then sextant 2). Nothing, after its message,
// when the minutes are above 60 or the altitude above 90°; nothing without a
// message, the reason of correctionTable in `tableIllisible`, when an entry
// that the altitude needs cannot be read.
std::optional<QString> calculerExcentricite(const QString& hiDegres, const QString& hiMinutes,
                                            const QList<QString>& corrections, bool sextant1,
                                            QString* tableIllisible = nullptr);

// The field texts the true altitude is made from.
struct EntreeHauteurVraie
{
    TexteChamp hiDegres, hiMinutes;  // instrumental altitude
    TexteChamp excentricite;         // arcseconds
    TexteChamp collimation;          // arcseconds
    TexteChamp elevation;            // height of eye, metres
    TexteChamp date, heures, minutes, secondes;  // zone time of the sight
    int fuseau = 0;               // zone number
    int numeroAstre = 1;          // 1 Sun, 7 Moon, 2 to 9 planets, 10 and above stars
    int limbe = 0;                // Sun and Moon: 0 lower limb, 1 upper limb
};

// The two true-altitude fields: degrees "00", minutes "00.00" (point, hundredths cut).
struct HauteurVraie
{
    QString degres;
    QString minutes;
};

// Nothing, after its message, when a sextant reading or correction box is
// empty, the collimation is not one signed whole number of seconds, the date
// is not a date or the altitude cannot be corrected (at or below the horizon
// once the dip is taken, or a true altitude outside 0° to 90°): the fields
// are then to be emptied.
std::optional<HauteurVraie> calculerHauteurVraie(const EntreeHauteurVraie& entree);

// The mean refraction, minutes of arc, of a body seen at that apparent
// altitude (degrees, the dip taken).
double refractionMinutes(double hauteurApparente);

// The corrections in numbers, degrees unless named. Nothing when the altitude
// after dip is 0 or below or the true altitude leaves 0° to 90°.
struct CorrectionsHauteur
{
    double hauteurInstrumentale = 0;
    double excentricite = 0;      // arcseconds
    double collimation = 0;       // arcseconds
    double elevation = 0;         // metres
    int numeroAstre = 1;
    int limbe = 0;
    double parallaxe = 0;         // horizontal parallax of the body, arcseconds
    double diametre = 0;          // full apparent diameter, arcseconds
};
std::optional<double> corrigerHauteur(const CorrectionsHauteur& c);

// The message of a refused correction.
QString messageHauteurHorsLimites();
