#pragma once
// Write access to the body table, for the computations of this folder only.
#include "ephemeris/astres.h"

#include <array>

TableAstres& tableAstresModifiable();
void definirRayonsAstres(const std::array<double, 10>& rayons);
