#include "ephemeris/etats.h"
#include "support/nombres_texte.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// The states of every body against those computed when the series took the C library's sine
// and cosine, then their own correctly rounded ones for every table. The heliocentric states
// may move by a few units in their last place. The Moon is a difference of two vectors near
// 1 AU in km multiplied by 82.3, so it moves in steps of about 6e-12 of its distance, one for
// each last unit that such a coordinate gains or loses: at these instants it must keep within
// 1e-12, that is, not move by a step. (Elsewhere a step shows where the C library itself did
// not round to nearest, as seldom as between its own variants.)

namespace {

constexpr int NOMBRE_ETATS = 10;

struct Instant {
    double jj;
    VecteurEtat etats[NOMBRE_ETATS];
};

std::vector<Instant> etatsAnterieurs(const char* fichier)
{
    std::vector<Instant> instants;
    for (const std::string& ligne : lignesDeDonnees(fichier)) {
        LectureNombres lire(ligne);
        Instant i;
        i.jj = lire();
        for (VecteurEtat& e : i.etats)
            e = {lire(), lire(), lire(), lire(), lire(), lire()};
        instants.push_back(i);
    }
    return instants;
}

double ecartRelatif(double ax, double ay, double az, double bx, double by, double bz)
{
    return std::hypot(ax - bx, ay - by, az - bz) / std::hypot(bx, by, bz);
}

VecteurEtat barycentre(double jj)
{
    VecteurEtat b;
    etatBarycentre(jj, b.x, b.y, b.z, b.vx, b.vy, b.vz);
    return b;
}

struct Corps {
    const char* nom;
    int colonne;  // in the file
    double borne;
    VecteurEtat (*etat)(double jj);
};

VecteurEtat lune(double jj)
{
    return etatLune(jj, etatTerre(jj));
}

void attendreDansLesBornes(const char* fichier, std::size_t nombre, const std::vector<Corps>& corps)
{
    const auto instants = etatsAnterieurs(fichier);
    ASSERT_EQ(instants.size(), nombre);
    for (const Instant& i : instants)
        for (const auto& c : corps) {
            SCOPED_TRACE(std::string(c.nom) + " at JD " + texteNombre(i.jj));
            const VecteurEtat avant = i.etats[c.colonne];
            const VecteurEtat e = c.etat(i.jj);
            EXPECT_LE(ecartRelatif(e.x, e.y, e.z, avant.x, avant.y, avant.z), c.borne);
            EXPECT_LE(ecartRelatif(e.vx, e.vy, e.vz, avant.vx, avant.vy, avant.vz), c.borne);
        }
}

TEST(EtatsAnterieurs, ChaqueCorpsResteDansSaBorne)
{
    attendreDansLesBornes("tests/ephemeris/donnees/etatsAnterieurs.txt", 64,
                          {{"Earth-Moon barycentre", 0, 1e-15, barycentre},
                           {"Earth", 1, 1e-15, etatTerre},
                           {"Mercury", 2, 1e-15, etatMercure},
                           {"Venus", 3, 1e-15, etatVenus},
                           {"Mars", 4, 1e-15, etatMars},
                           {"Jupiter", 5, 1e-15, etatJupiter},
                           {"Saturn", 6, 1e-15, etatSaturne},
                           {"Moon", 7, 1e-12, lune},
                           {"Uranus", 8, 1e-15, etatUranus},
                           {"Neptune", 9, 1e-15, etatNeptune}});
}

// The planets' tables now take a quicker sine and cosine (within 1.8 units in the last place,
// or 1e-27 next to their zeros): their states stay within 1e-15 of their distance (6e-16 at
// most over 400 dates from 1932 to 2067). The Earth's and the barycentre's keep the correctly
// rounded ones, and their bits, and so the Moon's.
TEST(EtatsAnterieurs, LesPlanetesSeulesChangent)
{
    attendreDansLesBornes("tests/ephemeris/donnees/etatsSinusExacts.txt", 32,
                          {{"Earth-Moon barycentre", 0, 0.0, barycentre},
                           {"Earth", 1, 0.0, etatTerre},
                           {"Mercury", 2, 1e-15, etatMercure},
                           {"Venus", 3, 1e-15, etatVenus},
                           {"Mars", 4, 1e-15, etatMars},
                           {"Jupiter", 5, 1e-15, etatJupiter},
                           {"Saturn", 6, 1e-15, etatSaturne},
                           {"Moon", 7, 0.0, lune},
                           {"Uranus", 8, 1e-15, etatUranus},
                           {"Neptune", 9, 1e-15, etatNeptune}});
}

} // namespace
