#pragma once
// Smoothing of successive altitudes of one body: the least-squares line of
// the instrumental altitude against time through a few quick sights, and the
// altitude of that line at the time of the first sight.
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

inline constexpr int MAXIMUM_MESURES_LISSAGE = 19;

// One measurement as the smoothing grid holds it, three text cells read back
// by character position.
struct LigneLissage
{
    QString date;     // the user's short date form
    QString heure;    // zone time and zone as a list of sights writes them: "09:15:02  -05" padded to 13
    QString hauteur;  // instrumental altitude "45°10,25", the user's separator
};

// The cells of a measurement: a date value (only its day is written), the zone
// time, the zone number and the sextant's degrees and minutes. Minutes that
// round to 60 carry into the degrees.
LigneLissage ecrireLigneLissage(double date, double heures, double minutes, double secondes, int fuseau,
                                double degres, double minutesArc);

// A measurement as the fit takes it.
struct MesureLissage
{
    double t = 0;  // UT, days from 2002-01-01 00:00
    double h = 0;  // degrees
};

// Nothing when the date cell is not a date or the time cell's zone no zone number.
std::optional<MesureLissage> lireMesureLissage(const LigneLissage& ligne);

// The least-squares line h(t) = hauteur + pente x (t - t1), t1 the time of the
// first measurement. The sums run on times counted from t1 and centred on
// their mean: raw day counts since 2002 would cancel in the normal equations.
struct DroiteLissage
{
    double hauteur = 0;  // degrees, at the first measurement's time
    double pente = 0;    // degrees per day
};

// Nothing with fewer than two measurements or when every time is the same.
std::optional<DroiteLissage> ajusterDroite(const QList<MesureLissage>& mesures);

// The plot, in drawing units (1/1440 inch) from the top left of its picture.
inline constexpr double LARGEUR_TRACE_LISSAGE = 3255;
inline constexpr double HAUTEUR_TRACE_LISSAGE = 2055;
inline constexpr double TAILLE_POINT_LISSAGE = 135;   // a point image, square
inline constexpr double TAILLE_CERCLE_LISSAGE = 255;  // the selection circle around a point

// What the smoothing window shows for its rows.
struct ResultatLissage
{
    // Result labels: the date and time cells of row 1 and the smoothed altitude
    // ("Impossible" when no line goes through the rows).
    QString dateLissee, heureLissee, hauteurLissee;
    // Axis labels: the earliest and latest time cells, the lowest and highest altitude cells.
    QString hPremiere, hDerniere, hiMin, hiMax;
    std::optional<double> hauteur;  // the smoothed altitude, degrees
    bool impossible = false;
    int selection = 0;              // the selected row, 0 when there is none
    // Top left corners of the point images of rows 1 to n; none below two rows.
    QList<QPointF> points;
    std::optional<QPointF> lissee;  // the smoothed altitude's marker
    std::optional<QPointF> cercle;  // the selection circle
    std::optional<QLineF> droite;   // the fitted line
};

// The fit and its plot for the rows of the grid (at most 19) with row
// `selection` (from 1) selected; a selection outside the rows takes the
// nearest row.
ResultatLissage calculerLissage(const QList<LigneLissage>& lignes, int selection);

// True when an altitude text can go into the two-digit degrees and the
// minutes of an entry: "dd°mm?cc", no sign.
bool hauteurTransmissible(const QString& texte);
