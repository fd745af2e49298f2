#include "navigation/lissage.h"

#include "platform/dates.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <cmath>

namespace {

const QDate jourMesures(2026, 3, 4);

// A row as the window writes it: zone time, zone, sextant degrees and minutes.
LigneLissage ligne(int h, int mn, int s, double degres, double minutes, int fuseau = 0, QDate date = jourMesures)
{
    return ecrireLigneLissage(versDateValeur(QDateTime(date, QTime(0, 0))), h, mn, s, fuseau, degres, minutes);
}

// Rows on the exact line 42°10.00' + pente minutes per 20 s from 09:15:00, at
// the given steps (step k is 09:15:00 + 20 k s); the row order is the list's.
QList<LigneLissage> surLaDroite(const QList<int>& pas, double penteMinutes)
{
    QList<LigneLissage> lignes;
    for (const int k : pas) {
        const int secondes = 9 * 3600 + 15 * 60 + 20 * k;
        lignes.append(ligne(secondes / 3600, secondes / 60 % 60, secondes % 60, 42, 10 + penteMinutes * k));
    }
    return lignes;
}

} // namespace

TEST(Lissage, CellulesEtRelecture)
{
    const LigneLissage l = ligne(9, 5, 7, 45, 10.25, -5, QDate(2002, 1, 2));
    EXPECT_EQ(l.date, QStringLiteral("02/01/2002"));
    EXPECT_EQ(l.heure, QStringLiteral("09:05:07  -05"));
    EXPECT_EQ(l.hauteur, QStringLiteral("45°10,25"));
    const std::optional<MesureLissage> m = lireMesureLissage(l);
    ASSERT_TRUE(m);
    // UT = zone time + zone: 04:05:07 on the day after the origin.
    EXPECT_NEAR(m->t, 1 + (4 + 5 / 60.0 + 7 / 3600.0) / 24, 1e-12);
    EXPECT_NEAR(m->h, 45 + 10.25 / 60, 1e-12);
    // Minutes that round to 60 carry: the cells are read back by position.
    EXPECT_EQ(ligne(9, 0, 0, 44, 59.999).hauteur, QStringLiteral("45°00,00"));
    EXPECT_FALSE(lireMesureLissage({QStringLiteral("pas une date"), l.heure, l.hauteur}));
}

// The smoothed altitude of rows lying on a line is the first row's, to the last
// digit shown: the sums run on times from the first row, not on day counts
// since 2002, which lost tens of minutes of arc.
TEST(Lissage, DroiteExacte)
{
    struct Cas
    {
        const char* nom;
        QList<int> pas;
        double pente;  // minutes of arc per 20 s
        const char* attendu;
    };
    const Cas cas[] = {
        {"deux mesures", {0, 1}, 3, "42°10,00"},
        {"montante", {0, 1, 2, 3, 4}, 3, "42°10,00"},
        {"descendante", {0, 1, 2, 3, 4, 5, 6}, -1.25, "42°10,00"},
        {"premiere au milieu du temps", {3, 0, 1, 2, 4, 5, 6}, 2, "42°16,00"},
        {"dix-neuf mesures", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, 0.75, "42°10,00"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const ResultatLissage r = calculerLissage(surLaDroite(c.pas, c.pente), 1);
        EXPECT_FALSE(r.impossible);
        EXPECT_EQ(r.hauteurLissee, QString::fromUtf8(c.attendu));
        ASSERT_TRUE(r.hauteur);
        EXPECT_NEAR(*r.hauteur * 60, 42 * 60 + 10 + c.pente * c.pas.front(), 1e-7);
    }
}

// Across midnight and with a row typed in another zone, the UT counts.
TEST(Lissage, MinuitEtFuseaux)
{
    const QList<LigneLissage> lignes = {
        ligne(23, 59, 40, 30, 0.00, 0, QDate(2026, 3, 4)),
        ligne(0, 0, 0, 30, 1.00, 0, QDate(2026, 3, 5)),
        // 01:00:20 in zone A (-1) is 00:00:20 UT.
        ligne(1, 0, 20, 30, 2.00, -1, QDate(2026, 3, 5)),
    };
    const ResultatLissage r = calculerLissage(lignes, 1);
    EXPECT_EQ(r.hauteurLissee, QStringLiteral("30°00,00"));
    EXPECT_EQ(r.hPremiere, lignes[0].heure);
    EXPECT_EQ(r.hDerniere, lignes[2].heure);
}

TEST(Lissage, HauteursEgales)
{
    // Four equal altitudes of 42.25° came out at 41.6° from raw day counts.
    const QList<LigneLissage> lignes = {ligne(9, 0, 0, 42, 15), ligne(9, 0, 30, 42, 15), ligne(9, 1, 10, 42, 15),
                                        ligne(9, 2, 0, 42, 15)};
    const ResultatLissage r = calculerLissage(lignes, 2);
    EXPECT_EQ(r.hauteurLissee, QStringLiteral("42°15,00"));
    // Points and marker at mid-height, the line level.
    for (const QPointF& p : r.points)
        EXPECT_EQ(p.y(), 850);
    ASSERT_TRUE(r.lissee && r.droite);
    EXPECT_EQ(r.lissee->y(), 850);
    EXPECT_EQ(r.droite->y1(), 920);
    EXPECT_EQ(r.droite->y2(), 920);
}

TEST(Lissage, TempsEgauxImpossible)
{
    const QList<LigneLissage> lignes = {ligne(9, 0, 0, 42, 15), ligne(9, 0, 0, 42, 20), ligne(9, 0, 0, 42, 18)};
    const ResultatLissage r = calculerLissage(lignes, 2);
    EXPECT_TRUE(r.impossible);
    EXPECT_EQ(r.hauteurLissee, QStringLiteral("Impossible"));
    EXPECT_FALSE(r.hauteur);
    EXPECT_FALSE(r.droite);
    EXPECT_FALSE(r.lissee);
    // The points still show, in the middle of the time axis.
    ASSERT_EQ(r.points.size(), 3);
    for (const QPointF& p : r.points)
        EXPECT_EQ(p.x(), 1527.5);
    EXPECT_EQ(r.hiMax, lignes[1].hauteur);
    EXPECT_EQ(r.hiMin, lignes[0].hauteur);
    EXPECT_FALSE(ajusterDroite({{10.5, 20}, {10.5, 21}}));
}

// An outlier in the middle of a symmetric run leaves the slope and lifts the
// line by a fifth of its error at every time.
TEST(Lissage, ValeurAberrante)
{
    QList<LigneLissage> lignes = surLaDroite({0, 1, 2, 3, 4}, 3);
    lignes[2] = ligne(9, 15, 40, 42, 16 + 30);  // 30' above the line
    const ResultatLissage r = calculerLissage(lignes, 1);
    EXPECT_EQ(r.hauteurLissee, QStringLiteral("42°16,00"));
    ASSERT_TRUE(r.droite && r.lissee);
    // The outlier sits plainly off the line, the others close to it. The line
    // runs through the points' centres, 70 units right of and below their corners.
    const auto surDroite = [&](double gauche) {
        return r.droite->y1() - 70 + gauche * (r.droite->y2() - r.droite->y1()) / (3125 - 70);
    };
    EXPECT_GT(surDroite(r.points[2].x()) - r.points[2].y(), 500);
    EXPECT_LT(std::abs(surDroite(r.points[4].x()) - r.points[4].y()), 400);
}

// Where the plot puts the points, the marker, the circle and the line.
TEST(Lissage, Trace)
{
    const QList<LigneLissage> lignes = {ligne(9, 0, 0, 40, 10), ligne(9, 1, 0, 40, 20), ligne(9, 2, 0, 40, 30)};
    const ResultatLissage r = calculerLissage(lignes, 3);
    ASSERT_EQ(r.points.size(), 3);
    const QPointF attendus[] = {{0, 1780}, {1527.5, 930}, {3055, 80}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(r.points[i].x(), attendus[i].x(), 1e-6) << i;
        EXPECT_NEAR(r.points[i].y(), attendus[i].y(), 1e-6) << i;
    }
    EXPECT_EQ(r.selection, 3);
    ASSERT_TRUE(r.cercle && r.lissee && r.droite);
    EXPECT_NEAR(r.cercle->x(), 2995, 1e-6);
    EXPECT_NEAR(r.cercle->y(), 20, 1e-6);
    EXPECT_NEAR(r.lissee->x(), 0, 1e-9);
    EXPECT_NEAR(r.lissee->y(), 1780, 1e-6);
    EXPECT_NEAR(r.droite->y1(), 1850, 1e-6);
    EXPECT_NEAR(r.droite->y2(), 150, 1e-6);
    EXPECT_EQ(r.droite->x1(), 70);
    EXPECT_EQ(r.droite->x2(), 3125);
    EXPECT_EQ(r.hPremiere, lignes[0].heure);
    EXPECT_EQ(r.hDerniere, lignes[2].heure);
    EXPECT_EQ(r.dateLissee, lignes[0].date);
    EXPECT_EQ(r.heureLissee, lignes[0].heure);
    // A selection past the rows falls back to the last one.
    EXPECT_EQ(calculerLissage(lignes, 7).selection, 3);
}

TEST(Lissage, UneEtAucuneMesure)
{
    const LigneLissage seule = ligne(9, 0, 0, 40, 10.25);
    const ResultatLissage une = calculerLissage({seule}, 4);
    EXPECT_EQ(une.hauteurLissee, seule.hauteur);
    EXPECT_EQ(une.hiMin, seule.hauteur);
    EXPECT_EQ(une.hiMax, seule.hauteur);
    EXPECT_EQ(une.dateLissee, seule.date);
    EXPECT_EQ(une.hPremiere, seule.heure);
    EXPECT_TRUE(une.points.isEmpty());
    EXPECT_FALSE(une.droite);
    EXPECT_EQ(une.lissee, QPointF(1527.5, 850));
    EXPECT_EQ(une.cercle, QPointF(1467.5, 790));
    EXPECT_EQ(une.selection, 1);

    const ResultatLissage aucune = calculerLissage({}, 1);
    EXPECT_EQ(aucune.hauteurLissee, QStringLiteral("00°00,00"));
    EXPECT_EQ(aucune.hiMax, QStringLiteral("00°00,00"));
    EXPECT_EQ(aucune.heureLissee, QStringLiteral("00:00:00 00"));
    EXPECT_EQ(aucune.hDerniere, QStringLiteral("00:00:00 00"));
    EXPECT_EQ(aucune.dateLissee, QStringLiteral("00/00/00"));
    EXPECT_FALSE(aucune.lissee || aucune.cercle || aucune.droite);
    EXPECT_EQ(aucune.selection, 0);
}

TEST(Lissage, HauteurTransmissible)
{
    for (const char* bon : {"42°15,00", "00°00.00", "89°59,99"})
        EXPECT_TRUE(hauteurTransmissible(QString::fromUtf8(bon))) << bon;
    for (const char* mauvais : {"Impossible", "-00°30,00", "100°00,00", "", "4a°15,00"})
        EXPECT_FALSE(hauteurTransmissible(QString::fromUtf8(mauvais))) << mauvais;
}
