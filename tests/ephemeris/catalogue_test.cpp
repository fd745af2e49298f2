#include "ephemeris/catalogue.h"
#include "platform/programme.h"
#include "support/enfant_borne.h"
#include "support/services_doubles.h"
#include "support/test_paths.h"
#include "texts/langue.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

namespace {

// One catalogue line in its columns.
QString ligne(const QString& rang, const QString& constellation, const QString& nom, const QString& longitude,
              const QString& latitude, const QString& magnitude)
{
    return rang.leftJustified(9) + constellation.leftJustified(20) + nom.leftJustified(18)
           + longitude.rightJustified(16) + QLatin1Char(' ') + latitude.rightJustified(16) + QLatin1Char(' ')
           + magnitude.rightJustified(5);
}

QString lignesNumerotees(int nombre)
{
    QString texte;
    for (int i = 1; i <= nombre; ++i)
        texte += ligne(QStringLiteral("R%1").arg(i), QStringLiteral("C"), QStringLiteral("Etoile %1").arg(i),
                       QString::number(i), QStringLiteral("-1.5"), QStringLiteral("2.00"))
                 + QLatin1Char('\n');
    return texte;
}

TEST(LireCatalogue, FieldsByColumn)
{
    const std::vector<Astre> etoiles = lireCatalogue(
        ligne("Alpha", "Bootis", "Arcturus", "204.235406", "30.735489", "-0.04") + "\n");
    ASSERT_EQ(etoiles.size(), 1u);
    const Astre& a = etoiles[0];
    EXPECT_EQ(a.rang, QStringLiteral("Alpha    "));
    EXPECT_EQ(a.constellation, QStringLiteral("Bootis              "));
    EXPECT_EQ(a.nom, QStringLiteral("Arcturus          "));
    EXPECT_DOUBLE_EQ(a.longitudeEcliptique, 204.235406);
    EXPECT_DOUBLE_EQ(a.latitudeEcliptique, 30.735489);
    EXPECT_DOUBLE_EQ(a.magnitude, -0.04);
    EXPECT_EQ(a.ascensionDroite, 0.0);
    EXPECT_EQ(a.parallaxe, 0.0);
}

// Each number is held to what it means; a line with one outside is refused
// whole, and its entry stays empty as a missing line's.
TEST(LireCatalogue, NumbersOutsideTheirMeaningRefuseTheLine)
{
    const struct
    {
        const char* longitude;
        const char* latitude;
        const char* magnitude;
        const char* refus;  // empty: the line is taken
    } cas[] = {
        {"0", "-90", "-30", ""},
        {"360", "90", "30", ""},
        {"1E2", "-.5", "+3.", ""},
        {" 2 04.5", "30.7", "-0.04", ""},  // blanks are passed over, as everywhere
        // A field that is no number, or holds more than one, would place the star at 0 or at its first digits.
        {"abc", "30.7", "-0.04", "longitude abc n'est pas un nombre"},
        {"", "30.7", "-0.04", "longitude absente"},
        {"nan", "30.7", "-0.04", "longitude nan n'est pas un nombre"},
        {"inf", "30.7", "-0.04", "longitude inf n'est pas un nombre"},
        {"0x10", "30.7", "-0.04", "longitude 0x10 n'est pas un nombre"},
        {"12abc", "30.7", "-0.04", "longitude 12abc n'est pas un nombre"},
        {"204.2", "1;5", "-0.04", "latitude 1;5 n'est pas un nombre"},
        {"204.2", "1.2.3", "-0.04", "latitude 1.2.3 n'est pas un nombre"},
        {"204.2", "30e", "-0.04", "latitude 30e n'est pas un nombre"},
        {"204.2", "30.7", "-", "magnitude - n'est pas un nombre"},
        {"204.2", "30.7", "", "magnitude absente"},
        {"1e9", "30.7", "-0.04", "longitude 1e9 hors de 0 à 360"},
        {"-0.001", "30.7", "-0.04", "longitude -0.001 hors de 0 à 360"},
        {"204.2", "-90.01", "-0.04", "latitude -90.01 hors de -90 à 90"},
        {"204.2", "-58.3e+47850", "-0.04", "latitude -58.3e+47850 hors de -90 à 90"},
        {"204.2", "30.7", "9e999", "magnitude 9e999 hors de -30 à 30"},
        {"204.2", "30.7", "31", "magnitude 31 hors de -30 à 30"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.longitude + std::string(" ") + c.latitude + " " + c.magnitude);
        QStringList refus;
        const std::vector<Astre> etoiles =
            lireCatalogue(ligne("Alpha", "Bootis", "Arcturus", c.longitude, c.latitude, c.magnitude) + "\n", &refus);
        ASSERT_EQ(etoiles.size(), 1u);
        if (*c.refus == '\0') {
            EXPECT_TRUE(refus.isEmpty());
            EXPECT_EQ(etoiles[0].nom.trimmed(), QStringLiteral("Arcturus"));
        } else {
            EXPECT_EQ(refus, QStringList{QStringLiteral("ligne 1 (Arcturus) : ") + QString::fromUtf8(c.refus)});
            EXPECT_TRUE(etoiles[0].nom.isEmpty());
            EXPECT_EQ(etoiles[0].longitudeEcliptique, 0.0);
            EXPECT_EQ(etoiles[0].latitudeEcliptique, 0.0);
            EXPECT_EQ(etoiles[0].magnitude, 0.0);
        }
    }
}

TEST(LireCatalogue, AtMost210StarsAreRead)
{
    const std::vector<Astre> etoiles = lireCatalogue(lignesNumerotees(250));
    ASSERT_EQ(etoiles.size(), 210u);
    EXPECT_EQ(etoiles.back().nom.trimmed(), QStringLiteral("Etoile 210"));
}

// A line cut short, or an empty one, holds no star: it is named, and its
// entry stays empty. Quotes and commas split lines into entries as before.
TEST(LireCatalogue, ShortEmptyAndOddLines)
{
    QStringList lignes = lignesNumerotees(7).split(QLatin1Char('\n'));
    lignes[1] = QStringLiteral("Beta     Cassiopeiae         Caph");  // ends after its texts
    lignes[2] = QString();                                           // empty line
    lignes[4].replace(39, 1, QLatin1Char(','));                      // comma in column 40 of line 5
    lignes[5] = QStringLiteral("\"Gamma    Quoted, with a comma\"  trailing");
    const QString texte = lignes.join(QStringLiteral("\r\n"));
    QStringList refus;
    const std::vector<Astre> etoiles = lireCatalogue(texte, &refus);

    ASSERT_EQ(etoiles.size(), 8u);  // 7 lines, one split in two; the last line end adds none
    const QStringList attendus = {
        QStringLiteral("ligne 2 (Caph) : longitude absente"),
        QStringLiteral("ligne 3 () : longitude absente"),
        QStringLiteral("ligne 5 (Etoile 5) : longitude absente"),
        QStringLiteral("ligne 6 () : longitude absente"),
        QStringLiteral("ligne 7 () : longitude absente"),
    };
    EXPECT_EQ(refus, attendus);
    for (const int refusee : {1, 2, 4, 5, 6}) {
        SCOPED_TRACE(refusee);
        EXPECT_TRUE(etoiles[size_t(refusee)].nom.isEmpty());
        EXPECT_EQ(etoiles[size_t(refusee)].longitudeEcliptique, 0.0);
    }
    EXPECT_EQ(etoiles[0].nom.trimmed(), QStringLiteral("Etoile 1"));
    EXPECT_EQ(etoiles[3].nom.trimmed(), QStringLiteral("Etoile 4"));
    EXPECT_EQ(etoiles[7].nom.trimmed(), QStringLiteral("Etoile 7"));

    const QStringList items = itemsCatalogue(texte, 210);
    ASSERT_EQ(items.size(), 8);
    EXPECT_EQ(items[4], lignes[4].left(39));
    EXPECT_EQ(items[5], lignes[4].mid(40).trimmed());
    EXPECT_EQ(items[6], QStringLiteral("Gamma    Quoted, with a comma"));
}

class ChargerCatalogue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier_.isValid());
        definirDossierProgramme(dossier_.path());
        fichierLangue = LANGUE_PAR_DEFAUT;
        reinitialiserAstres();
    }
    void TearDown() override
    {
        definirDossierProgramme(QString());
        fichierLangue = LANGUE_PAR_DEFAUT;
        reinitialiserAstres();
    }
    void ecrire(const QString& nom, const QByteArray& contenu)
    {
        QFile f(dossier_.filePath(nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    }

    QTemporaryDir dossier_;
    MessagesScriptes messages_;
};

void attendreCorpsNommesEtRayons(const QStringList& noms)
{
    const double rayons[] = {696000, 2439.7, 6051.8, 3397, 71492, 60268, 1737.4, 25559, 24764};
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(astres()[n].nom, noms[n - 1].leftJustified(18));
        EXPECT_EQ(rayonsAstres()[n], rayons[n - 1]);
    }
}

const QStringList NOMS_ANGLAIS = {"Sun", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Moon", "Uranus", "Neptune"};

TEST_F(ChargerCatalogue, MissingFileShowsItsMessageAndGoesOn)
{
    ecrire(QStringLiteral("Catalogue.TXT"), lignesNumerotees(3).toLatin1());  // not the exact name
    chargerCatalogue();
    ASSERT_EQ(messages_.affiches.size(), 1u);
    EXPECT_EQ(messages_.affiches[0].texte,
              QStringLiteral("The file catalogue.txt is missing in the application directory"));
    EXPECT_EQ(messages_.affiches[0].titre, nomProgramme());
    EXPECT_EQ(messages_.affiches[0].boutons, BoutonsMessage::Ok);
    EXPECT_TRUE(astres()[PREMIERE_ETOILE].nom.isEmpty());
    attendreCorpsNommesEtRayons(NOMS_ANGLAIS);
}

// A catalogue that is there but cannot be read is handled as a missing one.
TEST_F(ChargerCatalogue, FolderNamedLikeTheCatalogueIsHandledAsMissing)
{
    ASSERT_TRUE(QDir(dossier_.path()).mkdir(QStringLiteral("catalogue.txt")));
    chargerCatalogue();
    EXPECT_EQ(messages_.textes(),
              QStringList{QStringLiteral("The file catalogue.txt is missing in the application directory")});
    attendreCorpsNommesEtRayons(NOMS_ANGLAIS);
}

TEST_F(ChargerCatalogue, FileThatCannotBeReadGivesItsReason)
{
    // A file that opens but whose first read fails, for every account, the
    // superuser's included: the process's own memory at address 0.
    const QString chemin = dossier_.filePath(QStringLiteral("catalogue.txt"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), chemin));
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    f.readAll();
    ASSERT_NE(f.error(), QFileDevice::NoError) << "the read did not fail";
    chargerCatalogue();
    EXPECT_EQ(messages_.textes(), QStringList{QStringLiteral("Impossible d'ouvrir %1 :\n%2")
                                                  .arg(chemin, QString::fromLocal8Bit(std::strerror(EIO)))});
    EXPECT_TRUE(astres()[PREMIERE_ETOILE].nom.isEmpty());
    attendreCorpsNommesEtRayons(NOMS_ANGLAIS);
}

// A FIFO, or a link to a device without end, in the catalogue's place: the
// start goes on at once with the reason, and the bodies of the solar system.
TEST_F(ChargerCatalogue, AnythingButAFileIsRefusedAtOnce)
{
    const QString chemin = dossier_.filePath(QStringLiteral("catalogue.txt"));
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "/dev/zero");
        QFile::remove(chemin);
        if (fifo)
            creerFifo(chemin);
        else
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), chemin));
        const std::optional<QString> issue = dansUnEnfant([] {
            MessagesScriptes messages;
            chargerCatalogue();
            return messages.textes().join(QStringLiteral("\n--\n")) + QStringLiteral("\n--\n") + astres()[ASTRE_SOLEIL].nom;
        });
        EXPECT_EQ(issue, QStringLiteral("Impossible d'ouvrir %1 :\nce n'est pas un fichier.\n--\n%2")
                             .arg(chemin, QStringLiteral("Sun").leftJustified(LARGEUR_NOM)));
    }
}

// Stars out of range are named in one message and not loaded: without it, a
// longitude of 1e9 drew no star, said nothing, and the star could be sighted.
TEST_F(ChargerCatalogue, LinesOutOfRangeAreNamedInOneMessage)
{
    QStringList lignes = lignesNumerotees(14).split(QLatin1Char('\n'));
    lignes[2] = ligne("Alpha", "Bootis", "Arcturus", "1e9", "30.7", "-0.04");
    for (int i = 3; i < 14; ++i)
        lignes[i] = ligne("R", "C", QStringLiteral("E%1").arg(i + 1) + QChar(1), "10", "95", "1");
    ecrire(QStringLiteral("catalogue.txt"), lignes.join(QLatin1Char('\n')).toLatin1());
    chargerCatalogue();
    QString attendu = QStringLiteral("Des lignes de catalogue.txt sont illisibles ; leurs étoiles ne sont pas chargées :\n"
                                     "ligne 3 (Arcturus) : longitude 1e9 hors de 0 à 360");
    for (int i = 4; i <= 12; ++i)
        attendu += QStringLiteral("\nligne %1 (E%1\\x01) : latitude 95 hors de -90 à 90").arg(i);
    EXPECT_EQ(messages_.textes().join(u'|').toStdString(), (attendu + QStringLiteral("\net 2 autres.")).toStdString());
    EXPECT_EQ(astres()[PREMIERE_ETOILE + 1].nom.trimmed(), QStringLiteral("Etoile 2"));
    for (int n = PREMIERE_ETOILE + 2; n < PREMIERE_ETOILE + 14; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(astres()[n].nom.isEmpty());
        EXPECT_EQ(astres()[n].longitudeEcliptique, 0.0);
    }
    // One line alone.
    messages_.affiches.clear();
    ecrire(QStringLiteral("catalogue.txt"), lignes.mid(0, 3).join(QLatin1Char('\n')).toLatin1());
    chargerCatalogue();
    EXPECT_EQ(messages_.textes(), QStringList{QStringLiteral("Une ligne de catalogue.txt est illisible ; son étoile "
                                                             "n'est pas chargée :\nligne 3 (Arcturus) : longitude 1e9 "
                                                             "hors de 0 à 360")});
}

TEST_F(ChargerCatalogue, EightBitTextAndNamesInTheLanguageInUse)
{
    // "Bételgeuse" in Windows-1252, one byte for the é.
    ecrire(QStringLiteral("catalogue.txt"),
           QByteArray("Alpha    Orionis             B\xe9telgeuse                88.792939       -16.027640  0.50\n"));
    ecrire(QStringLiteral("fr.lng"), "[messages]\r\nSun=Soleil\r\nMoon=Lune\r\n");
    fichierLangue = QDir(dossier_.path()).filePath(QStringLiteral("fr.lng"));
    chargerCatalogue();
    EXPECT_TRUE(messages_.affiches.empty());
    EXPECT_EQ(astres()[PREMIERE_ETOILE].nom.trimmed(), QStringLiteral("Bételgeuse"));
    EXPECT_DOUBLE_EQ(astres()[PREMIERE_ETOILE].latitudeEcliptique, -16.027640);
    EXPECT_EQ(astres()[ASTRE_SOLEIL].nom.trimmed(), QStringLiteral("Soleil"));
    EXPECT_EQ(astres()[ASTRE_LUNE].nom.trimmed(), QStringLiteral("Lune"));
    // Later entries stay empty.
    EXPECT_TRUE(astres()[PREMIERE_ETOILE + 1].nom.isEmpty());
}

// The catalogue shipped beside the program: 210 stars, Arcturus on line 58.
TEST_F(ChargerCatalogue, ShippedCatalogue)
{
    definirDossierProgramme(builtProgramDir());
    chargerCatalogue();
    EXPECT_TRUE(messages_.affiches.empty());
    EXPECT_EQ(astres()[67].nom.trimmed(), QStringLiteral("Arcturus"));
    for (int n = PREMIERE_ETOILE; n < NOMBRE_ASTRES; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(astres()[n].nom.trimmed().isEmpty());
        EXPECT_NE(astres()[n].magnitude, 0.0);
    }
}

}  // namespace
