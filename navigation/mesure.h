#pragma once
// One sight as the list of sights holds it: nine text cells. Every reader takes
// the cells apart by character position, so these texts are an interface: the
// decimal separator of the minutes (the user's) is never read, only the digits
// around it.
#include <QString>
#include <QtGlobal>

#include <optional>

struct Mesure
{
    QString astre;         // 0: body name, 18 characters, blank-padded
    QString date;          // 1: the user's short date form
    QString heure;         // 2: "hh:nn:ss", two blanks, zone "00"/"-05", blank-padded to 13
    QString hauteurVraie;  // 3: "00°00.00" (8 characters)
    QString latitude;      // 4: "00°00.00 N" (10)
    QString longitude;     // 5: "000°00.00 W" (11)
    QString numeroAstre;   // 6: hidden; " 7" (a blank, then the number)
    QString azimut;        // 7: whole degrees, "000"
    QString intercept;     // 8: nautical miles, "0.00", the user's separator
    // Who gave the position, kept beside the cells: the dead reckoning of
    // the sight's time, else the navigator.
    bool estimee = false;
};

inline constexpr int NOMBRE_COLONNES_MESURE = 9;
inline constexpr int MAXIMUM_HAUTEURS = 19;  // sights a list holds
inline constexpr int LARGEUR_HEURE_MESURE = 13;

// Cell by grid column (0 to 8); an unknown column reads empty and writes nothing.
QString celluleMesure(const Mesure& mesure, int colonne);
void definirCelluleMesure(Mesure& mesure, int colonne, const QString& texte);

// --- Writing the cells -------------------------------------------------------

// What the entry gives for one sight (numbers as read from the fields).
struct ValeursMesure
{
    QString nomAstre;  // padded or cut to 18 characters
    int numeroAstre = 0;
    double date = 0;   // date value; only the day is written
    double heures = 0, minutes = 0, secondes = 0;
    int fuseau = 0;    // zone number, -12 to 12
    double hvDegres = 0, hvMinutes = 0;
    double latDegres = 0, latMinutes = 0;
    bool sud = false;
    double longDegres = 0, longMinutes = 0;
    bool est = false;
};

// The hemisphere as the box shows it, typed or chosen: "S" is South, "E" is
// East, whatever the list index says; case and blanks do not matter.
bool hemisphereSud(const QString& texte);
bool hemisphereEst(const QString& texte);

// Columns 0 to 6; azimuth and intercept stay empty until completerMesure.
Mesure ecrireMesure(const ValeursMesure& valeurs);

QString texteHeureMesure(double heures, double minutes, double secondes, int fuseau);
QString texteHauteurMesure(double degres, double minutes);
QString texteLatitudeMesure(double degres, double minutes, bool sud);
QString texteLongitudeMesure(double degres, double minutes, bool est);
QString texteNumeroAstreMesure(int numeroAstre);
QString texteAzimutMesure(double azimut);        // "000"
QString texteInterceptMesure(double intercept);  // "0.00", the user's separator

// --- Reading the cells -------------------------------------------------------

struct HeureMesure
{
    double heures = 0, minutes = 0, secondes = 0;
    qint16 fuseau = 0;
};

// The date of column 1 (date value of the day); nothing when it is not a date.
std::optional<double> lireDateMesure(const Mesure& mesure);
// Characters 1-2, 4-5, 7-8 and the number in the last four characters, rounded
// to a whole zone number; nothing when that number does not fit a zone number
// (a foreign list file can end the cell with "9e99").
std::optional<HeureMesure> lireHeureMesure(const QString& heure);
// How a refused field of a cell is told: its name, its text and the limits
// ("fuseau « 13 » hors limites (de -12 à 12)").
QString champHorsLimites(const QString& nom, const QString& texte, int plusPetit, int plusGrand);
// Why a time cell read from elsewhere (a list file) holds no time of a sight,
// naming the field: hours 0 to 23, minutes and seconds 0 to 59, zone -12 to
// 12, each a whole number. Nothing when it holds one.
std::optional<QString> heureMesureIncorrecte(const QString& heure);
// Degrees, whole minutes and hundredths by position, whatever the separator.
double lireHauteurMesure(const QString& hauteurVraie);
double lireLatitudeMesure(const QString& latitude);    // South negative
double lireLongitudeMesure(const QString& longitude);  // East negative
// The body number rounded to a whole number; nothing outside 0 to 219.
std::optional<int> lireNumeroAstreMesure(const QString& numeroAstre);
// The number at the start of the azimuth cell.
double lireAzimutMesure(const QString& azimut);
// The intercept written with the user's decimal separator.
double lireInterceptMesure(const QString& intercept);

// Characters a to b of a cell, counted from 1, as an entry field takes them back.
QString caracteresCellule(const QString& cellule, int premier, int dernier);
// The minutes of an angle cell whose minutes start at character `debut` as a
// minutes field takes them: "45°10,25" from 4 gives "10.25".
QString minutesCellule(const QString& cellule, int debut);
