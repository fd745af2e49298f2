/*
 * Checks the six position boxes of a sight window by who gave each box, and names the first
 * missing part in a message focused on its box. When a sight or a clock reading asks for it, the
 * boxes are filled from the dead reckoning. positionManquante drives positionDonnee, and
 * positionTapee decides whether the navigator's own position stands. Dead reckoning is written
 * through ecrirePosition as Auteur::Programme with a cleMesure or cleBord key. estimeEcrite reads
 * that key back, so positionDesBoites and estimeDeLaMesure can tell which minute the boxes show.
 */
#include "fix/positionvisee.h"

#include "controls/champs.h"
#include "ephemeris/temps.h"
#include "navigation/CalculsEstime.h"
#include "navigation/mesure.h"
#include "platform/dates.h"
#include "platform/drapeaux.h"
#include "platform/services.h"
#include "texts/saisie.h"
#include "texts/textes.h"

#include <QComboBox>
#include <QLineEdit>

#include <array>

namespace {

// The six boxes in order: the latitude's degrees, minutes and hemisphere, then the longitude's.
std::array<QWidget*, 6> boites(const ControlesPosition& c)
{
    // The order is shared: nomsBoites is indexed in parallel, and positionVide takes indices 0, 1,
    // 3 and 4 as the degrees and minutes boxes.
    return {c.txtLatDegre, c.txtLatMinute, c.cboLat, c.txtLongDegre, c.txtLongMinute, c.cboLong};
}

// Must stay in the same order as boites(), since each name is picked by the index of the empty
// box.
const char* const nomsBoites[6] = {"les degrés de la latitude",  "les minutes de la latitude",
                                   "l'hémisphère de la latitude", "les degrés de la longitude",
                                   "les minutes de la longitude", "l'hémisphère de la longitude"};

// Hemisphere boxes are combo boxes; every other box is cast to QLineEdit unchecked, so a box of
// another kind needs its own branch here.
QString texteDe(const QWidget* boite)
{
    if (const auto* liste = qobject_cast<const QComboBox*>(boite))
        return liste->currentText();
    return static_cast<const QLineEdit*>(boite)->text();
}

// Why the boxes hold no whole position someone gave, and the box to type it in.
struct Manque
{
    QString message;
    QWidget* boite;
};

// Nothing when they do.
std::optional<Manque> positionManquante(const ControlesPosition& c)
{
    const auto b = boites(c);
    // Empty boxes are checked first, in box order, so only the first is named: with the latitude
    // minutes and longitude degrees both empty, the message asks for the latitude minutes.
    for (size_t i = 0; i < b.size(); ++i)
        if (texteDe(b[i]).trimmed().isEmpty())
            return Manque{QStringLiteral("Entrez ") + QString::fromUtf8(nomsBoites[i]) + QLatin1Char('.'), b[i]};
    // With every box filled, a coordinate can still be absent when its boxes keep the window's
    // opening values.
    const auto [latitude, longitude] = coordonneesAbsentes(c);
    if (!latitude && !longitude)
        return std::nullopt;
    const QString quoi = latitude && longitude ? QStringLiteral("la position du navire")
                         : latitude            ? QStringLiteral("la latitude")
                                               : QStringLiteral("la longitude");
    // With both coordinates absent, the whole position is asked for and the latitude degrees take
    // the focus.
    return Manque{QStringLiteral("Entrez %1 : ses cases gardent les valeurs d'ouverture\n"
                                 "de la fenêtre, que personne n'a saisies.")
                      .arg(quoi),
                  latitude ? c.txtLatDegre : c.txtLongDegre};
}

void viderPosition(const ControlesPosition& c)
{
    // The hemisphere lists are left as they are; only the four typed boxes are emptied.
    for (QLineEdit* boite : {c.txtLatDegre, c.txtLatMinute, c.txtLongDegre, c.txtLongMinute})
        ecrireBoite(*boite, {});
}

} // namespace

bool positionTapee(const ControlesPosition& c)
{
    // A single box is enough, a hemisphere included.
    for (const QWidget* boite : boites(c))
        if (auteurDe(*boite) == Auteur::Navigateur)
            return true;
    return false;
}

bool positionVide(const ControlesPosition& c)
{
    // A box counts only when it holds text and its author is not Personne; the hemispheres,
    // indices 2 and 5, are skipped.
    const auto b = boites(c);
    // A hemisphere alone gives no angle.
    for (const size_t i : {0, 1, 3, 4})
        if (!texteDe(b[i]).trimmed().isEmpty() && auteurDe(*b[i]) != Auteur::Personne)
            return false;
    return true;
}

bool positionDonnee(const ControlesPosition& c, const QString& contexte)
{
    const std::optional<Manque> manque = positionManquante(c);
    if (!manque)
        return true;
    // A given context comes first, then a blank line, then the missing part.
    messageSurChamp(contexte.isEmpty() ? manque->message : contexte + QStringLiteral("\n\n") + manque->message,
                    manque->boite);
    return false;
}

PositionDonnee positionDesBoites(const ControlesPosition& c)
{
    if (positionTapee(c))
        return {champsSaisis(c), Auteur::Navigateur};
    // The program's position carries the key of the dead reckoning it wrote, read back from the
    // boxes.
    return {champsSaisis(c), Auteur::Programme, estimeEcrite(c)};
}

bool prendreEstimeDeLaMesure(const ControlesPosition& c, double date, const HeureMesure& heure,
                             const ClavierChamps& clavier, bool gardee)
{
    // Half a position of his is no position, and no reason to take another.
    const bool tapee = positionTapee(c);
    // A partial typed position stops here, after positionDonnee's message.
    if (tapee && !positionDonnee(c))
        return false;
    const QString instant = texteInstantEstime(date, heureFuseauMesure(heure));
    const std::optional<TypePosition> estime = positionEstimeeMesure(date, heure);
    if (!estime) {
        // The navigator's own position stands; dead reckoning of another time never does.
        if (tapee)
            return true;
        if (!estimeDemarree()) {
            messageEstimeNonDemarree();
        } else {
            messageSurChamp(QStringLiteral("La mesure du %1 est antérieure au démarrage de l'estime (%2) :\n"
                                           "l'estime n'a pas de position à son heure.\n"
                                           "Entrez sa position en saisie manuelle.")
                                .arg(instant, texteDepartEstime()),
                            c.txtLatDegre);
        }
        return false;
    }
    // The navigator already kept his position for this sight, so it is neither compared nor
    // questioned.
    if (tapee && gardee)
        return true;
    const ChampsPosition voulue = champsPosition(*estime);
    // The comparison goes through champsPosition, so positions that give the same field values
    // raise no question.
    if (tapee && champsPosition(positionSaisie(c)) != voulue) {
        const ReponseMessage reponse = messageProgramme(
            QStringLiteral("La position entrée n'est pas l'estime de l'heure de la mesure (%1) :\n%2  %3.\n\n"
                           "Oui : prendre la position estimée\n"
                           "Non : garder la position entrée\n"
                           "Annuler : revenir à la saisie")
                .arg(instant, formatLatitude(estime->latitude), formatLongitude(estime->longitude)),
            BoutonsMessage::OuiNonAnnuler, IconeMessage::Question, ReponseMessage::Non, true);
        // The default answer is Non: his position stands. Oui falls through to writing; Annuler
        // returns to the entry.
        if (reponse == ReponseMessage::Non)
            return true;
        if (reponse != ReponseMessage::Oui)
            return false;
    }
    // The cleMesure key lets estimeDeLaMesure and positionDesBoites recognise this position later.
    ecrirePosition(c, voulue, clavier, Auteur::Programme, cleMesure(date, heure));
    return true;
}

bool suivreEstimeALaMesure(const ControlesPosition& c, double date, const HeureMesure& heure,
                           const ClavierChamps& clavier)
{
    const EstimeALInstant suite = estimeALInstant(c, cleMesure(date, heure), heure.fuseau);
    if (suite.estime)
        ecrirePosition(c, *suite.estime, clavier);
    // With no dead reckoning and no refusal, the boxes stay as they are and the sight goes on.
    return !suite.refusee;
}

bool estimeDeLaMesure(const ControlesPosition& c, double date, const HeureMesure& heure)
{
    return estimeEcrite(c) == cleMesure(date, heure);
}

void prendreEstimeBord(const ControlesPosition& c, double instant, const ClavierChamps& clavier)
{
    if (!estimeDemarree()) {
        messageEstimeNonDemarree();
        return;
    }
    if (const std::optional<TypePosition> position = positionEstimeeBord(instant)) {
        ecrirePosition(c, champsPosition(*position), clavier, Auteur::Programme, cleBord(instant));
        return;
    }
    // The navigator's typed values stay; only boxes without them are emptied before the message.
    if (!positionTapee(c))
        viderPosition(c);
    messageProgramme(QStringLiteral("L'heure du bord (%1) est antérieure au démarrage de l'estime (%2) :\n"
                                    "l'estime n'a pas de position à cette heure.\n"
                                    "Chaque mesure prendra l'estime de son heure.")
                         .arg(texteInstantEstime(instant, heureFuseauBord(instant)), texteDepartEstime()));
}

std::optional<PositionDonnee> positionPourLaVue(const ControlesPosition& c, bool estime, double instant)
{
    const QString contexte =
        QStringLiteral("La vue du ciel prend la position du navire dans la fenêtre « Point astro ».");
    // In Estime mode with nothing typed, the boxes are not read at all: the view takes the dead
    // reckoning of the reading.
    if (estime && !positionTapee(c)) {
        if (!estimeDemarree()) {
            messageProgramme(contexte + QStringLiteral("\n\nVous n'avez pas démarré l'estime."));
            return std::nullopt;
        }
        const std::optional<TypePosition> position = positionEstimeeBord(instant);
        if (!position) {
            messageProgramme(contexte + QStringLiteral("\n\n")
                             + QStringLiteral("L'heure du bord (%1) est antérieure au démarrage de l'estime (%2) :\n"
                                              "l'estime n'a pas de position à cette heure.")
                                   .arg(texteInstantEstime(instant, heureFuseauBord(instant)), texteDepartEstime()));
            return std::nullopt;
        }
        return PositionDonnee{champsPosition(*position), Auteur::Programme, cleBord(instant)};
    }
    if (!positionDonnee(c, contexte))
        return std::nullopt;
    // positionDonnee checks only that each part is present; here the values themselves are
    // checked.
    if (!coordonneesCorrectes(c.txtLatDegre, c.txtLatMinute, c.txtLongDegre, c.txtLongMinute))
        return std::nullopt;
    const EstimeALInstant suite = estimeALInstant(c, cleBord(instant), fuseauCourant, contexte);
    if (suite.refusee)
        return std::nullopt;
    // A dead reckoning of the reading, when estimeALInstant gives one, replaces the program's
    // boxes; otherwise the boxes are taken as they stand.
    return suite.estime ? *suite.estime : positionDesBoites(c);
}
