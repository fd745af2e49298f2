#pragma once
// The logbook's modal dialogs: a top-level window without a close box that
// answers through its tag, "ok" after its accepting button and empty after
// "&Annuler"; it is hidden, never unloaded, when it closes, so its fields keep
// their contents for the next time.
#include "platform/fenetres.h"

#include "workspace/fichierjournal.h"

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

    // Enter and the accepting button: the checks, then "ok" and hidden.
    virtual void accepter() = 0;
    // Escape and "&Annuler": the tag emptied, hidden.
    void annuler();

protected:
    // After the checks have passed.
    void repondreOk();
    void keyPressEvent(QKeyEvent* evenement) override;
    // The window manager's close (Alt+F4) is a cancel.
    void closeEvent(QCloseEvent* evenement) override;

private:
    QString tag_;
};

// A point of that source and position at the date, hour, minute and zone of
// the fields, which the dialog's checks have passed.
TypePointJournal pointDesChamps(qint16 source, double latitude, double longitude, const QLineEdit* date,
                                const QLineEdit* heure, const QLineEdit* minute, const QComboBox* fuseau);

// The program clock's date, hour and minute (plain numbers, no leading zero)
// and the current zone, into the fields.
void remplirDepuisHorloge(QLineEdit* date, QLineEdit* heure, QLineEdit* minute, QComboBox* fuseau);

// Controls of the logbook's windows, named so that tests and language files find them.
QLabel* etiquetteNommee(QWidget* parent, const QString& texte, const QString& nom);
// A box wide enough for `longueur` characters, which it holds at most.
QLineEdit* boiteNommee(QWidget* parent, const QString& nom, int longueur, const QString& bulle = {});
QComboBox* listeNommee(QWidget* parent, const QString& nom, const QStringList& entrees);
// Characters of a date box: 10 ("jj/mm/aaaa"), or what the user's date form needs.
int longueurBoiteDate();
