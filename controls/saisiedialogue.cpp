/*
 * Builds the date and time fields that the entry windows share, and sets their keyboard rules
 * through ClavierSaisie. Each helper turns its arguments into a RegleChamp and hands it to regle.
 * The date box is given a design date when it is built, and remplirHeureBord replaces it with the
 * program clock when a window opens.
 */
#include "controls/saisiedialogue.h"

#include "controls/apparence.h"
#include "controls/champsvisee.h"
#include "controls/controlessaisie.h"
#include "ephemeris/temps.h"
#include "platform/dates.h"

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QLineEdit>

ChampsDate construireChampsDate(QWidget* parent)
{
    // The braces follow ChampsDate's member order: date, hour, minute, zone. Swapping two of them
    // would silently swap the fields.
    ChampsDate c{champNomme(parent, QStringLiteral("txtDate"), 0, 90),
                 champNomme(parent, QStringLiteral("txtHeure"), 0, 30),
                 champNomme(parent, QStringLiteral("txtMinute"), 0, 30),
                 nomme(new QComboBox(parent), QStringLiteral("cboFuseau"))};
    // Passing through versDateValeur and texteDateCourte writes the design date in the user's
    // short form, as the clock's date will later be written.
    c.date->setText(texteDateCourte(versDateValeur(QDateTime(QDate(1998, 12, 20), QTime(0, 0)))));
    remplirListeFuseaux(c.fuseau);
    return c;
}

void ClavierSaisie::champ(QLineEdit* champ, FiltreTouche filtre, int longueur, QWidget* haut, QWidget* bas, int seuil,
                          QWidget* suivant)
{
    // Reorders the arguments into RegleChamp's own field order. Callers can then leave out
    // everything after the field and its filter.
    regle(champ, RegleChamp{filtre, seuil, suivant, haut, bas, false, longueur});
}

void ClavierSaisie::heureMinute(const ChampsDate& c, bool fleches)
{
    // With fleches false, haut and bas are null, so Up and Down are left alone. A threshold of 1
    // and a next field make the hour move on as its second digit comes: typing 1 and then 8 lands
    // in the minute box.
    champ(c.heure, filtreChiffres, 2, fleches ? c.date : nullptr, fleches ? c.minute : nullptr, 1, c.minute);
    champ(c.minute, filtreChiffres, 2, fleches ? c.heure : nullptr, fleches ? c.fuseau : nullptr, 1, c.fuseau);
    designerHeure(*this, c.heure, c.minute);
    designer(c.date, {QStringLiteral("date"), {}});
    // Only the zone list is passed here; the two slots before it stay null because this form has
    // no hemisphere lists.
    designerListes(*this, nullptr, nullptr, c.fuseau);
}

void ClavierSaisie::liste(QComboBox* liste, QWidget* gauche, QWidget* droite, bool hautBas)
{
    // Starts from a default rule, so a list gets no filter, length, threshold or next field, only
    // its neighbours.
    RegleChamp r;
    r.haut = gauche;
    r.bas = droite;
    r.hautBas = hautBas;
    regle(liste, r);
}

void ClavierSaisie::position(const ControlesPosition& c, QWidget* avant, QWidget* apres)
{
    // The ring runs latitude degrees (2 characters, on after 1) → minutes (5, on after 4) → N/S
    // list → longitude degrees (3, on after 2) → minutes → E/W list → apres. Typing "45" therefore
    // moves on to the latitude minutes.
    champ(c.txtLatDegre, filtreChiffres, 2, avant, c.txtLatMinute, 1, c.txtLatMinute);
    champ(c.txtLatMinute, filtreDecimal, 5, c.txtLatDegre, c.cboLat, 4, c.cboLat);
    liste(c.cboLat, c.txtLatMinute, c.txtLongDegre);
    champ(c.txtLongDegre, filtreChiffres, 3, c.cboLat, c.txtLongMinute, 2, c.txtLongMinute);
    champ(c.txtLongMinute, filtreDecimal, 5, c.txtLongDegre, c.cboLong, 4, c.cboLong);
    liste(c.cboLong, c.txtLongMinute, apres);
    designerPosition(*this, c.txtLatDegre, c.txtLatMinute, c.txtLongDegre, c.txtLongMinute);
    designerListes(*this, c.cboLat, c.cboLong);
}

void remplirHeureBord(const ChampsDate& champs)
{
    // The clock is read once, so date, hour and minute come from the same instant even if a minute
    // turns during the call.
    const TextesInstant maintenant = textesHeureBord();
    champs.date->setText(maintenant.date);
    champs.heure->setText(maintenant.heures);
    champs.minute->setText(maintenant.minutes);
    champs.fuseau->setCurrentIndex(indexFuseau());
}
