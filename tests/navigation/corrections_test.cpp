#include "navigation/corrections.h"

#include "ephemeris/astres.h"
#include "ephemeris/etats.h"
#include "ephemeris/jourjulien.h"
#include "platform/programme.h"
#include "support/services_doubles.h"
#include "support/test_paths.h"
#include "texts/langue.h"

#include <gtest/gtest.h>

#include <QDate>

#include <cmath>
#include <numbers>

namespace {

QList<QString> tableSextants()
{
    // Sextant 1 at 0°, 15°, ... 135°, then sextant 2.
    return {QStringLiteral("0"),  QStringLiteral("5"),  QStringLiteral("10"), QStringLiteral("4"),
            QStringLiteral("-2"), QStringLiteral("4.5"), QStringLiteral("8"), QStringLiteral("99"),
            QStringLiteral("99"), QStringLiteral("99"),
            QStringLiteral("0"),  QStringLiteral("0"),  QStringLiteral("20"), QStringLiteral("-20"),
            QStringLiteral("0"),  QStringLiteral("0"),  QStringLiteral("0"),  QStringLiteral("0"),
            QStringLiteral("0"),  QStringLiteral("0")};
}

}  // namespace

TEST(CalculerExcentricite, InterpolationDansLaTableDuSextant)
{
    MessagesScriptes messages;
    const struct
    {
        const char* degres;
        const char* minutes;
        bool sextant1;
        const char* attendu;
    } cas[] = {
        {"37", "30", true, "7"},     // halfway between 10 at 30° and 4 at 45°
        {"30", "0", true, "10"},     // on a reading
        {"90", "0", true, "8"},      // the 105° reading weighs nothing
        {"75", "0", true, "4"},      // "4.5" rounds to the even 4
        {"0", "0", true, "0"},
        {"58", "0", true, "-1"},     // 4 at 45°, -2 at 60°: -1.2
        {"37", "30", false, "0"},    // sextant 2: 20 at 30°, -20 at 45°
        {"33", "45", false, "10"},
        {"45", "59.9", true, "4"},   // 59.9 minutes is accepted
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.degres) + "°" + c.minutes);
        const std::optional<QString> e = calculerExcentricite(QString::fromUtf8(c.degres),
                                                              QString::fromUtf8(c.minutes), tableSextants(), c.sextant1);
        ASSERT_TRUE(e);
        EXPECT_EQ(*e, QString::fromUtf8(c.attendu));
    }
    EXPECT_TRUE(messages.affiches.empty());
}

TEST(CalculerExcentricite, LectureDUneCorrection)
{
    const struct
    {
        const char* texte;
        std::optional<double> valeur;
    } cas[] = {
        {" 12", 12},   {"-5", -5},      {"+5", 5},         {"12,9", 12.9},   {"12.9", 12.9},
        {"12.", 12},   {",5", 0.5},     {" -0,5 ", -0.5},  {"", {}},         {"  ", {}},
        {"x5", {}},    {"1e3", {}},     {"5x", {}},        {"12,9,1", {}},   {"-", {}},
        {"- 5", {}},   {"1 2", {}},     {",", {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(lireCorrection(QString::fromUtf8(c.texte)), c.valeur);
    }
    EXPECT_FALSE(lireCorrection(QString(400, u'9')));
}

// The list window computes with what the boxes show: "12,9" is 13, and an
// entry that cannot be read gives no eccentricity (the window says why) where
// the altitude needs it, and none of the others matter.
TEST(CalculerExcentricite, TableIllisible)
{
    MessagesScriptes messages;
    QList<QString> table = tableSextants();
    table[2] = QString();                  // 30°
    table[4] = QStringLiteral("12,9");     // 60°
    table[6] = QStringLiteral("x5");       // 90°
    const struct
    {
        const char* degres;
        const char* minutes;
        const char* attendu;
        const char* raison;
    } cas[] = {
        {"60", "0", "13", ""},
        {"50", "0", "7", ""},                                     // 4 at 45°, 13 at 60°
        {"45", "0", "4", ""},                                     // on a reading: 30° is not needed
        {"37", "30", nullptr, "Entrez la correction du Sextant 1 à 30°"},
        {"15", "1", nullptr, "Entrez la correction du Sextant 1 à 30°"},
        {"80", "0", nullptr, "La correction « x5 » du Sextant 1 à 90° n'est pas un nombre"},
        {"90", "0", nullptr, "La correction « x5 » du Sextant 1 à 90° n'est pas un nombre"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.degres) + "°" + c.minutes);
        QString raison;
        const std::optional<QString> e = calculerExcentricite(QString::fromUtf8(c.degres),
                                                              QString::fromUtf8(c.minutes), table, true, &raison);
        EXPECT_EQ(e, c.attendu ? std::optional(QString::fromUtf8(c.attendu)) : std::nullopt);
        EXPECT_EQ(raison, QString::fromUtf8(c.raison));
    }
    EXPECT_TRUE(messages.affiches.empty());

    // A table never entered (the first start) reads 0, as an unused sextant.
    QString raison;
    EXPECT_EQ(calculerExcentricite(QStringLiteral("37"), QStringLiteral("30"), QList<QString>(20), true, &raison),
              QStringLiteral("0"));
    EXPECT_TRUE(raison.isEmpty());
}

TEST(CalculerExcentricite, Refus)
{
    const struct
    {
        const char* degres;
        const char* minutes;
        const char* message;
    } cas[] = {
        {"20", "75", "Les minutes doivent êtres inférieures à 60"},
        {"20", "60.5", "Les minutes doivent êtres inférieures à 60"},
        // 60 minutes are no reading below 60, whatever the degree after.
        {"20", "60", "Les minutes doivent êtres inférieures à 60"},
        {"90", "30", "La hauteur doit être inférieure à 90°"},
        {"91", "0", "La hauteur doit être inférieure à 90°"},
    };
    for (const auto& c : cas) {
        MessagesScriptes messages;
        EXPECT_FALSE(calculerExcentricite(QString::fromUtf8(c.degres), QString::fromUtf8(c.minutes),
                                          tableSextants(), true));
        EXPECT_EQ(messages.textes(), QStringList{QString::fromUtf8(c.message)});
        ASSERT_EQ(messages.affiches.size(), 1u);
        EXPECT_EQ(messages.affiches[0].boutons, BoutonsMessage::Ok);
    }
}

// Expected values from an independent evaluation of the same corrections
// (1.77' × √height for the dip, cot(h + 7.31/(h + 4.4)) minutes for the
// refraction, h the altitude after the dip).
TEST(CorrigerHauteur, TableDesCorps)
{
    const struct
    {
        const char* nom;
        double hi, excentricite, collimation, elevation;
        int numero, limbe;
        double parallaxe, diametre, attendu;
    } cas[] = {
        {"etoile_sans_elevation", 45, 0, 0, 0, 50, 0, 0, 0, 44.983419200536},
        {"etoile_quatre_metres", 45, 0, 0, 4, 50, 0, 0, 0, 44.924385119706},
        {"etoile_parallaxe_ignoree", 45, 0, 0, 4, 50, 0, 30, 1800, 44.924385119706},
        {"excentricite_et_collimation", 45, 30, -12, 0, 50, 0, 0, 0, 44.988422085552},
        {"soleil_bord_inferieur", 30, 0, 0, 4, ASTRE_SOLEIL, 0, 8.794, 1951.4, 30.185455840458},
        {"soleil_bord_superieur", 30, 0, 0, 4, ASTRE_SOLEIL, 1, 8.794, 1951.4, 29.643400284903},
        {"lune_bord_inferieur", 30, 0, 0, 2.5, ASTRE_LUNE, 0, 3540, 1800, 31.026918480428},
        {"lune_bord_superieur", 30, 0, 0, 2.5, ASTRE_LUNE, 1, 3540, 1800, 30.526918480428},
        {"venus_parallaxe_en_hauteur", 20, 0, 0, 3, ASTRE_VENUS, 0, 30, 0, 19.911560945543},
        {"mars", 20, 0, 0, 3, ASTRE_MARS, 0, 10, 0, 19.906337245580},
        {"jupiter_sans_parallaxe", 20, 0, 0, 3, ASTRE_JUPITER, 0, 2, 40, 19.903725395598},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        CorrectionsHauteur h;
        h.hauteurInstrumentale = c.hi;
        h.excentricite = c.excentricite;
        h.collimation = c.collimation;
        h.elevation = c.elevation;
        h.numeroAstre = c.numero;
        h.limbe = c.limbe;
        h.parallaxe = c.parallaxe;
        h.diametre = c.diametre;
        const std::optional<double> hv = corrigerHauteur(h);
        ASSERT_TRUE(hv);
        EXPECT_NEAR(*hv, c.attendu, 1e-9);
    }
}

// Against the almanac's tables: a Sun lower-limb sight at 30° gets +14.6'
// (winter table), a 4 m height of eye -3.5' of dip.
TEST(CorrigerHauteur, OrdreDeGrandeurDeLAlmanach)
{
    CorrectionsHauteur h;
    h.hauteurInstrumentale = 30;
    h.elevation = 4;
    h.numeroAstre = ASTRE_SOLEIL;
    h.parallaxe = 8.8;
    h.diametre = 2 * 16.2 * 60;
    const std::optional<double> hv = corrigerHauteur(h);
    ASSERT_TRUE(hv);
    EXPECT_NEAR((*hv - 30) * 60, 14.6 - 3.5, 0.2);
}

// The refraction, in minutes, of the almanacs' formula high and low; and a low
// sight against the almanac's own table, where the cotangent alone took 1.6'
// too much at 5°.
TEST(CorrigerHauteur, RefractionPresDeLHorizon)
{
    for (const double h : {5.0, 10.0, 30.0, 80.0}) {
        SCOPED_TRACE(h);
        const double attendu = 1 / std::tan((h + 7.31 / (h + 4.4)) * std::numbers::pi / 180);
        EXPECT_NEAR(refractionMinutes(h), attendu, 1e-9);
    }
    // A star at 5°, no dip: the almanac's table corrects it by -9.9'.
    CorrectionsHauteur etoile;
    etoile.hauteurInstrumentale = 5;
    etoile.numeroAstre = 50;
    const std::optional<double> hv = corrigerHauteur(etoile);
    ASSERT_TRUE(hv);
    EXPECT_NEAR((*hv - 5) * 60, -9.9, 0.05);
}

// An altitude at or below the horizon after
// the dip, or a true altitude outside 0° to 90°, is refused.
TEST(CorrigerHauteur, HorsLimitesRefusee)
{
    const struct
    {
        const char* nom;
        double hi, collimation, elevation;
    } cas[] = {
        {"sous_l_horizon_apres_depression", 0.05, 0, 4},
        {"a_l_horizon", 0, 0, 0},
        {"trop_basse_apres_refraction", 0.05, 0, 0},
        {"au_dela_du_zenith", 90, 3600, 0},
        {"elevation_negative", 30, 0, -4},
    };
    for (const auto& c : cas) {
        CorrectionsHauteur h;
        h.hauteurInstrumentale = c.hi;
        h.collimation = c.collimation;
        h.elevation = c.elevation;
        h.numeroAstre = 50;
        EXPECT_FALSE(corrigerHauteur(h)) << c.nom;
    }
}

namespace {

EntreeHauteurVraie entree(const char* degres, const char* minutes, int numero, int limbe = 0)
{
    EntreeHauteurVraie e;
    e.hiDegres = QString::fromUtf8(degres);
    e.hiMinutes = QString::fromUtf8(minutes);
    e.excentricite = QStringLiteral("-0");
    e.collimation = QStringLiteral("-0");
    e.elevation = QStringLiteral("0");
    e.date = QStringLiteral("20/03/2026");
    e.heures = QStringLiteral("12");
    e.minutes = QStringLiteral("0");
    e.secondes = QStringLiteral("0");
    e.numeroAstre = numero;
    e.limbe = limbe;
    return e;
}

double enDegres(const HauteurVraie& h)
{
    return h.degres.toDouble() + h.minutes.toDouble() / 60;
}

}  // namespace

TEST(CalculerHauteurVraie, ChampsDeLaHauteurVraie)
{
    MessagesScriptes messages;
    // 44°59.505': shows 59.50, cut and never rounded up.
    const std::optional<HauteurVraie> etoile = calculerHauteurVraie(entree("45", "00.5", 50));
    ASSERT_TRUE(etoile);
    EXPECT_EQ(etoile->degres, QStringLiteral("44"));
    EXPECT_EQ(etoile->minutes, QStringLiteral("59.50"));

    // The Sun of the ephemeris: the two limbs differ by its diameter (about
    // 32' in March), each side of the centre by the parallax. The radii come
    // with the catalogue.
    reinitialiserAstres();
    definirDossierProgramme(builtProgramDir());
    chargerCatalogue();
    const std::optional<HauteurVraie> inferieur = calculerHauteurVraie(entree("45", "00.5", ASTRE_SOLEIL, 0));
    const std::optional<HauteurVraie> superieur = calculerHauteurVraie(entree("45", "00.5", ASTRE_SOLEIL, 1));
    ASSERT_TRUE(inferieur);
    ASSERT_TRUE(superieur);
    EXPECT_NEAR((enDegres(*inferieur) - enDegres(*superieur)) * 60, 32.2, 0.3);
    EXPECT_NEAR((enDegres(*inferieur) + enDegres(*superieur)) / 2 - enDegres(*etoile), 8.8 / 3600 * std::cos(0.785),
                0.0003);
    EXPECT_TRUE(messages.affiches.empty());
}

// Venus and Mars take their parallax in altitude, HP·cos h, as the Sun and the
// Moon do. HP from the bodies' distance to the Earth's centre, the geometric
// one of the series' heliocentric states: arcsin(6378.137 km / distance).
TEST(CalculerHauteurVraie, ParallaxeEnHauteurDeVenusEtDeMars)
{
    MessagesScriptes messages;
    reinitialiserAstres();
    definirDossierProgramme(builtProgramDir());
    chargerCatalogue();
    const double jj = jourJulien(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 15)) + 0.5);
    const VecteurEtat terre = etatTerre(jj);
    const struct
    {
        const char* nom;
        int numero;
        const char *degres, *minutes;
    } cas[] = {
        {"venus_basse", ASTRE_VENUS, "5", "00"},
        {"venus_haute", ASTRE_VENUS, "70", "05.5"},
        {"venus_pres_du_zenith", ASTRE_VENUS, "86", "00"},
        {"mars_haute", ASTRE_MARS, "65", "00"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const VecteurEtat corps = etatHeliocentrique(jj, c.numero);
        const double distance = std::hypot(corps.x - terre.x, corps.y - terre.y, corps.z - terre.z);
        const double hp = std::asin(6378.137 / distance) * 180 / std::numbers::pi;
        EntreeHauteurVraie e = entree(c.degres, c.minutes, c.numero);
        e.date = QStringLiteral("15/12/2026");
        const double hi = QString::fromLatin1(c.degres).toDouble() + QString::fromLatin1(c.minutes).toDouble() / 60;
        const double h3 = hi - 1 / std::tan((hi + 7.31 / (hi + 4.4)) * std::numbers::pi / 180) / 60;
        const std::optional<HauteurVraie> hv = calculerHauteurVraie(e);
        ASSERT_TRUE(hv);
        // The minutes are cut to hundredths, never rounded up.
        const double ecart = (enDegres(*hv) - (h3 + hp * std::cos(h3 * std::numbers::pi / 180))) * 60;
        EXPECT_LE(ecart, 1e-6);
        EXPECT_GT(ecart, -0.01);
    }
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
}

// A signed whole number of seconds, blanks around it, is the index error.
TEST(CalculerHauteurVraie, CollimationEntiereSignee)
{
    MessagesScriptes messages;
    const std::optional<HauteurVraie> zero = calculerHauteurVraie(entree("45", "00", 50));
    ASSERT_TRUE(zero);
    const struct
    {
        const char* texte;
        double secondes;
    } cas[] = {{"-30", -30}, {"30", 30}, {"+12", 12}, {" -0", 0}, {"-300", -300}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        EntreeHauteurVraie e = entree("45", "00", 50);
        e.collimation = QString::fromLatin1(c.texte);
        const std::optional<HauteurVraie> hv = calculerHauteurVraie(e);
        ASSERT_TRUE(hv);
        // Minutes cut to hundredths (0.6") and the refraction's change with the altitude.
        EXPECT_NEAR((enDegres(*hv) - enDegres(*zero)) * 3600, c.secondes, 1.0);
    }
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
}

TEST(CalculerHauteurVraie, RefusAvecMessage)
{
    const QString horsLimites = messageHauteurHorsLimites();
    EntreeHauteurVraie dateFausse = entree("45", "00", 50);
    dateFausse.date = QStringLiteral("pas une date");
    EntreeHauteurVraie horizonEtDateFausse = entree("0", "00", 50);
    horizonEtDateFausse.date = dateFausse.date;
    EntreeHauteurVraie yeuxHauts = entree("0", "20", 50);
    yeuxHauts.elevation = QStringLiteral("30");
    // Never taken as 0 m: the dip would silently drop (3' at 3 m).
    EntreeHauteurVraie sansOeil = entree("45", "00", 50);
    sansOeil.elevation = QStringLiteral(" ");
    // The time is checked as the list checks it, for every body: the Sun's
    // and the Moon's parallax are taken at it.
    const auto aLHeure = [](const char* champ, const char* valeur) {
        EntreeHauteurVraie e = entree("45", "00", ASTRE_LUNE);
        TexteChamp& texte = QByteArray(champ) == "heures"    ? e.heures
                            : QByteArray(champ) == "minutes" ? e.minutes
                                                             : e.secondes;
        texte = QString::fromLatin1(valeur);
        return e;
    };
    const QString heureRefusee = QStringLiteral(" n'est pas une date.\rUne date est de format jj/mm/aaaa");
    // Left empty when the table has no value: no 0" either.
    EntreeHauteurVraie sansExcentricite = entree("45", "00", 50);
    sansExcentricite.excentricite = QString();
    EntreeHauteurVraie sansCollimation = entree("45", "00", 50);
    sansCollimation.collimation = QStringLiteral(" ");
    // The box lets "-" and "/" in anywhere: none of these may read as its leading number.
    const auto collimation = [](const char* texte) {
        EntreeHauteurVraie e = entree("45", "00", 50);
        e.collimation = QString::fromLatin1(texte);
        return e;
    };
    const auto collimationRefusee = [](const char* texte) {
        return QStringLiteral("La collimation « ") + QString::fromLatin1(texte)
               + QStringLiteral(" » n'est pas un nombre entier de secondes");
    };
    // Emptied by "Modifier une mesure", the sextant reading is asked for, not read as 0°.
    EntreeHauteurVraie sansDegres = entree("", "14.5", 50);
    EntreeHauteurVraie sansMinutes = entree("45", " ", 50);
    const struct
    {
        const char* nom;
        EntreeHauteurVraie entree;
        QString message;
    } cas[] = {
        {"date_fausse", dateFausse, heureRefusee},
        {"horizon_avant_la_date", horizonEtDateFausse, horsLimites},
        {"depression_sous_l_horizon", yeuxHauts, horsLimites},
        {"refraction_sous_l_horizon", entree("0", "03", 50), horsLimites},
        {"soleil_au_dela_du_zenith", entree("90", "00", ASTRE_SOLEIL, 0), horsLimites},
        {"oeil_vide", sansOeil,
         QStringLiteral("Entrez l'élévation de l'oeil (0 pour un oeil au niveau de la mer).")},
        {"minutes_de_hi_a_60", entree("44", "60", 50), QStringLiteral("Les minutes doivent êtres inférieures à 60")},
        {"minutes_vides", aLHeure("minutes", ""), QStringLiteral("Entrez les minutes de l'heure.")},
        {"heure_vide", aLHeure("heures", " "), QStringLiteral("Entrez l'heure.")},
        {"minutes_a_60", aLHeure("minutes", "60"), heureRefusee},
        {"secondes_a_60", aLHeure("secondes", "60"), heureRefusee},
        {"heure_24", aLHeure("heures", "24"), heureRefusee},
        {"excentricite_vide", sansExcentricite, QStringLiteral("Entrez l'excentricité.")},
        {"collimation_vide", sansCollimation, QStringLiteral("Entrez la collimation.")},
        {"collimation_double_signe", collimation("--30"), collimationRefusee("--30")},
        {"collimation_barre", collimation("3/0"), collimationRefusee("3/0")},
        {"collimation_signe_final", collimation("30-"), collimationRefusee("30-")},
        {"collimation_signe_au_milieu", collimation("-3-0"), collimationRefusee("-3-0")},
        {"collimation_signe_seul", collimation("-"), collimationRefusee("-")},
        {"collimation_decimale", collimation("1.5"), collimationRefusee("1.5")},
        {"hi_degres_vides", sansDegres, QStringLiteral("Entrez les degrés de la hauteur instrumentale.")},
        {"hi_minutes_vides", sansMinutes, QStringLiteral("Entrez les minutes de la hauteur instrumentale.")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        MessagesScriptes messages;
        EXPECT_FALSE(calculerHauteurVraie(c.entree));
        ASSERT_EQ(messages.affiches.size(), 1u);
        if (c.message == heureRefusee)
            EXPECT_TRUE(messages.affiches[0].texte.endsWith(c.message)) << messages.affiches[0].texte.toStdString();
        else
            EXPECT_EQ(messages.textes(), QStringList{c.message});
    }
}
