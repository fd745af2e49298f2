/*
 * Builds the ship-position rows and the "TOP MESURE" frame, sets their key rules and the names
 * their refused keys go under, and moves positions between the boxes and the program. The builders
 * write through the reference-to-pointer members of ControlesPosition and ControlesTop, which the
 * key rules then read, so building comes first. Positions are written through
 * ClavierChamps::saisir, so they pass the typing filters, and each box is then marked with an
 * author and, for a dead reckoning, a minute's time key. estimeEcrite reads those marks back for
 * estimeALInstant and estimeDuJour, which recompute or refuse a reckoning taken for another minute
 * or day.
 */
#include "controls/controlessaisie.h"

#include "controls/apparence.h"
#include "controls/champs.h"
#include "controls/champsvisee.h"
#include "ephemeris/temps.h"
#include "navigation/CalculsEstime.h"
#include "navigation/mesure.h"
#include "platform/dates.h"
#include "platform/drapeaux.h"
#include "platform/services.h"
#include "texts/saisie.h"
#include "texts/textes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <cmath>


namespace {

// Tooltip shared by both minutes fields, which take decimal minutes.
const QString bulleMinutes = QStringLiteral("Minutes au format mm.dd");

// The label as large as the widest text of the form of `exemple`, its digits
// all the widest one: a clock whose every new reading fits never has its
// window laid out again, nor anything but itself repainted.
void figerTaille(QLabel* etiquette, QString exemple)
{
    // Finds the widest of the ten digits in the label's font; the strict comparison keeps the
    // lower digit on a tie.
    const QFontMetrics mesure(etiquette->font());
    QChar large = u'0';
    for (QChar chiffre = u'1'; chiffre <= u'9'; chiffre = QChar(chiffre.unicode() + 1))
        if (mesure.horizontalAdvance(chiffre) > mesure.horizontalAdvance(large))
            large = chiffre;
    // Every digit of the sample becomes that widest one, so "23:59:59" is measured at the widest
    // text of its form.
    for (QChar& c : exemple)
        if (c.isDigit())
            c = large;
    // The sample is shown only to take its size hint, which becomes the label's fixed size; the
    // label is then cleared until the clock writes into it.
    etiquette->setText(exemple);
    etiquette->setFixedSize(etiquette->sizeHint());
    etiquette->clear();
}

// The six boxes in order: the latitude's degrees, minutes and hemisphere, then the longitude's.
std::array<QWidget*, 6> boitesPosition(const ControlesPosition& c)
{
    return {c.txtLatDegre, c.txtLatMinute, c.cboLat, c.txtLongDegre, c.txtLongMinute, c.cboLong};
}

// A dead reckoning the program wrote for the minute `ecrite` (named in the
// zone `fuseau`) taken for another instant: `pourQuand` names it, and why
// there is no other.
// The message asks for the ship's position: typing goes on in its first box.
void refuserEstimeEcrite(const ControlesPosition& c, const QString& contexte, qint32 ecrite, qint16 fuseau,
                         const QString& pourQuand)
{
    // The message names the written minute in `fuseau` and appends `pourQuand`; any `contexte`
    // goes first, a blank line apart.
    const QString texte = QStringLiteral("La position est l'estime du %1 :\nelle ne vaut pas pour le %2")
                              .arg(texteCleEstime(ecrite, fuseau), pourQuand);
    messageSurChamp(contexte.isEmpty() ? texte : contexte + QStringLiteral("\n\n") + texte, c.txtLatDegre);
}

} // namespace

void controlesPosition(QGroupBox* g, QGridLayout* grille, int rang, const ControlesPosition& c)
{
    c.txtLatDegre = champNomme(g, QStringLiteral("txtLatDegre"), 2, 30, QStringLiteral("Degrés de 00 à 89"));
    c.txtLatMinute = champNomme(g, QStringLiteral("txtLatMinute"), 5, 50, bulleMinutes);
    c.cboLat = listeNommee(g, QStringLiteral("cboLat"), {QStringLiteral("N"), QStringLiteral("S")});
    c.txtLongDegre = champNomme(g, QStringLiteral("txtLongDegre"), 3, 38, QStringLiteral("Degrés de 000 à 180"));
    c.txtLongMinute = champNomme(g, QStringLiteral("txtLongMinute"), 5, 50, bulleMinutes);
    c.cboLong = listeNommee(g, QStringLiteral("cboLong"), {QStringLiteral("E"), QStringLiteral("W")});
    for (QLineEdit* champ : {c.txtLatDegre, c.txtLatMinute, c.txtLongDegre, c.txtLongMinute})
        champ->setText(QStringLiteral("0"));

    // Lays one coordinate out in columns 0 to 5: title, degrees, a degree sign, minutes, a minute
    // sign, hemisphere.
    const auto ligne = [&](const QString& titre, const QString& nom, QLineEdit* degres, QLineEdit* minutes,
                           QComboBox* hemisphere) {
        grille->addWidget(texteNomme(g, titre, nom), rang, 0);
        grille->addWidget(degres, rang, 1);
        grille->addWidget(texteNomme(g, QStringLiteral("°")), rang, 2);
        grille->addWidget(minutes, rang, 3);
        grille->addWidget(texteNomme(g, QStringLiteral("'")), rang, 4);
        grille->addWidget(hemisphere, rang, 5);
        // `rang` is captured by reference, so the longitude row lands just below the latitude row.
        ++rang;
    };
    ligne(QStringLiteral("Latitude"), QStringLiteral("Label1"), c.txtLatDegre, c.txtLatMinute, c.cboLat);
    ligne(QStringLiteral("Longitude"), QStringLiteral("Label2"), c.txtLongDegre, c.txtLongMinute, c.cboLong);
}

void reglerClavierPosition(ClavierChamps& clavier, const ControlesPosition& c)
{
    // Each rule reads filter, threshold, next field, Up, Down. Two latitude degrees, three
    // longitude degrees or five minute characters ("12.34") fill a box, so typing "4" then "7"
    // leaves "47" in the latitude degrees and moves to its minutes. Up from the latitude degrees
    // wraps to the longitude hemisphere.
    clavier.regle(c.txtLatDegre, {filtreChiffres, 1, c.txtLatMinute, c.cboLong, c.txtLatMinute});
    clavier.regle(c.txtLatMinute, {filtreDecimal, 4, c.cboLat, c.txtLatDegre, c.cboLat});
    clavier.regle(c.txtLongDegre, {filtreChiffres, 2, c.txtLongMinute, c.cboLat, c.txtLongMinute});
    clavier.regle(c.txtLongMinute, {filtreDecimal, 4, c.cboLong, c.txtLongDegre, c.cboLong});
    // Named after the rules are set, since designer names a field that already has its rule.
    designerPosition(clavier, c.txtLatDegre, c.txtLatMinute, c.txtLongDegre, c.txtLongMinute);
    designerListes(clavier, c.cboLat, c.cboLong);
}

DesignationChamp designationDegres(const QString& angle)
{
    return {QStringLiteral("degrés de ") + angle, QStringLiteral("degrés entiers")};
}

DesignationChamp designationMinutes(const QString& angle)
{
    // No unit: the minutes are a decimal box, and only whole-number boxes name one in their
    // refusal.
    return {QStringLiteral("minutes de ") + angle, {}};
}

void designerPosition(ClavierChamps& clavier, QLineEdit* latitudeDegres, QLineEdit* latitudeMinutes,
                      QLineEdit* longitudeDegres, QLineEdit* longitudeMinutes)
{
    const QString latitude = QStringLiteral("la latitude");
    const QString longitude = QStringLiteral("la longitude");
    // `true`: a decimal sign typed as the degrees fill goes on into their minutes instead of being
    // refused.
    clavier.designer(latitudeDegres, designationDegres(latitude), true);
    clavier.designer(latitudeMinutes, designationMinutes(latitude));
    clavier.designer(longitudeDegres, designationDegres(longitude), true);
    clavier.designer(longitudeMinutes, designationMinutes(longitude));
}

void designerListes(ClavierChamps& clavier, QComboBox* latitude, QComboBox* longitude, QComboBox* fuseau)
{
    // Null lists are skipped, so a window names only the lists it has; reglerClavierTop passes the
    // zone alone. The accented names go through fromUtf8.
    const std::pair<QComboBox*, const char*> listes[] = {
        {latitude, "hémisphère de la latitude"}, {longitude, "hémisphère de la longitude"}, {fuseau, "fuseau"}};
    for (const auto& [liste, nom] : listes)
        if (liste)
            clavier.designer(liste, {QString::fromUtf8(nom), {}});
}

void designerHeure(ClavierChamps& clavier, QLineEdit* heures, QLineEdit* minutes, QLineEdit* secondes)
{
    clavier.designer(heures, {QStringLiteral("heures"), QStringLiteral("heures entières")}, true);
    // The minutes go on to a next part only when there are seconds to take it.
    clavier.designer(minutes, {QStringLiteral("minutes de l'heure"), QStringLiteral("minutes entières")},
                     secondes != nullptr);
    if (secondes)
        clavier.designer(secondes, {QStringLiteral("secondes de l'heure"), QStringLiteral("secondes entières")});
}

TypePosition positionSaisie(const ControlesPosition& c)
{
    TypePosition p;
    p.latitude = degresDecimaux(c.txtLatDegre->text(), c.txtLatMinute->text());
    // The lists alone give the sign: S negates the latitude, E the longitude.
    if (hemisphereSud(c.cboLat->currentText()))
        p.latitude = -p.latitude;
    p.longitude = degresDecimaux(c.txtLongDegre->text(), c.txtLongMinute->text());
    if (hemisphereEst(c.cboLong->currentText()))
        p.longitude = -p.longitude;
    return p;
}

void ecrirePosition(const ControlesPosition& c, const ChampsPosition& p, const ClavierChamps& clavier, Auteur auteur,
                    std::optional<qint32> instant)
{
    // Entries run N, S and E, W, so south is index 1 and east index 0.
    choisirEntree(*c.cboLat, hemisphereSud(p.latitudeHemisphere) ? 1 : 0, auteur);
    clavier.saisir(c.txtLatDegre, p.latitudeDegres);
    clavier.saisir(c.txtLatMinute, p.latitudeMinutes);
    choisirEntree(*c.cboLong, hemisphereEst(p.longitudeHemisphere) ? 0 : 1, auteur);
    clavier.saisir(c.txtLongDegre, p.longitudeDegres);
    clavier.saisir(c.txtLongMinute, p.longitudeMinutes);
    // Marked last, so the author and key cover the texts as the filters left them.
    marquerPosition(c, auteur, instant);
}

void ecrirePosition(const ControlesPosition& c, const PositionDonnee& position, const ClavierChamps& clavier)
{
    ecrirePosition(c, position.champs, clavier, position.auteur, position.instant);
}

void marquerPosition(const ControlesPosition& c, Auteur auteur, std::optional<qint32> instant)
{
    for (QWidget* boite : boitesPosition(c))
        marquerAuteur(*boite, auteur, instant);
}

std::optional<ChampsPosition> ecrirePositionEstimee(const ControlesPosition& c, double instant,
                                                    const ClavierChamps& clavier)
{
    const std::optional<TypePosition> position = positionEstimeeBord(instant);
    if (!position) {
        messageProgramme(texteAvantEstime());
        return std::nullopt;
    }
    const ChampsPosition champs = champsPosition(*position);
    // Keyed with cleBord of this same reading, so estimeEcrite later finds the minute this
    // reckoning was made for.
    ecrirePosition(c, champs, clavier, Auteur::Programme, cleBord(instant));
    return champs;
}

std::optional<qint32> estimeEcrite(const ControlesPosition& c)
{
    std::optional<qint32> cle;
    // Walks all six boxes: the first key sets `cle`, and a box that is not the program's, has no
    // key or has a different key gives nothing, so a single box of another author voids the whole
    // position.
    for (const QWidget* boite : boitesPosition(c)) {
        const std::optional<qint32> instant = instantDe(*boite);
        if (auteurDe(*boite) != Auteur::Programme || !instant || (cle && *cle != *instant))
            return std::nullopt;
        cle = instant;
    }
    return cle;
}

EstimeALInstant estimeALInstant(const ControlesPosition& c, qint32 cle, qint16 fuseau, const QString& contexte)
{
    const std::optional<qint32> ecrite = estimeEcrite(c);
    // Boxes that hold no written reckoning are kept as they are.
    if (!ecrite)
        return {};
    // A reckoning at `cle` replaces the boxes even when they already hold this minute's, so they
    // follow the recomputed value.
    if (const std::optional<TypePosition> position = positionEstimeeCle(cle))
        return {false, PositionDonnee{champsPosition(*position), Auteur::Programme, cle}};
    // The same minute with nothing to recompute: the boxes stand.
    if (*ecrite == cle)
        return {};
    QString raison;
    // Once reckoning has started, a missing position at `cle` is reported as an instant before its
    // start.
    if (!estimeDemarree())
        raison = QStringLiteral(".\nVous n'avez pas démarré l'estime : entrez la position du navire.");
    else
        raison = QStringLiteral(", antérieur au démarrage de l'estime (%1) :\nl'estime n'a pas de position à cette "
                                "heure. Entrez la position du navire.")
                     .arg(texteDepartEstime());
    refuserEstimeEcrite(c, contexte, *ecrite, fuseau, texteCleEstime(cle, fuseau) + raison);
    // Refused: the message has already been shown, and `estime` stays empty.
    return {true};
}

bool estimeDuJour(const ControlesPosition& c, double date)
{
    const std::optional<qint32> ecrite = estimeEcrite(c);
    // Days compare by integer part in the current zone: a written value of 9000.42 and a date of
    // 9000.0 both floor to 9000 and agree, while 9001.0 would not. Boxes with no written reckoning
    // always pass.
    if (!ecrite || std::floor(dateDepuis1998(*ecrite, fuseauCourant)) == std::floor(date))
        return true;
    refuserEstimeEcrite(c, {}, *ecrite, fuseauCourant,
                        texteDateCourte(date) + QStringLiteral(".\nEntrez la position du navire pour ce jour."));
    return false;
}

ChampsPosition champsSaisis(const ControlesPosition& c)
{
    return {c.txtLatDegre->text(),  c.txtLatMinute->text(),  c.cboLat->currentText(),
            c.txtLongDegre->text(), c.txtLongMinute->text(), c.cboLong->currentText()};
}

CoordonneesAbsentes coordonneesAbsentes(const ControlesPosition& c)
{
    // A coordinate counts as absent only when both its degrees and its minutes are nobody's; its
    // hemisphere list is not consulted.
    const auto personne = [](const QWidget* degres, const QWidget* minutes) {
        return auteurDe(*degres) == Auteur::Personne && auteurDe(*minutes) == Auteur::Personne;
    };
    return {personne(c.txtLatDegre, c.txtLatMinute), personne(c.txtLongDegre, c.txtLongMinute)};
}

void messageEstimeNonDemarree()
{
    messageProgramme(QStringLiteral("Vous n'avez pas démarré l'estime."));
}

void refuserOptionEstime(QRadioButton* option)
{
    messageEstimeNonDemarree();
    // A checked auto-exclusive radio button cannot be unchecked directly, so exclusivity is lifted
    // for the unchecking and then restored.
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

void controlesTop(QGroupBox* g, const ControlesTop& c)
{
    c.lblDate = texteNomme(g, QString(), QStringLiteral("lblDate"));
    c.lblHeure = texteNomme(g, QString(), QStringLiteral("lblHeure"));
    c.lblFuseau = texteNomme(g, QString(), QStringLiteral("lblFuseau"));
    figerTaille(c.lblDate, exempleDate());
    figerTaille(c.lblHeure, QStringLiteral("23:59:59"));
    c.cmd3 = bouton(g, QStringLiteral("cmd3"), QStringLiteral("TOP MESURE"), RoleBouton::Valider,
                    QStringLiteral("Cliquez ici au moment de la prise de hauteur"));
    c.txtDate = champNomme(g, QStringLiteral("txtDate"), 0, 90);
    c.txtHeures = champNomme(g, QStringLiteral("txtHeures"), 2, 30);
    c.txtMinutes = champNomme(g, QStringLiteral("txtMinutes"), 2, 30);
    c.txtSecondes = champNomme(g, QStringLiteral("txtSecondes"), 2, 30);
    c.cboFuseau = listeNommee(g, QStringLiteral("cboFuseau"), {});
    remplirListeFuseaux(c.cboFuseau);

    // Row 0 holds the clock labels, pushed left by a stretch, and row 1 the button, both across
    // all eight columns; row 2 holds the date, hours, minutes and seconds with their unit labels,
    // and the zone in column 7.
    auto* grille = new QGridLayout(g);
    auto* horloge = new QHBoxLayout;
    horloge->addWidget(c.lblDate);
    horloge->addWidget(c.lblHeure);
    horloge->addWidget(c.lblFuseau);
    horloge->addStretch();
    grille->addLayout(horloge, 0, 0, 1, 8);
    grille->addWidget(c.cmd3, 1, 0, 1, 8);
    grille->addWidget(c.txtDate, 2, 0);
    grille->addWidget(c.txtHeures, 2, 1);
    grille->addWidget(texteNomme(g, QStringLiteral("h"), QStringLiteral("Label3")), 2, 2);
    grille->addWidget(c.txtMinutes, 2, 3);
    grille->addWidget(texteNomme(g, QStringLiteral("mn"), QStringLiteral("Label4")), 2, 4);
    grille->addWidget(c.txtSecondes, 2, 5);
    grille->addWidget(texteNomme(g, QStringLiteral("s"), QStringLiteral("Label5")), 2, 6);
    grille->addWidget(c.cboFuseau, 2, 7);
}

void reglerClavierTop(ClavierChamps& clavier, const ControlesTop& c, bool fleches)
{
    // Without `fleches` the Up and Down targets are null, so those keys keep their desktop
    // meaning.
    const auto fleche = [fleches](QWidget* vers) { return fleches ? vers : nullptr; };
    // The date has no filter and threshold 0, so it never moves the focus on.
    clavier.regle(c.txtDate, {nullptr, 0, nullptr, fleche(c.cboFuseau), fleche(c.txtHeures)});
    // Each time part moves on at its second digit: "143005" fills hours, minutes and seconds and
    // lands on the zone.
    clavier.regle(c.txtHeures, {filtreChiffres, 1, c.txtMinutes, fleche(c.txtDate), fleche(c.txtMinutes)});
    clavier.regle(c.txtMinutes, {filtreChiffres, 1, c.txtSecondes, fleche(c.txtHeures), fleche(c.txtSecondes)});
    clavier.regle(c.txtSecondes, {filtreChiffres, 1, c.cboFuseau, fleche(c.txtMinutes), fleche(c.cboFuseau)});
    // The zone list gets a rule only with arrows: Left goes back to the seconds, Right round to
    // the date.
    if (fleches)
        clavier.regle(c.cboFuseau, {nullptr, 0, nullptr, c.txtSecondes, c.txtDate});
    designerHeure(clavier, c.txtHeures, c.txtMinutes, c.txtSecondes);
    designerListes(clavier, nullptr, nullptr, c.cboFuseau);
}

double topMesure(const ControlesTop& c)
{
    const TextesInstant maintenant = textesHeureBord();
    // Every field takes the same single reading, so the date and time cannot disagree across a
    // second boundary.
    c.txtDate->setText(maintenant.date);
    c.txtHeures->setText(maintenant.heures);
    c.txtMinutes->setText(maintenant.minutes);
    c.txtSecondes->setText(maintenant.secondes);
    c.cboFuseau->setCurrentIndex(indexFuseau());
    return maintenant.valeur;
}

void afficherHorloge(const ControlesTop& c)
{
    const TextesInstant maintenant = textesHeureBord();
    c.lblDate->setText(maintenant.date);
    c.lblHeure->setText(maintenant.heure());
    // The zone can change while the window waits behind another: its letter
    // goes with the time read in it.
    c.lblFuseau->setText(lettreFuseauCourant);
}
