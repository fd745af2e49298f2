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

    QTemporaryDir programme;

private:
    QString precedent_;
};

const QString autreCopieSEnSert = QStringLiteral("une autre copie de Stellavigant s'en sert déjà");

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

// A lock that cannot be taken tells nothing of another copy: the folder is
// refused, the lock file named with the reason. Another user's lock file,
// which this one may only read, holds on a local folder; over a network
// folder it cannot be taken.
TEST_F(DossierData, ALockThatCannotBeTakenIsSaid)
{
    const QString verrou = QDir(programme.path()).filePath(QStringLiteral("data/.verrou"));
    const auto nonPris = [&](int numero) {
        return QStringLiteral("le fichier de verrou %1 ne peut pas être pris : %2").arg(verrou, raisonSysteme(numero));
    };

    ASSERT_TRUE(QDir().mkpath(verrou));
    EXPECT_EQ(reserverDossierData(), nonPris(EISDIR));
    EXPECT_TRUE(dossierDataRefuse());
    ASSERT_TRUE(QDir().rmdir(verrou));

    // Left by a copy of another user: the super-user's, to a child that is not.
    if (::geteuid() != 0)
        return;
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
        EXPECT_EQ(dit, reseau ? nonPris(EACCES) + u'|' + nonPris(EACCES) : u'|' + autreCopieSEnSert);
    }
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
