#include "fix/levercoucher.h"

#include "platform/dates.h"
#include "support/recherche_soleil.h"

#include <QDate>
#include <gtest/gtest.h>

#include <cmath>

namespace {

double dateValeur(int annee, int mois, int jour)
{
    return versDateValeur(QDateTime(QDate(annee, mois, jour), QTime(0, 0)));
}

struct Lieu
{
    const char* nom;
    int annee, mois, jour;
    double latitude, longitude;  // West positive
};

constexpr double HORIZON = -50.0 / 60.0;
constexpr double CREPUSCULE = -6.0;
constexpr double TOLERANCE_MINUTES = 0.5;

// The event has a time, the reference finds the same crossing near it, and
// the two agree; the event belongs to the local mean day of the date.
::testing::AssertionResult accord(const Recherche& reference, const Lieu& lieu, const Evenement& e, double cible,
                                  bool montant, double* pire)
{
    if (!e.heureTU)
        return ::testing::AssertionFailure() << "no time (reason " << int(e.raison) << ")";
    if (!std::isfinite(*e.heureTU))
        return ::testing::AssertionFailure() << "not finite";
    const std::optional<double> trouve = reference.passage(*e.heureTU, cible, montant);
    if (!trouve)
        return ::testing::AssertionFailure() << "the Sun crosses no " << cible << "° near " << *e.heureTU << " h UT";
    const double ecart = (*e.heureTU - *trouve) * 60.0;
    *pire = std::max(*pire, std::fabs(ecart));
    if (std::fabs(ecart) > TOLERANCE_MINUTES)
        return ::testing::AssertionFailure() << *e.heureTU << " h UT, reference " << *trouve << " h: off by " << ecart
                                             << " min";
    const double heureLocale = *e.heureTU - lieu.longitude / 15.0;
    if (heureLocale < 0 || heureLocale >= 24)
        return ::testing::AssertionFailure() << "local mean time " << heureLocale << " h: another day";
    return ::testing::AssertionSuccess();
}

} // namespace

// Below 60° of latitude every event agrees with a plain altitude search over
// the core's Sun within half a minute, on whatever UT day it falls.
TEST(LeverCoucher, AccordeAvecUneRechercheDeHauteur)
{
    const Lieu lieux[] = {
        {"mid-latitude summer", 2026, 6, 21, 48.38, 4.5},
        {"mid-latitude winter", 2026, 12, 21, 48.38, 4.5},
        {"southern winter", 2026, 6, 21, -33.9, -18.4},
        {"tropics", 2026, 3, 15, 14.6, 61.0},
        {"date line, West side", 2026, 1, 1, -17.0, 179.5},
        {"date line, East side", 2026, 1, 1, -17.0, -179.5},
        {"150 W: set on the next UT day", 2026, 9, 23, -17.5, 149.5},
        {"140 E: rise on the UT day before", 2026, 9, 23, 35.0, -140.0},
        {"59 N at the equinox", 2026, 3, 20, 59.0, -10.0},
        {"59 N, 150 W at the solstice", 2026, 6, 21, 59.0, 150.0},
        {"59 S, 100 W", 2026, 9, 22, -59.0, 100.0},
        {"59.9 N: dawn soon after midnight", 2026, 6, 21, 59.9, 0.0},
    };
    double pire = 0;
    for (const Lieu& l : lieux) {
        SCOPED_TRACE(l.nom);
        const double date = dateValeur(l.annee, l.mois, l.jour);
        const LeverCoucher r = calculerLeverCoucher(date, l.latitude, l.longitude);
        const Recherche reference(date, l.latitude, l.longitude);
        EXPECT_TRUE(accord(reference, l, r.lever, HORIZON, true, &pire)) << "rise";
        EXPECT_TRUE(accord(reference, l, r.coucher, HORIZON, false, &pire)) << "set";
        EXPECT_TRUE(accord(reference, l, r.debutAube, CREPUSCULE, true, &pire)) << "dawn";
        EXPECT_TRUE(accord(reference, l, r.finCrepuscule, CREPUSCULE, false, &pire)) << "dusk";
        // The azimuths of the Sun at the reference's rise and set, to the degree shown.
        for (const auto& [evenement, azimut, montant] :
             {std::tuple{r.lever, r.azimutLever, true}, std::tuple{r.coucher, r.azimutCoucher, false}}) {
            if (!evenement.heureTU)
                continue;
            const std::optional<double> t = reference.passage(*evenement.heureTU, HORIZON, montant);
            ASSERT_TRUE(t);
            EXPECT_NEAR(azimut, reference.azimut(*t), 0.5) << (montant ? "rise" : "set");
        }
    }
    ::testing::Test::RecordProperty("worstMinutes", std::to_string(pire));
}

// No time where the Sun never reaches the event's altitude on the day: the
// reason instead, checked against the Sun's lowest and highest altitude.
TEST(LeverCoucher, JourEtNuitPolaires)
{
    using S = SansHeure;
    struct Cas
    {
        Lieu lieu;
        std::optional<S> leverCoucher;  // nothing: times
        std::optional<S> crepuscule;
    };
    const Cas cas[] = {
        {{"polar day", 2026, 6, 21, 75.0, -20.0}, S::JourPolaire, S::JourPolaire},
        {{"southern polar day", 2026, 12, 21, -75.0, 60.0}, S::JourPolaire, S::JourPolaire},
        // The centre dips below the horizon but never to -50': no rise at 0027.
        {{"66 N at midsummer", 2026, 6, 21, 66.0, 0.0}, S::JourPolaire, S::JourPolaire},
        {{"65 N at midsummer", 2026, 6, 21, 65.0, 0.0}, std::nullopt, S::CrepusculeToutLaNuit},
        {{"polar night", 2026, 12, 21, 78.0, -15.0}, S::NuitPolaire, S::NuitPolaire},
        {{"southern polar night", 2026, 6, 21, -80.0, 0.0}, S::NuitPolaire, S::NuitPolaire},
        {{"polar night with twilight", 2026, 12, 21, 70.0, -20.0}, S::NuitPolaire, std::nullopt},
        // Only the upper limb shows: the centre never reaches 0°, yet it rises at -50'.
        {{"67 N at midwinter", 2026, 12, 21, 67.0, 0.0}, std::nullopt, std::nullopt},
        // Days lengthen or shorten faster than the Sun's right ascension grows:
        // the rise's (in spring) or the set's (in autumn) sidereal time falls
        // from one day to the next.
        {{"70 N in spring", 2026, 3, 20, 70.0, 0.0}, std::nullopt, std::nullopt},
        {{"70 S in September", 2026, 9, 23, -70.0, 0.0}, std::nullopt, std::nullopt},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.lieu.nom);
        const double date = dateValeur(c.lieu.annee, c.lieu.mois, c.lieu.jour);
        const LeverCoucher r = calculerLeverCoucher(date, c.lieu.latitude, c.lieu.longitude);
        const Recherche reference(date, c.lieu.latitude, c.lieu.longitude);
        // Plain copies: lambdas cannot capture structured bindings with every compiler.
        const auto extremes = reference.extremes();
        const double bas = extremes.first;
        const double haut = extremes.second;
        double pire = 0;
        const auto verifier = [&](const Evenement& e, std::optional<S> attendu, double cible, bool montant) {
            if (!attendu) {
                // Beyond 60° the allowance for 50' is coarse: only the crossing itself is checked.
                ASSERT_TRUE(e.heureTU);
                EXPECT_TRUE(reference.passage(*e.heureTU, cible, montant));
                return;
            }
            EXPECT_FALSE(e.heureTU);
            EXPECT_EQ(e.raison, *attendu);
            if (*attendu == S::NuitPolaire)
                EXPECT_LT(haut, cible);
            else
                EXPECT_GT(bas, *attendu == S::JourPolaire && cible == CREPUSCULE ? HORIZON : cible);
        };
        verifier(r.lever, c.leverCoucher, HORIZON, true);
        verifier(r.coucher, c.leverCoucher, HORIZON, false);
        verifier(r.debutAube, c.crepuscule, CREPUSCULE, true);
        verifier(r.finCrepuscule, c.crepuscule, CREPUSCULE, false);
        if (!c.crepuscule) {
            EXPECT_TRUE(accord(reference, c.lieu, r.debutAube, CREPUSCULE, true, &pire));
            EXPECT_TRUE(accord(reference, c.lieu, r.finCrepuscule, CREPUSCULE, false, &pire));
        }
    }
}

TEST(LeverCoucher, HeureFuseauArrondieAvecRetenue)
{
    const struct
    {
        const char* cas;
        double heureTU;
        qint16 fuseau;
        const char* lettre;
        const char* attendu;
    } cas[] = {
        {"a sunrise in zone Z", 6.7, 0, "Z", "0642 Z"},
        {"rounded down", 6 + 42.49 / 60, 0, "Z", "0642 Z"},
        {"rounded up", 6 + 42.51 / 60, 0, "Z", "0643 Z"},
        {"a fraction of a second before the hour", 6 + 59.999 / 60, 0, "Z", "0700 Z"},
        {"a fraction of a second before midnight", 23 + 59.999 / 60, 0, "Z", "0000 Z"},
        {"zone K", 20.0, -10, "K", "0600 K"},
        {"zone N, the zone day before", 0.5, 1, "N", "2330 N"},
        {"the UT day before", -8.5, 0, "Z", "1530 Z"},
        {"the UT day after", 30.25, 2, "O", "0415 O"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(texteHeureFuseau(c.heureTU, c.fuseau, QString::fromLatin1(c.lettre)), QString::fromLatin1(c.attendu))
            << c.cas;
}
