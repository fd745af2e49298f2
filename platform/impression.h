#pragma once
// The Qt printer behind serviceImpression().
#include "platform/services.h"

#include <QFont>

#include <memory>

class QPainter;
class QPrinter;
class QWidget;

class ImprimanteQt : public ServiceImpression
{
public:
    // To the system's default printer, or into a PDF file when one is named.
    explicit ImprimanteQt(const QString& fichierPdf = QString());
    ~ImprimanteQt() override;

    void police(const QString& nom, double points) override;
    void ligne(const QString& texte) override;
    void image(const QImage& image) override;
    bool terminer() override;

private:
    bool commencer();

    QString fichierPdf_;
    QFont police_;
    std::unique_ptr<QPrinter> imprimante_;
    std::unique_ptr<QPainter> peintre_;
    double y_ = 0;
    bool echec_ = false;
};

// A drawing surface as shown, in pixels, ready for ServiceImpression::image.
QImage copierSurface(QWidget& surface);
