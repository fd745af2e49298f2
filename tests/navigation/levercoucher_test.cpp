#include "navigation/levercoucher.h"

#include "platform/dates.h"
#include "support/nombres_texte.h"
#include "support/recherche_soleil.h"
#include "support/sanitiseurs.h"

#include <QDate>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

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

// At named places every event agrees with a plain altitude search over the
// core's Sun within half a minute, on whatever UT day it falls, and the
// azimuths of the rise and the set within 0.2°.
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
        {"64 S: dawn in the southern winter", 2026, 6, 12, -64.0, 45.0},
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
        // The sweep's sampled search finds the same crossings.
        const SoleilEchantillonne echantillons(date);
        const PassagesDuJour horizon = HauteursDuJour(echantillons, l.latitude, l.longitude).passages(HORIZON);
        ASSERT_EQ(horizon.montants.size(), 1u);
        ASSERT_EQ(horizon.descendants.size(), 1u);
        const std::optional<double> lever = reference.passage(horizon.montants.front(), HORIZON, true);
        const std::optional<double> coucher = reference.passage(horizon.descendants.front(), HORIZON, false);
        ASSERT_TRUE(lever && coucher);
        EXPECT_NEAR(horizon.montants.front(), *lever, 0.01 / 60);
        EXPECT_NEAR(horizon.descendants.front(), *coucher, 0.01 / 60);
        // The azimuths of the Sun at the reference's rise and set.
        for (const auto& [evenement, azimut, montant] :
             {std::tuple{r.lever, r.azimutLever, true}, std::tuple{r.coucher, r.azimutCoucher, false}}) {
            if (!evenement.heureTU)
                continue;
            const std::optional<double> t = reference.passage(*evenement.heureTU, HORIZON, montant);
            ASSERT_TRUE(t);
            EXPECT_NEAR(azimut, reference.azimut(*t), 0.2) << (montant ? "rise" : "set");
        }
    }
    ::testing::Test::RecordProperty("worstMinutes", texteNombre(pire));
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
        // The Sun crosses the horizon at a grazing angle: a rise at 0147, not 0157.
        {{"65 30 N at midsummer", 2026, 6, 21, 65.5, 0.0}, std::nullopt, S::CrepusculeToutLaNuit},
        {{"66 N, 90 W, nine days after midsummer", 2026, 6, 30, 66.0, 90.0}, std::nullopt, S::CrepusculeToutLaNuit},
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
                EXPECT_TRUE(accord(reference, c.lieu, e, cible, montant, &pire));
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
    }
}

namespace {

// The worst figures of one latitude over a sweep.
struct Pires
{
    double minutes = 0;
    double azimut = 0;
    int manques = 0;   // events the reference finds and the computation misses
    int inventes = 0;  // and the other way round
};

// Below this distance of a culmination from an event's altitude the Sun only
// grazes it: whether it crosses is then decided by less than an arcsecond.
constexpr double EFFLEUREMENT = 1e-4;

} // namespace

// The sweep's days in four parts, each of every fourth day from its own, so
// that each part meets every season and they run side by side.
constexpr int PARTIES_BALAYAGE = 4;

class Balayage : public ::testing::TestWithParam<int>
{
};

INSTANTIATE_TEST_SUITE_P(LeverCoucher, Balayage, ::testing::Range(0, PARTIES_BALAYAGE));

// Every few days of a year, at latitudes up to the polar circles and beyond
// and at longitudes up to the date line, each event agrees with a search of
// the Sun's altitude: its time within half a minute, the azimuth of a rise or
// a set within 0.2° (on the horizon's scale: near a pole every direction is
// North), no event missing or invented away from a grazing day, and an event
// without a time gives the reason the altitudes show. Under the sanitizers,
// which run it several times slower, one place of each day in four, taken on
// a diagonal so that every day still meets every latitude.
TEST_P(Balayage, JusquAuxCerclesPolaires)
{
    const double latitudes[] = {-89.75, -89, -85, -80, -75, -70, -66, -65, -64, -63, -62, -60, -58, -55,
                                -50,    -45, -40, -30, -20, -10, 0,   10,  20,  30,  40,  45,  50,  55,
                                58,     60,  62,  63,  64,  65,  66,  70,  75,  80,  85,  89,  89.75};
    const double longitudes[] = {-179.9, -135.0, -90.0, -45.0, 0.0, 45.0, 90.0, 135.0, 179.9};  // West positive
    const int pasJours = 5;
    const double premierJour = dateValeur(2026, 1, 1);
    const int echantillon = sousSanitiseurs ? 4 : 1;

    std::map<double, Pires> pires;
    std::map<SansHeure, int> raisons;
    int evenements = 0;
    int echecs = 0;
    const auto echec = [&]() -> bool { return ++echecs <= 20; };  // the first ones tell enough

    for (int jour = GetParam() * pasJours, rang = 0; jour < 365; jour += PARTIES_BALAYAGE * pasJours, ++rang) {
        const double date = premierJour + jour;
        const SoleilEchantillonne echantillons(date);
        const SoleilDuJour soleil = soleilDuJour(date);
        for (int iLongitude = 0; iLongitude < int(std::size(longitudes)); ++iLongitude) {
            for (int iLatitude = 0; iLatitude < int(std::size(latitudes)); ++iLatitude) {
                if ((rang + iLongitude + iLatitude) % echantillon != 0)
                    continue;
                const double longitude = longitudes[iLongitude];
                const double latitude = latitudes[iLatitude];
                const LeverCoucher r = calculerLeverCoucher(soleil, latitude, longitude);
                const HauteursDuJour jourLocal(echantillons, latitude, longitude);
                const PassagesDuJour horizon = jourLocal.passages(HORIZON);
                const PassagesDuJour crepuscule = jourLocal.passages(CREPUSCULE);
                // The Sun stays above the horizon's 50' all day.
                const bool jamaisCouche = horizon.dessusAuDebut && horizon.descendants.empty();
                Pires& pire = pires[latitude];

                const struct
                {
                    const char* nom;
                    const Evenement& evenement;
                    const PassagesDuJour& passages;
                    bool montant;
                    const double* azimut;
                } cas[] = {
                    {"rise", r.lever, horizon, true, &r.azimutLever},
                    {"set", r.coucher, horizon, false, &r.azimutCoucher},
                    {"dawn", r.debutAube, crepuscule, true, nullptr},
                    {"dusk", r.finCrepuscule, crepuscule, false, nullptr},
                };
                for (const auto& c : cas) {
                    const auto ou = [&] {
                        return ::testing::Message() << c.nom << " at " << latitude << ", " << longitude << " W, day "
                                                    << jour + 1 << " of 2026: ";
                    };
                    // The morning's first crossing, the evening's last.
                    const std::vector<double>& liste = c.montant ? c.passages.montants : c.passages.descendants;
                    const std::optional<double> attendu =
                        liste.empty() ? std::nullopt : std::optional(c.montant ? liste.front() : liste.back());
                    // Within two seconds of midnight the day it belongs to is as uncertain.
                    const auto pres = [&](double t) {
                        return t - jourLocal.debut() < 2.0 / 3600 || jourLocal.fin() - t < 2.0 / 3600;
                    };
                    const bool incertain = c.passages.ecartCulmination < EFFLEUREMENT
                                           || (attendu && pres(*attendu))
                                           || (c.evenement.heureTU && pres(*c.evenement.heureTU));
                    if (c.evenement.heureTU && attendu) {
                        ++evenements;
                        ASSERT_TRUE(std::isfinite(*c.evenement.heureTU)) << ou();
                        const double ecart = std::fabs(*c.evenement.heureTU - *attendu) * 60.0;
                        pire.minutes = std::max(pire.minutes, ecart);
                        if (ecart > TOLERANCE_MINUTES && !incertain && echec())
                            ADD_FAILURE() << ou() << *c.evenement.heureTU << " h UT for " << *attendu << " h, " << ecart
                                          << " min off";
                        if (c.azimut) {
                            const double ecartAzimut =
                                std::fabs(std::remainder(*c.azimut - jourLocal.azimut(*attendu), 360.0))
                                * std::cos(latitude * 3.141592653589793 / 180);
                            pire.azimut = std::max(pire.azimut, ecartAzimut);
                            if (ecartAzimut > 0.2 && !incertain && echec())
                                ADD_FAILURE() << ou() << "azimuth " << *c.azimut << ", " << ecartAzimut << "° off";
                        }
                    } else if (attendu) {
                        ++pire.manques;
                        if (!incertain && echec())
                            ADD_FAILURE() << ou() << "missing, the Sun crosses at " << *attendu << " h UT";
                    } else if (c.evenement.heureTU) {
                        ++pire.inventes;
                        if (!incertain && echec())
                            ADD_FAILURE() << ou() << "invented at " << *c.evenement.heureTU << " h UT";
                    } else if (!incertain) {
                        const bool dessus = c.montant ? c.passages.dessusAuDebut : c.passages.dessusALaFin;
                        SansHeure raison = dessus ? SansHeure::JourPolaire : SansHeure::NuitPolaire;
                        if (dessus && !c.azimut && !jamaisCouche)
                            raison = SansHeure::CrepusculeToutLaNuit;
                        ++raisons[raison];
                        if (c.evenement.raison != raison && echec())
                            ADD_FAILURE() << ou() << "reason " << int(c.evenement.raison) << " for " << int(raison);
                    }
                }
            }
        }
    }
    EXPECT_LE(echecs, 0) << "failures in all";
    // Most places see most events, and the sample still meets every latitude
    // and every reason for an event without a time.
    EXPECT_GT(evenements, 50000 / PARTIES_BALAYAGE / echantillon);
    EXPECT_EQ(pires.size(), std::size(latitudes));
    for (const SansHeure raison : {SansHeure::JourPolaire, SansHeure::NuitPolaire, SansHeure::CrepusculeToutLaNuit})
        EXPECT_GT(raisons[raison], 0) << "reason " << int(raison);

    std::ostringstream bilan;
    for (const auto& [latitude, p] : pires)
        bilan << latitude << ": " << p.minutes << " min, " << p.azimut << " deg, " << p.manques << " missing, "
              << p.inventes << " invented; ";
    ::testing::Test::RecordProperty("worstPerLatitude", bilan.str());
}

// A Sun that reaches 6° below the horizon only for a few seconds around its
// culmination, which the declination's drift moves off the meridian: the
// twilight is there, as the altitude search finds it.
TEST(LeverCoucher, CrepusculeQuiEffleure)
{
    const Lieu lieux[] = {
        {"74 45 N in January", 2026, 1, 14, 74.75, 0.0},
        {"77 15 N in April", 2026, 4, 7, 77.25, 0.0},
        {"89 15 N in October", 2026, 10, 10, 89.25, 0.0},
    };
    for (const Lieu& l : lieux) {
        SCOPED_TRACE(l.nom);
        const double date = dateValeur(l.annee, l.mois, l.jour);
        const SoleilEchantillonne echantillons(date);
        const PassagesDuJour reference = HauteursDuJour(echantillons, l.latitude, l.longitude).passages(CREPUSCULE);
        ASSERT_EQ(reference.montants.size(), 1u);
        ASSERT_EQ(reference.descendants.size(), 1u);
        EXPECT_LT(reference.ecartCulmination, 3e-4);
        const LeverCoucher r = calculerLeverCoucher(date, l.latitude, l.longitude);
        ASSERT_TRUE(r.debutAube.heureTU);
        ASSERT_TRUE(r.finCrepuscule.heureTU);
        EXPECT_NEAR(*r.debutAube.heureTU, reference.montants.front(), TOLERANCE_MINUTES / 60);
        EXPECT_NEAR(*r.finCrepuscule.heureTU, reference.descendants.front(), TOLERANCE_MINUTES / 60);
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
