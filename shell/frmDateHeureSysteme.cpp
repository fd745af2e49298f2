#include "shell/frmDateHeureSysteme.h"

#include "controls/apparence.h"
#include "controls/champs.h"
#include "controls/controlessaisie.h"
#include "ephemeris/temps.h"
#include "navigation/initialisation.h"
#include "platform/auteurs.h"
#include "platform/dates.h"
#include "platform/programme.h"
#include "platform/services.h"
#include "texts/langue.h"
#include "texts/saisie.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <utility>
#include <QVBoxLayout>

frmDateHeureSysteme::frmDateHeureSysteme()
{
    setObjectName(QStringLiteral("frmDateHeureSysteme"));
    setWindowTitle(QStringLiteral("Réglage de la date et de l'heure"));
    definirBordureFixe(false);
    appliquerFondNoir(this);

    lblDate_ = texteNomme(this, QString(), QStringLiteral("lblDate"));
    lblHeure_ = texteNomme(this, QString(), QStringLiteral("lblHeure"));
    lblFuseau_ = texteNomme(this, QString(), QStringLiteral("lblFuseau"));
    for (QLabel* l : {lblDate_, lblHeure_, lblFuseau_})
        l->setStyleSheet(QStringLiteral("color: yellow;"));

    QPushButton* cmdDifference0 = bouton(this, QStringLiteral("cmdDifference0"), QStringLiteral("="), RoleBouton::Valider,
        QStringLiteral("Les secondes de la nouvelle heure seront égales à celles de l'heure système"));
    txtDate_ = new QLineEdit(this);
    txtDate_->setObjectName(QStringLiteral("txtDate"));
    // Room for the user's form ("2026. 12. 28." has 13 characters).
    txtDate_->setMaxLength(qMax(11, longueurBoiteDate()));
    txtDate_->setToolTip(QStringLiteral("Short Date format"));
    txtHeure_ = new QLineEdit(this);
    txtHeure_->setObjectName(QStringLiteral("txtHeure"));
    QPushButton* cmdSeconde = bouton(this, QStringLiteral("cmdSeconde"), QStringLiteral("00"), RoleBouton::Autre,
                                     QStringLiteral("Remise à zéro des secondes"));
    cmdSeconde->setStyleSheet(QStringLiteral("QPushButton { background-color: yellow; color: black; }"));

    auto* fraFuseau = new QGroupBox(QStringLiteral("Fuseau"), this);
    fraFuseau->setObjectName(QStringLiteral("fraFuseau"));
    cboFuseau_ = new QComboBox(fraFuseau);
    cboFuseau_->setObjectName(QStringLiteral("cboFuseau"));
    remplirListeFuseaux(cboFuseau_);
    optTcn_ = new QRadioButton(QStringLiteral("ne pas modifier Tco"), fraFuseau);
    optTcn_->setObjectName(QStringLiteral("optTcn"));
    optTcn_->setToolTip(QStringLiteral("La nouvelle heure sera calculée en fonction du changement de fuseau"));
    optTcn_->setChecked(true);
    optTco_ = new QRadioButton(QStringLiteral("ne pas modifier Tcn"), fraFuseau);
    optTco_->setObjectName(QStringLiteral("optTco"));
    optTco_->setToolTip(QStringLiteral("La nouvelle heure ne sera pas modifiée en changeant le fuseau"));
    auto* dispositionFuseau = new QVBoxLayout(fraFuseau);
    dispositionFuseau->addWidget(cboFuseau_);
    dispositionFuseau->addWidget(optTcn_);
    dispositionFuseau->addWidget(optTco_);

    QPushButton* cmdGPS = bouton(this, QStringLiteral("cmdGPS"), QStringLiteral("GPS"), RoleBouton::Autre);
    cmdGPS->setEnabled(false);
    QPushButton* cmdBien = bouton(this, QStringLiteral("cmdBien"), QStringLiteral("C&hanger"), RoleBouton::Valider,
                                  QStringLiteral("Changer l'heure système"));
    QPushButton* cmdAnnuler = bouton(this, QStringLiteral("cmdAnnuler"), QStringLiteral("A&nnuler"), RoleBouton::Abandon);
    QPushButton* cmdAide = bouton(this, QStringLiteral("cmdAide"), QStringLiteral("Afficher le tableau des fuseaux"), RoleBouton::Autre);

    auto* grille = new QGridLayout(this);
    grille->setSizeConstraint(QLayout::SetFixedSize);
    grille->addWidget(texteNomme(this, QStringLiteral("Date Stellavigant : "), QStringLiteral("Label1")), 0, 0);
    grille->addWidget(lblDate_, 0, 1);
    grille->addWidget(texteNomme(this, QStringLiteral("Heure Stellavigant : "), QStringLiteral("Label2")), 1, 0);
    grille->addWidget(lblHeure_, 1, 1);
    grille->addWidget(lblFuseau_, 1, 2);
    grille->addWidget(texteNomme(this, QStringLiteral("Nouvelle date :"), QStringLiteral("Label3")), 2, 0);
    grille->addWidget(txtDate_, 2, 1);
    grille->addWidget(cmdDifference0, 2, 2);
    grille->addWidget(texteNomme(this, QStringLiteral("Nouvelle heure :"), QStringLiteral("Label4")), 3, 0);
    grille->addWidget(txtHeure_, 3, 1);
    grille->addWidget(cmdSeconde, 3, 2);
    grille->addWidget(fraFuseau, 4, 0, 1, 3);
    grille->addWidget(cmdGPS, 5, 0);
    grille->addWidget(cmdAide, 5, 1, 1, 2);
    grille->addWidget(cmdBien, 6, 0);
    grille->addWidget(cmdAnnuler, 6, 1, 1, 2);

    // Up and Down in the boxes, Left and Right in the list; a full time moves on to the zone.
    auto* clavier = new ClavierChamps(this);
    clavier->regle(txtDate_, {nullptr, 0, nullptr, cboFuseau_, txtHeure_});
    clavier->designer(txtDate_, {QStringLiteral("nouvelle date"), {}});
    // "hh:mm:ss" at most: a ninth character would make another time.
    clavier->regle(txtHeure_, {filtreHeure, 7, cboFuseau_, txtDate_, cboFuseau_, false, 8});
    clavier->designer(txtHeure_, {QStringLiteral("nouvelle heure"), QStringLiteral("heures, minutes et secondes entières")});
    clavier->regle(cboFuseau_, {nullptr, 0, nullptr, txtHeure_, txtDate_});
    designerListes(*clavier, nullptr, nullptr, cboFuseau_);

    connect(cmdDifference0, &QPushButton::clicked, this, &frmDateHeureSysteme::cmdDifference0_Click);
    connect(cmdSeconde, &QPushButton::clicked, this, &frmDateHeureSysteme::cmdSeconde_Click);
    definirBoutonsClavier(cmdBien, cmdAnnuler);
    connect(cmdBien, &QPushButton::clicked, this, &frmDateHeureSysteme::cmdBien_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmDateHeureSysteme::cmdAnnuler_Click);
    connect(cmdAide, &QPushButton::clicked, this, &frmDateHeureSysteme::cmdAide_Click);
    connect(cboFuseau_, &QComboBox::currentIndexChanged, this, &frmDateHeureSysteme::cboFuseau_Change);

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(500);
    connect(Timer1_, &QTimer::timeout, this, &frmDateHeureSysteme::Timer1_Timer);
}

void frmDateHeureSysteme::Form_Load()
{
    traduireFeuille(this, QStringLiteral("frmDateHeureSysteme"));
    Timer1_->start();
}

void frmDateHeureSysteme::remplir()
{
    const double t = heureBord();
    const qint16 place = indexFuseau();
    fuseauPrecedent = fuseauCourant;
    lblFuseau_->setText(listeFuseaux()[place].lettre);
    nouvelle_ = NouvelleHeure{};
    dateDonnee_ = false;
    ecrireBoites();
    {
        // Same zone as the clock's: nothing to convert.
        const QSignalBlocker bloqueur(cboFuseau_);
        cboFuseau_->setCurrentIndex(place);
    }
    lblDate_->setText(texteDateCourte(t));
    lblHeure_->setText(texteHeure(t));
}

void frmDateHeureSysteme::ecrireBoites()
{
    const double t = heureBordExacte();
    const std::pair<QLineEdit*, QString> boites[] = {{txtDate_, nouvelle_.texteDate(t)},
                                                     {txtHeure_, nouvelle_.texteHeureBoite(t)}};
    // Only what changed: a rewrite would drop the selection the navigator
    // types over. Either way the boxes show the new time, as the dialog holds it.
    for (const auto& [boite, texte] : boites) {
        if (boite->text() != texte)
            ecrireBoite(*boite, texte);
        else
            marquerAuteur(*boite, Auteur::Programme);
    }
}

bool frmDateHeureSysteme::enSaisie() const
{
    const QWidget* actif = focusWidget();
    // The time box is the navigator's while the focus is in it, typed into or
    // not yet: its selection waits for the new time. The date box only once
    // typed into, so that the seconds tick while the dialog waits on its date.
    return actif == txtHeure_ || (actif == txtDate_ && auteurDe(*txtDate_) == Auteur::Navigateur);
}

bool frmDateHeureSysteme::prendreSaisie()
{
    const bool date = auteurDe(*txtDate_) == Auteur::Navigateur;
    const bool heure = auteurDe(*txtHeure_) == Auteur::Navigateur;
    if (!date && !heure)
        return true;
    const std::optional<double> saisie = lireDateHeure(txtDate_->text(), txtHeure_->text());
    if (!saisie)
        return false;
    // A time typed alone waits for the signal nearest the clock: 00:00:00
    // typed at 23:58 is the coming midnight, not the one gone. A date he
    // typed stays his when he types the time again.
    dateDonnee_ = dateDonnee_ || date;
    const double t = heureBordExacte();
    if (!heure)
        nouvelle_.depuisDateSaisie(*saisie, t);
    else if (dateDonnee_)
        nouvelle_.depuisSaisie(*saisie, t);
    else
        nouvelle_.depuisHeureSaisie(*saisie, t);
    ecrireBoites();
    return true;
}

void frmDateHeureSysteme::Timer1_Timer()
{
    const double t = heureBord();
    lblDate_->setText(texteDateCourte(t));
    lblHeure_->setText(texteHeure(t));
    // A time being typed is left alone; a typed time that is not valid too.
    if (enSaisie() || !prendreSaisie())
        return;
    ecrireBoites();
}

void frmDateHeureSysteme::cmdDifference0_Click()
{
    if (!prendreSaisie())
        return;
    nouvelle_.egaliserSecondes(heureBordExacte());
    ecrireBoites();
}

void frmDateHeureSysteme::cmdSeconde_Click()
{
    if (!prendreSaisie())
        return;
    nouvelle_.secondesAZero(heureBordExacte());
    ecrireBoites();
}

void frmDateHeureSysteme::cboFuseau_Change()
{
    const qint16 z = static_cast<qint16>(cboFuseau_->currentData().toInt());
    if (optTcn_->isChecked() && prendreSaisie()) {
        nouvelle_.changerFuseau(fuseauPrecedent, z);
    } else {
        if (optTcn_->isChecked() && dateCorrecte(txtDate_)) {
            // The date is good, so the time is not: say so, not that the date is wrong.
            heureTexteCorrecte(txtHeure_);
        }
        // The boxes' time stays and is now told in the new zone, as is the
        // time he types next: its nearest date is judged there.
        nouvelle_.garderHeure(fuseauPrecedent, z, heureBordExacte());
    }
    if (auteurDe(*txtDate_) != Auteur::Navigateur && auteurDe(*txtHeure_) != Auteur::Navigateur)
        ecrireBoites();
    fuseauPrecedent = z;
}

void frmDateHeureSysteme::cmdBien_Click()
{
    if (!dateCorrecte(txtDate_) || !heureTexteCorrecte(txtHeure_) || !prendreSaisie())
        return;
    // The new time as it stands at this instant, to the millisecond as it is
    // kept: untouched, the correction stays.
    correctionHorloge = correctionAuMillieme(correctionHorloge + nouvelle_.avance(heureBordExacte()));
    const EntreeFuseau& entree = listeFuseaux()[cboFuseau_->currentIndex()];
    fuseauCourant = entree.numero;
    lettreFuseauCourant = entree.lettre;
    ReglagesTemps reglages;
    reglages.fuseau = fuseauCourant;
    reglages.lettre = lettreFuseauCourant;
    reglages.correction = correctionHorloge;
    ecrireReglagesTemps(fichierIni(), reglages);
    cmdAnnuler_Click();
}

void frmDateHeureSysteme::cmdAnnuler_Click()
{
    fermer();
}

void frmDateHeureSysteme::cmdAide_Click()
{
    afficherAide(QDir(dossierProgramme()).filePath(QStringLiteral("aide/Aide.chm")), 10002);
}

frmDateHeureSysteme& afficherReglageHeure()
{
    frmDateHeureSysteme& dialogue = registre().fenetre<frmDateHeureSysteme>();
    dialogue.remplir();
    registre().afficher(dialogue, *dialogue.txtDate_);
    dialogue.cadre().move(0, 0);
    return dialogue;
}
