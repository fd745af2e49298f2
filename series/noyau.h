// The evaluation's kernel, included by serie.cpp once for each instruction set, inside a
// namespace of its own, under that set's target and with LARGEUR defined as the number of
// doubles of its registers: no include guard, and nothing here may be used elsewhere. Every
// lane does the operations of one term taken alone, in the same order, so the bits never
// depend on the width.

#include "series/exact.h"

constexpr int W = LARGEUR;
typedef double R __attribute__((vector_size(W * 8)));
typedef long long RI __attribute__((vector_size(W * 8)));

// Two registers worked side by side: one block's chain of dependent operations is long, and
// the processor only overlaps what lies close together in the instruction stream.
constexpr int L = 2 * W;  // lanes of a block
struct D {
    R a, b;
};
struct I {
    RI a, b;
};

#define SV_OPERATEUR(T, S, op)                                                              \
    [[gnu::always_inline]] inline T operator op(const T& x, const T& y) { return {x.a op y.a, x.b op y.b}; } \
    [[gnu::always_inline]] inline T operator op(const T& x, S y) { return {x.a op y, x.b op y}; } \
    [[gnu::always_inline]] inline T operator op(S x, const T& y) { return {x op y.a, x op y.b}; }
SV_OPERATEUR(D, double, +)
SV_OPERATEUR(D, double, -)
SV_OPERATEUR(D, double, *)
SV_OPERATEUR(D, double, /)
SV_OPERATEUR(I, long long, &)
SV_OPERATEUR(I, long long, |)
SV_OPERATEUR(I, long long, ^)
#undef SV_OPERATEUR
#define SV_COMPARAISON(op)                                                                  \
    [[gnu::always_inline]] inline I operator op(const D& x, const D& y) { return {x.a op y.a, x.b op y.b}; } \
    [[gnu::always_inline]] inline I operator op(const D& x, double y) { return {x.a op y, x.b op y}; }
SV_COMPARAISON(<)
SV_COMPARAISON(>)
SV_COMPARAISON(>=)
SV_COMPARAISON(!=)
#undef SV_COMPARAISON
[[gnu::always_inline]] inline D operator-(const D& x) { return {-x.a, -x.b}; }
[[gnu::always_inline]] inline I operator~(const I& x) { return {~x.a, ~x.b}; }
[[gnu::always_inline]] inline I operator>(const I& x, long long y) { return {x.a > y, x.b > y}; }
[[gnu::always_inline]] inline I bits(const D& x) { return {(RI)x.a, (RI)x.b}; }
[[gnu::always_inline]] inline D reel(const I& x) { return {(R)x.a, (R)x.b}; }
[[gnu::always_inline]] inline D constante(double c) { return {R{} + c, R{} + c}; }

// True when no lane of the mask is set.
[[gnu::always_inline]] inline bool aucun(const I& m)
{
#if LARGEUR == 8
    return _mm512_test_epi64_mask(m.a | m.b, m.a | m.b) == 0;
#elif LARGEUR == 4
    return _mm256_testz_si256(m.a | m.b, m.a | m.b);
#elif defined(__SSE2__)
    return _mm_movemask_pd((__m128d)(m.a | m.b)) == 0;
#else
    const RI un = m.a | m.b;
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
    transposer(p, f0.a, f1.a, f2.a, f3.a);
    transposer(p + W, f0.b, f1.b, f2.b, f3.b);
}

// Largest whole number not above q, exactly as std::floor.
[[gnu::always_inline]] inline void plancher(const D& q, D& n)
{
#if LARGEUR == 8
    // The masked form: the plain one leaves GCC 12 warning about its own undefined operand.
    n = {_mm512_mask_roundscale_pd(q.a, 0xFF, q.a, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC),
         _mm512_mask_roundscale_pd(q.b, 0xFF, q.b, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC)};
#elif LARGEUR == 4
    n = {_mm256_round_pd(q.a, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC),
         _mm256_round_pd(q.b, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC)};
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

// Sine and cosine of x in [BAS, HAUT]: x = k PAS + h exactly, |h| ≤ PAS / 2; then
// sin x = S cos h + C sin h and cos x = C cos h − S sin h, S and C from line k of the table,
// the leading products exact and every small term gathered before the one last rounding.
[[gnu::always_inline]] inline void sinCosDansLeTour(const D& x, D& sinus, D& cosinus)
{
    const D t = x * UN_SUR_PAS + ARRONDI;
    const D k = t - ARRONDI;
    const D h = x - k * PAS;  // exact
    I j = bits(t) & 511;      // k, kept inside the table whatever x holds
    const I trop = j > N;
    j = (j & ~trop) | (trop & N);

    alignas(sizeof(R)) long long indices[L];
    std::memcpy(indices, &j, sizeof indices);
    const double* lignes[L];
#pragma GCC unroll 16
    for (int i = 0; i < L; ++i)
        lignes[i] = &tableSinusCosinus[std::size_t(indices[i])].sinTete;
    D S1, S2, C1, C2;
    transposer(lignes, S1, S2, C1, C2);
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

// Any x: a block with a phase outside [BAS, HAUT], which the series never give, is first
// brought back by whole true turns; beyond LIMITE, where the turns are no longer counted
// exactly, the phase has no meaning left and gives NaN.
[[gnu::always_inline]] inline void sinCos(const D& x, D& sinus, D& cosinus)
{
    const I dehors = (x < BAS) | (x > HAUT) | (x != x);
    if (__builtin_expect(aucun(dehors), 1)) {
        sinCosDansLeTour(x, sinus, cosinus);
        return;
    }
    D m;
    plancher(x * UN_SUR_2PI, m);
    const D r = ((x - m * DEUX_PI_1) - m * DEUX_PI_2) - m * DEUX_PI_3;
    const I loin = (x < -LIMITE) | (x > LIMITE) | (x != x);
    const D ramene = reel((loin & bits(constante(__builtin_nan("")))) | (~loin & bits(r)));
    sinCosDansLeTour(reel((dehors & bits(ramene)) | (~dehors & bits(x))), sinus, cosinus);
}

// A cos φ and K sin φ of L terms, φ reduced by whole turns of the program's 2π.
[[gnu::always_inline]] inline void termes(const TermeSerie* t, double T, D& valeurs, D& taux)
{
    const double* p[L];
#pragma GCC unroll 16
    for (int i = 0; i < L; ++i)
        p[i] = &t[i].A;
    D A, B, C, K;
    transposer(p, A, B, C, K);
    const D phi = B + C * T;
    // n stays a double since the quotient can exceed any integer type's range. The product by
    // the inverse gives the same whole number but when the quotient lies within a few units
    // in the last place of one; the division, out of the way of the rest, settles those.
    D n, nDivision;
    plancher(phi * UN_SUR_TOUR, n);
    plancher(phi / TOUR, nDivision);
    D x = phi - TOUR * n;
    if (__builtin_expect(!aucun(n != nDivision), 0))
        x = phi - TOUR * nDivision;
    D sinus, cosinus;
    sinCos(x, sinus, cosinus);
    valeurs = A * cosinus;
    taux = K * sinus;
}

void evaluer(const TermeSerie* t, std::size_t n, double T, double& S, double& dS)
{
    // Locals, so that the sums never go through memory that the terms might share.
    double s = S, ds = dS;
    alignas(sizeof(R)) double v[L], k[L];
    for (std::size_t i = 0; i < n; i += L) {
        D valeurs, taux;
        if (n - i >= L) {
            termes(t + i, T, valeurs, taux);
        } else {
            TermeSerie reste[L] = {};
            std::memcpy(reste, t + i, (n - i) * sizeof(TermeSerie));
            termes(reste, T, valeurs, taux);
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

void sinusCosinus(const double* x, std::size_t n, double* sinus, double* cosinus)
{
    for (std::size_t i = 0; i < n; i += L) {
        const std::size_t m = n - i < L ? n - i : L;
        D v{}, s, c;
        std::memcpy(&v, x + i, m * sizeof(double));
        sinCos(v, s, c);
        std::memcpy(sinus + i, &s, m * sizeof(double));
        std::memcpy(cosinus + i, &c, m * sizeof(double));
    }
}
