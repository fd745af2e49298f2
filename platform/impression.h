#pragma once
// The Qt printer behind serviceImpression().
#include "platform/services.h"

#include <QSizeF>

#include <variant>
#include <vector>

class QPagedPaintDevice;
class QWidget;

class ImprimanteQt : public ServiceImpression
{
public:
    // To the system's printer, or into a PDF file when one is named. Without a
    // printer, terminer() offers to write the page as a PDF file through the
    // file dialog.
    explicit ImprimanteQt(const QString& fichierPdf = QString());

    void police(const QString& nom, double points) override;
    void ligne(const QString& texte) override;
    void image(const QImage& image) override;
    // False when the document could not be printed or written. A PDF file
    // declined by the navigator is no failure: nothing is printed or said.
    bool terminer() override;
    QString raisonEchec() const override { return raisonEchec_; }

private:
    struct Police
    {
        QString nom;
        double points;
    };
    using Element = std::variant<Police, QString, QImage>;

    // Paints the document on the device, page after page.
    bool peindre(QPagedPaintDevice& support) const;
    bool imprimer() const;
    bool ecrirePdf(const QString& chemin);

    QString fichierPdf_;
    QString raisonEchec_;
    std::vector<Element> document_;
};

// The size a picture of `taille` takes in the room `place` of a page: its own
// when it fits, else scaled down until it fits, its proportions kept.
QSizeF tailleSurPage(const QSizeF& taille, const QSizeF& place);

// A drawing surface as shown, in pixels, ready for ServiceImpression::image.
QImage copierSurface(QWidget& surface);
// Prints that copy alone on a page, below an empty line; when the page did not
// go out, says `echec` and why, and gives false.
bool imprimerCopie(const QImage& copie, const QString& echec);

// Gives the picture the widget's logical resolution: texts painted on it keep
// their point sizes, and it prints at its size on screen.
void prendreResolution(QImage& image, const QWidget& surface);
