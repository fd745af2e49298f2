#pragma once
// The one way the program reads a file: every reader goes through here.
// Whatever stands under the name, another program's FIFO, a device that never
// ends or a file of any size, the read neither waits nor swamps the program.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

#include <sys/types.h>

struct stat;

// The bytes of the regular file that `chemin` names, reached as
// atteindreFichier reaches it. Anything
// else (a FIFO, a device, a folder, a socket) is refused at once, without
// waiting for another program; a file of more than `tailleMax` bytes is
// refused too, and no read goes past that size, even for a file that grows
// while it is read. Nothing, with the reason (the system's, or "ce n'est pas
// un fichier."...), when the file cannot be read whole. `etat` receives the
// state of the file read.
std::optional<QByteArray> lireFichier(const QString& chemin, qint64 tailleMax, QString* raison = nullptr,
                                      struct stat* etat = nullptr);

// The same for a reader that takes the start of a file alone: its first
// `longueur` bytes (fewer in a shorter file); what follows is neither read
// nor refused.
std::optional<QByteArray> lireDebutFichier(const QString& chemin, qint64 longueur, QString* raison = nullptr,
                                           struct stat* etat = nullptr);

// A file as the program reaches it: each folder of its path opened from the
// one before without following a link, and each link judged on the entry
// opened and on its folder's descriptor before it is followed. What is read,
// written or checked afterwards goes through these descriptors: nothing put
// at one of the path's names meanwhile is taken for what was looked at.
class FichierAtteint
{
public:
    FichierAtteint(int dossier, QByteArray cheminDossier, QByteArray nom, int entree);
    // The entry `nom` of the folder open as `dossier` (a descriptor of its
    // own is taken), looked at without following it; entree() is -1, and
    // errno says why, when it cannot be.
    static FichierAtteint dans(int dossier, const QByteArray& cheminDossier, const QByteArray& nom);
    FichierAtteint(FichierAtteint&& autre) noexcept;
    FichierAtteint& operator=(FichierAtteint&& autre) noexcept;
    FichierAtteint(const FichierAtteint&) = delete;
    FichierAtteint& operator=(const FichierAtteint&) = delete;
    ~FichierAtteint();

    // The folder that holds it, open for its path alone (for the *at calls).
    int dossier() const { return dossier_; }
    // Its name in that folder.
    const QByteArray& nom() const { return nom_; }
    // What stands at that name, open for its path alone, without following
    // it; -1 when nothing does.
    int entree() const { return entree_; }
    // The paths of the folder and of the file, their links followed: for messages.
    const QByteArray& cheminDossier() const { return cheminDossier_; }
    QByteArray chemin() const;
    // The entry itself opened for reading or writing (`options` of open):
    // the file that was looked at, never one put at its name since. -1 with
    // errno otherwise.
    int ouvrir(int options) const;
    // Whether this user may do `mode` (as access() takes it) with the file
    // itself, as the system judges it; without /proc, judged from the file's
    // owner, group and bits. False, with errno, otherwise, and when nothing
    // stands there.
    bool permet(int mode) const;

private:
    // The entry's own name in /proc, which opens the file it holds.
    QByteArray cheminPropre() const;

    int dossier_;
    QByteArray cheminDossier_;
    QByteArray nom_;
    int entree_;
};

// The names that the folder open as `dossier` holds, but "." and ".."; none
// when it cannot be read.
QList<QByteArray> entreesDossier(int dossier);

enum class DernierLien { Suivi, Garde };

// The file that a path names, reached from the root folder. Links are
// followed as the system follows them (the last one too, unless `dernier`
// keeps it, as the entry itself), but never one in a folder that others may
// write (everyone may, or a group that is not this user's alone, or it is
// another user's than this one's and the super-user's), whoever made it or
// owns the folder: any of them may have put it there, or moved there a link
// made for another use, to have the program read or write wherever he chose.
// That holds for every folder of the path as for the file. Links in a folder
// that only this user, or the super-user, may write (his own group too, that
// no one else is of) lead where they name. Nothing, with the reason (the
// link not followed named, and what to do, or the system's), otherwise.
std::optional<FichierAtteint> atteindreFichier(const QString& chemin, QString* raison,
                                               DernierLien dernier = DernierLien::Suivi);

// The state of what a path names, reached as atteindreFichier reaches it;
// nothing when nothing stands there.
std::optional<struct stat> etatAtteint(const QString& chemin, DernierLien dernier = DernierLien::Suivi);

// Whether this user alone (or the super-user) may have written what the file
// whose state is `etat` holds: it is his, has no other name, and neither
// everyone nor a group that is not his alone may write it. Anyone else who
// may write it may have changed it without changing its owner.
bool ecritParMoiSeul(const struct stat& etat);

// A user as messages name him: his account's name, or its number when the
// system has none for it.
QString nomCompte(uid_t compte);

// The system's words for an error number (errno), as the messages quote them.
QString raisonSysteme(int numero);

// What the navigator is told of a file that could not be read.
QString messageOuvertureImpossible(const QString& chemin, const QString& raison);
