#include "navigation/fichiercorrections.h"

#include "support/enfant_borne.h"
#include "support/fichiers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include <sys/resource.h>

namespace {

FichierCorrections exemple()
{
    FichierCorrections c;
    for (int i = 0; i < nombreExcentricites; ++i)
        c.excentricites[i] = static_cast<qint16>(i * 7 - 40);
    c.excentricites[3] = 9999;
    c.excentricites[4] = -999;
    c.elevation = 12;
    c.sextant = 1;
    return c;
}

} // namespace

TEST(FichierCorrections, RoundTripIsFortyFourLittleEndianBytes)
{
    FichierCorrections c = exemple();
    c.excentricites[0] = -5;
    const QByteArray octets = ecrireCorrections(c);
    ASSERT_EQ(octets.size(), tailleFichierCorrections);
    EXPECT_EQ(static_cast<quint8>(octets[0]), 0xFB);  // -5, low byte first
    EXPECT_EQ(static_cast<quint8>(octets[1]), 0xFF);
    EXPECT_EQ(static_cast<quint8>(octets[42]), 1);     // record 22: the sextant
    const FichierCorrections relu = lireCorrections(octets);
    EXPECT_EQ(relu.excentricites, c.excentricites);
    EXPECT_EQ(relu.elevation, 12);
    EXPECT_EQ(relu.sextant, 1);
}

TEST(FichierCorrections, ShortFileReadsMissingRecordsAsZero)
{
    const QByteArray octets = ecrireCorrections(exemple()).left(5);
    const FichierCorrections relu = lireCorrections(octets);
    EXPECT_EQ(relu.excentricites[0], -40);
    EXPECT_EQ(relu.excentricites[1], -33);
    EXPECT_EQ(relu.excentricites[2], 0);  // a record cut in half is not read
    EXPECT_EQ(relu.sextant, 0);
}

// A stored value is shown as a navigator types it back: no blank in the
// place of a plus sign, and whole however wide.
TEST(FichierCorrections, FieldTexts)
{
    struct Cas { const char* nom; qint16 valeur; const char* texte; };
    const Cas cas[] = {
        {"positive", 12, "12"},          {"negative", -5, "-5"},
        {"zero", 0, "0"},                {"four digits", 9999, "9999"},
        {"height of eye", 5, "5"},       {"wider than its box: whole, never cut", 12345, "12345"},
        {"negative, wider than its box", -1000, "-1000"},
        {"lowest", -32768, "-32768"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(texteCorrection(c.valeur), QString::fromLatin1(c.texte));
    }
}

TEST(FichierCorrections, TextsToValues)
{
    QStringList champs(nombreExcentricites, QStringLiteral("0"));
    champs[0] = QStringLiteral(" 12");
    champs[1] = QStringLiteral("-5");
    champs[2] = QStringLiteral("+2");
    champs[3] = QStringLiteral("4,0");  // the comma is the decimal sign, as in every box
    champs[4] = QStringLiteral("-32768");
    champs[5] = QStringLiteral("13.");
    for (int i = 10; i < nombreExcentricites; ++i)
        champs[i].clear();  // a table never entered
    const std::optional<FichierCorrections> c = correctionsDepuisTextes(champs, QStringLiteral(" 7"), 1);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->excentricites[0], 12);
    EXPECT_EQ(c->excentricites[1], -5);
    EXPECT_EQ(c->excentricites[2], 2);
    EXPECT_EQ(c->excentricites[3], 4);
    EXPECT_EQ(c->excentricites[4], -32768);
    EXPECT_EQ(c->excentricites[5], 13);
    EXPECT_EQ(c->excentricites[10], 0);
    EXPECT_EQ(c->elevation, 7);
    EXPECT_EQ(c->sextant, 1);
}

// What the window shows is what is saved: a text that is no number, or an
// empty reading among filled ones, is refused by name, never saved as 0.
TEST(FichierCorrections, UnreadableCorrectionIsRefusedByName)
{
    const struct
    {
        int index;
        const char* texte;
        const char* refus;
    } cas[] = {
        {2, "", "Entrez la correction du Sextant 1 à 30°"},
        {16, "x5", "La correction « x5 » du Sextant 2 à 90° n'est pas un nombre"},
        {7, "1e3", "La correction « 1e3 » du Sextant 1 à 105° n'est pas un nombre"},
        {4, "12,9,1", "La correction « 12,9,1 » du Sextant 1 à 60° n'est pas un nombre"},
        {9, "-", "La correction « - » du Sextant 1 à 135° n'est pas un nombre"},
        {7, "32768", "La correction « 32768 » du Sextant 1 à 105° est hors limites (de -32768 à 32767)"},
        // Never rounded in silence.
        {2, "2.5", "La correction « 2.5 » du Sextant 1 à 30° n'est pas un nombre entier de secondes"},
        {15, " 12,9", "La correction « 12,9 » du Sextant 2 à 75° n'est pas un nombre entier de secondes"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.refus);
        QStringList champs(nombreExcentricites, QStringLiteral("0"));
        champs[c.index] = QString::fromUtf8(c.texte);
        QString refus;
        EXPECT_FALSE(correctionsDepuisTextes(champs, QString(), 0, &refus));
        EXPECT_EQ(refus, QString::fromUtf8(c.refus));
    }
}

TEST(FichierCorrections, OutOfSixteenBitRangeIsRefusedNotCut)
{
    for (const char* texte : {"32768", "-32769", "40000", "99999,4"}) {
        SCOPED_TRACE(texte);
        QStringList champs(nombreExcentricites, QStringLiteral("0"));
        champs[7] = QString::fromLatin1(texte);
        QString refus;
        EXPECT_FALSE(correctionsDepuisTextes(champs, QString(), 0, &refus));
        EXPECT_TRUE(refus.contains(QString::fromLatin1(texte))) << refus.toStdString();
    }
    QString refus;
    EXPECT_FALSE(correctionsDepuisTextes(QStringList(nombreExcentricites), QStringLiteral("99999"), 0, &refus));
    EXPECT_EQ(refus, QStringLiteral("La hauteur de l'oeil « 99999 » est hors limites (de -32768 à 32767)"));
    EXPECT_FALSE(correctionsDepuisTextes(QStringList(nombreExcentricites), QStringLiteral("2,5"), 0, &refus));
    EXPECT_EQ(refus, QStringLiteral("La hauteur de l'oeil « 2,5 » n'est pas un nombre entier de mètres"));
}

TEST(FichierCorrections, SaveReplacesTheFileAndLoadReadsIt)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(nomFichierCorrections());
    EXPECT_FALSE(chargerCorrections(chemin));  // no file yet: no error either

    ASSERT_TRUE(enregistrerCorrections(chemin, FichierCorrections{}));
    ASSERT_TRUE(enregistrerCorrections(chemin, exemple()));
    EXPECT_EQ(contenuFichier(chemin).size(), tailleFichierCorrections);
    const std::optional<FichierCorrections> relu = chargerCorrections(chemin);
    ASSERT_TRUE(relu);
    EXPECT_EQ(relu->excentricites, exemple().excentricites);
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files), QStringList{nomFichierCorrections()});
}

TEST(FichierCorrections, FailedSaveKeepsTheOldFileAndSaysWhy)
{
    QTemporaryDir dossier;
    QString erreur;
    EXPECT_FALSE(enregistrerCorrections(dossier.filePath(QStringLiteral("absent/correct.cor")), exemple(), &erreur));
    EXPECT_FALSE(erreur.isEmpty());

    // A disk that fills up during the save, whatever the rights of the test:
    // in a child whose files may not pass 16 bytes.
    const QString chemin = dossier.filePath(QStringLiteral("correct.cor"));
    QFile ancien(chemin);
    ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
    ancien.write(ecrireCorrections(exemple()));
    ancien.close();
    const QByteArray avant = contenuFichier(chemin);
    const auto enregistrerSurDisquePlein = [&] {
        const rlimit limite{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limite);
        std::signal(SIGXFSZ, SIG_IGN);
        QString raison;
        const bool enregistre = enregistrerCorrections(chemin, FichierCorrections{}, &raison);
        std::_Exit(!enregistre && !raison.isEmpty() ? 3 : 0);
    };
    EXPECT_EXIT(enregistrerSurDisquePlein(), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(contenuFichier(chemin), avant);
}

// The corrections are read at each start: what stands in the file's place and
// is no file is refused at once, with the reason; a missing file is none.
TEST(FichierCorrections, LoadRefusesAtOnceWhatIsNoFile)
{
    QTemporaryDir dossier;
    QString raison;
    EXPECT_FALSE(chargerCorrections(dossier.filePath(nomFichierCorrections()), &raison));
    EXPECT_TRUE(raison.isEmpty());
    verifierRefus([](const QString& chemin, QString* r) { return bool(chargerCorrections(chemin, r)); },
                  dossier.path(), QStringLiteral(".cor"));
    // Bytes past the 22 records are not read.
    const QString longue = dossier.filePath(QStringLiteral("longue.cor"));
    ecrireContenu(longue, ecrireCorrections(exemple()) + QByteArray(1000, 'x'));
    const std::optional<FichierCorrections> lue = chargerCorrections(longue);
    ASSERT_TRUE(lue);
    EXPECT_EQ(lue->excentricites, exemple().excentricites);
}
