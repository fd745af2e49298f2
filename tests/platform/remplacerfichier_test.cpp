#include "platform/remplacerfichier.h"

#include "platform/dossierdata.h"
#include "platform/profil.h"
#include "platform/programme.h"
#include "support/fichiers.h"

#include "platform/lirefichier.h"
#include "support/comptes.h"
#include "support/enfant_borne.h"
#include "support/entre_deux_appels.h"
#include "support/sans_droits.h"
#include "support/verrou_tenu.h"
#include "support/verrous_reseau.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Every entry of a folder, hidden ones too.
QStringList entrees(const QTemporaryDir& dossier)
{
    return QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// In the child of a death test: files may not grow past 1 KiB and the signal
// that would kill the process is ignored, so a write fails as on a full disk.
// Prints the reason given and exits 3 when the save failed.
[[noreturn]] void enregistrerSurDisquePlein(const std::function<bool(QString*)>& enregistrer)
{
    const rlimit limite{1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &limite);
    std::signal(SIGXFSZ, SIG_IGN);
    QString erreur;
    const bool enregistre = enregistrer(&erreur);
    std::fprintf(stderr, "[%s]\n", qPrintable(erreur));
    std::_Exit(enregistre ? 0 : 3);
}

class RemplacerFichier : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        chemin = dossier.filePath(QStringLiteral("liste.ast"));
    }
    QTemporaryDir dossier;
    QString chemin;
};

TEST_F(RemplacerFichier, ReplacesTheFileAndLeavesNothingElse)
{
    ASSERT_TRUE(remplacerFichier(chemin, "premier"));
    ASSERT_TRUE(remplacerFichier(chemin, "2"));
    EXPECT_EQ(contenuFichier(chemin), QByteArray("2"));
    ASSERT_TRUE(remplacerFichier(chemin, QByteArray()));
    EXPECT_TRUE(QFileInfo::exists(chemin));
    EXPECT_EQ(QFileInfo(chemin).size(), 0);
    EXPECT_EQ(entrees(dossier), QStringList{QStringLiteral("liste.ast")});
}

TEST_F(RemplacerFichier, KeepsThePermissionsAndFollowsALink)
{
    ecrireContenu(chemin, "ancien");
    ASSERT_EQ(::chmod(QFile::encodeName(chemin).constData(), 0640), 0);
    const QString lien = dossier.filePath(QStringLiteral("lien.ast"));
    ASSERT_TRUE(QFile::link(chemin, lien));

    ASSERT_TRUE(remplacerFichier(lien, "nouveau"));
    EXPECT_TRUE(QFileInfo(lien).isSymLink());
    EXPECT_EQ(contenuFichier(chemin), QByteArray("nouveau"));
    struct stat etat {};
    ASSERT_EQ(::stat(QFile::encodeName(chemin).constData(), &etat), 0);
    EXPECT_EQ(etat.st_mode & 07777, 0640u);
}

// Whoever opens the temporary file of a save as it appears keeps his
// descriptor, and reads all that is written after: it is its author's alone
// until it has the rights of the file it becomes, under the widest mask too.
TEST_F(RemplacerFichier, ASaveIsItsAuthorsAloneUntilItHasItsRights)
{
    const struct
    {
        const char* nom;
        mode_t existant;  // 0: no file yet
        Ecriture ecriture;
        mode_t attendus;
    } cas[] = {
        {"a new file", 0, Ecriture::Ordinaire, 0666},
        {"a file only its author may read", 0600, Ecriture::Ordinaire, 0600},
        {"a file its group may read", 0640, Ecriture::Ordinaire, 0640},
        {"a working file", 0, Ecriture::DeTravail, 0640},
    };
    const mode_t masque = ::umask(0);
    const auto remettre = qScopeGuard([masque] { ::umask(masque); });
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QFile::remove(chemin);
        if (c.existant != 0) {
            ecrireContenu(chemin, "ancien");
            ASSERT_EQ(::chmod(QFile::encodeName(chemin).constData(), c.existant), 0);
        }
        mode_t aSaNaissance = 07777;
        entreDeuxAppels(Appel::Ouvrir, ".liste.ast.*.partiel", Moment::Apres, [&] {
            for (const QString& nom : entrees(dossier)) {
                struct stat etat {};
                if (nom.endsWith(QStringLiteral(".partiel"))
                    && ::stat(QFile::encodeName(dossier.filePath(nom)).constData(), &etat) == 0)
                    aSaNaissance = etat.st_mode & 07777;
            }
        });
        QString erreur;
        ASSERT_TRUE(remplacerFichier(chemin, "SECRET POSITION 47N 005W", &erreur, c.ecriture)) << erreur.toStdString();
        EXPECT_EQ(aSaNaissance & 077, 0u) << std::oct << aSaNaissance;
        struct stat etat {};
        ASSERT_EQ(::stat(QFile::encodeName(chemin).constData(), &etat), 0);
        EXPECT_EQ(etat.st_mode & 07777, c.attendus) << std::oct << (etat.st_mode & 07777);
    }
}

// A link is written through, also when the file it names does not exist yet:
// the link stays a link. Where the file it names cannot be made, the save
// fails with the reason and the link is left alone.
TEST_F(RemplacerFichier, WritesThroughALinkToAMissingFile)
{
    const struct
    {
        const char* nom;
        QByteArray lien;    // what the link holds
        QByteArray relais;  // what a second link, "relais.jou", holds
    } cas[] = {
        {"absolute", QFile::encodeName(dossier.filePath(QStringLiteral("bord.jou"))), {}},
        {"relative", "bord.jou", {}},
        {"link to a link", "relais.jou", "bord.jou"},
    };
    const QString lien = dossier.filePath(QStringLiteral("lien.jou"));
    const QString bord = dossier.filePath(QStringLiteral("bord.jou"));
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        for (const QString& entree : entrees(dossier))
            ASSERT_TRUE(QFile::remove(dossier.filePath(entree)));
        ASSERT_EQ(::symlink(c.lien.constData(), QFile::encodeName(lien).constData()), 0);
        if (!c.relais.isEmpty()) {
            const QString relais = dossier.filePath(QStringLiteral("relais.jou"));
            ASSERT_EQ(::symlink(c.relais.constData(), QFile::encodeName(relais).constData()), 0);
        }

        QString erreur;
        ASSERT_TRUE(remplacerFichier(lien, "journal", &erreur)) << erreur.toStdString();
        EXPECT_TRUE(QFileInfo(lien).isSymLink());
        EXPECT_EQ(contenuFichier(bord), QByteArray("journal"));
        ASSERT_TRUE(remplacerFichier(lien, "encore", &erreur)) << erreur.toStdString();
        EXPECT_TRUE(QFileInfo(lien).isSymLink());
        EXPECT_EQ(contenuFichier(bord), QByteArray("encore"));
    }

    const QString perdu = dossier.filePath(QStringLiteral("perdu.jou"));
    ASSERT_EQ(::symlink("absent/bord.jou", QFile::encodeName(perdu).constData()), 0);
    QString erreur;
    EXPECT_FALSE(remplacerFichier(perdu, "journal", &erreur));
    EXPECT_EQ(erreur, QString::fromLocal8Bit(std::strerror(ENOENT)));
    EXPECT_TRUE(QFileInfo(perdu).isSymLink());
}

// Names up to the system's limit of 255 bytes save, in any script: the
// temporary file's name is kept within the limit, cut between characters, and
// what a killed save of such a file left is still found and removed.
TEST_F(RemplacerFichier, ALongNameSaves)
{
    const struct
    {
        const char* nom;
        QString fichier;
    } cas[] = {
        {"255 bytes", QString(251, u'a') + QStringLiteral(".jou")},
        {"240 bytes", QString(240, u'b')},
        {"two-byte letters, 254 bytes", QString(125, u'\u00e9') + QStringLiteral(".jou")},
        {"three-byte letters, 254 bytes", QStringLiteral("z") + QString(83, QChar(0x6D77)) + QStringLiteral(".jou")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_LE(QFile::encodeName(c.fichier).size(), 255);
        const QString fichier = dossier.filePath(c.fichier);
        QString erreur;
        ASSERT_TRUE(remplacerFichier(fichier, "premier", &erreur)) << erreur.toStdString();
        ASSERT_TRUE(remplacerFichier(fichier, "second", &erreur)) << erreur.toStdString();
        EXPECT_EQ(contenuFichier(fichier), QByteArray("second"));
        EXPECT_EQ(entrees(dossier), QStringList{c.fichier});
        ASSERT_TRUE(QFile::remove(fichier));
    }

    // Killed while saving the first of them: its temporary carries the name
    // cut to what leaves room for the rest.
    const QString fichier = dossier.filePath(cas[0].fichier);
    const QString reste = u'.' + QString(239, u'a') + QStringLiteral(".Ab12Cd.partiel");
    ASSERT_EQ(QFile::encodeName(reste).size(), 255);
    ecrireContenu(dossier.filePath(reste), "reste");
    ASSERT_TRUE(remplacerFichier(fichier, "journal"));
    EXPECT_EQ(entrees(dossier), QStringList{cas[0].fichier});
}

// What a killed save left is removed by the next save of the same file: only
// that file's temporaries, and never one that a running save holds.
TEST_F(RemplacerFichier, RemovesWhatAKilledSaveLeft)
{
    const QStringList restes = {QStringLiteral(".liste.ast.Ab12Cd.partiel"), QStringLiteral(".liste.ast.zzzzzz.partiel")};
    const QStringList voisins = {
        QStringLiteral(".liste.ast.Ab12C.partiel"),   // not six letters
        QStringLiteral(".liste.ast.Ab-2Cd.partiel"),  // not letters or digits
        QStringLiteral("liste.ast.Ab12Cd.partiel"),   // not hidden
        QStringLiteral(".autre.ast.Ab12Cd.partiel"),  // another file's
        QStringLiteral(".liste.ast.Ab12Cd.partiel~"),
    };
    const QString enCours = QStringLiteral(".liste.ast.EnCour.partiel");
    for (const QString& nom : restes + voisins + QStringList{enCours})
        ecrireContenu(dossier.filePath(nom), "reste");
    const int verrou = ::open(QFile::encodeName(dossier.filePath(enCours)).constData(), O_RDONLY);
    ASSERT_GE(verrou, 0);
    ASSERT_EQ(::flock(verrou, LOCK_EX), 0);

    ASSERT_TRUE(remplacerFichier(chemin, "liste"));
    ::close(verrou);
    QStringList attendues = voisins + QStringList{enCours, QStringLiteral("liste.ast")};
    attendues.sort();
    EXPECT_EQ(entrees(dossier), attendues);
}

// A file is replaced only while it holds the bytes the save knows, is gone,
// or is as the save that asked about it found it.
TEST_F(RemplacerFichier, ReplacesOnlyWhatItKnows)
{
    const EmpreinteFichier lu = empreinteOctets("lu");
    FichierTrouve trouve;
    const auto remplacer = [&](const std::optional<FichierTrouve>& accepte) {
        return remplacerFichierInchange(chemin, "nouveau", lu, accepte, &trouve);
    };

    ecrireContenu(chemin, "lu");
    EXPECT_EQ(remplacer(std::nullopt), Remplacement::Fait);
    EXPECT_EQ(contenuFichier(chemin), QByteArray("nouveau"));
    ASSERT_TRUE(QFile::remove(chemin));
    EXPECT_EQ(remplacer(std::nullopt), Remplacement::Fait) << "gone";

    // Same length, other bytes; then the file as found is accepted, but not once changed again.
    ecrireContenu(chemin, "LU");
    EXPECT_EQ(remplacer(std::nullopt), Remplacement::Change);
    EXPECT_EQ(contenuFichier(chemin), QByteArray("LU"));
    const FichierTrouve vu = trouve;
    EXPECT_EQ(trouve.taille, 2);
    ecrireContenu(chemin, "autre");
    EXPECT_EQ(remplacer(vu), Remplacement::Change);
    EXPECT_EQ(remplacer(trouve), Remplacement::Fait);
    EXPECT_EQ(contenuFichier(chemin), QByteArray("nouveau"));
    EXPECT_EQ(entrees(dossier), QStringList{QStringLiteral("liste.ast")});
}

// Several programs saving one file at once: each save goes through, none
// losing its temporary file to another's clean-up of killed saves, and
// nothing is left beside the file.
TEST_F(RemplacerFichier, SavesOfSeveralProgramsAtOnceAllGoThrough)
{
    constexpr int programmes = 3;
    constexpr int enregistrements = 200;
    std::vector<pid_t> enfants;
    for (int p = 0; p < programmes; ++p) {
        const pid_t enfant = ::fork();
        ASSERT_GE(enfant, 0);
        if (enfant == 0) {
            int echecs = 0;
            for (int i = 0; i < enregistrements; ++i)
                echecs += remplacerFichier(chemin, QByteArray(100 + p, char('a' + p))) ? 0 : 1;
            std::_Exit(std::min(echecs, 255));
        }
        enfants.push_back(enfant);
    }
    for (const pid_t enfant : enfants) {
        int etat = 0;
        ASSERT_EQ(::waitpid(enfant, &etat, 0), enfant);
        ASSERT_TRUE(WIFEXITED(etat));
        EXPECT_EQ(WEXITSTATUS(etat), 0) << "saves that failed";
    }
    const QByteArray fin = contenuFichier(chemin);
    ASSERT_FALSE(fin.isEmpty());
    EXPECT_EQ(fin, QByteArray(fin.size(), fin[0]));
    EXPECT_EQ(entrees(dossier), QStringList{QStringLiteral("liste.ast")});
}

// What stands in the file's place and is no file is left as it is, at once:
// a FIFO would hold a reader until something writes to it.
TEST_F(RemplacerFichier, WhatIsNoFileIsLeftAlone)
{
    const QByteArray nom = QFile::encodeName(chemin);
    const QString lien = dossier.filePath(QStringLiteral("lien.ast"));
    const struct
    {
        const char* nom;
        std::function<void()> preparer;
        QString cible;
        mode_t type;
    } cas[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(nom.constData(), 0644), 0); }, chemin, S_IFIFO},
        {"a link to a FIFO",
         [&] {
             ASSERT_EQ(::mkfifo(nom.constData(), 0644), 0);
             ASSERT_TRUE(QFile::link(chemin, lien));
         },
         lien, S_IFIFO},
        {"a folder", [&] { ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("liste.ast"))); }, chemin, S_IFDIR},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        c.preparer();
        QString erreur;
        EXPECT_FALSE(remplacerFichier(c.cible, "liste", &erreur));
        EXPECT_EQ(erreur, QStringLiteral("ce n'est pas un fichier"));
        FichierTrouve trouve;
        EXPECT_EQ(remplacerFichierInchange(c.cible, "liste", empreinteOctets("liste"), std::nullopt, &trouve, &erreur),
                  Remplacement::Echec);
        EXPECT_EQ(erreur, QStringLiteral("ce n'est pas un fichier"));
        struct stat etat {};
        ASSERT_EQ(::lstat(nom.constData(), &etat), 0);
        EXPECT_EQ(etat.st_mode & S_IFMT, c.type);
        QFile::remove(lien);
        ::unlink(nom.constData());
        ::rmdir(nom.constData());
    }
}

// A disk that fills up during the save, made without a mount.
TEST_F(RemplacerFichier, AFullDiskFailsAndKeepsTheOldFile)
{
    const QByteArray ancien = QByteArray("[temps]\r\nfuseauN=0\r\n") + QByteArray(2000, ';');
    const QByteArray nouveau(4096, 'n');
    const struct
    {
        const char* nom;
        std::function<bool(QString*)> enregistrer;
    } cas[] = {
        {"remplacerFichier", [&](QString* e) { return remplacerFichier(chemin, nouveau, e); }},
        {"ecrireValeurProfil",
         [&](QString* e) { return ecrireValeurProfil(chemin, "temps", "long", QString::fromLatin1(nouveau), e); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ecrireContenu(chemin, ancien);
        EXPECT_EXIT(enregistrerSurDisquePlein(c.enregistrer), ::testing::ExitedWithCode(3), R"(\[.+\])");
        EXPECT_EQ(contenuFichier(chemin), ancien);
        EXPECT_EQ(entrees(dossier), QStringList{QStringLiteral("liste.ast")});
    }
}

TEST_F(RemplacerFichier, AFolderThatIsMissingGivesTheReason)
{
    QString erreur;
    EXPECT_FALSE(remplacerFichier(dossier.filePath(QStringLiteral("absent/liste.ast")), "x", &erreur));
    EXPECT_FALSE(erreur.isEmpty());
    EXPECT_EQ(messageEnregistrementImpossible(QStringLiteral("/a/liste.ast"), erreur),
              QStringLiteral("Impossible d'enregistrer /a/liste.ast :\n") + erreur);
}

}  // namespace

namespace {

// A save in a child, while the lock stays held for a moment: it must still be
// waiting then, the file as it was and the lock in its place; once `liberer`
// let the lock go, it goes through.
void verifierAttenteDuVerrou(const QString& chemin, const QString& cheminVerrou, const std::function<void()>& avant,
                             const std::function<void()>& liberer)
{
    ecrireContenu(chemin, "ancien");
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        avant();
        QString erreur;
        const bool fait = remplacerFichier(chemin, "enfant", &erreur);
        std::fprintf(stderr, "[%s]\n", qPrintable(erreur));
        std::_Exit(fait ? 0 : 3);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    int etat = 0;
    EXPECT_EQ(::waitpid(enfant, &etat, WNOHANG), 0) << "the save did not wait for the lock";
    EXPECT_EQ(contenuFichier(chemin), QByteArray("ancien"));
    EXPECT_TRUE(QFileInfo::exists(cheminVerrou));
    liberer();
    ASSERT_EQ(::waitpid(enfant, &etat, 0), enfant);
    ASSERT_TRUE(WIFEXITED(etat));
    EXPECT_EQ(WEXITSTATUS(etat), 0);
    EXPECT_EQ(contenuFichier(chemin), QByteArray("enfant"));
}

}  // namespace

// Another save holds the lock: a save waits for it, whatever the file
// system, and whoever made the lock file.
TEST_F(RemplacerFichier, ASaveWaitsForTheLockAnotherHolds)
{
    const QString cheminVerrou = dossier.filePath(QStringLiteral(".liste.ast.verrou"));
    const QByteArray nomVerrou = QFile::encodeName(cheminVerrou);
    int tenu = -1;
    const auto prendre = [&] {
        tenu = ::open(nomVerrou.constData(), O_RDWR | O_CREAT, 0644);
        ASSERT_GE(tenu, 0);
        ASSERT_EQ(::flock(tenu, LOCK_EX), 0);
    };
    const auto lacher = [&] { ::close(tenu); };
    {
        SCOPED_TRACE("a network file system");
        const VerrousReseau reseau;
        prendre();
        // The child lets go of the lock it inherited.
        verifierAttenteDuVerrou(chemin, cheminVerrou, lacher, lacher);
    }
    {
        // Made by another user's save under a umask of 077: no one else may open it.
        SCOPED_TRACE("another user's lock file");
        ecrireContenu(chemin, "ancien");
        donnerAuCompteSansDroits(dossier.path());
        prendre();
        ASSERT_EQ(::fchmod(tenu, 0), 0);
        const auto enfant = [&] {
            lacher();
            sansDroits();
        };
        verifierAttenteDuVerrou(chemin, cheminVerrou, enfant, [&] {
            ::unlink(nomVerrou.constData());
            lacher();
        });
    }
    EXPECT_EQ(entrees(dossier), QStringList{QStringLiteral("liste.ast")});
}

// Over a network file system, what a killed save left is removed as anywhere.
TEST_F(RemplacerFichier, ANetworkFolderLosesWhatAKilledSaveLeftToo)
{
    ecrireContenu(dossier.filePath(QStringLiteral(".liste.ast.Ab12Cd.partiel")), "reste");
    const VerrousReseau reseau;
    EXPECT_TRUE(remplacerFichier(chemin, "liste"));
    EXPECT_EQ(entrees(dossier), QStringList{QStringLiteral("liste.ast")});
}

// A lock file that cannot be taken is named with the reason: the file saved
// is not at fault. Only a regular file is taken, and only an empty one of a
// single name; anything else stays as it is, for whoever made it: a private
// file linked there keeps its bits.
TEST_F(RemplacerFichier, ALockThatCannotBeTakenIsNamedAndLeft)
{
    const QString cheminVerrou = dossier.filePath(QStringLiteral(".liste.ast.verrou"));
    const QByteArray nomVerrou = QFile::encodeName(cheminVerrou);
    const QString prive = dossier.filePath(QStringLiteral("prive.jou"));
    const QString pasUnFichier = QStringLiteral("ce n'est pas un fichier");
    const QString pasUnVerrou = QStringLiteral("ce n'est pas un fichier de verrou (il a un contenu ou d'autres noms)");
    const struct
    {
        const char* nom;
        std::function<void()> preparer;
        QString raison;
    } cas[] = {
        {"a link", [&] { ASSERT_EQ(::symlink("ailleurs", nomVerrou.constData()), 0); }, pasUnFichier},
        {"a folder", [&] { ASSERT_EQ(::mkdir(nomVerrou.constData(), 0755), 0); }, pasUnFichier},
        // Taken, it would be removed at the end of the save.
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(nomVerrou.constData(), 0644), 0); }, pasUnFichier},
        {"a hard link to a private file",
         [&] { ASSERT_EQ(::link(QFile::encodeName(prive).constData(), nomVerrou.constData()), 0); }, pasUnVerrou},
        {"a file with bytes", [&] { ecrireContenu(cheminVerrou, "octets"); }, pasUnVerrou},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ecrireContenu(chemin, "ancien");
        ecrireContenu(prive, "secret");
        ASSERT_EQ(::chmod(QFile::encodeName(prive).constData(), 0600), 0);
        c.preparer();
        QString erreur;
        EXPECT_FALSE(remplacerFichier(chemin, "nouveau", &erreur));
        EXPECT_EQ(erreur, QStringLiteral("le fichier de verrou %1 ne peut pas être pris : %2").arg(cheminVerrou, c.raison));
        EXPECT_EQ(contenuFichier(chemin), QByteArray("ancien"));
        struct stat etat {};
        EXPECT_EQ(::lstat(nomVerrou.constData(), &etat), 0);
        ASSERT_EQ(::stat(QFile::encodeName(prive).constData(), &etat), 0);
        EXPECT_EQ(etat.st_mode & 07777, 0600u);
        EXPECT_EQ(contenuFichier(prive), QByteArray("secret"));
        ::unlink(nomVerrou.constData());
        ::rmdir(nomVerrou.constData());
    }
}

// While a save waits for another one, the wait cursor is up, and only then.
TEST_F(RemplacerFichier, TheWaitCursorShowsWhileTheSaveWaits)
{
    const int tenu = ::open(QFile::encodeName(dossier.filePath(QStringLiteral(".liste.ast.verrou"))).constData(),
                            O_RDWR | O_CREAT, 0644);
    ASSERT_GE(tenu, 0);
    ASSERT_EQ(::flock(tenu, LOCK_EX), 0);
    std::atomic<int> forme{-1};
    std::thread autreSauvegarde([&] {
        for (int i = 0; i < 5000 && !QGuiApplication::overrideCursor(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (const QCursor* curseur = QGuiApplication::overrideCursor())
            forme = curseur->shape();
        ::close(tenu);
    });
    const bool fait = remplacerFichier(chemin, "liste");
    autreSauvegarde.join();
    EXPECT_TRUE(fait);
    EXPECT_EQ(forme, int(Qt::WaitCursor));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    ASSERT_TRUE(remplacerFichier(chemin, "sans attente"));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Once the new file is in place the save is done, even when its folder cannot
// be synced (a folder that can be written but not read): said as a warning.
TEST_F(RemplacerFichier, AFolderThatCannotBeSyncedStillSaves)
{
    const QString partage = dossier.filePath(QStringLiteral("partage"));
    ASSERT_TRUE(QDir().mkpath(partage));
    donnerAuCompteSansDroits(dossier.path());
    const QString fichier = QDir(partage).filePath(QStringLiteral("liste.ast"));
    const std::optional<QString> dit = dansUnEnfant([&] {
        sansDroits();
        ecrireContenu(fichier, "ancien");
        if (::chmod(QFile::encodeName(partage).constData(), 0333) != 0)
            return QStringLiteral("chmod");
        QString erreur;
        const bool fait = remplacerFichier(fichier, "nouveau", &erreur);
        return QStringLiteral("%1 %2").arg(fait ? QStringLiteral("fait") : QStringLiteral("échec"), erreur);
    });
    ASSERT_EQ(::chmod(QFile::encodeName(partage).constData(), 0755), 0);
    EXPECT_EQ(dit, QStringLiteral("fait ") + raisonSysteme(EACCES));
    EXPECT_EQ(contenuFichier(fichier), QByteArray("nouveau"));
}

namespace {

// A lock file made by another user, which this one may only read, beside the
// file in a folder shared with him: all below `racine` is given to the user
// without rights, but the lock file stays the super-user's.
void verrouDUnAutre(const QString& racine, const QString& fichier)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(fichier).path()));
    ecrireContenu(fichier, "ancien");
    const QString verrou =
        QFileInfo(fichier).dir().filePath(u'.' + QFileInfo(fichier).fileName() + QStringLiteral(".verrou"));
    ecrireContenu(verrou, QByteArray());
    ASSERT_EQ(::chmod(QFile::encodeName(verrou).constData(), 0644), 0);
    donnerAuCompteSansDroits(racine);
    ASSERT_EQ(::chown(QFile::encodeName(verrou).constData(), 0, 0), 0);
}

// A save in a child, as the user without rights: "fait", or the reason.
std::optional<QString> enregistrerSansDroits(const QString& fichier, bool reseau, unsigned secondes)
{
    return dansUnEnfant(
        [&] {
            sansDroits();
            std::optional<VerrousReseau> verrous;
            if (reseau)
                verrous.emplace();
            QString erreur;
            return remplacerFichier(fichier, "nouveau", &erreur) ? QStringLiteral("fait") : erreur;
        },
        secondes);
}

} // namespace

// Another user's lock file, left in a shared folder, that this user may only
// read: locked through that, the save goes through at once on a local folder.
// Over a network folder, whose locks take only files open for writing, it is
// named after the wait, with the reason.
TEST_F(RemplacerFichier, AnotherUsersLockFileThatCanOnlyBeRead)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's file needs the super-user to make it";
    const struct
    {
        const char* nom;
        bool reseau;
        unsigned secondes;  // far short of the wait for a lock, or past it
    } cas[] = {{"local", false, 5}, {"network", true, 20}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString partage = dossier.filePath(QString::fromLatin1(c.nom));
        const QString fichier = QDir(partage).filePath(QStringLiteral("liste.ast"));
        verrouDUnAutre(dossier.path(), fichier);
        const std::optional<QString> dit = enregistrerSansDroits(fichier, c.reseau, c.secondes);
        if (c.reseau) {
            EXPECT_EQ(dit, QStringLiteral("le fichier de verrou %1/.liste.ast.verrou ne peut pas être pris : %2")
                               .arg(partage, raisonSysteme(EACCES)));
            EXPECT_EQ(contenuFichier(fichier), QByteArray("ancien"));
        } else {
            EXPECT_EQ(dit, QStringLiteral("fait"));
            EXPECT_EQ(contenuFichier(fichier), QByteArray("nouveau"));
        }
    }
}

// A lock file gets the permission bits of the file it guards. Left by a save
// of one user of a group, killed as it wrote, it lets another of the group
// save at once, over a network folder too.
TEST_F(RemplacerFichier, ALockFileLeftInAGroupsFolderLetsTheGroupSave)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user of the group needs the super-user to play him";
    const QString partage = dossier.filePath(QStringLiteral("partage"));
    const QString fichier = QDir(partage).filePath(QStringLiteral("liste.ast"));
    const QByteArray verrou = QFile::encodeName(QDir(partage).filePath(QStringLiteral(".liste.ast.verrou")));
    ASSERT_TRUE(QDir().mkpath(partage));
    ecrireContenu(fichier, "ancien");
    ASSERT_EQ(::chmod(QFile::encodeName(fichier).constData(), 0664), 0);
    for (const QString& d : {dossier.path(), partage})
        ASSERT_EQ(::chmod(QFile::encodeName(d).constData(), 0775), 0);
    donnerAuCompteSansDroits(dossier.path());

    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        // Another user of the group of the user without rights.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(12345) != 0))
            std::_Exit(1);
        ::umask(022);
        const rlimit sansCoeur{0, 0};
        ::setrlimit(RLIMIT_CORE, &sansCoeur);
        const rlimit limite{1, 1};
        ::setrlimit(RLIMIT_FSIZE, &limite);
        remplacerFichier(fichier, "nouveau");
        std::_Exit(0);
    }
    int etat = 0;
    ASSERT_EQ(::waitpid(enfant, &etat, 0), enfant);
    ASSERT_TRUE(WIFSIGNALED(etat) && WTERMSIG(etat) == SIGXFSZ) << "the save was not killed";
    struct stat laisse {};
    ASSERT_EQ(::stat(verrou.constData(), &laisse), 0);
    EXPECT_EQ(laisse.st_mode & 07777, 0664u);

    EXPECT_EQ(enregistrerSansDroits(fichier, true, 5), QStringLiteral("fait"));
    EXPECT_EQ(contenuFichier(fichier), QByteArray("nouveau"));
}

namespace {

// The folder `nom`, made anew as the super-user's with that group and those bits.
void dossierDe(const QByteArray& nom, gid_t groupe, mode_t droits)
{
    ASSERT_EQ(::mkdir(nom.constData(), 0700), 0);
    ASSERT_EQ(::chown(nom.constData(), 0, groupe), 0);
    ASSERT_EQ(::chmod(nom.constData(), droits), 0);
}

// A save in a child, as that member of the crew under that mask: "fait", or the reason.
std::optional<QString> enregistrerCommeMembre(uid_t membre, mode_t masque, const QString& fichier,
                                              const QByteArray& octets)
{
    return dansUnEnfant([&] {
        devenirMembre(membre);
        ::umask(masque);
        QString erreur;
        return remplacerFichier(fichier, octets, &erreur) ? QStringLiteral("fait") : erreur;
    });
}

// A read in a child, as that member: the bytes, or the reason.
std::optional<QString> lireCommeMembre(uid_t membre, const QString& fichier)
{
    return dansUnEnfant([&] {
        devenirMembre(membre);
        QString raison;
        const std::optional<QByteArray> octets = lireFichier(fichier, 1000, &raison);
        return octets ? QString::fromLatin1(*octets) : raison;
    });
}

} // namespace

// The program's data folder, that a crew shares, each member with a group of
// his own and a mask that lets his group write nothing: a file that one
// member made there, the others save in turn, and it stays the crew's and
// nobody else's.
TEST_F(RemplacerFichier, EachMemberOfACrewSavesItsFilesInTurn)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "members of a crew need the super-user to play them";
    const auto programme = qScopeGuard([precedent = dossierProgramme()] { definirDossierProgramme(precedent); });
    definirDossierProgramme(dossier.path());
    const QString fichier = QDir(dossierData()).filePath(QStringLiteral("correct.cor"));
    ASSERT_EQ(::chmod(QFile::encodeName(dossier.path()).constData(), 0755), 0);
    dossierDe(QFile::encodeName(dossierData()), groupeEquipage, 0770);
    for (const uid_t membre : {premierMembre, secondMembre, premierMembre}) {
        SCOPED_TRACE(membre);
        const QByteArray octets = QByteArray::number(membre);
        EXPECT_EQ(enregistrerCommeMembre(membre, 022, fichier, octets), QStringLiteral("fait"));
        EXPECT_EQ(contenuFichier(fichier), octets);
        struct stat etat {};
        ASSERT_EQ(::stat(QFile::encodeName(fichier).constData(), &etat), 0);
        EXPECT_EQ(etat.st_gid, groupeEquipage);
        EXPECT_EQ(etat.st_mode & 07777, 0660u);
    }
}

// A new file follows the mask of the user who saves it, as a copy or an
// editor's file does, in any folder a group may write, but for the program's
// own files (its data folder's, its settings): a logbook saved under a mask of
// 077 beside the crew's files is the navigator's alone.
TEST_F(RemplacerFichier, ANewFileFollowsTheMaskOutsideTheDataFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "members of a crew need the super-user to play them";
    ASSERT_EQ(::chmod(QFile::encodeName(dossier.path()).constData(), 0755), 0);
    // The program installed for a crew: its settings are the crew's, as its data folder.
    const QString installe = dossier.filePath(QStringLiteral("programme"));
    dossierDe(QFile::encodeName(installe), groupeEquipage, 0775);
    const auto programme = qScopeGuard([precedent = dossierProgramme()] { definirDossierProgramme(precedent); });
    definirDossierProgramme(installe);
    const struct
    {
        const char* nom;
        QString dossier;
        mode_t droits;  // 0: the folder is there
        mode_t masque;
        const char* fichier;
        mode_t attendus;
        gid_t groupe;
    } cas[] = {
        {"the data folder a crew shares", dossierData(), 0770, 077, "bord.jou", 0660, groupeEquipage},
        {"a crew's folder", dossier.filePath(QStringLiteral("equipage")), 0775, 077, "bord.jou", 0600,
         gid_t(premierMembre)},
        {"a folder open to all", dossier.filePath(QStringLiteral("tous")), 0777, 077, "bord.jou", 0600,
         gid_t(premierMembre)},
        {"a crew's folder, usual mask", dossier.filePath(QStringLiteral("usuel")), 0775, 022, "bord.jou", 0644,
         gid_t(premierMembre)},
        {"the settings, in the program folder a crew shares", installe, 0, 077, "initialisation.ini", 0660,
         groupeEquipage},
        {"a logbook saved beside them", installe, 0, 077, "bord.jou", 0600, gid_t(premierMembre)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.droits != 0)
            dossierDe(QFile::encodeName(c.dossier), groupeEquipage, c.droits);
        const QString fichier = QDir(c.dossier).filePath(QString::fromLatin1(c.fichier));
        EXPECT_EQ(enregistrerCommeMembre(premierMembre, c.masque, fichier, "journal"), QStringLiteral("fait"));
        struct stat etat {};
        ASSERT_EQ(::stat(QFile::encodeName(fichier).constData(), &etat), 0);
        EXPECT_EQ(etat.st_mode & 07777, c.attendus);
        EXPECT_EQ(etat.st_gid, c.groupe);
    }
}

// A link in a folder others may write is not followed by a read or a save,
// whoever made it or owns the folder, whether it stands for the file or for a
// folder of its path ("data" in the crew's program folder), or for the
// settings there: another member may have put it there, or moved there a
// member's own link made for another use. It is named, and the file it leads
// to, outside the folder, is left as it was. Links in a folder only the user,
// or the super-user, may write lead where they name.
TEST_F(RemplacerFichier, ALinkInAFolderOthersMayWriteIsNotFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "members of a crew need the super-user to play them";
    ASSERT_EQ(::chmod(QFile::encodeName(dossier.path()).constData(), 0755), 0);
    // The first member's private logbook, in a folder of his own.
    const QString prive = dossier.filePath(QStringLiteral("prive"));
    const QString bord = QDir(prive).filePath(QStringLiteral("bord.jou"));
    ASSERT_EQ(::mkdir(QFile::encodeName(prive).constData(), 0700), 0);
    ASSERT_EQ(::chown(QFile::encodeName(prive).constData(), premierMembre, gid_t(premierMembre)), 0);
    // A link made by the super-user, then given to its author.
    const auto lier = [](const QByteArray& cible, const QString& lien, uid_t auteur) {
        ASSERT_EQ(::symlink(cible.constData(), QFile::encodeName(lien).constData()), 0);
        ASSERT_EQ(::lchown(QFile::encodeName(lien).constData(), auteur, groupeEquipage), 0);
    };
    const struct
    {
        const char* nom;
        mode_t droits;        // of the folder that holds the link
        uid_t proprietaire;   // of that folder
        uid_t auteur;         // of the link
        bool pourLeDossier;   // the link is "data", to a folder of its author's holding the file's link
        bool suivi;
        const char* fichier = "correct.cor";
    } cas[] = {
        {"another member's, in the crew's folder", 0770, 0, secondMembre, false, false},
        {"another member's, in a folder open to all that keeps each one's files", 01777, 0, secondMembre, false,
         false},
        {"his own, in the crew's folder", 0770, 0, premierMembre, false, false},
        {"his own, as the settings in the crew's program folder", 0770, 0, premierMembre, false, false,
         "initialisation.ini"},
        {"the folder owner's, in the crew's folder", 0770, secondMembre, secondMembre, false, false},
        {"the folder owner's, in a folder of his that keeps each one's files", 01777, secondMembre, secondMembre,
         false, false},
        {"another member's, in a folder only the super-user writes", 0755, 0, secondMembre, false, true},
        {"his own, in a folder he alone writes", 0755, premierMembre, premierMembre, false, true},
        {"his own, as the settings in a program folder he alone writes", 0755, premierMembre, premierMembre, false,
         true, "initialisation.ini"},
        {"another member's, in a folder he alone writes", 0755, secondMembre, secondMembre, false, false},
        {"another member's data folder, in the crew's folder", 0770, 0, secondMembre, true, false},
        {"his own data folder, in the crew's folder", 0770, 0, premierMembre, true, false},
        {"his own data folder, in a program folder he alone writes", 0755, premierMembre, premierMembre, true, true},
    };
    int n = 0;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString partage = dossier.filePath(QStringLiteral("partage%1").arg(++n));
        dossierDe(QFile::encodeName(partage), groupeEquipage, c.droits);
        ASSERT_EQ(::chown(QFile::encodeName(partage).constData(), c.proprietaire, groupeEquipage), 0);
        const QString nomFichier = QString::fromLatin1(c.fichier);
        QString fichier = QDir(partage).filePath(nomFichier);
        QString refuse = fichier;
        if (c.pourLeDossier) {
            const QString sien = dossier.filePath(QStringLiteral("sien%1").arg(n));
            dossierDe(QFile::encodeName(sien), gid_t(c.auteur), 0755);
            ASSERT_EQ(::chown(QFile::encodeName(sien).constData(), c.auteur, gid_t(c.auteur)), 0);
            refuse = QDir(partage).filePath(QStringLiteral("data"));
            lier(QFile::encodeName(sien), refuse, c.auteur);
            fichier = QDir(refuse).filePath(nomFichier);
            lier(QFile::encodeName(bord), QDir(sien).filePath(nomFichier), c.auteur);
        } else {
            lier(QFile::encodeName(bord), fichier, c.auteur);
        }
        ecrireContenu(bord, "secret");
        ASSERT_EQ(::chown(QFile::encodeName(bord).constData(), premierMembre, gid_t(premierMembre)), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(bord).constData(), 0600), 0);

        // Read through it, the private file would go where the program puts
        // what it reads (the crew's working copy).
        const QString refus = lienNonSuivi(refuse, c.auteur == premierMembre);
        EXPECT_EQ(lireCommeMembre(premierMembre, fichier), c.suivi ? QStringLiteral("secret") : refus);
        EXPECT_EQ(enregistrerCommeMembre(premierMembre, 022, fichier, "nouveau"),
                  c.suivi ? QStringLiteral("fait") : refus);
        EXPECT_EQ(contenuFichier(bord), c.suivi ? QByteArray("nouveau") : QByteArray("secret"));
        EXPECT_TRUE(QFileInfo(refuse).isSymLink());
        EXPECT_EQ(QDir(prive).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("bord.jou")});
    }
}

namespace {

// In a child only: /proc hidden from this process alone, as in a chroot or a
// container that lacks it. False when the system allows it only to the
// super-user, or not at all.
bool cacherProc()
{
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
           && ::mount("sans-proc", "/proc", "tmpfs", 0, nullptr) == 0 && ::access("/proc/self", F_OK) != 0;
}

} // namespace

// Under the mask of 002 that the system gives a user who has a group of his
// own, every folder he makes is that group's to write, and so his alone: a
// link of his there leads where it names, as in a folder only he may write;
// not once another user is of that group, as a member or by his own account.
TEST_F(RemplacerFichier, ALinkOfHisInAFolderOnlyHisOwnGroupMayWriteIsFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a user with a group of his own needs the super-user to play him";
    ASSERT_EQ(::chmod(QFile::encodeName(dossier.path()).constData(), 0755), 0);
    const QString sien = dossier.filePath(QStringLiteral("sien"));
    dossierDe(QFile::encodeName(sien), gid_t(premierMembre), 0775);
    ASSERT_EQ(::chown(QFile::encodeName(sien).constData(), premierMembre, gid_t(premierMembre)), 0);
    const QString bord = QDir(sien).filePath(QStringLiteral("bord.jou"));
    const QString lien = QDir(sien).filePath(QStringLiteral("courant.jou"));
    ASSERT_EQ(::symlink("bord.jou", QFile::encodeName(lien).constData()), 0);
    ASSERT_EQ(::lchown(QFile::encodeName(lien).constData(), premierMembre, gid_t(premierMembre)), 0);
    const QString comptes = dossier.filePath(QStringLiteral("comptes"));
    ASSERT_TRUE(QDir().mkpath(comptes));
    const QByteArray membre1 = "membre1:x:12301:12301::/nonexistent:/usr/sbin/nologin\n";
    const struct
    {
        const char* nom;
        QByteArray utilisateurs;
        QByteArray groupes;
        bool suivi;
    } cas[] = {
        {"his group alone", membre1, "membre1:x:12301:\n", true},
        {"his group, that another user is a member of", membre1 + "membre2:x:12302:12302::/:/bin/false\n",
         "membre1:x:12301:membre2\nmembre2:x:12302:\n", false},
        {"his group, that is another user's own", membre1 + "membre2:x:12302:12301::/:/bin/false\n",
         "membre1:x:12301:\n", false},
        {"a group of another name", membre1, "equipage:x:12301:\n", false},
    };
    bool sansComptes = false;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ecrireContenu(bord, "secret");
        ASSERT_EQ(::chown(QFile::encodeName(bord).constData(), premierMembre, gid_t(premierMembre)), 0);
        const std::optional<QString> dit = dansUnEnfant([&] {
            if (!ajouterComptes(comptes, c.utilisateurs, c.groupes))
                return QStringLiteral("sans comptes");
            devenirMembre(premierMembre);
            QString raison;
            const std::optional<QByteArray> lu = lireFichier(lien, 1000, &raison);
            QString erreur;
            const bool ecrit = remplacerFichier(lien, "nouveau", &erreur);
            return (lu ? QString::fromLatin1(*lu) : raison) + u'|' + (ecrit ? QStringLiteral("fait") : erreur);
        });
        if (dit == QStringLiteral("sans comptes")) {
            sansComptes = true;
            continue;
        }
        const QString refus = lienNonSuivi(lien, true);
        EXPECT_EQ(dit, c.suivi ? QStringLiteral("secret|fait") : refus + u'|' + refus);
        EXPECT_EQ(contenuFichier(bord), c.suivi ? QByteArray("nouveau") : QByteArray("secret"));
        EXPECT_TRUE(QFileInfo(lien).isSymLink());
    }
    if (sansComptes)
        GTEST_SKIP() << "this system lets no process give itself users and groups of its own";
}

// Where /proc cannot say whether the user may write a file, its owner, group
// and bits do, as the system would: a logbook he may not write is not
// replaced, in a folder where he could replace it, and one he may write is.
TEST_F(RemplacerFichier, WithoutProcTheRightToWriteIsJudgedFromTheFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "members of a crew, and a system without /proc, need the super-user to play them";
    ASSERT_EQ(::chmod(QFile::encodeName(dossier.path()).constData(), 0755), 0);
    const QString sien = dossier.filePath(QStringLiteral("sien"));
    dossierDe(QFile::encodeName(sien), gid_t(premierMembre), 0755);
    ASSERT_EQ(::chown(QFile::encodeName(sien).constData(), premierMembre, gid_t(premierMembre)), 0);
    const QString bord = QDir(sien).filePath(QStringLiteral("bord.jou"));
    const QString refus = raisonSysteme(EACCES);
    const struct
    {
        const char* nom;
        mode_t droits;
        uid_t proprietaire;
        gid_t groupe;
        bool ecrit;
    } cas[] = {
        {"his, for reading alone", 0444, premierMembre, gid_t(premierMembre), false},
        {"his", 0644, premierMembre, gid_t(premierMembre), true},
        {"his, that the crew may write but not he", 0464, premierMembre, groupeEquipage, false},
        {"another's, that the crew may write", 0464, secondMembre, groupeEquipage, true},
        {"another's, that the crew may only read", 0644, secondMembre, groupeEquipage, false},
        {"another's, that anyone may write", 0646, secondMembre, gid_t(secondMembre), true},
    };
    bool sansProc = false;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        for (const bool proc : {true, false}) {
            SCOPED_TRACE(proc ? "with /proc" : "without /proc");
            ecrireContenu(bord, "ancien");
            ASSERT_EQ(::chown(QFile::encodeName(bord).constData(), c.proprietaire, c.groupe), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(bord).constData(), c.droits), 0);
            const std::optional<QString> dit = dansUnEnfant([&] {
                if (!proc && !cacherProc())
                    return QStringLiteral("sans /proc impossible");
                devenirMembre(premierMembre);
                QString erreur;
                return remplacerFichier(bord, "nouveau", &erreur) ? QStringLiteral("fait") : erreur;
            });
            if (dit == QStringLiteral("sans /proc impossible")) {
                sansProc = true;
                continue;
            }
            EXPECT_EQ(dit, c.ecrit ? QStringLiteral("fait") : refus);
            EXPECT_EQ(contenuFichier(bord), c.ecrit ? QByteArray("nouveau") : QByteArray("ancien"));
            ASSERT_TRUE(QFile::remove(bord));
        }
    }
    if (sansProc)
        GTEST_SKIP() << "this system lets no process hide /proc from itself; the rights were judged with it";
}

// A lock file that no one else may open, removed by the save that made it
// just after this save found it, is taken in turn, with /proc or without it:
// the folder is not blamed for it. A folder that takes no new lock file is
// said at once.
TEST_F(RemplacerFichier, ALockLetGoAsItIsLookedAtIsTakenInTurn)
{
    const QString cheminVerrou = dossier.filePath(QStringLiteral(".liste.ast.verrou"));
    const QByteArray nomVerrou = QFile::encodeName(cheminVerrou);
    const QByteArray nomDossier = QFile::encodeName(dossier.path());
    const struct
    {
        const char* nom;
        bool verrouLache;  // else the folder refuses new files
        QString dit;
    } cas[] = {
        {"let go by its save", true, QStringLiteral("fait")},
        {"a folder that takes no new file", false, raisonSysteme(EACCES)},
    };
    bool sansProc = false;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        for (const bool proc : {true, false}) {
            SCOPED_TRACE(proc ? "with /proc" : "without /proc");
            ecrireContenu(chemin, "ancien");
            donnerAuCompteSansDroits(dossier.path());
            if (c.verrouLache) {
                ecrireContenu(cheminVerrou, QByteArray());
                ASSERT_EQ(::chmod(nomVerrou.constData(), 0), 0);
            }
            const std::optional<QString> dit = dansUnEnfant(
                [&] {
                    if (!proc && !cacherProc())
                        return QStringLiteral("sans /proc impossible");
                    sansDroits();
                    if (!c.verrouLache && ::chmod(nomDossier.constData(), 0555) != 0)
                        return QStringLiteral("chmod");
                    // That save's end, between this one's finding the lock file and its opening it.
                    entreDeuxAppels(Appel::Ouvrir, nomVerrou.mid(nomVerrou.lastIndexOf('/') + 1), Moment::Apres,
                                    [&] { ::unlink(nomVerrou.constData()); });
                    QString erreur;
                    return remplacerFichier(chemin, "nouveau", &erreur) ? QStringLiteral("fait") : erreur;
                },
                5);
            ASSERT_EQ(::chmod(nomDossier.constData(), 0700), 0);
            ::unlink(nomVerrou.constData());
            if (dit == QStringLiteral("sans /proc impossible")) {
                sansProc = true;
                continue;
            }
            EXPECT_EQ(dit, c.dit);
            EXPECT_EQ(contenuFichier(chemin), c.verrouLache ? QByteArray("nouveau") : QByteArray("ancien"));
            EXPECT_EQ(entrees(dossier), QStringList{QStringLiteral("liste.ast")});
        }
    }
    if (sansProc)
        GTEST_SKIP() << "this system lets no process hide /proc from itself; the lock was taken with it";
}

// A save that waited for the lock all the time allowed says that another
// program is saving the file, and names the lock file it holds, to be removed
// if that program hangs.
TEST_F(RemplacerFichier, ASaveThatWaitedInVainNamesTheLockHeld)
{
    const QString verrou = dossier.filePath(QStringLiteral(".liste.ast.verrou"));
    const VerrouTenu tenu(verrou);
    ASSERT_TRUE(tenu.tenu()) << tenu.refus().toStdString();
    ecrireContenu(chemin, "ancien");
    const std::optional<QString> dit = dansUnEnfant(
        [&] {
            QString erreur;
            return remplacerFichier(chemin, "nouveau", &erreur) ? QStringLiteral("fait") : erreur;
        },
        20);
    EXPECT_EQ(dit, QStringLiteral("%1 tient son fichier de verrou %2 : un autre programme est peut-être en train de "
                                  "l'enregistrer")
                       .arg(tenu.nomme(), verrou));
    EXPECT_EQ(contenuFichier(chemin), QByteArray("ancien"));
}

// A file name holding a carriage return, an escape and a bell: the messages
// about it show each as its code and keep their lines.
TEST(MessagesFichier, CitentUnNomEtrange)
{
    const QString nom = QStringLiteral("/bord/Bord\r\x1b\x07.jou");
    const QString cite = QDir::toNativeSeparators(QStringLiteral("/bord/Bord\\x0D\\x1B\\x07.jou"));
    EXPECT_EQ(messageEnregistrementImpossible(nom, QStringLiteral("raison")),
              QStringLiteral("Impossible d'enregistrer %1 :\nraison").arg(cite));
    EXPECT_EQ(messageOuvertureImpossible(nom, QStringLiteral("raison")),
              QStringLiteral("Impossible d'ouvrir %1 :\nraison").arg(cite));
}
