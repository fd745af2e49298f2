#pragma once
// Entry controls that the windows of sights share, built, named and laid out
// alike: the position of the ship and the "TOP MESURE" frame's clock, date,
// time and zone.
#include "navigation/CalculsEstime.h"
#include "platform/auteurs.h"

#include <QObject>
#include <QString>

#include <optional>

struct DesignationChamp;
class ClavierChamps;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The window's own pointers, which the builders below set.

// Latitude and longitude: degrees, minutes and the hemisphere lists ("N", "S"
// and "E", "W"), each field holding "0".
struct ControlesPosition
{
    QLineEdit*& txtLatDegre;
    QLineEdit*& txtLatMinute;
    QComboBox*& cboLat;
    QLineEdit*& txtLongDegre;
    QLineEdit*& txtLongMinute;
    QComboBox*& cboLong;
};
// Two rows of `grille` from row `rang`, in the frame `cadre`.
void controlesPosition(QGroupBox* cadre, QGridLayout* grille, int rang, const ControlesPosition& c);
// Their key rules: digits only in the degrees and a decimal number in the
// minutes, on to the next field once full, Up and Down around the two rows.
void reglerClavierPosition(ClavierChamps& clavier, const ControlesPosition& c);
// The boxes of an angle as the messages of refused keys name them ("degrés de
// la latitude" in whole degrees, "minutes de la latitude").
DesignationChamp designationDegres(const QString& angle);
DesignationChamp designationMinutes(const QString& angle);
// Names a position's boxes so; the degrees go on to their minutes.
void designerPosition(ClavierChamps& clavier, QLineEdit* latitudeDegres, QLineEdit* latitudeMinutes,
                      QLineEdit* longitudeDegres, QLineEdit* longitudeMinutes);
// Names the lists of hemispheres and of zones that the keyboard reaches (any
// may be null), for the messages of the keys they refuse.
void designerListes(ClavierChamps& clavier, QComboBox* latitude, QComboBox* longitude, QComboBox* fuseau = nullptr);
// Names the boxes of a time in whole hours, minutes and seconds (none: a time
// without seconds); each part goes on to the next.
void designerHeure(ClavierChamps& clavier, QLineEdit* heures, QLineEdit* minutes, QLineEdit* secondes = nullptr);
// The position the fields show, South and East negative: the lists count what
// they show. Unchecked: coordonneesCorrectes says whether it is one.
TypePosition positionSaisie(const ControlesPosition& c);
// A position as the boxes show it, and who gave it.
struct PositionDonnee
{
    ChampsPosition champs;
    Auteur auteur = Auteur::Programme;
    // The program's dead reckoning of one minute: its time key.
    std::optional<qint32> instant{};
};
// Writes a position into the fields as typing it would have (through the
// fields' filters) and chooses its hemispheres, all as `auteur`'s, the
// dead reckoning of the minute `instant` when it is one.
void ecrirePosition(const ControlesPosition& c, const ChampsPosition& position, const ClavierChamps& clavier,
                    Auteur auteur = Auteur::Programme, std::optional<qint32> instant = std::nullopt);
void ecrirePosition(const ControlesPosition& c, const PositionDonnee& position, const ClavierChamps& clavier);
// What the six boxes hold is now `auteur`'s as it stands, the dead reckoning
// of the minute `instant` when it is one.
void marquerPosition(const ControlesPosition& c, Auteur auteur, std::optional<qint32> instant = std::nullopt);
// The dead-reckoning position at a program clock reading into the fields, and
// what they then hold; before the start of dead reckoning, its message, the
// fields as they were and nothing.
std::optional<ChampsPosition> ecrirePositionEstimee(const ControlesPosition& c, double instant,
                                                    const ClavierChamps& clavier);

// The time key of the minute whose dead reckoning the program wrote into all
// six boxes; nothing when someone else gave any of them, or they hold no
// dead reckoning of one minute.
std::optional<qint32> estimeEcrite(const ControlesPosition& c);
// A position the program wrote as the dead reckoning of one minute holds for
// that minute only. What it gives at the minute of time key `cle`, named in
// the zone `fuseau`: the dead reckoning of `cle` (`estime`), to take in place
// of the boxes'; nothing to take where the boxes hold no dead reckoning, or
// hold that of this very minute when there is none to recompute; refused, after
// a message naming both instants (`contexte` before it when given), where the
// dead reckoning has no position at `cle`.
struct EstimeALInstant
{
    bool refusee = false;
    std::optional<PositionDonnee> estime{};
};
EstimeALInstant estimeALInstant(const ControlesPosition& c, qint32 cle, qint16 fuseau, const QString& contexte = {});
// The same for what is worked for a whole day (a date value, in the current
// zone): the dead reckoning of a minute of that day stands for it; false,
// after a message naming both, for another day's.
bool estimeDuJour(const ControlesPosition& c, double date);
// What the six boxes show, as texts.
ChampsPosition champsSaisis(const ControlesPosition& c);
// The coordinates nobody gave: their degrees and minutes both hold what their
// window opened with (a hemisphere alone gives no angle).
struct CoordonneesAbsentes
{
    bool latitude = false;
    bool longitude = false;
};
CoordonneesAbsentes coordonneesAbsentes(const ControlesPosition& c);

// "Vous n'avez pas démarré l'estime."
void messageEstimeNonDemarree();
// The "Estime" option chosen while dead reckoning is not running: the message,
// and no position option stays chosen until the navigator picks one.
void refuserOptionEstime(QRadioButton* option);

// The program clock's labels, "TOP MESURE", the date, hours, minutes and
// seconds fields and the zone list.
struct ControlesTop
{
    QLabel*& lblDate;
    QLabel*& lblHeure;
    QLabel*& lblFuseau;
    QPushButton*& cmd3;
    QLineEdit*& txtDate;
    QLineEdit*& txtHeures;
    QLineEdit*& txtMinutes;
    QLineEdit*& txtSecondes;
    QComboBox*& cboFuseau;
};
// Laid out in the frame, which they fill.
void controlesTop(QGroupBox* cadre, const ControlesTop& c);
// Their key rules: the date free, the time in whole hours, minutes and
// seconds, each part on to the next once full and the seconds on to the zone,
// so that "143005" typed straight is 14 h 30 min 05 s. `fleches`: Up and Down
// (Left and Right in the list) around the date, the time and the zone.
void reglerClavierTop(ClavierChamps& clavier, const ControlesTop& c, bool fleches);
// "TOP MESURE": the program clock, read once, into the date and time fields and
// the current zone into the zone list; the reading.
double topMesure(const ControlesTop& c);
// The program clock and the current zone's letter into the clock labels.
void afficherHorloge(const ControlesTop& c);
