/*
 * Builds test sights and reads list files for the tests. viseeAstre first writes a sight at the
 * true position and computes its altitude there. It stores that altitude, shifted by the error, as
 * the observed altitude. Only then does it move the sight to the estimated position, so the
 * intercept comes out of the gap between the two positions.
 */
#include "support/visees.h"

#include "navigation/fichierliste.h"
#include "navigation/reduction.h"
#include "support/test_paths.h"

#include <cmath>

double valeurDate(const QDate& date)
{
    // Days counted from 30 December 1899: 31 December 1899 gives 1 and 1 January 1900 gives 2.
    return double(QDate(1899, 12, 30).daysTo(date));
}

Mesure viseeAstre(int numeroAstre, const QDate& jour, int heures, int minutes, const TypePosition& vraie,
                  const TypePosition& estimee, double erreurMinutes)
{
    ValeursMesure v;
    v.numeroAstre = numeroAstre;
    v.date = valeurDate(jour);
    v.heures = heures;
    v.minutes = minutes;
    // Each coordinate is split into whole degrees and minutes of its magnitude, with the sign kept
    // in a flag. For example, latitude -12.5 gives 12°, 30' and sud. A negative longitude sets
    // est, since West is positive.
    auto placer = [&v](const TypePosition& p) {
        v.latDegres = std::floor(std::fabs(p.latitude));
        v.latMinutes = (std::fabs(p.latitude) - v.latDegres) * 60;
        v.sud = p.latitude < 0;
        v.longDegres = std::floor(std::fabs(p.longitude));
        v.longMinutes = (std::fabs(p.longitude) - v.longDegres) * 60;
        v.est = p.longitude < 0;
    };
    placer(vraie);
    // The error in minutes of arc becomes degrees here: 6 minutes adds 0.1.
    const double hc = hauteurCalculee(*lireHauteur(ecrireMesure(v))) + erreurMinutes / 60;
    v.nomAstre = astres()[numeroAstre].nom.trimmed();
    // For example, hc 45.25 gives 45° and 15'.
    v.hvDegres = std::floor(hc);
    v.hvMinutes = (hc - v.hvDegres) * 60;
    // This must come after the altitude is computed, or the altitude would be the one seen from
    // the estimated position.
    placer(estimee);
    return ecrireMesure(v);
}

Mesure viseeSoleil(const QDate& jour, int heures, int minutes, const TypePosition& vraie,
                   const TypePosition& estimee)
{
    Mesure m = viseeAstre(ASTRE_SOLEIL, jour, heures, minutes, vraie, estimee);
    m.astre = texteLargeurFixe(QStringLiteral("Soleil"), LARGEUR_NOM);
    return m;
}

std::optional<QList<Mesure>> listeCompletee(const QString& chemin)
{
    const std::optional<LectureListe> lecture = chargerListe(chemin);
    if (!lecture)
        return std::nullopt;
    QList<Mesure> lignes = lecture->enregistrements;
    // A single row that cannot be completed discards the whole list.
    for (Mesure& m : lignes)
        if (!completerMesure(m))
            return std::nullopt;
    return lignes;
}

QString listeDemonstrationLivree()
{
    return sourceDir() + QStringLiteral("/data/demo/demo.ast");
}
