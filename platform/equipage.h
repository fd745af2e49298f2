#pragma once
// The crew's rule for the files the program keeps in its data folder, which
// the members of a crew share: who may read, write or replace each of them.
#include <QByteArray>
#include <QString>

#include <optional>

#include <sys/stat.h>

// Whether the folder whose state is `dossier` is the data folder.
bool estDossierData(const struct stat& dossier);
// Nobody outside the crew has any right on the data folder, nor on anything
// it holds: those bits, less any for others there.
mode_t droitsDans(const struct stat& dossier, mode_t droits);
// Makes the data folder open as `fd` (whose state is `etat`) of this user's
// the crew's alone, whatever the mask it was made under; false with errno
// when its rights cannot be set.
bool fermerAuxEtrangers(int fd, struct stat& etat);

// A file of the crew's (the corrections): its author and the crew read and
// write it, whatever the author's mask, and nobody else may. The crew is the
// group of the folder that holds it, where that group may write the folder;
// elsewhere the file is its author's alone.
mode_t droitsEquipage(const struct stat& dossier);
// Gives the file open as `fd` (whose state is `fichier`) the crew's group and
// rights, as far as this user may: false with errno when its rights cannot be set.
bool donnerDroitsEquipage(int fd, const struct stat& fichier, const struct stat& dossier);

// Whether the folder lets this user replace its entry `fichier` by another
// one: in a folder where each one replaces only his own files (sticky), only
// the file's owner, the folder's and the super-user may.
bool remplacementPermis(const struct stat& dossier, const struct stat& fichier);

// Why a member may not write a crew's file that another member keeps to
// himself, in a folder where he cannot replace it either; `fichier` is its state.
QString raisonFichierEquipageFerme(const struct stat& fichier);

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

private:
    int fd_ = -1;
    off_t avant_ = 0;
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
