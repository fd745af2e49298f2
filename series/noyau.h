// The kernels of the evaluation and of the sky's vector routines, included by serie.cpp once
// for each instruction set, inside a namespace of its own, under that set's target, with
// LARGEUR defined as the number of doubles of its registers and REGISTRES as the number of
// registers a block takes: no include guard, and nothing here may be used elsewhere. Every
// lane does the operations of one value taken alone, in the same order, so the bits never
// depend on the width.

#include "series/exact.h"

constexpr int W = LARGEUR;
typedef double R __attribute__((vector_size(W * 8)));
typedef long long RI __attribute__((vector_size(W * 8)));

// REGISTRES registers worked side by side: one block's chain of dependent operations is long,
// and the processor only overlaps what lies close together in the instruction stream; as
// many as the registers hold without spilling.
constexpr int NR = REGISTRES;
constexpr int L = NR * W;  // lanes of a block
struct D {
    R v[NR];
};
struct I {
    RI v[NR];
};

#define SV_POUR_CHAQUE(expression)                                                          \
    _Pragma("GCC unroll 4") for (int i = 0; i < NR; ++i) r.v[i] = expression;                \
    return r
#define SV_OPERATEUR(T, S, op)                                                              \
    [[gnu::always_inline]] inline T operator op(const T& x, const T& y) { T r; SV_POUR_CHAQUE(x.v[i] op y.v[i]); } \
    [[gnu::always_inline]] inline T operator op(const T& x, S y) { T r; SV_POUR_CHAQUE(x.v[i] op y); } \
    [[gnu::always_inline]] inline T operator op(S x, const T& y) { T r; SV_POUR_CHAQUE(x op y.v[i]); }
SV_OPERATEUR(D, double, +)
SV_OPERATEUR(D, double, -)
SV_OPERATEUR(D, double, *)
SV_OPERATEUR(D, double, /)
SV_OPERATEUR(I, long long, &)
SV_OPERATEUR(I, long long, |)
SV_OPERATEUR(I, long long, ^)
#undef SV_OPERATEUR
#define SV_COMPARAISON(op)                                                                  \
    [[gnu::always_inline]] inline I operator op(const D& x, const D& y) { I r; SV_POUR_CHAQUE(x.v[i] op y.v[i]); } \
    [[gnu::always_inline]] inline I operator op(const D& x, double y) { I r; SV_POUR_CHAQUE(x.v[i] op y); }
SV_COMPARAISON(<)
SV_COMPARAISON(>)
SV_COMPARAISON(>=)
SV_COMPARAISON(!=)
SV_COMPARAISON(==)
#undef SV_COMPARAISON
[[gnu::always_inline]] inline D operator-(const D& x) { D r; SV_POUR_CHAQUE(-x.v[i]); }
[[gnu::always_inline]] inline I operator~(const I& x) { I r; SV_POUR_CHAQUE(~x.v[i]); }
[[gnu::always_inline]] inline I operator>(const I& x, long long y) { I r; SV_POUR_CHAQUE(x.v[i] > y); }
[[gnu::always_inline]] inline I bits(const D& x) { I r; SV_POUR_CHAQUE((RI)x.v[i]); }
[[gnu::always_inline]] inline D reel(const I& x) { D r; SV_POUR_CHAQUE((R)x.v[i]); }
[[gnu::always_inline]] inline D constante(double c) { D r; SV_POUR_CHAQUE(R{} + c); }
#undef SV_POUR_CHAQUE

// True when no lane of the mask is set.
[[gnu::always_inline]] inline bool aucun(const I& m)
{
    RI un = m.v[0];
#pragma GCC unroll 4
    for (int i = 1; i < NR; ++i)
        un |= m.v[i];
#if LARGEUR == 8
    return _mm512_test_epi64_mask(un, un) == 0;
#elif LARGEUR == 4
    return _mm256_testz_si256(un, un);
#elif defined(__SSE2__)
    return _mm_movemask_pd((__m128d)un) == 0;
#else
    long long lanes[W];
    std::memcpy(lanes, &un, sizeof lanes);
    long long ou = 0;
    for (long long lane : lanes)
        ou |= lane;
    return ou == 0;
#endif
}

// Four consecutive doubles at each of W addresses (a term, a line of the table), turned into
// four registers: the first double of every address, the second, and so on.
[[gnu::always_inline]] inline void transposer(const double* const* p, R& f0, R& f1, R& f2, R& f3)
{
#if LARGEUR == 2
    {
        R a0, b0, a1, b1;
        std::memcpy(&a0, p[0], 16);
        std::memcpy(&b0, p[0] + 2, 16);
        std::memcpy(&a1, p[1], 16);
        std::memcpy(&b1, p[1] + 2, 16);
        f0 = __builtin_shufflevector(a0, a1, 0, 2);
        f1 = __builtin_shufflevector(a0, a1, 1, 3);
        f2 = __builtin_shufflevector(b0, b1, 0, 2);
        f3 = __builtin_shufflevector(b0, b1, 1, 3);
    }
#elif LARGEUR == 4
    {
        R r0, r1, r2, r3;
        std::memcpy(&r0, p[0], 32);
        std::memcpy(&r1, p[1], 32);
        std::memcpy(&r2, p[2], 32);
        std::memcpy(&r3, p[3], 32);
        const R t0 = __builtin_shufflevector(r0, r1, 0, 4, 2, 6);
        const R t1 = __builtin_shufflevector(r0, r1, 1, 5, 3, 7);
        const R t2 = __builtin_shufflevector(r2, r3, 0, 4, 2, 6);
        const R t3 = __builtin_shufflevector(r2, r3, 1, 5, 3, 7);
        f0 = __builtin_shufflevector(t0, t2, 0, 1, 4, 5);
        f2 = __builtin_shufflevector(t0, t2, 2, 3, 6, 7);
        f1 = __builtin_shufflevector(t1, t3, 0, 1, 4, 5);
        f3 = __builtin_shufflevector(t1, t3, 2, 3, 6, 7);
    }
#else
    {
        typedef double Q __attribute__((vector_size(32)));
        Q r[8];
#pragma GCC unroll 8
        for (int k = 0; k < 8; ++k)
            std::memcpy(&r[k], p[k], 32);
        const R u0 = __builtin_shufflevector(r[0], r[1], 0, 1, 2, 3, 4, 5, 6, 7);
        const R u1 = __builtin_shufflevector(r[2], r[3], 0, 1, 2, 3, 4, 5, 6, 7);
        const R u2 = __builtin_shufflevector(r[4], r[5], 0, 1, 2, 3, 4, 5, 6, 7);
        const R u3 = __builtin_shufflevector(r[6], r[7], 0, 1, 2, 3, 4, 5, 6, 7);
        const R t0 = __builtin_shufflevector(u0, u1, 0, 4, 8, 12, 1, 5, 9, 13);
        const R t1 = __builtin_shufflevector(u0, u1, 2, 6, 10, 14, 3, 7, 11, 15);
        const R t2 = __builtin_shufflevector(u2, u3, 0, 4, 8, 12, 1, 5, 9, 13);
        const R t3 = __builtin_shufflevector(u2, u3, 2, 6, 10, 14, 3, 7, 11, 15);
        f0 = __builtin_shufflevector(t0, t2, 0, 1, 2, 3, 8, 9, 10, 11);
        f1 = __builtin_shufflevector(t0, t2, 4, 5, 6, 7, 12, 13, 14, 15);
        f2 = __builtin_shufflevector(t1, t3, 0, 1, 2, 3, 8, 9, 10, 11);
        f3 = __builtin_shufflevector(t1, t3, 4, 5, 6, 7, 12, 13, 14, 15);
    }
#endif
}


[[gnu::always_inline]] inline void transposer(const double* const* p, D& f0, D& f1, D& f2, D& f3)
{
#pragma GCC unroll 4
    for (int i = 0; i < NR; ++i)
        transposer(p + i * W, f0.v[i], f1.v[i], f2.v[i], f3.v[i]);
}

// Largest whole number not above q, exactly as std::floor.
[[gnu::always_inline]] inline void plancher(const D& q, D& n)
{
#if LARGEUR == 8
    // The masked form: the plain one leaves GCC 12 warning about its own undefined operand.
#pragma GCC unroll 4
    for (int i = 0; i < NR; ++i)
        n.v[i] = _mm512_mask_roundscale_pd(q.v[i], 0xFF, q.v[i], _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
#elif LARGEUR == 4
#pragma GCC unroll 4
    for (int i = 0; i < NR; ++i)
        n.v[i] = _mm256_round_pd(q.v[i], _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
#else
    const I signe = bits(q) & (1LL << 63);
    const D a = reel(bits(q) ^ signe);
    const D rond = reel(bits((a + 0x1p52) - 0x1p52) | signe);  // nearest whole number below 2^52
    const I auDessus = rond > q;
    const D r = rond - reel(auDessus & bits(constante(1.0)));
    const I entier = a >= 0x1p52;  // already whole
    n = reel((entier & bits(q)) | (~entier & bits(r)));
#endif
}

#if LARGEUR == 8
// Elements j of a column of the tables, gathered: the masked form, as for the floor above,
// since the plain one leaves GCC 12 warning.
[[gnu::always_inline]] inline D colonne(const double* c, const I& j)
{
    D r;
#pragma GCC unroll 4
    for (int i = 0; i < NR; ++i)
        r.v[i] = _mm512_mask_i64gather_pd(R{}, 0xFF, (__m512i)j.v[i], c, 8);
    return r;
}
#endif

// Lines j of the table: the head and the rest of the sine, then of the cosine.
[[gnu::always_inline]] inline void lignesDeLaTable(const I& j, D& S1, D& S2, D& C1, D& C2)
{
#if LARGEUR == 8
    S1 = colonne(colonnesSinusCosinus.sinTete, j);
    S2 = colonne(colonnesSinusCosinus.sinReste, j);
    C1 = colonne(colonnesSinusCosinus.cosTete, j);
    C2 = colonne(colonnesSinusCosinus.cosReste, j);
#else
    alignas(sizeof(R)) long long indices[L];
    std::memcpy(indices, &j, sizeof indices);
    const double* lignes[L];
#pragma GCC unroll 16
    for (int i = 0; i < L; ++i)
        lignes[i] = &tableSinusCosinus[std::size_t(indices[i])].sinTete;
    transposer(lignes, S1, S2, C1, C2);
#endif
}

// Points j of the table, their sine and cosine rounded to doubles.
[[gnu::always_inline]] inline void pointsDeLaTable(const I& j, D& S, D& C)
{
#if LARGEUR == 8
    S = colonne(colonnesSinusCosinus.sinus, j);
    C = colonne(colonnesSinusCosinus.cosinus, j);
#else
    alignas(sizeof(R)) long long indices[L];
    std::memcpy(indices, &j, sizeof indices);
    typedef double Q __attribute__((vector_size(16)));
#pragma GCC unroll 4
    for (int r = 0; r < NR; ++r) {
        Q q[W];
#pragma GCC unroll 4
        for (int i = 0; i < W; ++i)
            std::memcpy(&q[i], &pointsSinusCosinus[std::size_t(indices[r * W + i])], sizeof q[i]);
#if LARGEUR == 2
        S.v[r] = __builtin_shufflevector(q[0], q[1], 0, 2);
        C.v[r] = __builtin_shufflevector(q[0], q[1], 1, 3);
#else
        const R t0 = __builtin_shufflevector(q[0], q[2], 0, 1, 2, 3), t1 = __builtin_shufflevector(q[1], q[3], 0, 1, 2, 3);
        S.v[r] = __builtin_shufflevector(t0, t1, 0, 4, 2, 6);
        C.v[r] = __builtin_shufflevector(t0, t1, 1, 5, 3, 7);
#endif
    }
#endif
}

// Sine and cosine of x in [0, PAS_RAPIDE N_RAPIDE], for terms whose last bit does not matter:
// from the point k PAS_RAPIDE nearest x, its rounded S and C, and the short series of
// h = x − k PAS_RAPIDE, with no exact products. Within 1.8 units in the last place (1.743 the
// worst measured, next to a zero, where S may lie a binade above the result); next to the
// zeros themselves, where the result falls below 2^-38, within 1e-27: S or C there is some
// 1e-11, and its rounding is the error.
[[gnu::always_inline]] inline void sinCosRapide(const D& x, D& sinus, D& cosinus)
{
    const D t = x * UN_SUR_PAS_RAPIDE + ARRONDI;
    const D h = x - (t - ARRONDI) * PAS_RAPIDE;  // exact
    D S, C;
    pointsDeLaTable(bits(t) & 2047, S, C);
    // Below |h| = PAS_RAPIDE / 2 the next terms are below 2e-19 of the sine and cosine.
    const D z = h * h;
    const D sinhSurHMoinsUn = z * (-1.0 / 6 + z * (1.0 / 120));
    const D coshMoinsUn = z * (-1.0 / 2 + z * (1.0 / 24));
    const D Ch = C * h, Sh = S * h;
    sinus = S + (Ch + (S * coshMoinsUn + Ch * sinhSurHMoinsUn));
    cosinus = C + ((C * coshMoinsUn - Sh * sinhSurHMoinsUn) - Sh);
}

// Sine and cosine of x in [-0.01, HAUT]: x = k PAS + h exactly, |h| ≤ PAS / 2; then
// sin x = S cos h + C sin h and cos x = C cos h − S sin h, S and C from line k of the table,
// the leading products exact and every small term gathered before the one last rounding.
// Borne: x is known to lie in [0, PAS N], where k needs no keeping inside the table.
template <bool borne = false>
[[gnu::always_inline]] inline void sinCosDansLeTour(const D& x, D& sinus, D& cosinus)
{
    const D t = x * UN_SUR_PAS + ARRONDI;
    const D k = t - ARRONDI;
    const D h = x - k * PAS;  // exact
    I j = bits(t) & 511;      // k, kept inside the table whatever x holds
    if (!borne) {
        const I trop = j > N;
        j = (j & ~trop) | (trop & N);
    }
    D S1, S2, C1, C2;
    lignesDeLaTable(j, S1, S2, C1, C2);
    const D S = S1 + S2, C = C1 + C2;

    // S1 and C1 hold 26 bits: their products with the halves of h are exact.
    D h_1, h_2;
    scinder(h, h_1, h_2);
    const D Ch = C * h, Sh = S * h;
    const D z = h * h;
    const D sinhSurHMoinsUn = z * (-1.0 / 6 + z * (1.0 / 120 + z * (-1.0 / 5040)));
    const D coshMoinsUn = z * (-1.0 / 2 + z * (1.0 / 24 + z * (-1.0 / 720 + z * (1.0 / 40320))));

    D s, se;
    deuxSommes(S1, C1 * h_1, s, se);
    sinus = s + ((se + ((C1 * h_2 + C2 * h) + S2)) + (S * coshMoinsUn + Ch * sinhSurHMoinsUn));
    D c, ce;
    deuxSommes(C1, -(S1 * h_1), c, ce);
    cosinus = c + ((ce + ((C2 - S1 * h_2) - S2 * h)) + (C * coshMoinsUn - Sh * sinhSurHMoinsUn));
}

// Lane by lane, a where the mask is set, b elsewhere.
[[gnu::always_inline]] inline D choisir(const I& masque, const D& a, const D& b)
{
    D r;
#pragma GCC unroll 4
    for (int i = 0; i < NR; ++i)
        r.v[i] = masque.v[i] ? a.v[i] : b.v[i];
    return r;
}

// Any x: from -HAUT to HAUT the phase's magnitude (the sine takes the phase's sign back, the
// cosine does not change); further out, which the series never give, the phase is first
// brought back by whole true turns; beyond LIMITE, where the turns are no longer counted
// exactly, the phase has no meaning left and gives NaN.
[[gnu::always_inline]] inline void sinCos(const D& x, D& sinus, D& cosinus)
{
    const I signe = bits(x) & (1LL << 63);
    const D ax = reel(bits(x) ^ signe);
    const I dehors = (ax > HAUT) | (x != x);
    if (__builtin_expect(aucun(dehors), 1)) {
        sinCosDansLeTour(ax, sinus, cosinus);
        sinus = reel(bits(sinus) ^ signe);
        return;
    }
    D m;
    plancher(x * UN_SUR_2PI, m);
    const D r = ((x - m * DEUX_PI_1) - m * DEUX_PI_2) - m * DEUX_PI_3;
    const I loin = (x < -LIMITE) | (x > LIMITE) | (x != x);
    const D ramene = choisir(loin, constante(__builtin_nan("")), r);
    sinCosDansLeTour(choisir(dehors, ramene, ax), sinus, cosinus);
    sinus = choisir(dehors, sinus, reel(bits(sinus) ^ signe));
}

[[gnu::always_inline]] inline R absolu(const R& x) { return (R)((RI)x & 0x7fffffffffffffffLL); }

// The lanes where n is the whole part of φ over the turn rounded, as a division gives it, x
// being φ − n turns: so it is when x lies MARGE_TOUR clear of both ends of the turn and,
// unless the caller knows it, φ / turn below QUOTIENT_MAXIMAL (see there). NaN fails.
[[gnu::always_inline]] inline I toursSurs(const D& x, const D& q, bool qBorne)
{
    return (constante(TOUR / 2 - MARGE_TOUR) >= reel(bits(x - TOUR / 2) & 0x7fffffffffffffffLL))
           & (qBorne ? ~I{} : (constante(QUOTIENT_MAXIMAL) >= reel(bits(q) & 0x7fffffffffffffffLL)));
}

// Whether every lane is one of those: the same test, quicker where the set has a movemask.
[[gnu::always_inline]] inline bool nombreDeToursSur(const D& x, const D& q, bool qBorne)
{
    const R milieu = R{} + TOUR / 2, bord = R{} + (TOUR / 2 - MARGE_TOUR), plafond = R{} + QUOTIENT_MAXIMAL;
#if LARGEUR == 8
    __mmask8 dedans = 0xFF;
#pragma GCC unroll 4
    for (int i = 0; i < NR; ++i) {
        dedans &= _mm512_cmp_pd_mask(absolu(x.v[i] - milieu), bord, _CMP_LE_OQ);
        if (!qBorne)
            dedans &= _mm512_cmp_pd_mask(absolu(q.v[i]), plafond, _CMP_LE_OQ);
    }
    return dedans == 0xFF;
#elif LARGEUR == 4
    __m256d dedans = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
#pragma GCC unroll 4
    for (int i = 0; i < NR; ++i) {
        dedans = _mm256_and_pd(dedans, _mm256_cmp_pd(absolu(x.v[i] - milieu), bord, _CMP_LE_OQ));
        if (!qBorne)
            dedans = _mm256_and_pd(dedans, _mm256_cmp_pd(absolu(q.v[i]), plafond, _CMP_LE_OQ));
    }
    return _mm256_movemask_pd(dedans) == 0xF;
#elif defined(__SSE2__)
    __m128d dedans = _mm_castsi128_pd(_mm_set1_epi64x(-1));
#pragma GCC unroll 4
    for (int i = 0; i < NR; ++i) {
        dedans = _mm_and_pd(dedans, _mm_cmple_pd(absolu(x.v[i] - milieu), bord));
        if (!qBorne)
            dedans = _mm_and_pd(dedans, _mm_cmple_pd(absolu(q.v[i]), plafond));
    }
    return _mm_movemask_pd(dedans) == 0x3;
#else
    return aucun(~toursSurs(x, q, qBorne));
#endif
}

// The whole part of q, but maybe not when q lies close to a whole number: the check above
// then fails.
[[gnu::always_inline]] inline D plancherLoinDUnEntier(const D& q)
{
#if LARGEUR >= 4
    D n;
    plancher(q, n);
    return n;
#else
    return ((q - 0.5) + ARRONDI) - ARRONDI;  // the nearest whole number to q − 1/2
#endif
}

// Sine and cosine of phases reduced to [0, TOUR] and clear of its ends.
template <bool rapide>
[[gnu::always_inline]] inline void sinCosReduit(const D& x, D& sinus, D& cosinus)
{
    if (rapide)
        sinCosRapide(x, sinus, cosinus);
    else
        sinCosDansLeTour<true>(x, sinus, cosinus);
}

// A cos φ and K sin φ of L terms, φ reduced by whole turns of the program's 2π: n is the whole
// part of φ over the turn, rounded, as a division gives it. n stays a double since the
// quotient can exceed any integer type's range. qBorne: the caller knows that every
// |φ| / turn lies below QUOTIENT_MAXIMAL. rapide: the quick sine and cosine, but next to a
// whole turn, which keeps the exact ones.
template <bool qBorne, bool rapide>
[[gnu::always_inline]] inline void valeursDesTermes(const D& A, const D& B, const D& C, const D& K, double T,
                                                   D& valeurs, D& taux)
{
    const D phi = B + C * T;
    const D q = phi * UN_SUR_TOUR;
    const D x = phi - TOUR * plancherLoinDUnEntier(q);
    D sinus, cosinus;
    if (__builtin_expect(nombreDeToursSur(x, q, qBorne), 1)) {
        sinCosReduit<rapide>(x, sinus, cosinus);
    } else {
        // Near a whole turn the division settles it, out of the way of the rest. Only in the
        // lanes that need it: the others keep what they get in any block, since a block mixes
        // terms of a table, or of several in a lot, differently on each path and each set.
        const I surs = toursSurs(x, q, qBorne);
        sinCosReduit<rapide>(choisir(surs, x, constante(1.0)), sinus, cosinus);  // 1: any phase inside
        D n;
        plancher(phi / TOUR, n);
        D s, c;
        sinCos(phi - TOUR * n, s, c);
        sinus = choisir(surs, sinus, s);
        cosinus = choisir(surs, cosinus, c);
    }
    valeurs = A * cosinus;
    taux = K * sinus;
}

template <bool rapide>
[[gnu::always_inline]] inline void termes(const TermeSerie* t, double T, D& valeurs, D& taux)
{
    const double* p[L];
#pragma GCC unroll 16
    for (int i = 0; i < L; ++i)
        p[i] = &t[i].A;
    D A, B, C, K;
    transposer(p, A, B, C, K);
    valeursDesTermes<false, rapide>(A, B, C, K, T, valeurs, taux);
}

template <bool rapide>
void evaluer(const TermeSerie* t, std::size_t n, double T, double& S, double& dS)
{
    // Locals, so that the sums never go through memory that the terms might share.
    double s = S, ds = dS;
    alignas(sizeof(R)) double v[L], k[L];
    for (std::size_t i = 0; i < n; i += L) {
        D valeurs, taux;
        if (n - i >= L) {
            termes<rapide>(t + i, T, valeurs, taux);
        } else {
            // Padded with a phase clear of a whole turn; its lanes are not summed.
            TermeSerie reste[L];
            std::fill(reste, reste + L, TermeSerie{0.0, 1.0, 0.0, 0.0});
            std::memcpy(reste, t + i, (n - i) * sizeof(TermeSerie));
            termes<rapide>(reste, T, valeurs, taux);
        }
        std::memcpy(v, &valeurs, sizeof v);
        std::memcpy(k, &taux, sizeof k);
        const std::size_t m = n - i < L ? n - i : L;
        for (std::size_t j = 0; j < m; ++j) {
            s = s + v[j];
            ds = ds - k[j];
        }
    }
    S = s;
    dS = ds;
}

// L doubles from p, one register after the other.
[[gnu::always_inline]] inline D charger(const double* p)
{
    D d;
#pragma GCC unroll 4
    for (int i = 0; i < NR; ++i)
        std::memcpy(&d.v[i], p + i * W, sizeof d.v[i]);
    return d;
}

// Lanes premiere to premiere + L − 1 of a row of a lot.
template <bool rapide>
[[gnu::always_inline]] inline void valeursDeLaLigne(const DispositionLot::Ligne& l, int premiere, double T,
                                                   bool qBorne, D& valeurs, D& taux)
{
    const D A = charger(l.A + premiere), B = charger(l.B + premiere), C = charger(l.C + premiere),
            K = charger(l.K + premiere);
    if (qBorne)
        valeursDesTermes<true, rapide>(A, B, C, K, T, valeurs, taux);
    else
        valeursDesTermes<false, rapide>(A, B, C, K, T, valeurs, taux);
}

// The lanes premiere to premiere + L − 1 of a lot, over every row they need. Each lane's sums
// stay in registers between the rows where one of its tables ends; there they are written out
// and the next table's sums started.
void evaluerVoies(const DispositionLot& lot, int premiere, double T, bool qBorne, double* S, double* dS)
{
    alignas(sizeof(R)) double s[L], ds[L];
    std::size_t suivant[L] = {};  // the lane's next passage
    for (int v = 0; v < L; ++v) {
        const auto& passages = lot.passages[premiere + v];
        s[v] = passages.empty() ? 0.0 : lot.constantes[std::size_t(passages[0].table)];
        ds[v] = 0.0;
    }
    std::size_t ligne = 0;
    for (;;) {
        std::size_t arret = SIZE_MAX;
        for (int v = 0; v < L; ++v) {
            const auto& passages = lot.passages[premiere + v];
            if (suivant[v] < passages.size())
                arret = std::min(arret, passages[suivant[v]].fin);
        }
        if (arret == SIZE_MAX)
            return;
        D somme, taux;
        std::memcpy(&somme, s, sizeof s);
        std::memcpy(&taux, ds, sizeof ds);
        for (; ligne < arret; ++ligne) {
            D valeurs, taus;
            valeursDeLaLigne<true>(lot.lignes[ligne], premiere, T, qBorne, valeurs, taus);
            somme = somme + valeurs;
            taux = taux - taus;
        }
        std::memcpy(s, &somme, sizeof s);
        std::memcpy(ds, &taux, sizeof ds);
        for (int v = 0; v < L; ++v) {
            const auto& passages = lot.passages[premiere + v];
            if (suivant[v] < passages.size() && passages[suivant[v]].fin == arret) {
                const std::size_t table = std::size_t(passages[suivant[v]].table);
                S[table] = s[v];
                dS[table] = ds[v];
                if (++suivant[v] < passages.size()) {
                    s[v] = lot.constantes[std::size_t(passages[suivant[v]].table)];
                    ds[v] = 0.0;
                }
            }
        }
    }
}

// The exact values and rates of a lot laid out with its distinct terms one after another,
// VOIES to a row, written in that order.
void valeursEnFile(const DispositionLot& lot, double T, double* valeurs, double* taux)
{
    const bool qBorne = std::abs(T) <= lot.limiteT;  // false for NaN
    for (std::size_t ligne = 0; ligne < lot.lignes.size(); ++ligne)
        for (int premiere = 0; premiere < DispositionLot::VOIES; premiere += L) {
            D v, k;
            valeursDeLaLigne<false>(lot.lignes[ligne], premiere, T, qBorne, v, k);
            const std::size_t place = ligne * DispositionLot::VOIES + std::size_t(premiere);
            std::memcpy(valeurs + place, &v, sizeof v);
            std::memcpy(taux + place, &k, sizeof k);
        }
}

void evaluerLot(const DispositionLot& lot, double T, double* S, double* dS)
{
    const bool qBorne = std::abs(T) <= lot.limiteT;  // false for NaN
    for (int premiere = 0; premiere < DispositionLot::VOIES; premiere += L)
        evaluerVoies(lot, premiere, T, qBorne, S, dS);
}

// The arctangent as fdlibm takes it: |x| brought near 0, 1/2, 1, 3/2 or infinity, where
// atan(x) = atan(c) + atan((x - c) / (1 + c x)), then an odd polynomial of degree 23; within
// one unit in the last place. Each lane takes the coefficients of its interval.
[[gnu::always_inline]] inline D arcTangente(const D& x)
{
    static constexpr double aT[] = {3.33333333333329318027e-01,  -1.99999999998764832476e-01,
                                    1.42857142725034663711e-01,  -1.11111104054623557880e-01,
                                    9.09088713343650656196e-02,  -7.69187620504482999495e-02,
                                    6.66107313738753120669e-02,  -5.83357013379057348645e-02,
                                    4.97687799461593236017e-02,  -3.65315727442169155270e-02,
                                    1.62858201153657823623e-02};
    // By interval: the reduced argument is (a |x| + b) / (c |x| + d), and atan(c) is hi + lo.
    struct Intervalle {
        double debut, a, b, c, d, hi, lo;
    };
    static constexpr Intervalle intervalles[] = {
        {0.4375, 2.0, -1.0, 1.0, 2.0, 4.63647609000806093515e-01, 2.26987774529616870924e-17},
        {0.6875, 1.0, -1.0, 1.0, 1.0, 7.85398163397448278999e-01, 3.06161699786838301793e-17},
        {1.1875, 1.0, -1.5, 1.5, 1.0, 9.82793723247329054082e-01, 1.39033110312309984516e-17},
        {2.4375, 0.0, -1.0, 1.0, 0.0, 1.57079632679489655800e+00, 6.12323399573676603587e-17},
    };
    const I signe = bits(x) & (1LL << 63);
    D ax = reel(bits(x) ^ signe);
    ax = choisir(ax > 0x1p66, constante(0x1p66), ax);  // the same result, and no 0 × ∞
    D a = constante(1.0), b = constante(0.0), c = constante(0.0), d = constante(1.0);
    D hi = constante(0.0), lo = constante(0.0);
    for (const Intervalle& v : intervalles) {
        const I dedans = ax >= v.debut;
        a = choisir(dedans, constante(v.a), a);
        b = choisir(dedans, constante(v.b), b);
        c = choisir(dedans, constante(v.c), c);
        d = choisir(dedans, constante(v.d), d);
        hi = choisir(dedans, constante(v.hi), hi);
        lo = choisir(dedans, constante(v.lo), lo);
    }
    const D y = (a * ax + b) / (c * ax + d);
    const D z = y * y;
    const D w = z * z;
    const D s1 = z * (aT[0] + w * (aT[2] + w * (aT[4] + w * (aT[6] + w * (aT[8] + w * aT[10])))));
    const D s2 = w * (aT[1] + w * (aT[3] + w * (aT[5] + w * (aT[7] + w * aT[9]))));
    const D r = hi - ((y * (s1 + s2) - lo) - y);
    return reel(bits(r) ^ signe);
}

// f on n values of each input, L at a time, the last block padded with zeros; its results,
// as many D as f returns, written to the n places of each of the outputs.
template <int ENTREES, int SORTIES, class F>
[[gnu::always_inline]] inline void parBlocs(const double* const (&entrees)[ENTREES], std::size_t n,
                                           double* const (&sorties)[SORTIES], F f)
{
    auto bloc = [&](std::size_t i, std::size_t m) {
        std::array<D, ENTREES> v{};
        for (int k = 0; k < ENTREES; ++k)
            std::memcpy(&v[k], entrees[k] + i, m * sizeof(double));
        const auto r = f(v);
        for (int k = 0; k < SORTIES; ++k)
            std::memcpy(sorties[k] + i, &r[k], m * sizeof(double));
    };
    std::size_t i = 0;
    for (; i + L <= n; i += L)
        bloc(i, L);  // a whole block: copies of a fixed size
    if (i < n)
        bloc(i, n - i);
}

void arcTangente(const double* x, std::size_t n, double* resultats)
{
    parBlocs<1, 1>({x}, n, {resultats}, [](const auto& v) { return std::array<D, 1>{arcTangente(v[0])}; });
}

// The program's two-argument arctangent: ±π/2 by the sign of y where x is 0 (so (0, 0) gives
// -π/2), atan(y / x) where x > 0, and where x < 0 that taken π further toward the sign of y;
// π is the program's.
void arcTangente2(const double* y, const double* x, std::size_t n, double* resultats)
{
    parBlocs<2, 1>({y, x}, n, {resultats}, [](const auto& e) {
        const D &y = e[0], &x = e[1];
        const I nul = x == 0.0;
        const D a = arcTangente(y / choisir(nul, constante(1.0), x));
        const D autreCote = choisir(y < 0.0, a - PI, a + PI);
        const D surAxe = choisir(y > 0.0, constante(PI / 2), constante(-PI / 2));
        return std::array<D, 1>{choisir(nul, surAxe, choisir(x < 0.0, autreCote, a))};
    });
}

// Square roots, correctly rounded as every square root.
[[gnu::always_inline]] inline D racine(const D& x)
{
    D r;
#pragma GCC unroll 4
    for (int i = 0; i < NR; ++i) {
#if LARGEUR == 8
        r.v[i] = _mm512_mask_sqrt_pd(x.v[i], 0xFF, x.v[i]);  // masked, as the floor
#elif LARGEUR == 4
        r.v[i] = _mm256_sqrt_pd(x.v[i]);
#elif defined(__SSE2__)
        r.v[i] = _mm_sqrt_pd(x.v[i]);
#else
        for (int k = 0; k < W; ++k)
            r.v[i][k] = std::sqrt(x.v[i][k]);
#endif
    }
    return r;
}

// The program's arccosine: the argument clamped to [-1, 1], then 0 or π at ±1 and
// atan(-x / √(1 - x²)) + π/2 elsewhere, π being the program's.
void arcCosinus(const double* x, std::size_t n, double* resultats)
{
    parBlocs<1, 1>({x}, n, {resultats}, [](const auto& e) {
        const D& brut = e[0];
        const D v = choisir(brut < -1.0, constante(-1.0), choisir(brut > 1.0, constante(1.0), brut));
        const I bord = (v * v) != 1.0;  // set where the argument is not ±1
        const D a = arcTangente(-v / racine((-v * v) + 1.0));
        return std::array<D, 1>{choisir(bord, a + PI / 2.0, choisir(v > 0.0, constante(0.0), constante(PI)))};
    });
}

// Sines and cosines of angles in degrees, turned into radians as the program does.
void sinusCosinusDegres(const double* x, std::size_t n, double* sinus, double* cosinus)
{
    parBlocs<1, 2>({x}, n, {sinus, cosinus}, [](const auto& degres) {
        std::array<D, 2> r;
        sinCos((degres[0] * PI) / 180.0, r[0], r[1]);
        return r;
    });
}

void sinusCosinus(const double* x, std::size_t n, double* sinus, double* cosinus)
{
    parBlocs<1, 2>({x}, n, {sinus, cosinus}, [](const auto& v) {
        std::array<D, 2> r;
        sinCos(v[0], r[0], r[1]);
        return r;
    });
}
