// The crew's rule for the logbook's working files (see equipage.h): their
// names, who wrote them, and where each member's go.
#include "platform/equipage.h"

#include "platform/dossierdata.h"
#include "platform/lirefichier.h"
#include "platform/remplacerfichier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QString debutDeTravail = QStringLiteral("fjournal");
const QString extensionCopie = QStringLiteral(".jou");
const QString extensionMarque = QStringLiteral(".ouvert");

FichiersTravail fichiersDe(const QString& base)
{
    const QDir data(dossierData());
    return {data.filePath(base + extensionCopie), data.filePath(base + extensionMarque)};
}

bool existe(const QString& chemin)
{
    return QFileInfo::exists(chemin) || QFileInfo(chemin).isSymLink();
}

// This user's account as the names of his files in the data folder carry it:
// its number where its name could not be part of one.
QString compteFichiers()
{
    const QString compte = nomCompte(::geteuid());
    return compte.contains(u'/') ? QString::number(::geteuid()) : compte;
}

// The working files under names of this user's own.
FichiersTravail fichiersPropres()
{
    return fichiersDe(debutDeTravail + u'-' + compteFichiers());
}

bool memeIdentite(int a, int b)
{
    struct stat etatA {}, etatB {};
    return a >= 0 && b >= 0 && ::fstat(a, &etatA) == 0 && ::fstat(b, &etatB) == 0 && etatA.st_dev == etatB.st_dev
           && etatA.st_ino == etatB.st_ino;
}

// Gives the entry `de` the name `vers` beside it, never over another entry.
// Where the system can neither rename without replacing nor give another
// user's file a second name (a network folder), the name is looked at just
// before it is taken.
bool deplacerSansRemplacer(const QString& de, const QString& vers, QString* erreur)
{
    const QString nom = QFileInfo(vers).fileName();
    if (renommerSansRemplacer(de, nom, erreur))
        return true;
    const std::optional<FichierAtteint> entree = atteindreFichier(de, nullptr, DernierLien::Garde);
    const QByteArray nouveau = QFile::encodeName(nom);
    struct stat occupe {};
    if (!entree || entree->entree() < 0
        || ::fstatat(entree->dossier(), nouveau.constData(), &occupe, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT
        || ::renameat(entree->dossier(), entree->nom().constData(), entree->dossier(), nouveau.constData()) != 0)
        return false;
    if (erreur)
        erreur->clear();
    return true;
}

} // namespace

bool memeFichier(const QString& a, const QString& b)
{
    const std::optional<FichierAtteint> entreeA = atteindreFichier(a, nullptr, DernierLien::Garde);
    const std::optional<FichierAtteint> entreeB = atteindreFichier(b, nullptr, DernierLien::Garde);
    if (entreeA && entreeB && entreeA->nom() == entreeB->nom() && memeIdentite(entreeA->dossier(), entreeB->dossier()))
        return true;
    const std::optional<FichierAtteint> fichierA = atteindreFichier(a, nullptr);
    const std::optional<FichierAtteint> fichierB = atteindreFichier(b, nullptr);
    return fichierA && fichierB && memeIdentite(fichierA->entree(), fichierB->entree());
}

QString fichierCopieTravail()
{
    return fichiersDe(debutDeTravail).copie;
}

QString fichierMarqueJournal()
{
    return fichiersDe(debutDeTravail).marque;
}

FichiersTravail fichiersTravail()
{
    const FichiersTravail communs = fichiersDe(debutDeTravail);
    const uid_t moi = ::geteuid();
    const std::optional<struct stat> copie = etatAtteint(communs.copie, DernierLien::Garde);
    const std::optional<struct stat> marque = etatAtteint(communs.marque, DernierLien::Garde);
    const auto dAutrui = [moi](const std::optional<struct stat>& etat) { return etat && etat->st_uid != moi; };
    // Another user's logbook left open, which could not be put aside for him.
    bool pris = dAutrui(marque) && S_ISREG(marque->st_mode) && copie && S_ISREG(copie->st_mode)
                && copie->st_size > 0;
    // Another user's file, which the folder lets him alone replace.
    if (!pris && moi != 0 && (dAutrui(copie) || dAutrui(marque))) {
        const std::optional<struct stat> data = etatAtteint(dossierData());
        pris = data && (data->st_mode & S_ISVTX) && data->st_uid != moi;
    }
    return pris ? fichiersPropres() : communs;
}

QList<FichiersTravail> fichiersDeCote()
{
    const QDir data(dossierData());
    const QString debut = debutDeTravail + u'-' + compteFichiers();
    QList<std::pair<int, QString>> trouves;
    for (const QString& nom : data.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!nom.startsWith(debut) || !nom.endsWith(extensionMarque))
            continue;
        const QString reste = nom.mid(debut.size(), nom.size() - debut.size() - extensionMarque.size());
        int n = 1;
        if (!reste.isEmpty()) {
            n = reste.mid(1).toInt();
            if (n < 2 || reste != QStringLiteral("-%1").arg(n))
                continue;
        }
        trouves.append({n, nom.chopped(extensionMarque.size())});
    }
    std::sort(trouves.begin(), trouves.end());
    QList<FichiersTravail> fichiers;
    for (const auto& [n, base] : trouves)
        fichiers.append(fichiersDe(base));
    return fichiers;
}

FichierDeTravail fichierDeTravail(const QString& chemin)
{
    const auto meme = [&](const QString& propre) { return memeFichier(chemin, propre); };
    const FichiersTravail propres = fichiersPropres();
    if (meme(fichierCopieTravail()) || meme(propres.copie))
        return FichierDeTravail::Copie;
    if (meme(fichierMarqueJournal()) || meme(propres.marque))
        return FichierDeTravail::Marque;
    return FichierDeTravail::Aucun;
}

AuteurFichier auteurFichier(const struct stat& etat)
{
    const bool moi = etat.st_uid == ::geteuid();
    return {moi, moi && ecritParMoiSeul(etat), nomCompte(etat.st_uid)};
}

std::optional<QByteArray> lireDebutFichierEtAuteur(const QString& chemin, qint64 longueur, AuteurFichier* auteur)
{
    struct stat etat {};
    const std::optional<QByteArray> octets = lireDebutFichier(chemin, longueur, nullptr, &etat);
    if (octets && auteur)
        *auteur = auteurFichier(etat);
    return octets;
}

std::optional<TravailDAutrui> travailDAutrui()
{
    const FichiersTravail communs = fichiersDe(debutDeTravail);
    const std::optional<struct stat> marque = etatAtteint(communs.marque, DernierLien::Garde);
    const std::optional<struct stat> copie = etatAtteint(communs.copie, DernierLien::Garde);
    if (!marque || !S_ISREG(marque->st_mode) || marque->st_uid == ::geteuid() || !copie || !S_ISREG(copie->st_mode)
        || copie->st_size == 0)
        return std::nullopt;
    // A mark made since in a file the system gave the same number was changed later.
    const IdentiteFichier identite{qint64(marque->st_dev), qint64(marque->st_ino),
                                   qint64(marque->st_ctim.tv_sec) * 1'000'000'000 + marque->st_ctim.tv_nsec};
    return TravailDAutrui{nomCompte(marque->st_uid), communs, identite};
}

std::optional<FichiersTravail> mettreDeCotePour(const QString& compte, const FichiersTravail& fichiers,
                                                QString* erreur)
{
    QString base = debutDeTravail + u'-' + compte;
    for (int n = 2; existe(fichiersDe(base).copie) || existe(fichiersDe(base).marque); ++n)
        base = QStringLiteral("%1-%2-%3").arg(debutDeTravail, compte).arg(n);
    const FichiersTravail deCote = fichiersDe(base);
    if (!deplacerSansRemplacer(fichiers.copie, deCote.copie, erreur))
        return std::nullopt;
    if (!deplacerSansRemplacer(fichiers.marque, deCote.marque, erreur)) {
        deplacerSansRemplacer(deCote.copie, fichiers.copie, nullptr);
        return std::nullopt;
    }
    return deCote;
}

bool copieDuNavigateur(const QString& chemin)
{
    // What is no file holds no points, and is refused where it is written: a
    // link not followed too, which is said with its name when the next
    // logbook's copy is written there.
    const std::optional<FichierAtteint> copie = atteindreFichier(chemin, nullptr);
    struct stat etat {};
    if (!copie || copie->entree() < 0 || ::fstat(copie->entree(), &etat) != 0 || !S_ISREG(etat.st_mode)
        || etat.st_size == 0)
        return false;
    return etat.st_uid == ::geteuid() || (copie->permet(R_OK) && chemin == fichierCopieTravail());
}

QString cheminCopieDeCote()
{
    const QDir data(dossierData());
    QString chemin = data.filePath(debutDeTravail + QStringLiteral("-illisible") + extensionCopie);
    for (int n = 2; existe(chemin); ++n)
        chemin = data.filePath(QStringLiteral("%1-illisible-%2%3").arg(debutDeTravail).arg(n).arg(extensionCopie));
    return chemin;
}

bool mettreCopieTravailDeCote(const QString& chemin, QString* erreur)
{
    if (const std::optional<QString> perdu = dossierDataPerdu()) {
        if (erreur)
            *erreur = *perdu;
        return false;
    }
    return renommerSansRemplacer(fichiersTravail().copie, QFileInfo(chemin).fileName(), erreur);
}
