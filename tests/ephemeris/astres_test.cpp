#include "ephemeris/astres.h"
#include "ephemeris/catalogue.h"
#include "ephemeris/horizon.h"
#include "platform/programme.h"
#include "series/constantes.h"
#include "series/serie.h"
#include "support/angles.h"
#include "support/jeux_instructions.h"
#include "support/nombres_texte.h"
#include "support/services_doubles.h"
#include "support/test_paths.h"
#include "texts/langue.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::vector<Astre> copieTable()
{
    return {astres().begin(), astres().end()};
}

::testing::AssertionResult memeEntree(const Astre& a, const Astre& b)
{
    const double ca[] = {a.ascensionDroite, a.angleHoraire, a.declinaison, a.parallaxe, a.diametre, a.magnitude,
                         a.hauteur, a.azimut, a.longitudeEcliptique, a.latitudeEcliptique};
    const double cb[] = {b.ascensionDroite, b.angleHoraire, b.declinaison, b.parallaxe, b.diametre, b.magnitude,
                         b.hauteur, b.azimut, b.longitudeEcliptique, b.latitudeEcliptique};
    const char* champs[] = {"ascensionDroite", "angleHoraire", "declinaison", "parallaxe", "diametre",
                            "magnitude", "hauteur", "azimut", "longitudeEcliptique", "latitudeEcliptique"};
    if (a.nom != b.nom || a.rang != b.rang || a.constellation != b.constellation)
        return ::testing::AssertionFailure() << "texts differ: " << a.nom.toStdString() << " / " << b.nom.toStdString();
    for (int i = 0; i < 10; ++i)
        if (ca[i] != cb[i])
            return ::testing::AssertionFailure() << champs[i] << ": " << ca[i] << " / " << cb[i];
    return ::testing::AssertionSuccess();
}

// Every entry except `sauf` is as in `avant`.
void attendreInchangee(const std::vector<Astre>& avant, int sauf = -1)
{
    for (int n = 0; n < NOMBRE_ASTRES; ++n) {
        if (n != sauf) {
            EXPECT_TRUE(memeEntree(astres()[n], avant[n])) << "entry " << n;
        }
    }
}

// The table as at start-up with the catalogue shipped beside the program.
class TableDesAstres : public ::testing::Test
{
protected:
    void SetUp() override
    {
        definirDossierProgramme(builtProgramDir());
        fichierLangue = LANGUE_PAR_DEFAUT;
        reinitialiserAstres();
        chargerCatalogue();
        ASSERT_TRUE(messages_.affiches.empty()) << "catalogue not found in " << builtProgramDir().toStdString();
    }
    void TearDown() override
    {
        definirDossierProgramme(QString());
        reinitialiserAstres();
    }

    MessagesScriptes messages_;
    static constexpr double D = 2461041.5;   // 2026-01-01 0h UT
    static constexpr double D2 = 2461042.25;  // a day and 6 hours later
};

// J. Meeus, Astronomical Algorithms, 2nd ed. (1998), apparent places computed
// with the full VSOP87 and the 1980 nutation: example 25.b (the Sun, 1992-10-13
// 0h TD), 33.a (Venus, 1992-12-20 0h TD), 47.a (the Moon, 1992-04-12 0h TD,
// from the lunar theory ELP-2000/82). The program takes TD as UT.
TEST_F(TableDesAstres, WholeChainAgreesWithTextbook)
{
    const struct
    {
        const char* nom;
        int numero;
        double jj;
        double alpha;  // degrees
        double delta;
        double toleranceSecondes;
    } cas[] = {
        {"Sun", ASTRE_SOLEIL, 2448908.5, sexagesimal(13, 13, 30.749) * 15, sexagesimal(7, 47, 1.74, -1), 1.0},
        {"Venus", ASTRE_VENUS, 2448976.5, sexagesimal(21, 4, 41.454) * 15, sexagesimal(18, 53, 16.84, -1), 1.0},
        {"Moon", ASTRE_LUNE, 2448724.5, 134.688470, 13.768368, 5.0},
    };
    double pire = 0;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        calculerAstre(c.jj, c.numero);
        const Astre& a = astres()[c.numero];
        const double cosDelta = std::cos(c.delta * PI / 180);
        EXPECT_ANGLE_ECHELLE(a.ascensionDroite * 15, c.alpha, c.toleranceSecondes, cosDelta);
        EXPECT_ANGLE(a.declinaison, c.delta, c.toleranceSecondes);
        pire = std::max({pire, std::fabs(ecartAngulaire(a.ascensionDroite * 15, c.alpha)) * 3600 * cosDelta,
                         std::fabs(a.declinaison - c.delta) * 3600});
    }
    std::cout << "worst error against the textbook: " << texteNombre(pire, 2) << "\"\n";

    // The Moon's horizontal parallax 0.991990° at 368409.7 km (example 47.a).
    EXPECT_NEAR(astres()[ASTRE_LUNE].parallaxe, 0.991990 * 3600, 1.0);
}

// J. Meeus, Astronomical Algorithms, 2nd ed. (1998), example 23.a: θ Persei at
// 2028-11-13.19 TD. Its mean place of J2000 with the proper motion carried to
// that date, α = 41.054063°, δ = 49.227750°, gives the apparent place
// α = 41.5599646°, δ = 49.3520685°.
TEST(EtoileDuCatalogue, WholeChainAgreesWithTextbook)
{
    // To the ecliptic of J2000 as the catalogue holds it, with the mean obliquity of J2000.
    const double eps = 84381.448 / 3600 * M_PI / 180;
    const double a = 41.054063 * M_PI / 180;
    const double d = 49.227750 * M_PI / 180;
    const double beta = std::asin(std::sin(d) * std::cos(eps) - std::cos(d) * std::sin(eps) * std::sin(a));
    const double lambda = std::atan2(std::sin(a) * std::cos(eps) + std::tan(d) * std::sin(eps), std::cos(a));

    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QFile f(dossier.filePath(QStringLiteral("catalogue.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QString ligne = QStringLiteral("Theta    Persei              Theta Per         ")
                          + QString::number(lambda * 180 / M_PI, 'f', 6).rightJustified(16) + QLatin1Char(' ')
                          + QString::number(beta * 180 / M_PI, 'f', 6).rightJustified(16) + QStringLiteral("  4.12\n");
    f.write(ligne.toLatin1());
    f.close();

    MessagesScriptes messages;
    definirDossierProgramme(dossier.path());
    fichierLangue = LANGUE_PAR_DEFAUT;
    reinitialiserAstres();
    chargerCatalogue();
    calculerAstre(2462088.69, PREMIERE_ETOILE);
    const Astre& etoile = astres()[PREMIERE_ETOILE];
    EXPECT_ANGLE_ECHELLE(etoile.ascensionDroite * 15, 41.5599646, 0.1, std::cos(49.35 * M_PI / 180));
    EXPECT_ANGLE(etoile.declinaison, 49.3520685, 0.1);
    definirDossierProgramme(QString());
    reinitialiserAstres();
}

TEST_F(TableDesAstres, FullAndSingleComputationsAgree)
{
    calculerTousLesAstres(D);
    const std::vector<Astre> table = copieTable();
    calculerAstre(D2, ASTRE_SOLEIL);  // the table no longer stands for D
    for (int n = 0; n < NOMBRE_ASTRES; ++n) {
        calculerAstre(D, n);
        EXPECT_TRUE(memeEntree(astres()[n], table[n])) << "entry " << n;
    }
}

TEST_F(TableDesAstres, StartState)
{
    EXPECT_EQ(jjDernierCalcul(), 0.0);
    EXPECT_EQ(observateurDernierCalcul().latitude, 0.0);
    EXPECT_EQ(observateurDernierCalcul().longitude, 0.0);
}

TEST_F(TableDesAstres, FullComputationFillsEveryEntry)
{
    const TypePosition observateur{47.5, 3.0};
    calculerTousLesAstres(D2);
    calculerHauteursAzimuts(observateur);
    const std::vector<Astre> avant = copieTable();

    calculerTousLesAstres(D);
    EXPECT_EQ(jjDernierCalcul(), D);
    for (int n = 0; n < NOMBRE_ASTRES; ++n) {
        SCOPED_TRACE(n);
        const Astre& a = astres()[n];
        EXPECT_EQ(a.nom, avant[n].nom);
        if (n == 0)
            continue;
        EXPECT_GE(a.ascensionDroite, 0.0);
        EXPECT_LT(a.ascensionDroite, 24.0);
        EXPECT_GT(a.angleHoraire, 0.0);
        EXPECT_LE(a.angleHoraire, 360.0);
        EXPECT_NE(a.ascensionDroite, avant[n].ascensionDroite);
        if (n <= ASTRE_NEPTUNE) {
            // Replaced whole: no altitude until the next pass, no catalogue texts.
            EXPECT_EQ(a.hauteur, 0.0);
            EXPECT_EQ(a.azimut, 0.0);
            EXPECT_TRUE(a.rang.isEmpty());
            EXPECT_TRUE(a.constellation.isEmpty());
            EXPECT_GT(a.diametre, 0.0);
        } else {
            EXPECT_EQ(a.hauteur, avant[n].hauteur);
            EXPECT_EQ(a.azimut, avant[n].azimut);
            EXPECT_EQ(a.magnitude, avant[n].magnitude);
        }
    }
    EXPECT_NE(astres()[0].angleHoraire, avant[0].angleHoraire);
    // The Moon holds its age; the Sun 5 log10(distance) - 27, early January near perihelion.
    EXPECT_GE(astres()[ASTRE_LUNE].magnitude, 0.0);
    EXPECT_LE(astres()[ASTRE_LUNE].magnitude, 29.53);
    EXPECT_NEAR(astres()[ASTRE_SOLEIL].magnitude, 5 * std::log10(0.98330) - 27, 0.001);

    // The same day again writes the same values.
    calculerTousLesAstres(D);
    attendreInchangee(copieTable());
}

TEST_F(TableDesAstres, SingleEntryAtTheSameDayChangesNothing)
{
    calculerTousLesAstres(D);
    calculerHauteursAzimuts(TypePosition{-33.9, -18.4});
    const std::vector<Astre> avant = copieTable();
    for (int n : {0, ASTRE_SOLEIL, ASTRE_LUNE, 67})
        calculerAstre(D, n);
    attendreInchangee(avant);
    EXPECT_EQ(jjDernierCalcul(), D);
}

TEST_F(TableDesAstres, SingleEntryAtAnotherDayWritesThatEntryAlone)
{
    calculerTousLesAstres(D);
    const std::vector<Astre> avant = copieTable();

    calculerAstre(D2, 0);
    attendreInchangee(avant, 0);
    EXPECT_NE(astres()[0].angleHoraire, avant[0].angleHoraire);
    EXPECT_EQ(jjDernierCalcul(), 0.0);

    for (int n : {ASTRE_SOLEIL, ASTRE_MARS, ASTRE_LUNE, 67}) {
        SCOPED_TRACE(n);
        const std::vector<Astre> avantCorps = copieTable();
        calculerAstre(D2, n);
        attendreInchangee(avantCorps, n);
        EXPECT_NE(astres()[n].ascensionDroite, avant[n].ascensionDroite);
    }
}

// The stars keep the aberration of the last instant they needed: a star at another instant
// must take that instant's, whichever instant the table or the last star stood for.
TEST_F(TableDesAstres, StarsAtAnotherDayTakeThatDaysAberration)
{
    calculerTousLesAstres(D);
    calculerAstre(D2, 67);
    calculerAstre(D2, 12);
    const Astre a67 = astres()[67], a12 = astres()[12];
    calculerAstre(D, 67);
    EXPECT_NE(astres()[67].ascensionDroite, a67.ascensionDroite);
    calculerAstre(D2, 12);
    EXPECT_TRUE(memeEntree(astres()[12], a12));
    calculerTousLesAstres(D2);
    EXPECT_TRUE(memeEntree(astres()[67], a67));
    EXPECT_TRUE(memeEntree(astres()[12], a12));
}

// D, then one entry at D2, then the same entry at D: it holds its body at D again,
// and the table no longer claims to stand for D, so a redraw at D recomputes it.
TEST_F(TableDesAstres, DayOfTheTableAfterASingleEntryAtAnotherDay)
{
    calculerTousLesAstres(D);
    const Astre lune = astres()[ASTRE_LUNE];
    calculerAstre(D2, ASTRE_LUNE);
    EXPECT_EQ(jjDernierCalcul(), 0.0);
    calculerAstre(D, ASTRE_LUNE);
    EXPECT_TRUE(memeEntree(astres()[ASTRE_LUNE], lune));
    EXPECT_EQ(jjDernierCalcul(), 0.0);
    calculerTousLesAstres(D);
    EXPECT_EQ(jjDernierCalcul(), D);
}

TEST_F(TableDesAstres, AltitudePass)
{
    calculerTousLesAstres(D);
    const Astre point = astres()[0];
    const TypePosition observateur{48.4, 4.5};
    calculerHauteursAzimuts(observateur);
    EXPECT_TRUE(memeEntree(astres()[0], point));
    EXPECT_EQ(observateurDernierCalcul().latitude, 48.4);
    EXPECT_EQ(observateurDernierCalcul().longitude, 4.5);
    EXPECT_EQ(jjDernierCalcul(), D);
    const std::vector<Astre> passe = copieTable();
    for (int n = 1; n < NOMBRE_ASTRES; ++n) {
        SCOPED_TRACE(n);
        const Astre& a = astres()[n];
        // Back to the body through the zenith distance.
        EXPECT_NEAR(90 - distanceAngulaire(observateur.latitude, observateur.longitude, a.declinaison,
                                           a.angleHoraire),
                    a.hauteur, 1e-12);
        EXPECT_GE(a.azimut, 0.0);
        EXPECT_LE(a.azimut, 360.0);
        // The whole pass gives each entry what it gets alone.
        calculerHauteurAzimut(observateur, n);
        EXPECT_TRUE(memeEntree(astres()[n], passe[n]));
    }
    // 2026-01-01 0h UT, 4.5° W: near local midnight the Sun is some 64° below the
    // horizon, to the north.
    EXPECT_NEAR(astres()[ASTRE_SOLEIL].hauteur, -64.0, 1.0);
    EXPECT_ANGLE(astres()[ASTRE_SOLEIL].azimut, 0.0, 15 * 3600);
}

using TableDesAstresParJeu = SurJeu<TableDesAstres>;
SV_SUR_CHAQUE_JEU_LARGE(TableDesAstresParJeu);

// Every instruction set fills the table, altitudes and azimuths included, with the same bits.
TEST_P(TableDesAstresParJeu, SameTableOnEveryInstructionSet)
{
    const TypePosition observateur{-33.9, -151.2};
    const auto remplir = [&](JeuInstructions jeu) {
        ASSERT_TRUE(imposerJeuInstructions(jeu));
        reinitialiserAstres();
        chargerCatalogue();
        calculerTousLesAstres(D2);
        calculerHauteursAzimuts(observateur);
    };
    remplir(JeuInstructions::X86_64);
    const std::vector<Astre> reference = copieTable();
    remplir(GetParam());
    for (int n = 0; n < NOMBRE_ASTRES; ++n)
        EXPECT_TRUE(memeEntree(astres()[n], reference[n])) << "entry " << n;
}

// The table against the one computed when its places, altitudes and azimuths took the C library's
// sine, cosine and arctangent and the planets' series the correctly rounded ones, whose last bits
// the program's own differ from now and then: each place within 1e-15 rad on the sky (a right
// ascension's last unit in hours is 9.3e-16 rad), the hour angles within 1e-15 of a turn, the
// altitudes within 1e-12 degree and the azimuths, which near the meridian move a hundred times
// as much as the altitude that they are worked from, within 1e-9 degree.
TEST_F(TableDesAstres, WithinTheLastBitsOfTheTableBefore)
{
    constexpr double RADIANS_PAR_DEGRE = M_PI / 180;
    double instant = 0;
    std::size_t lignes = 0;
    for (const std::string& ligne : lignesDeDonnees("tests/ephemeris/donnees/tableAnterieure.txt")) {
        LectureNombres lire(ligne);
        const double jj = lire(), latitude = lire(), longitude = lire();
        const int n = int(lire());
        if (jj != instant) {
            calculerTousLesAstres(jj);
            calculerHauteursAzimuts({latitude, longitude});
            instant = jj;
        }
        SCOPED_TRACE("entry " + std::to_string(n) + " at JD " + texteNombre(jj));
        const Astre& a = astres()[n];
        const double ascensionDroite = lire(), declinaison = lire();
        const double surLeCiel = std::hypot((a.ascensionDroite - ascensionDroite) * 15 * std::cos(declinaison * RADIANS_PAR_DEGRE),
                                            a.declinaison - declinaison);
        EXPECT_LE(surLeCiel * RADIANS_PAR_DEGRE, 1e-15);
        EXPECT_NEAR(a.angleHoraire, lire(), 1e-15 * 360);
        EXPECT_NEAR(a.hauteur, lire(), 1e-12);
        EXPECT_NEAR(a.azimut, lire(), 1e-9);
        ++lignes;
    }
    EXPECT_EQ(lignes, 16u * 39);
}

// Body numbers can come from a list file: outside 0..219 they are refused.
TEST_F(TableDesAstres, NumbersOutsideTheTableAreRefused)
{
    calculerTousLesAstres(D);
    calculerHauteursAzimuts(TypePosition{10, 10});
    const std::vector<Astre> avant = copieTable();
    for (int n : {-1, 220, 32767, -32768}) {
        SCOPED_TRACE(n);
        calculerAstre(D2, n);
        calculerHauteurAzimut(TypePosition{50, 50}, n);
        EXPECT_EQ(astres().trouver(n), nullptr);
        EXPECT_TRUE(astres()[n].nom.isEmpty());
        EXPECT_EQ(astres()[n].declinaison, 0.0);
    }
    attendreInchangee(avant);
    EXPECT_EQ(jjDernierCalcul(), D);
    EXPECT_NE(astres().trouver(219), nullptr);
}

}  // namespace
