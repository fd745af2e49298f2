/*
 * ImprimanteQt collects a document as a list of font changes, text lines and pictures, and
 * terminer() paints that list once. The output goes to a PDF file when one is named, else to the
 * system printer, else to a PDF path the user picks in a dialog. peindre walks the elements in
 * order: each font change applies to the lines after it, and a new page starts when a line would
 * pass the page's bottom. The list is emptied after each terminer(), whatever the outcome. The
 * free functions take a widget's picture at its on-screen resolution and send it through
 * serviceImpression().
 */
#include "platform/impression.h"

#include "platform/choixfichier.h"
#include "platform/remplacerfichier.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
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

// Overloaded lambdas for std::visit.
template <class... F>
struct Selon : F...
{
    using F::operator()...;
};
// Deduction guide, so that Selon{lambda, lambda, …} can be written without naming the lambdas'
// types.
template <class... F>
Selon(F...) -> Selon<F...>;

}  // namespace

ImprimanteQt::ImprimanteQt(const QString& fichierPdf) : fichierPdf_(fichierPdf) {}

void ImprimanteQt::police(const QString& nom, double points)
{
    document_.emplace_back(Police{nom, points});
}

void ImprimanteQt::ligne(const QString& texte)
{
    document_.emplace_back(texte);
}

void ImprimanteQt::image(const QImage& image)
{
    // A null image is dropped here, so peindre never paints one.
    if (!image.isNull())
        document_.emplace_back(image);
}

bool ImprimanteQt::peindre(QPagedPaintDevice& support) const
{
    QPainter peintre;
    if (!peintre.begin(&support))
        return false;
    // The font used until the document's first Police element, set again on each call so that each
    // print starts the same.
    QFont police = policeFixe(QStringLiteral("Courier New"), 11);
    const double resolution = support.logicalDpiY();
    // Page size in device pixels. It is used both to fit lines and as the room a picture may take.
    const QSizeF page = support.pageLayout().paintRectPixels(int(resolution)).size();
    const double hauteurPage = page.height();
    double y = 0;
    for (const Element& element : document_) {
        std::visit(Selon{
                       [&](const Police& p) { police = policeFixe(p.nom, p.points); },
                       [&](const QString& texte) {
                           peintre.setFont(police);
                           const QFontMetricsF mesures = peintre.fontMetrics();
                           // The y > 0 test keeps an empty page from being pushed out: a line
                           // taller than a page is still drawn on its first page.
                           if (y > 0 && y + mesures.lineSpacing() > hauteurPage) {
                               support.newPage();
                               y = 0;
                           }
                           // drawText places text on its baseline; adding the ascent puts the top
                           // of the line at y.
                           peintre.drawText(QPointF(0, y + mesures.ascent()), texte);
                           y += mesures.lineSpacing();
                       },
                       [&](const QImage& image) {
                           // The picture keeps its size on screen, pixels at the image's own
                           // density, unless the page is smaller: a sheet widened on a large
                           // screen then prints whole, scaled down.
                           const double dpmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 96 / metresParPouce;
                           const double dpmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 96 / metresParPouce;
                           // Example: 960 pixels at 96 dpi (about 3779.5 dots per metre) is 10
                           // inches, which becomes 12000 pixels on the 1200 dpi PDF writer.
                           const QSizeF ecran(image.width() / (dpmX * metresParPouce) * support.logicalDpiX(),
                                              image.height() / (dpmY * metresParPouce) * resolution);
                           peintre.drawImage(QRectF(QPointF(0, 0), tailleSurPage(ecran, page)), image);
                       },
                   },
                   element);
    }
    return peintre.end();
}

bool ImprimanteQt::imprimer() const
{
    QPrinter imprimante(QPrinter::HighResolution);
    return peindre(imprimante);
}

bool ImprimanteQt::ecrirePdf(const QString& chemin)
{
    // The whole document is made first, so that a failure leaves no half file.
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    {
        // Scoped, so that the writer is destroyed before the buffer's bytes are handed to
        // remremplacerFichier.
        QPdfWriter pdf(&tampon);
        pdf.setResolution(1200);
        pdf.setCreator(nomProgramme());
        if (!peindre(pdf))
            return false;
    }
    QString erreur;
    if (remplacerFichier(chemin, tampon.data(), &erreur))
        return true;
    raisonEchec_ = messageEnregistrementImpossible(chemin, erreur);
    return false;
}

bool ImprimanteQt::terminer()
{
    // Cleared first, so that a reason left by an earlier document is never reported for this one.
    raisonEchec_.clear();
    // An empty document prints nothing and counts as success.
    if (document_.empty())
        return true;
    bool reussi = true;
    if (!fichierPdf_.isEmpty()) {
        reussi = ecrirePdf(fichierPdf_);
    } else if (!QPrinterInfo::availablePrinters().isEmpty()) {
        reussi = imprimer();
    } else {
        // No printer on this machine: the page can still reach the chart table as a PDF.
        DialogueFichierCommun dialogue;
        dialogue.titre = QStringLiteral("Aucune imprimante : enregistrer la page en PDF");
        dialogue.filtre = QStringLiteral("Fichiers PDF (*.pdf)|*.pdf");
        dialogue.nom = QStringLiteral("Stellavigant.pdf");
        // When the dialog is declined, no path comes back and reussi stays true.
        if (const std::optional<QString> chemin =
                cheminAEnregistrer(dialogue, QStringLiteral(".pdf"), BoutonsMessage::OuiNon))
            reussi = ecrirePdf(*chemin);
    }
    // Emptied on success and on failure alike, so that the next document starts from nothing.
    document_.clear();
    return reussi;
}

QSizeF tailleSurPage(const QSizeF& taille, const QSizeF& place)
{
    // Example: 800×600 in 1000×1000 comes back unchanged; 2000×500 in 1000×1000 becomes 1000×250.
    if (taille.width() <= place.width() && taille.height() <= place.height())
        return taille;
    return taille.scaled(place, Qt::KeepAspectRatio);
}

QImage copierSurface(QWidget& surface)
{
    QImage image = surface.grab().toImage();
    prendreResolution(image, surface);
    return image;
}

bool imprimerCopie(const QImage& copie, const QString& echec)
{
    ServiceImpression& imprimante = serviceImpression();
    imprimante.ligne(QString());
    imprimante.image(copie);
    return terminerImpression(echec);
}

void prendreResolution(QImage& image, const QWidget& surface)
{
    // Example: 96 dpi gives 96 / 0.0254 ≈ 3779.5, rounded to 3780 dots per metre.
    image.setDotsPerMeterX(qRound(surface.logicalDpiX() / metresParPouce));
    image.setDotsPerMeterY(qRound(surface.logicalDpiY() / metresParPouce));
}
