#pragma once
// The logbook window: the open logbook as a grid, and its commands. It exists
// exactly while a logbook is open; closing it closes the logbook.
#include "navigation/Journal.h"
#include "platform/fenetres.h"

#include <QLocale>

class QPushButton;
class QTableWidget;
struct Mesure;

class frmJournal : public Fenetre
{
    Q_OBJECT

public:
    frmJournal();

    // Refills the grid from the logbook and makes row `rang` current (rows and
    // points are numbered from 1).
    void afficherJournal(int rang);
    // The point of the grid's current row, or 0 when the row holds none.
    int ligneCourante() const;

    void cmdAjouter_Click();
    void cmdAjouterEstime_Click();
    void cmdAjouterAstro_Click();
    void cmdModifier_Click();
    void cmdSupprimer_Click();
    void cmdAfficherCanevas_Click();
    void cmdImprimer_Click();
    void cmdEnregistrer_Click();
    void cmdFermer_Click();

protected:
    void Form_Load() override;
    DecisionFermeture Form_QueryUnload(RaisonFermeture raison) override;
    // A save cancelled or failed keeps the window and the logbook open.
    bool Form_EnregistrerAvantFermeture() override { return enregistrerJournal(); }
    void Form_Unload() override;

private:
    // Selected point n, or the message when the row holds no point.
    bool pointChoisi(int n);

    QTableWidget* GrdJournal_;
    // The points the grid's rows show, in the locale they were written in.
    QList<TypePointJournal> pointsAffiches_;
    QLocale localeCellules_;
    QPushButton* cmdAfficherCanevas_;
    TypePointJournal pointCourant_;
};

// Opens a new empty logbook and shows its window at the top left of the main
// window. Nothing when a logbook is open.
void nouveauJournal();
// Asks for a logbook file and opens it, the last point selected. A file that
// cannot be read or is no logbook is refused with a message, and nothing
// changes. Nothing when a logbook is open.
void ouvrirJournal();
// Before anything replaces the working copy (at the start, and first thing in
// the two commands above): when an earlier run left a logbook open with
// points, says so and offers to open them as an unsaved logbook, or to let
// them go, or to decide later. A working copy that cannot be read is first
// offered to be kept aside under another name in the data folder. True when
// the command that asked may go on: nothing was left, or the points were let
// go or kept aside, or another user's left to him, kept aside or in place.
bool proposerJournalInterrompu();
// Inserts the point into the open logbook in time order; the grid selects its
// last row. The point's number, 0 when no logbook is open or when the logbook
// cannot hold the point (said).
int ajouterPointJournal(const TypePointJournal& point);
// The fix shown by the list window as an astronomical point, at the time of
// the list's last sight (its date and time cells), into the open logbook or a
// new one; the logbook window comes in front. The point's number; 0, after a
// message naming what is wrong, when that sight's date, time or zone is none.
int ajouterPointAstroAuJournal(const Mesure& derniereVisee, const QString& latitude, const QString& longitude);
