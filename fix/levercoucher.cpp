#include "fix/levercoucher.h"

#include "ephemeris/astres.h"
#include "ephemeris/jourjulien.h"
#include "ephemeris/textes.h"
#include "ephemeris/unites.h"

#include <cmath>

namespace {

// Sidereal hours per solar hour, as the interpolation and the window use it.
constexpr double SIDERAL_PAR_SOLAIRE = 1.002738;
constexpr double SOLAIRE_PAR_SIDERAL = 0.9972695663;
// Sidereal hours from 0 h UT of the date to 0 h UT of the next day, rounded.
constexpr double JOUR_INTERPOLATION = 24.07;
// Refraction and semi-diameter together, held in single precision.
const double HORIZON_APPARENT = static_cast<double>(50.0f / 60.0f);
constexpr double DISTANCE_ZENITHALE_CREPUSCULE = 96.0;
constexpr double HAUTEUR_CREPUSCULE = 90.0 - DISTANCE_ZENITHALE_CREPUSCULE;

double sinus(double degres) { return std::sin(degresEnRadians(degres)); }
double cosinus(double degres) { return std::cos(degresEnRadians(degres)); }
double tangente(double degres) { return std::tan(degresEnRadians(degres)); }

// Hours of an hour angle in radians.
double heuresAngle(double radians)
{
    return radians * 180.0 / PI / 15.0;
}

// t moved by whole days into [debut, debut + 24).
double dansLaFenetre(double t, double debut)
{
    return t - 24.0 * std::floor((t - debut) / 24.0);
}

// t moved by whole days to within 12 hours of the reference.
double presDe(double t, double reference)
{
    return t - 24.0 * std::floor((t - reference) / 24.0 + 0.5);
}

// Greenwich sidereal times (hours) of the crossings of one altitude.
struct Passage
{
    double lever = 0;
    double coucher = 0;
};

class Calcul
{
public:
    Calcul(const SoleilDuJour& soleil, double latitude, double longitude)
        : s_(soleil), phi_(latitude), lambda_(longitude)
    {
        t00_ = s_.tempsSideral / 15.0;
        delta_ = (s_.declinaison1 + s_.declinaison2) / 2.0;
        // The mean sidereal time of 0 h UT by the published polynomial, kept
        // beside the apparent one so that a wrap at 24 h cannot part them.
        const double T = (s_.jourJulien - J2000) / JOURS_PAR_SIECLE;
        double t0 = 6.697374558 + 2400.051336 * T + 0.000025862 * T * T;
        while (t0 > 24.0)
            t0 -= 24.0;
        while (t0 < 0.0)
            t0 += 24.0;
        t0_ = presDe(t0, t00_);
        hauteurMaximale_ = 90.0 - std::fabs(phi_ - delta_);
        hauteurMinimale_ = std::fabs(phi_ + delta_) - 90.0;
    }

    LeverCoucher calculer()
    {
        LeverCoucher r;
        const double g = tangente(phi_) * tangente(s_.declinaison1);
        const double h = tangente(phi_) * tangente(s_.declinaison2);
        // The centre crosses the horizon on both days: the interpolation at 0°
        // then the allowance for 50', by which also the twilight is measured.
        const bool horizonCroise = std::fabs(g) <= 1.0 && std::fabs(h) <= 1.0;
        const std::optional<Passage> horizon =
            horizonCroise ? std::optional(interpoler(heuresAngle(arcCos(-g)), heuresAngle(arcCos(-h))))
                          : std::nullopt;

        const std::optional<SansHeure> sansLever = sansPassage(-HORIZON_APPARENT);
        if (sansLever) {
            r.lever.raison = r.coucher.raison = *sansLever;
        } else if (horizon) {
            leverCoucherHorizon(*horizon, r);
        } else {
            // Near the polar circles the centre may stay below 0° while the
            // upper limb shows: the crossing of -50' itself.
            const Passage p = interpoler(angleHoraire(-HORIZON_APPARENT, s_.declinaison1),
                                         angleHoraire(-HORIZON_APPARENT, s_.declinaison2));
            r.lever.heureTU = tempsUniversel(p.lever);
            r.coucher.heureTU = tempsUniversel(p.coucher);
            const double a = radiansEnDegres(arcCos(cosinusAzimut(-HORIZON_APPARENT)));
            r.azimutLever = a;
            r.azimutCoucher = 360.0 - a;
        }

        std::optional<SansHeure> sansCrepuscule = sansPassage(HAUTEUR_CREPUSCULE);
        // A Sun that never sets has no twilight either.
        if (sansLever == SansHeure::JourPolaire)
            sansCrepuscule = SansHeure::JourPolaire;
        else if (sansCrepuscule == SansHeure::JourPolaire)
            sansCrepuscule = SansHeure::CrepusculeToutLaNuit;
        if (sansCrepuscule) {
            r.debutAube.raison = r.finCrepuscule.raison = *sansCrepuscule;
        } else if (horizon) {
            crepusculeHorizon(*horizon, r);
        } else {
            const Passage p = interpoler(angleHoraire(HAUTEUR_CREPUSCULE, s_.declinaison1),
                                         angleHoraire(HAUTEUR_CREPUSCULE, s_.declinaison2));
            r.debutAube.heureTU = tempsUniversel(p.lever);
            r.finCrepuscule.heureTU = tempsUniversel(p.coucher);
        }
        return r;
    }

private:
    // Nothing when the Sun's centre crosses that altitude on the day.
    std::optional<SansHeure> sansPassage(double hauteur) const
    {
        if (hauteurMinimale_ >= hauteur)
            return SansHeure::JourPolaire;
        if (hauteurMaximale_ <= hauteur)
            return SansHeure::NuitPolaire;
        return std::nullopt;
    }

    // Hour angle in hours of the centre at that altitude, declination in degrees.
    double angleHoraire(double hauteur, double declinaison) const
    {
        const double c = (sinus(hauteur) - sinus(phi_) * sinus(declinaison)) / (cosinus(phi_) * cosinus(declinaison));
        return heuresAngle(arcCos(c));
    }

    double cosinusAzimut(double hauteur) const
    {
        return (sinus(delta_) - sinus(phi_) * sinus(hauteur)) / (cosinus(phi_) * cosinus(hauteur));
    }

    // Hour angles in hours on the date (1) and the next day (2).
    Passage interpoler(double h1, double h2) const
    {
        // Local mean midnight opens the day whose events are wanted.
        const double debut = t00_ + SIDERAL_PAR_SOLAIRE * lambda_ / 15.0;
        const auto un = [&](double st1, double st2) {
            st1 = dansLaFenetre(st1 + lambda_ / 15.0, debut);
            // A day's drift is small either way: a fall from one day to the
            // next is no extra turn.
            st2 = presDe(st2 + lambda_ / 15.0, st1);
            return (JOUR_INTERPOLATION * st1 - t00_ * (st2 - st1)) / (JOUR_INTERPOLATION + st1 - st2);
        };
        const double a1 = s_.ascensionDroite1 / 15.0;
        const double a2 = s_.ascensionDroite2 / 15.0;
        return {un(a1 + 24.0 - h1, a2 + 24.0 - h2), un(a1 + h1, a2 + h2)};
    }

    // The instant itself, on whatever UT day it falls.
    double tempsUniversel(double sideral) const
    {
        return (sideral - t0_) * SOLAIRE_PAR_SIDERAL;
    }

    void leverCoucherHorizon(const Passage& horizon, LeverCoucher& r) const
    {
        const double x = HORIZON_APPARENT;
        const double cosD = cosinus(delta_);
        double psi = 0;
        if (cosD != 0.0 && std::fabs(sinus(phi_) / cosD) <= 1.0)
            psi = radiansEnDegres(arcCos(sinus(phi_) / cosD));
        double y = 0;
        if (sinus(psi) != 0.0 && std::fabs(sinus(x) / sinus(psi)) <= 1.0)
            y = radiansEnDegres(arcSin(sinus(x) / sinus(psi)));
        double e = 0;
        if (tangente(psi) != 0.0 && std::fabs(tangente(x) / tangente(psi)) < 1.0)
            e = radiansEnDegres(arcSin(tangente(x) / tangente(psi)));
        const double dt = cosD != 0.0 ? 240.0 * y / cosD / 3600.0 : 0.0;
        r.lever.heureTU = tempsUniversel(horizon.lever - dt);
        r.coucher.heureTU = tempsUniversel(horizon.coucher + dt);

        const double cosPhi = cosinus(phi_);
        if (cosPhi != 0.0 && std::fabs(sinus(delta_) / cosPhi) < 1.0) {
            const double a = radiansEnDegres(arcCos(sinus(delta_) / cosPhi));
            r.azimutLever = a - e;
            r.azimutCoucher = 360.0 - a + e;
        }
    }

    // The twilight's length from the centre's crossing of 0° to that of -6°,
    // laid off from the 0° crossings.
    void crepusculeHorizon(const Passage& horizon, LeverCoucher& r) const
    {
        const double c = (cosinus(DISTANCE_ZENITHALE_CREPUSCULE) - sinus(phi_) * sinus(delta_))
                         / (cosinus(phi_) * cosinus(delta_));
        const double v = heuresAngle(arcCos(c) - arcCos(-tangente(phi_) * tangente(delta_)));
        r.debutAube.heureTU = tempsUniversel(horizon.lever) - v;
        r.finCrepuscule.heureTU = tempsUniversel(horizon.coucher) + v;
    }

    const SoleilDuJour s_;
    const double phi_;
    const double lambda_;
    double t00_ = 0;
    double t0_ = 0;
    double delta_ = 0;
    double hauteurMaximale_ = 0;
    double hauteurMinimale_ = 0;
};

} // namespace

SoleilDuJour soleilDuJour(double date)
{
    SoleilDuJour s;
    s.jourJulien = jourJulien(std::floor(date));
    calculerAstre(s.jourJulien + 1.0, ASTRE_SOLEIL);
    s.ascensionDroite2 = std::fabs(astres()[ASTRE_SOLEIL].ascensionDroite * 360.0 / 24.0);
    s.declinaison2 = astres()[ASTRE_SOLEIL].declinaison;
    calculerAstre(s.jourJulien, ASTRE_SOLEIL);
    s.ascensionDroite1 = std::fabs(astres()[ASTRE_SOLEIL].ascensionDroite * 360.0 / 24.0);
    s.declinaison1 = astres()[ASTRE_SOLEIL].declinaison;
    calculerAstre(s.jourJulien, ASTRE_POINT_VERNAL);
    s.tempsSideral = astres()[ASTRE_POINT_VERNAL].angleHoraire;
    return s;
}

LeverCoucher calculerLeverCoucher(const SoleilDuJour& soleil, double latitude, double longitude)
{
    return Calcul(soleil, latitude, longitude).calculer();
}

LeverCoucher calculerLeverCoucher(double date, double latitude, double longitude)
{
    return calculerLeverCoucher(soleilDuJour(date), latitude, longitude);
}

QString texteHeureFuseau(double heureTU, qint16 fuseau, const QString& lettre)
{
    constexpr long long minutesParJour = 24 * 60;
    long long minutes = std::llround((heureTU - fuseau) * 60.0) % minutesParJour;
    if (minutes < 0)
        minutes += minutesParJour;
    return formatHeureFuseau(QString::number(minutes / 60), QString::number(minutes % 60), lettre);
}
