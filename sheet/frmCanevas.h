#pragma once
// The plotting sheet: a Mercator chart with the logbook's points as markers,
// zoomed by its scale or a dragged rectangle, moved with the arrow keys, with
// the circles of equal altitude of the list's sights, printed as shown.
#include "navigation/canevas.h"
#include "platform/fenetres.h"
#include "platform/surface.h"

#include <QColor>
#include <QPoint>

#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// The drawing surface `pic`: its picture, drawn in the surface's drawing colour.
class SurfaceCanevas : public SurfaceDessin
{
    Q_OBJECT

public:
    // The designed drawing colour, on black.
    static inline const QColor CYAN{0, 255, 255};

    explicit SurfaceCanevas(QWidget* parent = nullptr) : SurfaceDessin(parent) {}

    QColor couleurTrait() const { return couleurTrait_; }
    void definirCouleurs(const QColor& fond, const QColor& trait);
    void effacer() { SurfaceDessin::effacer(fond()); }

    void peindre(const QuadrillageCanevas& quadrillage);
    void peindre(const std::vector<TexteCanevas>& textes);
    void peindre(const TraceCourbe& courbe, const QString& nom);

private:
    QColor couleurTrait_ = CYAN;
};

// An altitude curve on the sheet, with its body's name.
struct CourbeCanevas
{
    TraceCourbe trace;
    QString nom;
};

class frmCanevas : public Fenetre
{
    Q_OBJECT

public:
    frmCanevas();

    // Shown, loaded first when needed, then at its designed place; `dessiner`
    // lets a first showing draw the sheet at its current centre.
    static frmCanevas& montrer(bool dessiner);

    // Clears the sheet and draws it again where it stands: markers, graticule.
    void redessiner();
    // The same, centred first on logbook record n (the last one when n is
    // out of range), when a logbook with records is open.
    void redessinerCentre(int numeroPoint);
    // A new scale denominator at the sheet's centre latitude, then a redraw.
    void choisirEchelle(double echelle);

    void cmdZoomerPlus_Click();
    void cmdZoomerMoins_Click();
    void cmdHauteur_Click();
    void cmdImprimer_Click();
    void cmdFermer_Click();

    // The designed size inside the frame.
    QSize sizeHint() const override;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    // Form (frmCanevasForm.cpp)
    void construire();
    QWidget* construireColonne();
    void construireSurface();
    // A marker slot on the surface, hidden, that reads its record when the pointer passes.
    QLabel* nouvelleMarque(const QString& nom);
    void placerIndications();
    void brancher();

    // Logic
    void surfaceRedimensionnee();
    void afficherEchelle();
    void cacherMarques();
    // The i-th marker of the other turns, made when first needed.
    QLabel* copieMarque(size_t i);
    void afficherPointSurvole(int numero);
    void afficherPositionSous(const QPointF& point);
    // After a redraw the sheet has moved under a pointer left still: what it reads now.
    void suivrePointeur();
    void zoomerRectangle();
    bool touche(int code);
    // Paints these curves and keeps them as shown.
    void peindreCourbes(const std::vector<CourbeCanevas>& courbes);

    bool centrageEnCours_ = false;
    // The curves the sheet shows, until it is cleared.
    std::vector<CourbeCanevas> courbes_;
    QPoint ancreZoom_;
    QRect rectangleZoom_;

    QLabel* lbl1 = nullptr;
    QLabel* lblEchelle = nullptr;
    QLabel* lbl10 = nullptr;
    QPushButton* cmdZoomerPlus = nullptr;
    QPushButton* cmdZoomerMoins = nullptr;
    QCheckBox* chkSaisi = nullptr;
    QCheckBox* chkAstro = nullptr;
    QCheckBox* chkEstime = nullptr;
    QCheckBox* chkGPS = nullptr;
    QCheckBox* chkDate = nullptr;
    QCheckBox* chkHeure = nullptr;
    QLabel* lblDate = nullptr;
    QLabel* lblHeure = nullptr;
    QLabel* lblLat = nullptr;
    QLabel* lblLong = nullptr;
    QPushButton* cmdHauteur = nullptr;
    QPushButton* cmdFermer = nullptr;
    QPushButton* cmdImprimer = nullptr;
    QLabel* lblLatitude = nullptr;
    QLabel* lblLongitude = nullptr;

    SurfaceCanevas* pic = nullptr;
    QLabel* lblInfo1 = nullptr;
    QLabel* lblOccupe = nullptr;
    QFrame* shpZoom = nullptr;
    // Marker slots 1 to 40, and the four pictures by source.
    QLabel* img[MAXIMUM_MARQUES_CANEVAS + 1] = {};
    QLabel* imgSource[4] = {};
    // Markers of the turns beyond the nearest on a sheet wider than a turn.
    std::vector<QLabel*> copiesMarques_;
};

// The one entry by which the program draws the sheet. With `afficher`, the
// sheet is shown (loaded first when needed) and centred on logbook record
// `numeroPoint` (the last record when that one does not exist); without, it is
// redrawn where it stands. Either way canevasAffiche() is set when the sheet
// is shown.
void dessinerCanevas(bool afficher, int numeroPoint);
// The main menu's commands.
void afficherCanevas();
void fermerCanevas();
void choisirEchelleCanevas(int index);
