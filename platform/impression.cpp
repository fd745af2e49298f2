#include "platform/impression.h"

#include <QPainter>
#include <QPrinter>
#include <QWidget>

namespace {

constexpr double metresParPouce = 0.0254;

QFont policeFixe(const QString& nom, double points)
{
    QFont police(nom);
    police.setPointSizeF(points);
    // Columns of the printed lists line up only in a fixed-pitch face.
    police.setStyleHint(QFont::TypeWriter);
    police.setFixedPitch(true);
    return police;
}

}  // namespace

ImprimanteQt::ImprimanteQt(const QString& fichierPdf)
    : fichierPdf_(fichierPdf), police_(policeFixe(QStringLiteral("Courier New"), 11))
{
}

ImprimanteQt::~ImprimanteQt()
{
    if (peintre_)
        peintre_->end();
}

bool ImprimanteQt::commencer()
{
    if (peintre_ || echec_)
        return !echec_;
    imprimante_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!fichierPdf_.isEmpty()) {
        imprimante_->setOutputFormat(QPrinter::PdfFormat);
        imprimante_->setOutputFileName(fichierPdf_);
    }
    peintre_ = std::make_unique<QPainter>();
    // No printer installed: begin fails, and the document is dropped as a whole.
    if (!peintre_->begin(imprimante_.get())) {
        peintre_.reset();
        echec_ = true;
        return false;
    }
    y_ = 0;
    return true;
}

void ImprimanteQt::police(const QString& nom, double points)
{
    police_ = policeFixe(nom, points);
}

void ImprimanteQt::ligne(const QString& texte)
{
    if (!commencer())
        return;
    peintre_->setFont(police_);
    const QFontMetricsF mesures = peintre_->fontMetrics();
    const double hauteurPage = imprimante_->pageLayout().paintRectPixels(imprimante_->resolution()).height();
    if (y_ > 0 && y_ + mesures.lineSpacing() > hauteurPage) {
        imprimante_->newPage();
        y_ = 0;
    }
    peintre_->drawText(QPointF(0, y_ + mesures.ascent()), texte);
    y_ += mesures.lineSpacing();
}

void ImprimanteQt::image(const QImage& image)
{
    if (image.isNull() || !commencer())
        return;
    // The picture keeps its size on screen: pixels at the image's own density.
    const double dpmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 96 / metresParPouce;
    const double dpmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 96 / metresParPouce;
    const double resolution = imprimante_->resolution();
    const QRectF cible(0, 0, image.width() / (dpmX * metresParPouce) * resolution,
                       image.height() / (dpmY * metresParPouce) * resolution);
    peintre_->drawImage(cible, image);
}

bool ImprimanteQt::terminer()
{
    const bool reussi = !echec_ && (!peintre_ || peintre_->end());
    peintre_.reset();
    imprimante_.reset();
    echec_ = false;
    y_ = 0;
    return reussi;
}

QImage copierSurface(QWidget& surface)
{
    QImage image = surface.grab().toImage();
    const int dpm = qRound(surface.logicalDpiX() / metresParPouce);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(qRound(surface.logicalDpiY() / metresParPouce));
    return image;
}
