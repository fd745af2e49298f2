#include "platform/lirefichier.h"

#include "support/enfant_borne.h"
#include "support/entre_deux_appels.h"
#include "support/fichiers.h"
#include "support/sans_droits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class LireFichier : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dossier.isValid()); }
    QString chemin(const char* nom) const { return dossier.filePath(QString::fromUtf8(nom)); }

    QTemporaryDir dossier;
};

// What the read says, in a child stopped if it waits or reads without end.
std::optional<QString> issue(const QString& chemin)
{
    return refusDe([](const QString& c, QString* raison) { return bool(lireFichier(c, 1 << 20, raison)); }, chemin);
}

} // namespace

TEST_F(LireFichier, ARegularFileUpToItsLimit)
{
    ecrireContenu(chemin("f"), "0123456789");
    EXPECT_EQ(lireFichier(chemin("f"), 10), QByteArray("0123456789"));
    QString raison;
    EXPECT_EQ(lireFichier(chemin("f"), 9, &raison), std::nullopt);
    EXPECT_EQ(raison, QStringLiteral("il fait plus de 9 octets : aucun fichier de ce genre n'est si grand."));
    ecrireContenu(chemin("vide"), "");
    EXPECT_EQ(lireFichier(chemin("vide"), 0), QByteArray());

    // A reader of the start alone takes what there is, never more.
    EXPECT_EQ(lireDebutFichier(chemin("f"), 4), QByteArray("0123"));
    EXPECT_EQ(lireDebutFichier(chemin("f"), 44), QByteArray("0123456789"));
    // Through a link, as the file itself.
    ASSERT_TRUE(QFile::link(chemin("f"), chemin("lien")));
    EXPECT_EQ(lireFichier(chemin("lien"), 10), QByteArray("0123456789"));

    EXPECT_EQ(lireFichier(chemin("absent"), 10, &raison), std::nullopt);
    EXPECT_EQ(raison, QString::fromLocal8Bit(std::strerror(ENOENT)));
}

// A file whose size the system does not give (the files of /proc say 0) is
// read no further than its limit.
TEST_F(LireFichier, AFileLargerThanItSaysStopsAtTheLimit)
{
    const QString maps = QStringLiteral("/proc/self/maps");
    ASSERT_GT(lireFichier(maps, 1 << 20).value_or(QByteArray()).size(), 100);
    QString raison;
    EXPECT_EQ(lireFichier(maps, 100, &raison), std::nullopt);
    EXPECT_TRUE(raison.startsWith(QStringLiteral("il fait plus de 100 octets"))) << raison.toStdString();
    EXPECT_EQ(lireDebutFichier(maps, 100).value_or(QByteArray()).size(), 100);
}

// Whatever is not a regular file is refused at once, without waiting for a
// writer or reading without end.
TEST_F(LireFichier, AnythingElseIsRefusedAtOnce)
{
    QStringList autres = pasDesFichiers(dossier.path(), QString());
    ASSERT_TRUE(QFile::link(chemin("fifo"), chemin("lienfifo")));
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("dossier")));
    autres << chemin("lienfifo") << QStringLiteral("/dev/zero") << chemin("dossier");
    for (const QString& autre : autres) {
        SCOPED_TRACE(autre.toStdString());
        EXPECT_EQ(issue(autre), QStringLiteral("ce n'est pas un fichier."));
    }
    // A FIFO that a writer fills without end.
    const pid_t ecrivain = ::fork();
    ASSERT_GE(ecrivain, 0);
    if (ecrivain == 0) {
        const int fd = ::open(QFile::encodeName(chemin("fifo")).constData(), O_WRONLY);
        const char bloc[4096] = {};
        while (fd >= 0 && ::write(fd, bloc, sizeof bloc) > 0) {
        }
        std::_Exit(0);
    }
    EXPECT_EQ(issue(chemin("fifo")), QStringLiteral("ce n'est pas un fichier."));
    ::kill(ecrivain, SIGKILL);
    ::waitpid(ecrivain, nullptr, 0);
}

// A member of the crew who swaps a file of the crew's folder for his link to
// another member's private file, once the reader has looked at the file and
// before it reads: the reader reads the file it looked at, never the private one.
TEST_F(LireFichier, AFileSwappedForALinkAfterTheLookIsNotFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another member's link needs the super-user to make it";
    ASSERT_EQ(::chmod(QFile::encodeName(dossier.path()).constData(), 0755), 0);
    const QByteArray partage = QFile::encodeName(chemin("partage"));
    ASSERT_EQ(::mkdir(partage.constData(), 0770), 0);
    ASSERT_EQ(::chown(partage.constData(), 0, groupeEquipage), 0);
    ASSERT_EQ(::chmod(partage.constData(), 0770), 0);
    const QByteArray prive = QFile::encodeName(chemin("prive.jou"));
    ecrireContenu(QFile::decodeName(prive), "secret");
    ASSERT_EQ(::chown(prive.constData(), premierMembre, gid_t(premierMembre)), 0);
    ASSERT_EQ(::chmod(prive.constData(), 0600), 0);
    const QString liste = QFile::decodeName(partage + "/liste.ast");
    ecrireContenu(liste, "commun");
    const QByteArray piege = partage + "/.piege";
    ASSERT_EQ(::symlink(prive.constData(), piege.constData()), 0);
    ASSERT_EQ(::lchown(piege.constData(), secondMembre, groupeEquipage), 0);

    const std::optional<QString> lu = dansUnEnfant([&] {
        devenirMembre(premierMembre);
        entreDeuxAppels(Appel::Ouvrir, "liste.ast", Moment::Apres,
                        [&] { ::rename(piege.constData(), QFile::encodeName(liste).constData()); });
        QString raison;
        const std::optional<QByteArray> octets = lireFichier(liste, 1000, &raison);
        return octets ? QString::fromLatin1(*octets) : raison;
    });
    EXPECT_EQ(lu, QStringLiteral("commun"));
    EXPECT_TRUE(QFileInfo(liste).isSymLink()) << "the swap was not made";
}
