// The controls and pictures of the sky view, built and named; the handlers are
// in frmCiel.cpp.
#include "almanac/frmCiel.h"

#include "controls/apparence.h"
#include "texts/saisie.h"
#include "controls/champs.h"
#include "controls/controlessaisie.h"
#include "controls/apparence.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The surface of the design, in drawing units.
constexpr double LARGEUR_PIC = 7815;
constexpr double HAUTEUR_PIC = 7695;

// grisClair colours the frame titles and every radio and check box text in the column; jauneClair
// is the text colour of the five value boxes in the Astre frame.
const QColor grisClair(192, 192, 192);
const QColor jauneClair(255, 255, 128);

// A named entry field holding its first text.
QLineEdit* champ(QWidget* parent, const QString& nom, const QString& texte, int longueur, int largeur,
                 const QString& bulle)
{
    QLineEdit* c = champNomme(parent, nom, longueur, largeur, bulle);
    c->setText(texte);
    return c;
}

// --- Pictures: light marks for the screen, dark ones for paper, on a transparent ground.

QColor encre(bool impression, const QColor& ecran)
{
    // On paper every mark is drawn in black so that it shows on white; on the screen the given
    // colour shows on the black ground.
    return impression ? QColor(Qt::black) : ecran;
}

QPixmap toile(int largeur, int hauteur)
{
    QPixmap image(largeur, hauteur);
    // The transparent fill leaves only the painted strokes visible when the label is laid over the
    // sky surface.
    image.fill(Qt::transparent);
    return image;
}

QPixmap imageEtoile(bool impression)
{
    // A 7 x 7 eight-pointed mark: a vertical and a horizontal stroke through the centre (3, 3),
    // plus two short diagonals from (2, 2) to (4, 4) and from (2, 4) to (4, 2).
    QPixmap image = toile(7, 7);
    QPainter p(&image);
    p.setPen(encre(impression, QColor(255, 255, 255)));
    p.drawLine(3, 0, 3, 6);
    p.drawLine(0, 3, 6, 3);
    p.drawLine(2, 2, 4, 4);
    p.drawLine(2, 4, 4, 2);
    return image;
}

QPixmap imageSoleil(bool impression)
{
    QPixmap image = toile(15, 15);
    QPainter p(&image);
    const QColor c = encre(impression, QColor(255, 255, 0));
    p.setPen(c);
    // On paper the disc is only outlined, because the brush is transparent; on the screen it is
    // filled with the same yellow as its rays.
    p.setBrush(impression ? QColor(Qt::transparent) : c);
    // The 6 x 6 disc at (4, 4) is centred on (7, 7), the point the eight rays below point at.
    p.drawEllipse(4, 4, 6, 6);
    // Eight rays.
    p.drawLine(7, 0, 7, 2);
    p.drawLine(7, 12, 7, 14);
    p.drawLine(0, 7, 2, 7);
    p.drawLine(12, 7, 14, 7);
    p.drawLine(2, 2, 3, 3);
    p.drawLine(11, 11, 12, 12);
    p.drawLine(2, 12, 3, 11);
    p.drawLine(11, 3, 12, 2);
    return image;
}

// The planets' astronomical signs on 9 x 9 pixels.
QPixmap imagePlanete(int numero, bool impression)
{
    QPixmap image = toile(9, 9);
    QPainter p(&image);
    p.setPen(encre(impression, QColor(160, 255, 255)));
    // Any number that has no case here, such as the star's 0, returns the blank transparent
    // canvas.
    switch (numero) {
    case ASTRE_MERCURE:
        p.drawLine(2, 0, 3, 1);
        p.drawLine(6, 0, 5, 1);
        p.drawEllipse(2, 1, 4, 3);
        p.drawLine(4, 5, 4, 8);
        p.drawLine(2, 7, 6, 7);
        break;
    case ASTRE_VENUS:
        p.drawEllipse(2, 0, 4, 4);
        p.drawLine(4, 5, 4, 8);
        p.drawLine(2, 7, 6, 7);
        break;
    case ASTRE_MARS:
        p.drawEllipse(0, 3, 5, 5);
        p.drawLine(4, 4, 8, 0);
        p.drawLine(5, 0, 8, 0);
        p.drawLine(8, 0, 8, 3);
        break;
    case ASTRE_JUPITER:
        p.drawLine(1, 1, 2, 0);
        p.drawLine(3, 0, 3, 2);
        p.drawLine(3, 2, 0, 6);
        p.drawLine(0, 6, 8, 6);
        p.drawLine(6, 0, 6, 8);
        break;
    case ASTRE_SATURNE:
        p.drawLine(2, 0, 2, 7);
        p.drawLine(0, 2, 4, 2);
        p.drawLine(2, 4, 4, 3);
        p.drawLine(5, 4, 5, 5);
        p.drawLine(5, 5, 4, 7);
        p.drawLine(4, 8, 6, 8);
        break;
    case ASTRE_URANUS:
        p.drawLine(4, 0, 4, 4);
        p.drawLine(3, 1, 5, 1);
        p.drawEllipse(1, 4, 6, 4);
        p.drawPoint(4, 6);
        break;
    case ASTRE_NEPTUNE:
        p.drawLine(0, 0, 0, 3);
        p.drawLine(8, 0, 8, 3);
        p.drawLine(4, 0, 4, 8);
        p.drawLine(0, 3, 2, 5);
        p.drawLine(8, 3, 6, 5);
        p.drawLine(2, 5, 6, 5);
        p.drawLine(2, 7, 6, 7);
        break;
    default:
        break;
    }
    return image;
}

// Phases of the Moon on 16 x 16 pixels: the disc's outline, grey, reads on the
// screen and on paper; the lit part is light.
QPixmap imageLune(int phase)
{
    QPixmap image = toile(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The disc is centred on (8, 8). The half-plane from x = 8 cut to the disc is the lit right
    // half, and the terminator ellipse from 4.5 to 11.5 is centred on the same line.
    const QRectF disque(1, 1, 14, 14);
    QPainterPath tout;
    tout.addEllipse(disque);
    QPainterPath droite;
    droite.addRect(QRectF(8, 0, 8, 16));
    droite = tout.intersected(droite);
    QPainterPath terminateur;
    terminateur.addEllipse(QRectF(4.5, 1, 7, 14));
    QPainterPath eclairee;
    // Phase 0, and any value outside 1 to 4, leaves the path empty, so only the grey outline is
    // drawn. Phase 1 is the right half minus the ellipse, a crescent. Phase 2 is the half disc.
    // Phase 3 is the half plus the ellipse, a gibbous moon. Phase 4 is the whole disc.
    switch (phase) {
    case 1: eclairee = droite.subtracted(terminateur); break;
    case 2: eclairee = droite; break;
    case 3: eclairee = droite.united(terminateur); break;
    case 4: eclairee = tout; break;
    default: break;
    }
    p.fillPath(eclairee, QColor(255, 255, 200));
    // The outline is drawn after the fill, so it stays on top of the lit edge.
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.drawEllipse(disque);
    return image;
}

QPixmap imageAstre(int numero, bool impression)
{
    if (numero == ASTRE_SOLEIL)
        return imageSoleil(impression);
    // The Moon always gets the full-disc picture, and the impression flag is not used for it:
    // screen and paper share one picture.
    if (numero == ASTRE_LUNE)
        return imageLune(4);
    return imagePlanete(numero, impression);
}

// An arrow button: light blue, darker while pressed.
QPixmap imageFleche(bool droite, bool enfoncee)
{
    QPixmap image = toile(20, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Only the fill changes between the pressed and the released picture. The triangle points
    // right when droite is true, with its tip at (18, 8), and left otherwise, with its tip at (2,
    // 8).
    p.setBrush(enfoncee ? QColor(80, 80, 200) : QColor(128, 128, 255));
    const QPolygonF fleche = droite ? QPolygonF({QPointF(2, 1), QPointF(18, 8), QPointF(2, 15)})
                                    : QPolygonF({QPointF(18, 1), QPointF(2, 8), QPointF(18, 15)});
    p.drawPolygon(fleche);
    return image;
}

QLabel* image(QWidget* parent, const QString& nom, const QPixmap& pixmap, bool visible = false)
{
    // The label takes exactly the pixmap's size with a translucent background. It is hidden unless
    // visible is passed as true.
    auto* l = nomme(new QLabel(parent), nom);
    l->setPixmap(pixmap);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->resize(pixmap.size());
    l->setVisible(visible);
    return l;
}

} // namespace

void frmCiel::construire()
{
    setObjectName(QStringLiteral("frmCiel"));
    setWindowTitle(QStringLiteral("Vue du ciel"));
    definirBordureFixe(false);
    definirMasqueeParFermer(true);
    appliquerFondNoir(this);

    // The column must be built first: construireSurface, construireMarques and brancher all use
    // the widgets it creates.
    auto* principal = new QHBoxLayout(this);
    principal->setSizeConstraint(QLayout::SetFixedSize);  // a fixed border
    principal->addWidget(construireColonne(), 0, Qt::AlignTop);
    // The surface has to exist before it is added to the layout and before construireMarques
    // parents every mark to it. brancher runs last, so it can connect to and filter widgets from
    // all the earlier steps.
    construireSurface();
    principal->addWidget(pic, 0, Qt::AlignTop);
    construireMarques();
    brancher();
}

QWidget* frmCiel::construireColonne()
{
    auto* colonne = new QWidget(this);
    auto* disposition = new QVBoxLayout(colonne);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(2);

    auto* projection = cadreNomme(colonne, QStringLiteral("fraProjection"), QStringLiteral("Projection"), grisClair);
    optzenithale = nomme(new QRadioButton(QStringLiteral("Zenithale"), projection), QStringLiteral("optzenithale"));
    optzenithale->setToolTip(QStringLiteral("Place le zénith au centre de la feuille"));
    // Radio buttons that share a parent are exclusive in Qt, so checking the zenithal one leaves
    // the horizontal one unchecked.
    optzenithale->setChecked(true);
    optHorizontale = nomme(new QRadioButton(QStringLiteral("Horizontale"), projection), QStringLiteral("optHorizontale"));
    optHorizontale->setToolTip(
        QStringLiteral("Représentation du ciel tel qu'on le voit en regardant dans l'azimut considéré"));
    auto* lignesProjection = new QVBoxLayout(projection);
    lignesProjection->addWidget(optzenithale);
    lignesProjection->addWidget(optHorizontale);
    disposition->addWidget(projection);

    auto* dateHeure = cadreNomme(colonne, QStringLiteral("fraDateHeure"), QStringLiteral("Date / heure"), grisClair);
    txtDate = champ(dateHeure, QStringLiteral("txtDate"), QStringLiteral("21/03/2001"), 0, 80, QStringLiteral("Date"));
    txtHeure = champ(dateHeure, QStringLiteral("txtHeure"), QStringLiteral("1200"), 4, 40,
                     QStringLiteral("Heure de 0000 à 2359"));
    cboFuseau = nomme(new QComboBox(dateHeure), QStringLiteral("cboFuseau"));
    remplirListeFuseaux(cboFuseau);
    auto* ligneDate = new QGridLayout(dateHeure);
    // The date spans both columns of row 0; the time and the time zone share row 1.
    ligneDate->addWidget(txtDate, 0, 0, 1, 2);
    ligneDate->addWidget(txtHeure, 1, 0);
    ligneDate->addWidget(cboFuseau, 1, 1);
    disposition->addWidget(dateHeure);

    auto* coordonnees = cadreNomme(colonne, QStringLiteral("fraCoordonnees"), QStringLiteral("Coordonnées"), grisClair);
    cmdEstime = bouton(coordonnees, QStringLiteral("cmdEstime"), QStringLiteral("Estime"), RoleBouton::Autre,
                       QStringLiteral("Point fournit par le calculateur d'estime"));
    const QString bulleMinutes = QStringLiteral("Minutes au format mm.dd");
    txtLatDegre = champ(coordonnees, QStringLiteral("txtLatDegre"), QStringLiteral("00"), 2, 26,
                        QStringLiteral("Degrés de 00 à 89"));
    txtLatMinute = champ(coordonnees, QStringLiteral("txtLatMinute"), QStringLiteral("00.00"), 5, 44, bulleMinutes);
    cboLat = listeNommee(coordonnees, QStringLiteral("cboLat"), {QStringLiteral("N"), QStringLiteral("S")});
    txtLongDegre = champ(coordonnees, QStringLiteral("txtLongDegre"), QStringLiteral("000"), 3, 32,
                         QStringLiteral("Degrés de 000 à 180"));
    txtLongMinute = champ(coordonnees, QStringLiteral("txtLongMinute"), QStringLiteral("00.00"), 5, 44, bulleMinutes);
    cboLong = listeNommee(coordonnees, QStringLiteral("cboLong"), {QStringLiteral("E"), QStringLiteral("W")});
    // The degrees are right-aligned inside their fields and, at 279 and 282, inside their grid
    // cells. This keeps them against the minutes that follow.
    for (QLineEdit* degres : {txtLatDegre, txtLongDegre})
        degres->setAlignment(Qt::AlignRight);
    auto* lignesPosition = new QGridLayout(coordonnees);
    lignesPosition->setHorizontalSpacing(2);
    lignesPosition->addWidget(cmdEstime, 0, 0, 1, 3);
    lignesPosition->addWidget(txtLatDegre, 1, 0, Qt::AlignRight);
    lignesPosition->addWidget(txtLatMinute, 1, 1);
    lignesPosition->addWidget(cboLat, 1, 2);
    lignesPosition->addWidget(txtLongDegre, 2, 0, Qt::AlignRight);
    lignesPosition->addWidget(txtLongMinute, 2, 1);
    lignesPosition->addWidget(cboLong, 2, 2);
    disposition->addWidget(coordonnees);

    auto* afficher = cadreNomme(colonne, QStringLiteral("fraAfficher"), QStringLiteral("Afficher"), grisClair);
    chkNom = nomme(new QCheckBox(QStringLiteral("Nom des astres"), afficher), QStringLiteral("chkNom"));
    chkNom->setToolTip(QStringLiteral("Affiche le nom des astres"));
    chkQuadrillage = nomme(new QCheckBox(QStringLiteral("Quadrillage"), afficher), QStringLiteral("chkQuadrillage"));
    chkQuadrillage->setToolTip(QStringLiteral("Affiche le quadrillage"));
    chkConstellations =
        nomme(new QCheckBox(QStringLiteral("Constellations"), afficher), QStringLiteral("chkConstellations"));
    auto* lignesAfficher = new QVBoxLayout(afficher);
    for (QCheckBox* case_ : {chkNom, chkQuadrillage, chkConstellations}) {
        // The three boxes are checked before brancher connects their toggled signals, so no redraw
        // happens while the window is being built.
        case_->setChecked(true);
        lignesAfficher->addWidget(case_);
    }
    disposition->addWidget(afficher);

    auto* astre = cadreNomme(colonne, QStringLiteral("fraAstre"), QStringLiteral("Astre"), grisClair);
    auto* lignesAstre = new QGridLayout(astre);
    int rang = 0;
    // Each call adds a grey caption and a boxed value label on the next grid row. rang rises after
    // each call, so the five calls below fill rows 0 to 4 in call order.
    auto valeur = [&](const QString& titre, const QString& nomTitre, const QString& nom) {
        auto* t = nomme(new QLabel(titre, astre), nomTitre);
        colorerTexte(t, grisClair);
        auto* v = nomme(new QLabel(astre), nom);
        v->setFrameShape(QFrame::Box);
        // Without auto-fill, the black Window colour of the palette would not be painted behind
        // the value.
        v->setAutoFillBackground(true);
        QPalette palette = v->palette();
        palette.setColor(QPalette::Window, Qt::black);
        palette.setColor(QPalette::WindowText, jauneClair);
        v->setPalette(palette);
        lignesAstre->addWidget(t, rang, 0);
        lignesAstre->addWidget(v, rang++, 1);
        return v;
    };
    lblNom = valeur(QStringLiteral("Nom"), QStringLiteral("Label1"), QStringLiteral("lblNom"));
    lblRang = valeur(QStringLiteral("Rang"), QStringLiteral("Label2"), QStringLiteral("lblRang"));
    lblConstellation = valeur(QStringLiteral("Constellation"), QStringLiteral("Label3"), QStringLiteral("lblConstellation"));
    lblAzimuth = valeur(QStringLiteral("Azimut"), QStringLiteral("Label4"), QStringLiteral("lblAzimuth"));
    lblHauteur = valeur(QStringLiteral("Hauteur"), QStringLiteral("Label5"), QStringLiteral("lblHauteur"));
    disposition->addWidget(astre);

    cmdRafraichir = bouton(colonne, QStringLiteral("cmdRafraichir"), QStringLiteral("Rafraîchir"), RoleBouton::Valider,
                           QStringLiteral("Met à jour la vue du ciel"));
    cmdImprimer = bouton(colonne, QStringLiteral("cmdImprimer"), QStringLiteral("Imprimer"), RoleBouton::Autre,
                         QStringLiteral("Imprime la feuille"));
    cmdFermer = bouton(colonne, QStringLiteral("cmdFermer"), QStringLiteral("Fermer"), RoleBouton::Abandon,
                       QStringLiteral("Ferme la vue du ciel"));
    for (QPushButton* b : {cmdRafraichir, cmdImprimer, cmdFermer})
        disposition->addWidget(b);
    disposition->addStretch();

    // Rows kept close, so that the window fits an ordinary laptop screen.
    for (QGroupBox* g : colonne->findChildren<QGroupBox*>()) {
        // Every frame in the column was given a layout above, so layout() is not null here. A new
        // frame must get its layout before this loop runs.
        g->layout()->setContentsMargins(6, 2, 6, 2);
        g->layout()->setSpacing(2);
    }
    // findChildren searches recursively, so it finds the radio and check boxes that sit inside the
    // frames.
    for (QWidget* texte : colonne->findChildren<QWidget*>())
        if (qobject_cast<QRadioButton*>(texte) || qobject_cast<QCheckBox*>(texte))
            colorerTexte(texte, grisClair);
    return colonne;
}

void frmCiel::construireSurface()
{
    pic = nomme(new SurfaceCiel(this), QStringLiteral("pic"));
    // The fixed size is the design surface converted to pixels by the surface's own pixels and
    // pixelsY, one call for each axis.
    pic->setFixedSize(pic->pixels(LARGEUR_PIC), pic->pixelsY(HAUTEUR_PIC));
    pic->setCursor(Qt::CrossCursor);

    // The view azimuth, in the band at the bottom of the surface.
    txtAzimuth = champ(pic, QStringLiteral("txtAzimuth"), QStringLiteral("00"), 2, 22,
                       QStringLiteral("Azimut en dizaines de degrés"));
    txtAzimuth->setFrame(false);
    txtAzimuth->setAlignment(Qt::AlignRight);
    lblAz = nomme(new QLabel(QStringLiteral("0"), pic), QStringLiteral("lblAz"));
    lbl6 = nomme(new QLabel(QStringLiteral("Azimut"), pic), QStringLiteral("lbl6"));
    // Only the two plain arrows are shown. The Haut and Bas copies stay hidden and hold the
    // released and pressed pictures of each direction.
    imgGauche = image(pic, QStringLiteral("imgGauche"), imageFleche(false, false), true);
    imgDroite = image(pic, QStringLiteral("imgDroite"), imageFleche(true, false), true);
    imgGaucheHaut = image(pic, QStringLiteral("imgGaucheHaut"), imageFleche(false, false));
    imgGaucheBas = image(pic, QStringLiteral("imgGaucheBas"), imageFleche(false, true));
    imgDroiteHaut = image(pic, QStringLiteral("imgDroiteHaut"), imageFleche(true, false));
    imgDroiteBas = image(pic, QStringLiteral("imgDroiteBas"), imageFleche(true, true));
    for (QLabel* texte : {lblAz, lbl6})
        colorerTexte(texte, Qt::white);

    // This must follow the creation of the field, both labels and both shown arrows, since it
    // reads their sizes.
    placerCommandesAzimut();
}

// Centred at the bottom of the surface; again once the language file has set the texts.
void frmCiel::placerCommandesAzimut()
{
    // Worked example: a surface 520 wide gives a middle of 260. A field 22 wide then spans 238 to
    // 260, lblAz starts at 260, and a 20-pixel left arrow sits at 260 - 22 - 20 - 6 = 212.
    const int milieu = pic->width() / 2;
    // haut is the top of the azimuth band: BANDE_AZIMUT_CIEL drawing units up from the bottom
    // edge, converted with pixelsY.
    const int haut = pic->height() - pic->pixelsY(BANDE_AZIMUT_CIEL);
    const int hauteurChamp = txtAzimuth->sizeHint().height();
    txtAzimuth->setGeometry(milieu - txtAzimuth->width(), haut, txtAzimuth->width(), hauteurChamp);
    lblAz->adjustSize();
    // lblAz is centred vertically on the field's height, and lbl6 is centred horizontally under
    // both.
    lblAz->move(milieu, haut + (hauteurChamp - lblAz->height()) / 2);
    lbl6->adjustSize();
    lbl6->move(milieu - lbl6->width() / 2, haut + hauteurChamp);
    imgGauche->move(milieu - txtAzimuth->width() - imgGauche->width() - 6, haut);
    imgDroite->move(milieu + lblAz->width() + 6, haut);
}

void frmCiel::construireMarques()
{
    // Index 0 is the star; indexes 1 to 9 go through imageAstre. Each index gets a screen and a
    // paper picture, all hidden.
    for (int i = 0; i < 10; ++i) {
        const QString numero = QString::number(i);
        const QPixmap ecran = i == 0 ? imageEtoile(false) : imageAstre(i, false);
        const QPixmap papier = i == 0 ? imageEtoile(true) : imageAstre(i, true);
        imgEcran[i] = image(pic, QStringLiteral("imgEcran(%1)").arg(numero), ecran);
        imgImpression[i] = image(pic, QStringLiteral("imgImpression(%1)").arg(numero), papier);
        // imgAstre gets no entry 0. The later loops over imgAstre allow for this by testing each
        // entry.
        if (i > 0)
            imgAstre[i] = image(pic, QStringLiteral("imgAstre(%1)").arg(numero), ecran);
    }
    for (int k = 0; k < 5; ++k)
        imgLune[k] = image(pic, QStringLiteral("imgLune(%1)").arg(k), imageLune(k));
    imgEtoile[0] = image(pic, QStringLiteral("imgEtoile(0)"), imageEtoile(false));
    for (int i = 1; i < NOMBRE_MARQUES_ETOILES; ++i)
        imgEtoile[i] = image(pic, QStringLiteral("imgEtoile(%1)").arg(i), QPixmap());
    for (QLabel* marque : imgAstre)
        if (marque)
            marque->setMouseTracking(true);
    for (QLabel* marque : imgEtoile)
        marque->setMouseTracking(true);
}

void frmCiel::brancher()
{
    clavier_ = new ClavierChamps(this);
    // hemisphere is optional: when given, it becomes the rule's next widget.
    const auto regle = [this](QLineEdit* champ, FiltreTouche filtre, QComboBox* hemisphere = nullptr) {
        RegleChamp r;
        r.filtre = filtre;
        // Never full enough to move on by itself: the hemisphere's letter
        // typed after the minutes alone goes there and chooses it.
        r.suivant = hemisphere;
        clavier_->regle(champ, r);
    };
    // The degrees and the time accept digits only.
    for (QLineEdit* c : {txtLatDegre, txtLongDegre, txtHeure})
        regle(c, filtreChiffres);
    regle(txtLatMinute, filtreDecimal, cboLat);
    regle(txtLongMinute, filtreDecimal, cboLong);
    // The date gets no key filter.
    regle(txtDate, nullptr);
    // Any two characters, but a third is said, not lost unseen.
    clavier_->regle(txtAzimuth, RegleChamp{});
    clavier_->designer(txtAzimuth, {QStringLiteral("azimut de la vue"), {}});
    designerPosition(*clavier_, txtLatDegre, txtLatMinute, txtLongDegre, txtLongMinute);
    // Reached by Tab: their letters choose, any other key is said.
    for (QComboBox* liste : {cboLat, cboLong, cboFuseau})
        clavier_->regle(liste, RegleChamp{});
    designerListes(*clavier_, cboLat, cboLong, cboFuseau);
    clavier_->designer(txtHeure, {QStringLiteral("heure"), QStringLiteral("heures et minutes entières")});

    // A changed input clears the view, so that no stale sky stays beside it;
    // "Rafraîchir" draws again.
    for (QLineEdit* c : {txtDate, txtHeure, txtLatDegre, txtLatMinute, txtLongDegre, txtLongMinute})
        connect(c, &QLineEdit::textChanged, this, &frmCiel::effacerCiel);
    for (QComboBox* c : {cboLat, cboLong, cboFuseau})
        connect(c, &QComboBox::currentIndexChanged, this, &frmCiel::effacerCiel);
    // Display choices redraw at once from the table.
    for (QRadioButton* option : {optzenithale, optHorizontale})
        connect(option, &QRadioButton::toggled, this, [this](bool choisie) {
            if (choisie)
                dessinerCiel(false);
        });
    for (QCheckBox* case_ : {chkNom, chkConstellations, chkQuadrillage})
        connect(case_, &QCheckBox::toggled, this, [this] { dessinerCiel(false); });
    // Unlike the inputs above, a new azimuth redraws the current sky at once instead of clearing
    // it.
    connect(txtAzimuth, &QLineEdit::textChanged, this, [this] { dessinerCiel(false); });

    connect(cmdRafraichir, &QPushButton::clicked, this, &frmCiel::cmdRafraichir_Click);
    connect(cmdImprimer, &QPushButton::clicked, this, &frmCiel::cmdImprimer_Click);
    connect(cmdFermer, &QPushButton::clicked, this, &frmCiel::cmdFermer_Click);
    connect(cmdEstime, &QPushButton::clicked, this, &frmCiel::cmdEstime_Click);
    definirBoutonsClavier(cmdRafraichir, nullptr);

    // frmCiel's eventFilter receives the events of every body and star mark and of both shown
    // arrows; the hidden pressed and released copies get no filter.
    for (QLabel* marque : imgAstre)
        if (marque)
            marque->installEventFilter(this);
    for (QLabel* marque : imgEtoile)
        marque->installEventFilter(this);
    for (QLabel* fleche : {imgGauche, imgDroite})
        fleche->installEventFilter(this);
}
