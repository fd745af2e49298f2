#pragma once
// A drawing surface: what is drawn stays until the surface is cleared, as a
// picture painted behind the widget. Lengths are drawing units of 1/1440 inch
// at the surface's logical resolution, so the screen and the printed copy of
// the surface come out of the same drawing.
#include <QColor>
#include <QImage>
#include <QWidget>

inline constexpr double UNITES_PAR_POUCE = 1440;

class SurfaceDessin : public QWidget
{
    Q_OBJECT

public:
    explicit SurfaceDessin(QWidget* parent = nullptr);

    // Its size in drawing units.
    double largeurUnites() const;
    double hauteurUnites() const;
    // Drawing units to the surface's pixels, at its logical resolution.
    int pixels(double unites) const;
    int pixelsY(double unites) const;
    double pixelsParUniteX() const;
    double pixelsParUniteY() const;
    // A point in pixels to drawing units.
    double unitesX(double pixels) const;
    double unitesY(double pixels) const;

    // An empty picture of the surface's size, filled with the background.
    void effacer(const QColor& fond);
    const QImage& image() const { return image_; }
    const QColor& fond() const { return fond_; }

signals:
    // The surface has its new size, and an empty picture.
    void redimensionnee();

protected:
    // The picture to draw on, at the surface's size.
    QImage& tampon();
    void paintEvent(QPaintEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;

private:
    QImage image_;
    QColor fond_;
    bool vierge_ = false;  // nothing drawn since the last clearing
};
