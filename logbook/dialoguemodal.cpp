/*
 * Holds the common base of the logbook's modal dialogs, along with two helpers that build a point
 * from the date fields and check the date. A dialog gives its answer in tag_, which is set just
 * before fermer hides it.
 */
#include "logbook/dialoguemodal.h"

#include "controls/apparence.h"
#include "ephemeris/temps.h"
#include "platform/dates.h"
#include "platform/nombres.h"
#include "platform/services.h"
#include "platform/texte8bits.h"
#include "texts/saisie.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

DialogueModal::DialogueModal()
{
    definirEnfantMdi(false);
    definirMasqueeParFermer(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void DialogueModal::afficherModal()
{
    registre().afficherModal(*this);
}

void DialogueModal::annuler()
{
    tag_.clear();
    fermer();
}

void DialogueModal::repondreOk()
{
    tag_ = QStringLiteral("ok");
    fermer();
}

void DialogueModal::closeEvent(QCloseEvent* evenement)
{
    // Ignoring the event leaves hiding to annuler's fermer, which runs only after the tag has been
    // emptied.
    evenement->ignore();
    annuler();
}

TypePointJournal pointDesChamps(qint16 source, double latitude, double longitude, const ChampsDate& champs)
{
    // An unreadable date gives 0 here. The zone is read from the list's item data, not from its
    // text.
    return pointJournal(source, latitude, longitude, lireDate(champs.date->text()).value_or(0),
                        int(lireNombre(champs.heure->text())), int(lireNombre(champs.minute->text())),
                        qint16(champs.fuseau->currentData().toInt()));
}

bool dateJournalCorrecte(const TexteChamp& date)
{
    if (!dateCorrecte(date))
        return false;
    // The read date is floored before the range test, so any fraction of a day has no effect.
    if (dateJournalLisible(std::floor(lireDate(date.texte).value_or(0))))
        return true;
    messageSurChamp(QStringLiteral("La date %1 ne peut pas être gardée dans un journal, qui ne tient que les "
                                   "années 100 à 9999.")
                        .arg(texteCite(date.texte.trimmed())),
                    date.champ);
    return false;
}
