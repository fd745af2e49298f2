/*
 * Starts dead reckoning, or re-fixes a running one, from a time, a reference position and the
 * elements. Changing the time fields or the history makes a shown re-fix read again the elements
 * in force and the estimated position at that time, keeping what the navigator changed. Demarrer
 * validates the entries, clears or re-fixes the history, and makes the typed row its first one. It
 * then shows the history window and opens the maintenance window. The start captions are saved
 * once translated and restored when the window leaves re-fix mode.
 */
#include "deadreckoning/frmDemarrerEstime.h"

#include "controls/apparence.h"
#include "controls/controlessaisie.h"
#include "deadreckoning/frmEntretenirEstime.h"
#include "deadreckoning/frmHistorique.h"
#include "ephemeris/temps.h"
#include "navigation/CalculsEstime.h"
#include "platform/auteurs.h"
#include "platform/dates.h"
#include "platform/drapeaux.h"
#include "texts/langue.h"
#include "texts/saisie.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The re-fix title; the start title comes back from legendes_[0].
const QString legendeRecalage = QStringLiteral("Recaler l'estime");

// The dead reckoning as the navigator would type it: no zero before the
// degrees or the minutes, none after the minutes' figures. A box he goes on
// editing then takes his digits as in a position he typed himself.
ChampsPosition positionATaper(const TypePosition& position)
{
    // Going through toInt drops leading zeros: "07" and "007" both become "7".
    const auto degres = [](const QString& t) { return QString::number(t.toInt()); };
    const auto minutes = [](QString t) {
        if (t.contains(u'.')) {
            // Trailing zeros are cut only after a decimal point: "12.50" becomes "12.5" and
            // "12.00" becomes "12", while "10" is untouched.
            while (t.endsWith(u'0'))
                t.chop(1);
            if (t.endsWith(u'.'))
                t.chop(1);
        }
        // Leading zeros are dropped, but not one that comes just before the point, nor the last
        // character: "05.3" becomes "5.3", "0.5" stays as it is, and "00" becomes "0".
        while (t.size() > 1 && t.startsWith(u'0') && t.at(1) != u'.')
            t.remove(0, 1);
        return t;
    };
    // The hemispheres pass through unchanged; only the figures are reshaped.
    ChampsPosition p = champsPosition(position);
    p.latitudeDegres = degres(p.latitudeDegres);
    p.latitudeMinutes = minutes(p.latitudeMinutes);
    p.longitudeDegres = degres(p.longitudeDegres);
    p.longitudeMinutes = minutes(p.longitudeMinutes);
    return p;
}

} // namespace

frmDemarrerEstime::frmDemarrerEstime()
{
    setObjectName(QStringLiteral("frmDemarrerEstime"));
    setWindowTitle(QStringLiteral("Démarrer l'estime"));
    definirBordureFixe(true);
    appliquerFondNoir(this);

    fraDate = cadreNomme(this, QStringLiteral("fraDate"), QStringLiteral("Date et heure de démarrage"));
    instant_ = construireChampsDate(fraDate);
    auto* grilleDate = new QGridLayout(fraDate);
    grilleDate->addWidget(texteNomme(fraDate, QStringLiteral("Date"), QStringLiteral("Label1")), 0, 0);
    grilleDate->addWidget(instant_.date, 0, 1, 1, 4);
    grilleDate->addWidget(texteNomme(fraDate, QStringLiteral("Heure"), QStringLiteral("Label2")), 1, 0);
    grilleDate->addWidget(instant_.heure, 1, 1);
    grilleDate->addWidget(texteNomme(fraDate, QStringLiteral("h"), QStringLiteral("Label3")), 1, 2);
    grilleDate->addWidget(instant_.minute, 1, 3);
    grilleDate->addWidget(instant_.fuseau, 1, 4);
    grilleDate->setColumnStretch(5, 1);

    fraReference = cadreNomme(this, QStringLiteral("fraReference"), QStringLiteral("Point de référence"));
    txtLatDegre = champNomme(fraReference, QStringLiteral("txtLatDegre"), 0, 30);
    txtLatMinute = champNomme(fraReference, QStringLiteral("txtLatMinute"), 0, 50);
    cboLat = listeNommee(fraReference, QStringLiteral("cboLat"), {QStringLiteral("N"), QStringLiteral("S")});
    txtLongDegre = champNomme(fraReference, QStringLiteral("txtLongDegre"), 0, 38);
    txtLongMinute = champNomme(fraReference, QStringLiteral("txtLongMinute"), 0, 50);
    cboLong = listeNommee(fraReference, QStringLiteral("cboLong"), {QStringLiteral("E"), QStringLiteral("W")});
    auto* grillePosition = new QGridLayout(fraReference);
    const std::tuple<const char*, const char*, QLineEdit*, QLineEdit*, QComboBox*> lignes[] = {
        {"Latitude", "Label4", txtLatDegre, txtLatMinute, cboLat},
        {"Longitude", "Label5", txtLongDegre, txtLongMinute, cboLong},
    };
    int rang = 0;
    // One pass for each row of the table lays out label, degrees, a degree sign, minutes and
    // hemisphere in columns 0 to 4. Column 5 is left to stretch.
    for (const auto& [texte, nom, degres, minutes, liste] : lignes) {
        grillePosition->addWidget(texteNomme(fraReference, QString::fromLatin1(texte), QString::fromLatin1(nom)), rang,
                                  0);
        grillePosition->addWidget(degres, rang, 1);
        grillePosition->addWidget(texteNomme(fraReference, QStringLiteral("°")), rang, 2);
        grillePosition->addWidget(minutes, rang, 3);
        grillePosition->addWidget(liste, rang, 4);
        ++rang;
    }
    grillePosition->setColumnStretch(5, 1);

    elements_ = construireElements(this, QStringLiteral("Eléments surface"), false);

    cmdDemarrer = bouton(this, QStringLiteral("cmdDemarrer"), QStringLiteral("&Démarrer l'estime"), RoleBouton::Valider);
    cmdAnnuler = bouton(this, QStringLiteral("cmdAnnuler"), QStringLiteral("A&nnuler"), RoleBouton::Abandon);
    auto* note = texteNomme(this,
                           QStringLiteral("Les calculs d'estime se font à partir de la route fond et de la vitesse fond."),
                           QStringLiteral("Label6"));
    note->setWordWrap(true);

    auto* gauche = new QVBoxLayout;
    gauche->addWidget(fraDate);
    gauche->addWidget(fraReference);
    gauche->addStretch();
    gauche->addWidget(cmdDemarrer);
    gauche->addWidget(cmdAnnuler);
    auto* droite = new QVBoxLayout;
    droite->addWidget(elements_.surface);
    droite->addWidget(elements_.courant);
    droite->addWidget(elements_.fond);
    droite->addWidget(note);
    auto* principal = new QHBoxLayout(this);
    // The window keeps its layout's size, to match the fixed border set above.
    principal->setSizeConstraint(QLayout::SetFixedSize);
    principal->addLayout(gauche);
    principal->addLayout(droite);
    textesBlancs(this);

    auto* clavier = new ClavierSaisie(this);
    // The date box has no key filter, only the length the date form allows.
    clavier->champ(instant_.date, nullptr, longueurBoiteDate());
    clavier->heureMinute(instant_, false);
    const ChampsElements& e = elements_.nouveaux;
    // Up from the latitude degrees goes to the ground speed, and Right from the E/W list goes to
    // the true heading. The position boxes sit in the same keyboard ring as the element boxes.
    clavier->position(controlesPosition(), e.vitesseFond, e.capVrai);
    // The elements close the ring back onto cboLong and txtLatDegre, so moving around it never
    // dead-ends.
    reglerClavierElements(*clavier, e, cboLong, txtLatDegre);

    // A re-fix follows its time and the history while it is shown; hidden,
    // it reads them when shown again.
    const auto suivre = [this] {
        if (isVisible())
            prendreEnVigueur(true);
    };
    // prendreEnVigueur returns at once unless this is a re-fix of a running dead reckoning, so in
    // a start these signals change nothing.
    for (QLineEdit* champ : {instant_.date, instant_.heure, instant_.minute})
        connect(champ, &QLineEdit::textChanged, this, suivre);
    connect(instant_.fuseau, &QComboBox::currentIndexChanged, this, suivre);
    // This also fires for history changes made by other windows, for example a change of elements
    // recorded in the maintenance window.
    connect(&modificationsHistorique(), &ModificationsHistorique::modifie, this, suivre);

    definirBoutons(cmdDemarrer, cmdAnnuler);
    connect(cmdDemarrer, &QPushButton::clicked, this, &frmDemarrerEstime::cmdDemarrer_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmDemarrerEstime::cmdAnnuler_Click);
}

void frmDemarrerEstime::Form_Load()
{
    // Translation comes first, so legendes_ holds the translated start texts that definirRecalage
    // restores.
    traduireFeuille(this, QStringLiteral("frmDemarrerEstime"));
    legendes_[0] = windowTitle();
    legendes_[1] = cmdDemarrer->text();
    legendes_[2] = fraReference->title();
    legendes_[3] = fraDate->title();
    // Once: a hemisphere chosen stays chosen from one showing to the next.
    cboLat->setCurrentIndex(0);
    cboLong->setCurrentIndex(0);
}

void frmDemarrerEstime::definirRecalage(bool recalage)
{
    recalage_ = recalage;
    // Each caption is either the fixed re-fix text or the saved start text, so switching modes
    // back and forth does not lose a translation.
    setWindowTitle(recalage ? legendeRecalage : legendes_[0]);
    cmdDemarrer->setText(recalage ? QStringLiteral("&Recaler l'estime") : legendes_[1]);
    fraReference->setTitle(recalage ? QStringLiteral("Point de recalage") : legendes_[2]);
    fraDate->setTitle(recalage ? QStringLiteral("Date et heure de recalage") : legendes_[3]);
}

void frmDemarrerEstime::cmdDemarrer_Click()
{
    // On bad coordinates nothing has been touched yet, and the history stays as it was.
    if (!coordonneesCorrectes(txtLatDegre, txtLatMinute, txtLongDegre, txtLongMinute))
        return;
    // An invalid time or set of elements gives no row, and the history is left unchanged.
    const std::optional<LigneEstime> reference = ligneSaisie(instant_, elements_.nouveaux);
    if (!reference)
        return;
    // Only a running dead reckoning can be re-fixed.
    const bool recalage = recalage_ && estimeDemarree();

    HistoriqueEstime& historique = historiqueEstime();
    // The position as typed, which the block below may replace coordinate by coordinate.
    TypePosition position = positionSaisie(controlesPosition());
    // A coordinate still showing dead reckoning is that position itself, not
    // its text cut to the hundredth: a re-fix clicked through moves nothing.
    if (const std::optional<TypePosition> estime =
            recalage ? calculerPositionEstimee(historique, instantLigneHistorique(*reference)) : std::nullopt) {
        const ChampsPosition montree = positionATaper(*estime);
        const auto [latitude, longitude] = coordonnees();
        // Each coordinate is compared on its own. If the longitude was retyped but the latitude
        // still shows the estimate, only the latitude takes the exact estimated value.
        if (latitude.montre(montree))
            position.latitude = estime->latitude;
        if (longitude.montre(montree))
            position.longitude = estime->longitude;
    }
    // A re-fix trims the history at the reference row's time, while a start drops every row.
    if (recalage)
        recalerHistorique(historique, instantLigneHistorique(*reference));
    else
        historique.lignes.clear();
    historique.latitudeReference = position.latitude;
    historique.longitudeReference = position.longitude;
    // After a clear the list is empty and the row is appended; after a re-fix the first row is
    // replaced. In both cases the typed row ends up first.
    if (historique.lignes.isEmpty())
        historique.lignes.append(*reference);
    else
        historique.lignes.front() = *reference;

    frmHistorique& fenetreHistorique = registre().fenetre<frmHistorique>();
    // The history window shows the boxes' texts, not the position that may have been swapped in
    // above.
    fenetreHistorique.afficherReference({{txtLatDegre->text(), txtLatMinute->text(), cboLat->currentText(),
                                          txtLongDegre->text(), txtLongMinute->text(), cboLong->currentText()},
                                         texteDateCourte(reference->date),
                                         reference->heure});
    fenetreHistorique.afficherHistorique(recalage);
    definirEstimeDemarree(true);
    // The window hides before the signal, so its own suivre sees it hidden and does not rewrite
    // the boxes it has just used.
    registre().masquer(*this);
    // Other windows following the history, such as the maintenance window, read the new rows here.
    emit modificationsHistorique().modifie();
    registre().afficher(fenetreHistorique);
    // Only a start moves the history window to the top left; a re-fix leaves it where the
    // navigator put it.
    if (!recalage)
        fenetreHistorique.cadre().move(0, 0);
    // Last, so that the keyboard is in the window whose date box waits for
    // it. It carries on from the last row: a change kept by a re-fix is still in force.
    registre().fenetre<frmEntretenirEstime>().ouvrir();
}

ControlesPosition frmDemarrerEstime::controlesPosition()
{
    // The order is ControlesPosition's member order: latitude boxes and list, then longitude boxes
    // and list.
    return {txtLatDegre, txtLatMinute, cboLat, txtLongDegre, txtLongMinute, cboLong};
}

void frmDemarrerEstime::cmdAnnuler_Click()
{
    // The menu's "&Démarrer" follows dead reckoning's own state.
    registre().masquer(*this);
}

void afficherDemarrerEstime()
{
    frmDemarrerEstime& fenetre = registre().fenetre<frmDemarrerEstime>();
    // The mode is set before ouvrir, because prendreEnVigueur reads recalage_.
    fenetre.definirRecalage(false);
    fenetre.ouvrir();
}

void recalerEstime()
{
    frmDemarrerEstime& fenetre = registre().fenetre<frmDemarrerEstime>();
    fenetre.definirRecalage(true);
    fenetre.ouvrir();
}

void frmDemarrerEstime::ouvrir()
{
    // Read before remplirHeureBord and afficher: a window already shown keeps the navigator's
    // entries.
    const bool nouvelle = !isVisible();
    // A start or a re-fix is now, not on the window's design date.
    remplirHeureBord(instant_);
    // Shown anew, a re-fix offers what dead reckoning holds at its time: the
    // position, and the course and speed in force, not those of the start or
    // of the last re-fix. What the navigator types lasts this showing.
    if (nouvelle)
        prendreEnVigueur(false);
    // Shown with the keyboard in the date box.
    registre().afficher(*this, *instant_.date);
}

void frmDemarrerEstime::prendreEnVigueur(bool suivre)
{
    // In a start, or when no dead reckoning is running, the boxes keep what they hold.
    if (!recalage_ || !estimeDemarree())
        return;
    // If the date fields do not form a time, for example while a box is being retyped, the boxes
    // are left alone.
    const std::optional<qint32> instant = instantChamps(instant_);
    if (!instant)
        return;
    const HistoriqueEstime& historique = historiqueEstime();
    // With no row in force at that time, the element boxes are not rewritten.
    if (const LigneEstime* ligne = ligneEnVigueur(historique, *instant)) {
        if (suivre)
            elements_.nouveaux.suivre(elementsLigne(*ligne));
        else
            elements_.nouveaux.ecrire(elementsLigne(*ligne));
    }
    // None before the start: the boxes wait for the navigator's own position.
    const std::optional<TypePosition> estime = calculerPositionEstimee(historique, *instant);
    // With no estimate, an empty position empties the degree and minute boxes and leaves the
    // hemisphere lists as they are.
    const ChampsPosition champs = estime ? positionATaper(*estime) : ChampsPosition{};
    for (const Coordonnee& c : coordonnees())
        if (!suivre || !c.changeeParLeNavigateur())
            c.ecrire(champs);
}

std::array<frmDemarrerEstime::Coordonnee, 2> frmDemarrerEstime::coordonnees() const
{
    // Member pointers tie each coordinate's boxes to its texts in ChampsPosition, so one montre
    // and one ecrire serve both.
    return {{{txtLatDegre, txtLatMinute, cboLat, &ChampsPosition::latitudeDegres, &ChampsPosition::latitudeMinutes,
              &ChampsPosition::latitudeHemisphere},
             {txtLongDegre, txtLongMinute, cboLong, &ChampsPosition::longitudeDegres,
              &ChampsPosition::longitudeMinutes, &ChampsPosition::longitudeHemisphere}}};
}

bool frmDemarrerEstime::Coordonnee::montre(const ChampsPosition& p) const
{
    // Exact text comparison, hemisphere included: "045" never matches "45", which is why
    // positionATaper puts the estimate in typed form.
    return degres->text() == p.*texteDegres && minutes->text() == p.*texteMinutes
           && hemisphere->currentText() == p.*texteHemisphere;
}

bool frmDemarrerEstime::Coordonnee::changeeParLeNavigateur() const
{
    // Any one of the three boxes written by the navigator counts for the whole coordinate.
    return auteurDe(*degres) == Auteur::Navigateur || auteurDe(*minutes) == Auteur::Navigateur
           || auteurDe(*hemisphere) == Auteur::Navigateur;
}

void frmDemarrerEstime::Coordonnee::ecrire(const ChampsPosition& p) const
{
    ecrireBoite(*degres, p.*texteDegres);
    ecrireBoite(*minutes, p.*texteMinutes);
    // An empty or unknown hemisphere text gives -1, and the list keeps its current entry.
    const int choix = hemisphere->findText(p.*texteHemisphere);
    choisirEntree(*hemisphere, choix >= 0 ? choix : hemisphere->currentIndex());
}
