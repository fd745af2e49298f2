/*
 * Carries a reference position forward through the dead-reckoning history and turns zone times
 * into the whole-minute time keys that the history is indexed by. `calculerPositionEstimee` walks
 * the rows in order and calls `etapeEstime` once per leg, using the course and speed of the row
 * that starts the leg. The shared history and its change notifier are function-local statics, so
 * every caller reaches the same objects. The clock, sight and key helpers each build a time text
 * and end in `positionEstimee` or `calculerPositionEstimee`, which give nothing unless
 * `estimeDemarree()` holds. `positionDeLEstime` and `champsPosition` link positions to the text
 * that cells and entry boxes hold.
 */
#include "navigation/CalculsEstime.h"

#include "ephemeris/temps.h"
#include "ephemeris/unites.h"
#include "platform/dates.h"
#include "platform/drapeaux.h"
#include "platform/nombres.h"
#include "texts/textes.h"

#include <QTime>

#include <algorithm>
#include <cmath>

namespace {

// Only the leg from the reference is capped: a forgotten dead reckoning
// does not sail on for weeks.
constexpr double DUREE_MAXIMALE_DEPUIS_REFERENCE = 50000;  // minutes

// Index of the last change at or before a time key; 0, the reference row,
// when there is none.
qsizetype indiceEnVigueur(const QList<LigneEstime>& lignes, qint32 instant)
{
    // Scans forward from the reference row and stops at the first row later than the instant,
    // which relies on the rows being in time order. With keys 0, 100 and 200 and an instant of
    // 150, it returns 1.
    qsizetype enVigueur = 0;
    while (enVigueur + 1 < lignes.size() && instantLigneHistorique(lignes[enVigueur + 1]) <= instant)
        ++enVigueur;
    return enVigueur;
}

} // namespace

qint32 instantLigneHistorique(const LigneEstime& ligne)
{
    return minutesDepuis1998(ligne.date, ligne.heure, ligne.fuseau);
}

TypePosition etapeEstime(TypePosition depart, const QString& route, const QString& vitesse, double minutes)
{
    // The course text is passed through `arrondiPair` before it becomes radians, so the leg sails
    // the rounded course.
    const double cap = degresEnRadians(arrondiPair(lireNombre(route)));
    // For example, 90 minutes at "10" knots gives 15 miles.
    const double distance = minutes * lireNombre(vitesse) / 60.0;  // nautical miles
    // One minute of latitude to the mile.
    const double latitude = std::clamp(depart.latitude + distance * std::cos(cap) / 60.0, -90.0, 90.0);
    // The departure along the rhumb line is tan(course) times the difference in stretched latitude
    // between the two ends of the leg.
    const double ecart =
        DEGRES_PAR_RADIAN_MERCATOR * std::tan(cap) * (latitudeCroissante(latitude) - latitudeCroissante(depart.latitude));
    // West positive: a course between 000 and 180 takes longitude off. At a
    // pole the stretched latitude is infinite and the longitude means nothing.
    const double longitude = std::isfinite(ecart) ? depart.longitude - ecart : depart.longitude;
    return {latitude, longitude};
}

std::optional<TypePosition> calculerPositionEstimee(const HistoriqueEstime& historique, qint32 instant)
{
    const QList<LigneEstime>& lignes = historique.lignes;
    if (lignes.isEmpty())
        return std::nullopt;
    // This is the reference row's key, and each leg's start is measured from it; an instant before
    // it has no estimate.
    qint32 debut = instantLigneHistorique(lignes.front());
    if (instant < debut)
        return std::nullopt;

    TypePosition position{historique.latitudeReference, historique.longitudeReference};
    qsizetype depart = 0;
    // Each change reached ends the leg sailed on the previous row. With a reference at 0, a change
    // at 60 and an instant of 90, the reference row sails 60 minutes, then row 1 sails the last
    // 30.
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        const qint32 cle = instantLigneHistorique(lignes[i]);
        if (instant < cle)
            break;
        position = etapeEstime(position, lignes[depart].route, lignes[depart].vitesse, double(cle) - double(debut));
        depart = i;
        debut = cle;
    }
    double duree = double(instant) - double(debut);
    // `depart` is still 0 only when no change lies at or before the instant, so the cap applies to
    // the leg from the reference alone.
    if (depart == 0)
        duree = std::min(duree, DUREE_MAXIMALE_DEPUIS_REFERENCE);
    position = etapeEstime(position, lignes[depart].route, lignes[depart].vitesse, duree);
    position.longitude = longitudeDans180(position.longitude);
    return position;
}

bool recalerHistorique(HistoriqueEstime& historique, qint32 instant)
{
    QList<LigneEstime>& lignes = historique.lignes;
    // Removes rows 1 to `passes`, which are the changes at or before the instant. With keys 0, 100
    // and 200 and an instant of 100, this leaves the reference and 200 and returns true.
    if (const qsizetype passes = indiceEnVigueur(lignes, instant); passes > 0)
        lignes.remove(1, passes);
    return lignes.size() > 1;
}

const LigneEstime* ligneEnVigueur(const HistoriqueEstime& historique, qint32 instant)
{
    if (historique.lignes.isEmpty())
        return nullptr;
    // The pointer points into the shared list, so any later change to that list can leave it
    // dangling.
    return &historique.lignes[indiceEnVigueur(historique.lignes, instant)];
}

TextesElements elementsLigne(const LigneEstime& ligne)
{
    // This is a copy, so the row keeps its own elements unchanged.
    TextesElements elements = ligne.elements;
    elements.routeFond = ligne.route;
    elements.vitesseFond = ligne.vitesse;
    return elements;
}

HistoriqueEstime& historiqueEstime()
{
    static HistoriqueEstime historique;
    return historique;
}

ModificationsHistorique& modificationsHistorique()
{
    static ModificationsHistorique modifications;
    return modifications;
}

std::optional<TypePosition> positionEstimee(double date, const QString& heure, qint16 fuseau)
{
    if (!estimeDemarree())
        return std::nullopt;
    return calculerPositionEstimee(historiqueEstime(), minutesDepuis1998(date, heure, fuseau));
}

QString heureFuseauBord(double instant)
{
    // Only the hour and minute are kept, which drops the seconds.
    const QTime heure = depuisDateValeur(instant).time();
    return formatHeureFuseau(QString::number(heure.hour()), QString::number(heure.minute()), lettreFuseauCourant);
}

std::optional<TypePosition> positionEstimeeBord(double instant)
{
    return positionEstimee(instant, heureFuseauBord(instant), fuseauCourant);
}

qint32 cleBord(double instant)
{
    return minutesDepuis1998(instant, heureFuseauBord(instant), fuseauCourant);
}

std::optional<TypePosition> positionEstimeeCle(qint32 cle)
{
    if (!estimeDemarree())
        return std::nullopt;
    return calculerPositionEstimee(historiqueEstime(), cle);
}

QString texteInstantEstime(double date, const QString& heure)
{
    return texteDateCourte(date) + QStringLiteral(" à ") + heure;
}

QString texteDepartEstime()
{
    // `front()` needs a history that holds at least the reference row.
    const LigneEstime& depart = historiqueEstime().lignes.front();
    return texteInstantEstime(depart.date, depart.heure);
}

QString texteCleEstime(qint32 cle, qint16 fuseau)
{
    const double date = dateDepuis1998(cle, fuseau);
    const QTime heure = heureDe(date);
    return texteInstantEstime(date, formatHeureFuseau(QString::number(heure.hour()), QString::number(heure.minute()),
                                                      lettreFuseau(fuseau).trimmed()));
}

QString texteAvantEstime()
{
    return QStringLiteral("Heure antérieure au démarrage\nde l'estime");
}

QString heureFuseauMesure(const HeureMesure& heure)
{
    return formatHeureFuseau(QString::number(heure.heures), QString::number(heure.minutes),
                             lettreFuseau(heure.fuseau).trimmed());
}

std::optional<TypePosition> positionEstimeeMesure(double date, const HeureMesure& heure)
{
    return positionEstimee(date, heureFuseauMesure(heure), heure.fuseau);
}

qint32 cleMesure(double date, const HeureMesure& heure)
{
    return minutesDepuis1998(date, heureFuseauMesure(heure), heure.fuseau);
}

bool positionDeLEstime(const Mesure& mesure)
{
    const std::optional<double> date = lireDateMesure(mesure);
    const std::optional<HeureMesure> heure = lireHeureMesure(mesure.heure);
    // A date or time that cannot be read counts as not coming from the dead reckoning.
    const std::optional<TypePosition> estime = date && heure ? positionEstimeeMesure(*date, *heure) : std::nullopt;
    if (!estime)
        return false;
    // The cells cut the dead reckoning to the hundredth of a minute.
    const double ecart = (0.01 + 1e-6) / 60;
    // The difference is wrapped across the antimeridian: 179.999 against -179.999 gives 359.998,
    // and the minimum with 360 gives 0.002.
    const double longitude = std::abs(lireLongitudeMesure(mesure.longitude) - estime->longitude);
    return std::abs(lireLatitudeMesure(mesure.latitude) - estime->latitude) <= ecart
           && std::min(longitude, 360 - longitude) <= ecart;
}

ChampsPosition champsPosition(const TypePosition& position)
{
    // Raised by far less than a hundredth of a minute before the cut: 45.50'
    // typed is held as 45.4999...' and must come back as typed, not 45.49'.
    const auto leve = [](double angle) { return std::fabs(angle) + 1e-9; };
    const auto degres = [&](double angle, QStringView motif) { return formatMotif(std::floor(leve(angle)), motif); };
    return {degres(position.latitude, u"00"),
            formatMinutesTronquees(leve(position.latitude)),
            position.latitude < 0 ? QStringLiteral("S") : QStringLiteral("N"),
            degres(position.longitude, u"000"),
            formatMinutesTronquees(leve(position.longitude)),
            position.longitude < 0 ? QStringLiteral("E") : QStringLiteral("W")};
}
