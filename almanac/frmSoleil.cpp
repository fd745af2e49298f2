/*
 * A window for the Sun's events on a date at a position: the user enters a date and a latitude and
 * longitude, and Calculer fills in sunrise, sunset, their azimuths, the start of dawn and the end
 * of dusk. construire lays out the frames, creates the fields and result labels, and wires every
 * date or position edit to viderResultats, so results shown always belong to the inputs shown.
 * cmdBien_Click validates both inputs, checks the dead-reckoning estimate for the day, then calls
 * calculerLeverCoucher and turns each event into text with texteEvenement. Imprimer prints the
 * inputs beside the label texts as they stand. Form_Load is expected to run before use: it sets
 * the date to the current ship time.
 */
#include "almanac/frmSoleil.h"

#include "controls/apparence.h"
#include "controls/champs.h"
#include "controls/controlessaisie.h"
#include "controls/saisiedialogue.h"
#include "ephemeris/astres.h"
#include "ephemeris/temps.h"
#include "navigation/levercoucher.h"
#include "navigation/mesure.h"
#include "platform/dates.h"
#include "platform/drapeaux.h"
#include "platform/nombres.h"
#include "platform/services.h"
#include "texts/langue.h"
#include "texts/saisie.h"
#include "texts/textes.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>


namespace {

// texteEvenement returns this when twilight lasts all night. Unlike the polar-day and polar-night
// words, it is a constant, not the text of a label.
const QString TOUTE_LA_NUIT = QStringLiteral("C.T.N.");

// A frame whose caption stays white, as this window's are.
QGroupBox* cadreBlanc(QWidget* parent, const QString& nom, const QString& titre)
{
    return nomme(new QGroupBox(titre, parent), nom);
}

// A bordered result label.
QLabel* resultat(QWidget* parent, const QString& nom)
{
    // The minimum width keeps empty result boxes from shrinking after viderResultats clears them.
    auto* l = texteNomme(parent, QString(), nom);
    l->setFrameShape(QFrame::Box);
    l->setMinimumWidth(90);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// The pointer of a computation, put back however the computation ends.
class PointeurCalcul
{
public:
    // Qt stacks override cursors, and each set needs exactly one restore. Copying is deleted so
    // that one object can never restore twice.
    PointeurCalcul() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~PointeurCalcul() { QApplication::restoreOverrideCursor(); }
    PointeurCalcul(const PointeurCalcul&) = delete;
    PointeurCalcul& operator=(const PointeurCalcul&) = delete;
};

} // namespace

frmSoleil::frmSoleil(QWidget* parent) : Fenetre(parent)
{
    setObjectName(QStringLiteral("frmSoleil"));
    setWindowTitle(QStringLiteral("Lever/coucher de Soleil, aube et crépuscule"));
    definirBordureFixe(true);
    definirMasqueeParFermer(true);
    construire();
}

void frmSoleil::construire()
{
    appliquerFondNoir(this);
    auto* principal = new QVBoxLayout(this);
    principal->setSizeConstraint(QLayout::SetFixedSize);  // a fixed border

    auto* haut = new QHBoxLayout;
    auto* fraDate = cadreBlanc(this, QStringLiteral("fraDate"), QStringLiteral("Date"));
    auto* dispositionDate = new QVBoxLayout(fraDate);
    // The date field gets a placeholder date here; Form_Load replaces it with the current date.
    txtDate = champNomme(fraDate, QStringLiteral("txtDate"), 0, 90);
    txtDate->setText(QStringLiteral("22/03/1997"));
    dispositionDate->addWidget(txtDate);
    dispositionDate->addStretch();
    haut->addWidget(fraDate);
    haut->addWidget(construirePosition());
    principal->addLayout(haut);

    // The "&" makes Alt+L a shortcut for this button.
    cmdBien = bouton(this, QStringLiteral("cmdBien"), QStringLiteral("Ca&lculer"), RoleBouton::Valider);
    definirBoutonsClavier(cmdBien, nullptr);
    principal->addWidget(cmdBien);
    principal->addWidget(construireResultats());

    auto* bas = new QHBoxLayout;
    cmdImprimer = bouton(this, QStringLiteral("cmdImprimer"), QStringLiteral("Imprimer"), RoleBouton::Autre);
    cmdFermer = bouton(this, QStringLiteral("cmdFermer"), QStringLiteral("Fe&rmer"), RoleBouton::Abandon);
    bas->addWidget(cmdImprimer);
    bas->addWidget(cmdFermer);
    principal->addLayout(bas);

    // These labels are never shown. texteEvenement returns their texts for polar day and polar
    // night, so the words live with the form's other label texts.
    lblJourPolaire = texteNomme(this, QStringLiteral("Jour polaire"), QStringLiteral("lblJourPolaire"));
    lblNuitPolaire = texteNomme(this, QStringLiteral("Nuit polaire"), QStringLiteral("lblNuitPolaire"));
    lblJourPolaire->hide();
    lblNuitPolaire->hide();

    connect(cmdBien, &QPushButton::clicked, this, &frmSoleil::cmdBien_Click);
    // cmdEstime exists only because construirePosition already ran through the haut layout above.
    connect(cmdEstime, &QPushButton::clicked, this, &frmSoleil::cmdEstime_Click);
    connect(cmdImprimer, &QPushButton::clicked, this, &frmSoleil::cmdImprimer_Click);
    connect(cmdFermer, &QPushButton::clicked, this, &frmSoleil::cmdFermer_Click);
    // Any change of the date or the position makes the results stale.
    for (QLineEdit* entree : {txtDate, txtLatDegres, txtLatMinutes, txtLongDegres, txtLongMinutes})
        connect(entree, &QLineEdit::textChanged, this, &frmSoleil::viderResultats);
    for (QComboBox* liste : {cboLat, cboLong})
        connect(liste, &QComboBox::currentIndexChanged, this, &frmSoleil::viderResultats);
    preparerClavier();
    // Tab runs through the fields as they read, each hemisphere after its
    // minutes: a Tab and an "S" typed after the latitude must reach its list.
    QWidget* const ordre[] = {txtDate, txtLatDegres, txtLatMinutes, cboLat, txtLongDegres, txtLongMinutes,
                              cboLong, cmdEstime};
    // The eight widgets give seven setTabOrder calls, chaining each one to the next.
    for (std::size_t i = 0; i + 1 < std::size(ordre); ++i)
        setTabOrder(ordre[i], ordre[i + 1]);
}

QWidget* frmSoleil::construirePosition()
{
    auto* g = cadreBlanc(this, QStringLiteral("fraPosition"), QStringLiteral("Position"));
    auto* grille = new QGridLayout(g);
    txtLatDegres = champNomme(g, QStringLiteral("txtLatDegres"), 0, 32);
    txtLatMinutes = champNomme(g, QStringLiteral("txtLatMinutes"), 5, 50);
    txtLongDegres = champNomme(g, QStringLiteral("txtLongDegres"), 0, 40);
    txtLongMinutes = champNomme(g, QStringLiteral("txtLongMinutes"), 0, 50);
    // Plain lists: what they show is what they count, North or South, East or West.
    cboLat = listeNommee(g, QStringLiteral("cboLat"), {QStringLiteral("N"), QStringLiteral("S")});
    cboLong = listeNommee(g, QStringLiteral("cboLong"), {QStringLiteral("E"), QStringLiteral("W")});
    // The degrees start at "0"; the minutes start empty.
    txtLatDegres->setText(QStringLiteral("0"));
    txtLongDegres->setText(QStringLiteral("0"));
    cmdEstime = bouton(g, QStringLiteral("cmdEstime"), QStringLiteral("Estime"), RoleBouton::Autre);
    cmdGPS = bouton(g, QStringLiteral("cmdGPS"), QStringLiteral("GPS"), RoleBouton::Autre);
    // The GPS button is disabled and nothing is connected to it.
    cmdGPS->setEnabled(false);

    grille->addWidget(txtLatDegres, 0, 0);
    grille->addWidget(texteNomme(g, QStringLiteral("°")), 0, 1);
    grille->addWidget(txtLatMinutes, 0, 2);
    grille->addWidget(cboLat, 0, 3);
    grille->addWidget(cmdEstime, 0, 4);
    grille->addWidget(txtLongDegres, 1, 0);
    grille->addWidget(texteNomme(g, QStringLiteral("°")), 1, 1);
    grille->addWidget(txtLongMinutes, 1, 2);
    grille->addWidget(cboLong, 1, 3);
    grille->addWidget(cmdGPS, 1, 4);
    return g;
}

QWidget* frmSoleil::construireResultats()
{
    auto* conteneur = new QWidget(this);
    auto* disposition = new QVBoxLayout(conteneur);
    disposition->setContentsMargins(0, 0, 0, 0);

    fraSoleil = cadreBlanc(conteneur, QStringLiteral("fraSoleil"), QStringLiteral("Soleil"));
    auto* soleil = new QGridLayout(fraSoleil);
    lblLever = resultat(fraSoleil, QStringLiteral("lblLever"));
    lblCoucher = resultat(fraSoleil, QStringLiteral("lblCoucher"));
    lblAzimutLever = resultat(fraSoleil, QStringLiteral("lblAzimutLever"));
    lblAzimutCoucher = resultat(fraSoleil, QStringLiteral("lblAzimutCoucher"));
    soleil->addWidget(texteNomme(fraSoleil, QStringLiteral("Azimut"), QStringLiteral("Label3")), 0, 2, Qt::AlignCenter);
    soleil->addWidget(texteNomme(fraSoleil, QStringLiteral("Lever:    "), QStringLiteral("Label1")), 1, 0);
    soleil->addWidget(lblLever, 1, 1);
    soleil->addWidget(lblAzimutLever, 1, 2);
    soleil->addWidget(texteNomme(fraSoleil, QStringLiteral("Coucher :"), QStringLiteral("Label2")), 2, 0);
    soleil->addWidget(lblCoucher, 2, 1);
    soleil->addWidget(lblAzimutCoucher, 2, 2);
    disposition->addWidget(fraSoleil);

    fraCrepuscule = cadreBlanc(conteneur, QStringLiteral("fraCrepuscule"), QStringLiteral("Aube / Crépuscule"));
    auto* crepuscule = new QGridLayout(fraCrepuscule);
    lblDebutAube = resultat(fraCrepuscule, QStringLiteral("lblDebutAube"));
    lblFinCrepuscule = resultat(fraCrepuscule, QStringLiteral("lblFinCrepuscule"));
    crepuscule->addWidget(texteNomme(fraCrepuscule, QStringLiteral("Début de l'aube :"), QStringLiteral("Label4")), 0, 0);
    crepuscule->addWidget(lblDebutAube, 0, 1);
    crepuscule->addWidget(texteNomme(fraCrepuscule, QStringLiteral("Fin du crépuscule :"), QStringLiteral("Label5")), 1, 0);
    crepuscule->addWidget(lblFinCrepuscule, 1, 1);
    disposition->addWidget(fraCrepuscule);
    return conteneur;
}

void frmSoleil::preparerClavier()
{
    clavier_ = new ClavierChamps(this);
    auto regle = [this](QWidget* w, FiltreTouche filtre, int seuil, QWidget* suivant, QWidget* precedent) {
        // suivant fills two places in the rule. The threshold counts like the date's, length minus
        // one: 1 for two latitude digits, 2 for three longitude digits, 4 for an mm.dd minute. The
        // next and previous links form a ring: cboLong leads back to txtDate, and txtDate goes
        // back to cboLong.
        clavier_->regle(w, {filtre, seuil, suivant, precedent, suivant});
    };
    // On at the last character of a date written in full in the user's form.
    regle(txtDate, filtreDate, longueurBoiteDate() - 1, txtLatDegres, cboLong);
    regle(txtLatDegres, filtreChiffres, 1, txtLatMinutes, txtDate);
    regle(txtLatMinutes, filtreDecimal, 4, cboLat, txtLatDegres);
    // The hemisphere lists take no key filter and no threshold.
    regle(cboLat, nullptr, 0, txtLongDegres, txtLatMinutes);
    regle(txtLongDegres, filtreChiffres, 2, txtLongMinutes, cboLat);
    regle(txtLongMinutes, filtreDecimal, 4, cboLong, txtLongDegres);
    regle(cboLong, nullptr, 0, txtDate, txtLongMinutes);
    designerPosition(*clavier_, txtLatDegres, txtLatMinutes, txtLongDegres, txtLongMinutes);
    designerListes(*clavier_, cboLat, cboLong);
    clavier_->designer(txtDate, {QStringLiteral("date"), {}});
}

void frmSoleil::Form_Load()
{
    traduireFeuille(this, QStringLiteral("frmSoleil"));
    // Index 0 is N and E.
    cboLat->setCurrentIndex(0);
    cboLong->setCurrentIndex(0);
    // Setting the date clears the results through textChanged only when the text changes. The
    // explicit call below clears them in every case.
    txtDate->setText(texteDateCourte(heureBord()));
    viderResultats();
}

void frmSoleil::viderResultats()
{
    for (QLabel* l : {lblLever, lblCoucher, lblAzimutLever, lblAzimutCoucher, lblDebutAube, lblFinCrepuscule})
        l->clear();
}

QString frmSoleil::texteEvenement(const Evenement& evenement) const
{
    // When the event has a time, it is shown in the current time zone.
    if (evenement.heureTU)
        return texteHeureFuseau(*evenement.heureTU, fuseauCourant, lettreFuseauCourant);
    switch (evenement.raison) {
    case SansHeure::JourPolaire: return lblJourPolaire->text();
    case SansHeure::NuitPolaire: return lblNuitPolaire->text();
    // This case breaks out to the final return. Any value the switch does not list also ends at
    // TOUTE_LA_NUIT.
    case SansHeure::CrepusculeToutLaNuit: break;
    }
    return TOUTE_LA_NUIT;
}

void frmSoleil::cmdBien_Click()
{
    // The wait cursor stays on until the method returns, early returns included.
    const PointeurCalcul pointeur;
    // Both checks speak before anything is computed; the results stay as they were.
    const bool positionBonne = coordonneesCorrectes(txtLatDegres, txtLatMinutes, txtLongDegres, txtLongMinutes);
    const bool dateBonne = dateCorrecte(txtDate);
    if (!positionBonne || !dateBonne)
        return;
    // The date can still fail to read, or the estimate can be refused for that day. In either case
    // nothing is computed and the results are left unchanged.
    const std::optional<double> date = lireDate(txtDate->text());
    if (!date || !estimeDuJour(controlesPosition(), *date))
        return;
    const TypePosition p = positionSaisie(controlesPosition());
    const LeverCoucher r = calculerLeverCoucher(*date, p.latitude, p.longitude);

    // The frames are shown again here, because cmdFermer_Click hides them.
    fraSoleil->show();
    fraCrepuscule->show();
    lblLever->setText(texteEvenement(r.lever));
    lblCoucher->setText(texteEvenement(r.coucher));
    // An azimuth is written only when the event has a time. On a polar day or night the box stays
    // empty.
    lblAzimutLever->setText(r.lever.heureTU ? formatTroisChiffres(r.azimutLever) : QString());
    lblAzimutCoucher->setText(r.coucher.heureTU ? formatTroisChiffres(r.azimutCoucher) : QString());
    lblDebutAube->setText(texteEvenement(r.debutAube));
    lblFinCrepuscule->setText(texteEvenement(r.finCrepuscule));
}

void frmSoleil::cmdEstime_Click()
{
    if (estimeDemarree())
        ecrirePositionEstimee(controlesPosition(), heureBord(), *clavier_);
    else
        messageEstimeNonDemarree();
}

ControlesPosition frmSoleil::controlesPosition()
{
    return {txtLatDegres, txtLatMinutes, cboLat, txtLongDegres, txtLongMinutes, cboLong};
}

void frmSoleil::cmdImprimer_Click()
{
    // The hemispheres the lists show, also for 0°: a sign cannot tell 0° S from 0° N.
    const QString latitude = texteLatitudeMesure(lireNombre(txtLatDegres->text()), lireNombre(txtLatMinutes->text()),
                                                 hemisphereSud(cboLat->currentText()));
    const QString longitude = texteLongitudeMesure(lireNombre(txtLongDegres->text()),
                                                   lireNombre(txtLongMinutes->text()),
                                                   hemisphereEst(cboLong->currentText()));
    ServiceImpression& imprimante = serviceImpression();
    imprimante.ligne(QString());
    // A fixed-width font lines up the colons: "Lever    : " and "Coucher  : " are both 11
    // characters, and so are the two twilight captions.
    imprimante.police(QStringLiteral("Courier New"), 11);
    imprimante.ligne(QStringLiteral("Le ") + txtDate->text());
    imprimante.ligne(QString());
    // The blank before the latitude puts its degree sign under the longitude's.
    imprimante.ligne(QStringLiteral("Latitude  :  ") + latitude);
    imprimante.ligne(QStringLiteral("Longitude : ") + longitude);
    imprimante.ligne(QString());
    imprimante.ligne(QStringLiteral("Lever    : ") + lblLever->text() + QStringLiteral(",   azimut : ")
                     + lblAzimutLever->text());
    imprimante.ligne(QStringLiteral("Coucher  : ") + lblCoucher->text() + QStringLiteral(",   azimut : ")
                     + lblAzimutCoucher->text());
    imprimante.ligne(QString());
    imprimante.ligne(QStringLiteral("Début de l'aube   : ") + lblDebutAube->text());
    imprimante.ligne(QStringLiteral("Fin du crépuscule : ") + lblFinCrepuscule->text());
    terminerImpression(QStringLiteral("Les heures n'ont pas pu être imprimées."));
}

void frmSoleil::cmdFermer_Click()
{
    // The result frames are hidden on close; the next Calculer shows them again.
    fraSoleil->hide();
    fraCrepuscule->hide();
    fermer();
}
