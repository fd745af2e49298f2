#pragma once
// An independent reference for the rise and set tests: the Sun's apparent
// centre from the body table, its altitude found by bisection, with none of
// the rise and set computation's shortcuts.
#include "ephemeris/astres.h"
#include "ephemeris/horizon.h"
#include "ephemeris/jourjulien.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

class Recherche
{
public:
    Recherche(double date, double latitude, double longitude)
        : j0_(jourJulien(std::floor(date))), latitude_(latitude), longitude_(longitude)
    {
    }

    // Altitude of the centre, degrees, at a UT in hours from 0 h UT of the date.
    double hauteur(double heureTU) const
    {
        calculerAstre(j0_ + heureTU / 24.0, ASTRE_SOLEIL);
        const Astre& soleil = astres()[ASTRE_SOLEIL];
        return 90.0 - distanceAngulaire(latitude_, longitude_, soleil.declinaison, soleil.angleHoraire);
    }

    // The crossing of that altitude, upwards or downwards, within two hours
    // of a time; nothing when none. Steps of two minutes: near the polar
    // circles the Sun can dip below an altitude for ten minutes only.
    std::optional<double> passage(double pres, double cible, bool montant) const
    {
        const double pas = 2.0 / 60.0;
        double a = pres - 2.0;
        double fa = hauteur(a) - cible;
        for (double b = a + pas; b <= pres + 2.0 + 1e-9; b += pas) {
            const double fb = hauteur(b) - cible;
            if ((fa < 0) != (fb < 0) && (fb > fa) == montant) {
                double gauche = a, droite = b, fg = fa;
                while (droite - gauche > 0.05 / 3600.0) {
                    const double milieu = (gauche + droite) / 2.0;
                    const double fm = hauteur(milieu) - cible;
                    if ((fg < 0) == (fm < 0)) {
                        gauche = milieu;
                        fg = fm;
                    } else {
                        droite = milieu;
                    }
                }
                return (gauche + droite) / 2.0;
            }
            a = b;
            fa = fb;
        }
        return std::nullopt;
    }

    // Azimuth of the centre at that UT, degrees from North through East.
    double azimut(double heureTU) const
    {
        calculerAstre(j0_ + heureTU / 24.0, ASTRE_SOLEIL);
        calculerHauteurAzimut({latitude_, longitude_}, ASTRE_SOLEIL);
        return astres()[ASTRE_SOLEIL].azimut;
    }

    // Lowest and highest altitude over the local mean day, every 5 minutes.
    std::pair<double, double> extremes() const
    {
        double bas = 90, haut = -90;
        const double minuit = longitude_ / 15.0;
        for (double t = minuit; t <= minuit + 24.0; t += 5.0 / 60.0) {
            const double h = hauteur(t);
            bas = std::min(bas, h);
            haut = std::max(haut, h);
        }
        return {bas, haut};
    }

private:
    double j0_;
    double latitude_;
    double longitude_;
};


// The Sun of one date sampled every ten minutes over every UT hour that a
// local mean day of the date can reach, for sweeps over many places: between
// two samples its declination and hour angle are interpolated on the four
// samples around them, exact over ten minutes to far below a second of time.
class SoleilEchantillonne
{
public:
    explicit SoleilEchantillonne(double date) : j0_(jourJulien(std::floor(date)))
    {
        for (int i = 0; i < NOMBRE; ++i) {
            calculerAstre(j0_ + heure(i) / 24.0, ASTRE_SOLEIL);
            const Astre& soleil = astres()[ASTRE_SOLEIL];
            declinaison_[i] = soleil.declinaison;
            // Unwound across 360, so that it interpolates.
            angleHoraire_[i] = i == 0 ? soleil.angleHoraire
                                      : angleHoraire_[i - 1] + std::remainder(soleil.angleHoraire - angleHoraire_[i - 1], 360.0);
        }
    }

    static constexpr double DEBUT = -14.0;  // hours from 0 h UT of the date
    static constexpr double PAS = 10.0 / 60.0;
    static constexpr int NOMBRE = 313;      // to 38 h

    static double heure(int i) { return DEBUT + i * PAS; }

    // Declination and Greenwich hour angle at a UT in hours from 0 h UT of the date.
    std::pair<double, double> soleil(double heureTU) const
    {
        const int i0 = std::clamp(int(std::floor((heureTU - DEBUT) / PAS)) - 1, 0, NOMBRE - 4);
        const double s = (heureTU - heure(i0)) / PAS;  // nodes at 0, 1, 2, 3
        const double l[4] = {-(s - 1) * (s - 2) * (s - 3) / 6, s * (s - 2) * (s - 3) / 2, -s * (s - 1) * (s - 3) / 2,
                             s * (s - 1) * (s - 2) / 6};
        double declinaison = 0, angleHoraire = 0;
        for (int k = 0; k < 4; ++k) {
            declinaison += l[k] * declinaison_[i0 + k];
            angleHoraire += l[k] * angleHoraire_[i0 + k];
        }
        // Back to 0..360, as the table gives it.
        return {declinaison, angleHoraire - 360.0 * std::floor(angleHoraire / 360.0)};
    }

    double hauteur(double heureTU, double latitude, double longitude) const
    {
        const auto [declinaison, angleHoraire] = soleil(heureTU);
        return 90.0 - distanceAngulaire(latitude, longitude, declinaison, angleHoraire);
    }

    double azimut(double heureTU, double latitude, double longitude) const
    {
        const auto [declinaison, angleHoraire] = soleil(heureTU);
        return calculerAzimut(latitude, longitude, declinaison, angleHoraire, hauteur(heureTU, latitude, longitude));
    }

private:
    double j0_;
    double declinaison_[NOMBRE];
    double angleHoraire_[NOMBRE];
};

// The crossings of one altitude in the local mean day of a place, found on
// the sampled Sun: its culminations located first, so that a Sun that dips
// below an altitude for a few minutes only is not missed, then every crossing
// between two of the samples and culminations by bisection.
struct PassagesDuJour
{
    std::vector<double> montants;     // UT hours from 0 h UT of the date, in order
    std::vector<double> descendants;
    bool dessusAuDebut = false;       // above the altitude at local mean midnight
    bool dessusALaFin = false;
    // The least distance of a culmination from the altitude, within an hour
    // of the day: below a few thousandths of a degree the Sun only grazes it.
    double ecartCulmination = 1e9;
};

class HauteursDuJour
{
public:
    HauteursDuJour(const SoleilEchantillonne& soleil, double latitude, double longitude)
        : soleil_(soleil), latitude_(latitude), longitude_(longitude)
    {
        debut_ = longitude / 15.0;
        const int premier = int(std::floor((debut_ - 1.0 - SoleilEchantillonne::DEBUT) / SoleilEchantillonne::PAS));
        const int dernier = int(std::ceil((debut_ + 25.0 - SoleilEchantillonne::DEBUT) / SoleilEchantillonne::PAS));
        // The samples' altitudes in one call: the same bits as one at a time, at a
        // fraction of the cost in a sweep of thousands of places.
        std::vector<double> temps, declinaisons, anglesHoraires;
        for (int i = premier; i <= dernier; ++i) {
            const double t = SoleilEchantillonne::heure(i);
            const auto [declinaison, angleHoraire] = soleil.soleil(t);
            temps.push_back(t);
            declinaisons.push_back(declinaison);
            anglesHoraires.push_back(angleHoraire);
        }
        std::vector<double> distances(temps.size());
        distancesAngulaires(latitude, longitude, declinaisons, anglesHoraires, distances);
        for (std::size_t i = 0; i < temps.size(); ++i)
            points_.push_back({temps[i], 90.0 - distances[i]});
        // A culmination between two samples becomes a point of its own: between
        // two points the altitude then only rises or only falls.
        std::vector<std::pair<double, double>> tous;
        for (std::size_t i = 0; i < points_.size(); ++i) {
            tous.push_back(points_[i]);
            if (i == 0 || i + 1 == points_.size())
                continue;
            const double avant = points_[i].second - points_[i - 1].second;
            const double apres = points_[i + 1].second - points_[i].second;
            if ((avant > 0) == (apres > 0))
                continue;
            const bool maximum = avant > 0;
            double a = points_[i - 1].first, b = points_[i + 1].first;
            const double nombreOr = (std::sqrt(5.0) - 1) / 2;
            // Each step keeps one of its two inner points for the next.
            double c = b - nombreOr * (b - a), d = a + nombreOr * (b - a);
            double hc = hauteur(c), hd = hauteur(d);
            while (b - a > 1e-7) {
                if ((hc > hd) == maximum) {
                    b = d;
                    d = c;
                    hd = hc;
                    c = b - nombreOr * (b - a);
                    hc = hauteur(c);
                } else {
                    a = c;
                    c = d;
                    hc = hd;
                    d = a + nombreOr * (b - a);
                    hd = hauteur(d);
                }
            }
            const double t = (a + b) / 2;
            tous.back() = {t, hauteur(t)};  // replaces the sample, keeping the order
            culminations_.push_back(tous.back());
        }
        points_ = std::move(tous);
    }

    double debut() const { return debut_; }
    double fin() const { return debut_ + 24.0; }

    double hauteur(double t) const { return soleil_.hauteur(t, latitude_, longitude_); }
    double azimut(double t) const { return soleil_.azimut(t, latitude_, longitude_); }

    PassagesDuJour passages(double cible) const
    {
        PassagesDuJour p;
        p.dessusAuDebut = hauteur(debut()) > cible;
        p.dessusALaFin = hauteur(fin()) > cible;
        for (const auto& [t, h] : culminations_)
            if (t > debut() - 1.0 && t < fin() + 1.0)
                p.ecartCulmination = std::min(p.ecartCulmination, std::fabs(h - cible));
        for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
            double a = points_[i].first, b = points_[i + 1].first;
            const double fa = points_[i].second - cible, fb = points_[i + 1].second - cible;
            if ((fa < 0) == (fb < 0))
                continue;
            const bool montant = fb > fa;
            while (b - a > 0.01 / 3600.0) {
                const double m = (a + b) / 2;
                if (((hauteur(m) - cible) < 0) == (fa < 0))
                    a = m;
                else
                    b = m;
            }
            const double t = (a + b) / 2;
            if (t >= debut() && t < fin())
                (montant ? p.montants : p.descendants).push_back(t);
        }
        return p;
    }

private:
    const SoleilEchantillonne& soleil_;
    double latitude_;
    double longitude_;
    double debut_ = 0;
    std::vector<std::pair<double, double>> points_;  // (UT hours, altitude)
    std::vector<std::pair<double, double>> culminations_;
};
