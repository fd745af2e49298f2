// The controls of the list window, built and named; the handlers are in
// frmPointAstro.cpp.
#include "fix/frmPointAstro.h"

#include "controls/apparence.h"
#include "controls/controlessaisie.h"
#include "controls/modeedition.h"
#include "ephemeris/astres.h"
#include "navigation/point.h"
#include "texts/langue.h"
#include "texts/saisie.h"
#include "controls/champs.h"
#include "ephemeris/temps.h"
#include "platform/minuterie.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QtMath>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Twips of the design (1/1440 inch) to pixels at 96 dpi.
int pixels(int twips)
{
    // Integer division truncates: a column of 940 twips widened by 8/5 to 1504 gives 100 pixels,
    // and the 4/15 remainder is lost.
    return twips / 15;
}

// Tooltips handed to champNomme for the sextant reading and its two corrections in
// construireHauteur.
const QString bulleDegres = QStringLiteral("Degrés de 00 à 89");
const QString bulleMinutes = QStringLiteral("Minutes au format mm.dd");
const QString bulleSecondes = QStringLiteral("en secondes");

// The logo: a sextant's arc swept by its index arm, one position per picture.
QPixmap imageLogo(int numero)
{
    // Each call draws a new 64 x 64 picture. construireLogo asks for numero 0 to 7 and keeps each
    // result on its own label.
    QPixmap image(64, 64);
    image.fill(Qt::black);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(QPen(QColor(255, 215, 0), 2));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
    // Starting at 200° and spanning 140° ends at 340°, which is the lower half of the circle of
    // radius 28.
    peintre.drawArc(QRectF(4, 4, 56, 56), 200 * 16, 140 * 16);
    const QPointF pivot(32, 32);
    // The arm turns by 20° per picture: numero 0 gives 200° and numero 7 gives 340°. The eight
    // pictures sweep the arm from one end of the arc to the other.
    const double angle = qDegreesToRadians(200 + numero * 140.0 / 7);
    peintre.setPen(QPen(Qt::white, 2));
    // The sine is negated because screen y grows downward. With length 28 the arm reaches the arc
    // drawn on the 56-pixel square.
    peintre.drawLine(pivot, pivot + QPointF(28 * std::cos(angle), -28 * std::sin(angle)));
    peintre.setBrush(QColor(255, 215, 0));
    // A small gold disc whose place also changes from one picture to the next.
    peintre.drawEllipse(QPointF(32 + 10 * std::cos(angle * 3), 14 - 6 * std::sin(angle)), 4, 4);
    peintre.setPen(QPen(QColor(160, 208, 255), 1));
    // A thin light-blue horizon line near the bottom of each picture.
    peintre.drawLine(QPointF(6, 52), QPointF(58, 52));
    return image;
}

} // namespace

// Lays out the window, then wires the timers and handlers. The builders must run in this order:
// construireListe uses cmdAjouter, which is made above it, and it makes cmdFermer, which the logo
// column places afterwards.
void frmPointAstro::construire()
{
    setObjectName(QStringLiteral("frmPointAstro"));
    setWindowTitle(QStringLiteral("Point astro"));
    definirBordureFixe(true);
    appliquerFondNoir(this);

    // The entry on the left, the list and its fix on the right: the whole window
    // fits the frame of a 1366 x 768 laptop screen without scrolling.
    auto* principal = new QHBoxLayout(this);
    auto* gauche = new QVBoxLayout;
    gauche->addWidget(construirePosition());
    gauche->addWidget(construireAstre());
    gauche->addWidget(construireTop());
    gauche->addWidget(construireHauteur());
    // Made before construireListe runs, because that builder hands cmdAjouter to ModeEdition.
    cmdAjouter = bouton(this, QStringLiteral("cmdAjouter"), QStringLiteral("5- Ajouter à la liste"), RoleBouton::Valider);
    gauche->addWidget(cmdAjouter);
    gauche->addStretch();
    auto* droite = new QVBoxLayout;
    // Creates cmdFermer and GrdAstro, both of which the lines below use.
    droite->addWidget(construireListe(), 1);
    auto* bas = new QHBoxLayout;
    bas->addWidget(construireResultat(), 1);
    auto* logos = new QVBoxLayout;
    // The name lets construireLogo find this layout with findChild once the whole tree is built.
    logos->setObjectName(QStringLiteral("logos"));
    // The stretch stays at index 0, so the logo inserted at index 1 falls between it and
    // cmdFermer.
    logos->addStretch();
    logos->addWidget(cmdFermer, 0, Qt::AlignHCenter);
    bas->addLayout(logos);
    droite->addLayout(bas);
    principal->addLayout(gauche);
    principal->addLayout(droite, 1);
    // The window then always takes its size hint. This is why construireResultat reserves label
    // widths up front.
    principal->setSizeConstraint(QLayout::SetFixedSize);  // a fixed border
    presenterCadres(this);
    colorerTexte(lblCoupe, Qt::yellow);
    gauche->setSpacing(2);
    // Runs after the layout exists, because it looks up the "logos" layout among the window's
    // children.
    construireLogo();

    Timer1 = nomme(new QTimer(this), QStringLiteral("Timer1"));
    // Four ticks a second for the clock labels.
    Timer1->setInterval(250);
    timerLogo = nomme(new QTimer(this), QStringLiteral("timerLogo"));
    timerLogo->setInterval(200);
    // Nothing to show while the clock and the logo cannot be seen.
    rythmerSelonVisibilite(Timer1, {lblDate, lblHeure, lblFuseau}, [this] { Timer1_Timer(); });
    // logo[0]'s parent is the picLogo place made by construireLogo, so this line needs that call
    // above.
    rythmerSelonVisibilite(timerLogo, {logo[0]->parentWidget()}, [this] { timerLogo_Timer(); });

    connect(optEstime, &QRadioButton::clicked, this, &frmPointAstro::optEstime_Click);
    connect(cmdChoisir, &QPushButton::clicked, this, &frmPointAstro::cmdChoisir_Click);
    connect(cmd3, &QPushButton::clicked, this, &frmPointAstro::cmd3_Click);
    connect(cmd4, &QPushButton::clicked, this, &frmPointAstro::cmd4_Click);
    connect(cmdCorrection, &QPushButton::clicked, this, &frmPointAstro::cmdCorrection_Click);
    connect(cmdLissage, &QPushButton::clicked, this, &frmPointAstro::cmdLissage_Click);
    connect(cmdAjouter, &QPushButton::clicked, this, &frmPointAstro::cmdAjouter_Click);
    connect(cmdModifier, &QPushButton::clicked, this, &frmPointAstro::cmdModifier_Click);
    connect(cmdBien, &QPushButton::clicked, this, &frmPointAstro::cmdBien_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmPointAstro::cmdAnnuler_Click);
    connect(cmdSupprimer, &QPushButton::clicked, this, &frmPointAstro::cmdSupprimer_Click);
    connect(cmdEffacer, &QPushButton::clicked, this, &frmPointAstro::cmdEffacer_Click);
    connect(cmdEnregistrer, &QPushButton::clicked, this, [this] { cmdEnregistrer_Click(); });
    connect(cmdOuvrir, &QPushButton::clicked, this, &frmPointAstro::cmdOuvrir_Click);
    connect(cmdImprimer, &QPushButton::clicked, this, &frmPointAstro::cmdImprimer_Click);
    connect(cmdCopier, &QPushButton::clicked, this, &frmPointAstro::cmdCopier_Click);
    connect(cmdFermer, &QPushButton::clicked, this, &frmPointAstro::cmdFermer_Click);
    connect(cmdAjouterAuJournal, &QPushButton::clicked, this, &frmPointAstro::cmdAjouterAuJournal_Click);

    // Choosing in a list chooses its kind of body.
    const std::pair<QComboBox*, QRadioButton*> listes[] = {
        {cboSoleil, optSoleil}, {cboLune, optLune}, {cboPlanetes, optplanetes}, {cboEtoiles, optEtoiles}};
    // activated is emitted only on a user choice, not on a setCurrentIndex from code. A list
    // filled by the program therefore checks no option.
    for (const auto& [liste, option] : listes)
        connect(liste, &QComboBox::activated, option, [option = option] { option->setChecked(true); });

    // Changed altitude inputs make the true altitude stale.
    for (QLineEdit* entree : {txtHiDegres, txtHiMinutes})
        connect(entree, &QLineEdit::textChanged, this, [this] {
            // While fields are being loaded, text changes are not the navigator's edits, so
            // nothing is recomputed.
            if (!chargementChamps_)
                calculerExcentricite();
        });
    // So do the body, its limb, and the instant, which give the parallax and the
    // semi-diameter: a true altitude must never enter the list for another sight.
    const auto perimee = [this] {
        // The same loading guard: a reload of stored values must not empty the true altitude it
        // has just written.
        if (!chargementChamps_)
            viderHauteurVraie();
    };
    // These connections are made after construireHauteur has set its "0" texts. Those first texts
    // therefore empty nothing.
    for (QLineEdit* entree : {TxtExcentricite, txtCollimation, txtElevation, txtDate, txtHeures, txtMinutes, txtSecondes})
        connect(entree, &QLineEdit::textChanged, this, perimee);
    for (QComboBox* liste : {cboSoleil, cboLune, cboPlanetes, cboEtoiles, cboFuseau})
        connect(liste, &QComboBox::currentIndexChanged, this, perimee);
    // toggled is emitted by both the option being unchecked and the one being checked, so one
    // change calls perimee twice. Emptying twice leaves the same result.
    for (QRadioButton* option : {optSoleil, optLune, optplanetes, optEtoiles})
        connect(option, &QRadioButton::toggled, this, perimee);
    // editingFinished is emitted on Enter or when focus leaves, not on each keystroke.
    connect(txtCollimation, &QLineEdit::editingFinished, this, &frmPointAstro::garderCollimation);
    // Last, because its rules name fields from every frame, including cmd4 and the position and
    // top controls.
    preparerClavier();
}

QWidget* frmPointAstro::construirePosition()
{
    // Frame 1 holds the position source and the position fields.
    auto* g = cadreNomme(this, QStringLiteral("fraPosition"), QStringLiteral("1- Préciser la position du batiment"));
    auto* grille = new QGridLayout(g);
    // Typed entry takes the position as it stands: turned back to N and E, it
    // would be another place than the one typed.
    optManuelle = nomme(new QRadioButton(QStringLiteral("Saisie manuelle"), g), QStringLiteral("optManuelle"));
    optManuelle->setToolTip(QStringLiteral("La position doit être saisie au clavier"));
    optEstime = nomme(new QRadioButton(QStringLiteral("Estime (mise à jour au \"Top mesure\")"), g),
                      QStringLiteral("optEstime"));
    optEstime->setToolTip(QStringLiteral("La position estimée sera prise en compte au moment du TOP MESURE"));
    optGps = nomme(new QRadioButton(QStringLiteral("GPS"), g), QStringLiteral("optGps"));
    // The GPS choice is built but neither shown nor selectable.
    optGps->setVisible(false);
    optGps->setEnabled(false);
    // Row 0 holds the two visible choices. The position controls begin at row 1.
    grille->addWidget(optManuelle, 0, 0, 1, 3);
    grille->addWidget(optEstime, 0, 3, 1, 4);

    // controlesDePosition() gives the same controls that preparerClavier later passes to
    // reglerClavierPosition.
    controlesPosition(g, grille, 1, controlesDePosition());
    // The navigator may type the letter; what the box shows is read, not its index.
    // Only the box's own two letters can be typed, so no other text reads as N or E.
    const auto hemisphereTapee = [](QComboBox* boite, const QString& lettres) {
        // Editable with NoInsert: typing never adds an item to the box.
        boite->setEditable(true);
        boite->setInsertPolicy(QComboBox::NoInsert);
        // With "NS" the pattern becomes "[NS]?", matched without regard to case. It accepts an
        // empty box or one letter such as "n", and refuses anything else.
        boite->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[%1]?").arg(lettres), QRegularExpression::CaseInsensitiveOption),
            boite));
    };
    hemisphereTapee(cboLat, QStringLiteral("NS"));
    hemisphereTapee(cboLong, QStringLiteral("EW"));
    return g;
}

// Frame 2: one option per kind of body, each beside its list.
QWidget* frmPointAstro::construireAstre()
{
    auto* g = cadreNomme(this, QStringLiteral("fraAstre"), QStringLiteral("2- Choisir un astre"));
    auto* grille = new QGridLayout(g);
    optSoleil = nomme(new QRadioButton(QStringLiteral("Soleil"), g), QStringLiteral("optSoleil"));
    optLune = nomme(new QRadioButton(QStringLiteral("Lune"), g), QStringLiteral("optLune"));
    optplanetes = nomme(new QRadioButton(QStringLiteral("Planètes"), g), QStringLiteral("optplanetes"));
    optEtoiles = nomme(new QRadioButton(QStringLiteral("Etoiles"), g), QStringLiteral("optEtoiles"));

    cboSoleil = nomme(new QComboBox(g), QStringLiteral("cboSoleil"));
    cboLune = nomme(new QComboBox(g), QStringLiteral("cboLune"));
    for (QComboBox* limbe : {cboSoleil, cboLune}) {
        // The item data, 0 for the bottom limb and 1 for the top, is the value to read rather than
        // the row.
        limbe->addItem(QStringLiteral("Bottom edge"), 0);
        limbe->addItem(QStringLiteral("Top edge"), 1);
    }
    cboPlanetes = nomme(new QComboBox(g), QStringLiteral("cboPlanetes"));
    // The data numbers are not consecutive, so for most planets the row index differs from the
    // number. Read itemData, not currentIndex.
    const std::pair<const char*, int> planetes[] = {{"Mercury", 2}, {"Venus", 3},  {"Mars", 4},   {"Jupiter", 5},
                                                    {"Saturn", 6},  {"Uranus", 8}, {"Neptune", 9}};
    for (const auto& [nom, numero] : planetes)
        cboPlanetes->addItem(QString::fromLatin1(nom), numero);
    // Left empty here.
    cboEtoiles = nomme(new QComboBox(g), QStringLiteral("cboEtoiles"));
    cmdChoisir = bouton(g, QStringLiteral("cmdChoisir"), QStringLiteral("Choisir sur la vue du ciel ..."),
                        RoleBouton::Valider, QStringLiteral("Affiche la vue du ciel"));

    grille->addWidget(optSoleil, 0, 0);
    grille->addWidget(cboSoleil, 0, 1);
    grille->addWidget(optLune, 1, 0);
    grille->addWidget(cboLune, 1, 1);
    grille->addWidget(optplanetes, 2, 0);
    grille->addWidget(cboPlanetes, 2, 1);
    grille->addWidget(optEtoiles, 3, 0);
    grille->addWidget(cboEtoiles, 3, 1);
    grille->addWidget(cmdChoisir, 4, 0, 1, 2);
    return g;
}

// Frame 3 is filled by the shared controlesTop from the same list preparerClavier gives
// reglerClavierTop.
QWidget* frmPointAstro::construireTop()
{
    auto* g = cadreNomme(this, QStringLiteral("fraTop"), QStringLiteral("3- Top mesure"));
    controlesTop(g, controlesDeTop());
    return g;
}

QWidget* frmPointAstro::construireHauteur()
{
    // Frame 4 holds the sextant reading, its corrections and the resulting true altitude.
    auto* g = cadreNomme(this, QStringLiteral("fraHauteur"), QStringLiteral("4- Calcul de la hauteur vraie"));
    auto* grille = new QGridLayout(g);
    txtHiDegres = champNomme(g, QStringLiteral("txtHiDegres"), 2, 30, bulleDegres);
    txtHiMinutes = champNomme(g, QStringLiteral("txtHiMinutes"), 5, 50, bulleMinutes);
    TxtExcentricite = champNomme(g, QStringLiteral("TxtExcentricite"), 0, 50, bulleSecondes);
    txtCollimation = champNomme(g, QStringLiteral("txtCollimation"), 4, 50, bulleSecondes);
    txtElevation = champNomme(g, QStringLiteral("txtElevation"), 0, 50);
    txtHvDegres = champNomme(g, QStringLiteral("txtHvDegres"), 2, 30);
    txtHvMinutes = champNomme(g, QStringLiteral("txtHvMinutes"), 5, 50);
    // Written by "Calcul hauteur vraie" alone: a typed true altitude would skip
    // every check of the sextant reading.
    for (QLineEdit* hv : {txtHvDegres, txtHvMinutes}) {
        // Read-only fields keep focus and selection but refuse typing. The grey background marks
        // them as computed.
        hv->setReadOnly(true);
        hv->setStyleSheet(QStringLiteral("QLineEdit { background-color: #c0c0c0; }"));
    }
    // These setText calls run before construire connects textChanged, so no staleness handler
    // fires for the defaults.
    txtHiDegres->setText(QStringLiteral("0"));
    txtHiMinutes->setText(QStringLiteral("0"));
    // "0", not "-0": erased and typed over, a leftover minus would turn a +7" into -7".
    TxtExcentricite->setText(QStringLiteral("0"));
    txtCollimation->setText(QStringLiteral("0"));
    txtElevation->setText(QStringLiteral("0"));

    cmdLissage = bouton(g, QStringLiteral("cmdLissage"), QStringLiteral("Lissage des hauteurs"), RoleBouton::Autre);
    cmdCorrection = bouton(g, QStringLiteral("cmdCorrection"), QStringLiteral("Modifier la table d'excentricité"),
                           RoleBouton::Autre, QStringLiteral("Affiche la fenêtre des corrections de hauteur"));
    cmd4 = bouton(g, QStringLiteral("cmd4"), QStringLiteral("Calcul hauteur vraie"), RoleBouton::Valider,
                  QStringLiteral("Calcule la hauteur vraie"));

    // Row counter shared by the ligne helper and the button rows below.
    int rang = 0;
    // Each call fills one row: heading in column 0, field in 1, unit in 2, and an optional second
    // field and unit in 3 and 4. It then moves to the next row.
    auto ligne = [&](const QString& titre, const QString& nom, QWidget* a, const QString& unite,
                     QWidget* b = nullptr, const QString& uniteB = {}) {
        grille->addWidget(texteNomme(g, titre, nom), rang, 0);
        grille->addWidget(a, rang, 1);
        grille->addWidget(texteNomme(g, unite), rang, 2);
        if (b) {
            grille->addWidget(b, rang, 3);
            grille->addWidget(texteNomme(g, uniteB), rang, 4);
        }
        ++rang;
    };
    // Rows: 0 reading, 1 excentricity, 2 collimation, 3 eye height, 4 the two table buttons, 5
    // cmd4, 6 Hv.
    ligne(QStringLiteral("hauteur instrumentale :"), QStringLiteral("Label6"), txtHiDegres, QStringLiteral("°"), txtHiMinutes, QStringLiteral("'"));
    ligne(QStringLiteral("excentricité :"), QStringLiteral("Label7"), TxtExcentricite, QStringLiteral("\""));
    ligne(QStringLiteral("collimation :"), QStringLiteral("Label8"), txtCollimation, QStringLiteral("\""));
    ligne(QStringLiteral("élévation de l'oeil :"), QStringLiteral("Label9"), txtElevation, QStringLiteral("m"));
    grille->addWidget(cmdLissage, rang, 0);
    // cmdCorrection spans columns 1 to 4. The row counter advances only after the row is used.
    grille->addWidget(cmdCorrection, rang++, 1, 1, 4);
    grille->addWidget(cmd4, rang++, 0, 1, 5);
    ligne(QStringLiteral("Hv"), QStringLiteral("Label10"), txtHvDegres, QStringLiteral("°"), txtHvMinutes, QStringLiteral("'"));
    return g;
}

QWidget* frmPointAstro::construireResultat()
{
    // Frame 6 shows the computed fix beside its method, its time and its distance from the
    // estimate.
    auto* g = cadreNomme(this, QStringLiteral("fraResultat"), QStringLiteral("6- Résultat"));
    auto* grille = new QGridLayout(g);
    lblMethode = texteNomme(g, QStringLiteral("Une seule hauteur "), QStringLiteral("lblMethode"));
    lblHeurePA = texteNomme(g, QString(), QStringLiteral("lblHeurePA"));
    lblLatitudeA = texteNomme(g, QString(), QStringLiteral("lblLatitudeA"));
    lblLongitudeA = texteNomme(g, QString(), QStringLiteral("lblLongitudeA"));
    lblRayonDI = texteNomme(g, QString(), QStringLiteral("lblRayonDI"));
    lblRayonDI->setToolTip(QStringLiteral("Rayon d'incertitude en nautiques"));
    lblAz = texteNomme(g, QString(), QStringLiteral("lblAz"));
    lblAz->setToolTip(QStringLiteral("Azimut du point estimé"));
    lblDist = texteNomme(g, QString(), QStringLiteral("lblDist"));
    lblDist->setToolTip(QStringLiteral("Distance du point estimé"));
    // Beside the fix and its radius: a poor cut of the lines, named.
    lblCoupe = texteNomme(g, QString(), QStringLiteral("lblCoupe"));
    lblCoupe->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdAjouterAuJournal = bouton(g, QStringLiteral("cmdAjouterAuJournal"), QStringLiteral("Ajouter ce point au journal"),
                                 RoleBouton::Valider);
    // Starts disabled: no fix has been computed yet.
    cmdAjouterAuJournal->setEnabled(false);
    // Room for the widest result from the start: a fixed window must not grow
    // when the fix fills in. The method and the time have two columns to fill.
    const QFontMetrics mesure(lblMethode->font());
    // Gives every label in the first list the width of the widest sample text in the second.
    auto reserver = [&](std::initializer_list<QLabel*> valeurs, std::initializer_list<QString> textes) {
        int largeur = 0;
        for (const QString& t : textes)
            largeur = qMax(largeur, mesure.horizontalAdvance(t));
        for (QLabel* valeur : valeurs)
            valeur->setMinimumWidth(largeur);
    };
    reserver({lblMethode, lblHeurePA},
             {QStringLiteral("La liste des hauteurs est vide "),
              exempleDate() + QStringLiteral(" 23:59:59 W")});
    // The widest of the angle, the "impossible" message and the largest number sets one common
    // width for the five value labels.
    reserver({lblLatitudeA, lblLongitudeA, lblRayonDI, lblAz, lblDist},
             {QStringLiteral("179°59.99 W"), QStringLiteral("impossible"), QStringLiteral("99999.99")});
    // The cut label reserves the height and width of the several lines texteCoupe gives for a
    // value just below COUPE_MINIMALE.
    lblCoupe->setMinimumSize(mesure.size(0, texteCoupe(COUPE_MINIMALE - 0.1, true)));

    int rang = 0;
    // Numbering continues after Label10 of construireHauteur. Method takes Label11, time 12,
    // latitude 13, longitude 14, uncertainty 15, azimuth 16 with its trailing text 17, and
    // distance 18.
    int numero = 11;
    auto ligne = [&](const QString& titre, QLabel* valeur, const QString& apres = {}, bool seule = false) {
        grille->addWidget(texteNomme(g, titre, QStringLiteral("Label%1").arg(numero++)), rang, 0);
        // A single-column value leaves column 2 free for lblCoupe.
        if (seule) {
            grille->addWidget(valeur, rang, 1);
        } else if (apres.isEmpty()) {
            // With no trailing text the value spans columns 1 and 2.
            grille->addWidget(valeur, rang, 1, 1, 2);
        } else {
            grille->addWidget(valeur, rang, 1);
            grille->addWidget(texteNomme(g, apres, QStringLiteral("Label%1").arg(numero++)), rang, 2);
        }
        ++rang;
    };
    ligne(QStringLiteral("Méthode employée :"), lblMethode);
    ligne(QStringLiteral("Date et heure du point calculé :"), lblHeurePA);
    // Spans rows 2 to 4 of column 2, which are the latitude, longitude and uncertainty rows. All
    // three use the single-column form.
    grille->addWidget(lblCoupe, rang, 2, 3, 1);
    ligne(QStringLiteral("Latitude :"), lblLatitudeA, {}, true);
    ligne(QStringLiteral("Longitude :"), lblLongitudeA, {}, true);
    ligne(QStringLiteral("Incertitude du résultat en milles nautiques (MN) :"), lblRayonDI, {}, true);
    ligne(QStringLiteral("Dans l'azimut"), lblAz, QStringLiteral("du point estimé"));
    ligne(QStringLiteral("Distance du point estimé (en MN) :"), lblDist);
    grille->addWidget(cmdAjouterAuJournal, rang, 0, 1, 3);
    return g;
}

QWidget* frmPointAstro::construireListe()
{
    auto* cote = new QWidget(this);
    auto* colonne = new QVBoxLayout(cote);
    // Row 0 holds the headings.
    GrdAstro = grilleTexte(cote, QStringLiteral("GrdAstro"), MAXIMUM_HAUTEURS + 1, NOMBRE_COLONNES_MESURE);
    // Widths in twips, widened by 8/5 before conversion. For example, 1100 becomes 1760 twips,
    // which is 117 pixels.
    const int largeurs[NOMBRE_COLONNES_MESURE] = {940, 1100, 1100, 800, 950, 1050, 0, 450, 700};
    for (int c = 0; c < NOMBRE_COLONNES_MESURE; ++c)
        GrdAstro->setColumnWidth(c, pixels(largeurs[c] * 8 / 5));
    // Column 6 has zero width and is hidden. Its heading in remplirEntete is empty.
    GrdAstro->setColumnHidden(6, true);
    ajusterTailleGrille(GrdAstro);
    colonne->addWidget(GrdAstro, 1);

    cmdModifier = bouton(cote, QStringLiteral("cmdModifier"), QStringLiteral("Modifier une mesure"), RoleBouton::Autre);
    cmdBien = bouton(cote, QStringLiteral("cmdBien"), QStringLiteral("Bien"), RoleBouton::Valider);
    cmdAnnuler = bouton(cote, QStringLiteral("cmdAnnuler"), QStringLiteral("Annuler"), RoleBouton::Abandon);
    cmdSupprimer = bouton(cote, QStringLiteral("cmdSupprimer"), QStringLiteral("Supprimer une mesure"), RoleBouton::Supprimer);
    cmdEffacer = bouton(cote, QStringLiteral("cmdEffacer"), QStringLiteral("Effacer la liste"), RoleBouton::Supprimer);
    cmdEnregistrer = bouton(cote, QStringLiteral("cmdEnregistrer"), QStringLiteral("Enregistrer la liste"),
                            RoleBouton::Autre, QStringLiteral("Enregistre la liste de hauteurs"));
    cmdOuvrir = bouton(cote, QStringLiteral("cmdOuvrir"), QStringLiteral("Ouvrir une liste"), RoleBouton::Autre,
                       QStringLiteral("Ouvre une liste de hauteurs"));
    cmdImprimer = bouton(cote, QStringLiteral("cmdImprimer"), QStringLiteral("Imprimer la liste"), RoleBouton::Autre,
                         QStringLiteral("Imprime la liste de hauteurs"));
    cmdCopier = bouton(cote, QStringLiteral("cmdCopier"), QStringLiteral("Copier la liste"), RoleBouton::Autre,
                       QStringLiteral("Copie la liste de hauteurs dans le presse-papier"));
    cmdFermer = bouton(cote, QStringLiteral("cmdFermer"), QStringLiteral("Fe&rmer"), RoleBouton::Abandon,
                       QStringLiteral("Ferme la feuille Point astro"));

    // Needs cmdAjouter, made in construire before this builder runs, and GrdAstro, made above.
    // Both are in the list of controls given to ModeEdition.
    edition_ = new ModeEdition(
        *this, cmdBien, cmdAnnuler, QList<QWidget*>{cmdModifier},
        QList<QWidget*>{cmdAjouter, cmdSupprimer, cmdEffacer, cmdOuvrir, cmdEnregistrer, cmdImprimer, cmdCopier,
                        GrdAstro});

    auto* commandes = new QGridLayout;
    // cmdModifier spans the same two cells in which cmdBien and cmdAnnuler are placed, so the
    // three share one place.
    commandes->addWidget(cmdModifier, 0, 0, 1, 2);
    commandes->addWidget(cmdBien, 0, 0);
    commandes->addWidget(cmdAnnuler, 0, 1);
    commandes->addWidget(cmdSupprimer, 0, 2);
    commandes->addWidget(cmdEffacer, 0, 3);
    commandes->addWidget(cmdEnregistrer, 1, 0);
    commandes->addWidget(cmdOuvrir, 1, 1);
    commandes->addWidget(cmdImprimer, 1, 2);
    commandes->addWidget(cmdCopier, 1, 3);
    colonne->addLayout(commandes);

    // No margins: the list side sits flush with the frames beside it.
    colonne->setContentsMargins(0, 0, 0, 0);
    return cote;
}

// Stacks the logo pictures at one spot beside cmdFermer.
void frmPointAstro::construireLogo()
{
    // Eight pictures stacked at one place, one shown at a time.
    auto* place = new QWidget(this);
    place->setObjectName(QStringLiteral("picLogo"));
    place->setFixedSize(64, 64);
    // Eight labels, logo[0] to logo[7], all hidden at first and each holding the arm at its own
    // position.
    for (int i = 0; i < 8; ++i) {
        // Named "logo(0)" to "logo(7)".
        logo[i] = nomme(new QLabel(place), QStringLiteral("logo(%1)").arg(i));
        logo[i]->setPixmap(imageLogo(i));
        logo[i]->setGeometry(0, 0, 64, 64);
        logo[i]->hide();
    }
    // If the layout is not found, the place stays a child of the window but is not laid out.
    if (auto* logos = findChild<QVBoxLayout*>(QStringLiteral("logos")))
        logos->insertWidget(1, place, 0, Qt::AlignHCenter);
}

void frmPointAstro::remplirEntete()
{
    // Nine headings in column order. The seventh is empty for the hidden column, and only the
    // first goes through traduireMessage.
    ecrireEntetes(GrdAstro, {QLatin1Char(' ') + traduireMessage(QStringLiteral("astre")),
                             QStringLiteral("     Date"),
                             QStringLiteral(" Time"),
                             QStringLiteral("True alt."),
                             QStringLiteral(" Latitude E"),
                             QStringLiteral(" Longitude E"),
                             QString(),
                             QStringLiteral("   Az"),
                             QStringLiteral("     I(Nq)")});
}

void frmPointAstro::preparerClavier()
{
    clavier_ = new ClavierChamps(this);
    // Each rule carries a key filter, a number, the field that comes next, and the widgets that
    // the up and down moves reach.
    auto regle = [this](QWidget* w, FiltreTouche filtre, int seuil, QWidget* suivant, QWidget* haut, QWidget* bas) {
        clavier_->regle(w, RegleChamp{filtre, seuil, suivant, haut, bas});
    };
    reglerClavierPosition(*clavier_, controlesDePosition());
    // The hemisphere boxes have no filter, since their validator already limits what is typed.
    regle(cboLat, nullptr, 0, nullptr, txtLatMinute, txtLongDegre);
    regle(cboLong, nullptr, 0, nullptr, txtLongMinute, txtLatDegre);
    reglerClavierTop(*clavier_, controlesDeTop(),
                     true);
    // The chain runs reading degrees, minutes, excentricity, collimation, eye height, then cmd4.
    // Moving up from the degrees wraps to the eye height.
    regle(txtHiDegres, filtreChiffres, 1, txtHiMinutes, txtElevation, txtHiMinutes);
    regle(txtHiMinutes, filtreDecimal, 4, TxtExcentricite, txtHiDegres, TxtExcentricite);
    regle(TxtExcentricite, filtreChiffresSigne, 3, txtCollimation, txtHiMinutes, txtCollimation);
    // Collimation uses filtreDateSigne, unlike the excentricity's filtreChiffresSigne.
    regle(txtCollimation, filtreDateSigne, 3, txtElevation, TxtExcentricite, txtElevation);
    regle(txtElevation, filtreChiffres, 1, cmd4, txtCollimation, cmd4);
    const QString hauteur = QStringLiteral("la hauteur instrumentale");
    // The names given here describe each field. Only the degrees field gets true as the third
    // argument.
    clavier_->designer(txtHiDegres, designationDegres(hauteur), true);
    clavier_->designer(txtHiMinutes, designationMinutes(hauteur));
    const QString secondesArc = QStringLiteral("secondes d'arc entières");
    clavier_->designer(TxtExcentricite, {QStringLiteral("excentricité"), secondesArc});
    clavier_->designer(txtCollimation, {QStringLiteral("collimation"), secondesArc});
    clavier_->designer(txtElevation, {QStringLiteral("élévation de l'oeil"), QStringLiteral("mètres entiers")});
}
