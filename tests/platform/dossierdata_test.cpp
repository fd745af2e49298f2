#include "platform/dossierdata.h"

#include "platform/programme.h"
#include "support/fichiers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

    // Whether another program could take the folder as this one holds it.
    static bool prisParUnAutre(const QString& dossier)
    {
        const int fd = ::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY);
        const bool pris = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (fd >= 0)
            ::close(fd);
        return pris;
    }

    QTemporaryDir programme;

private:
    QString precedent_;
};

// In the child of a death test, as a user without the rights of the super-user
// when the tests run as one: the reason given, and exit 3 when refused.
[[noreturn]] void reserverSansDroits()
{
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        std::_Exit(1);
    const std::optional<QString> refus = reserverDossierData();
    std::fprintf(stderr, "[%s]\n", refus ? qPrintable(*refus) : "");
    std::_Exit(refus && dossierDataRefuse() ? 3 : 0);
}

} // namespace

// The first copy makes the folder and holds it: a second copy cannot take it,
// and is told why; the first may ask again.
TEST_F(DossierData, TheFirstCopyHoldsTheFolder)
{
    ASSERT_EQ(reserverDossierData(), std::nullopt);
    EXPECT_TRUE(QDir(dossierData()).exists());
    EXPECT_FALSE(dossierDataRefuse());
    EXPECT_TRUE(prisParUnAutre(dossierData()));
    EXPECT_EQ(reserverDossierData(), std::nullopt);

    // This copy now plays the second one, in another program folder that a first holds.
    QTemporaryDir autre;
    definirDossierProgramme(autre.path());
    ASSERT_TRUE(QDir(autre.path()).mkdir(QStringLiteral("data")));
    const int premiere = ::open(QFile::encodeName(dossierData()).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(premiere, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(reserverDossierData(), QStringLiteral("une autre copie de Stellavigant s'en sert déjà"));
    EXPECT_TRUE(dossierDataRefuse());
    // Once the first has ended, the folder is free again.
    ::close(premiere);
    EXPECT_EQ(reserverDossierData(), std::nullopt);
    EXPECT_FALSE(dossierDataRefuse());
}

// In such a child: the reason the data folder could not be made, and exit 3.
[[noreturn]] void creerSansDroits()
{
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        std::_Exit(1);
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
