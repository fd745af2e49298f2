#pragma once
// The open logbook: its points in time-key order, its file and its saved state.
// Only one logbook is open at a time; the shared flag journalOuvert() says
// whether one is. Every change is written at once to the working copy
// "fjournal.jou" of the data folder, so that a logbook left unsaved (the
// program killed, the machine stopped) can be opened again from there; the
// navigator's file changes only when the logbook is saved. A copy of the
// program refused the data folder at its start keeps no working copy.
#include "navigation/fichierjournal.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

struct DialogueFichierCommun;

class Journal : public QObject
{
    Q_OBJECT

public:
    // Read access. Points are numbered from 1; none while no logbook is open.
    int nombrePoints() const { return int(points_.size()); }
    int prochainPointJournal() const { return nombrePoints() + 1; }
    const TypePointJournal& point(int n) const { return points_.at(n - 1); }
    const QList<TypePointJournal>& points() const { return points_; }
    bool journalEnregistre() const { return enregistre_; }
    // The navigator's file; empty for a new logbook never saved.
    QString cheminJournal() const { return chemin_; }
    bool journalNomme() const { return nomme_; }
    // True when the logbook's file no longer holds what this program read from
    // it or last wrote there: another program changed it. A file gone since
    // loses nothing when saved again, and counts as unchanged.
    bool fichierChangeAilleurs() const;

    // A new empty logbook; the working copy is emptied.
    void nouveau();
    // The logbook of that file; false, with the reason, when the file cannot be
    // read or is no logbook: then nothing changes.
    bool ouvrir(const QString& chemin, QString* raison);
    // Writes the logbook onto that file, which becomes its file; false, with
    // the reason, when the file could not be written: then the logbook stays
    // open, unsaved, with the file it had.
    bool enregistrerSur(const QString& chemin, QString* erreur);

    // Each returns the point's place.
    int ajouter(const TypePointJournal& point);
    int modifier(int n, const TypePointJournal& point);
    void supprimer(int n);
    void marquerJournalEnregistre(bool enregistre) { enregistre_ = enregistre; }
    // No logbook open any more; the working copy stays on disk.
    void fermer();

signals:
    // A logbook was opened or closed, or its points changed.
    void journalModifie();

private:
    void changement();

    QList<TypePointJournal> points_;
    bool enregistre_ = true;
    bool nomme_ = false;
    QString chemin_;
    // The file as last read or written here.
    EmpreinteFichier lu_;
    // A working copy that cannot be written is said once, until it can again.
    bool copieSignalee_ = false;
};

// The program's one logbook.
Journal& journal();

// The working copy, in the data folder.
QString fichierCopieTravail();

// The main window's common file dialog, which the logbook shares with the
// language dialog; without one installed (a window tested alone), a dialog of
// the logbook's own. The caller keeps ownership.
void definirDialogueJournal(DialogueFichierCommun* dialogue);
DialogueFichierCommun& dialogueJournal();
// The logbook's dialog showing the logbook files first, every file on demand.
DialogueFichierCommun& dialogueFichiersJournal();

// Saves the open logbook onto its file, or asks for one when it has none. A
// file that another program changed since is replaced only when the navigator
// says so; he may save elsewhere instead. False when nothing was saved
// (cancelled, or failed and said so).
bool enregistrerJournal();
// Asks for a file, then saves the open logbook onto it. ".jou" is added unless
// the name ends with it, in any case; an existing file is replaced only when
// the navigator says so.
bool enregistrerJournalSous();

// The six cells of point n as the logbook grid and the printed logbook show
// them: number, source, latitude, longitude, date, time.
QStringList cellulesJournal(int n, const TypePointJournal& point);
// The grid's headings, which the language file leaves as they are.
QStringList entetesJournal();
// A printed line: five blanks, then the cells padded to 4, 8, 14, 15 and 12
// characters, and the time as it is.
QString ligneImpressionJournal(const QStringList& cellules);
