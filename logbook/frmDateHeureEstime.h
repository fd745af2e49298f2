#pragma once
// The logbook's prompt for the time of an estimated point: a date, an hour, a
// minute and a zone.
#include "logbook/dialoguemodal.h"

class QLabel;

class frmDateHeureEstime : public DialogueModal
{
    Q_OBJECT

public:
    frmDateHeureEstime();

    // The text before the date.
    void definirQuestion(const QString& texte);
    // The instant of the fields as a point of that source and position, once
    // "&Bien" has accepted them.
    TypePointJournal point(qint16 source, double latitude, double longitude) const;

    void cmdBien_Click();
    void cmdAnnuler_Click() { annuler(); }

private:
    QLabel* Label1_;
    ChampsDate instant_;

    friend frmDateHeureEstime& demanderDateHeureEstime();
};

// Fills the prompt from the program clock (its date, hour and minute) and the
// current zone, and shows it modally; returns once it is hidden, its answer in
// its tag.
frmDateHeureEstime& demanderDateHeureEstime();
