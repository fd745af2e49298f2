/*
 * Paints the smoothing plot into the surface's buffer and turns clicks on point images into row
 * numbers. afficher and masquerCercle store the result and the circle flag, then repaint through
 * dessiner, which the constructor also ties to every resize. Painting is scaled from plot units by
 * the logical DPI, so the stored coordinates are drawn as they are. mousePressEvent converts the
 * click back to units with unitesX and unitesY before testing it.
 */
#include "fix/tracelissage.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

const QColor couleurDroite(255, 128, 0);
const QColor couleurPoint(Qt::white);
const QColor couleurLissee(255, 0, 0);
const QColor couleurCercle(Qt::yellow);
const QColor couleurBord(96, 96, 96);  // the black plot on the black window still shows its place

// The square's top-left corner is at coin, so it is not centred there. Points, the smoothed marker
// and the circle all use it, and clicks test the same square that was drawn.
QRectF carre(const QPointF& coin, double cote)
{
    return QRectF(coin, QSizeF(cote, cote));
}

} // namespace

TraceLissage::TraceLissage(QWidget* parent) : SurfaceDessin(parent)
{
    setObjectName(QStringLiteral("Picture1"));
    setFixedSize(int(std::lround(LARGEUR_TRACE_LISSAGE * logicalDpiX() / UNITES_PAR_POUCE)),
                 int(std::lround(HAUTEUR_TRACE_LISSAGE * logicalDpiY() / UNITES_PAR_POUCE)));
    // A new size empties the surface's picture.
    connect(this, &SurfaceDessin::redimensionnee, this, &TraceLissage::dessiner);
    dessiner();
}

QPointF TraceLissage::versPixels(const QPointF& unites) const
{
    return {unites.x() * logicalDpiX() / UNITES_PAR_POUCE, unites.y() * logicalDpiY() / UNITES_PAR_POUCE};
}

void TraceLissage::afficher(const ResultatLissage& resultat, bool cercle)
{
    resultat_ = resultat;
    cercle_ = cercle;
    dessiner();
}

void TraceLissage::masquerCercle()
{
    cercle_ = false;
    dessiner();
}

void TraceLissage::dessiner()
{
    effacer(Qt::black);
    QPainter peintre(&tampon());
    peintre.setPen(couleurBord);
    // The border is drawn before the scale, so it is in pixels, pulled one pixel in from the right
    // and bottom edges to stay inside rect().
    peintre.drawRect(rect().adjusted(0, 0, -1, -1));
    peintre.setRenderHint(QPainter::Antialiasing);
    // Everything below in drawing units.
    peintre.scale(logicalDpiX() / UNITES_PAR_POUCE, logicalDpiY() / UNITES_PAR_POUCE);

    if (resultat_.droite) {
        QPen trait(couleurDroite, 2);
        // A cosmetic pen keeps its width in pixels whatever the scale.
        trait.setCosmetic(true);
        peintre.setPen(trait);
        peintre.drawLine(*resultat_.droite);
    }
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(couleurPoint);
    for (const QPointF& point : resultat_.points)
        peintre.drawEllipse(carre(point, TAILLE_POINT_LISSAGE));
    if (resultat_.lissee) {
        peintre.setBrush(couleurLissee);
        peintre.drawEllipse(carre(*resultat_.lissee, TAILLE_POINT_LISSAGE));
    }
    // masquerCercle clears only the flag, so the result's circle shows again at the next afficher
    // with cercle true.
    if (cercle_ && resultat_.cercle) {
        QPen trait(couleurCercle, 1.5);
        trait.setCosmetic(true);
        peintre.setPen(trait);
        peintre.setBrush(Qt::NoBrush);
        peintre.drawEllipse(carre(*resultat_.cercle, TAILLE_CERCLE_LISSAGE));
    }
}

void TraceLissage::mousePressEvent(QMouseEvent* evenement)
{
    const QPointF unites(unitesX(evenement->position().x()), unitesY(evenement->position().y()));
    // The point drawn last lies on top.
    for (qsizetype i = resultat_.points.size() - 1; i >= 0; --i)
        if (carre(resultat_.points[i], TAILLE_POINT_LISSAGE).contains(unites)) {
            // Index i is row i + 1. A hit is consumed even when no handler is set.
            if (pointClique)
                pointClique(int(i + 1));
            return;
        }
    // A click that misses every point goes to the base handler.
    QWidget::mousePressEvent(evenement);
}
