#include "series/serie.h"

#include <cmath>

#include "series/constantes.h"

void evaluerSerie(std::span<const TermeSerie> termes, double T, double& S, double& dS)
{
    for (const TermeSerie& terme : termes) {
        double phi = terme.B + terme.C * T;
        // Whole turns of the program's 2π, floored so a phase before J2000 lands in [0, turn)
        // too; n stays a double since the quotient can exceed any integer type's range.
        const double n = std::floor(phi / (2 * PI));
        phi = phi - (2 * PI) * n;
        S = S + terme.A * std::cos(phi);
        dS = dS - terme.K * std::sin(phi);
    }
}
