/*
 * Keeps a picture of the widget's size behind it, copied to the screen at each paint. effacer
 * fills it with a background and marks it empty; tampon hands it out for drawing and marks it
 * drawn on; a resize clears it and then emits redimensionnee so listeners redraw. Conversions
 * multiply or divide by the logical resolution over 1440.
 */
#include "platform/surface.h"

#include "platform/impression.h"

#include <QPainter>

#include <cmath>

SurfaceDessin::SurfaceDessin(QWidget* parent) : QWidget(parent), fond_(Qt::black) {}

double SurfaceDessin::largeurUnites() const
{
    return width() * UNITES_PAR_POUCE / logicalDpiX();
}

double SurfaceDessin::hauteurUnites() const
{
    return height() * UNITES_PAR_POUCE / logicalDpiY();
}

int SurfaceDessin::pixels(double unites) const
{
    // At 96 dpi, 15 units give floor(15 × 96 / 1440) = 1 pixel; rounding is always down.
    return static_cast<int>(std::floor(unites * logicalDpiX() / UNITES_PAR_POUCE));
}

int SurfaceDessin::pixelsY(double unites) const
{
    return static_cast<int>(std::floor(unites * logicalDpiY() / UNITES_PAR_POUCE));
}

double SurfaceDessin::pixelsParUniteX() const
{
    return logicalDpiX() / UNITES_PAR_POUCE;
}

double SurfaceDessin::pixelsParUniteY() const
{
    return logicalDpiY() / UNITES_PAR_POUCE;
}

double SurfaceDessin::unitesX(double pixels) const
{
    return pixels * UNITES_PAR_POUCE / logicalDpiX();
}

double SurfaceDessin::unitesY(double pixels) const
{
    return pixels * UNITES_PAR_POUCE / logicalDpiY();
}

void SurfaceDessin::effacer(const QColor& fond)
{
    // A window clears its surface at each input it fills: once empty, the
    // picture stays as it is until something is drawn on it.
    if (vierge_ && fond == fond_ && image_.size() == size())
        return;
    fond_ = fond;
    if (image_.size() != size())
        image_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    prendreResolution(image_, *this);
    image_.fill(fond);
    vierge_ = true;
    update();
}

QImage& SurfaceDessin::tampon()
{
    // A size change not yet seen by effacer is caught here, so drawing always lands on a picture
    // of the widget's size.
    if (image_.size() != size())
        effacer(fond_);
    vierge_ = false;
    return image_;
}

void SurfaceDessin::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The picture stays null until the first clearing, so the background is painted directly
    // instead.
    if (image_.isNull())
        p.fillRect(rect(), fond_);
    else
        p.drawImage(0, 0, image_);
}

void SurfaceDessin::resizeEvent(QResizeEvent* evenement)
{
    QWidget::resizeEvent(evenement);
    effacer(fond_);
    // Emitted after clearing, so a listener draws on the new, empty picture.
    emit redimensionnee();
}
