// Error-free transformations of doubles, for the double-double arithmetic of the table and
// for each kernel: included inside the namespace that uses them, so no include guard. No fused
// multiply-add anywhere, so the same operations give the same bits everywhere.

// a + b = s + e exactly, and a = haut + bas with halves of 26
// bits, so that products of halves are exact.
template <class T>
[[gnu::always_inline]] constexpr void deuxSommes(const T& a, const T& b, T& s, T& e)
{
    s = a + b;
    const T bb = s - a;
    e = (a - (s - bb)) + (b - bb);
}

template <class T>
[[gnu::always_inline]] constexpr void scinder(const T& a, T& haut, T& bas)
{
    const T c = a * 134217729.0;  // 2^27 + 1
    haut = c - (c - a);
    bas = a - haut;
}

// a × b = p + e exactly, from the halves of a and b.
template <class T>
[[gnu::always_inline]] constexpr void produitExact(const T& a, const T& a1, const T& a2, const T& b1, const T& b2, const T& b, T& p, T& e)
{
    p = a * b;
    e = ((a1 * b1 - p) + a1 * b2 + a2 * b1) + a2 * b2;
}

