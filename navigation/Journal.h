#pragma once
// The open logbook: its points in time-key order, its file and its saved state.
// Only one logbook is open at a time; the shared flag journalOuvert() says
// whether one is. Every change is written at once to the working copy
// "fjournal.jou" of the data folder, so that a logbook left unsaved (the
// program killed, the machine stopped) can be opened again from there; the
// navigator's file changes only when the logbook is saved. While a logbook is
// open, a mark beside the working copy says so and names its file: found at
// the next start, it tells that the program ended without closing it. The
// mark is written after the copy and holds its print: a mark left beside a
// copy written since names no file. Both are written so that no one but the
// user who wrote them may change them: in a data folder that a crew shares, a
// mark names a file only to the user who wrote it, and the logbook another
// member left is kept for him; where it cannot be, his files stay, and the
// navigator's go under names of his own. Nobody whom the logbook's file keeps
// out may read them. A copy that fell behind (a write that failed) is written
// again once the logbook is saved, or its mark goes: it is never offered older
// than the file. A copy of the program refused the data folder at its start
// keeps neither, nor one that another copy took the folder from since: said
// at its next write, or its next look for a logbook left open there.
#include "navigation/fichierjournal.h"
#include "platform/equipage.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

struct DialogueFichierCommun;

// A logbook that an earlier run of the program left open: its points, kept in
// the working copy, and the file they came from.
struct JournalInterrompu
{
    QList<TypePointJournal> points;
    // Another user's, that this one may not read: its points are unknown.
    bool pointsCaches = false;
    // Empty for a new logbook never saved, and for one whose file cannot be
    // told: another user's, or one that another user may have written.
    QString chemin;
    EmpreinteFichier lu;  // that file as the program last read or wrote it
    // That file holds other bytes now (saved later, or changed by another
    // program): it may hold points that the working copy has not.
    bool fichierChange = false;
    // Left by another user, by his account's name: put aside for him, under
    // the name `deCote`, where his next start offers it as his.
    QString autreUtilisateur;
    QString deCote;
    // Why it could not be put aside; nothing was then moved, and it is given
    // once: the navigator's logbooks then keep their working copy under
    // names of his own.
    QString erreurDeCote;
    // The navigator's, but another user may have written its working copy
    // or its mark since: that user's name when it is his copy, else empty.
    bool douteux = false;
    QString auteurCopie;
    // Its working copy and mark: the data folder's, or the ones another
    // user's copy of the program put aside for the navigator.
    QString copie;
    QString marque;
};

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

    // A new empty logbook; the working copy is emptied.
    void nouveau();
    // The logbook of that file; false, with the reason, when the file cannot be
    // read, is no logbook, or is the working copy or its mark: then nothing
    // changes.
    bool ouvrir(const QString& chemin, QString* raison);
    // Writes the logbook onto that file, which becomes its file; false, with
    // the reason, when the file could not be written or is the working copy or
    // its mark: then the logbook stays open, unsaved, with the file it had.
    // True may leave in `erreur` what the system could not confirm on the disk.
    bool enregistrerSur(const QString& chemin, QString* erreur);
    // Writes the logbook onto its own file while that file still holds what
    // this program read from it or last wrote there (a file gone since loses
    // nothing), or, with `accepte`, is still as an earlier save found it.
    // Change when another program changed it, with what was found in
    // `trouve`: nothing is written. Echec with the reason. Fait may leave in
    // `erreur` what the system could not confirm on the disk: saved all the same.
    Remplacement enregistrer(const std::optional<FichierTrouve>& accepte, FichierTrouve* trouve, QString* erreur);
    // Opens, unsaved, the points that an earlier run left in the working copy,
    // under the file they came from when they had one. When they are the
    // navigator's, the files that held them stay until a working copy that
    // holds them is written and read back, or the logbook is saved: closed
    // before, they are offered again.
    void reprendre(const JournalInterrompu& interrompu);

    // Each returns the point's place; 0, with the reason in `refus`, for a
    // point that a logbook file cannot hold, or one past the most it holds:
    // then nothing changes.
    int ajouter(const TypePointJournal& point, QString* refus = nullptr);
    int modifier(int n, const TypePointJournal& point, QString* refus = nullptr);
    void supprimer(int n);
    void marquerJournalEnregistre(bool enregistre) { enregistre_ = enregistre; }
    // No logbook open any more; the working copy stays on disk, its mark goes.
    void fermer();

signals:
    // A logbook was opened or closed, or its points changed.
    void journalModifie();

private:
    void changement();
    // Opening: its working files chosen, and who may read them.
    void ouverture(const std::optional<LecteursPermis>& lecteurs);
    // Whether the working copy and its mark on disk are the ones written last.
    bool copieRelue() const;
    // The files of the points taken up again, once another holds them.
    void libererReprise();
    // Saved onto its file: the working copy and its mark follow.
    void apresEnregistrement();
    // The mark of the open logbook, naming its file as now, beside the working
    // copy that holds its points; whether it was written.
    bool marquer();
    std::optional<QString> refusPoint(const TypePointJournal& point, bool nouveau) const;

    QList<TypePointJournal> points_;
    bool enregistre_ = true;
    bool nomme_ = false;
    QString chemin_;
    // The file as last read or written here.
    EmpreinteFichier lu_;
    // A working copy, or its mark, that cannot be written is said once, until it can again.
    bool copieSignalee_ = false;
    bool marqueSignalee_ = false;
    // The working copy holds the points as they are, with that print.
    bool copieAJour_ = false;
    EmpreinteFichier copie_;
    FichiersTravail fichiers_;
    // Those whom the logbook's file lets read it; nothing for a new logbook.
    std::optional<LecteursPermis> lecteurs_;
    // The files that held points taken up again, while they are the only
    // ones on disk; empty otherwise.
    FichiersTravail reprise_;
};

// The program's one logbook.
Journal& journal();

// What the navigator is told when the working copy cannot be kept in the
// data folder, for that reason.
QString messageSansCopieDeTravail(const QString& raison);

// What the navigator is told, once, when the working copy cannot be written
// as points are typed, for that reason.
QString messageCopieNonGardee(const QString& copie, const QString& erreur);

// The names of the working copy and of its mark, and who may write and read
// them, are the crew's rule's (see equipage.h).

// A logbook that an earlier run left open with points (the program killed, the
// machine stopped). Nothing while a logbook is open, when none was left so,
// and in a copy of the program that does not hold the data folder. Its file
// is named only from a mark that this user alone may have written, beside
// the working copy it describes. One that another user left (the mark is
// his) is first put aside for him, so that nothing this copy writes replaces
// it, without reading it where he keeps this user out: given once, without
// its file; one that cannot be put aside stays, given once too. Then, when
// none was left in the working copy, one that another user's copy put aside
// for this user, or that this user left under names of his own.
std::optional<JournalInterrompu> journalInterrompu();
// The navigator let those points go: the mark of the working copy of his next
// logbook goes; the copy holds them until that logbook replaces it.
void abandonnerJournalInterrompu();
// The navigator let that logbook go: its mark goes, and its copy too when it
// was put aside; the data folder's copy holds its points until the next
// logbook replaces it.
void abandonnerJournalInterrompu(const JournalInterrompu& interrompu);

// Why the working copy cannot be read when it holds something that no logbook
// replaced yet (a disk fault, a file of an earlier version): its points would
// be lost with it. Nothing when it is empty, missing or read, while a logbook
// is open, and in a copy of the program that does not hold the data folder.
std::optional<QString> copieTravailIllisible();

// The main window's common file dialog, which the logbook shares with the
// language dialog; without one installed (a window tested alone), a dialog of
// the logbook's own. The caller keeps ownership.
void definirDialogueJournal(DialogueFichierCommun* dialogue);
DialogueFichierCommun& dialogueJournal();
// The logbook's dialog showing the logbook files first, every file on demand.
DialogueFichierCommun& dialogueFichiersJournal();

// Saves the open logbook onto its file, or asks for one when it has none. A
// file that another program changed since, or that cannot be read any more,
// is replaced only when the navigator says so; he may save elsewhere instead.
// The question's default saves nothing. False when nothing was saved
// (cancelled, or failed and said so).
bool enregistrerJournal();
// Asks for a file, then saves the open logbook onto it. ".jou" is added unless
// the name ends with it, in any case; an existing file is replaced only when
// the navigator says so, and the logbook's own file only as
// enregistrerJournal() replaces it. A save that went through but that the
// system could not confirm on the disk is said, as a warning, by both.
bool enregistrerJournalSous();

// The six cells of point n as the logbook grid and the printed logbook show
// them: number, source, latitude, longitude, date, time.
QStringList cellulesJournal(int n, const TypePointJournal& point);
// The grid's headings, which the language file leaves as they are.
QStringList entetesJournal();
// A printed line: five blanks, then the cells padded to 4, 8, 14, 15 and 12
// characters, and the time as it is.
QString ligneImpressionJournal(const QStringList& cellules);
