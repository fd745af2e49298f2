#include "ephemeris/catalogue.h"
#include "platform/programme.h"
#include "support/enfant_borne.h"
#include "support/services_doubles.h"
#include "support/test_paths.h"
#include "texts/langue.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <bit>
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

// Each line is one entry, whatever it holds: a line that a comma or a quote
// cuts is refused alone, under its own number, and its neighbours keep theirs.
// Before, every piece of a cut line took an entry and moved the stars after it.
TEST(LireCatalogue, EachLineIsOneEntry)
{
    const QString arcturus = ligne("Alpha", "Bootis", "Arcturus", "204.235406", "30.735489", "-0.04");
    QString virguleDansLeNom = arcturus;
    virguleDansLeNom[32] = QLatin1Char(',');
    QString virguleEntreChamps = arcturus;
    virguleEntreChamps[63] = QLatin1Char(',');
    const struct
    {
        const char* cas;
        QString ligne;
        const char* refus;  // empty: the line is taken
        const char* nom;    // of the star taken
    } cas[] = {
        {"quoted record", u'"' + arcturus + u'"', "", "Arcturus"},
        {"quoted, blanks around", "  \"" + arcturus + "\" \t", "", "Arcturus"},
        {"quoted, comma in its name", u'"' + ligne("Alpha", "Bootis", "Arc,turus", "204.2", "30.7", "-0.04") + u'"', "",
         "Arc,turus"},
        {"quote within the line", ligne("Alpha", "Bootis", "Arc\"turus", "204.2", "30.7", "-0.04"), "", "Arc\"turus"},
        {"short line", QStringLiteral("Beta     Cassiopeiae         Caph"), "ligne 2 (Caph) : longitude absente", ""},
        {"quoted short line", QStringLiteral("\"Beta     Cassiopeiae         Caph\" "),
         "ligne 2 (Caph) : longitude absente", ""},
        {"empty line", QString(), "ligne 2 () : longitude absente", ""},
        {"comma in the name", virguleDansLeNom, "ligne 2 (Arc,urus) : virgule en colonne 33", ""},
        {"comma between fields", virguleEntreChamps, "ligne 2 (Arcturus) : virgule en colonne 64", ""},
        {"decimal comma", ligne("Alpha", "Bootis", "Arcturus", "204.2", "30.7", "-0,04"),
         "ligne 2 (Arcturus) : virgule en colonne 84", ""},
        {"comma after the record", arcturus + u',', "ligne 2 (Arcturus) : virgule en colonne 87", ""},
        {"two records", arcturus + u',' + arcturus, "ligne 2 (Arcturus) : virgule en colonne 87", ""},
        {"two quoted records", "\"" + arcturus + "\",\"" + arcturus + "\"",
         "ligne 2 (Arcturus) : virgule en colonne 89", ""},
        {"quote never closed", u'"' + arcturus,
         "ligne 2 (Arcturus) : guillemet en colonne 1 sans guillemet fermant", ""},
        {"quote never closed, after blanks", "  \"" + arcturus,
         "ligne 2 (Arcturus) : guillemet en colonne 3 sans guillemet fermant", ""},
        {"text after the closing quote", u'"' + arcturus + "\"  x",
         "ligne 2 (Arcturus) : texte en colonne 91 après le guillemet fermant", ""},
        {"quote closed early", "\"Alpha    Bootis\"             Arcturus",
         "ligne 2 (Arcturus) : texte en colonne 31 après le guillemet fermant", ""},
    };
    const QStringList voisines = lignesNumerotees(3).split(QLatin1Char('\n'));
    for (const auto& c : cas) {
        for (const char* fin : {"\n", "\r\n", "\r"}) {
            SCOPED_TRACE(std::string(c.cas) + (fin[0] == '\r' ? fin[1] ? " CR LF" : " CR" : " LF"));
            const QString texte = voisines[0] + fin + c.ligne + fin + voisines[2] + fin;
            QStringList refus;
            const std::vector<Astre> etoiles = lireCatalogue(texte, &refus);
            EXPECT_EQ(etoiles.size(), 3u);
            if (etoiles.size() != 3u)
                continue;
            EXPECT_EQ(etoiles[0].nom.trimmed(), QStringLiteral("Etoile 1"));
            EXPECT_EQ(etoiles[2].nom.trimmed(), QStringLiteral("Etoile 3"));
            EXPECT_EQ(etoiles[2].longitudeEcliptique, 3.0);
            if (*c.refus == '\0') {
                EXPECT_TRUE(refus.isEmpty()) << refus.join(u'|').toStdString();
                EXPECT_EQ(etoiles[1].nom.trimmed(), QString::fromUtf8(c.nom));
                EXPECT_DOUBLE_EQ(etoiles[1].magnitude, -0.04);
            } else {
                EXPECT_EQ(refus, QStringList{QString::fromUtf8(c.refus)});
                EXPECT_TRUE(etoiles[1].nom.isEmpty());
                EXPECT_EQ(etoiles[1].longitudeEcliptique, 0.0);
            }
        }
    }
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

// An entry's fields as bytes, the doubles bit for bit.
QByteArray octetsEntree(const Astre& a)
{
    QByteArray octets;
    for (const QString* texte : {&a.nom, &a.rang, &a.constellation})
        octets += texte->toUtf8() + '\0';
    for (const double x : {a.ascensionDroite, a.angleHoraire, a.declinaison, a.parallaxe, a.diametre, a.magnitude,
                           a.hauteur, a.azimut, a.longitudeEcliptique, a.latitudeEcliptique}) {
        const quint64 bits = qToLittleEndian(std::bit_cast<quint64>(x));
        octets += QByteArray(reinterpret_cast<const char*>(&bits), sizeof bits);
    }
    return octets;
}

std::vector<QByteArray> entreesEtoiles()
{
    std::vector<QByteArray> entrees;
    for (int n = PREMIERE_ETOILE; n < NOMBRE_ASTRES; ++n)
        entrees.push_back(octetsEntree(astres()[n]));
    return entrees;
}

QStringList lignesLivrees()
{
    QFile f(sourceDir() + QStringLiteral("/data/catalogue.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList lignes = QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'));
    EXPECT_EQ(lignes.size(), 211);  // the last line end adds none
    EXPECT_TRUE(lignes.takeLast().isEmpty());
    return lignes;
}

// The shipped catalogue and one whose every record is quoted load the table
// that the reader of the earlier versions loaded, to the last bit.
TEST_F(ChargerCatalogue, ShippedAndQuotedCataloguesLoadAsBefore)
{
    const QStringList lignes = lignesLivrees();
    QStringList citees;
    for (const QString& l : lignes)
        citees << u'"' + l + u'"';
    QStringList citeesBlancs;
    for (const QString& l : lignes)
        citeesBlancs << QStringLiteral(" \t\"") + l + QStringLiteral("\"  ");
    const struct
    {
        const char* cas;
        QString texte;
    } cas[] = {
        {"shipped", lignes.join(u'\n') + u'\n'},
        {"quoted", citees.join(u'\n') + u'\n'},
        {"quoted, blanks around, CR LF, no last line end", citeesBlancs.join(QStringLiteral("\r\n"))},
        // Its bytes EF BB BF, as some editors save the file.
        {"shipped, a UTF-8 byte-order mark in front", QStringLiteral("\u00EF\u00BB\u00BF") + lignes.join(u'\n') + u'\n'},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        reinitialiserAstres();
        messages_.affiches.clear();
        ecrire(QStringLiteral("catalogue.txt"), c.texte.toLatin1());
        chargerCatalogue();
        EXPECT_TRUE(messages_.affiches.empty());
        QCryptographicHash empreinte(QCryptographicHash::Sha256);
        for (const QByteArray& entree : entreesEtoiles())
            empreinte.addData(entree);
        // The entries that the earlier reader loaded from the shipped catalogue.
        EXPECT_EQ(empreinte.result().toHex().toStdString(),
                  "d74e621e65f68fdb7db41bc652ade56644db5f2c013c334e51f2f8cd9434360b");
    }
}

// A line that a comma or a quote cuts is refused alone: every other star keeps
// its entry, the last one too, and a later refused line is named by its own
// number. Before, Diphda's "1,5" put each later star one entry down (Achernar
// in entry 10) and dropped Matar, and a sight was reduced with the next star.
TEST_F(ChargerCatalogue, CutLineLeavesEveryOtherStarInItsEntry)
{
    const QStringList livrees = lignesLivrees();
    ecrire(QStringLiteral("catalogue.txt"), (livrees.join(u'\n') + u'\n').toLatin1());
    chargerCatalogue();
    ASSERT_TRUE(messages_.affiches.empty());
    const std::vector<QByteArray> avant = entreesEtoiles();

    const struct
    {
        const char* cas;
        int ligne;  // 1-based
        QString (*couper)(QString);
        const char* raison;
    } cas[] = {
        {"decimal comma of Diphda", 6, [](QString l) { return l.replace(81, 5, QStringLiteral("  1,5")); },
         "ligne 6 (Diphda) : virgule en colonne 85"},
        {"quote never closed", 3, [](QString l) { return u'"' + l; },
         "ligne 3 (Algenib) : guillemet en colonne 1 sans guillemet fermant"},
        {"comma in a name", 58, [](QString l) { return l.replace(32, 1, u','); },
         "ligne 58 (Arc,urus) : virgule en colonne 33"},
        {"comma between fields", 120, [](QString l) { return l.replace(63, 1, u','); },
         "ligne 120 (Aspidiske) : virgule en colonne 64"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        QStringList lignes = livrees;
        lignes[c.ligne - 1] = c.couper(lignes[c.ligne - 1]);
        // A later line refused as before, to see that its message keeps its number.
        lignes[199].replace(47, 16, QStringLiteral("1e9").rightJustified(16));
        reinitialiserAstres();
        messages_.affiches.clear();
        ecrire(QStringLiteral("catalogue.txt"), (lignes.join(u'\n') + u'\n').toLatin1());
        chargerCatalogue();

        EXPECT_EQ(messages_.textes(),
                  QStringList{QStringLiteral("Des lignes de catalogue.txt sont illisibles ; leurs étoiles ne sont pas "
                                             "chargées :\n")
                              + QString::fromUtf8(c.raison)
                              + QStringLiteral("\nligne 200 (Dabih) : longitude 1e9 hors de 0 à 360")});
        const std::vector<QByteArray> apres = entreesEtoiles();
        ASSERT_EQ(apres.size(), avant.size());
        for (size_t i = 0; i < apres.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const bool refusee = int(i) + 1 == c.ligne || i + 1 == 200;
            EXPECT_EQ(apres[i], refusee ? octetsEntree(Astre{}) : avant[i]);
        }
    }
}

// The mark is skipped at the start of the file only: in front of another line
// it is three characters as any, which put the line's columns out of place.
TEST_F(ChargerCatalogue, ByteOrderMarkIsSkippedAtTheStartOnly)
{
    const QString marque = QStringLiteral("\u00EF\u00BB\u00BF");
    QStringList lignes = lignesLivrees().mid(0, 3);
    lignes[0].prepend(marque);
    lignes[1].prepend(marque);
    ecrire(QStringLiteral("catalogue.txt"), (lignes.join(u'\n') + u'\n').toLatin1());
    chargerCatalogue();
    EXPECT_EQ(astres()[PREMIERE_ETOILE].nom.trimmed(), QStringLiteral("Alpheratz"));
    EXPECT_DOUBLE_EQ(astres()[PREMIERE_ETOILE].latitudeEcliptique, 25.678770);
    EXPECT_TRUE(astres()[PREMIERE_ETOILE + 1].nom.isEmpty());
    EXPECT_EQ(astres()[PREMIERE_ETOILE + 2].nom.trimmed(), QStringLiteral("Algenib"));
    ASSERT_EQ(messages_.affiches.size(), 1u);
    EXPECT_TRUE(messages_.affiches[0].texte.startsWith(QStringLiteral("Une ligne de catalogue.txt est illisible")))
        << messages_.affiches[0].texte.toStdString();
    EXPECT_TRUE(messages_.affiches[0].texte.contains(QStringLiteral("\nligne 2 (")))
        << messages_.affiches[0].texte.toStdString();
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
