// The controls of the smoothing window, built and named; the handlers are in
// frmLissage.cpp.
#include "fix/frmLissage.h"

#include "controls/apparence.h"
#include "controls/champs.h"
#include "controls/controlessaisie.h"
#include "controls/modeedition.h"
#include "fix/tracelissage.h"
#include "platform/minuterie.h"
#include "texts/saisie.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString bulleDegres = QStringLiteral("Degrés de 00 à 89");
const QString bulleMinutes = QStringLiteral("Minutes au format mm.dd");

// Builds a radio button with its object name and tooltip set; the default empty tooltip shows
// none.
QRadioButton* option(QWidget* parent, const QString& nom, const QString& texte, const QString& bulle = {})
{
    auto* o = new QRadioButton(texte, parent);
    o->setObjectName(nom);
    o->setToolTip(bulle);
    return o;
}

} // namespace

// Every control is built before any connect or keyboard rule uses its pointer. The frame builders
// set the window's members, and cmdAjouter and cmdAccepter exist before construireListe hands them
// to the edit mode. preparerClavier runs last, once every field it rules exists.
void frmLissage::construire()
{
    setObjectName(QStringLiteral("frmLissage"));
    setWindowTitle(QStringLiteral("Lissage des hauteurs"));
    definirBordureFixe(false);
    appliquerFondNoir(this);

    // The layout is set on the window itself, so its size constraint governs the window.
    auto* corps = new QHBoxLayout(this);
    // With SetFixedSize the window takes its layout's size hint and cannot be resized, which is
    // why the result labels reserve room for their widest texts.
    corps->setSizeConstraint(QLayout::SetFixedSize);  // a fixed border
    // The method above the entry on the left; the list, its plot and the result on the right.
    auto* gauche = new QVBoxLayout;
    // The two method texts, named Label6 and Label7, wrap within the left column's width.
    for (auto [texte, nom] :
         {std::pair{QStringLiteral("Cette feuille effectue une régression linéaire sur les hauteurs prises "
                                   "successivement sur un même astre."),
                    QStringLiteral("Label6")},
          {QStringLiteral("La hauteur lissée est calculée à l'heure de la première mesure."), QStringLiteral("Label7")}}) {
        QLabel* methode = texteNomme(this, texte, nom);
        methode->setWordWrap(true);
        gauche->addWidget(methode);
    }
    gauche->addWidget(construirePosition());
    gauche->addWidget(construireTop());
    gauche->addWidget(construireHauteur());
    // These are made here, ahead of construireListe, which gives both to the edit mode.
    cmdAjouter = bouton(this, QStringLiteral("cmdAjouter"), QStringLiteral("4- Ajouter à la liste"), RoleBouton::Valider);
    cmdAccepter = bouton(this, QStringLiteral("cmdAccepter"), QStringLiteral("5- Accepter la hauteur lissée"),
                         RoleBouton::Valider);
    gauche->addWidget(cmdAjouter);
    gauche->addWidget(cmdAccepter);
    // The stretch pushes the result line and the quit button to the bottom of the column.
    gauche->addStretch();
    gauche->addWidget(construireResultat());
    cmdQuitter = bouton(this, QStringLiteral("cmdQuitter"), QStringLiteral("Annuler et quitter"), RoleBouton::Abandon);
    gauche->addWidget(cmdQuitter);
    auto* droite = new QVBoxLayout;
    droite->addWidget(construireListe());
    droite->addWidget(construireTrace());
    corps->addLayout(gauche);
    corps->addLayout(droite);

    presenterCadres(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(250);
    // Nothing to show while the clock cannot be seen.
    rythmerSelonVisibilite(Timer1, {lblDate, lblHeure, lblFuseau}, [this] { Timer1_Timer(); });
    connect(optEstime, &QRadioButton::clicked, this, &frmLissage::optEstime_Click);
    connect(cmd3, &QPushButton::clicked, this, &frmLissage::cmd3_Click);
    connect(cmdAjouter, &QPushButton::clicked, this, &frmLissage::cmdAjouter_Click);
    connect(cmdAccepter, &QPushButton::clicked, this, &frmLissage::cmdAccepter_Click);
    connect(cmdModifier, &QPushButton::clicked, this, &frmLissage::cmdModifier_Click);
    connect(cmdBien, &QPushButton::clicked, this, &frmLissage::cmdBien_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmLissage::cmdAnnuler_Click);
    connect(cmdSupprimer, &QPushButton::clicked, this, &frmLissage::cmdSupprimer_Click);
    connect(cmdQuitter, &QPushButton::clicked, this, &frmLissage::cmdQuitter_Click);
    // The column is dropped, so a click in any cell counts for its row. GrdAstro_Click ignores the
    // heading row and hides the selection circle for rows below the list.
    connect(GrdAstro, &QTableWidget::cellClicked, this, [this](int ligne, int) { GrdAstro_Click(ligne); });
    // This is a callback member of the plot, assigned rather than connected; imgHauteur_Click
    // ignores rows outside 1 to nbreHi().
    Picture1->pointClique = [this](int ligne) { imgHauteur_Click(ligne); };
    // Enter in the altitude minutes enters the measurement; in edit mode, with
    // the command disabled, it is "Bien"'s, as in every box.
    definirBoutonEntree(txtHiMinute, cmdAjouter);
    preparerClavier();
}

// Three method options take rows 0 to 2, each across seven columns, then the position's two rows
// follow from row 3; the GPS option stays disabled.
QGroupBox* frmLissage::construirePosition()
{
    auto* g = cadreNomme(this, QStringLiteral("fraPosition"), QStringLiteral("1- Position (première mesure)"));
    auto* grille = new QGridLayout(g);
    optManuelle = option(g, QStringLiteral("optManuelle"), QStringLiteral("Saisie manuelle"),
                         QStringLiteral("La position doit être saisie au clavier"));
    optEstime = option(g, QStringLiteral("optEstime"),
                       QStringLiteral("Estime (mise à jour au \"Top mesure\" de la première mesure)"),
                       QStringLiteral("La position estimée sera prise en compte au moment du TOP MESURE"));
    optGps = option(g, QStringLiteral("optGps"), QStringLiteral("GPS"));
    optGps->setEnabled(false);
    grille->addWidget(optManuelle, 0, 0, 1, 7);
    grille->addWidget(optEstime, 1, 0, 1, 7);
    grille->addWidget(optGps, 2, 0, 1, 7);
    controlesPosition(g, grille, 3, controlesDePosition());
    // Column 6 takes the spare width, keeping the position fields at their own width on the left.
    grille->setColumnStretch(6, 1);
    return g;
}

QGroupBox* frmLissage::construireTop()
{
    auto* g = cadreNomme(this, QStringLiteral("fraTop"), QStringLiteral("2- Top mesure"));
    controlesTop(g, controlesDeTop());
    // No zone is chosen at first, so ajouterALaListe refuses a typed time until the navigator
    // picks one or TOP MESURE fills it.
    cboFuseau->setCurrentIndex(-1);
    return g;
}

QGroupBox* frmLissage::construireHauteur()
{
    auto* g = cadreNomme(this, QStringLiteral("fraHauteur"), QStringLiteral("3- Hauteur instrumentale"));
    auto* ligne = new QHBoxLayout(g);
    txtHiDegre = champNomme(g, QStringLiteral("txtHiDegre"), 2, 30, bulleDegres);
    txtHiMinute = champNomme(g, QStringLiteral("txtHiMinute"), 5, 50, bulleMinutes);
    // Both fields start at "0", which ajouterALaListe refuses as an altitude of zero degrees.
    txtHiDegre->setText(QStringLiteral("0"));
    txtHiMinute->setText(QStringLiteral("0"));
    ligne->addWidget(txtHiDegre);
    ligne->addWidget(texteNomme(g, QStringLiteral("°")));
    ligne->addWidget(txtHiMinute);
    ligne->addWidget(texteNomme(g, QStringLiteral("'")));
    ligne->addStretch();
    return g;
}

QWidget* frmLissage::construireListe()
{
    auto* cote = new QWidget(this);
    auto* colonne = new QVBoxLayout(cote);
    colonne->setContentsMargins(0, 0, 0, 0);
    // Row 0 carries the headings Form_Load writes; measurement n sits on row n, as afficherLigne
    // and ligneCourante expect.
    GrdAstro = grilleTexte(cote, QStringLiteral("GrdAstro"), MAXIMUM_MESURES_LISSAGE + 2, 3);
    // Wide enough for a date, a time with its zone and an altitude in this font.
    const QFontMetrics mesure(GrdAstro->font());
    // Each column is as wide as its sample text plus two average character widths of the grid's
    // font.
    const int marge = 2 * mesure.averageCharWidth();
    GrdAstro->setColumnWidth(0, mesure.horizontalAdvance(QStringLiteral("28/12/2026")) + marge);
    GrdAstro->setColumnWidth(1, mesure.horizontalAdvance(QStringLiteral("23:59:59  -12")) + marge);
    GrdAstro->setColumnWidth(2, mesure.horizontalAdvance(QStringLiteral("89°59,99")) + marge);
    ajusterTailleGrille(GrdAstro);
    colonne->addWidget(GrdAstro);

    cmdModifier = bouton(cote, QStringLiteral("cmdModifier"), QStringLiteral("Modifier"), RoleBouton::Autre);
    cmdSupprimer = bouton(cote, QStringLiteral("cmdSupprimer"), QStringLiteral("Supprimer"), RoleBouton::Supprimer);
    cmdBien = bouton(cote, QStringLiteral("cmdBien"), QStringLiteral("Bien"), RoleBouton::Valider);
    cmdAnnuler = bouton(cote, QStringLiteral("cmdAnnuler"), QStringLiteral("Annuler"), RoleBouton::Abandon);
    // ModeEdition gets Bien and Annuler plus two groups of widgets it switches between the edited
    // and normal states; Ajouter, Accepter and the grid make up the second group.
    edition_ = new ModeEdition(*this, cmdBien, cmdAnnuler, QList<QWidget*>{cmdModifier, cmdSupprimer},
                               QList<QWidget*>{cmdAjouter, cmdAccepter, GrdAstro});
    auto* commandes = new QGridLayout;
    // Bien shares Modifier's cell and Annuler shares Supprimer's, so each pair occupies the same
    // place.
    commandes->addWidget(cmdModifier, 0, 0);
    commandes->addWidget(cmdBien, 0, 0);
    commandes->addWidget(cmdSupprimer, 0, 1);
    commandes->addWidget(cmdAnnuler, 0, 1);
    colonne->addLayout(commandes);
    return cote;
}

QWidget* frmLissage::construireTrace()
{
    auto* cote = new QWidget(this);
    auto* grille = new QGridLayout(cote);
    grille->setContentsMargins(0, 0, 0, 0);
    Picture1 = new TraceLissage(cote);
    lblHiMax = texteNomme(cote, QStringLiteral("00°00.00"), QStringLiteral("lblHiMax"));
    lblHiMin = texteNomme(cote, QStringLiteral("00°00.00"), QStringLiteral("lblHiMin"));
    lblHPremiere = texteNomme(cote, QStringLiteral("00:00:00 Z"), QStringLiteral("lblHPremiere"));
    lblHDerniere = texteNomme(cote, QStringLiteral("00:00:00 Z"), QStringLiteral("lblHDerniere"));
    lblHDerniere->setAlignment(Qt::AlignRight);

    // The plot fills rows 0 and 1 across columns 0 and 1. The highest and lowest altitudes sit at
    // its right, top and bottom, and the first and last times sit under its left and right edges.
    grille->addWidget(Picture1, 0, 0, 2, 2);
    grille->addWidget(lblHiMax, 0, 2, Qt::AlignTop);
    grille->addWidget(lblHiMin, 1, 2, Qt::AlignBottom);
    grille->addWidget(lblHPremiere, 2, 0, Qt::AlignLeft);
    grille->addWidget(lblHDerniere, 2, 1, Qt::AlignRight);
    return cote;
}

QWidget* frmLissage::construireResultat()
{
    auto* cote = new QWidget(this);
    auto* resultat = new QHBoxLayout(cote);
    resultat->setContentsMargins(0, 0, 0, 0);
    // These are placeholder texts until calculerLissage writes the result.
    lblDateLissee = texteNomme(cote, QStringLiteral("01/01/2000"), QStringLiteral("lblDateLissee"));
    lblHeureLissee = texteNomme(cote, QStringLiteral("00:00:00 00"), QStringLiteral("lblHeureLissee"));
    lblHauteurLissee = texteNomme(cote, QStringLiteral("00°00,00"), QStringLiteral("lblHauteurLissee"));
    // Room for the widest texts from the start: the fixed window must not grow.
    const QFontMetrics mesure(font());
    // The altitude label is sized for the word Impossible rather than for an altitude.
    const std::pair<QLabel*, QString> places[] = {{lblDateLissee, QStringLiteral("28/12/2026")},
                                                  {lblHeureLissee, QStringLiteral("23:59:59  -12 ")},
                                                  {lblHauteurLissee, QStringLiteral("Impossible")}};
    for (const auto& [valeur, plusLong] : places) {
        colorerTexte(valeur, QColor(255, 64, 64));
        valeur->setMinimumWidth(mesure.horizontalAdvance(plusLong));
    }
    resultat->addWidget(texteNomme(cote, QStringLiteral("Hauteur lissée le"), QStringLiteral("Label8")));
    resultat->addWidget(lblDateLissee);
    resultat->addWidget(texteNomme(cote, QStringLiteral("à"), QStringLiteral("Label9")));
    resultat->addWidget(lblHeureLissee);
    resultat->addWidget(texteNomme(cote, QStringLiteral(":")));
    resultat->addWidget(lblHauteurLissee);
    resultat->addStretch();
    return cote;
}

void frmLissage::preparerClavier()
{
    // The keyboard object is made before any rule, since the regle shorthand and
    // reglerClavierPosition both use it.
    clavier_ = new ClavierChamps(this);
    // A shorthand for one field's rule: its key filter, threshold, next field and the fields above
    // and below.
    auto regle = [this](QWidget* w, FiltreTouche filtre, int seuil, QWidget* suivant, QWidget* haut, QWidget* bas) {
        clavier_->regle(w, RegleChamp{filtre, seuil, suivant, haut, bas});
    };
    reglerClavierPosition(*clavier_, controlesDePosition());
    // The degrees lead on to the minutes, as both the next field and the one below; the minutes
    // point up to the degrees only.
    regle(txtHiDegre, filtreChiffres, 1, txtHiMinute, nullptr, txtHiMinute);
    regle(txtHiMinute, filtreDecimal, 0, nullptr, txtHiDegre, nullptr);
    const QString hauteur = QStringLiteral("la hauteur instrumentale");
    clavier_->designer(txtHiDegre, designationDegres(hauteur), true);
    clavier_->designer(txtHiMinute, designationMinutes(hauteur));
    reglerClavierTop(*clavier_, controlesDeTop(),
                     false);
}
