#pragma once
// Entry controls that the windows of sights share, built, named and laid out
// alike: the position of the ship and the "TOP MESURE" frame's clock, date,
// time and zone.
struct ChampsPosition;
class ClavierChamps;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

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
// Writes a position into the fields as typing it would have (through the
// fields' filters) and chooses its hemispheres.
void ecrirePosition(const ControlesPosition& c, const ChampsPosition& position, const ClavierChamps& clavier);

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
