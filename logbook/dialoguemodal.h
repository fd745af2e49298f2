#pragma once
// The logbook's modal dialogs: a top-level window without a close box that
// answers through its tag, "ok" after its accepting button and empty after
// "&Annuler"; it is hidden, never unloaded, when it closes, so its fields keep
// their contents for the next time.
#include "controls/apparence.h"
#include "platform/fenetres.h"

#include "controls/saisiedialogue.h"
#include "navigation/fichierjournal.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

class DialogueModal : public Fenetre
{
    Q_OBJECT

public:
    DialogueModal();

    QString tag() const { return tag_; }
    // Shows the dialog modally; returns once it is hidden.
    void afficherModal();
    // "&Annuler": the tag emptied, hidden.
    void annuler();

protected:
    // After the checks have passed.
    void repondreOk();
    // The window manager's close (Alt+F4) is a cancel.
    void closeEvent(QCloseEvent* evenement) override;

private:
    QString tag_;
};

// A point of that source and position at the date, hour, minute and zone of
// the fields, which the dialog's checks have passed.
TypePointJournal pointDesChamps(qint16 source, double latitude, double longitude, const ChampsDate& champs);

// A date that dateCorrecte takes, of the years a logbook holds (100 to 9999);
// refused with a message naming it.
bool dateJournalCorrecte(const TexteChamp& date);
