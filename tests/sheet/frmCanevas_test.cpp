#include "sheet/frmCanevas.h"

#include "ephemeris/catalogue.h"
#include "texts/langue.h"
#include "ephemeris/temps.h"
#include "texts/textes.h"
#include "ephemeris/unites.h"
#include "navigation/fichierliste.h"
#include "fix/frmPointAstro.h"
#include "platform/dates.h"
#include "platform/dossierdata.h"
#include "platform/drapeaux.h"
#include "platform/impression.h"
#include "platform/nombres.h"
#include "support/services_doubles.h"
#include "support/test_paths.h"
#include "navigation/Journal.h"
#include "shell/MDIfrmMenu.h"
#include "logbook/frmJournal.h"
#include "support/espace_travail.h"
#include "support/visees.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const QDate jour(2026, 3, 4);
const QColor cyan(0, 255, 255);

// Pixels of the drawing colour around a point of the picture (a square of 2r + 1).
int pixelsDeCouleur(const QImage& image, QPoint centre, const QColor& couleur, int r = 0)
{
    int n = 0;
    for (int y = centre.y() - r; y <= centre.y() + r; ++y)
        for (int x = centre.x() - r; x <= centre.x() + r; ++x)
            if (image.rect().contains(x, y) && QColor(image.pixel(x, y)) == couleur)
                ++n;
    return n;
}

int pixelsDeCouleur(const QImage& image, const QColor& couleur)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)) == couleur)
                ++n;
    return n;
}

class FenetreCanevas : public EspaceTravail
{
protected:
    frmCanevas& canevas()
    {
        frmCanevas* f = registre().chargee<frmCanevas>();
        EXPECT_NE(f, nullptr);
        return *f;
    }
    template <class T = QWidget>
    T* w(const QString& nom)
    {
        T* c = canevas().findChild<T*>(nom);
        EXPECT_NE(c, nullptr) << nom.toStdString();
        return c;
    }
    SurfaceCanevas* pic() { return w<SurfaceCanevas>(QStringLiteral("pic")); }
    QString texte(const char* nom) { return w<QLabel>(QString::fromLatin1(nom))->text(); }
    void cliquer(const char* nom) { w<QAbstractButton>(QString::fromLatin1(nom))->click(); }
    QLabel* marque(int i) { return w<QLabel>(QStringLiteral("img(%1)").arg(i)); }
    int marquesVisibles()
    {
        int n = 0;
        for (int i = 1; i <= MAXIMUM_MARQUES_CANEVAS; ++i)
            n += marque(i)->isVisible();
        return n;
    }
    // The pixel of the surface under a point of the sheet.
    QPoint pixel(double latitude, double longitude)
    {
        const PointCanevas p = projeterCanevas(etatCanevas(), latitude, longitude);
        return QPoint(pic()->pixels(p.x), pic()->pixelsY(p.y));
    }
    // The pixels of a position at each whole turn of longitude on the sheet,
    // the turn nearest the sheet's centre first.
    std::vector<QPoint> pixelsAChaqueTour(double latitude, double longitude)
    {
        const EtatCanevas& e = etatCanevas();
        const double centre = (e.longitudeOuest + e.longitudeEst) / 2;
        const double proche = longitude + 360 * std::round((centre - longitude) / 360);
        std::vector<QPoint> pixels;
        for (const int tour : {0, 1, -1, 2, -2, 3, -3})
            if (dansCanevas(e, latitude, proche + 360 * tour))
                pixels.push_back(pixel(latitude, proche + 360 * tour));
        return pixels;
    }
    // The sheet as large as the main window's area.
    void agrandirCanevas()
    {
        canevas().cadre().resize(zone_.size());
        QApplication::processEvents();
    }

    // A logbook of these points, open.
    void ouvrirJournalDe(const QList<TypePointJournal>& points)
    {
        journal().nouveau();
        for (const TypePointJournal& p : points)
            journal().ajouter(p);
    }
    static TypePointJournal point(double lat, double lon, qint16 source, int heure = 9)
    {
        return pointJournal(source, lat, lon, valeurDate(jour), heure, 15, 0);
    }

    // The list window's list of sights, opened from a file.
    void listeDeVisees(const QList<Mesure>& visees)
    {
        const QString chemin = QDir(programme_.dossier()).filePath(QStringLiteral("visees.ast"));
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ecrireListe(visees));
        f.close();
        fichiers.reponses = {chemin};
        registre().fenetre<frmPointAstro>().cmdOuvrir_Click();
        ASSERT_EQ(registre().fenetre<frmPointAstro>().nbreHauteurs(), visees.size());
    }
    // Three Sun sights of the day, all taken at `vraie` and listed at `estimee`.
    QList<Mesure> troisVisees(const TypePosition& vraie, const TypePosition& estimee)
    {
        return {viseeSoleil(jour, 9, 0, vraie, estimee), viseeSoleil(jour, 12, 0, vraie, estimee),
                viseeSoleil(jour, 15, 0, vraie, estimee)};
    }

    void souris(QEvent::Type type, QPoint position, Qt::MouseButtons boutons, QWidget* cible = nullptr)
    {
        cible = cible ? cible : pic();
        const Qt::MouseButton bouton = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(position), cible->mapToGlobal(QPointF(position)), bouton, boutons,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(cible, &e);
    }
    void glisser(QPoint de, QPoint a)
    {
        souris(QEvent::MouseButtonPress, de, Qt::LeftButton);
        souris(QEvent::MouseMove, (de + a) / 2, Qt::LeftButton);
        souris(QEvent::MouseMove, a, Qt::LeftButton);
        souris(QEvent::MouseButtonRelease, a, Qt::NoButton);
    }

    HorlogeFixe horloge{QDateTime(jour, QTime(16, 0))};
};

} // namespace

TEST_F(FenetreCanevas, ShownFromTheMenuAtTheDesignedScale)
{
    afficherCanevas();
    EXPECT_TRUE(canevas().isVisible());
    EXPECT_TRUE(canevasAffiche());
    EXPECT_EQ(texte("lblEchelle"), QStringLiteral("10000"));
    EXPECT_DOUBLE_EQ(etatCanevas().facteurEchelle, 104882050.0 / 10000);
    EXPECT_EQ(canevas().cadre().pos(), QPoint(72, 132));
    EXPECT_EQ(texte("lblInfo1"),
              QStringLiteral("Maintenir le bouton gauche de la souris enfoncé pour dessiner la zone à zoomer."));
    // The first centre is 0° N 0° W; the graticule is drawn at once.
    EXPECT_NEAR(etatCanevas().latitudeCentre, 0, 1e-12);
    EXPECT_GT(pixelsDeCouleur(pic()->image(), cyan), 50);
    EXPECT_EQ(marquesVisibles(), 0);

    // "Fermer" hides it with what it shows; the close box unloads it.
    choisirEchelleCanevas(7);  // 1/50 000
    cliquer("cmdFermer");
    EXPECT_FALSE(canevas().isVisible());
    EXPECT_FALSE(canevasAffiche());
    afficherCanevas();
    EXPECT_EQ(texte("lblEchelle"), QStringLiteral("50000"));
    canevas().cadre().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(registre().chargee<frmCanevas>(), nullptr);
    EXPECT_FALSE(canevasAffiche());
    // Loaded again: the designed scale, around the centre the sheet kept.
    etatCanevas().latitudeCentre = 30;
    afficherCanevas();
    EXPECT_EQ(texte("lblEchelle"), QStringLiteral("10000"));
    EXPECT_NEAR(etatCanevas().latitudeCentre, 30, 1e-9);
}

// The label's scale is the drawing's wherever the sheet is shown first: ten
// minutes of latitude at its centre measure what 1 / S gives them, and "+"
// zooms in from there.
TEST_F(FenetreCanevas, TheLabelsScaleIsTheDrawingsFromTheFirstShowing)
{
    const auto pixelsPourDixMinutes = [this] {
        const EtatCanevas& e = etatCanevas();
        const double centre = (e.longitudeOuest + e.longitudeEst) / 2;
        const double unites = projeterCanevas(e, e.latitudeCentre - 5.0 / 60, centre).y
                              - projeterCanevas(e, e.latitudeCentre + 5.0 / 60, centre).y;
        return unites * pic()->pixelsParUniteY();
    };
    const auto attendus = [this](double echelle) { return 10 * 104882050 / 60 / echelle * pic()->pixelsParUniteY(); };

    // Loaded by the logbook's command (the demonstration's third step) on a fix at 47° N.
    ouvrirJournalDe({point(47, 4.2, SourceAstro)});
    dessinerCanevas(true, 1);
    ASSERT_NEAR(etatCanevas().latitudeCentre, 47, 1e-9);
    EXPECT_EQ(texte("lblEchelle"), QStringLiteral("10000"));
    const double depart = pixelsPourDixMinutes();
    EXPECT_NEAR(depart, attendus(10000), attendus(10000) / 200);
    cliquer("cmdZoomerPlus");
    EXPECT_EQ(texte("lblEchelle"), QStringLiteral("7500"));
    EXPECT_GT(pixelsPourDixMinutes(), depart);
    cliquer("cmdZoomerMoins");
    EXPECT_EQ(texte("lblEchelle"), QStringLiteral("10000"));
    EXPECT_NEAR(pixelsPourDixMinutes(), depart, 1e-6);

    // Centred on a point far north by the same command: the label's scale holds there.
    journal().ajouter(point(60, 4.2, SourceAstro, 12));
    dessinerCanevas(true, 2);
    EXPECT_EQ(texte("lblEchelle"), QStringLiteral("10000"));
    EXPECT_NEAR(pixelsPourDixMinutes(), attendus(10000), attendus(10000) / 200);

    // Closed by its close box and shown again from the menu around the centre it kept.
    canevas().cadre().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    afficherCanevas();
    EXPECT_NEAR(etatCanevas().latitudeCentre, 60, 1e-9);
    EXPECT_EQ(texte("lblEchelle"), QStringLiteral("10000"));
    EXPECT_NEAR(pixelsPourDixMinutes(), attendus(10000), attendus(10000) / 200);
}

TEST_F(FenetreCanevas, SmallerThanItsSmallestSpringsBack)
{
    afficherCanevas();
    QWidget& cadre = canevas().cadre();
    cadre.resize(200, 200);
    QApplication::processEvents();
    EXPECT_GE(cadre.width(), 6480 / 15 - 8);
    EXPECT_GE(cadre.height(), 6645 / 15 - 30);
    // Bigger, the surface grows and the sheet keeps its centre.
    etatCanevas().latitudeCentre = 0;
    cadre.resize(900, 650);
    QApplication::processEvents();
    EXPECT_NEAR(etatCanevas().largeur, pic()->largeurUnites(), 1e-9);
    EXPECT_NEAR(projeterCanevas(etatCanevas(), 0, 0).x, etatCanevas().largeur / 2, 1e-6);
}

TEST_F(FenetreCanevas, CentredOnALogbookRecordWithItsMarkers)
{
    ouvrirJournalDe({point(47.50, 4.20, SourceSaisi, 8), point(47.52, 4.25, SourceEstime, 9),
                     point(47.48, 4.15, SourceAstro, 10)});
    for (const int demande : {2, 0, -1, 99}) {
        SCOPED_TRACE(demande);
        dessinerCanevas(true, demande);
        const int attendu = demande == 2 ? 2 : 3;
        EXPECT_NEAR(etatCanevas().latitudeCentre, journal().point(attendu).latitude, 1e-9);
        EXPECT_NEAR((etatCanevas().longitudeOuest + etatCanevas().longitudeEst) / 2,
                    journal().point(attendu).longitude, 1e-9);
    }
    EXPECT_TRUE(canevasAffiche());
    EXPECT_EQ(canevas().cadre().pos(), QPoint(72, 132));
    ASSERT_EQ(marquesVisibles(), 3);
    const QImage image = copierSurface(*pic());
    const QColor couleurs[] = {QColor(255, 128, 0), QColor(0, 200, 0), QColor(255, 255, 0)};
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const TypePointJournal& p = journal().point(i);
        QLabel* m = marque(i);
        EXPECT_EQ(m->property("Tag").toInt(), i);
        // Its picture centred where the projection puts the point.
        const PointCanevas ici = projeterCanevas(etatCanevas(), p.latitude, p.longitude);
        EXPECT_EQ(m->pos(), QPoint(pic()->pixels(ici.x - 112), pic()->pixelsY(ici.y - 112)));
        // Every picture's corner stands 112 units up and left of the point, so the
        // square's 195 units put its middle pixel up to 2 pixels off on each axis.
        const QPoint centre = m->geometry().center();
        EXPECT_LE((centre - pixel(p.latitude, p.longitude)).manhattanLength(), 4);
        // The copy of the sheet shows it there, in its source's colour.
        EXPECT_GT(pixelsDeCouleur(image, centre, couleurs[i - 1], 5), 0);

        souris(QEvent::MouseMove, QPoint(3, 3), Qt::NoButton, m);
        EXPECT_EQ(texte("lblDate"), QStringLiteral("04/03/2026"));
        EXPECT_EQ(texte("lblHeure"), p.heure);
        EXPECT_EQ(texte("lblLat"), formatLatitude(p.latitude));
        EXPECT_EQ(texte("lblLong"), formatLongitude(p.longitude));
    }
    // Over the sheet itself: the position under the pointer; the point's fields empty.
    souris(QEvent::MouseMove, pixel(47.51, 4.17), Qt::NoButton);
    EXPECT_EQ(texte("lblLat"), QString());
    EXPECT_NEAR(lireLatitude(texte("lblLatitude")), 47.51, 0.2 / 60);
    EXPECT_NEAR(lireLongitude(texte("lblLongitude")), 4.17, 0.2 / 60);

    // Date and time beside the markers, in the drawing colour.
    const int avant = pixelsDeCouleur(pic()->image(), cyan);
    cliquer("chkDate");
    EXPECT_GT(pixelsDeCouleur(pic()->image(), cyan), avant);
    // An unticked source loses its markers.
    cliquer("chkSaisi");
    EXPECT_EQ(marquesVisibles(), 2);
}

TEST_F(FenetreCanevas, AnEmptyLogbookKeepsTheCentre)
{
    afficherCanevas();
    centrerCanevas(etatCanevas(), 20, 30);
    journal().nouveau();
    dessinerCanevas(true, 1);
    EXPECT_NEAR(etatCanevas().latitudeCentre, 20, 1e-9);
    EXPECT_EQ(marquesVisibles(), 0);
    // Without any logbook the same: shown, not centred, nothing read.
    journal().fermer();
    dessinerCanevas(true, 3);
    EXPECT_NEAR(etatCanevas().latitudeCentre, 20, 1e-9);
    EXPECT_TRUE(canevas().isVisible());
}

TEST_F(FenetreCanevas, MarkersFollowTheLogbookOpeningAndClosing)
{
    afficherCanevas();
    ouvrirJournalDe({point(0.01, 0.01, SourceSaisi), point(-0.01, -0.01, SourceAstro)});
    EXPECT_EQ(marquesVisibles(), 2);
    journal().fermer();
    EXPECT_EQ(marquesVisibles(), 0);

    // Closed while the sheet is hidden: a marker left over reads nothing, and
    // the sheet shows none once shown again.
    ouvrirJournalDe({point(0.01, 0.01, SourceSaisi), point(-0.01, -0.01, SourceAstro)});
    cliquer("cmdFermer");
    journal().fermer();
    QLabel* restee = marque(2);
    EXPECT_TRUE(restee->isHidden());
    souris(QEvent::MouseMove, QPoint(2, 2), Qt::NoButton, restee);
    EXPECT_EQ(texte("lblDate"), QString());
    EXPECT_EQ(texte("lblLat"), QString());
    // A record beyond the logbook's end reads nothing either.
    ouvrirJournalDe({point(0.01, 0.01, SourceSaisi)});
    restee->setProperty("Tag", 2);
    souris(QEvent::MouseMove, QPoint(2, 2), Qt::NoButton, restee);
    EXPECT_EQ(texte("lblLat"), QString());
    journal().fermer();
    afficherCanevas();
    EXPECT_EQ(marquesVisibles(), 0);
}

TEST_F(FenetreCanevas, AtMostFortyMarkers)
{
    QList<TypePointJournal> points;
    for (int i = 0; i < 41; ++i)
        points.append(point(0.001 * i, 0, SourceSaisi));
    ouvrirJournalDe(points);
    dessinerCanevas(true, 1);
    EXPECT_EQ(marquesVisibles(), 40);
    ASSERT_FALSE(messages.affiches.empty());
    EXPECT_EQ(messages.affiches.back().texte, QStringLiteral("Tous les points ne peuvent être affichés"));
    EXPECT_EQ(messages.affiches.size(), 1u);
}

TEST_F(FenetreCanevas, ScaleMenuAndZoomButtons)
{
    afficherCanevas();
    centrerCanevas(etatCanevas(), 45, 10);
    for (int i = 0; i < int(ECHELLES_CANEVAS.size()); ++i) {
        SCOPED_TRACE(i);
        choisirEchelleCanevas(i);
        const double s = ECHELLES_CANEVAS[size_t(i)];
        EXPECT_EQ(lireNombre(texte("lblEchelle")), s);
        EXPECT_DOUBLE_EQ(etatCanevas().facteurEchelle, 104882050 * std::cos(45 * 3.1415926535 / 180) / s);
        EXPECT_NEAR(etatCanevas().latitudeCentre, 45, 1e-9);
        EXPECT_NEAR((etatCanevas().longitudeOuest + etatCanevas().longitudeEst) / 2, 10, 1e-9);
    }
    choisirEchelleCanevas(9);
    cliquer("cmdZoomerPlus");
    EXPECT_EQ(texte("lblEchelle"), QStringLiteral("7500"));
    cliquer("cmdZoomerMoins");
    cliquer("cmdZoomerMoins");
    EXPECT_EQ(texte("lblEchelle"), QStringLiteral("20000"));
}

TEST_F(FenetreCanevas, ArrowKeysMoveTheSheet)
{
    afficherCanevas();
    centrerCanevas(etatCanevas(), 45, 0);
    choisirEchelleCanevas(9);
    const double k = etatCanevas().facteurEchelle;
    const double ouest = etatCanevas().longitudeOuest;
    QTest::keyClick(pic(), Qt::Key_Right);
    EXPECT_DOUBLE_EQ(etatCanevas().longitudeOuest, ouest - 300 / k);
    EXPECT_EQ(texte("lblEchelle"), QStringLiteral("10000"));
    QTest::keyClick(pic(), Qt::Key_Left);
    EXPECT_DOUBLE_EQ(etatCanevas().longitudeOuest, ouest);
    // North: the same span of longitude, a denominator lowered by the cosines.
    QTest::keyClick(pic(), Qt::Key_Up);
    const double nouvelle = etatCanevas().latitudeCentre;
    EXPECT_GT(nouvelle, 45);
    EXPECT_EQ(lireNombre(texte("lblEchelle")), etatCanevas().echelleCanevas);
    EXPECT_NEAR(etatCanevas().echelleCanevas, 10000 * std::cos(nouvelle * M_PI / 180) / std::cos(M_PI / 4), 1);
    QTest::keyClick(pic(), Qt::Key_Down);
    EXPECT_NEAR(etatCanevas().latitudeCentre, 45, 1e-3);

    // Any other key redraws: the curves go.
    listeDeVisees(troisVisees({45, 0}, {45, 0}));
    const QImage sans = pic()->image().copy();
    cliquer("cmdHauteur");
    EXPECT_NE(pic()->image(), sans);
    QTest::keyClick(pic(), Qt::Key_A);
    EXPECT_EQ(pic()->image(), sans);
}

// The position under the pointer reads within 180° E or W, the pointer across
// the 180° meridian either way and the sheet moved across it by the keys.
TEST_F(FenetreCanevas, ReadOutAcrossThe180Meridian)
{
    const double est = -(179 + 50.0 / 60);  // 179°50' E
    const struct
    {
        const char* cas;
        double centre;
        int touche;
        int fois;
        double ecart;  // of the pointer from the sheet's centre, degrees West
        double attendue;
    } cas[] = {
        {"pointer 25' east of 179°50' E", est, Qt::Key_Right, 0, -25.0 / 60, 179.75},
        {"pointer 25' west of 179°50' W", -est, Qt::Key_Left, 0, 25.0 / 60, -179.75},
        {"pointer 15' west of 179°50' E", est, Qt::Key_Right, 0, 15.0 / 60, -(179 + 35.0 / 60)},
        // A key moves a sheet of 1 to 50000 at the equator 300 / 2097.6 degrees.
        {"sheet moved east across", est, Qt::Key_Right, 3, 0, 360 + est - 3 * 300 / 2097.641},
        {"sheet moved west across", -est, Qt::Key_Left, 3, 0, -(360 + est - 3 * 300 / 2097.641)},
    };
    afficherCanevas();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        centrerCanevas(etatCanevas(), 0, c.centre);
        choisirEchelleCanevas(7);
        ASSERT_EQ(texte("lblEchelle"), QStringLiteral("50000"));
        for (int i = 0; i < c.fois; ++i)
            QTest::keyClick(pic(), Qt::Key(c.touche));
        const double centre = longitudeSous(etatCanevas(), etatCanevas().largeur / 2);
        souris(QEvent::MouseMove, pixel(0, centre + c.ecart), Qt::NoButton);
        const QString lu = texte("lblLongitude");
        EXPECT_NEAR(lireLongitude(lu), c.attendue, 0.5 / 60) << lu.toStdString();
    }
}

// The read-out names what stands under the pointer after every redraw, the
// pointer left still: near 75° S 170° E, whatever moves the sheet under it.
TEST_F(FenetreCanevas, TheReadOutFollowsEveryRedrawUnderAStillPointer)
{
    ouvrirJournalDe({point(-75, -170, SourceAstro, 8), point(-74.9, -169.5, SourceEstime, 9)});
    dessinerCanevas(true, 1);
    choisirEchelleCanevas(5);  // 1/100 000
    // Where the pointer stands, and the sheet's position there.
    QPoint ici;
    const auto poser = [&](QPoint p) {
        ici = p;
        QCursor::setPos(pic()->mapToGlobal(p));
        souris(QEvent::MouseMove, p, Qt::NoButton);
    };
    const auto lu = [this] { return (texte("lblLatitude") + u'|' + texte("lblLongitude")).toStdString(); };
    const auto sous = [&] {
        const EtatCanevas& e = etatCanevas();
        return (formatLatitude(latitudeSous(e, pic()->unitesY(ici.y()))) + u'|'
                + formatLongitude(longitudeDans180(longitudeSous(e, pic()->unitesX(ici.x())))))
            .toStdString();
    };
    const struct
    {
        const char* cas;
        std::function<void()> faire;
    } cas[] = {
        {"Right", [this] { QTest::keyClick(pic(), Qt::Key_Right); }},
        {"Left", [this] { QTest::keyClick(pic(), Qt::Key_Left); }},
        {"Up", [this] { QTest::keyClick(pic(), Qt::Key_Up); }},
        {"Down", [this] { QTest::keyClick(pic(), Qt::Key_Down); }},
        {"300 Right",
         [this] {
             for (int i = 0; i < 300; ++i)
                 QTest::keyClick(pic(), Qt::Key_Right);
         }},
        {"300 Left",
         [this] {
             for (int i = 0; i < 300; ++i)
                 QTest::keyClick(pic(), Qt::Key_Left);
         }},
        // The buttons pressed from the keyboard, the menu's scale.
        {"+", [this] { cliquer("cmdZoomerPlus"); }},
        {"-", [this] { cliquer("cmdZoomerMoins"); }},
        {"scale menu", [] { choisirEchelleCanevas(9); }},
        {"drag zoom released under the pointer",
         [&] {
             const QPoint de = ici - QPoint(pic()->width() / 4, pic()->height() / 4);
             souris(QEvent::MouseButtonPress, de, Qt::LeftButton);
             souris(QEvent::MouseMove, ici, Qt::LeftButton);
             souris(QEvent::MouseButtonRelease, ici, Qt::NoButton);
         }},
        {"centred on a record", [] { dessinerCanevas(true, 2); }},
        {"made larger",
         [this] {
             canevas().cadre().resize(canevas().cadre().size() + QSize(90, 60));
             QApplication::processEvents();
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        poser(QPoint(pic()->width() / 3, pic()->height() / 3));
        ASSERT_EQ(lu(), sous());
        const std::string avant = lu();
        c.faire();
        EXPECT_NE(sous(), avant);
        EXPECT_EQ(lu(), sous());
    }

    // A marker brought under the pointer reads its record; moved away, nothing.
    dessinerCanevas(true, 2);
    poser(pic()->rect().center());
    dessinerCanevas(true, 1);
    EXPECT_EQ(texte("lblLat"), formatLatitude(-75));
    EXPECT_EQ(texte("lblLong"), formatLongitude(-170));
    EXPECT_EQ(lu(), sous());
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(pic(), Qt::Key_Right);
    EXPECT_EQ(texte("lblLat"), QString());
    EXPECT_EQ(lu(), sous());

    // Off the sheet the pointer names nothing on it: the read-out stays.
    poser(QPoint(pic()->width() / 3, pic()->height() / 3));
    const std::string reste = lu();
    QCursor::setPos(w(QStringLiteral("cmdZoomerPlus"))->mapToGlobal(QPoint(2, 2)));
    QTest::keyClick(pic(), Qt::Key_Right);
    cliquer("cmdZoomerPlus");
    EXPECT_EQ(lu(), reste);
}

// Points of a passage across the 180° meridian have their markers at the turn
// nearest the sheet's centre and, on a sheet wider than a turn, at each turn
// it shows; the pointer at 170°37' W finds the point at 170° W at every one,
// on the sheet enlarged at 1 to 5000000, zoomed by a rectangle across 180°,
// and taken round the Earth by the keys.
TEST_F(FenetreCanevas, MarkersOfAPassageAcrossThe180Meridian)
{
    const double longitudes[] = {-(179 + 50.0 / 60), 179 + 50.0 / 60, 179.5, 170};
    QList<TypePointJournal> points;
    for (const double longitude : longitudes)
        points.append(point(-10, longitude, SourceSaisi));
    ouvrirJournalDe(points);
    dessinerCanevas(true, 1);
    agrandirCanevas();
    const struct
    {
        const char* cas;
        std::function<void()> faire;
    } cas[] = {
        {"at 1 to 5000000", [] { choisirEchelleCanevas(0); }},
        {"zoomed by a rectangle 470 pixels wide around 170° E",
         [this] {
             const QPoint milieu = pixel(-10, -170);
             glisser(milieu - QPoint(235, 100), milieu + QPoint(235, 100));
             ASSERT_LT(lireNombre(texte("lblEchelle")), 2500000);
             ASSERT_LT(etatCanevas().longitudeOuest - etatCanevas().longitudeEst, 360);
         }},
        {"then 300 Left", [this] {
             for (int i = 0; i < 300; ++i)
                 QTest::keyClick(pic(), Qt::Key_Left);
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        c.faire();
        std::vector<QLabel*> marques;
        for (QLabel* l : pic()->findChildren<QLabel*>())
            if (l->isVisible() && l->property("Tag").isValid())
                marques.push_back(l);
        size_t attendues = 0;
        for (int i = 1; i <= journal().nombrePoints(); ++i) {
            SCOPED_TRACE(i);
            const std::vector<QPoint> ici = pixelsAChaqueTour(-10, journal().point(i).longitude);
            EXPECT_FALSE(ici.empty());
            attendues += ici.size();
            for (const QPoint& p : ici) {
                const bool trouvee = std::any_of(marques.begin(), marques.end(), [&](QLabel* m) {
                    return m->property("Tag").toInt() == i && (m->geometry().center() - p).manhattanLength() <= 4;
                });
                EXPECT_TRUE(trouvee) << p.x() << ", " << p.y();
            }
        }
        EXPECT_EQ(marques.size(), attendues);
        for (const QPoint& p : pixelsAChaqueTour(-10, 170 + 37.0 / 60)) {
            SCOPED_TRACE(p.x());
            // The move goes to what stands under the pointer: a marker, or the sheet.
            QWidget* dessous = pic()->childAt(p);
            dessous = dessous ? dessous : pic();
            souris(QEvent::MouseMove, dessous->mapFrom(pic(), p), Qt::NoButton, dessous);
            EXPECT_EQ(texte("lblLong"), formatLongitude(170));
            EXPECT_EQ(texte("lblLat"), formatLatitude(-10));
        }
    }
}

// At 1 to 5000000 the sheet is wider than a turn: the circle of a sight taken
// 10' east of 180° runs on across that meridian beside the fix.
TEST_F(FenetreCanevas, CircleRunsOnAcrossThe180Meridian)
{
    const TypePosition ici{-10, -(179 + 50.0 / 60)};
    afficherCanevas();
    agrandirCanevas();
    centrerCanevas(etatCanevas(), ici.latitude, ici.longitude);
    choisirEchelleCanevas(0);
    ASSERT_GT(etatCanevas().longitudeOuest - etatCanevas().longitudeEst, 720);
    // The morning Sun, in the east: its circle runs across 180° north and south of the fix.
    listeDeVisees({viseeSoleil(jour, 20, 0, ici, ici)});
    const TypeHauteur h = *lireHauteur(registre().fenetre<frmPointAstro>().listeHauteurs()[0]);
    const QImage avant = pic()->image().copy();
    cliquer("cmdHauteur");
    const QImage apres = pic()->image();
    const auto nouveaux = [&](QPoint p) {
        int n = 0;
        for (int y = p.y() - 2; y <= p.y() + 2; ++y)
            for (int x = p.x() - 2; x <= p.x() + 2; ++x)
                n += QColor(apres.pixel(x, y)) == cyan && QColor(avant.pixel(x, y)) != cyan;
        return n;
    };
    const double d = degresEnRadians(h.declinaison);
    for (const double latitude : {-25.0, -5.0, 0.0}) {
        SCOPED_TRACE(latitude);
        // Where the circle crosses that parallel, on the side of the fix.
        const double f = degresEnRadians(latitude);
        const double ecart = radiansEnDegres(std::acos(
            (std::sin(degresEnRadians(h.hauteurVraie)) - std::sin(d) * std::sin(f)) / (std::cos(d) * std::cos(f))));
        double longitude = h.angleHoraire + ecart;
        if (std::fabs(std::remainder(h.angleHoraire - ecart - ici.longitude, 360))
            < std::fabs(std::remainder(longitude - ici.longitude, 360)))
            longitude = h.angleHoraire - ecart;
        longitude = std::remainder(longitude, 360);
        ASSERT_GT(longitude, 179);  // past 180°: West
        for (const QPoint& p : pixelsAChaqueTour(latitude, longitude))
            EXPECT_GT(nouveaux(p), 0) << p.x() << ", " << p.y();
    }
}

TEST_F(FenetreCanevas, DragZoom)
{
    afficherCanevas();
    centrerCanevas(etatCanevas(), 10, 20);
    choisirEchelleCanevas(9);
    // 250 units wide and 150 high: no zoom.
    const QPoint coin(60, 60);
    glisser(coin, coin + QPoint(pic()->pixels(250), pic()->pixelsY(150)));
    EXPECT_EQ(texte("lblEchelle"), QStringLiteral("10000"));
    EXPECT_FALSE(w(QStringLiteral("shpZoom"))->isVisible());

    // A third of the width: the centre of the rectangle becomes the sheet's.
    const QPoint de(pic()->width() / 3, pic()->height() / 4);
    const QPoint a(2 * pic()->width() / 3, pic()->height() / 2);
    souris(QEvent::MouseButtonPress, de, Qt::LeftButton);
    souris(QEvent::MouseMove, a, Qt::LeftButton);
    QFrame* rectangle = w<QFrame>(QStringLiteral("shpZoom"));
    EXPECT_TRUE(rectangle->isVisible());
    EXPECT_EQ(rectangle->geometry(), QRect(de, a).normalized());
    const QPointF centre = QRectF(QRect(de, a).normalized()).center();
    const double latitude = latitudeSous(etatCanevas(), pic()->unitesY(centre.y()));
    const double longitude = longitudeSous(etatCanevas(), pic()->unitesX(centre.x()));
    souris(QEvent::MouseButtonRelease, a, Qt::NoButton);
    EXPECT_FALSE(rectangle->isVisible());
    const double s = lireNombre(texte("lblEchelle"));
    EXPECT_EQ(s, std::floor(s));
    EXPECT_NEAR(s, 10000.0 / 3, 40);
    EXPECT_NEAR(etatCanevas().latitudeCentre, latitude, 0.01);
    EXPECT_NEAR((etatCanevas().longitudeOuest + etatCanevas().longitudeEst) / 2, longitude, 0.01);
    // The buttons then take the next rungs.
    cliquer("cmdZoomerPlus");
    EXPECT_EQ(texte("lblEchelle"), QStringLiteral("2000"));
}

TEST_F(FenetreCanevas, AltitudeCurvesCrossAtTheFix)
{
    const TypePosition vraie{47.5, 4.2};
    afficherCanevas();
    // No sight: the message, nothing drawn.
    const QImage vide = pic()->image().copy();
    cliquer("cmdHauteur");
    ASSERT_EQ(messages.affiches.size(), 1u);
    EXPECT_EQ(messages.affiches[0].texte, QStringLiteral("pasdehauteurdanslaliste"));
    EXPECT_EQ(pic()->image(), vide);
    EXPECT_FALSE(w(QStringLiteral("lblOccupe"))->isVisible());

    listeDeVisees(troisVisees(vraie, {47.6, 4.3}));
    centrerCanevas(etatCanevas(), 47.55, 4.25);
    dessinerCanevas(false, -1);
    const QPoint fix = pixel(vraie.latitude, vraie.longitude);
    const QImage avant = pic()->image().copy();
    cliquer("cmdHauteur");
    const QImage apres = pic()->image();
    EXPECT_FALSE(w(QStringLiteral("lblOccupe"))->isVisible());
    // The three circles pass within a pixel of the position they were taken from.
    EXPECT_GE(pixelsDeCouleur(apres, fix, cyan, 1), pixelsDeCouleur(avant, fix, cyan, 1) + 3);

    // Each circle is a stroke of its own: nothing joins the end of one to the
    // start of the next.
    const EtatCanevas& e = etatCanevas();
    const QList<Mesure> visees = registre().fenetre<frmPointAstro>().listeHauteurs();
    const TypeHauteur reference = *lireHauteur(visees.back());
    std::vector<TraceCourbe> traces;
    for (const Mesure& m : visees) {
        const TypeHauteur h = *lireHauteur(m);
        const PointSubstellaire p = porterPointSubstellaire(h, reference);
        traces.push_back(tracerCercleHauteur(e, p.declinaison, p.angleHoraire, degresEnRadians(h.hauteurVraie)));
    }
    for (size_t i = 0; i + 1 < traces.size(); ++i) {
        const PointCanevas fin = traces[i].traits.back().back();
        const PointCanevas debut = traces[i + 1].traits.front().front();
        const QPointF a(fin.x * pic()->pixelsParUniteX(), fin.y * pic()->pixelsParUniteY());
        const QPointF b(debut.x * pic()->pixelsParUniteX(), debut.y * pic()->pixelsParUniteY());
        ASSERT_GT(QLineF(a, b).length(), 40);
        int dessines = 0;
        int points = 0;
        for (double t = 0.2; t <= 0.8; t += 0.02, ++points)
            dessines += pixelsDeCouleur(apres, (a + t * (b - a)).toPoint(), cyan) > 0;
        EXPECT_LT(dessines, points / 3) << i;
    }
    // Clicking again draws over the same places.
    const QImage une = apres.copy();
    cliquer("cmdHauteur");
    const QImage deux = pic()->image();
    for (int y = 0; y < une.height(); ++y)
        for (int x = 0; x < une.width(); ++x)
            ASSERT_EQ(QColor(une.pixel(x, y)) == QColor(Qt::black), QColor(deux.pixel(x, y)) == QColor(Qt::black))
                << x << ',' << y;
}

// While a row of the list is edited, the curves and the printed sheet wait
// for its end: drawn, they would be those of the list before the change.
TEST_F(FenetreCanevas, CurvesWaitForTheEditOfARow)
{
    afficherCanevas();
    listeDeVisees(troisVisees({0.05, 0.05}, {0.05, 0.05}));
    frmPointAstro& liste = registre().fenetre<frmPointAstro>();
    liste.cmdModifier_Click();
    ASSERT_TRUE(liste.modeEdition());
    const QImage avant = pic()->image().copy();
    for (const char* commande : {"cmdHauteur", "cmdImprimer"}) {
        SCOPED_TRACE(commande);
        messages.affiches.clear();
        cliquer(commande);
        EXPECT_EQ(messages.textes(),
                  QStringList{QStringLiteral("La liste de hauteurs est en cours de modification :\n"
                                             "validez ou annulez d'abord la hauteur modifiée.")});
        EXPECT_EQ(pic()->image(), avant);
        EXPECT_FALSE(w(QStringLiteral("lblOccupe"))->isVisible());
    }
    EXPECT_TRUE(imprimante.documents.empty());

    liste.cmdAnnuler_Click();
    messages.affiches.clear();
    cliquer("cmdHauteur");
    cliquer("cmdImprimer");
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
    EXPECT_NE(pic()->image(), avant);
    EXPECT_EQ(imprimante.documents.size(), 1u);
}

TEST_F(FenetreCanevas, ReadOutsLeaveTheCurvesInPlace)
{
    listeDeVisees(troisVisees({0.05, 0.05}, {0.05, 0.05}));
    // The position under the pointer, read out in the column, leaves the sheet
    // its size and so its curves; in English the column's other texts are shorter.
    for (const QString& langue : {QString(), sourceDir() + QStringLiteral("/data/Langues/English.lng")}) {
        SCOPED_TRACE(langue.toStdString());
        fichierLangue = langue;
        afficherCanevas();
        QApplication::processEvents();
        cliquer("cmdHauteur");
        const QImage courbes = pic()->image().copy();
        const QSize taille = pic()->size();
        souris(QEvent::MouseMove, pixel(0.05, 0.05), Qt::NoButton);
        // A layout request takes two turns of the event loop.
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(pic()->size(), taille);
        EXPECT_EQ(pic()->image(), courbes);
        registre().dechargerTout();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FenetreCanevas, PrintedInBlackOnWhiteThenBackInCyan)
{
    afficherCanevas();
    listeDeVisees(troisVisees({0.05, 0.05}, {0.05, 0.05}));
    ouvrirJournalDe({point(0.02, 0.02, SourceSaisi)});
    const QImage sansCourbes = pic()->image().copy();
    cliquer("cmdHauteur");
    cliquer("cmdImprimer");
    ASSERT_EQ(imprimante.documents.size(), 1u);
    const auto& document = imprimante.documents[0];
    ASSERT_EQ(document.lignes.size(), 1u);
    EXPECT_EQ(document.lignes[0].texte, QString());
    ASSERT_EQ(document.images.size(), 1u);
    const QImage page = document.images[0];
    EXPECT_EQ(page.size(), pic()->size());
    EXPECT_EQ(QColor(page.pixel(page.width() - 2, 2)), QColor(Qt::white));
    EXPECT_EQ(pixelsDeCouleur(page, cyan), 0);
    EXPECT_GT(pixelsDeCouleur(page, QColor(Qt::black)), 200);
    // The marker is on the page; the hint is back on the screen.
    EXPECT_GT(pixelsDeCouleur(page, marque(1)->geometry().center(), QColor(255, 128, 0), 2), 0);
    EXPECT_TRUE(w(QStringLiteral("lblInfo1"))->isVisible());
    // The screen is back in its colours, with the curves the page had.
    EXPECT_EQ(pic()->couleurTrait(), cyan);
    EXPECT_EQ(QColor(pic()->image().pixel(pic()->width() - 2, 2)), QColor(Qt::black));
    EXPECT_GT(pixelsDeCouleur(pic()->image(), cyan), pixelsDeCouleur(sansCourbes, cyan));
    EXPECT_TRUE(messages.affiches.empty());
    // The hint is off the page: with another text the page stays the same.
    QLabel* indication = w<QLabel>(QStringLiteral("lblInfo1"));
    indication->setText(QStringLiteral("Indication"));
    cliquer("cmdImprimer");
    ASSERT_EQ(imprimante.documents.size(), 2u);
    ASSERT_EQ(imprimante.documents[1].images.size(), 1u);
    EXPECT_EQ(imprimante.documents[1].images[0], page);

    // A printer that fails is reported.
    imprimante.reussite = false;
    cliquer("cmdImprimer");
    ASSERT_EQ(messages.affiches.size(), 1u);
    EXPECT_EQ(messages.affiches[0].texte, QStringLiteral("Le canevas n'a pas pu être imprimé."));
    EXPECT_EQ(pic()->couleurTrait(), cyan);
}

// The page is the sheet as the screen shows it, in black on white: its curves
// when they are shown, those and no others, and the screen stays as it was.
TEST_F(FenetreCanevas, ThePrintedSheetIsTheSheetShown)
{
    const TypePosition vraie{0.05, 0.05};
    // Pixels inked on the page and not on the screen, or the other way round.
    const auto ecarts = [](const QImage& page, const QImage& ecran) {
        int n = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                n += (QColor(page.pixel(x, y)) != QColor(Qt::white)) != (QColor(ecran.pixel(x, y)) != QColor(Qt::black));
        return n;
    };
    const struct
    {
        const char* cas;
        std::function<void()> faire;
        bool courbes;  // the screen shows curves
    } cas[] = {
        {"curves drawn", [this] { cliquer("cmdHauteur"); }, true},
        {"no curves drawn, sights listed", [] {}, false},
        {"curves drawn, then Date ticked",
         [this] {
             cliquer("cmdHauteur");
             cliquer("chkDate");
         },
         false},
        {"curves drawn, then Saisis unticked",
         [this] {
             cliquer("cmdHauteur");
             cliquer("chkSaisi");
         },
         false},
        {"curves drawn, then another list opened",
         [&] {
             cliquer("cmdHauteur");
             listeDeVisees({viseeSoleil(jour, 10, 30, vraie, vraie)});
         },
         true},
    };
    afficherCanevas();
    centrerCanevas(etatCanevas(), vraie.latitude, vraie.longitude);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        listeDeVisees(troisVisees(vraie, vraie));
        dessinerCanevas(false, -1);
        const QImage sansCourbes = pic()->image().copy();
        c.faire();
        const QImage ecran = pic()->image().copy();
        EXPECT_EQ(ecran != sansCourbes, c.courbes);
        imprimante.documents.clear();
        cliquer("cmdImprimer");
        ASSERT_EQ(imprimante.documents.size(), 1u);
        ASSERT_EQ(imprimante.documents[0].images.size(), 1u);
        EXPECT_EQ(ecarts(imprimante.documents[0].images[0], ecran), 0);
        EXPECT_TRUE(pic()->image() == ecran);
    }
}

TEST_F(FenetreCanevas, PrintedIntoAPdf)
{
    afficherCanevas();
    const QString chemin = QDir(programme_.dossier()).filePath(QStringLiteral("canevas.pdf"));
    ImprimanteQt pdf(chemin);
    installerServiceImpression(&pdf);
    cliquer("cmdImprimer");
    installerServiceImpression(&imprimante);
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
    EXPECT_GT(f.size(), 1000);
    EXPECT_TRUE(messages.affiches.empty());
}

TEST_F(FenetreCanevas, LogbookWindowShowsTheSheetOnItsRow)
{
    nouveauJournal();
    for (const TypePointJournal& p : {point(10, 20, SourceSaisi, 8), point(11, 21, SourceSaisi, 9)})
        ajouterPointJournal(p);
    frmJournal& fenetre = *registre().chargee<frmJournal>();
    fenetre.findChild<QTableWidget*>(QStringLiteral("GrdJournal"))->setCurrentCell(0, 0);
    fenetre.findChild<QPushButton*>(QStringLiteral("cmdAfficherCanevas"))->click();
    EXPECT_TRUE(canevas().isVisible());
    EXPECT_TRUE(canevasAffiche());
    EXPECT_NEAR(etatCanevas().latitudeCentre, 10, 1e-9);
    EXPECT_EQ(marquesVisibles(), 1);
    // Closing the logbook redraws the sheet without its points.
    messages.reponses = {ReponseMessage::Non};
    EXPECT_TRUE(registre().decharger(fenetre));
    EXPECT_EQ(marquesVisibles(), 0);
    EXPECT_TRUE(canevas().isVisible());
}

TEST(MenuCanevas, ShowScaleAndClose)
{
    HorlogeFixe horloge{QDateTime(jour, QTime(16, 0))};
    MessagesScriptes messages;
    etatCanevas() = EtatCanevas();
    {
        MDIfrmMenu menu;
        menu.resize(1366, 740);
        menu.show();
        auto actif = [&](const char* nom) { return menu.entree(QString::fromUtf8(nom))->isEnabled(); };
        for (int i = 0; i < int(ECHELLES_CANEVAS.size()); ++i)
            EXPECT_EQ(menu.entree(QStringLiteral("mnuE(%1)").arg(i))->text(),
                      texteEchelleCanevas(ECHELLES_CANEVAS[size_t(i)]));
        EXPECT_EQ(menu.entree(QStringLiteral("mnuE(0)"))->text(), QStringLiteral("1/5 000 000"));
        EXPECT_TRUE(actif("mnuCanevasAfficher"));
        EXPECT_FALSE(actif("mnuCanevasEchelle"));

        menu.entree(QStringLiteral("mnuCanevasAfficher"))->trigger();
        frmCanevas* canevas = registre().chargee<frmCanevas>();
        ASSERT_NE(canevas, nullptr);
        EXPECT_TRUE(canevas->isVisible());
        EXPECT_FALSE(actif("mnuCanevasAfficher"));
        EXPECT_TRUE(actif("mnuCanevasFermer"));
        EXPECT_TRUE(actif("mnuCanevasEchelle"));
        menu.entree(QStringLiteral("mnuE(0)"))->trigger();
        EXPECT_EQ(canevas->findChild<QLabel*>(QStringLiteral("lblEchelle"))->text(), QStringLiteral("5000000"));
        menu.entree(QStringLiteral("mnuCanevasFermer"))->trigger();
        EXPECT_FALSE(canevas->isVisible());
        EXPECT_TRUE(actif("mnuCanevasAfficher"));
        EXPECT_FALSE(actif("mnuCanevasEchelle"));
        // Its own close command moves the entries alike.
        menu.entree(QStringLiteral("mnuCanevasAfficher"))->trigger();
        canevas->findChild<QPushButton*>(QStringLiteral("cmdFermer"))->click();
        EXPECT_TRUE(actif("mnuCanevasAfficher"));
        EXPECT_FALSE(actif("mnuCanevasFermer"));
        registre().dechargerTout();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    etatCanevas() = EtatCanevas();
}
