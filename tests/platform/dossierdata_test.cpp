#include "platform/dossierdata.h"

#include "platform/lirefichier.h"
#include "platform/programme.h"
#include "support/autre_copie.h"
#include "support/enfant_borne.h"
#include "support/fichiers.h"
#include "support/sans_droits.h"
#include "support/verrous_reseau.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

class DossierData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(programme.isValid());
        precedent_ = dossierProgramme();
        definirDossierProgramme(programme.path());
    }
    void TearDown() override { definirDossierProgramme(precedent_); }

    QTemporaryDir programme;

private:
    QString precedent_;
};

const QString autreCopieSEnSert = QStringLiteral("une autre copie de Stellavigant s'en sert déjà");

// What a start is told of the lock file of the data folder of `programme`.
QString verrouNonPris(const QString& programme, const QString& raison)
{
    return QStringLiteral("le fichier de verrou %1 ne peut pas être pris : %2")
        .arg(QDir(programme).filePath(QStringLiteral("data/.verrou")), raison);
}

// In the child of a death test, as a user without the rights of the super-user
// when the tests run as one: the reason given, and exit 3 when refused.
[[noreturn]] void reserverSansDroits()
{
    sansDroits();
    const std::optional<QString> refus = reserverDossierData();
    std::fprintf(stderr, "[%s]\n", refus ? qPrintable(*refus) : "");
    std::_Exit(refus && dossierDataRefuse() ? 3 : 0);
}

} // namespace

// The first copy makes the folder and holds it: a second copy started from the
// same program folder is told, also over a network folder, whose locks take
// only files open for writing. Once the first has ended, the folder is free
// again, and the copy that took it may ask again.
TEST_F(DossierData, TheFirstCopyHoldsTheFolder)
{
    for (const bool reseau : {false, true}) {
        SCOPED_TRACE(reseau ? "network" : "local");
        std::optional<VerrousReseau> verrous;
        if (reseau)
            verrous.emplace();
        const QString dossier = programme.filePath(reseau ? QStringLiteral("reseau") : QStringLiteral("local"));
        ASSERT_TRUE(QDir().mkpath(dossier));
        definirDossierProgramme(dossier);

        AutreCopie premiere(dossier);
        ASSERT_EQ(premiere.refus(), QString());
        EXPECT_TRUE(QDir(dossierData()).exists());
        const AutreCopie seconde(dossier);
        EXPECT_EQ(seconde.refus(), autreCopieSEnSert);
        EXPECT_EQ(reserverDossierData(), autreCopieSEnSert);
        EXPECT_TRUE(dossierDataRefuse());

        premiere.finir();
        EXPECT_EQ(reserverDossierData(), std::nullopt);
        EXPECT_FALSE(dossierDataRefuse());
        EXPECT_EQ(reserverDossierData(), std::nullopt);
    }
}

// On a file system that keeps no locks, the folder is used as before the lock
// came: no copy can tell of another there, so none is refused.
TEST_F(DossierData, AFileSystemWithoutLocksStillGivesTheFolder)
{
    const SansVerrous sansVerrous;
    const AutreCopie premiere(programme.path());
    EXPECT_EQ(premiere.refus(), QString());
    EXPECT_EQ(reserverDossierData(), std::nullopt);
    EXPECT_FALSE(dossierDataRefuse());
}

// Only a regular file is the lock: anything else at its name is refused at
// once, named, and left as it is. A copy that took a FIFO would hold nothing.
TEST_F(DossierData, OnlyARegularFileIsTheLock)
{
    const QString verrou = QDir(programme.path()).filePath(QStringLiteral("data/.verrou"));
    const QByteArray nom = QFile::encodeName(verrou);
    ASSERT_TRUE(QDir(programme.path()).mkdir(QStringLiteral("data")));
    ecrireContenu(QDir(dossierData()).filePath(QStringLiteral("autre")), QByteArray());
    const struct
    {
        const char* nom;
        std::function<bool()> faire;
        mode_t type;
    } cas[] = {
        {"a FIFO", [&] { return ::mkfifo(nom.constData(), 0666) == 0; }, S_IFIFO},
        {"a folder", [&] { return ::mkdir(nom.constData(), 0777) == 0; }, S_IFDIR},
        {"a link to a file", [&] { return ::symlink("autre", nom.constData()) == 0; }, S_IFLNK},
        {"a socket",
         [&] {
             sockaddr_un adresse{};
             adresse.sun_family = AF_UNIX;
             std::strncpy(adresse.sun_path, nom.constData(), sizeof adresse.sun_path - 1);
             const int prise = ::socket(AF_UNIX, SOCK_STREAM, 0);
             const bool faite = ::bind(prise, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) == 0;
             ::close(prise);
             return faite;
         },
         S_IFSOCK},
        // The system's null device, which only the super-user may make.
        {"a device", [&] { return ::mknod(nom.constData(), S_IFCHR | 0666, ::makedev(1, 3)) == 0; }, S_IFCHR},
    };
    bool sansPeripherique = false;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.type == S_IFCHR && ::geteuid() != 0) {
            sansPeripherique = true;
            continue;
        }
        ASSERT_TRUE(c.faire()) << std::strerror(errno);
        // In a child that is stopped if the open waits.
        const std::optional<QString> dit = dansUnEnfant([] {
            const QString refus = reserverDossierData().value_or(QStringLiteral("pris"));
            return refus + (dossierDataRefuse() ? QStringLiteral("|refusé") : QString());
        });
        EXPECT_EQ(dit, verrouNonPris(programme.path(), QStringLiteral("ce n'est pas un fichier"))
                           + QStringLiteral("|refusé"));
        struct stat etat {};
        ASSERT_EQ(::lstat(nom.constData(), &etat), 0);
        EXPECT_EQ(etat.st_mode & S_IFMT, c.type);
        ::unlink(nom.constData());
        ::rmdir(nom.constData());
    }
    if (sansPeripherique)
        GTEST_SKIP() << "a device needs the super-user to make it; the other entries were refused";
}

// A lock that cannot be taken tells nothing of another copy: the folder is
// refused, the lock file named with the reason. Another user's lock file,
// which this one may only read, holds on a local folder; over a network
// folder it cannot be taken.
TEST_F(DossierData, ALockThatCannotBeTakenIsSaid)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's lock file needs the super-user to make it";
    const QString verrou = QDir(programme.path()).filePath(QStringLiteral("data/.verrou"));
    ASSERT_TRUE(QDir(programme.path()).mkdir(QStringLiteral("data")));
    ecrireContenu(verrou, QByteArray());
    ASSERT_EQ(::chmod(QFile::encodeName(verrou).constData(), 0644), 0);
    donnerAuCompteSansDroits(programme.path());
    ASSERT_EQ(::chown(QFile::encodeName(verrou).constData(), 0, 0), 0);
    for (const bool reseau : {false, true}) {
        SCOPED_TRACE(reseau ? "network" : "local");
        // This copy, then a second one.
        const std::optional<QString> dit = dansUnEnfant([&] {
            sansDroits();
            std::optional<VerrousReseau> verrous;
            if (reseau)
                verrous.emplace();
            const AutreCopie premiere(programme.path());
            return premiere.refus() + u'|' + reserverDossierData().value_or(QString());
        });
        const QString nonPris = verrouNonPris(programme.path(), raisonSysteme(EACCES));
        EXPECT_EQ(dit, reseau ? nonPris + u'|' + nonPris : u'|' + autreCopieSEnSert);
    }
}

namespace {

std::function<void()> membre(uid_t utilisateur)
{
    return [utilisateur] { devenirMembre(utilisateur); };
}

// A program folder whose data folder a crew shares, as its members find it:
// made by the super-user, the crew's group, no bit that hands the group down.
class DossierEquipage : public DossierData
{
protected:
    void SetUp() override
    {
        DossierData::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "members of a crew need the super-user to play them";
        ASSERT_EQ(::chmod(QFile::encodeName(programme.path()).constData(), 0755), 0);
        ASSERT_TRUE(QDir(programme.path()).mkdir(QStringLiteral("data")));
        const QByteArray data = QFile::encodeName(dossierData());
        ASSERT_EQ(::chown(data.constData(), 0, groupeEquipage), 0);
        ASSERT_EQ(::chmod(data.constData(), 0770), 0);
    }

    // Each case on a local folder, then on a network one, with no lock file at first.
    void localPuisReseau(const std::function<void()>& cas)
    {
        for (const bool reseau : {false, true}) {
            SCOPED_TRACE(reseau ? "network" : "local");
            ::unlink(verrou.constData());
            std::optional<VerrousReseau> verrous;
            if (reseau)
                verrous.emplace();
            cas();
        }
    }

    const QByteArray verrou = QFile::encodeName(programme.filePath(QStringLiteral("data/.verrou")));
};

} // namespace

// A folder that a crew shares: whichever member starts first holds it and
// keeps every other member out while he runs, over a network folder too;
// once he has ended, the next one takes it, and keeps the first out.
TEST_F(DossierEquipage, EachMemberTakesTheFolderInTurn)
{
    localPuisReseau([&] {
        for (const auto& [premier, second] :
             {std::pair(premierMembre, secondMembre), std::pair(secondMembre, premierMembre)}) {
            const AutreCopie tenant(programme.path(), membre(premier));
            ASSERT_EQ(tenant.refus(), QString()) << premier;
            const AutreCopie exclu(programme.path(), membre(second));
            EXPECT_EQ(exclu.refus(), autreCopieSEnSert) << second;
        }
        struct stat etat {};
        ASSERT_EQ(::stat(verrou.constData(), &etat), 0);
        EXPECT_EQ(etat.st_gid, groupeEquipage);
        EXPECT_EQ(etat.st_mode & 07777, 0660u);
    });
}

// A lock file made by an earlier version with its maker's private group: no
// other member may open it, so his copy may still hold it. They are refused,
// the lock file named and left in place; his next start gives it to the crew.
TEST_F(DossierEquipage, ALockFileOfAMembersOwnGroupIsMendedByHim)
{
    localPuisReseau([&] {
        const int fd = ::open(verrou.constData(), O_WRONLY | O_CREAT | O_EXCL, 0660);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::fchown(fd, premierMembre, gid_t(premierMembre)), 0);
        struct stat laisse {};
        ASSERT_EQ(::fstat(fd, &laisse), 0);
        ::close(fd);

        EXPECT_EQ(AutreCopie(programme.path(), membre(secondMembre)).refus(),
                  verrouNonPris(programme.path(), raisonSysteme(EACCES)));
        struct stat etat {};
        ASSERT_EQ(::stat(verrou.constData(), &etat), 0);
        EXPECT_EQ(etat.st_ino, laisse.st_ino);

        EXPECT_EQ(AutreCopie(programme.path(), membre(premierMembre)).refus(), QString());
        ASSERT_EQ(::stat(verrou.constData(), &etat), 0);
        EXPECT_EQ(etat.st_gid, groupeEquipage);
        EXPECT_EQ(AutreCopie(programme.path(), membre(secondMembre)).refus(), QString());
    });
}

// In such a child: the reason the data folder could not be made, and exit 3.
[[noreturn]] void creerSansDroits()
{
    sansDroits();
    QString erreur;
    const bool cree = creerDossierData(&erreur);
    std::fprintf(stderr, "[%s]\n", qPrintable(erreur));
    std::_Exit(cree ? 0 : 3);
}

// A program folder, or a data folder, that the navigator may not write: the
// system's reason, once.
TEST_F(DossierData, AFolderThatCannotBeWrittenGivesTheReason)
{
    const QString refus = QRegularExpression::escape(QString::fromLocal8Bit(std::strerror(EACCES)));
    const QByteArray dossier = QFile::encodeName(programme.path());

    ASSERT_EQ(::chmod(dossier.constData(), 0555), 0);
    EXPECT_EXIT(reserverSansDroits(), ::testing::ExitedWithCode(3), QStringLiteral("\\[%1\\]").arg(refus).toStdString());
    // Also when the folder is only made, for a file saved there (the corrections).
    EXPECT_EXIT(creerSansDroits(), ::testing::ExitedWithCode(3), QStringLiteral("\\[%1\\]").arg(refus).toStdString());
    EXPECT_FALSE(QFileInfo::exists(dossierData()));

    ASSERT_EQ(::chmod(dossier.constData(), 0755), 0);
    ASSERT_TRUE(QDir(programme.path()).mkdir(QStringLiteral("data")));
    ASSERT_EQ(::chmod(QFile::encodeName(dossierData()).constData(), 0555), 0);
    EXPECT_EXIT(reserverSansDroits(), ::testing::ExitedWithCode(3), QStringLiteral("\\[%1\\]").arg(refus).toStdString());
    ASSERT_EQ(::chmod(QFile::encodeName(dossierData()).constData(), 0755), 0);
}

TEST_F(DossierData, AFileInPlaceOfTheFolderGivesTheReason)
{
    ecrireContenu(dossierData(), "un fichier");
    EXPECT_EQ(reserverDossierData(), QString::fromLocal8Bit(std::strerror(ENOTDIR)));
    EXPECT_TRUE(dossierDataRefuse());
    EXPECT_EQ(contenuFichier(dossierData()), QByteArray("un fichier"));
}
