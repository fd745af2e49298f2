// The controls and pictures of the plotting sheet, built and named; the
// handlers are in frmCanevas.cpp.
#include "sheet/frmCanevas.h"

#include "controls/apparence.h"
#include "texts/textes.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The window's smallest outer size, and its size as designed, in drawing units.
constexpr double LARGEUR_MINIMALE = 6480;
constexpr double HAUTEUR_MINIMALE = 6645;
constexpr double LARGEUR_DESSIN = 8415;
// The controls' column.
constexpr double LARGEUR_COLONNE = 2280;
// The frame and the title bar around the window.
constexpr int BORDURE_CADRE = 8;
// Subtracted from the outer sizes converted to pixels, so that setMinimumSize, which sizes the
// window without its frame and title bar, matches the smallest outer size.
constexpr int BARRE_TITRE = 30;

// Light grey, for the hint text written over the black sheet.
const QColor grisClair(192, 192, 192);

// A bordered read-out field, as wide as a West longitude needs with its
// frame and indent. Its text never widens the column: that would narrow the
// sheet and redraw it without its curves.
QLabel* champ(QWidget* parent, const QString& nom)
{
    auto* l = nomme(new QLabel(parent), nom);
    colorerTexte(l, Qt::white);
    l->setFrameShape(QFrame::Box);
    // One text line plus room for the box's frame, so an empty field keeps its height.
    l->setMinimumHeight(l->fontMetrics().height() + 4);
    // Measured on a sample text: its width becomes the minimum width, and the text is then
    // cleared.
    l->setText(formatLongitude(179.99));
    l->setMinimumWidth(l->sizeHint().width());
    l->clear();
    // An Ignored horizontal policy makes the layout disregard the label's size hint, so a longer
    // text later is cut off rather than widening the column.
    l->setSizePolicy(QSizePolicy::Ignored, l->sizePolicy().verticalPolicy());
    return l;
}

QCheckBox* caseACocher(QWidget* parent, const QString& nom, const QString& texte, const QString& bulle,
                       bool cochee)
{
    auto* c = nomme(new QCheckBox(texte, parent), nom);
    c->setToolTip(bulle);
    c->setChecked(cochee);
    colorerTexte(c, Qt::white);
    return c;
}

// --- Marker pictures: filled shapes with a grey outline, seen on the black
// screen and on white paper alike. Sizes in drawing units.

QPixmap toile(const SurfaceDessin& surface, double largeur, double hauteur)
{
    // qMax(1, …) keeps the pixmap at least one pixel wide and high when converting the drawing
    // size gives zero pixels.
    QPixmap image(qMax(1, surface.pixels(largeur)), qMax(1, surface.pixelsY(hauteur)));
    // Transparent, so that only the shape shows over the sheet.
    image.fill(Qt::transparent);
    return image;
}

void preparer(QPainter& p, const QColor& remplissage)
{
    p.setRenderHint(QPainter::Antialiasing);
    // A one-pixel grey outline around each filled shape.
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.setBrush(remplissage);
}

QPixmap imageTriangle(const SurfaceDessin& s)
{
    QPixmap image = toile(s, 225, 195);
    QPainter p(&image);
    preparer(p, QColor(255, 128, 0));
    // Indexes of the last pixel column and row; the corners sit half a pixel inside them, so the
    // pen's line is not cut at the edge.
    const double l = image.width() - 1;
    const double h = image.height() - 1;
    // The apex is at the top middle and the base along the bottom: a triangle pointing up.
    p.drawPolygon(QPolygonF({QPointF(l / 2, 0.5), QPointF(l - 0.5, h - 0.5), QPointF(0.5, h - 0.5)}));
    return image;
}

QPixmap imageCarre(const SurfaceDessin& s)
{
    QPixmap image = toile(s, 195, 195);
    QPainter p(&image);
    preparer(p, QColor(0, 200, 0));
    // Starting at 0.5 and two pixels smaller than the pixmap, the outline stays inside it.
    p.drawRect(QRectF(0.5, 0.5, image.width() - 2, image.height() - 2));
    return image;
}

// The Moon: a crescent.
QPixmap imageLune(const SurfaceDessin& s)
{
    QPixmap image = toile(s, 225, 225);
    QPainter p(&image);
    preparer(p, QColor(255, 255, 0));
    const QRectF disque(0.5, 0.5, image.width() - 2, image.height() - 2);
    QPainterPath lune;
    lune.addEllipse(disque);
    QPainterPath ombre;
    // The same disc shifted right by 40% of its width; taking it away leaves the left part of the
    // disc, a crescent hollowed on the right.
    ombre.addEllipse(disque.translated(disque.width() * 0.4, 0));
    p.drawPath(lune.subtracted(ombre));
    return image;
}

QPixmap imageRond(const SurfaceDessin& s)
{
    QPixmap image = toile(s, 225, 225);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Unlike the three other pictures, this one is only an outline, two pixels wide, with no fill.
    p.setPen(QPen(QColor(255, 64, 64), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(1, 1, image.width() - 2, image.height() - 2));
    return image;
}

QLabel* image(QWidget* parent, const QString& nom, const QPixmap& pixmap)
{
    auto* l = nomme(new QLabel(parent), nom);
    l->setPixmap(pixmap);
    // Lets the transparent parts of the pixmap show the sheet beneath the label.
    l->setAttribute(Qt::WA_TranslucentBackground);
    // Sized by hand, because these labels are placed directly on the surface and not by a layout.
    l->resize(pixmap.size());
    return l;
}

} // namespace

void frmCanevas::construire()
{
    setObjectName(QStringLiteral("frmCanevas"));
    setWindowTitle(QStringLiteral("Canevas"));
    // Resizable, but with neither a maximise nor a minimise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    definirMasqueeParFermer(true);
    appliquerFondNoir(this);

    // Built before the column, because the column reads the source pictures in imgSource and
    // converts sizes through pic.
    construireSurface();
    auto* principal = new QHBoxLayout(this);
    principal->setContentsMargins(4, 4, 4, 4);
    principal->setSpacing(4);
    principal->addWidget(construireColonne());
    auto* cadreSurface = new QGridLayout;
    cadreSurface->setSpacing(0);
    // Two one-pixel white lines: a vertical one to the right of the surface, and a horizontal one
    // under both the surface and the vertical line.
    auto* LineDroite = nomme(new QFrame(this), QStringLiteral("LineDroite"));
    LineDroite->setFixedWidth(1);
    auto* LineBas = nomme(new QFrame(this), QStringLiteral("LineBas"));
    LineBas->setFixedHeight(1);
    for (QFrame* ligne : {LineDroite, LineBas}) {
        ligne->setAutoFillBackground(true);
        QPalette blanc = ligne->palette();
        blanc.setColor(QPalette::Window, Qt::white);
        ligne->setPalette(blanc);
    }
    cadreSurface->addWidget(pic, 0, 0);
    cadreSurface->addWidget(LineDroite, 0, 1);
    cadreSurface->addWidget(LineBas, 1, 0, 1, 2);
    // Stretch factor 1: the sheet takes all the extra width, while the column keeps its fixed
    // width.
    principal->addLayout(cadreSurface, 1);

    // The larger of what the layout needs and the designed smallest outer size. For example, 6480
    // units converted to pixels, minus 8 pixels of frame, sets the smallest width.
    setMinimumSize(principal->minimumSize().expandedTo(
        QSize(pic->pixels(LARGEUR_MINIMALE) - BORDURE_CADRE, pic->pixelsY(HAUTEUR_MINIMALE) - BARRE_TITRE)));
    // Called last, once every control has been built.
    brancher();
}

QSize frmCanevas::sizeHint() const
{
    // The designed height is below the smallest one: the window opens at the smallest.
    return QSize(qMax(pic->pixels(LARGEUR_DESSIN) - BORDURE_CADRE, minimumWidth()), minimumHeight());
}

QWidget* frmCanevas::construireColonne()
{
    auto* colonne = new QWidget(this);
    // As designed, or wider when the system's font needs it.
    colonne->setMinimumWidth(pic->pixels(LARGEUR_COLONNE) - 8);
    // A fixed horizontal policy: as the window grows or shrinks, only the sheet changes width.
    colonne->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* disposition = new QVBoxLayout(colonne);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(3);

    lbl1 = nomme(new QLabel(QStringLiteral("Echelle :  1 /"), colonne), QStringLiteral("lbl1"));
    // The scale read-out starts at the starting denominator, before any scale is chosen.
    lblEchelle = nomme(new QLabel(QString::number(ECHELLE_DEPART_CANEVAS), colonne), QStringLiteral("lblEchelle"));
    auto* echelle = new QHBoxLayout;
    echelle->addWidget(lbl1);
    echelle->addWidget(lblEchelle, 1);
    disposition->addLayout(echelle);

    lbl10 = nomme(new QLabel(QStringLiteral("Zoomer"), colonne), QStringLiteral("lbl10"));
    cmdZoomerPlus = bouton(colonne, QStringLiteral("cmdZoomerPlus"), QStringLiteral("+"), RoleBouton::Autre,
                           QStringLiteral("Zoom avant"));
    cmdZoomerMoins = bouton(colonne, QStringLiteral("cmdZoomerMoins"), QStringLiteral("-"), RoleBouton::Autre,
                            QStringLiteral("Zoom arrière"));
    auto* zoom = new QHBoxLayout;
    zoom->addWidget(lbl10);
    for (QPushButton* b : {cmdZoomerPlus, cmdZoomerMoins}) {
        // Square buttons of 255 drawing units, plus 6 pixels for their borders.
        b->setFixedSize(pic->pixels(255) + 6, pic->pixelsY(255) + 6);
        zoom->addWidget(b);
    }
    zoom->addStretch();
    disposition->addLayout(zoom);

    auto* fra1 = cadreNomme(colonne, QStringLiteral("fra1"), QStringLiteral("Afficher les points"));
    chkSaisi = caseACocher(fra1, QStringLiteral("chkSaisi"), QStringLiteral("Saisis"),
                           QStringLiteral("Afficher les points saisis"), true);
    chkAstro = caseACocher(fra1, QStringLiteral("chkAstro"), QStringLiteral("Astro"),
                           QStringLiteral("Afficher les points astro"), true);
    chkEstime = caseACocher(fra1, QStringLiteral("chkEstime"), QStringLiteral("Estimé"),
                            QStringLiteral("Afficher les points estimés"), true);
    chkGPS = caseACocher(fra1, QStringLiteral("chkGPS"), QStringLiteral("GPS"),
                         QStringLiteral("Afficher les points GPS"), true);
    auto* points = new QGridLayout(fra1);
    // Each box beside the picture of its markers.
    const std::pair<QCheckBox*, int> sources[] = {
        {chkSaisi, SourceSaisi}, {chkAstro, SourceAstro}, {chkEstime, SourceEstime}, {chkGPS, SourceGPS}};
    int rang = 0;
    for (const auto& [c, source] : sources) {
        // A new label showing the pixmap of that source's hidden model on the sheet. The labels
        // are named Image1 to Image4 in row order: Saisi, Astro, Estimé, GPS.
        auto* picture = image(fra1, QStringLiteral("Image%1").arg(rang + 1), imgSource[source]->pixmap());
        points->addWidget(c, rang, 0);
        points->addWidget(picture, rang++, 1, Qt::AlignCenter);
    }
    disposition->addWidget(fra1);

    auto* fra2 = cadreNomme(colonne, QStringLiteral("fra2"), QStringLiteral("Légende"));
    chkDate = caseACocher(fra2, QStringLiteral("chkDate"), QStringLiteral("Date"), QString(), false);
    chkHeure = caseACocher(fra2, QStringLiteral("chkHeure"), QStringLiteral("Heure"), QString(), false);
    auto* legende = new QHBoxLayout(fra2);
    legende->addWidget(chkDate);
    legende->addWidget(chkHeure);
    disposition->addWidget(fra2);

    auto* fra3 = cadreNomme(colonne, QStringLiteral("fra3"), QStringLiteral("Point selectionné"));
    lblDate = champ(fra3, QStringLiteral("lblDate"));
    lblHeure = champ(fra3, QStringLiteral("lblHeure"));
    lblLat = champ(fra3, QStringLiteral("lblLat"));
    lblLong = champ(fra3, QStringLiteral("lblLong"));
    auto* selection = new QGridLayout(fra3);
    selection->setColumnStretch(1, 1);
    const std::tuple<const char*, const char*, QLabel*> lignes[] = {{"Label2", "Date", lblDate},
                                                                    {"Label3", "Heure", lblHeure},
                                                                    {"Label4", "Latitude", lblLat},
                                                                    {"Label5", "Longitude", lblLong}};
    rang = 0;
    for (const auto& [nom, texte, valeur] : lignes) {
        // The row texts are read as UTF-8; the object names are plain ASCII.
        auto* legende = nomme(new QLabel(QString::fromUtf8(texte), fra3), QString::fromLatin1(nom));
        colorerTexte(legende, Qt::white);
        selection->addWidget(legende, rang, 0);
        selection->addWidget(valeur, rang++, 1);
    }
    disposition->addWidget(fra3);

    cmdHauteur = bouton(colonne, QStringLiteral("cmdHauteur"), QStringLiteral("Courbes de hauteur"), RoleBouton::Autre,
                        QStringLiteral("Afficher les courbes de hauteur"));
    disposition->addWidget(cmdHauteur);
    cmdFermer = bouton(colonne, QStringLiteral("cmdFermer"), QStringLiteral("Fe&rmer"), RoleBouton::Abandon,
                       QStringLiteral("Fermer le canevas"));
    cmdImprimer = bouton(colonne, QStringLiteral("cmdImprimer"), QStringLiteral("&Imprimer"), RoleBouton::Autre,
                         QStringLiteral("Imprimer la feuille"));
    auto* commandes = new QHBoxLayout;
    commandes->addWidget(cmdFermer);
    commandes->addWidget(cmdImprimer);
    disposition->addLayout(commandes);

    lblLatitude = champ(colonne, QStringLiteral("lblLatitude"));
    lblLongitude = champ(colonne, QStringLiteral("lblLongitude"));
    auto* position = new QHBoxLayout;
    position->addWidget(lblLatitude);
    position->addWidget(lblLongitude);
    disposition->addLayout(position);
    disposition->addStretch();

    // Run after all three frames have their layouts, to tighten their margins and spacing.
    for (QGroupBox* g : colonne->findChildren<QGroupBox*>()) {
        g->layout()->setContentsMargins(6, 2, 6, 2);
        g->layout()->setSpacing(2);
    }
    return colonne;
}

// At the top of the surface, as wide as it; again when it or the language changes.
void frmCanevas::placerIndications()
{
    // As wide as the surface less 4 pixels on each side, and never under 1 pixel. The height is
    // what the word-wrapped text needs at that width.
    lblInfo1->setGeometry(4, 2, qMax(1, pic->width() - 8), lblInfo1->heightForWidth(qMax(1, pic->width() - 8)));
    // The busy notice is sized to its text and placed 2 pixels below the hint.
    lblOccupe->adjustSize();
    lblOccupe->move(4, lblInfo1->y() + lblInfo1->height() + 2);
}

void frmCanevas::construireSurface()
{
    pic = nomme(new SurfaceCanevas(this), QStringLiteral("pic"));
    pic->setCursor(Qt::CrossCursor);
    // With tracking on, the surface receives pointer moves while no button is pressed, which
    // reading the position under the pointer needs.
    pic->setMouseTracking(true);
    // StrongFocus lets the surface take the keyboard focus by click or Tab, so that it can receive
    // the arrow keys.
    pic->setFocusPolicy(Qt::StrongFocus);
    pic->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    pic->definirCouleurs(Qt::black, SurfaceCanevas::CYAN);

    const QString indication =
        QStringLiteral("Maintenir le bouton gauche de la souris enfoncé pour dessiner la zone à zoomer.");
    lblInfo1 = nomme(new QLabel(indication, pic), QStringLiteral("lblInfo1"));
    colorerTexte(lblInfo1, grisClair);
    lblInfo1->setWordWrap(true);
    lblOccupe = nomme(new QLabel(QStringLiteral("Calculs en cours, veuillez patienter ..."), pic),
                      QStringLiteral("lblOccupe"));
    colorerTexte(lblOccupe, Qt::yellow);
    // An opaque background keeps the yellow text readable over the drawing.
    lblOccupe->setAutoFillBackground(true);
    lblOccupe->hide();
    // Placed once here, using the surface's size at construction.
    placerIndications();

    shpZoom = nomme(new QFrame(pic), QStringLiteral("shpZoom"));
    shpZoom->setStyleSheet(QStringLiteral("QFrame { border: 1px dotted yellow; background: transparent; }"));
    // The zoom rectangle lets mouse events through, so that dragging over it keeps reaching the
    // surface beneath.
    shpZoom->setAttribute(Qt::WA_TransparentForMouseEvents);
    shpZoom->hide();

    // Each picture is stored at its source's index, which is how construireColonne and the markers
    // find it.
    imgSource[SourceSaisi] = image(pic, QStringLiteral("imgTriangle"), imageTriangle(*pic));
    imgSource[SourceEstime] = image(pic, QStringLiteral("imgCarre"), imageCarre(*pic));
    imgSource[SourceAstro] = image(pic, QStringLiteral("imgLune"), imageLune(*pic));
    imgSource[SourceGPS] = image(pic, QStringLiteral("imgRond"), imageRond(*pic));
    // The models stay hidden: only their pixmaps are used.
    for (QLabel* modele : imgSource)
        modele->hide();
    // Slots are numbered from 1 to MAXIMUM_MARQUES_CANEVAS; index 0 of img stays null.
    for (int i = 1; i <= MAXIMUM_MARQUES_CANEVAS; ++i)
        img[i] = nouvelleMarque(QStringLiteral("img(%1)").arg(i));
}

QLabel* frmCanevas::nouvelleMarque(const QString& nom)
{
    // A marker starts with no picture and hidden.
    QLabel* marque = image(pic, nom, QPixmap());
    // Tracking on the marker itself reports the pointer passing over it even when no button is
    // pressed.
    marque->setMouseTracking(true);
    marque->hide();
    return marque;
}
