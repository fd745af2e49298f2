#include "navigation/levercoucher.h"

#include "ephemeris/astres.h"
#include "ephemeris/horizon.h"
#include "ephemeris/jourjulien.h"
#include "ephemeris/unites.h"
#include "texts/textes.h"

#include <cmath>

namespace {

// Refraction and semi-diameter together.
constexpr double HAUTEUR_LEVER = -50.0 / 60.0;
constexpr double HAUTEUR_CREPUSCULE = -6.0;
// The Sun's hour angle turns 15° an hour, give or take the drift of the
// equation of time, which the passes take up.
constexpr double DEGRES_PAR_HEURE = 15.0;
// The passes stop once the instant moves less than a second.
constexpr double SECONDE = 1.0 / 3600.0;
constexpr int PASSES = 20;

double sinus(double degres) { return std::sin(degresEnRadians(degres)); }
double cosinus(double degres) { return std::cos(degresEnRadians(degres)); }

// The Sun between its four places, at a UT in hours from 0 h UT of the date.
class SoleilInterpole
{
public:
    explicit SoleilInterpole(const SoleilDuJour& soleil) : declinaison_(soleil.declinaison)
    {
        // At 0 h UT the hour angle is 180° plus the equation of time, a few
        // degrees that change slowly: that part is interpolated.
        for (std::size_t i = 0; i < equation_.size(); ++i)
            equation_[i] = std::remainder(soleil.angleHoraire[i] - 180.0, 360.0);
    }

    double declinaison(double heureTU) const { return interpoler(declinaison_, heureTU); }

    // The local hour angle, counted on without folding: 360 k at the upper
    // culminations, 360 k + 180 at the lower ones.
    double angleHoraireLocal(double heureTU, double longitude) const
    {
        return 180.0 + DEGRES_PAR_HEURE * heureTU + interpoler(equation_, heureTU) - longitude;
    }

private:
    // Through the four places, at -24, 0, 24 and 48 hours.
    static double interpoler(const std::array<double, 4>& v, double heureTU)
    {
        const double s = heureTU / 24.0;
        return -s * (s - 1) * (s - 2) / 6 * v[0] + (s + 1) * (s - 1) * (s - 2) / 2 * v[1]
               - (s + 1) * s * (s - 2) / 2 * v[2] + (s + 1) * s * (s - 1) / 6 * v[3];
    }

    std::array<double, 4> declinaison_;
    std::array<double, 4> equation_{};
};

class Calcul
{
public:
    Calcul(const SoleilDuJour& soleil, double latitude, double longitude)
        : soleil_(soleil), phi_(latitude), lambda_(longitude), debut_(longitude / 15.0)
    {
    }

    LeverCoucher calculer() const
    {
        LeverCoucher r;
        r.lever = evenement(HAUTEUR_LEVER, true);
        r.coucher = evenement(HAUTEUR_LEVER, false);
        if (r.lever.heureTU)
            r.azimutLever = azimutLever(*r.lever.heureTU);
        if (r.coucher.heureTU)
            r.azimutCoucher = 360.0 - azimutLever(*r.coucher.heureTU);
        r.debutAube = evenement(HAUTEUR_CREPUSCULE, true);
        r.finCrepuscule = evenement(HAUTEUR_CREPUSCULE, false);

        // Twilight of a Sun that never goes down 50' below the horizon is
        // daylight; of one that does, but not to 6°, it lasts all night.
        const bool jamaisCouche = !r.lever.heureTU && r.lever.raison == SansHeure::JourPolaire && !r.coucher.heureTU;
        for (Evenement* e : {&r.debutAube, &r.finCrepuscule})
            if (!e->heureTU && e->raison == SansHeure::JourPolaire && !jamaisCouche)
                e->raison = SansHeure::CrepusculeToutLaNuit;
        return r;
    }

private:
    double angleHoraireLocal(double t) const { return soleil_.angleHoraireLocal(t, lambda_); }

    double hauteur(double t) const
    {
        const double d = soleil_.declinaison(t);
        return radiansEnDegres(
            arcSin(sinus(phi_) * sinus(d) + cosinus(phi_) * cosinus(d) * cosinus(angleHoraireLocal(t))));
    }

    // The hour angle, 0 to 180, of the centre at that altitude and declination;
    // 0 or 180 where the Sun does not reach it.
    double angleHoraireA(double hauteurCible, double declinaison) const
    {
        return radiansEnDegres(arcCos((sinus(hauteurCible) - sinus(phi_) * sinus(declinaison))
                                      / (cosinus(phi_) * cosinus(declinaison))));
    }

    // The azimuth of the Sun at the horizon's 50' in the morning, for its
    // declination at that instant; the evening's is 360° less it.
    double azimutLever(double t) const
    {
        const double d = soleil_.declinaison(t);
        return radiansEnDegres(
            arcCos((sinus(d) - sinus(phi_) * sinus(HAUTEUR_LEVER)) / (cosinus(phi_) * cosinus(HAUTEUR_LEVER))));
    }

    // Passes from t to the instant at which the local hour angle is
    // angle(instant), until the instant moves less than a second.
    template <class Angle>
    double passes(double t, Angle angle) const
    {
        for (int i = 0; i < PASSES; ++i) {
            const double pas = (angle(t) - angleHoraireLocal(t)) / DEGRES_PAR_HEURE;
            t += pas;
            if (std::fabs(pas) < SECONDE)
                break;
        }
        return t;
    }

    // The instant of a local hour angle.
    double instantAngle(double angle) const
    {
        return passes((angle - 180.0 + lambda_) / DEGRES_PAR_HEURE, [angle](double) { return angle; });
    }

    // The culmination nearest the meridian passage at that instant: the
    // declination's drift moves it off the meridian by up to a minute of time
    // at the polar circles, by much more near the poles.
    double culmination(double t) const
    {
        constexpr double d = 1e-3;  // hours
        const double meridien = t;
        for (int i = 0; i < PASSES; ++i) {
            const double avant = hauteur(t - d), ici = hauteur(t), apres = hauteur(t + d);
            const double courbure = (apres - 2.0 * ici + avant) / (d * d);
            if (courbure == 0.0)
                return meridien;
            const double pas = -(apres - avant) / (2.0 * d) / courbure;
            t += pas;
            // So close to a pole that the Sun no longer culminates: the meridian will do.
            if (!std::isfinite(t) || std::fabs(t - meridien) > 3.0)
                return meridien;
            if (std::fabs(pas) < SECONDE)
                break;
        }
        return t;
    }

    // The crossing of that altitude between the upper culmination at hour
    // angle 360 k and the lower one before it (a rise) or after it (a set).
    std::optional<double> passage(double cible, int k, bool montant) const
    {
        const double haut = 360.0 * k;
        const double tHaut = culmination(instantAngle(haut));
        const double tBas = culmination(instantAngle(haut + (montant ? -180.0 : 180.0)));
        if (!(hauteur(tHaut) > cible && hauteur(tBas) < cible))
            return std::nullopt;
        // West of the meridian after it, East before: the event's hour angle
        // for the declination of each pass's instant.
        const double sens = montant ? -1.0 : 1.0;
        const double t = passes(tHaut, [&](double instant) {
            return haut + sens * angleHoraireA(cible, soleil_.declinaison(instant));
        });
        // The Sun crosses within a second of it, the right way, between the
        // culminations.
        const bool entre = (t - tHaut) * (t - tBas) < 0.0;
        if (entre && (hauteur(t - SECONDE) < cible) == montant && (hauteur(t + SECONDE) > cible) == montant)
            return t;
        // Near a pole the declination's drift can hold the passes back until
        // they look settled, and within a hair of grazing they need not settle:
        // halving between the culminations, where the altitude only rises or
        // only falls.
        double dessus = tHaut, dessous = tBas;
        while (std::fabs(dessus - dessous) > SECONDE) {
            const double milieu = (dessus + dessous) / 2.0;
            (hauteur(milieu) > cible ? dessus : dessous) = milieu;
        }
        return (dessus + dessous) / 2.0;
    }

    // The rise (montant) or the set of that altitude in the local mean day.
    Evenement evenement(double cible, bool montant) const
    {
        // The day runs from a lower culmination to the next, give or take the
        // equation of time: its rises belong to the upper culminations 1 and 2
        // counted from the one before it, its sets to 0 and 1. The first rise
        // of the day is kept, the last set.
        const double fin = debut_ + 24.0;
        Evenement e;
        for (int k = montant ? 1 : 0; k <= (montant ? 2 : 1); ++k) {
            const std::optional<double> t = passage(cible, k, montant);
            if (t && *t >= debut_ && *t < fin && !(montant && e.heureTU))
                e.heureTU = t;
        }
        // No event: the Sun stays on the side where it stands at that end of the day.
        if (!e.heureTU)
            e.raison = hauteur(montant ? debut_ : fin) > cible ? SansHeure::JourPolaire : SansHeure::NuitPolaire;
        return e;
    }

    const SoleilInterpole soleil_;
    const double phi_;
    const double lambda_;
    const double debut_;  // local mean midnight, UT hours
};

} // namespace

SoleilDuJour soleilDuJour(double date)
{
    SoleilDuJour s;
    s.jourJulien = jourJulien(std::floor(date));
    for (std::size_t i = 0; i < s.declinaison.size(); ++i) {
        calculerAstre(s.jourJulien - 1.0 + double(i), ASTRE_SOLEIL);
        s.declinaison[i] = astres()[ASTRE_SOLEIL].declinaison;
        s.angleHoraire[i] = astres()[ASTRE_SOLEIL].angleHoraire;
    }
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
