#include "sheet/frmCanevas.h"

#include "controls/liaisons.h"
#include "controls/modeedition.h"
#include "ephemeris/astres.h"
#include "ephemeris/unites.h"
#include "navigation/Journal.h"
#include "platform/dates.h"
#include "platform/drapeaux.h"
#include "platform/impression.h"
#include "platform/nombres.h"
#include "platform/services.h"
#include "texts/langue.h"
#include "texts/textes.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

// Where the window first stands in the main window, and its designed height.
constexpr double GAUCHE_DESSIN = 1080;
constexpr double HAUT_DESSIN = 1980;
// A marker's picture is centred on its point: its top left corner stands this far up and left.
constexpr double DEMI_MARQUE = 112;

const char* const NOM_TAG = "Tag";

EtatCanevas& etat()
{
    return etatCanevas();
}

} // namespace

// --- The drawing surface --------------------------------------------------------

void SurfaceCanevas::definirCouleurs(const QColor& fond, const QColor& trait)
{
    couleurTrait_ = trait;
    SurfaceDessin::effacer(fond);
}

void SurfaceCanevas::peindre(const QuadrillageCanevas& quadrillage)
{
    QPainter p(&tampon());
    const double kx = pixelsParUniteX();
    const double ky = pixelsParUniteY();
    QPen pointille(couleurTrait_, 0, Qt::DotLine);
    p.setPen(pointille);
    for (const LigneCanevas& l : quadrillage.lignes)
        p.drawLine(QPointF(l.a.x * kx, l.a.y * ky), QPointF(l.b.x * kx, l.b.y * ky));
    p.end();
    peindre(quadrillage.textes);
}

void SurfaceCanevas::peindre(const std::vector<TexteCanevas>& textes)
{
    QPainter p(&tampon());
    p.setPen(couleurTrait_);
    p.setFont(font());
    const QFontMetricsF mesure = p.fontMetrics();
    for (const TexteCanevas& t : textes) {
        double x = t.coin.x * pixelsParUniteX();
        if (t.finADroite)
            x -= mesure.horizontalAdvance(t.texte);
        p.drawText(QPointF(x, t.coin.y * pixelsParUniteY() + mesure.ascent()), t.texte);
    }
    update();
}

void SurfaceCanevas::peindre(const TraceCourbe& courbe, const QString& nom)
{
    QPainter p(&tampon());
    p.setPen(QPen(couleurTrait_, 0));
    const double kx = pixelsParUniteX();
    const double ky = pixelsParUniteY();
    for (const std::vector<PointCanevas>& trait : courbe.traits) {
        QPolygonF ligne;
        ligne.reserve(qsizetype(trait.size()));
        for (const PointCanevas& point : trait)
            ligne.append(QPointF(point.x * kx, point.y * ky));
        if (ligne.size() == 1)
            p.drawPoint(ligne.front());
        else
            p.drawPolyline(ligne);
    }
    p.end();
    std::vector<TexteCanevas> noms;
    for (const PointCanevas& coin : courbe.etiquettes)
        noms.push_back({coin, nom});
    peindre(noms);
}

// --- The window -----------------------------------------------------------------

frmCanevas::frmCanevas()
{
    construire();
    // Markers name records: they follow the logbook as it opens, changes and closes.
    connect(&journal(), &Journal::journalModifie, this, [this] {
        if (isVisible()) {
            dessinerCanevas(false, -1);
            return;
        }
        // Hidden, the sheet is drawn again when shown; until then no marker names a stale record.
        cacherMarques();
    });
}

frmCanevas& frmCanevas::montrer(bool dessiner)
{
    const bool nouvelle = registre().chargee<frmCanevas>() == nullptr;
    frmCanevas& canevas = registre().fenetre<frmCanevas>();
    // Its first resize centres the sheet; it draws it only when asked.
    canevas.centrageEnCours_ = !dessiner;
    registre().afficher(canevas);
    canevas.centrageEnCours_ = false;
    if (nouvelle) {
        QWidget& cadre = canevas.cadre();
        cadre.move(qRound(GAUCHE_DESSIN / 15), qRound(HAUT_DESSIN / 15));
        // A frame made smaller springs back to the window's smallest size.
        cadre.setMinimumSize(cadre.minimumSizeHint());
    }
    // The arrow keys move the sheet at once.
    canevas.pic->setFocus();
    return canevas;
}

void frmCanevas::Form_Load()
{
    traduireFeuille(this, QStringLiteral("frmCanevas"));
    placerIndications();
    // A fresh window starts at the designed scale, around the centre the sheet
    // kept, true to it there like every other scale the label shows.
    lblEchelle->setText(QString::number(ECHELLE_DEPART_CANEVAS));
    appliquerEchelle(etat(), lireNombre(lblEchelle->text()), etat().latitudeCentre);
}

void frmCanevas::Form_Unload()
{
    definirCanevasAffiche(false);
}

void frmCanevas::afficherEchelle()
{
    lblEchelle->setText(formatMotif(etat().echelleCanevas, u"0"));
}

void frmCanevas::surfaceRedimensionnee()
{
    placerIndications();
    // The surface has a new, empty picture.
    courbes_.clear();
    etat().largeur = pic->largeurUnites();
    etat().hauteur = pic->hauteurUnites();
    recentrerCanevas(etat());
    // The caller that shows the window to centre it draws once, itself.
    if (!centrageEnCours_)
        redessiner();
}

void frmCanevas::redessiner()
{
    etat().largeur = pic->largeurUnites();
    etat().hauteur = pic->hauteurUnites();
    pic->effacer();
    courbes_.clear();
    cacherMarques();
    bool incomplet = false;
    if (journalOuvert() && journal().nombrePoints() > 0) {
        const MarquesCanevas marques =
            marquesJournal(etat(), journal().points(),
                           {chkSaisi->isChecked(), chkEstime->isChecked(), chkAstro->isChecked(), chkGPS->isChecked()});
        std::vector<TexteCanevas> legendes;
        int slot = 1;
        size_t copie = 0;
        for (const MarqueCanevas& m : marques.marques) {
            const TypePointJournal& point = journal().point(m.numero);
            // A slot per record; the other turns of a sheet wider than a turn take copies, read alike.
            for (size_t i = 0; i < m.positions.size(); ++i) {
                const PointCanevas& ici = m.positions[i];
                QLabel* marque = i == 0 ? img[slot++] : copieMarque(copie++);
                marque->setPixmap(imgSource[m.source]->pixmap());
                marque->resize(marque->pixmap().size());
                marque->move(pic->pixels(ici.x - DEMI_MARQUE), pic->pixelsY(ici.y - DEMI_MARQUE));
                marque->setProperty(NOM_TAG, m.numero);
                marque->show();
                for (TexteCanevas& t : legendeMarque(ici, point, chkDate->isChecked(), chkHeure->isChecked()))
                    legendes.push_back(std::move(t));
            }
        }
        pic->peindre(legendes);
        incomplet = marques.incomplet;
    }
    pic->peindre(quadrillageCanevas(etat()));
    suivrePointeur();
    if (incomplet)
        messageProgramme(QStringLiteral("Tous les points ne peuvent être affichés"));
}

void frmCanevas::cacherMarques()
{
    for (int i = 1; i <= MAXIMUM_MARQUES_CANEVAS; ++i)
        img[i]->hide();
    for (QLabel* copie : copiesMarques_)
        copie->hide();
}

QLabel* frmCanevas::copieMarque(size_t i)
{
    while (copiesMarques_.size() <= i) {
        QLabel* copie = nouvelleMarque(QStringLiteral("imgTour"));
        copie->installEventFilter(this);
        copiesMarques_.push_back(copie);
    }
    return copiesMarques_[i];
}

void frmCanevas::redessinerCentre(int numeroPoint)
{
    // Without an open logbook the sheet keeps its window.
    const int points = journalOuvert() ? journal().nombrePoints() : 0;
    if (points > 0) {
        const int n = numeroPoint >= 1 && numeroPoint <= points ? numeroPoint : points;
        const TypePointJournal& point = journal().point(n);
        // The scale the label shows holds at the new centre too.
        placerCanevas(etat(), etat().echelleCanevas, point.latitude, point.longitude);
    }
    redessiner();
}

void frmCanevas::choisirEchelle(double echelle)
{
    placerCanevas(etat(), echelle, etat().latitudeCentre, (etat().longitudeEst + etat().longitudeOuest) / 2);
    afficherEchelle();
    dessinerCanevas(false, -1);
}

void frmCanevas::cmdZoomerPlus_Click()
{
    choisirEchelle(echelleZoomAvant(lireNombre(lblEchelle->text())));
}

void frmCanevas::cmdZoomerMoins_Click()
{
    choisirEchelle(echelleZoomArriere(lireNombre(lblEchelle->text())));
}

void frmCanevas::cmdFermer_Click()
{
    fermer();
    definirCanevasAffiche(false);
}

// --- The pointer and the keys ---------------------------------------------------

void frmCanevas::afficherPositionSous(const QPointF& point)
{
    lblLatitude->setText(formatLatitude(latitudeSous(etat(), pic->unitesY(point.y()))));
    // Past the 180° meridian the sheet runs on beyond 180°: the navigator reads E or W.
    lblLongitude->setText(formatLongitude(longitudeDans180(longitudeSous(etat(), pic->unitesX(point.x())))));
    for (QLabel* champ : {lblDate, lblHeure, lblLat, lblLong})
        champ->clear();
}

void frmCanevas::suivrePointeur()
{
    if (!pic->isVisible())
        return;
    const QPoint ecran = QCursor::pos();
    // Off the sheet, or with another window over it, the pointer names nothing on it.
    QWidget* dessous = QApplication::widgetAt(ecran);
    if (!dessous || (dessous != pic && !pic->isAncestorOf(dessous)))
        return;
    afficherPositionSous(pic->mapFromGlobal(QPointF(ecran)));
    if (const QVariant tag = dessous->property(NOM_TAG); tag.isValid())
        afficherPointSurvole(tag.toInt());
}

void frmCanevas::afficherPointSurvole(int numero)
{
    // A marker left from a logbook since closed or shortened reads nothing.
    if (!journalOuvert() || numero < 1 || numero > journal().nombrePoints()) {
        for (QLabel* champ : {lblDate, lblHeure, lblLat, lblLong})
            champ->clear();
        return;
    }
    const TypePointJournal& point = journal().point(numero);
    lblDate->setText(texteDateCourte(point.date));
    lblHeure->setText(point.heure);
    lblLat->setText(formatLatitude(point.latitude));
    lblLong->setText(formatLongitude(point.longitude));
}

void frmCanevas::zoomerRectangle()
{
    const QRect r = rectangleZoom_;
    const std::optional<ZoomCanevas> zoom =
        zoomRectangle(etat(), pic->unitesX(r.left()), pic->unitesY(r.top()), pic->unitesX(r.width()),
                      pic->unitesY(r.height()));
    shpZoom->hide();
    if (!zoom)
        return;
    placerCanevas(etat(), zoom->echelle, zoom->latitude, zoom->longitude);
    afficherEchelle();
    dessinerCanevas(false, -1);
    rectangleZoom_ = QRect(ancreZoom_, QSize(1, 1));
}

bool frmCanevas::touche(int code)
{
    switch (code) {
    case Qt::Key_Left: deplacerCanevas(etat(), DirectionCanevas::Gauche); break;
    case Qt::Key_Right: deplacerCanevas(etat(), DirectionCanevas::Droite); break;
    case Qt::Key_Up: deplacerCanevas(etat(), DirectionCanevas::Haut); break;
    case Qt::Key_Down: deplacerCanevas(etat(), DirectionCanevas::Bas); break;
    // Tab keeps its desktop meaning; a modifier alone is no key of its own.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        return false;
    default: break;
    }
    afficherEchelle();
    dessinerCanevas(false, -1);
    return true;
}

bool frmCanevas::eventFilter(QObject* objet, QEvent* evenement)
{
    const QEvent::Type type = evenement->type();
    if (objet == pic) {
        // Cast only once the type says it is a mouse event.
        const auto souris = [evenement] { return static_cast<QMouseEvent*>(evenement); };
        switch (type) {
        case QEvent::MouseButtonPress:
            ancreZoom_ = souris()->position().toPoint();
            rectangleZoom_ = QRect(ancreZoom_, QSize(1, 1));
            break;
        case QEvent::MouseMove:
            afficherPositionSous(souris()->position());
            if (souris()->buttons() == Qt::LeftButton) {
                rectangleZoom_ = QRect(ancreZoom_, souris()->position().toPoint()).normalized();
                shpZoom->setGeometry(rectangleZoom_);
                shpZoom->show();
                shpZoom->raise();
            }
            break;
        case QEvent::MouseButtonRelease:
            zoomerRectangle();
            break;
        case QEvent::KeyPress:
            return touche(static_cast<QKeyEvent*>(evenement)->key());
        default:
            break;
        }
        return Fenetre::eventFilter(objet, evenement);
    }
    if (auto* marque = qobject_cast<QLabel*>(objet); marque && (type == QEvent::MouseMove || type == QEvent::Enter)) {
        const QVariant tag = marque->property(NOM_TAG);
        if (tag.isValid())
            afficherPointSurvole(tag.toInt());
        // The sheet under the marker would empty the fields again.
        return type == QEvent::MouseMove;
    }
    return Fenetre::eventFilter(objet, evenement);
}

// --- Altitude curves and printing ---------------------------------------------------

void frmCanevas::cmdHauteur_Click()
{
    if (listeEnModificationSignalee())
        return;
    lblOccupe->show();
    lblOccupe->raise();
    lblOccupe->repaint();
    const QList<Mesure> visees = liaisons().listeHauteurs();
    if (visees.isEmpty()) {
        messageProgramme(traduireMessage(QStringLiteral("pasdehauteurdanslaliste")));
        lblOccupe->hide();
        return;
    }
    // Each circle is carried to the dead-reckoning position of the last sight,
    // so that sights of a passage cross as a running fix.
    std::optional<TypeHauteur> reference;
    for (qsizetype i = visees.size() - 1; i >= 0 && !reference; --i)
        reference = lireHauteur(visees[i]);
    for (const Mesure& ligne : visees) {
        const std::optional<TypeHauteur> visee = lireHauteur(ligne);
        if (!visee)
            continue;
        const QString nom = astres()[*lireNumeroAstreMesure(ligne.numeroAstre)].nom;
        const PointSubstellaire point = porterPointSubstellaire(*visee, *reference);
        peindreCourbes({{tracerCercleHauteur(etat(), point.declinaison, point.angleHoraire,
                                             degresEnRadians(visee->hauteurVraie)),
                         nom}});
        pic->repaint();
    }
    lblOccupe->hide();
}

void frmCanevas::peindreCourbes(const std::vector<CourbeCanevas>& courbes)
{
    for (const CourbeCanevas& courbe : courbes) {
        pic->peindre(courbe.trace, courbe.nom);
        courbes_.push_back(courbe);
    }
}

void frmCanevas::cmdImprimer_Click()
{
    // As the curves wait for the edit of a row, so does the page that carries them.
    if (listeEnModificationSignalee())
        return;
    // The page is the sheet shown: its curves when it shows them, as they
    // were drawn, whatever the list holds now.
    const std::vector<CourbeCanevas> courbes = courbes_;
    lblInfo1->hide();
    pic->definirCouleurs(Qt::white, Qt::black);
    dessinerCanevas(false, -1);
    peindreCourbes(courbes);
    // The sheet as shown, markers and their texts included, pixel for pixel.
    const QImage copie = copierSurface(*pic);
    lblInfo1->show();
    pic->definirCouleurs(Qt::black, SurfaceCanevas::CYAN);
    dessinerCanevas(false, -1);
    peindreCourbes(courbes);
    // The screen is back before the printer may ask where to write the page.
    imprimerCopie(copie, QStringLiteral("Le canevas n'a pas pu être imprimé."));
}

void frmCanevas::brancher()
{
    pic->installEventFilter(this);
    for (int i = 1; i <= MAXIMUM_MARQUES_CANEVAS; ++i)
        img[i]->installEventFilter(this);
    connect(pic, &SurfaceDessin::redimensionnee, this, &frmCanevas::surfaceRedimensionnee);
    for (QCheckBox* c : {chkSaisi, chkAstro, chkEstime, chkGPS, chkDate, chkHeure})
        connect(c, &QCheckBox::clicked, this, [] { dessinerCanevas(false, -1); });
    connect(cmdZoomerPlus, &QPushButton::clicked, this, &frmCanevas::cmdZoomerPlus_Click);
    connect(cmdZoomerMoins, &QPushButton::clicked, this, &frmCanevas::cmdZoomerMoins_Click);
    connect(cmdHauteur, &QPushButton::clicked, this, &frmCanevas::cmdHauteur_Click);
    connect(cmdImprimer, &QPushButton::clicked, this, &frmCanevas::cmdImprimer_Click);
    connect(cmdFermer, &QPushButton::clicked, this, &frmCanevas::cmdFermer_Click);
}

// --- The program's entries ------------------------------------------------------

void dessinerCanevas(bool afficher, int numeroPoint)
{
    if (afficher) {
        // Shown without a drawing of its own: it is drawn once, centred.
        frmCanevas& canevas = frmCanevas::montrer(false);
        definirCanevasAffiche(true);
        canevas.redessinerCentre(numeroPoint);
        return;
    }
    frmCanevas* canevas = registre().chargee<frmCanevas>();
    if (!canevas)
        return;
    if (canevas->isVisible())
        definirCanevasAffiche(true);
    canevas->redessiner();
}

void afficherCanevas()
{
    const bool chargee = registre().chargee<frmCanevas>() != nullptr;
    frmCanevas::montrer(true);
    definirCanevasAffiche(true);
    // A sheet kept hidden shows the logbook as it stands now.
    if (chargee)
        dessinerCanevas(false, -1);
}

void fermerCanevas()
{
    if (frmCanevas* canevas = registre().chargee<frmCanevas>())
        registre().masquer(*canevas);
    definirCanevasAffiche(false);
}

void choisirEchelleCanevas(int index)
{
    frmCanevas* canevas = registre().chargee<frmCanevas>();
    if (canevas && index >= 0 && index < int(ECHELLES_CANEVAS.size()))
        canevas->choisirEchelle(ECHELLES_CANEVAS[size_t(index)]);
}
