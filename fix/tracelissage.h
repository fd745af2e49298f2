#pragma once
// The smoothing window's plot: the measurements as points, the fitted line,
// the smoothed altitude's marker and the selection circle, painted on a
// drawing surface from a result of calculerLissage.
#include "navigation/lissage.h"
#include "platform/surface.h"

#include <functional>

class TraceLissage : public SurfaceDessin
{
    Q_OBJECT

public:
    explicit TraceLissage(QWidget* parent = nullptr);

    // Redraws the whole plot; the selection circle only when `cercle` is true.
    void afficher(const ResultatLissage& resultat, bool cercle);
    void masquerCercle();
    // Drawing units of the plot to pixels of this surface, at its logical DPI.
    QPointF versPixels(const QPointF& unites) const;

    // Called with the row (from 1) of a point image clicked.
    std::function<void(int)> pointClique;

protected:
    void mousePressEvent(QMouseEvent* evenement) override;

private:
    void dessiner();

    ResultatLissage resultat_;
    bool cercle_ = false;
};
