#include "navigation/fichiercorrections.h"

#include "platform/fichierverrou.h"
#include "platform/lirefichier.h"
#include "support/enfant_borne.h"
#include "support/fichiers.h"
#include "support/sans_droits.h"
#include "support/verrou_tenu.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <cstdlib>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

// The data folder of a crew's program, as the super-user made it for them:
// the crew's group, a group's folder (2770) or one where each member replaces
// only his own files (3770).
class CorrectionsDEquipage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "members of a crew need the super-user to play them";
        ASSERT_EQ(::chmod(QFile::encodeName(dossier.path()).constData(), 0755), 0);
        chemin = QDir(data).filePath(nomFichierCorrections());
    }

    void dossierData(mode_t droits)
    {
        QDir(data).removeRecursively();
        const QByteArray nom = QFile::encodeName(data);
        ASSERT_EQ(::mkdir(nom.constData(), 0700), 0);
        ASSERT_EQ(::chown(nom.constData(), 0, groupeEquipage), 0);
        ASSERT_EQ(::chmod(nom.constData(), droits), 0);
    }

    // The height of eye saved by that member under that mask: "fait", or the reason.
    std::optional<QString> enregistrer(uid_t membre, mode_t masque, qint16 elevation)
    {
        return dansUnEnfant([&] {
            devenirMembre(membre);
            ::umask(masque);
            FichierCorrections corrections = exemple();
            corrections.elevation = elevation;
            QString erreur;
            return enregistrerCorrections(chemin, corrections, &erreur) ? QStringLiteral("fait") : erreur;
        });
    }

    // The height of eye that member reads, or the reason.
    std::optional<QString> lire(uid_t membre)
    {
        return dansUnEnfant([&] {
            devenirMembre(membre);
            QString raison;
            const std::optional<FichierCorrections> lues = chargerCorrections(chemin, &raison);
            return lues ? QString::number(lues->elevation) : raison;
        });
    }

    mode_t droits(gid_t* groupe = nullptr) const
    {
        struct stat etat {};
        EXPECT_EQ(::stat(QFile::encodeName(chemin).constData(), &etat), 0);
        if (groupe)
            *groupe = etat.st_gid;
        return etat.st_mode & 07777;
    }

    QTemporaryDir dossier;
    const QString data = dossier.filePath(QStringLiteral("data"));
    QString chemin;
};

} // namespace

// Whichever member saved them first, under whatever mask, each member reads
// the ship's corrections and saves them in turn, in a group's data folder as
// in one where each member replaces only his own files; nobody outside the
// crew may read them.
TEST_F(CorrectionsDEquipage, EachMemberSavesThemInTurnWhateverHisMask)
{
    for (const mode_t folder : {mode_t(02770), mode_t(03770)}) {
        for (const mode_t masque : {mode_t(022), mode_t(077)}) {
            SCOPED_TRACE(QStringLiteral("folder %1, mask %2").arg(folder, 0, 8).arg(masque, 0, 8).toStdString());
            dossierData(folder);
            const struct
            {
                uid_t membre;
                qint16 elevation;
            } tours[] = {{premierMembre, 4}, {secondMembre, 7}, {premierMembre, 9}, {secondMembre, 11}};
            for (const auto& tour : tours) {
                SCOPED_TRACE(tour.membre);
                EXPECT_EQ(enregistrer(tour.membre, masque, tour.elevation), QStringLiteral("fait"));
                for (const uid_t lecteur : {premierMembre, secondMembre})
                    EXPECT_EQ(lire(lecteur), QString::number(tour.elevation));
                gid_t groupe = 0;
                EXPECT_EQ(droits(&groupe), 0660u);
                EXPECT_EQ(groupe, groupeEquipage);
            }
        }
    }
}

// A file an earlier version saved for its author alone, in a folder where he
// alone may replace it: another member is told why he may neither read nor
// save it, naming its author, and it is left as it was; the author's next
// start gives it to the crew, and the other member saves it then.
TEST_F(CorrectionsDEquipage, AFileAMemberKeptToHimselfIsSaidThenGivenToTheCrew)
{
    dossierData(03770);
    ASSERT_EQ(enregistrer(premierMembre, 077, 4), QStringLiteral("fait"));
    ASSERT_EQ(::chown(QFile::encodeName(chemin).constData(), premierMembre, gid_t(premierMembre)), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(chemin).constData(), 0600), 0);
    const QByteArray avant = contenuFichier(chemin);
    const QString qui = QStringLiteral("l'utilisateur %1").arg(nomCompte(premierMembre));
    EXPECT_EQ(lire(secondMembre), QStringLiteral("il est à %1, qui ne le laisse pas lire par l'équipage ; le prochain "
                                                 "démarrage de Stellavigant par %1 le rendra à l'équipage")
                                      .arg(qui));
    EXPECT_EQ(enregistrer(secondMembre, 022, 7),
              QStringLiteral("il est à %1, qui ne le laisse pas à l'équipage, dans un dossier où chacun ne peut "
                             "remplacer que ses propres fichiers ; le prochain démarrage de Stellavigant par %1 le "
                             "rendra à l'équipage")
                  .arg(qui));
    EXPECT_EQ(contenuFichier(chemin), avant);

    EXPECT_EQ(lire(premierMembre), QStringLiteral("4"));
    gid_t groupe = 0;
    EXPECT_EQ(droits(&groupe), 0660u);
    EXPECT_EQ(groupe, groupeEquipage);
    EXPECT_EQ(enregistrer(secondMembre, 022, 7), QStringLiteral("fait"));
    EXPECT_EQ(lire(premierMembre), QStringLiteral("7"));
}

namespace {

// What a save leaves beside the file it writes over before it touches it:
// the length of the new content, the content, and the SHA-256 of both.
QByteArray contenuDeRelais(const QByteArray& octets)
{
    QByteArray relais(8, '\0');
    qToLittleEndian<qint64>(octets.size(), relais.data());
    relais += octets;
    return relais + QCryptographicHash::hash(relais, QCryptographicHash::Sha256);
}

} // namespace

// A save that writes over another member's file, killed as it did: the
// whole new content it set beside the file first is what every member reads,
// whatever the file holds; one killed before that content was whole leaves
// the file as it was. The next save, by either member, goes through, and the
// file then holds it alone.
TEST_F(CorrectionsDEquipage, ASaveKilledAsItWritesOverLosesNothing)
{
    dossierData(03770);
    FichierCorrections nouvelles = exemple();
    nouvelles.elevation = 7;
    const QByteArray relais = contenuDeRelais(ecrireCorrections(nouvelles));
    const struct
    {
        const char* nom;
        QByteArray fichier;  // what the killed save left in it
        QByteArray relais;
        QString lu;
    } cas[] = {
        {"the file half written", ecrireCorrections(nouvelles).left(20) + ecrireCorrections(exemple()).mid(20),
         relais, QStringLiteral("7")},
        {"an earlier save killed too", ecrireCorrections(exemple()).left(10),
         contenuDeRelais(ecrireCorrections(exemple())) + relais, QStringLiteral("7")},
        {"the new content cut short", ecrireCorrections(exemple()), relais.left(relais.size() - 5),
         QStringLiteral("12")},
    };
    const QString cheminRelais = QDir(data).filePath(QStringLiteral(".correct.cor.relais"));
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        dossierData(03770);
        ASSERT_EQ(enregistrer(premierMembre, 022, 12), QStringLiteral("fait"));
        ecrireContenu(chemin, c.fichier);
        ecrireContenu(cheminRelais, c.relais);
        for (const QString& fichier : {chemin, cheminRelais}) {
            ASSERT_EQ(::chown(QFile::encodeName(fichier).constData(), premierMembre, groupeEquipage), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(fichier).constData(), 0660), 0);
        }
        for (const uid_t lecteur : {premierMembre, secondMembre})
            EXPECT_EQ(lire(lecteur), c.lu);
        EXPECT_EQ(enregistrer(secondMembre, 077, 9), QStringLiteral("fait"));
        EXPECT_EQ(lire(premierMembre), QStringLiteral("9"));
        EXPECT_EQ(chargerCorrections(chemin)->elevation, 9);
        EXPECT_EQ(contenuFichier(cheminRelais), QByteArray());
    }
}

// Where what stands at the relay's name keeps a member from writing over
// another's file (a link, a file another member kept to himself, a lock that
// another program holds), his save is refused naming that file, not the
// corrections, which stay as they were, and nothing is written where a link
// leads.
TEST_F(CorrectionsDEquipage, ARelayThatCannotBeTakenIsNamed)
{
    const QString cheminRelais = QDir(data).filePath(QStringLiteral(".correct.cor.relais"));
    const QString ailleurs = dossier.filePath(QStringLiteral("ailleurs"));
    const QString relaisCite = nomFichierVerrou(QFile::encodeName(cheminRelais));
    const struct
    {
        const char* nom;
        std::function<void()> poser;
        QString raison;
    } cas[] = {
        {"a link to a file elsewhere",
         [&] { ASSERT_TRUE(QFile::link(ailleurs, cheminRelais)); },
         QStringLiteral("le fichier %1, par lequel passe l'enregistrement, ne peut pas être pris : ce n'est pas un "
                        "fichier")
             .arg(relaisCite)},
        {"a file another member kept to himself",
         [&] {
             ecrireContenu(cheminRelais, QByteArray());
             ASSERT_EQ(::chown(QFile::encodeName(cheminRelais).constData(), premierMembre, gid_t(premierMembre)), 0);
             ASSERT_EQ(::chmod(QFile::encodeName(cheminRelais).constData(), 0600), 0);
         },
         QStringLiteral("le fichier %1, par lequel passe l'enregistrement, ne peut pas être pris : %2")
             .arg(relaisCite, raisonSysteme(EACCES))},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        dossierData(03770);
        ASSERT_EQ(enregistrer(premierMembre, 022, 4), QStringLiteral("fait"));
        const QByteArray avant = contenuFichier(chemin);
        ecrireContenu(ailleurs, QByteArrayLiteral("autre"));
        c.poser();
        EXPECT_EQ(enregistrer(secondMembre, 022, 7), c.raison);
        EXPECT_EQ(contenuFichier(chemin), avant);
        EXPECT_EQ(contenuFichier(ailleurs), QByteArrayLiteral("autre"));
    }

    dossierData(03770);
    ASSERT_EQ(enregistrer(premierMembre, 022, 4), QStringLiteral("fait"));
    ASSERT_EQ(enregistrer(secondMembre, 022, 5), QStringLiteral("fait"));
    const QByteArray avant = contenuFichier(chemin);
    VerrouTenu tenu(cheminRelais);
    ASSERT_TRUE(tenu.tenu()) << tenu.refus().toStdString();
    EXPECT_EQ(enregistrer(secondMembre, 022, 7),
              QStringLiteral("%1 tient le fichier %2, par lequel passe l'enregistrement : un autre programme est "
                             "peut-être en train de l'enregistrer")
                  .arg(tenu.nomme(), relaisCite));
    EXPECT_EQ(contenuFichier(chemin), avant);
}
