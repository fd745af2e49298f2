#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "series/constantes.h"
#include "series/lot.h"
#include "series/serie.h"
#include "series/tables.h"
#include "support/jeux_instructions.h"

// The sine and cosine of the evaluation: their accuracy over the phases that the tables meet,
// cases hard to round, and the same bytes from every instruction set.

namespace {

double uniteDernierRang(double v)
{
    int e;
    std::frexp(v == 0.0 ? 0x1p-1022 : v, &e);
    return std::ldexp(1.0, e - 53);
}

SV_SUR_CHAQUE_JEU(ParJeu);

// Reduced phases lie in [0, 6.283185307); a little either side is met after rounding.
std::vector<double> phasesAuHasard(std::size_t n, double bas = -0.01, double haut = 6.29)
{
    std::mt19937_64 generateur(87);
    std::uniform_real_distribution<double> loi(bas, haut);
    std::vector<double> phases(n);
    for (double& x : phases)
        x = loi(generateur);
    return phases;
}

// Against long double, which carries 11 more bits: half a unit in the last place and a hair,
// over the turn and the one below zero that the sky's negative angles take.
TEST_P(ParJeu, ArronditAuPlusPresSurLeTour)
{
    auto phases = phasesAuHasard(200000);
    const auto negatives = phasesAuHasard(100000, -6.29, -0.01);
    phases.insert(phases.end(), negatives.begin(), negatives.end());
    std::vector<double> s(phases.size()), c(phases.size());
    sinusCosinus(phases, s, c);
    double pireSinus = 0.0, pireCosinus = 0.0;
    for (std::size_t i = 0; i < phases.size(); ++i) {
        const long double x = phases[i];
        pireSinus = std::max(pireSinus, double(std::fabs((s[i] - std::sin(x)) / uniteDernierRang(s[i]))));
        pireCosinus = std::max(pireCosinus, double(std::fabs((c[i] - std::cos(x)) / uniteDernierRang(c[i]))));
    }
    EXPECT_LT(pireSinus, 0.501);
    EXPECT_LT(pireCosinus, 0.501);
}

// The quick sine and cosine of the quick evaluation, read through tables of one term of phase x,
// against long double: within 1.8 units in the last place of the value, but next to the zeros
// of each, where the value falls below 2^-38, within 1e-27: the table's value at the point
// nearest a zero is some 1e-11, rounded, and that rounding is all the error there. Sampled over
// the turn, and at every scale around the zeros that the quick ones meet (those at 0 and a
// whole turn take the exact ones).
TEST_P(ParJeu, RapidesDansLeursBornes)
{
    auto phases = phasesAuHasard(200000, 0.0, 2 * PI);
    for (double zero : {M_PI / 2, M_PI, 3 * M_PI / 2}) {
        for (int k = 2; k <= 60; ++k)
            for (double cote : {-1.0, 1.0})
                phases.push_back(zero + cote * std::ldexp(1.0, -k));
        for (double x = zero, y = zero, n = 0; n < 50; ++n) {
            phases.insert(phases.end(), {x, y});
            x = std::nextafter(x, 0.0);
            y = std::nextafter(y, 7.0);
        }
    }
    // The worst ones found: the point's rounded sine lies a binade above the result.
    phases.insert(phases.end(), {3.1569869510541211, 3.156952625283564, 3.1571427892141566});
    double pire = 0.0, pireAbsolu = 0.0;
    for (double x : phases) {
        const TermeSerie terme{1.0, x, 0.0, 1.0};
        double S = 0.0, dS = 0.0;
        evaluerSerieRapide({&terme, 1}, 0.0, S, dS);
        const long double exacts[] = {std::cos((long double)x), -std::sin((long double)x)};
        const double rapides[] = {S, dS};
        for (int i = 0; i < 2; ++i) {
            const double ecart = double(std::fabs(rapides[i] - exacts[i]));
            if (std::fabs(exacts[i]) >= 0x1p-38)
                pire = std::max(pire, ecart / uniteDernierRang(double(exacts[i])));
            else
                pireAbsolu = std::max(pireAbsolu, ecart);
        }
    }
    EXPECT_LT(pire, 1.8);
    EXPECT_GT(pire, 1.7);  // the samples reach the worst case
    EXPECT_LT(pireAbsolu, 1e-27);
}

// Every table, quick against correctly rounded: within two units in the last place of the sum of
// its amplitudes (of its rate coefficients for the rate).
TEST_P(ParJeu, EvaluationRapideADeuxUnitesPres)
{
    for (const TableSerie* table : tablesSeries()) {
        double echelle = std::abs(table->termeConstant), echelleTaux = 0.0;
        for (const TermeSerie& t : table->termes) {
            echelle += t.A;
            echelleTaux += std::abs(t.K);
        }
        for (double T : {0.0, 0.0262, -0.068, -0.31, 1.7}) {
            double S = table->termeConstant, dS = 0.0, SR = S, dSR = 0.0;
            evaluerSerie(table->termes, T, S, dS);
            evaluerSerieRapide(table->termes, T, SR, dSR);
            EXPECT_NEAR(SR, S, 0x1p-51 * echelle) << table->nom << " at T = " << T;
            EXPECT_NEAR(dSR, dS, 0x1p-51 * echelleTaux) << table->nom << " at T = " << T;
        }
    }
}

// Against long double: within one unit in the last place, over every size of argument.
TEST_P(ParJeu, ArcTangenteAUneUnitePres)
{
    std::mt19937_64 generateur(88);
    std::uniform_real_distribution<double> mantisse(-1.0, 1.0), exposant(-40.0, 40.0);
    std::vector<double> x(200000);
    for (double& v : x)
        v = mantisse(generateur) * std::exp2(exposant(generateur));
    // The ends of the intervals where the argument is brought near 0, 1/2, 1, 3/2 and infinity.
    for (double bord : {0.4375, 0.6875, 1.1875, 2.4375, 0x1p66})
        x.insert(x.end(), {bord, std::nextafter(bord, 0.0), -bord});
    std::vector<double> r(x.size());
    arcTangente(x, r);
    double pire = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i)
        pire = std::max(pire, double(std::fabs((r[i] - std::atan((long double)x[i])) / uniteDernierRang(r[i]))));
    EXPECT_LT(pire, 1.0);

    const double speciaux[] = {0.0, -0.0, HUGE_VAL, -HUGE_VAL, 1e300, NAN};
    double rs[6];
    arcTangente(speciaux, rs);
    EXPECT_TRUE(memesBits(rs[0], 0.0) && memesBits(rs[1], -0.0));
    EXPECT_EQ(rs[2], 0x1.921fb54442d18p0);
    EXPECT_EQ(rs[3], -0x1.921fb54442d18p0);
    EXPECT_EQ(rs[4], 0x1.921fb54442d18p0);
    EXPECT_TRUE(std::isnan(rs[5]));
}

// Phases the series never give: brought back by whole turns, a few units in the last place;
// far out, where a turn can no longer be counted, nothing.
TEST_P(ParJeu, HorsDuTourQuelquesUnites)
{
    auto phases = phasesAuHasard(20000, -1000.0, 1000.0);
    phases.insert(phases.end(), {-0.011, 6.291, 1e6, -3.9e6});
    std::vector<double> s(phases.size()), c(phases.size());
    sinusCosinus(phases, s, c);
    for (std::size_t i = 0; i < phases.size(); ++i) {
        const long double x = phases[i];
        // The turns taken off leave the phase within an ulp of |x| of its true value.
        const double tolerance = uniteDernierRang(phases[i]) + 2 * uniteDernierRang(1.0);
        EXPECT_NEAR(s[i], double(std::sin(x)), tolerance) << phases[i];
        EXPECT_NEAR(c[i], double(std::cos(x)), tolerance) << phases[i];
    }
    const double loin[] = {4.1e6, -1e300, HUGE_VAL, NAN};
    double sl[4], cl[4];
    sinusCosinus(loin, sl, cl);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(std::isnan(sl[i]) && std::isnan(cl[i])) << loin[i];
}

// Correctly rounded values (400-bit arithmetic): the ones closest to a tie that a search of 2e7
// phases found, quarter turns and their neighbours, the program's turn, the points of the
// table and the phases farthest from them. Within 1e-4 of an ulp of a tie either neighbour
// will do; everywhere else the rounding must be the right one.
TEST_P(ParJeu, CasDifficilesAArrondir)
{
    const struct {
        double x, sinus, cosinus;
        double procheDUnMilieu;  // how far the nearer of the two lies from a tie, in ulps
    } cas[] = {
        {0x1.e879ef3d8479cp-7, 0x1.e8754d9885d05p-7, 0x1.fff16fcd43f88p-1, 6.2e-07},
        {0x1.98829aa81a888p-8, 0x1.9881ed491cd24p-8, 0x1.fffd741ffababp-1, 2.8e-06},
        {0x1.53eb0198c199ap-7, 0x1.53e972112f3b8p-7, 0x1.fff8f2a32d251p-1, 6.7e-06},
        {0x1.d65b7fc738d4cp-8, 0x1.d65a7723f943ep-8, 0x1.fffc9fccd939ap-1, 8.5e-06},
        {0x1.5b1d8811d9266p-6, 0x1.5b16e24d0d3a3p-6, 0x1.ffe295b6f74bfp-1, 8.8e-06},
        {0x1.05192d6130a88p-6, 0x1.0516591e224b1p-6, 0x1.ffef5b5185621p-1, 1.5e-05},
        {0x1.078848e930709p-6, 0x1.078560345de1cp-6, 0x1.ffef0b830f2dap-1, 1.7e-05},
        {0x1.5fd3f63731d2fp-6, 0x1.5fcd0a30bd6dep-6, 0x1.ffe1c7dd50345p-1, 2.3e-05},
        {0x1.b57f7f34739c7p-10, 0x1.b57f71e519613p-10, 0x1.ffffd14538397p-1, 2.5e-05},
        {0x1.3ad3bea7878c1p-8, 0x1.3ad36f4c28f57p-8, 0x1.fffe7cd411f51p-1, 3.2e-05},
        {0x1.36f56d657dfc9p-6, 0x1.36f0a5f034c61p-6, 0x1.ffe864b96d33fp-1, 3.5e-05},
        {0x1.6985e2860ea14p-6, 0x1.697e5fefced1ep-6, 0x1.ffe017a6ea944p-1, 3.7e-05},
        {0x1.921fb54442d18p+0, 0x1.0000000000000p+0, 0x1.1a62633145c07p-54, 3.8e-01},  // 1.5707963267948966
        {0x1.921fb54442d17p+0, 0x1.0000000000000p+0, 0x1.469898cc51702p-52, 2.2e-01},  // 1.5707963267948963
        {0x1.921fb54442d19p+0, 0x1.0000000000000p+0, -0x1.72cece675d1fdp-53, 6.1e-02},  // 1.5707963267948968
        {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53, -0x1.0000000000000p+0, 3.8e-01},  // 3.1415926535897931
        {0x1.921fb54442d17p+1, 0x1.469898cc51702p-51, -0x1.0000000000000p+0, 2.2e-01},  // 3.1415926535897927
        {0x1.921fb54442d19p+1, -0x1.72cece675d1fdp-52, -0x1.0000000000000p+0, 6.1e-02},  // 3.1415926535897936
        {0x1.2d97c7f3321d2p+2, -0x1.0000000000000p+0, -0x1.a79394c9e8a0ap-53, 1.8e-01},  // 4.7123889803846897
        {0x1.2d97c7f3321d1p+2, -0x1.0000000000000p+0, -0x1.34f272993d141p-50, 2.1e-01},  // 4.7123889803846888
        {0x1.2d97c7f3321d3p+2, -0x1.0000000000000p+0, 0x1.961b1acd85d7dp-51, 7.9e-02},  // 4.7123889803846906
        {0x1.921fb54442d18p+2, -0x1.1a62633145c07p-52, 0x1.0000000000000p+0, 3.8e-01},  // 6.2831853071795862
        {0x1.921fb54442d17p+2, -0x1.469898cc51702p-50, 0x1.0000000000000p+0, 2.2e-01},  // 6.2831853071795853
        {0x1.921fb54442d19p+2, 0x1.72cece675d1fdp-51, 0x1.0000000000000p+0, 6.1e-02},  // 6.2831853071795871
        {0x0.0p+0, 0x0.0p+0, 0x1.0000000000000p+0, 5.0e-01},  // 0
        {0x0.0000000000001p-1022, 0x0.0000000000001p-1022, 0x1.0000000000000p+0, 5.0e-01},  // 4.9406564584124654e-324
        {0x1.56e1fc2f8f359p-997, 0x1.56e1fc2f8f359p-997, 0x1.0000000000000p+0, 5.0e-01},  // 1e-300
        {0x1.0000000000000p-30, 0x1.0000000000000p-30, 0x1.0000000000000p+0, 5.0e-01},  // 9.3132257461547852e-10
        {0x1.921fb54411744p+2, -0x1.8aea234c4c663p-33, 0x1.0000000000000p+0, 4.5e-02},  // 6.2831853070000001
        {0x1.921fb54411743p+2, -0x1.8aeaa34c4c663p-33, 0x1.0000000000000p+0, 4.5e-02},  // 6.2831853069999992
        {0x1.921fb54440001p-6, 0x1.92155f7a3396ap-6, 0x1.ffd886084cd16p-1, 8.4e-02},  // 0.024543692606130211
        {0x1.921fb5443ffffp-6, 0x1.92155f7a33968p-6, 0x1.ffd886084cd16p-1, 8.5e-02},  // 0.024543692606130204
        {0x1.d0f4a996ea001p-1, 0x1.93a22499243e8p-1, 0x1.3affa292079d3p-1, 1.5e-01},  // 0.90811662642681779
        {0x1.d0f4a996e9fffp-1, 0x1.93a22499243e7p-1, 0x1.3affa292079d5p-1, 4.1e-02},  // 0.90811662642681756
        {0x1.921fb54440001p+1, 0x1.68ba34c4c6629p-38, -0x1.0000000000000p+0, 2.2e-01},  // 3.141592653584667
        {0x1.921fb5443ffffp+1, 0x1.68ca34c4c6629p-38, -0x1.0000000000000p+0, 2.2e-01},  // 3.1415926535846661
        {0x1.3a28c59d52001p+2, -0x1.f6297cff793abp-1, 0x1.8f8b83c655475p-3, 2.0e-01},  // 4.9087385212260424
        {0x1.3a28c59d51fffp+2, -0x1.f6297cff793aep-1, 0x1.8f8b83c655436p-3, 3.3e-01},  // 4.9087385212260406
        {0x1.921fb54440001p+2, -0x1.68ba34c4c6629p-37, 0x1.0000000000000p+0, 2.2e-01},  // 6.283185307169334
        {0x1.921fb5443ffffp+2, -0x1.68ca34c4c6629p-37, 0x1.0000000000000p+0, 2.2e-01},  // 6.2831853071693322
        {0x1.921fb54440000p-7, 0x1.921d1fcde9a6dp-7, 0x1.fff62169b92dep-1, 5.5e-02},  // 0.012271846303065104
        {0x1.8efb75d9b7800p+0, 0x1.fff62169b91c2p-1, 0x1.921d1fcf52621p-7, 2.8e-01},  // 1.5585244804892682
        {0x1.9543f4aec8800p+0, 0x1.fff62169b93f9p-1, -0x1.921d1fcc80eb9p-7, 3.9e-01},  // 1.5830681730953984
        {0x1.2cceb8188de00p+2, -0x1.fff62169b8f8cp-1, -0x1.921d1fd223d89p-7, 5.9e-02},  // 4.7001171340739347
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.x);
        double s, co;
        sinusCosinus({&c.x, 1}, {&s, 1}, {&co, 1});
        if (c.procheDUnMilieu < 1e-4) {
            EXPECT_LE(std::abs(s - c.sinus), uniteDernierRang(c.sinus));
            EXPECT_LE(std::abs(co - c.cosinus), uniteDernierRang(c.cosinus));
        } else {
            EXPECT_TRUE(memesBits(s, c.sinus)) << s << " for " << c.sinus;
            EXPECT_TRUE(memesBits(co, c.cosinus)) << co << " for " << c.cosinus;
        }
    }
}

// The evaluation as a plain loop over the terms in the table's order: the phase reduced by
// whole turns of 2 × 3.1415926535, value += A cos φ and rate −= K sin φ.
void bouclePlate(std::span<const TermeSerie> termes, double T, double& S, double& dS)
{
    const double tour = 2 * PI;
    for (const TermeSerie& t : termes) {
        double phi = t.B + t.C * T;
        phi = phi - tour * std::floor(phi / tour);
        double s, c;
        sinusCosinus({&phi, 1}, {&s, 1}, {&c, 1});
        S = S + t.A * c;
        dS = dS - t.K * s;
    }
}

// The evaluation is that loop to the bit, whatever the number of terms and where they start.
TEST_P(ParJeu, EvaluationEgaleLaBouclePlate)
{
    const TableSerie& table = *tablesSeries()[0];
    for (double T : {0.0, 0.0262, -0.7, 3.1}) {
        for (std::size_t debut : {std::size_t(0), std::size_t(5), std::size_t(401)})
            for (std::size_t n = 0; n <= 37; ++n) {
                const auto termes = table.termes.subspan(debut, n);
                double S = 0.25, dS = -1.5, S1 = 0.25, dS1 = -1.5;
                evaluerSerie(termes, T, S, dS);
                bouclePlate(termes, T, S1, dS1);
                EXPECT_TRUE(memesBits(S, S1) && memesBits(dS, dS1))
                    << "T = " << T << ", terms " << debut << " to " << debut + n;
            }
    }
}

// Phases whose quotient by the turn lies within an ulp of a whole number, where the product by
// the inverse of the turn and the division give different whole numbers: the division holds.
TEST_P(ParJeu, QuotientAuBordDUnTourEntier)
{
    std::vector<TermeSerie> termes;
    for (double phi : {0x1.f6a7a29515d14p+4, 0x1.5fdbbe9b8f45bp+5, 0x1.f6a7a29515d14p+5, 0x1.6c6cbc45afd15p+7})
        termes.push_back({1.0, phi, 0.0, 1.0});
    termes.insert(termes.end(), tablesSeries()[0]->termes.begin(), tablesSeries()[0]->termes.begin() + 13);
    double S = 0.0, dS = 0.0, S1 = 0.0, dS1 = 0.0;
    evaluerSerie(termes, 0.5, S, dS);
    bouclePlate(termes, 0.5, S1, dS1);
    EXPECT_TRUE(memesBits(S, S1) && memesBits(dS, dS1));
    // The quick sine and cosine take the same turns, alone and in a lot, where several tables
    // run side by side: a turn off would move them by 1.8e-10.
    double SR = 0.0, dSR = 0.0;
    evaluerSerieRapide(termes, 0.5, SR, dSR);
    EXPECT_NEAR(SR, S1, 1e-15);
    EXPECT_NEAR(dSR, dS1, 1e-11);
    const TableSerie table = {"bord", true, 0.0, termes, {}, {}, {}};
    const std::vector<const TableSerie*> tables(5, &table);
    std::vector<double> SLot(tables.size()), dSLot(tables.size());
    LotSeries(tables).evaluer(0.5, SLot, dSLot);
    for (std::size_t i = 0; i < tables.size(); ++i)
        EXPECT_TRUE(memesBits(SLot[i], SR) && memesBits(dSLot[i], dSR)) << "lane of table " << i;
    // The first of them is 4 turns and 6.2831853069… rad: its sine is near -1.8e-10, not 0.
    double s0 = 0.0, d0 = 0.0;
    evaluerSerie(std::span(termes).first(1), 0.0, s0, d0);
    EXPECT_NEAR(d0, 1.8e-10, 0.1e-10);
}

struct Resultats {
    std::vector<double> sommes, sinus, cosinus, arcTangentes, ciel;
};

Resultats toutCalculer()
{
    Resultats r;
    for (const TableSerie* table : tablesSeries())
        for (double T : {0.0, 0.0262, -0.31, 1.7, 3e9}) {
            double S = 0.0, dS = 0.0;
            for (OperationSerie operation : table->operations)
                operation(T, S, dS);
            double SR = table->termeConstant, dSR = 0.0;
            evaluerSerieRapide(table->termes, T, SR, dSR);
            r.sommes.insert(r.sommes.end(), {S, dS, SR, dSR});
        }
    auto phases = phasesAuHasard(50000, -20.0, 20.0);
    phases.insert(phases.end(), {0.0, -0.0, 3.9e6, 1e300, -1e300, HUGE_VAL, -HUGE_VAL, NAN, 0x1p-1074});
    r.sinus.resize(phases.size());
    r.cosinus.resize(phases.size());
    sinusCosinus(phases, r.sinus, r.cosinus);
    r.arcTangentes.resize(phases.size());
    arcTangente(phases, r.arcTangentes);
    // The sky's: degrees, arccosines past ±1 too, and the arctangent of every quadrant.
    const std::size_t n = phases.size();
    std::vector<double> degres(n), cosinusDegres(n), arcCos(n), quotients(n), arcTan2(n);
    for (std::size_t i = 0; i < n; ++i) {
        degres[i] = phases[i] * 27.0;
        quotients[i] = phases[i] / 19.0;
    }
    r.ciel.resize(n);
    sinusCosinusDegres(degres, r.ciel, cosinusDegres);
    arcCosinus(quotients, arcCos);
    arcTangente2(phases, degres, arcTan2);
    r.ciel.insert(r.ciel.end(), cosinusDegres.begin(), cosinusDegres.end());
    r.ciel.insert(r.ciel.end(), arcCos.begin(), arcCos.end());
    r.ciel.insert(r.ciel.end(), arcTan2.begin(), arcTan2.end());
    return r;
}

// The same bytes, but for NaN, whose sign and payload carry nothing.
bool memesOctets(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(std::isnan(a[i]) && std::isnan(b[i])) && !memesBits(a[i], b[i]))
            return false;
    return true;
}

using JeuxLarges = ParJeu;
SV_SUR_CHAQUE_JEU_LARGE(JeuxLarges);

TEST_P(JeuxLarges, ChaqueJeuDonneLesMemesOctets)
{
    ASSERT_TRUE(imposerJeuInstructions(JeuInstructions::X86_64));
    const Resultats reference = toutCalculer();
    ASSERT_TRUE(imposerJeuInstructions(GetParam()));
    const Resultats r = toutCalculer();
    EXPECT_TRUE(memesOctets(r.sommes, reference.sommes));
    EXPECT_TRUE(memesOctets(r.sinus, reference.sinus));
    EXPECT_TRUE(memesOctets(r.cosinus, reference.cosinus));
    EXPECT_TRUE(memesOctets(r.arcTangentes, reference.arcTangentes));
    EXPECT_TRUE(memesOctets(r.ciel, reference.ciel));
}

TEST(JeuxInstructions, LePlusLargeEstPrisAuDepart)
{
    JeuInstructions attendu = JeuInstructions::X86_64;
    for (JeuInstructions jeu : {JeuInstructions::AVX2, JeuInstructions::AVX512})
        if (jeuInstructionsDisponible(jeu))
            attendu = jeu;
    EXPECT_EQ(jeuInstructionsEnCours(), attendu);
    EXPECT_TRUE(jeuInstructionsDisponible(JeuInstructions::X86_64));
}

} // namespace
