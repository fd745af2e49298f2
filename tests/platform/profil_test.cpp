/*
 * Tests the settings-file functions against a temporary file written fresh before each test.
 * lireValeurProfil gives one value, and lireSectionProfil gives a whole section as "key=value"
 * entries, each ended by a NUL, with one more NUL at the end. ecrireValeurProfil and
 * ecrireSectionProfil rewrite the file, leaving every byte outside the entry or section they
 * change as it was, and report failure with a reason. profilIllisible gives the reason a path
 * cannot be read as a profile, or nothing when it can.
 */
#include "platform/profil.h"
#include "support/enfant_borne.h"
#include "support/fichiers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The character that ends each entry, and the whole list, in a section's text.
const QChar nul(u'\0');

// A settings file with the odd cases: CR LF, comments, blanks around names,
// quotes, backslashes, duplicate keys, a repeated section, an 8-bit accent and
// a value longer than a reading gives.
QByteArray fixture()
{
    // Every line ends in CR LF. The later lower-case [temps] holds fuseau=9, which the readers
    // must never reach, since only the first section of a name counts.
    return QByteArray("; written by hand\r\n"
                      "[Temps]\r\n"
                      "  Fuseau = -2 \r\n"
                      "correction=\"0.5\"\r\n"
                      "chemin=C:\\Program Files\\Stella\\\r\n"
                      "dup=premier\r\n"
                      "DUP=second\r\n"
                      "simple='a'\r\n"
                      "demi=\"abc\r\n"
                      "egal=a=b\r\n"
                      "sansegal\r\n"
                      "; fuseau=5\r\n"
                      "\r\n"
                      "[langue]\r\n"
                      "langue=\r\n"
                      "[messages]\r\n"
                      "accent=\xc9t\xe9 \x80\r\n"
                      "long=")
        + QByteArray(300, 'x')
        + QByteArray("\r\n"
                     "[temps]\r\n"
                     "fuseau=9\r\n");
}

// Each test gets its own temporary folder holding the fixture as "initialisation.ini".
class Profil : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp ends the test before its body runs.
        ASSERT_TRUE(dossier.isValid());
        chemin = dossier.filePath(QStringLiteral("initialisation.ini"));
        ecrireContenu(chemin, fixture());
    }
    QTemporaryDir dossier;
    QString chemin;
};

// One reading row: the section and key asked for, in a case other than the file's, and the value
// expected.
struct CasLecture
{
    const char* nom;
    const char* section;
    const char* cle;
    QString attendu;
};

TEST_F(Profil, LitUneValeur)
{
    // Names are matched without case and with blanks trimmed, and the first of two equal keys
    // wins. A matching pair of double or single quotes is removed, but a lone quote stays. A
    // 300-character value comes back cut to 254 characters. A line without "=", a comment or an
    // empty key gives an empty value, as an absent section or key does.
    const CasLecture cas[] = {
        {"casse et blancs ignores, premiere section repetee", "temps", "FUSEAU", "-2"},
        {"guillemets otes", "TEMPS", "Correction", "0.5"},
        {"barres inverses litterales", "temps", "chemin", "C:\\Program Files\\Stella\\"},
        {"premiere de deux cles", "temps", "dup", "premier"},
        {"apostrophes otees", "temps", "simple", "a"},
        {"guillemet seul garde", "temps", "demi", "\"abc"},
        {"egal dans la valeur", "temps", "egal", "a=b"},
        {"ligne sans egal", "temps", "sansegal", ""},
        {"commentaire ignore", "temps", "; fuseau", ""},
        {"valeur vide", "langue", "langue", ""},
        {"texte 8 bits", "messages", "accent", QStringLiteral("Été €")},
        {"valeur longue coupee", "messages", "long", QString(254, u'x')},
        {"section absente", "absente", "fuseau", ""},
        {"cle absente", "temps", "absente", ""},
        {"cle vide", "temps", "", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(lireValeurProfil(chemin, c.section, c.cle), c.attendu);
    }
}

TEST_F(Profil, LitUneSectionEntiere)
{
    // Each key keeps its case as written, with blanks trimmed, and its value has the same quote
    // removal as a single read. The line without "=" and the comment line are left out, and
    // nothing comes from the second [temps].
    const QString attendu = QStringLiteral("Fuseau=-2") + nul + "correction=0.5" + nul
        + "chemin=C:\\Program Files\\Stella\\" + nul + "dup=premier" + nul + "DUP=second" + nul
        + "simple=a" + nul + "demi=\"abc" + nul + "egal=a=b" + nul + nul;
    EXPECT_EQ(lireSectionProfil(chemin, QStringLiteral("TEMPS")), attendu);
    EXPECT_EQ(lireSectionProfil(chemin, QStringLiteral("langue")), QStringLiteral("langue=") + nul + nul);
}

TEST_F(Profil, FichierOuSectionAbsentsSontVides)
{
    const QString absent = dossier.filePath(QStringLiteral("absent.ini"));
    // A missing file gives a null string for a value, and a single NUL (the empty list) for a
    // section.
    EXPECT_EQ(lireValeurProfil(absent, "temps", "fuseau"), QString());
    EXPECT_EQ(lireSectionProfil(absent, "temps"), QString(nul));
    EXPECT_EQ(lireSectionProfil(chemin, "absente"), QString(nul));
}

TEST_F(Profil, LitUneLongueSectionSansLaCouper)
{
    // Far beyond the 1024 characters an old reader kept: the last controls must stay.
    QByteArray octets("[frmTest]\n");
    for (int i = 0; i < 200; ++i)
        octets += "lblControle" + QByteArray::number(i) + "=Texte assez long numero " + QByteArray::number(i) + "\n";
    ecrireContenu(chemin, octets);
    const QString texte = lireSectionProfil(chemin, "frmtest");
    EXPECT_GT(texte.size(), 5000);
    // 200 entries each ended by a NUL, plus the final NUL, make 201.
    EXPECT_EQ(texte.count(nul), 201);
    EXPECT_TRUE(texte.endsWith(QStringLiteral("lblControle199=Texte assez long numero 199") + nul + nul));
}

TEST_F(Profil, EcritUneCleEnPlace)
{
    ASSERT_TRUE(ecrireValeurProfil(chemin, "TEMPS", "fuseau", "3"));
    QByteArray attendu = fixture();
    // Only the line of that key changes: it is rewritten as "key=value" with the key's case from
    // the file and no blanks, and the CR LF ending stays.
    attendu.replace("  Fuseau = -2 \r\n", "Fuseau=3\r\n");
    EXPECT_EQ(contenuFichier(chemin), attendu);
    // Only the first of duplicate keys is written.
    ASSERT_TRUE(ecrireValeurProfil(chemin, "temps", "dup", "C:\\x"));
    attendu.replace("dup=premier\r\n", "dup=C:\\x\r\n");
    EXPECT_EQ(contenuFichier(chemin), attendu);
    EXPECT_EQ(lireValeurProfil(chemin, "temps", "dup"), QStringLiteral("C:\\x"));
}

TEST_F(Profil, AjouteUneCleAuBoutDeSaSection)
{
    ASSERT_TRUE(ecrireValeurProfil(chemin, "temps", "nouvelle", "Été"));
    QByteArray attendu = fixture();
    // A new key goes after the last non-blank line of its section, before the blank lines. Its
    // value is written back in the same 8-bit form the reader takes, "Été" as three bytes.
    attendu.replace("; fuseau=5\r\n\r\n", "; fuseau=5\r\nnouvelle=\xc9t\xe9\r\n\r\n");
    EXPECT_EQ(contenuFichier(chemin), attendu);
}

TEST_F(Profil, AjouteUneSectionEtCreeLeFichier)
{
    // A last line without its end, and a file that keeps LF alone.
    ecrireContenu(chemin, "[a]\nx=1");
    ASSERT_TRUE(ecrireValeurProfil(chemin, "b", "y", "2"));
    // Lines take the file's own ending, LF here, and the missing end of the last line is added
    // before the new section.
    EXPECT_EQ(contenuFichier(chemin), QByteArray("[a]\nx=1\n[b]\ny=2\n"));
    ASSERT_TRUE(ecrireValeurProfil(chemin, "a", "z", "3"));
    EXPECT_EQ(contenuFichier(chemin), QByteArray("[a]\nx=1\nz=3\n[b]\ny=2\n"));

    const QString neuf = dossier.filePath(QStringLiteral("neuf.ini"));
    ASSERT_TRUE(ecrireValeurProfil(neuf, "langue", "langue", "C:\\L\\English.lng"));
    // A file that does not exist is created, with CR LF line endings.
    EXPECT_EQ(contenuFichier(neuf), QByteArray("[langue]\r\nlangue=C:\\L\\English.lng\r\n"));
}

TEST_F(Profil, EchecDEcritureSignale)
{
    const QString inaccessible = dossier.filePath(QStringLiteral("absent/initialisation.ini"));
    QString erreur;
    EXPECT_FALSE(ecrireValeurProfil(inaccessible, "temps", "fuseau", "1", &erreur));
    EXPECT_FALSE(erreur.isEmpty());
    erreur.clear();
    // A folder where the file should be cannot even be read.
    EXPECT_FALSE(ecrireSectionProfil(dossier.path(), "temps", QString(nul), &erreur));
    EXPECT_FALSE(erreur.isEmpty());
}

// A FIFO, a device or a file larger than any profile in the file's place:
// read at once as a missing file, and neither written nor replaced.
TEST_F(Profil, CeQuiNEstPasUnFichierSeLitVideEtNeSEcritPas)
{
    // pasDesFichiers gives paths of things that are not regular files. Each of these, and the
    // oversized file, is tried in a child process through dansUnEnfant.
    QStringList autres = pasDesFichiers(dossier.path(), QStringLiteral(".ini"));
    const QString enorme = dossier.filePath(QStringLiteral("enorme.ini"));
    // 1 << 20 is 1048576 bytes of ';' alone, so with the header the file is past the largest size
    // read.
    ecrireContenu(enorme, "[temps]\r\nfuseau=1\r\n" + QByteArray(1 << 20, ';'));
    autres << enorme;
    for (const QString& autre : autres) {
        SCOPED_TRACE(autre.toStdString());
        const std::optional<QString> issue = dansUnEnfant([&] {
            QString erreur;
            const bool ecrit = ecrireValeurProfil(autre, "temps", "fuseau", "1", &erreur);
            return QStringList{lireValeurProfil(autre, "temps", "fuseau"), lireSectionProfil(autre, "temps"),
                               ecrit ? QStringLiteral("écrit") : erreur, profilIllisible(autre).value_or(QString())}
                .join(u'|');
        });
        const QString raison = autre == enorme
                                   ? QStringLiteral("il fait plus de 1048576 octets : aucun fichier de ce genre n'est si grand.")
                                   : QStringLiteral("ce n'est pas un fichier.");
        // No value, the empty section list, and the same reason from both the failed write and
        // profilIllisible.
        EXPECT_EQ(issue, QStringList({QString(), QString(nul), raison, raison}).join(u'|'));
    }
    EXPECT_EQ(profilIllisible(chemin), std::nullopt);
}

TEST_F(Profil, RemplaceUneSectionEntiere)
{
    const QString entrees = QStringLiteral("a=1") + nul + "b=x=y" + nul + nul;
    // The header keeps its case from the file, "[langue]", whatever case is asked for.
    ASSERT_TRUE(ecrireSectionProfil(chemin, "Langue", entrees));
    QByteArray attendu = fixture();
    attendu.replace("[langue]\r\nlangue=\r\n", "[langue]\r\na=1\r\nb=x=y\r\n");
    EXPECT_EQ(contenuFichier(chemin), attendu);
    EXPECT_EQ(lireSectionProfil(chemin, "langue"), entrees);

    // Entries past the ending NUL are not part of the list; blank lines before the next section stay.
    ASSERT_TRUE(ecrireSectionProfil(chemin, "temps", QStringLiteral("k=v") + nul + nul + "perdue=1" + nul));
    // The first "[Temps]" header stays as written; its old entries go, and the blank line before
    // [langue] stays.
    EXPECT_TRUE(contenuFichier(chemin).startsWith("; written by hand\r\n[Temps]\r\nk=v\r\n\r\n[langue]\r\n"));

    ASSERT_TRUE(ecrireSectionProfil(chemin, "vide", QString(nul)));
    // An empty list for an absent section adds only its header at the end.
    EXPECT_TRUE(contenuFichier(chemin).endsWith("fuseau=9\r\n[vide]\r\n"));
    EXPECT_EQ(lireSectionProfil(chemin, "vide"), QString(nul));
}

}  // namespace

// A write never makes a file that the reader refuses: up to the largest file
// it reads, and not one byte more.
TEST_F(Profil, UnFichierAuPlafondNeGranditPasAuDela)
{
    const QByteArray debut = "[temps]\r\nfuseau=1\r\n";
    // The file is (1 << 20) - 12 + 2 = 1048566 bytes. "k=123456\r\n" adds 10, bringing it to
    // exactly 1048576, which is still read. "k=1234567\r\n" adds 11, one byte over, and is
    // refused, with the file left as it was.
    const QByteArray plein = debut + QByteArray((1 << 20) - 12 - debut.size(), ';') + "\r\n";
    const struct
    {
        const char* valeur;  // "k=<valeur>\r\n" added
        bool ecrit;
    } cas[] = {{"123456", true}, {"1234567", false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.valeur);
        ecrireContenu(chemin, plein);
        QString erreur;
        EXPECT_EQ(ecrireValeurProfil(chemin, "temps", "k", c.valeur, &erreur), c.ecrit);
        EXPECT_EQ(profilIllisible(chemin), std::nullopt);
        if (c.ecrit) {
            EXPECT_EQ(QFile(chemin).size(), 1 << 20);
            EXPECT_EQ(lireValeurProfil(chemin, "temps", "k"), QString::fromLatin1(c.valeur));
        } else {
            EXPECT_EQ(erreur, QStringLiteral("il ferait plus de 1048576 octets : le programme ne pourrait plus le lire."));
            EXPECT_EQ(contenuFichier(chemin), plein);
        }
    }
}
