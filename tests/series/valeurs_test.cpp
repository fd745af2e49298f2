/*
 * Checks each table and slice against printed values and rates at a few times T, then sums tables
 * weighted by powers of T into coordinates. Every case goes through evaluerNoms, which calls the
 * named operations in order on one value and rate starting at (S0, dS0). The result is compared
 * with nombreTexte of the printed text, within uniteDernierChiffre of that same text. Valeur rows
 * feed a parameterized suite whose test names come from nomDuCas. Coordonnee rows go through
 * sommeParPuissances, which also derives the rate by the product rule.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "series/constantes.h"
#include "series/support/registre.h"
#include "support/nombres_texte.h"

// Values and rates of the tables, their slices and a few sums of them, as computed from the
// published tables with the phase reduced by whole turns of 2 × 3.1415926535 (floored). Each
// is checked to one unit of its last printed digit: another cosine may move that digit.

namespace {

// One row of the value tests: the names to run, the time T, and the value and rate printed for
// them.
struct Valeur {
    const char* noms;    // tables or slices, evaluated in this order on one value and rate
    double T;
    // Kept as text so that uniteDernierChiffre can read the tolerance from the printed digits; the
    // same text gives the expected number through nombreTexte.
    const char* S;
    const char* dS;
    double S0 = 0.0;     // what the value and the rate hold before the first call
    double dS0 = 0.0;
};

// Gtest finds this through argument-dependent lookup, so a failing row prints its names and T
// instead of the struct's bytes.
void PrintTo(const Valeur& v, std::ostream* os) { *os << v.noms << " at T = " << v.T; }

// "serieUranusX0b_Tm0_1": the operations, then T with "m" for a minus and "_" for the point.
std::string nomDuCas(const testing::TestParamInfo<Valeur>& info)
{
    // The test name starts with the names as written in the row; the loop below replaces their
    // blanks.
    std::string nom = info.param.noms;
    std::string t = texteNombre(info.param.T, 6);
    // Trailing zeros go, then a bare point: a text such as "-0.100000" becomes "-0.1", and
    // "0.000000" becomes "0".
    t.erase(t.find_last_not_of('0') + 1);
    if (t.back() == '.')
        t.pop_back();
    nom += "_T" + t;
    // Gtest accepts only letters, digits and underscores in parameter names, hence "_" for blanks
    // and points and "m" for a minus.
    for (char& c : nom)
        if (c == ' ' || c == '.')
            c = '_';
        else if (c == '-')
            c = 'm';
    // Rows started on bruit get a suffix. Every name in one instantiation must still be unique, or
    // gtest rejects the suite.
    if (info.param.S0 != 0.0)
        nom += "_surBruit";
    return nom;
}

// Holds no state: each test reads its row through GetParam.
class ValeursSeries : public testing::TestWithParam<Valeur> {};

// Value and rate are checked separately, and each message carries the printed text so a moved
// digit can be read against it.
TEST_P(ValeursSeries, ReproduitLaValeurEtLaVitesseImprimees)
{
    const Valeur& v = GetParam();
    // The names run in order from (S0, dS0). A row started on bruit passes only if its first slice
    // overwrites both the value and the rate rather than adding to them.
    const Somme somme = evaluerNoms(v.noms, v.T, v.S0, v.dS0);
    // The tolerance is one unit of the last printed digit: 1e-12 for "-0.177135458587", and 1e-7
    // for its rate "-6285.0863932".
    EXPECT_NEAR(somme.S, nombreTexte(v.S), uniteDernierChiffre(v.S)) << "value, printed " << v.S;
    EXPECT_NEAR(somme.dS, nombreTexte(v.dS), uniteDernierChiffre(v.dS)) << "rate, printed " << v.dS;
}

// Earth tables X0 to X5, Z0 to Z5 and Y1 to Y5, each at T = 0, 0.01 and -0.5, each run alone from
// zero.
const Valeur terre[] = {
    {"serieTerreX0", 0.0, "-0.177135458587", "-6285.0863932"},
    {"serieTerreX0", 0.01, "-0.176035498657", "-6281.860257"},
    {"serieTerreX0", -0.5, "-0.231597248865", "-6207.2190408"},
    {"serieTerreX1", 0.0, "0.00173742297136", "1.81241018764"},
    {"serieTerreX1", 0.01, "0.00173469668808", "1.82728390885"},
    {"serieTerreX1", -0.5, "0.00174376229894", "1.08922975031"},
    {"serieTerreX2", 0.0, "-3.90794484619e-5", "0.270450570837"},
    {"serieTerreX2", 0.01, "-3.94093134323e-5", "0.266191040659"},
    {"serieTerreX2", -0.5, "-3.64624909486e-5", "0.273764389449"},
    {"serieTerreX3", 0.0, "-2.57595371143e-6", "-0.00246541880453"},
    {"serieTerreX3", 0.01, "-2.57860298764e-6", "-0.00247779949402"},
    {"serieTerreX3", -0.5, "-2.5270274372e-6", "-0.00140885792653"},
    {"serieTerreX4", 0.0, "4.82884015843e-8", "-0.000214429132053"},
    {"serieTerreX4", 0.01, "5.39691812648e-8", "-0.000262796341185"},
    {"serieTerreX4", -0.5, "5.08423887692e-8", "-0.000249873042763"},
    {"serieTerreX5", 0.0, "1.88802165374e-9", "8.91743167445e-7"},
    {"serieTerreX5", 0.01, "2.12499168298e-9", "5.35018722003e-7"},
    {"serieTerreX5", -0.5, "1.21864632856e-9", "9.33947783144e-7"},
    {"serieTerreZ0", 0.0, "-3.90003182454e-6", "0.0411920430524"},
    {"serieTerreZ0", 0.01, "-1.01732882042e-7", "0.265219806194"},
    {"serieTerreZ0", -0.5, "-2.05036317301e-6", "-0.171626994806"},
    {"serieTerreZ1", 0.0, "-0.00215901484352", "3.89788756759"},
    {"serieTerreZ1", 0.01, "-0.00215971869269", "3.88404184481"},
    {"serieTerreZ1", -0.5, "-0.00212158177678", "4.67298837303"},
    {"serieTerreZ2", 0.0, "3.84494140877e-5", "0.545940783343"},
    {"serieTerreZ2", 0.01, "3.83477970701e-5", "0.547254994868"},
    {"serieTerreZ2", -0.5, "4.31773842092e-5", "0.530304390586"},
    {"serieTerreZ3", 0.0, "2.05144430307e-6", "-0.00972893279802"},
    {"serieTerreZ3", 0.01, "2.05292374628e-6", "-0.00968076741534"},
    {"serieTerreZ3", -0.5, "1.96327492003e-6", "-0.0105063419816"},
    {"serieTerreZ4", 0.0, "-2.4202107536e-8", "-0.000268917509616"},
    {"serieTerreZ4", 0.01, "-2.42168146326e-8", "-0.000273041190851"},
    {"serieTerreZ4", -0.5, "-2.65303012264e-8", "-0.000251963569709"},
    {"serieTerreZ5", 0.0, "-9.46690905719e-11", "6.59534265438e-6"},
    {"serieTerreZ5", 0.01, "-9.58177938266e-11", "6.5922805961e-6"},
    {"serieTerreZ5", -0.5, "-3.65834994102e-11", "6.73829698518e-6"},
    {"serieTerreY1", 0.0, "0.000788021524513", "6.47133313113"},
    {"serieTerreY1", 0.01, "0.000786045070432", "6.45192625509"},
    {"serieTerreY1", -0.5, "0.000843148340005", "6.59765011035"},
    {"serieTerreY2", 0.0, "2.83180031217e-5", "-0.026369309652"},
    {"serieTerreY2", 0.01, "2.84028784021e-5", "-0.0385936789456"},
    {"serieTerreY2", -0.5, "2.83569701035e-5", "-0.00205751876322"},
    {"serieTerreY3", 0.0, "-9.88917005394e-7", "-0.00904647126207"},
    {"serieTerreY3", 0.01, "-9.87670147106e-7", "-0.00905806101985"},
    {"serieTerreY3", -0.5, "-1.05378192012e-6", "-0.00893805473278"},
    {"serieTerreY4", 0.0, "-1.82065033759e-8", "9.11574292287e-5"},
    {"serieTerreY4", 0.01, "-1.67503108086e-8", "0.000107962954971"},
    {"serieTerreY4", -0.5, "-1.54099532333e-8", "8.72635101765e-5"},
    {"serieTerreY5", 0.0, "4.44028896831e-10", "7.01768466375e-6"},
    {"serieTerreY5", 0.01, "4.86343885701e-10", "8.48227680636e-6"},
    {"serieTerreY5", -0.5, "3.43583888439e-10", "3.05675889034e-6"},
};
// Each row becomes its own test, reported as
// Terre/ValeursSeries.ReproduitLaValeurEtLaVitesseImprimees/ followed by the name from nomDuCas,
// such as serieTerreX0_T0.
INSTANTIATE_TEST_SUITE_P(Terre, ValeursSeries, testing::ValuesIn(terre), nomDuCas);

// Garbage on entry: a first slice overwrites it, a later slice called alone adds to zero here.
constexpr double bruit = 123.456;

// Rows with two names check a sum: "serieSaturneX0d serieSaturneX0e" runs both slices on one value
// and rate and compares the total. Rows ending in bruit start the value and rate at 123.456, so
// their first slice must set them rather than add to them.
const Valeur planetes[] = {
    // Jupiter Y
    {"serieJupiterY0", 0.0, "2.938581008", "2353.385584"},
    {"serieJupiterY0", 0.1, "-0.9088142181", "-2593.076515"},
    {"serieJupiterY0", -0.1, "-4.45974789", "-1416.265177"},
    {"serieJupiterY1", 0.0, "-0.006325596098", "3.375163822"},
    {"serieJupiterY1", 0.1, "-0.03218124098", "5.737026512"},
    {"serieJupiterY1", -0.1, "-0.01484280725", "6.671205718"},
    {"serieJupiterY1", 1.0, "-0.03045746292", "-6.827028896"},
    // Saturn X
    {"serieSaturneX0d serieSaturneX0e", 0.0, "2.542496221e-07", "-0.0004303304048"},
    {"serieSaturneX0d serieSaturneX0e", 0.1, "-6.058285626e-08", "-0.0003918504985"},
    {"serieSaturneX0", 0.0, "6.406406857", "-1567.891011"},
    {"serieSaturneX0", 0.1, "-9.155564374", "540.6826272"},
    {"serieSaturneX0", -0.1, "-0.3621501847", "1926.933618"},
    {"serieSaturneX1", 0.0, "0.1086311603", "21.68296436"},
    {"serieSaturneX1", 0.1, "0.0326115314", "-10.43582854"},
    {"serieSaturneX1", -0.1, "0.07511853032", "7.360630187"},
    {"serieSaturneX1", 1.0, "0.07029406821", "13.86591645"},
    // Uranus X
    {"serieUranusX0", 0.0, "14.4318934159", "978.172838386"},
    {"serieUranusX0", 0.01, "20.0366758983", "100.012896517"},
    {"serieUranusX0", -0.1, "-6.48204286595", "1342.07204732"},
    {"serieUranusX1", 0.0, "0.00364349202242", "0.128581920691"},
    {"serieUranusX1", 0.01, "-0.00157385576500", "-1.01126573688"},
    {"serieUranusX1", -0.1, "-0.00962590371926", "0.645451422597"},
    {"serieUranusX0b", 0.0, "1.36348378085e-7", "-9.73159556476e-4"},
    {"serieUranusX0b", 0.01, "-4.32404394823e-6", "8.16324986421e-4"},
    {"serieUranusX0b", -0.1, "1.39725168312e-6", "9.31114679196e-4"},
    {"serieUranusX1a", 0.0, "0.00364353033492", "0.129220918148", bruit, bruit},
    {"serieUranusX1a", 0.01, "-0.00157399178141", "-1.01168626700", bruit, bruit},
    {"serieUranusX1a", -0.1, "-0.00962551662233", "0.644844362563", bruit, bruit},
    // Uranus Y
    {"serieUranusY0", 0.0, "-13.7343162527", "976.179337069"},
    {"serieUranusY0", 0.01, "-1.53303678258", "1367.3974113"},
    {"serieUranusY0", -0.1, "-17.8511057761", "-558.503259461"},
    {"serieUranusY0a", 0.0, "-13.7343119377", "976.180702404", bruit, bruit},
    {"serieUranusY0a", 0.01, "-1.53303741138", "1367.39901631", bruit, bruit},
    {"serieUranusY0a", -0.1, "-17.8511081210", "-558.503854309", bruit, bruit},
    {"serieUranusY0b", 0.0, "-2.27436243420e-6", "-2.14077709351e-4"},
    {"serieUranusY0b", 0.01, "7.82652207140e-7", "2.16798563316e-4"},
    {"serieUranusY0b", -0.1, "2.61425685084e-6", "6.59935471593e-4"},
    {"serieUranusY0c", 0.0, "-1.70808770868e-6", "9.04812190856e-4"},
    {"serieUranusY0c", 0.01, "-4.16604804204e-8", "1.10436743569e-4"},
    {"serieUranusY0c", -0.1, "-7.69716009938e-7", "-1.15577780200e-3"},
    {"serieUranusY0d", 0.0, "-1.72564166132e-7", "-2.26516795568e-3"},
    {"serieUranusY0d", 0.01, "5.03291349509e-8", "-1.37471475716e-3"},
    {"serieUranusY0d", -0.1, "3.16061391533e-7", "1.70504524968e-3"},
    {"serieUranusY0e", 0.0, "-1.60007796304e-7", "2.09098621211e-4"},
    {"serieUranusY0e", 0.01, "-1.62521916437e-7", "-5.57523447913e-4"},
    {"serieUranusY0e", -0.1, "1.84291035591e-7", "-6.14355059455e-4"},
    {"serieUranusY1", 0.0, "0.0205037217761", "1.07762291985"},
    {"serieUranusY1", 0.01, "0.0290434432533", "0.358378711295"},
    {"serieUranusY1", -0.1, "0.0158276420861", "-0.747654064157"},
    {"serieUranusY1a", 0.0, "0.0205039375619", "1.07717576112", bruit, bruit},
    {"serieUranusY1a", 0.01, "0.0290433778824", "0.359461866722", bruit, bruit},
    {"serieUranusY1a", -0.1, "0.0158279563540", "-0.748189786882", bruit, bruit},
    {"serieUranusY1b", 0.0, "-2.15785744440e-7", "4.47158727073e-4"},
    {"serieUranusY1b", 0.01, "6.53709332701e-8", "-1.08315542647e-3"},
    {"serieUranusY1b", -0.1, "-3.14267867469e-7", "5.35722725234e-4"},
    // Neptune X
    {"serieNeptuneX0", 0.0, "16.81211166", "942.0746625"},
    {"serieNeptuneX0", 0.1, "-29.05966038", "-318.5182951"},
    {"serieNeptuneX0", -0.1, "1.516458499", "-1149.031217"},
    {"serieNeptuneX1", 0.0, "-0.001249352631", "-0.03870698834"},
    {"serieNeptuneX1", 0.1, "-0.001008644308", "0.1344564261"},
    {"serieNeptuneX1", -0.1, "3.226333461e-5", "-0.0921528106"},
    {"serieNeptuneX0a", 0.0, "16.81211046", "942.0799598", bruit, bruit},
    {"serieNeptuneX0a", 0.1, "-29.05966017", "-318.5165441", bruit, bruit},
    {"serieNeptuneX0b", 0.0, "1.195680808e-6", "-0.005297244568"},
    {"serieNeptuneX0b", 0.1, "-2.056930788e-7", "-0.001750965312"},
    // Neptune Y
    {"serieNeptuneY0", 0.0, "-24.99166309", "649.0266154"},
    {"serieNeptuneY0", 0.1, "8.233933799", "-1098.710427"},
    {"serieNeptuneY0", -0.1, "29.82519375", "64.39357687"},
    {"serieNeptuneY1", 0.0, "-0.002968173911", "-0.07358154588"},
    {"serieNeptuneY1", 0.1, "-0.005887033102", "-0.05900105284"},
    {"serieNeptuneY1", -0.1, "-0.002603386982", "0.02594554557"},
    {"serieNeptuneY0a", 0.0, "-24.99166182", "649.0178012", bruit, bruit},
    {"serieNeptuneY0a", 0.1, "8.233933805", "-1098.711257", bruit, bruit},
    {"serieNeptuneY0b", 0.0, "-1.271540070e-6", "0.008814145353"},
    {"serieNeptuneY0b", 0.1, "-6.634545098e-9", "0.0008304085487"},
    // Neptune Z
    {"serieNeptuneZ0", 0.0, "0.1272190171", "-35.02974945"},
    {"serieNeptuneZ0", 0.1, "0.5000737463", "29.92150427"},
    {"serieNeptuneZ0", -0.1, "-0.6491481361", "25.11877441"},
    {"serieNeptuneZ1", 0.0, "-0.0007315765602", "-0.04855168647"},
    {"serieNeptuneZ1", 0.1, "0.001624946782", "0.01726171689"},
    {"serieNeptuneZ1", -0.1, "-8.168140189e-5", "0.06229128723"},
    {"serieNeptuneZ2", 0.0, "-4.097213699e-6", "-0.0004267607461"},
    {"serieNeptuneZ2", 0.1, "1.000687078e-5", "0.0003431038750"},
    {"serieNeptuneZ2", -0.1, "-5.278891075e-6", "0.0004586791827"},
    {"serieNeptuneZ3", 0.0, "-1.268646028e-6", "-2.212506666e-6", bruit, bruit},
    {"serieNeptuneZ3", 0.1, "1.034873516e-6", "-2.831478248e-5", bruit, bruit},
    {"serieNeptuneZ3", -0.1, "9.561636123e-7", "3.157666828e-5", bruit, bruit},
};
// The test body is the same as for Terre; the prefix keeps the two sets of names apart.
INSTANTIATE_TEST_SUITE_P(Planetes, ValeursSeries, testing::ValuesIn(planetes), nomDuCas);

// A coordinate as the sum over the powers k of T^k times table k, with its rate.
struct Coordonnee {
    const char* tables;  // one table per power, from T^0 up
    double T;
    const char* S;
};

// Evaluates each blank-separated name alone as table k and adds T^k times its result. With two
// tables at T = 0.01, S = s0 + 0.01 s1 and dS = ds0 + 0.01 ds1 + s1.
Somme sommeParPuissances(const std::string& tables, double T)
{
    double S = 0.0, dS = 0.0, puissance = 1.0;
    int k = 0;
    std::size_t debut = 0;
    while (debut < tables.size()) {
        std::size_t fin = tables.find(' ', debut);
        if (fin == std::string::npos)
            fin = tables.size();
        // Each word goes to evaluerNoms on its own, starting from zero, so the power weights only
        // that table's value and rate.
        const Somme table = evaluerNoms(tables.substr(debut, fin - debut), T);
        // d/dT (T^k s) = k T^(k-1) s + T^k ds
        dS += puissance * table.dS + (k > 0 ? k * std::pow(T, k - 1) * table.S : 0.0);
        S += puissance * table.S;
        // Raised after use, so puissance holds T^k while the k-th name is handled.
        puissance *= T;
        ++k;
        debut = fin + 1;
    }
    return {S, dS};
}

// Builds Earth's X, Z and Y coordinates from six tables each, at three times; only the value is
// compared.
TEST(CoordonneesSeries, SommeDesPuissances)
{
    const Coordonnee cas[] = {
        {"serieTerreX0 serieTerreX1 serieTerreX2 serieTerreX3 serieTerreX4 serieTerreX5", 0.0, "-0.177135458587"},
        {"serieTerreX0 serieTerreX1 serieTerreX2 serieTerreX3 serieTerreX4 serieTerreX5", 0.01, "-0.176018155634"},
        {"serieTerreX0 serieTerreX1 serieTerreX2 serieTerreX3 serieTerreX4 serieTerreX5", -0.5, "-0.23247792662"},
        {"serieTerreZ0 serieTerreZ1 serieTerreZ2 serieTerreZ3 serieTerreZ4 serieTerreZ5", 0.0, "-3.90003182454e-6"},
        {"serieTerreZ0 serieTerreZ1 serieTerreZ2 serieTerreZ3 serieTerreZ4 serieTerreZ5", 0.01, "-2.16950829765e-5"},
        {"serieTerreZ0 serieTerreZ1 serieTerreZ2 serieTerreZ3 serieTerreZ4 serieTerreZ5", -0.5, "0.00106928780491"},
        {"serieTerreY0 serieTerreY1 serieTerreY2 serieTerreY3 serieTerreY4 serieTerreY5", 0.0, "0.967241623682"},
        {"serieTerreY0 serieTerreY1 serieTerreY2 serieTerreY3 serieTerreY4 serieTerreY5", 0.01, "0.967420432458"},
        {"serieTerreY0 serieTerreY1 serieTerreY2 serieTerreY3 serieTerreY4 serieTerreY5", -0.5, "0.955197600786"},
    };
    for (const Coordonnee& c : cas) {
        // The cases share one test, so the trace names the tables and T of a failing case.
        SCOPED_TRACE(std::string(c.tables) + " at T = " + texteNombre(c.T));
        const Somme somme = sommeParPuissances(c.tables, c.T);
        // The tolerance comes from the printed digits: 1e-12 for "-0.177135458587", and 1e-16 for
        // "-2.16950829765e-5" (11 decimals, exponent -5).
        EXPECT_NEAR(somme.S, nombreTexte(c.S), uniteDernierChiffre(c.S));
    }
}

// Unlike SommeDesPuissances, checks the rate that sommeParPuissances derives by the product rule
// as well as the value.
TEST(CoordonneesSeries, UranusYEnKilometres)
{
    // Position in km and rate in km/s, from the T^0 and T^1 tables.
    const struct {
        double T;
        const char* km;
        const char* kms;
    } cas[] = {
        {0.0, "-2054624466.80", "4.62764651150"},
        {0.01, "-229295589.992", "6.48226170823"},
        {-0.1, "-2670724191.74", "-2.64713875143"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.T);
        // Here S = Y0 + T Y1 and dS = dY0 + Y1 + T dY1. At T = 0 this leaves Y0's value, and Y0's
        // rate plus Y1's value.
        const Somme somme = sommeParPuissances("serieUranusY0 serieUranusY1", c.T);
        // KM_PAR_UA scales both results, and the rate is also divided by SECONDES_PAR_MILLENAIRE.
        // The tolerances stay those of the printed text: 0.01 for "-2054624466.80" and 1e-11 for
        // "4.62764651150".
        EXPECT_NEAR(KM_PAR_UA * somme.S, nombreTexte(c.km), uniteDernierChiffre(c.km));
        EXPECT_NEAR(KM_PAR_UA * somme.dS / SECONDES_PAR_MILLENAIRE, nombreTexte(c.kms), uniteDernierChiffre(c.kms));
    }
}

} // namespace
