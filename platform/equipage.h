#pragma once
// The crew's rule for the files the program keeps in its data folder, which
// the members of a crew share: who may read, write or replace each of them,
// and under which names each member keeps his own. Every file the program
// keeps there asks it: the data folder itself, its lock and the locks of its
// saves, the corrections, and the logbook's working copy and its mark. The
// save routine (remplacerfichier.h) and the data folder (dossierdata.h) do
// what it decides.
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

#include <sys/stat.h>

class FichierAtteint;

// --- Who may read ----------------------------------------------------------------

// Who may read a file besides its owner: the file's bits and group, then
// those of each folder on its way, each let a group through or not.
class LecteursPermis
{
public:
    // Those of the file that the path names now; nobody when it cannot be reached.
    static LecteursPermis de(const QString& chemin);
    // Only those whom both let through.
    LecteursPermis et(const LecteursPermis& autres) const;
    // Whether a member of that group, not its owner, may read the file.
    bool groupe(gid_t groupe) const;

private:
    struct Barriere
    {
        mode_t droits;
        gid_t groupe;
        mode_t pourGroupe;  // the bit that lets its group through
        mode_t pourAutres;  // the bit that lets anyone else through
    };
    QList<Barriere> barrieres_;
    bool personne_ = false;
};

// Whether the file at that path may be read by anyone whom `lecteurs` keep
// out: others, or a group they do not let through.
bool plusLisibleQue(const QString& chemin, const LecteursPermis& lecteurs);

// --- What a save gives -----------------------------------------------------------

// An ordinary file (Ecriture::Ordinaire): an existing one keeps its
// permissions, and its group when the user may give it. A new one follows the
// user's mask, but a file of the program's own (any of its data folder's, its
// settings) in a folder that a group may write (and that is not sticky) is
// the folder's group's, when the user is of it, and the group gets the rights
// the user has on it, as far as the folder gives them to the group, so that
// each member of a group that shares the folder may save its files in turn.
//
// A working file of the program's (Ecriture::DeTravail: the logbook's working
// copy and its mark, in the data folder) is written by each copy of the
// program that holds the folder in turn: it replaces whatever file stands
// there, whoever's it is and whatever its bits, as far as the folder allows,
// and no one but the user who wrote it may change it, so that whoever reads it
// next can tell who wrote it (ecritParMoiSeul). Its group may read it, as it
// may read the other files of the program, unless `lecteurs` (those of the
// logbook it stands for) keep the group out: then its author alone. Its lock
// file is shared with that group all the same.
//
// A file of the crew's (Ecriture::DeLEquipage: the corrections): its author
// and the crew read and write it, whatever the author's mask, and any member
// saves it in turn, where the folder keeps each one's files from the others
// too (see RelaisEquipage). The crew is the group of the folder that holds
// it, where that group may write the folder; elsewhere the file is its
// author's alone.
//
// In the data folder, nobody outside the crew has any right on any of them.
enum class Ecriture { Ordinaire, DeTravail, DeLEquipage };

// Gives the file just made as `fd` for its author alone the rights of a file
// saved as `ecriture` at `cible`, in place of `ancien` where one stood there:
// false with errno when they cannot be set.
bool donnerDroits(int fd, Ecriture ecriture, const struct stat* ancien, const FichierAtteint& cible,
                  const LecteursPermis* lecteurs);
// The bits and group that the lock file of such a save takes after (see
// ouvrirFichierVerrou), `fichier` being the file in place; nothing: the
// system's defaults for a new file.
std::optional<struct stat> gardeVerrou(Ecriture ecriture, const struct stat* fichier, const struct stat& dossier);

// How a save as `ecriture` may put its bytes where `fichier` stands (its
// state `etat`, in the folder whose state is `dossier`): by replacing it; by
// writing over it, for the crew's file that another member keeps in a folder
// where only he may replace it (see RelaisEquipage); or not at all, with the
// reason in `raison`: an ordinary file the user may not write (the rename
// would replace it all the same), or the crew's file that another member
// keeps to himself there.
enum class Pose { Remplacer, EcrireDessus, Refuser };
Pose pose(Ecriture ecriture, const FichierAtteint& fichier, const struct stat& etat, const struct stat& dossier,
          QString* raison);

// Gives the file open as `fd` (whose state is `etat`) that group, when this
// user may: he must own it and be of the group. False when it stays as it was.
bool donnerGroupe(int fd, const struct stat& etat, gid_t groupe);
// Shares a new entry of the program's own, open as `fd` (whose state is
// `etat`), with the group of its folder (whose state is `dossier`), where
// that group may write the folder and it is not sticky: the entry becomes the
// group's, when this user may give it, and the group gets the rights the user
// has on it, as far as the folder gives them to the group, so that each
// member of a crew may use it in turn, whatever his mask. False with errno
// when the rights cannot be set.
bool partagerAvecGroupe(int fd, const struct stat& etat, const struct stat& dossier);

// --- The data folder -------------------------------------------------------------

// Whether the folder whose state is `dossier` is the data folder.
bool estDossierData(const struct stat& dossier);
// Nobody outside the crew has any right on the data folder, nor on anything
// it holds: those bits, less any for others there.
mode_t droitsDans(const struct stat& dossier, mode_t droits);
// Makes the data folder open as `fd` (whose state is `etat`) of this user's
// the crew's alone, whatever the mask it was made under; false with errno
// when its rights cannot be set.
bool fermerAuxEtrangers(int fd, struct stat& etat);

// --- The crew's file -------------------------------------------------------------

// A crew's file that a member may not replace (another member's, in a sticky
// folder) is written over in place, and nothing is lost on the way: the whole
// new content is first added to its relay, ".<name>.relais" beside it, and
// synced; then the file is written and synced; then the relay is emptied.
// While the relay holds a content written whole, that last one is the file's,
// whatever a killed save left in the file. A save that may replace the file
// goes through the relay too while it holds anything, so that it never holds
// an older content than the file. Readers take it shared, saves alone. A
// save cut short as it writes the file over leaves its content in the relay:
// the file is never read torn.
class RelaisEquipage
{
public:
    RelaisEquipage() = default;
    RelaisEquipage(const RelaisEquipage&) = delete;
    RelaisEquipage& operator=(const RelaisEquipage&) = delete;
    ~RelaisEquipage();

    // The relay of the file `nom` of the folder open as `dossier` (whose
    // state is `etatDossier`), held for this save: made when `creer`, else
    // used only when it holds something. The system's error number, 0 when
    // it can be used or is not needed.
    int preparer(int dossier, const QByteArray& nom, const struct stat& etatDossier, bool creer);
    // Whether this save goes through it.
    bool utilise() const { return fd_ >= 0; }
    // Adds the whole content, synced: false with errno.
    bool ajouter(const QByteArray& octets);
    // The file holds the last content whole: the relay holds nothing more.
    void vider();
    // The save failed before the file changed: the content added goes.
    void retirer();
    // Why preparer refused it (its error number), naming it and whoever held
    // it: the file saved is not at fault.
    QString raison(int numero, const QByteArray& cheminDossier, const QByteArray& nom) const;

private:
    int fd_ = -1;
    off_t avant_ = 0;
    QString tenant_;
};

// Writes `octets` over the file open as `fd` from its first byte, cuts what
// lay beyond and syncs it: false with errno.
bool ecrireEnPlace(int fd, const QByteArray& octets);

// The first `longueur` bytes of a crew's file, as its relay has them when it
// holds a content written whole, else as the file has them (see
// lireDebutFichier). A file of this user's whose rights are not the crew's
// (made by an earlier version, or under a narrow mask) gets them. One that
// another member keeps to himself is refused with the reason, naming him.
std::optional<QByteArray> lireDebutFichierEquipage(const QString& chemin, qint64 longueur, QString* raison = nullptr);

// --- The logbook's working files -------------------------------------------------

// The working copy and its mark, as paths.
struct FichiersTravail
{
    QString copie;
    QString marque;

    bool operator==(const FichiersTravail&) const = default;
};

// The working copy, in the data folder.
QString fichierCopieTravail();
// The mark of an open logbook, beside the working copy.
QString fichierMarqueJournal();
// Where this user's next logbook keeps them: those two, unless another
// user's logbook left open stays there, or another user's file stands at
// either name in a folder that keeps each one's files from the others
// (sticky): then "fjournal-" and the account's name, ".jou" and ".ouvert".
FichiersTravail fichiersTravail();
// Those that another user's copy of the program put aside for this user,
// under "fjournal-" and his account's name, then "-2", "-3"... where that
// was taken; and those he left under names of his own.
QList<FichiersTravail> fichiersDeCote();

// Whether two paths name one file as the program reaches files: the same
// entry of one folder, also before it exists, or the file that both lead to,
// a link being followed only where every read and write follows it.
bool memeFichier(const QString& a, const QString& b);

// Which of the program's working files a path names, as the program reaches
// files: the data folder's, or those under this user's names.
enum class FichierDeTravail { Aucun, Copie, Marque };
FichierDeTravail fichierDeTravail(const QString& chemin);

// Who wrote a file whose state is `etat`, as far as its owner and its rights
// tell.
struct AuteurFichier
{
    // This user's.
    bool moi = false;
    // His, and no one else may have written it (ecritParMoiSeul).
    bool moiSeul = false;
    // Its owner's account, as messages name him.
    QString nom;
};
AuteurFichier auteurFichier(const struct stat& etat);
// The first `longueur` bytes of a file (see lireDebutFichier), and who wrote it.
std::optional<QByteArray> lireDebutFichierEtAuteur(const QString& chemin, qint64 longueur, AuteurFichier* auteur);

// A file told from any other, the one at the same place made later too.
struct IdentiteFichier
{
    qint64 peripherique = 0;
    qint64 inode = 0;
    qint64 changement = 0;  // nanoseconds

    bool operator==(const IdentiteFichier&) const = default;
};

// Another user's logbook left open at the data folder's names: his mark,
// beside a copy that holds something.
struct TravailDAutrui
{
    QString compte;
    FichiersTravail fichiers;
    IdentiteFichier marque;
};
std::optional<TravailDAutrui> travailDAutrui();
// Puts another user's working files aside for him, the copy first, then the
// mark, under names that say whose they are; their new names, or nothing,
// with the reason, and nothing moved.
std::optional<FichiersTravail> mettreDeCotePour(const QString& compte, const FichiersTravail& fichiers,
                                                QString* erreur);

// Whether the working copy at that path holds what may be this user's
// points: a file that is not empty, his, or another user's in the data
// folder's own name that he may read. Another user's that he may not read
// was kept for him or is in his file; one that took this user's own names
// holds none of his.
bool copieDuNavigateur(const QString& chemin);
// A name in the data folder that no file has, to keep such a copy aside.
QString cheminCopieDeCote();
// Moves the working copy to that path, never over a file; false with the reason.
bool mettreCopieTravailDeCote(const QString& chemin, QString* erreur);
