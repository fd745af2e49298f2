#pragma once
// What the dead-reckoning windows and the logbook's dialogs share: the date
// and time fields of an entry, the keys of their entry fields.
#include "controls/champs.h"

struct ControlesPosition;
class QComboBox;
class QLineEdit;
class QWidget;

// The date, hour, minute and zone of an entry window's row or point, the date
// at 20/12/1998 (in the user's form) until filled.
struct ChampsDate
{
    QLineEdit* date;
    QLineEdit* heure;
    QLineEdit* minute;
    QComboBox* fuseau;
};
ChampsDate construireChampsDate(QWidget* parent);

// The entry fields of the dead-reckoning and logbook dialogs, whose rules
// count a selection as no character held.
class ClavierSaisie : public ClavierChamps
{
public:
    using ClavierChamps::ClavierChamps;

    void champ(QLineEdit* champ, FiltreTouche filtre, int longueur, QWidget* haut = nullptr, QWidget* bas = nullptr,
               int seuil = 0, QWidget* suivant = nullptr);
    // The hour and minute fields, two digits each, moving on as the second is
    // typed (to the minute, then the zone list): "1830" typed straight is
    // 18 h 30. `fleches`: Up and Down between date, hour, minute and zone.
    // The date box, whose rule comes first, is named with them.
    void heureMinute(const ChampsDate& c, bool fleches);
    // `hautBas`: the list answers Up and Down instead.
    void liste(QComboBox* liste, QWidget* gauche, QWidget* droite, bool hautBas = false);
    // The position fields, full ones moving on, ringed from `avant` (Up from
    // the latitude's degrees) to `apres` (Right from the longitude's hemisphere).
    void position(const ControlesPosition& c, QWidget* avant, QWidget* apres);
};

// The program clock's date (short date form), hour and minute (two digits) and
// the current zone into a window's date and time fields.
void remplirHeureBord(const ChampsDate& champs);
